#pragma once

#include "engine/core/Transform.h"
#include "engine/world/ActorComponent.h"

// A component with a place: a transform relative to the component it is attached to (at one of its
// sockets), or to the world when attached to nothing. World transforms are cached and follow every move,
// of the component or of anything above it.
class USceneComponent : public UActorComponent
{
    GENERATED_BODY(USceneComponent, UActorComponent)

public:
    // Writing these directly (as content does) takes effect when the transform is next updated; the setters
    // below update it at once.
    FVector RelativeLocation;
    FRotator RelativeRotation;
    FVector RelativeScale3D = FVector::OneVector;
    bool bVisible = true;
    bool bHiddenInGame = false;
    TEnumAsByte<EComponentMobility::Type> Mobility = EComponentMobility::Movable;

    FTransform GetRelativeTransform() const;
    void SetRelativeLocation(const FVector& NewLocation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FRotator& NewRotation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                        bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                        ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                        bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                        ETeleportType Teleport = ETeleportType::None);
    void SetRelativeScale3D(const FVector& NewScale3D);
    void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false,
                              FHitResult* OutSweepHitResult = nullptr,
                              ETeleportType Teleport = ETeleportType::None);

    // Offsets and rotations in the parent's frame (relative), the component's own axes (local) or the
    // world's.
    void AddRelativeLocation(const FVector& DeltaLocation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddRelativeRotation(const FRotator& DeltaRotation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddLocalOffset(const FVector& DeltaLocation, bool bSweep = false,
                        FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddLocalRotation(const FRotator& DeltaRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void AddWorldOffset(const FVector& DeltaLocation, bool bSweep = false,
                        FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddWorldRotation(const FRotator& DeltaRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void K2_AddLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
    void K2_AddLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);

    const FTransform& GetComponentTransform() const { return ComponentToWorld; }
    FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
    FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
    FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
    FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
    FVector GetForwardVector() const { return ComponentToWorld.GetUnitAxis(EAxis::X); }
    FVector GetRightVector() const { return ComponentToWorld.GetUnitAxis(EAxis::Y); }
    FVector GetUpVector() const { return ComponentToWorld.GetUnitAxis(EAxis::Z); }

    void SetWorldLocation(const FVector& NewLocation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FRotator& NewRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                     bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                     bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false,
                           FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void SetWorldScale3D(const FVector& NewScale);

    // Moves by Delta in the world and turns to NewRotation. A sweep stops at the first blocking hit, which
    // needs collision: a plain scene component blocks nothing. True when the component moved.
    bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                       FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None);

    // For constructors: attaches to the parent keeping the relative transform. A null parent leaves the
    // component attached to nothing.
    void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
    // False, with an error, for no parent, the component itself or one of its descendants.
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                           FName SocketName = NAME_None);
    bool K2_AttachToComponent(USceneComponent* Parent, FName SocketName, EAttachmentRule LocationRule,
                              EAttachmentRule RotationRule, EAttachmentRule ScaleRule,
                              bool bWeldSimulatedBodies);
    void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
    USceneComponent* GetAttachParent() const { return AttachParent; }
    FName GetAttachSocketName() const { return AttachSocketName; }
    const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
    // Replaces the list's content: the children, or every descendant (depth first).
    void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
    // Whether the component is somewhere above this one.
    bool IsAttachedTo(const USceneComponent* Component) const;

    // A plain scene component has no sockets: every name gives the component's own transform.
    virtual FTransform GetSocketTransform(FName InSocketName,
                                          ERelativeTransformSpace TransformSpace = RTS_World) const;
    virtual bool DoesSocketExist(FName InSocketName) const;
    FVector GetSocketLocation(FName InSocketName) const;
    FRotator GetSocketRotation(FName InSocketName) const;

    // Propagation sets every attached descendant to the same value.
    void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
    // Visible and not hidden in game.
    bool IsVisible() const { return bVisible && !bHiddenInGame; }
    void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }

    // Recomputes the world transform from the relative one and the parent's, then the children's; only a
    // component whose world transform changes follows the change (OnUpdateTransform).
    void UpdateComponentToWorld(ETeleportType Teleport = ETeleportType::None);

    void OnComponentDestroyed() override;

protected:
    // The world transform changed (a move of the component or of a parent); subclasses follow it here.
    virtual void OnUpdateTransform(ETeleportType /*Teleport*/) {}
    // Where every swept move ends: collision overrides it to stop at blocking hits.
    virtual bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                   FHitResult* OutHit, ETeleportType Teleport);

    void OnRegister() override;

private:
    // Every setter ends here: without a sweep the values are taken exactly, with one the move is swept.
    void ApplyRelativeTransform(const FVector& NewLocation, const FRotator& NewRotation,
                                const FVector& NewScale, bool bSweep, FHitResult* OutSweepHitResult,
                                ETeleportType Teleport);
    void ApplyWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                             ETeleportType Teleport);
    // The world transform the relative one is in: the parent's socket, or the identity.
    FTransform GetAttachParentSocketTransform() const;
    FQuat GetRelativeRotationQuat() const;
    void SetFlagOnHierarchy(bool USceneComponent::*Flag, bool bValue, bool bPropagateToChildren);
    void LinkToParent(USceneComponent* Parent, FName SocketName);
    void UnlinkFromParent();

    USceneComponent* AttachParent = nullptr;
    FName AttachSocketName;
    TArray<USceneComponent*> AttachChildren;
    FTransform ComponentToWorld;
    // RelativeRotation as a quaternion, recomputed only when the rotator changes.
    mutable FRotator CachedRotator;
    mutable FQuat CachedQuat;
};

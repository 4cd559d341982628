#pragma once

#include "engine/object/Delegate.h"
#include "engine/object/SubclassOf.h"
#include "engine/physics/BodyInstance.h"
#include "engine/world/SceneComponent.h"

class APawn;
class FCollisionScene;
class UNavigationSystemV1;
class UPrimitiveComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentHitSignature, UPrimitiveComponent*, HitComponent,
                                              AActor*, OtherActor, UPrimitiveComponent*, OtherComp, FVector,
                                              NormalImpulse, const FHitResult&, Hit)
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*,
                                                 OverlappedComponent, AActor*, OtherActor,
                                                 UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex, bool,
                                                 bFromSweep, const FHitResult&, SweepResult)
        DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*,
                                                      OverlappedComponent, AActor*, OtherActor,
                                                      UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex)

    // A scene component with a shape: what collides, overlaps and raises hit events.
    //
    // Registered with query collision on (and a shape of some volume), it has a body in its world's collision
    // scene that follows every move. Overlaps: two components overlap while their shapes reach into each
    // other, both generate overlap events, both take part in queries and the lesser of their responses to
    // each other's object type is Overlap (two components that block each other collide rather than overlap).
    // They are brought up to date, with their begin and end events on both components (and on both actors for
    // the first and the last pair between two actors), whenever the component registers, unregisters, moves,
    // changes shape or changes its collision settings, before the call that caused it returns.
    class UPrimitiveComponent : public USceneComponent
{
    GENERATED_BODY(UPrimitiveComponent, USceneComponent)

public:
    FComponentHitSignature OnComponentHit;
    FComponentBeginOverlapSignature OnComponentBeginOverlap;
    FComponentEndOverlapSignature OnComponentEndOverlap;

    FBodyInstance BodyInstance{this};
    // Writing it directly takes effect at the next overlap update; SetGenerateOverlapEvents updates at once.
    bool bGenerateOverlapEvents = true;
    TEnumAsByte<ECanBeCharacterBase> CanCharacterStepUpOn = ECB_Yes;

    // See FBodyInstance: an unknown profile is an error naming it, and the settings stay.
    void SetCollisionProfileName(FName InCollisionProfileName);
    FName GetCollisionProfileName() const { return BodyInstance.GetCollisionProfileName(); }
    void SetCollisionEnabled(ECollisionEnabled::Type NewType);
    ECollisionEnabled::Type GetCollisionEnabled() const { return BodyInstance.GetCollisionEnabled(); }
    bool IsCollisionEnabled() const { return GetCollisionEnabled() != ECollisionEnabled::NoCollision; }
    bool IsQueryCollisionEnabled() const { return CollisionEnabledHasQuery(GetCollisionEnabled()); }
    void SetCollisionObjectType(ECollisionChannel Channel);
    ECollisionChannel GetCollisionObjectType() const { return BodyInstance.GetObjectType(); }
    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
    void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
    ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const
    {
        return BodyInstance.GetResponseToChannel(Channel);
    }
    const FCollisionResponseContainer& GetCollisionResponseToChannels() const
    {
        return BodyInstance.GetResponseToChannels();
    }
    void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
    bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }

    void SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride);
    const FWalkableSlopeOverride& GetWalkableSlopeOverride() const
    {
        return BodyInstance.GetWalkableSlopeOverride();
    }
    // ECB_Owner: only the pawn that owns the component's actor.
    bool CanCharacterStepUp(APawn* Pawn) const;

    // The owners of the overlapping components, each once, of the class (or any class without one).
    void GetOverlappingActors(TArray<AActor*>& OverlappingActors,
                              TSubclassOf<AActor> ClassFilter = nullptr) const;
    void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;
    bool IsOverlappingActor(const AActor* Other) const;
    bool IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const;
    // Finds the components it overlaps now, ending and beginning overlaps with their events.
    void UpdateOverlaps();

    // The shape in world units at the component's scale, grown by Inflation (shrunk when negative); a line
    // (no shape) for a primitive without one.
    virtual FCollisionShape GetCollisionShape(float Inflation = 0.0f) const;
    // Where the shape's centre is, and its rotation, when the component is at ComponentTransform.
    FTransform GetCollisionShapeTransform(const FTransform& ComponentTransform) const;

    // Its body instance's settings changed: the body and the overlaps follow.
    void OnComponentCollisionSettingsChanged();

protected:
    void OnRegister() override;
    void OnUnregister() override;
    void OnUpdateTransform(ETeleportType Teleport) override;
    // A swept move stops at the first blocking hit (both components block each other) and raises
    // OnComponentHit on both: see the source for the rules of the sweep.
    bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                           ETeleportType Teleport) override;

    // The shape's centre in the component's own space; meshes place theirs off the origin.
    virtual FVector GetCollisionShapeCenter() const { return FVector::ZeroVector; }
    // For shapes: the size changed. The body takes the new shape, and the overlaps follow when asked.
    void OnShapeChanged(bool bUpdateOverlaps);

private:
    // Whether the component belongs in its world's collision scene now.
    bool WantsCollisionBody() const;
    // Adds, reshapes or removes the body to match the settings and the shape.
    void UpdateCollisionBody();
    // The navigation of its world, unless the world is going away; it is told where the component is now.
    UNavigationSystemV1* GetNavigationSystem() const;
    void UpdateNavigationData();
    bool CanGenerateOverlaps() const;
    void BeginComponentOverlap(UPrimitiveComponent& Other);
    void EndComponentOverlap(UPrimitiveComponent& Other);
    // Ends every overlap: with their events unless the world is going away.
    void ClearComponentOverlaps();
    void DispatchBlockingHit(const FHitResult& Hit);

    // The scene that holds its body, while it has one.
    FCollisionScene* CollisionScene = nullptr;
    TArray<TWeakObjectPtr<UPrimitiveComponent>> OverlappingComponents;
};

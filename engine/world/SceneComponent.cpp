/*
 * Places components in a tree. The relative location, rotation and scale are the stored state, and
 * ComponentToWorld is derived from them and from the parent's socket. The setters, relative, local
 * or world, convert their input to relative values and meet in ApplyRelativeTransform, which
 * either stores them and calls UpdateComponentToWorld or hands a sweep to MoveComponent.
 * UpdateComponentToWorld reports a move through OnUpdateTransform and then goes down to the
 * children, so a parent is placed before what hangs on it. Attaching and detaching first change
 * the links, then the relative values, then update the world transform once.
 */
#include "engine/world/SceneComponent.h"

#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(USceneComponent, "/Script/Engine")

void USceneComponent::RegisterReflection(TClassBuilder<USceneComponent>& Builder)
{
    // The transform properties are read-only to Blueprints because a plain write would leave
    // ComponentToWorld and the children behind; scripts move a component through the functions
    // below. Each list of names follows the order of the function's parameters.
    Builder
        .Property("RelativeLocation", &USceneComponent::RelativeLocation,
                  UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("RelativeRotation", &USceneComponent::RelativeRotation,
                  UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("RelativeScale3D", &USceneComponent::RelativeScale3D,
                  UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("bVisible", &USceneComponent::bVisible, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("bHiddenInGame", &USceneComponent::bHiddenInGame, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("Mobility", &USceneComponent::Mobility, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Function(
            "K2_AttachToComponent", &USceneComponent::K2_AttachToComponent,
            {"Parent", "SocketName", "LocationRule", "RotationRule", "ScaleRule", "bWeldSimulatedBodies"},
            UF::BlueprintCallable)
        .Function("K2_AddLocalOffset", &USceneComponent::K2_AddLocalOffset,
                  {"DeltaLocation", "bSweep", "SweepHitResult", "bTeleport"}, UF::BlueprintCallable)
        .Function("K2_AddLocalRotation", &USceneComponent::K2_AddLocalRotation,
                  {"DeltaRotation", "bSweep", "SweepHitResult", "bTeleport"}, UF::BlueprintCallable)
        .Function("SetVisibility", &USceneComponent::SetVisibility,
                  {"bNewVisibility", "bPropagateToChildren"}, UF::BlueprintCallable)
        .Function("SetHiddenInGame", &USceneComponent::SetHiddenInGame, {"NewHidden", "bPropagateToChildren"},
                  UF::BlueprintCallable)
        .Function("IsVisible", &USceneComponent::IsVisible, {}, UF::BlueprintPure)
        .Function("GetComponentLocation", &USceneComponent::GetComponentLocation, {}, UF::BlueprintPure)
        .Function("GetComponentRotation", &USceneComponent::GetComponentRotation, {}, UF::BlueprintPure)
        .Function("GetForwardVector", &USceneComponent::GetForwardVector, {}, UF::BlueprintPure);
}

FTransform USceneComponent::GetRelativeTransform() const
{
    return FTransform(GetRelativeRotationQuat(), RelativeLocation, RelativeScale3D);
}

FQuat USceneComponent::GetRelativeRotationQuat() const
{
    // The cache is checked against RelativeRotation on each read, so code that writes
    // RelativeRotation directly has nothing to invalidate.
    if (CachedRotator != RelativeRotation)
    {
        CachedRotator = RelativeRotation;
        CachedQuat = RelativeRotation.Quaternion();
    }
    return CachedQuat;
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    ApplyRelativeTransform(NewLocation, RelativeRotation, RelativeScale3D, bSweep, OutSweepHitResult,
                           Teleport);
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    ApplyRelativeTransform(RelativeLocation, NewRotation, RelativeScale3D, bSweep, OutSweepHitResult,
                           Teleport);
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // The rotation is stored as a rotator, so a quaternion is converted here and back again in
    // GetRelativeRotationQuat.
    SetRelativeRotation(NewRotation.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                                     bool bSweep, FHitResult* OutSweepHitResult,
                                                     ETeleportType Teleport)
{
    ApplyRelativeTransform(NewLocation, NewRotation, RelativeScale3D, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                                     bool bSweep, FHitResult* OutSweepHitResult,
                                                     ETeleportType Teleport)
{
    SetRelativeLocationAndRotation(NewLocation, NewRotation.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale3D)
{
    // A change of scale is applied without a sweep, so growing into something does not stop it.
    ApplyRelativeTransform(RelativeLocation, RelativeRotation, NewScale3D, false, nullptr,
                           ETeleportType::None);
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep,
                                           FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    ApplyRelativeTransform(NewTransform.GetLocation(), NewTransform.Rotator(), NewTransform.GetScale3D(),
                           bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeLocation(const FVector& DeltaLocation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetRelativeLocation(RelativeLocation + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeRotation(const FRotator& DeltaRotation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // With the delta on the left it is applied after the current rotation, about the parent's
    // axes. AddLocalRotation has the opposite order and turns about the component's own axes.
    SetRelativeRotation(DeltaRotation.Quaternion() * GetRelativeRotationQuat(), bSweep, OutSweepHitResult,
                        Teleport);
}

void USceneComponent::AddLocalOffset(const FVector& DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                     ETeleportType Teleport)
{
    // The offset is turned into the parent's space by the component's own rotation: at a yaw of 90
    // degrees, (10, 0, 0) adds (0, 10, 0) to RelativeLocation. The component's own scale does not
    // stretch the offset, but a parent's scale does.
    SetRelativeLocation(RelativeLocation + GetRelativeRotationQuat().RotateVector(DeltaLocation), bSweep,
                        OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalRotation(const FRotator& DeltaRotation, bool bSweep,
                                       FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetRelativeRotation(GetRelativeRotationQuat() * DeltaRotation.Quaternion(), bSweep, OutSweepHitResult,
                        Teleport);
}

void USceneComponent::AddWorldOffset(const FVector& DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                     ETeleportType Teleport)
{
    // Added in world space, so the distance is in world units whatever the scale of the parent.
    SetWorldLocation(GetComponentLocation() + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(const FRotator& DeltaRotation, bool bSweep,
                                       FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetWorldRotation(DeltaRotation.Quaternion() * GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::K2_AddLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult& SweepHitResult,
                                        bool bTeleport)
{
    AddLocalOffset(DeltaLocation, bSweep, &SweepHitResult, TeleportFlagToEnum(bTeleport));
}

void USceneComponent::K2_AddLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult& SweepHitResult,
                                          bool bTeleport)
{
    AddLocalRotation(DeltaRotation, bSweep, &SweepHitResult, TeleportFlagToEnum(bTeleport));
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    // Undoes the parent's location, rotation and scale. Under an unrotated parent at (100, 0, 0)
    // with scale 2, the world location (120, 0, 0) becomes the relative location (10, 0, 0).
    const FVector NewRelativeLocation =
        AttachParent ? GetAttachParentSocketTransform().InverseTransformPosition(NewLocation) : NewLocation;
    SetRelativeLocation(NewRelativeLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation, bool bSweep,
                                       FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // Only an attached component needs the quaternion, to take out the parent's rotation. Without
    // a parent the rotator is stored as given, so its angles are not rewritten by a round trip: a
    // yaw of 270 stays 270 rather than becoming -90.
    if (AttachParent)
    {
        SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
        return;
    }
    SetRelativeRotation(NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    const FQuat NewRelativeRotation =
        AttachParent ? GetAttachParentSocketTransform().InverseTransformRotation(NewRotation) : NewRotation;
    SetRelativeRotation(NewRelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                                  bool bSweep, FHitResult* OutSweepHitResult,
                                                  ETeleportType Teleport)
{
    // The current world scale is passed along so that the conversion to relative values gives back
    // the scale the component already has.
    ApplyWorldTransform(FTransform(NewRotation, NewLocation, GetComponentScale()), bSweep, OutSweepHitResult,
                        Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                                  bool bSweep, FHitResult* OutSweepHitResult,
                                                  ETeleportType Teleport)
{
    ApplyWorldTransform(FTransform(NewRotation, NewLocation, GetComponentScale()), bSweep, OutSweepHitResult,
                        Teleport);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep,
                                        FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    ApplyWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldScale3D(const FVector& NewScale)
{
    // Location and rotation are there only to complete the transform; just the scale of the result
    // is used. Under a parent of scale 2, a world scale of 3 becomes a relative scale of 1.5.
    const FTransform World(GetComponentQuat(), GetComponentLocation(), NewScale);
    const FVector NewRelativeScale =
        AttachParent ? World.GetRelativeTransform(GetAttachParentSocketTransform()).GetScale3D() : NewScale;
    SetRelativeScale3D(NewRelativeScale);
}

void USceneComponent::ApplyWorldTransform(const FTransform& NewTransform, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    const FTransform Relative =
        AttachParent ? NewTransform.GetRelativeTransform(GetAttachParentSocketTransform()) : NewTransform;
    ApplyRelativeTransform(Relative.GetLocation(), Relative.Rotator(), Relative.GetScale3D(), bSweep,
                           OutSweepHitResult, Teleport);
}

void USceneComponent::ApplyRelativeTransform(const FVector& NewLocation, const FRotator& NewRotation,
                                             const FVector& NewScale, bool bSweep,
                                             FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    RelativeScale3D = NewScale;
    if (bSweep)
    {
        // Where the component would end up in the world if nothing stopped it. The relative
        // transform comes first and the parent's second, the same order as in
        // UpdateComponentToWorld; without a parent the second factor is the identity.
        const FTransform Target =
            FTransform(NewRotation, NewLocation, NewScale) * GetAttachParentSocketTransform();
        // MoveComponent takes a world space delta and may stop short of the target, so the
        // relative location and rotation are not stored here: the move stores the place it
        // actually reached.
        MoveComponent(Target.GetLocation() - GetComponentLocation(), Target.GetRotation(), true,
                      OutSweepHitResult, Teleport);
        return;
    }
    // Nothing is swept on this path, so the caller's result is emptied rather than left holding an
    // earlier hit.
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    RelativeLocation = NewLocation;
    RelativeRotation = NewRotation;
    UpdateComponentToWorld(Teleport);
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                    FHitResult* OutHit, ETeleportType Teleport)
{
    return MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, Teleport);
}

bool USceneComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool /*bSweep*/,
                                        FHitResult* OutHit, ETeleportType Teleport)
{
    // A plain scene component has no shape to sweep, so it goes the whole way. The sweep flag
    // passed on must be false: with true, ApplyRelativeTransform would call MoveComponent again
    // and the two would recurse without end.
    ApplyWorldTransform(FTransform(NewRotation, GetComponentLocation() + Delta, GetComponentScale()), false,
                        OutHit, Teleport);
    return true;
}

void USceneComponent::UpdateComponentToWorld(ETeleportType Teleport)
{
    // Reads the parent's ComponentToWorld as it stands and does not refresh it, so the parent has
    // to be up to date before its children are updated.
    const FTransform NewComponentToWorld =
        AttachParent ? GetRelativeTransform() * GetAttachParentSocketTransform() : GetRelativeTransform();
    // Bit for bit the same place: nothing moved, so nothing (collision, overlaps) has to follow it.
    const bool bMoved = NewComponentToWorld.GetLocation() != ComponentToWorld.GetLocation() ||
                        NewComponentToWorld.GetRotation() != ComponentToWorld.GetRotation() ||
                        NewComponentToWorld.GetScale3D() != ComponentToWorld.GetScale3D();
    // Stored before OnUpdateTransform is called, so that overrides and the handlers they run
    // already see the new place.
    ComponentToWorld = NewComponentToWorld;
    if (bMoved)
    {
        OnUpdateTransform(Teleport);
    }
    // By index: a handler reacting to the move may attach or detach children.
    for (int32 Index = 0; Index < AttachChildren.Num(); ++Index)
    {
        // Reached even when this component did not move. Each child makes its own comparison, so a
        // subtree that stayed in place is walked without any OnUpdateTransform.
        AttachChildren[Index]->UpdateComponentToWorld(Teleport);
    }
}

FTransform USceneComponent::GetAttachParentSocketTransform() const
{
    // The identity for a component without a parent lets callers multiply by the result without a
    // check of their own.
    return AttachParent ? AttachParent->GetSocketTransform(AttachSocketName, RTS_World)
                        : FTransform::Identity;
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
    // Already attached there: relinking would only move the component to the end of its parent's
    // list of children.
    if (InParent == AttachParent && InSocketName == AttachSocketName)
    {
        return;
    }
    // A loop in the tree would make UpdateComponentToWorld recurse without end and IsAttachedTo
    // never return. IsAttachedTo does not count the component itself, hence the separate test. A
    // null parent passes and leaves the component detached.
    if (InParent && (InParent == this || InParent->IsAttachedTo(this)))
    {
        FEventLog::Get().Error(FString::Printf("SetupAttachment: %s cannot be attached below itself to %s",
                                               *GetName(), *InParent->GetName()));
        return;
    }
    UnlinkFromParent();
    // The relative values are kept and now count from the new parent, so the component generally
    // changes its place in the world. AttachToComponent is the one that can hold the world place.
    LinkToParent(InParent, InSocketName);
    UpdateComponentToWorld();
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent,
                                        const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
    // Unlike in SetupAttachment, a null parent is an error here; DetachFromComponent is the way to
    // let go of a parent.
    if (!Parent || Parent == this || Parent->IsAttachedTo(this))
    {
        FEventLog::Get().Error(FString::Printf("AttachToComponent: %s cannot be attached to %s", *GetName(),
                                               Parent ? *Parent->GetName() : "no component"));
        return false;
    }
    // Counts as success, but the rules are not applied: attaching again with a snap rule to the
    // same parent and socket does not move the component.
    if (Parent == AttachParent && SocketName == AttachSocketName)
    {
        return true;
    }
    const FTransform World = ComponentToWorld;
    UnlinkFromParent();
    LinkToParent(Parent, SocketName);

    // Has to follow LinkToParent, because it is measured from the new parent's socket. For a
    // component at world (50, 0, 0) and an unrotated, unscaled parent at (30, 0, 0), the kept
    // location is (20, 0, 0).
    const FTransform KeptWorld = World.GetRelativeTransform(GetAttachParentSocketTransform());
    // The rules are independent for location, rotation and scale, so a component can snap to the
    // socket's location and still keep its world scale. Whatever is neither KeepRelative nor
    // KeepWorld snaps.
    const auto Pick =
        [](EAttachmentRule Rule, const auto& Relative, const auto& WorldKept, const auto& Snapped)
    {
        return Rule == EAttachmentRule::KeepRelative ? Relative
               : Rule == EAttachmentRule::KeepWorld  ? WorldKept
                                                     : Snapped;
    };
    RelativeLocation =
        Pick(AttachmentRules.LocationRule, RelativeLocation, KeptWorld.GetLocation(), FVector::ZeroVector);
    RelativeRotation =
        Pick(AttachmentRules.RotationRule, RelativeRotation, KeptWorld.Rotator(), FRotator::ZeroRotator);
    RelativeScale3D =
        Pick(AttachmentRules.ScaleRule, RelativeScale3D, KeptWorld.GetScale3D(), FVector::OneVector);
    // The three parts are updated together, so OnUpdateTransform does not see a half-applied
    // attachment.
    UpdateComponentToWorld();
    return true;
}

bool USceneComponent::K2_AttachToComponent(USceneComponent* Parent, FName SocketName,
                                           EAttachmentRule LocationRule, EAttachmentRule RotationRule,
                                           EAttachmentRule ScaleRule, bool bWeldSimulatedBodies)
{
    return AttachToComponent(
        Parent, FAttachmentTransformRules(LocationRule, RotationRule, ScaleRule, bWeldSimulatedBodies),
        SocketName);
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
    if (!AttachParent)
    {
        return;
    }
    // Without a parent, relative values are world values. Take a relative location of (20, 0, 0)
    // under an unrotated, unscaled parent at (30, 0, 0): KeepWorld stores (50, 0, 0) and the
    // component stays, while otherwise (20, 0, 0) is kept and it jumps there.
    const FTransform World = ComponentToWorld;
    UnlinkFromParent();
    if (DetachmentRules.LocationRule == EDetachmentRule::KeepWorld)
    {
        RelativeLocation = World.GetLocation();
    }
    if (DetachmentRules.RotationRule == EDetachmentRule::KeepWorld)
    {
        RelativeRotation = World.Rotator();
    }
    if (DetachmentRules.ScaleRule == EDetachmentRule::KeepWorld)
    {
        RelativeScale3D = World.GetScale3D();
    }
    UpdateComponentToWorld();
}

// Expects the component to be unlinked already; otherwise the old parent would keep it among its
// children. Only the links change, so the caller has to follow up with UpdateComponentToWorld. A
// null parent also drops the socket name.
void USceneComponent::LinkToParent(USceneComponent* Parent, FName SocketName)
{
    AttachParent = Parent;
    AttachSocketName = Parent ? SocketName : FName();
    if (Parent)
    {
        Parent->AttachChildren.Add(this);
    }
}

// Keeps both sides of the link in step and does nothing without a parent. The relative values and
// ComponentToWorld are untouched, which lets callers work out the new relative values afterwards.
void USceneComponent::UnlinkFromParent()
{
    if (AttachParent)
    {
        AttachParent->AttachChildren.RemoveSingle(this);
    }
    AttachParent = nullptr;
    AttachSocketName = FName();
}

void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants,
                                            TArray<USceneComponent*>& Children) const
{
    // Whatever the caller had in the array is dropped, which is why the recursion below collects
    // into an array of its own and appends it.
    Children.Reset();
    for (USceneComponent* Child : AttachChildren)
    {
        Children.Add(Child);
        if (bIncludeAllDescendants)
        {
            TArray<USceneComponent*> Descendants;
            // Each child is followed by its whole subtree: with children B and D, and C below B,
            // the result is B, C, D.
            Child->GetChildrenComponents(true, Descendants);
            Children.Append(Descendants);
        }
    }
}

bool USceneComponent::IsAttachedTo(const USceneComponent* Component) const
{
    // Starts at the parent, so a component is not attached to itself. The walk ends because both
    // ways of attaching refuse loops.
    for (const USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
    {
        if (Parent == Component)
        {
            return true;
        }
    }
    return false;
}

FTransform USceneComponent::GetSocketTransform(FName /*InSocketName*/,
                                               ERelativeTransformSpace TransformSpace) const
{
    // A plain component has no sockets: the name is ignored and stands for the component itself,
    // so attaching to any name here attaches to its origin. In spaces other than the world the
    // result is the identity.
    return TransformSpace == RTS_World ? ComponentToWorld : FTransform::Identity;
}

bool USceneComponent::DoesSocketExist(FName /*InSocketName*/) const
{
    return false;
}

FVector USceneComponent::GetSocketLocation(FName InSocketName) const
{
    return GetSocketTransform(InSocketName).GetLocation();
}

FRotator USceneComponent::GetSocketRotation(FName InSocketName) const
{
    return GetSocketTransform(InSocketName).Rotator();
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    SetFlagOnHierarchy(&USceneComponent::bVisible, bNewVisibility, bPropagateToChildren);
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    SetFlagOnHierarchy(&USceneComponent::bHiddenInGame, bNewHidden, bPropagateToChildren);
}

void USceneComponent::SetFlagOnHierarchy(bool USceneComponent::*Flag, bool bValue, bool bPropagateToChildren)
{
    // The flag is a pointer to member, so visibility and hiding share one walk. Propagating
    // overwrites what each descendant had: hiding and then showing a tree also shows a child that
    // had been hidden on its own.
    this->*Flag = bValue;
    if (bPropagateToChildren)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            Child->SetFlagOnHierarchy(Flag, bValue, true);
        }
    }
}

void USceneComponent::OnRegister()
{
    Super::OnRegister();
    // Relative values may have been set directly before registration, so the world transform is
    // worked out here. The update also reaches children that are already attached.
    UpdateComponentToWorld();
}

void USceneComponent::OnComponentDestroyed()
{
    Super::OnComponentDestroyed();
    // A parent that is itself being destroyed keeps this component in its list; when its own turn
    // comes, the loop below passes over children that are pending kill.
    if (AttachParent && !AttachParent->IsPendingKill())
    {
        UnlinkFromParent();
    }
    // Children that live on stay where they are in the world, attached to nothing: none is promoted.
    const TArray<USceneComponent*> Children = AttachChildren;
    // Goes over a copy, because DetachFromComponent removes the child from AttachChildren while
    // the loop runs.
    for (USceneComponent* Child : Children)
    {
        if (!Child->IsPendingKill())
        {
            Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
        }
    }
}

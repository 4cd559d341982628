/*
 * Ties a component to its world's collision scene and navigation, and turns contacts into events.
 * Registration, shape changes and settings changes refresh the body first, then the overlaps, then
 * the navigation. CollisionScene is set exactly while the component has a body there, and the
 * other steps test it for that. Each overlap is recorded in both components'
 * OverlappingComponents, so the two lists must change together. Swept moves cast the shape through
 * the same scene, place the component and then broadcast hits to both sides.
 */
#include "engine/world/PrimitiveComponent.h"

#include "engine/framework/Pawn.h"
#include "engine/navigation/NavigationSystemV1.h"
#include "engine/object/Reflection.h"
#include "engine/physics/CollisionQueries.h"
#include "engine/physics/CollisionScene.h"
#include "engine/world/Actor.h"
#include "engine/world/World.h"

IMPLEMENT_DELEGATE_SIGNATURE(FComponentHitSignature, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FComponentBeginOverlapSignature, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FComponentEndOverlapSignature, "/Script/Engine")

IMPLEMENT_CLASS(UPrimitiveComponent, "/Script/Engine")

void UPrimitiveComponent::RegisterReflection(TClassBuilder<UPrimitiveComponent>& Builder)
{
    Builder.Property("OnComponentHit", &UPrimitiveComponent::OnComponentHit, UP::BlueprintAssignable)
        .Property("OnComponentBeginOverlap", &UPrimitiveComponent::OnComponentBeginOverlap,
                  UP::BlueprintAssignable)
        .Property("OnComponentEndOverlap", &UPrimitiveComponent::OnComponentEndOverlap,
                  UP::BlueprintAssignable)
        .Property("bGenerateOverlapEvents", &UPrimitiveComponent::bGenerateOverlapEvents,
                  UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("CanCharacterStepUpOn", &UPrimitiveComponent::CanCharacterStepUpOn,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Function("SetCollisionProfileName", &UPrimitiveComponent::SetCollisionProfileName,
                  {"InCollisionProfileName"}, UF::BlueprintCallable)
        .Function("SetCollisionEnabled", &UPrimitiveComponent::SetCollisionEnabled, {"NewType"},
                  UF::BlueprintCallable)
        .Function("SetGenerateOverlapEvents", &UPrimitiveComponent::SetGenerateOverlapEvents,
                  {"bInGenerateOverlapEvents"}, UF::BlueprintCallable);
}

namespace
{
// A start penetration that the move leads out of (even sideways) does not block it, so that a component
// that begins a move inside something can leave.
constexpr float InitialOverlapDotTolerance = -0.01f;
// A blocked move stops this far short of the hit, so that the next one does not start touching.
constexpr float PullBackDistance = 0.1f;

// Asking one side is enough, because an overlap is recorded in both components' lists.
bool AreActorsOverlapping(const AActor& A, const AActor& B)
{
    TArray<UPrimitiveComponent*> Components;
    A.GetComponents(Components);
    return Components.ContainsByPredicate([&B](const UPrimitiveComponent* Component)
                                          { return Component->IsOverlappingActor(&B); });
}
} // namespace

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName)
{
    BodyInstance.SetCollisionProfileName(InCollisionProfileName);
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
    BodyInstance.SetCollisionEnabled(NewType);
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
    BodyInstance.SetObjectType(Channel);
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel,
                                                        ECollisionResponse NewResponse)
{
    BodyInstance.SetResponseToChannel(Channel, NewResponse);
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
    BodyInstance.SetResponseToAllChannels(NewResponse);
}

// Turning the events off makes UpdateOverlaps find no current contacts, so the existing overlaps
// end with their events; turning them on begins overlaps with whatever is already touching.
void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
    if (bGenerateOverlapEvents != bInGenerateOverlapEvents)
    {
        bGenerateOverlapEvents = bInGenerateOverlapEvents;
        UpdateOverlaps();
    }
}

void UPrimitiveComponent::SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride)
{
    BodyInstance.SetWalkableSlopeOverride(NewOverride);
}

bool UPrimitiveComponent::CanCharacterStepUp(APawn* Pawn) const
{
    if (CanCharacterStepUpOn != ECB_Owner)
    {
        return CanCharacterStepUpOn == ECB_Yes;
    }
    const AActor* Owner = GetOwner();
    // ECB_Owner lets only the pawn that owns this component's actor step up; a missing pawn or
    // actor gives false.
    return Owner && Pawn && Owner->GetOwner() == Pawn;
}

void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OverlappingActors,
                                               TSubclassOf<AActor> ClassFilter) const
{
    OverlappingActors.Reset();
    for (const TWeakObjectPtr<UPrimitiveComponent>& Other : OverlappingComponents)
    {
        // The list holds weak pointers, so entries whose component is gone are skipped here.
        AActor* OtherActor = Other.IsValid() ? Other->GetOwner() : nullptr;
        if (OtherActor && (!ClassFilter || OtherActor->IsA(ClassFilter)))
        {
            // An actor that touches with several components is listed once.
            OverlappingActors.AddUnique(OtherActor);
        }
    }
}

void UPrimitiveComponent::GetOverlappingComponents(
    TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
    OutOverlappingComponents.Reset();
    for (const TWeakObjectPtr<UPrimitiveComponent>& Other : OverlappingComponents)
    {
        if (Other.IsValid())
        {
            OutOverlappingComponents.Add(Other.Get());
        }
    }
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
    return Other && OverlappingComponents.ContainsByPredicate(
                        [Other](const TWeakObjectPtr<UPrimitiveComponent>& Component)
                        { return Component.IsValid() && Component->GetOwner() == Other; });
}

bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const
{
    return OtherComp && OverlappingComponents.Contains(TWeakObjectPtr<UPrimitiveComponent>(OtherComp));
}

FCollisionShape UPrimitiveComponent::GetCollisionShape(float /*Inflation*/) const
{
    return FCollisionShape();
}

// The centre is given in the component's own space. With the component at (100, 0, 0), unrotated
// and at scale 2, a centre of (0, 0, 50) lands at (100, 0, 100). The scale itself is not passed on
// to the result.
FTransform UPrimitiveComponent::GetCollisionShapeTransform(const FTransform& ComponentTransform) const
{
    return FTransform(ComponentTransform.GetRotation(),
                      ComponentTransform.TransformPosition(GetCollisionShapeCenter()));
}

void UPrimitiveComponent::OnComponentCollisionSettingsChanged()
{
    // Before registration there is nothing to refresh: OnRegister does the same three updates.
    if (IsRegistered())
    {
        // The body comes first, because UpdateOverlaps queries the scene with it and must see the
        // new settings.
        UpdateCollisionBody();
        UpdateOverlaps();
        UpdateNavigationData();
    }
}

// Passing false for bUpdateOverlaps refreshes the body and the navigation but leaves the recorded
// overlaps as they are until the next update.
void UPrimitiveComponent::OnShapeChanged(bool bUpdateOverlaps)
{
    if (IsRegistered())
    {
        UpdateCollisionBody();
        if (bUpdateOverlaps)
        {
            UpdateOverlaps();
        }
        UpdateNavigationData();
    }
}

void UPrimitiveComponent::OnRegister()
{
    Super::OnRegister();
    UpdateCollisionBody();
    UpdateOverlaps();
    UpdateNavigationData();
}

void UPrimitiveComponent::OnUnregister()
{
    // Overlaps end while the component still has its world and owner, which the end events and the
    // check for a world that is going away rely on.
    ClearComponentOverlaps();
    if (CollisionScene)
    {
        CollisionScene->RemoveBody(*this);
        CollisionScene = nullptr;
    }
    if (UNavigationSystemV1* Navigation = GetNavigationSystem())
    {
        Navigation->RemoveNavigationElement(*this);
    }
    Super::OnUnregister();
}

void UPrimitiveComponent::OnUpdateTransform(ETeleportType Teleport)
{
    Super::OnUpdateTransform(Teleport);
    if (CollisionScene)
    {
        // The body moves before the overlaps are updated; otherwise the query would test the old
        // place. Without a body there is nothing to move and no new contact to find.
        CollisionScene->MoveBody(*this, GetCollisionShapeTransform(GetComponentTransform()));
        UpdateOverlaps();
    }
    // Only static geometry is built into the navigation: what moves costs nothing here.
    if (Mobility == EComponentMobility::Static && IsRegistered())
    {
        UpdateNavigationData();
    }
}

UNavigationSystemV1* UPrimitiveComponent::GetNavigationSystem() const
{
    const UWorld* World = GetWorld();
    return World && IsValid(World->NavigationSystem) ? World->NavigationSystem : nullptr;
}

void UPrimitiveComponent::UpdateNavigationData()
{
    if (UNavigationSystemV1* Navigation = GetNavigationSystem())
    {
        Navigation->UpdateNavigationElement(*this);
    }
}

bool UPrimitiveComponent::WantsCollisionBody() const
{
    // A body needs all of these at once, so disabling queries or shrinking the shape to nothing
    // removes it at the next UpdateCollisionBody.
    return IsRegistered() && !IsPendingKill() && IsQueryCollisionEnabled() && GetWorld() &&
           !GetCollisionShape().IsNearlyZero();
}

void UPrimitiveComponent::UpdateCollisionBody()
{
    if (WantsCollisionBody())
    {
        CollisionScene = &GetWorld()->GetCollisionScene();
        // This also runs for a component that already has a body, to hand the scene its new shape
        // or settings.
        CollisionScene->AddBody(*this, GetCollisionShape(),
                                GetCollisionShapeTransform(GetComponentTransform()));
    }
    else if (CollisionScene)
    {
        CollisionScene->RemoveBody(*this);
        // Clearing the pointer marks the component as having no body, which stops later moves,
        // sweeps and overlap queries from using the scene.
        CollisionScene = nullptr;
    }
}

bool UPrimitiveComponent::CanGenerateOverlaps() const
{
    return CollisionScene && bGenerateOverlapEvents && !IsPendingKill();
}

// Compares what touches now with what was recorded, ends what is gone and then begins what is new.
// With A and B recorded and B and C touching, A ends, C begins, and B gets no event.
void UPrimitiveComponent::UpdateOverlaps()
{
    TArray<UPrimitiveComponent*> Current;
    if (CanGenerateOverlaps())
    {
        // Both components must generate overlap events, and their mutual response must be exactly
        // ECR_Overlap; a blocking pair is not recorded as overlapping.
        const TArray<FCollisionScene::FSceneContact>& Contacts = CollisionScene->OverlapBody(
            *this,
            [this](const UPrimitiveComponent& Other)
            {
                return Other.CanGenerateOverlaps() && GetMutualResponse(*this, Other) == ECR_Overlap
                           ? ECR_Overlap
                           : ECR_Ignore;
            });
        for (const FCollisionScene::FSceneContact& Contact : Contacts)
        {
            // Copied out, because the events below may lead to further queries, which replace the
            // scene's results.
            Current.Add(Contact.Component);
        }
    }
    // Events may change anything, this component's settings included: each step checks again.
    for (const TWeakObjectPtr<UPrimitiveComponent>& Other :
         TArray<TWeakObjectPtr<UPrimitiveComponent>>(OverlappingComponents))
    {
        if (Other.IsValid() && !Current.Contains(Other.Get()))
        {
            EndComponentOverlap(*Other);
        }
    }
    // Entries whose component no longer exists are dropped without an event, as there is no
    // component left to name in it.
    OverlappingComponents.RemoveAll([](const TWeakObjectPtr<UPrimitiveComponent>& Other)
                                    { return !Other.IsValid(); });
    for (UPrimitiveComponent* Other : Current)
    {
        // Components that were overlapping already are passed over here, as are pairs that an
        // earlier event has begun in the meantime.
        if (CanGenerateOverlaps() && IsValid(Other) && Other->CanGenerateOverlaps() &&
            !IsOverlappingComponent(Other))
        {
            BeginComponentOverlap(*Other);
        }
    }
}

void UPrimitiveComponent::BeginComponentOverlap(UPrimitiveComponent& Other)
{
    AActor* MyActor = GetOwner();
    AActor* OtherActor = Other.GetOwner();
    // Has to be worked out before the pair is recorded, or the actors would already count as
    // overlapping. When two components of one actor enter the same other actor, only the first
    // pair notifies the actors.
    const bool bNotifyActors =
        MyActor && OtherActor && MyActor != OtherActor && !AreActorsOverlapping(*MyActor, *OtherActor);
    // Both lists are changed before any broadcast, so handlers see the overlap from either side
    // and a nested UpdateOverlaps does not begin it again.
    OverlappingComponents.Add(&Other);
    Other.OverlappingComponents.Add(this);

    // The overlap was found by testing the place the component is in, not along a sweep, so
    // handlers get an empty hit result.
    const FHitResult NoSweep;
    OnComponentBeginOverlap.Broadcast(this, OtherActor, &Other, 0, false, NoSweep);
    // The first broadcast may have destroyed the other component.
    if (IsValid(&Other))
    {
        Other.OnComponentBeginOverlap.Broadcast(&Other, MyActor, this, 0, false, NoSweep);
    }
    if (bNotifyActors)
    {
        MyActor->OnActorBeginOverlap.Broadcast(MyActor, OtherActor);
        OtherActor->OnActorBeginOverlap.Broadcast(OtherActor, MyActor);
    }
}

void UPrimitiveComponent::EndComponentOverlap(UPrimitiveComponent& Other)
{
    // Both lists are changed before the actors are compared. The actors are told only when no
    // other pair of their components still overlaps: with two pairs recorded, ending the first
    // leaves them overlapping and ending the second notifies them.
    OverlappingComponents.RemoveSingle(&Other);
    Other.OverlappingComponents.RemoveSingle(this);
    AActor* MyActor = GetOwner();
    AActor* OtherActor = Other.GetOwner();
    const bool bNotifyActors =
        MyActor && OtherActor && MyActor != OtherActor && !AreActorsOverlapping(*MyActor, *OtherActor);

    OnComponentEndOverlap.Broadcast(this, OtherActor, &Other, 0);
    if (IsValid(&Other))
    {
        Other.OnComponentEndOverlap.Broadcast(&Other, MyActor, this, 0);
    }
    if (bNotifyActors)
    {
        MyActor->OnActorEndOverlap.Broadcast(MyActor, OtherActor);
        OtherActor->OnActorEndOverlap.Broadcast(OtherActor, MyActor);
    }
}

void UPrimitiveComponent::ClearComponentOverlaps()
{
    const UWorld* World = GetWorld();
    if (!World || World->IsPendingKill() || HasAnyFlags(RF_BeginDestroyed))
    {
        // The world is going away with everything in it: nobody is left to tell.
        OverlappingComponents.Reset();
        return;
    }
    // Walks a copy, because EndComponentOverlap removes entries from the list itself.
    for (const TWeakObjectPtr<UPrimitiveComponent>& Other :
         TArray<TWeakObjectPtr<UPrimitiveComponent>>(OverlappingComponents))
    {
        // A handler called for an earlier entry may have ended this overlap already; the second
        // test avoids ending it twice.
        if (Other.IsValid() && IsOverlappingComponent(Other.Get()))
        {
            EndComponentOverlap(*Other);
        }
    }
    // Drops the entries that the loop skipped because their component is gone.
    OverlappingComponents.Reset();
}

// A swept move: the shape travels from where it is along Delta, at the rotation it has, and stops at the
// first component that it and the moving component both block; the moving actor's own components are
// passed through. A start inside something blocks the move at once unless the move leads out of it. The
// component ends PullBackDistance short of the hit, turned to NewRotation; its children follow.
bool UPrimitiveComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                            FHitResult* OutHit, ETeleportType Teleport)
{
    // Without a sweep, a body or a distance there is no path to cast along, so a pure rotation
    // takes this way even when a sweep is asked for.
    if (!bSweep || !CollisionScene || Delta.IsNearlyZero())
    {
        return Super::MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, Teleport);
    }
    const AActor* Owner = GetOwner();
    const auto BlocksMove = [this, Owner](const UPrimitiveComponent& Other)
    {
        // The owner is tested first, since two components without an owner would otherwise compare
        // equal and pass through each other.
        const bool bOwn = &Other == this || (Owner && Other.GetOwner() == Owner);
        return !bOwn && GetMutualResponse(*this, Other) == ECR_Block ? ECR_Block : ECR_Ignore;
    };
    const FTransform ShapeStart = GetCollisionShapeTransform(GetComponentTransform());
    // The scene's results last until its next query: the move below makes one.
    const FCollisionScene::FShapeCastResult& Cast =
        CollisionScene->ShapeCast(GetCollisionShape(), ShapeStart.GetRotation(), ShapeStart.GetLocation(),
                                  ShapeStart.GetLocation() + Delta, BlocksMove);

    // The cast runs from the shape's centre, but the hit is expressed along the component's own
    // path. Both travel by the same Delta, so the fraction of the path is the same and
    // Hit.Location can place the component.
    const FVector TraceStart = GetComponentLocation();
    const FVector TraceEnd = TraceStart + Delta;
    const FVector Direction = Delta.GetSafeNormal();
    FHitResult Hit = MakeNoHitResult(TraceStart, TraceEnd);
    // A contact blocks when the move goes against its normal. Moving along +X, a normal of (-1, 0,
    // 0) gives -1 and blocks; one of (0, 0, 1) gives 0 and does not.
    const int32 Stuck = Cast.StartContacts.IndexOfByPredicate(
        [&Direction](const FCollisionScene::FSceneContact& Contact)
        { return (Contact.Normal | Direction) <= InitialOverlapDotTolerance; });
    if (Stuck != INDEX_NONE)
    {
        Hit = MakeStartPenetratingHit(Cast.StartContacts[Stuck], TraceStart, TraceEnd);
    }
    else if (!Cast.Hits.IsEmpty())
    {
        FCollisionScene::FSceneHit Pulled = Cast.Hits[0];
        // Time is a fraction of the path, so the distance is divided by the path's length. For a
        // Delta of length 10 and a hit at 0.5 it becomes 0.49, which is 4.9 units along. A hit
        // closer than the pull-back is clamped to 0, so the component never moves backwards.
        Pulled.Time = FMath::Max(0.0f, Pulled.Time - PullBackDistance / Delta.Size());
        Hit = MakeHitResult(Pulled, TraceStart, TraceEnd);
    }
    // The path has been tested already, so this places the component without another sweep. The
    // rotation is applied even when the move is blocked at its start.
    SetWorldLocationAndRotation(Hit.bBlockingHit ? Hit.Location : TraceEnd, NewRotation, false, nullptr,
                                Teleport);
    if (OutHit)
    {
        *OutHit = Hit;
    }
    // Dispatched last, when the component is in its final place and the caller's result is filled
    // in.
    if (Hit.bBlockingHit)
    {
        DispatchBlockingHit(Hit);
    }
    // A hit pulled back to 0 reports that the component got nowhere.
    return Hit.Time > 0.0f;
}

void UPrimitiveComponent::DispatchBlockingHit(const FHitResult& Hit)
{
    UPrimitiveComponent* Other = Hit.GetComponent();
    if (!Other)
    {
        return;
    }
    OnComponentHit.Broadcast(this, Other->GetOwner(), Other, FVector::ZeroVector, Hit);
    // The first handler may have destroyed the other component, so it is checked again before its
    // own event is sent.
    if (IsValid(Other))
    {
        // The other side's hit: the same result, its normals turned towards the other component.
        FHitResult Reversed = Hit;
        Reversed.Normal = -Hit.Normal;
        Reversed.ImpactNormal = -Hit.ImpactNormal;
        Other->OnComponentHit.Broadcast(Other, GetOwner(), this, FVector::ZeroVector, Reversed);
    }
}

/*
 * Carries an actor through its life, from set properties through spawning and play to destruction,
 * and passes its place, ticking and input on to its root component, level and player controller.
 * FinishSpawning drives the start in a fixed order: components are registered, then initialized,
 * then play begins, with flags that keep a stage from running twice. Those stages walk the shared
 * list of owned components, which may grow while they do. The root is optional: without one the
 * transform getters give neutral values and the setters change nothing.
 */
#include "engine/world/Actor.h"

#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerController.h"
#include "engine/input/InputComponent.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/Level.h"
#include "engine/world/World.h"

IMPLEMENT_DELEGATE_SIGNATURE(FActorBeginOverlapSignature, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FActorEndOverlapSignature, "/Script/Engine")

IMPLEMENT_CLASS(AActor, "/Script/Engine")

void AActor::RegisterReflection(TClassBuilder<AActor>& Builder)
{
    // The strings are the names that reflection knows these members by. ReceiveBeginPlay looks its
    // event up under the string registered here, so the two must change together.
    Builder.Property("RootComponent", &AActor::RootComponent, UP::BlueprintReadOnly)
        .Property("InitialLifeSpan", &AActor::InitialLifeSpan, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("bHidden", &AActor::bHidden, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("Tags", &AActor::Tags, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("SpawnCollisionHandlingMethod", &AActor::SpawnCollisionHandlingMethod, UP::EditAnywhere)
        .Property("Owner", &AActor::Owner, UP::BlueprintReadOnly)
        .Property("Instigator", &AActor::Instigator, UP::BlueprintReadOnly)
        .Property("OnActorBeginOverlap", &AActor::OnActorBeginOverlap, UP::BlueprintAssignable)
        .Property("OnActorEndOverlap", &AActor::OnActorEndOverlap, UP::BlueprintAssignable)
        .Property("InputComponent", &AActor::InputComponent, UP::Transient)
        .Function("K2_GetRootComponent", &AActor::K2_GetRootComponent, {}, UF::BlueprintPure)
        .Function("GetActorLocation", &AActor::GetActorLocation, {}, UF::BlueprintPure)
        .Function("GetActorRotation", &AActor::GetActorRotation, {}, UF::BlueprintPure)
        .Function("GetActorTransform", &AActor::GetActorTransform, {}, UF::BlueprintPure)
        .Function("GetActorForwardVector", &AActor::GetActorForwardVector, {}, UF::BlueprintPure)
        .Function("GetActorRightVector", &AActor::GetActorRightVector, {}, UF::BlueprintPure)
        .Function("SetActorTickEnabled", &AActor::SetActorTickEnabled, {"bEnabled"}, UF::BlueprintCallable)
        .Function("IsActorTickEnabled", &AActor::IsActorTickEnabled, {}, UF::BlueprintPure)
        .Function("SetActorHiddenInGame", &AActor::SetActorHiddenInGame, {"bNewHidden"},
                  UF::BlueprintCallable)
        .Function("SetLifeSpan", &AActor::SetLifeSpan, {"InLifespan"}, UF::BlueprintCallable)
        .Function("GetLifeSpan", &AActor::GetLifeSpan, {}, UF::BlueprintPure)
        .Function("EnableInput", &AActor::EnableInput, {"PlayerController"}, UF::BlueprintCallable)
        .Function("DisableInput", &AActor::DisableInput, {"PlayerController"}, UF::BlueprintCallable)
        .ImplementableEvent("ReceiveBeginPlay", &AActor::ReceiveBeginPlay, {});
}

namespace
{
// Clears the caller's hit when there is no root to move, so that a reused result does not still
// show the hit of an earlier move.
bool FailWithoutRoot(FHitResult* OutSweepHitResult)
{
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    return false;
}
} // namespace

AActor::AActor() = default;

void AActor::PostInitProperties()
{
    Super::PostInitProperties();
    // Content may have set a root already; this only fills in a missing one.
    ChooseDefaultRootComponent();
    PrimaryActorTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled);
    // Content may have written relative transforms directly: bring every world transform up to date.
    for (UActorComponent* Component : OwnedComponents)
    {
        USceneComponent* SceneComponent = Cast<USceneComponent>(Component);
        // Attached components are skipped here and left to the update of the parent they hang
        // from.
        if (SceneComponent && !SceneComponent->GetAttachParent())
        {
            SceneComponent->UpdateComponentToWorld();
        }
    }
}

// Takes the first owned scene component that has no parent. From a list of a plain component, a
// mesh attached to a capsule, and that capsule, the first fails the cast, the mesh has a parent,
// and the capsule becomes the root. If none fits, the root stays null.
void AActor::ChooseDefaultRootComponent()
{
    if (RootComponent)
    {
        return;
    }
    for (UActorComponent* Component : OwnedComponents)
    {
        USceneComponent* SceneComponent = Cast<USceneComponent>(Component);
        if (SceneComponent && !SceneComponent->GetAttachParent())
        {
            RootComponent = SceneComponent;
            return;
        }
    }
}

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    // Null is accepted and leaves the actor without a root; only a component owned by another
    // actor, or by none, is refused.
    if (NewRootComponent && NewRootComponent->GetOwner() != this)
    {
        FEventLog::Get().Error(FString::Printf("SetRootComponent: %s is not a component of %s",
                                               *NewRootComponent->GetName(), *GetName()));
        return false;
    }
    // Only the pointer changes: the former root stays an owned component and nothing is attached
    // to the new one.
    RootComponent = NewRootComponent;
    return true;
}

FVector AActor::GetActorLocation() const
{
    return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
    return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
    // The neutral scale is one, not zero, so that multiplying by it leaves sizes as they are.
    return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
    return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
    return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
    return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                              ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return FailWithoutRoot(OutSweepHitResult);
    }
    RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
    // True says that there was a root to move, not that it arrived: a sweep stopped on the way
    // also gives true, and the caller has to read OutSweepHitResult to tell.
    return true;
}

bool AActor::SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    // Turning alone is not swept, so no hit is reported; SetActorLocationAndRotation is the way to
    // turn with a sweep.
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
                                         FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return FailWithoutRoot(OutSweepHitResult);
    }
    RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
    return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                               ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return FailWithoutRoot(OutSweepHitResult);
    }
    RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
    return true;
}

void AActor::SetActorScale3D(const FVector& NewScale3D)
{
    if (RootComponent)
    {
        RootComponent->SetWorldScale3D(NewScale3D);
    }
}

void AActor::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = GetActorLocation();
    OutRotation = GetActorRotation();
}

bool AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                               FName SocketName)
{
    return RootComponent && RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName);
}

UActorComponent* AActor::FindComponentByClass(const UClass* ComponentClass) const
{
    for (UActorComponent* Component : OwnedComponents)
    {
        // Components marked for destruction may still be in the list and are passed over. The
        // first match in list order wins, derived classes included.
        if (!Component->IsPendingKill() && Component->IsA(ComponentClass))
        {
            return Component;
        }
    }
    return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    // A component is listed once however often it is added, which is why removing a single entry
    // is enough to take it out.
    OwnedComponents.AddUnique(Component);
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.RemoveSingle(Component);
    if (RootComponent == Component)
    {
        // The actor must not keep pointing at a component that it no longer owns. No other
        // component takes over as root here.
        RootComponent = nullptr;
    }
}

void AActor::RegisterAllComponents()
{
    // By index: registering may create components.
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        // The count is read again on each pass, so a component added by a registration is
        // registered in this same loop: if the first of two adds a third, the loop goes on to
        // index 2.
        OwnedComponents[Index]->RegisterComponent();
    }
}

void AActor::UnregisterAllComponents()
{
    // Walks a copy, so that a component leaving the list while it is unregistered does not make
    // the loop skip its neighbour.
    for (UActorComponent* Component : TArray<UActorComponent*>(OwnedComponents))
    {
        Component->UnregisterComponent();
    }
}

void AActor::Tick(float /*DeltaSeconds*/) {}

void AActor::SetActorTickEnabled(bool bEnabled)
{
    PrimaryActorTick.SetTickFunctionEnable(bEnabled);
}

void AActor::InitializeComponents()
{
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        UActorComponent* Component = OwnedComponents[Index];
        // An unregistered component or one marked for destruction gets no initialization.
        if (Component->IsRegistered() && !Component->IsPendingKill())
        {
            Component->InitializeWithOwner();
        }
    }
}

void AActor::RoutePreInitializeComponents()
{
    if (bActorPreInitialized || IsPendingKillPending())
    {
        return;
    }
    // Set before the hook, so that a nested call from within it returns at once.
    bActorPreInitialized = true;
    PreInitializeComponents();
}

void AActor::RoutePostInitializeComponents()
{
    if (bActorInitialized || IsPendingKillPending())
    {
        return;
    }
    InitializeComponents();
    // Set between the two steps: the actor does not yet count as initialized while its components
    // are being initialized, but does once PostInitializeComponents runs.
    bActorInitialized = true;
    PostInitializeComponents();
}

void AActor::DispatchBeginPlay()
{
    if (bActorHasBegunPlay || IsPendingKillPending())
    {
        return;
    }
    // Set before BeginPlay, so that an actor destroyed from within it is seen as playing and
    // RouteEndPlay still runs its EndPlay.
    bActorHasBegunPlay = true;
    // Before BeginPlay, which may end the play again.
    SetTickRegistered(PrimaryActorTick.bCanEverTick);
    BeginPlay();
}

void AActor::SetTickRegistered(bool bRegistered)
{
    // Without a level there is no tick list, and either request does nothing.
    if (ULevel* Level = GetLevel(); Level && bRegistered)
    {
        Level->TickList.Register(*this);
    }
    else if (Level)
    {
        Level->TickList.Unregister(*this);
    }
}

void AActor::RouteEndPlay(EEndPlayReason EndPlayReason)
{
    // An actor whose play never began gets no EndPlay either.
    if (!bActorHasBegunPlay)
    {
        return;
    }
    EndPlay(EndPlayReason);
    // Cleared only after EndPlay, which thus still sees the actor as playing. Once cleared,
    // DispatchBeginPlay can start play again.
    bActorHasBegunPlay = false;
    SetTickRegistered(false);
}

void AActor::BeginPlay()
{
    // The life span counts from the start of play, not from spawning. An InitialLifeSpan of 0 sets
    // no limit.
    SetLifeSpan(InitialLifeSpan);
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        UActorComponent* Component = OwnedComponents[Index];
        // A component that began play on its own is not begun a second time.
        if (Component->IsRegistered() && !Component->HasBegunPlay() && !Component->IsPendingKill())
        {
            Component->BeginPlay();
        }
    }
    // The content's event comes last, when the components above have begun play.
    ReceiveBeginPlay();
}

void AActor::ReceiveBeginPlay()
{
    // Looked up by name at each call, so that the event is found on the actor's actual class; it
    // takes no parameters, hence the null.
    ProcessEvent(FindFunction(FName("ReceiveBeginPlay")), nullptr);
}

void AActor::EndPlay(EEndPlayReason EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        // The actor's timers (its life span's among them) end with its play.
        World->GetTimerManager().ClearAllTimersForObject(this);
    }
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        UActorComponent* Component = OwnedComponents[Index];
        // Goes by whether play began, not by registration, so a component that has since been
        // unregistered still gets its EndPlay if it counts as playing.
        if (Component->HasBegunPlay())
        {
            Component->EndPlay(EndPlayReason);
        }
    }
}

bool AActor::Destroy()
{
    if (UWorld* World = GetWorld())
    {
        // In a world the answer is the world's, and it may be a refusal. Outside one there is
        // nothing to take the actor out of, so marking it is enough.
        return World->DestroyActor(this);
    }
    MarkPendingKill();
    return true;
}

void AActor::SetLifeSpan(float InLifespan)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // Zero or less removes the limit: SetLifeSpan(5) followed by SetLifeSpan(0) leaves the actor
    // alive until something else destroys it.
    if (InLifespan > 0.0f)
    {
        World->GetTimerManager().SetTimer(LifeSpanTimer, this, &AActor::LifeSpanExpired, InLifespan);
    }
    else
    {
        World->GetTimerManager().ClearTimer(LifeSpanTimer);
    }
}

float AActor::GetLifeSpan() const
{
    const UWorld* World = GetWorld();
    // A negative time from the timer manager is raised to 0, so an actor with no life span and one
    // outside any world read the same.
    return World ? FMath::Max(0.0f, World->GetTimerManager().GetTimerRemaining(LifeSpanTimer)) : 0.0f;
}

void AActor::LifeSpanExpired()
{
    Destroy();
}

ULevel* AActor::GetLevel() const
{
    // The level is found through the chain of outers, so an actor created outside a level gives
    // null.
    return GetTypedOuter<ULevel>();
}

FTimerManager& AActor::GetWorldTimerManager() const
{
    UWorld* World = GetWorld();
    // A reference cannot stand for a missing manager, so a world is required here, while the life
    // span methods accept having none.
    BQ_CHECK(World, "an actor outside any world has no timer manager");
    return World->GetTimerManager();
}

void AActor::EnableInput(APlayerController* PlayerController)
{
    if (!PlayerController)
    {
        return;
    }
    // Made on first use and kept: DisableInput takes it off the controller but does not destroy
    // it, so enabling again pushes the same component.
    if (!InputComponent)
    {
        InputComponent = NewObject<UInputComponent>(this);
        InputComponent->RegisterComponent();
    }
    PlayerController->PushInputComponent(InputComponent);
}

void AActor::DisableInput(APlayerController* PlayerController)
{
    if (PlayerController)
    {
        PlayerController->PopInputComponent(InputComponent);
    }
}

void AActor::SwitchOwnInput(bool bEnable, const APlayerController* Requester, const AActor* InputSource)
{
    // A null requester is accepted. Any controller other than InputSource is refused with an
    // error, and the flag keeps its value.
    if (Requester && Requester != InputSource)
    {
        FEventLog::Get().Error(FString::Printf("%s on %s can only come from its own controller",
                                               bEnable ? "EnableInput" : "DisableInput", *GetName()));
        return;
    }
    bInputEnabled = bEnable;
}

void AActor::FinishSpawning(const FTransform& Transform)
{
    if (RootComponent)
    {
        // The root is placed before registration, so that the components register where the actor
        // is to stand.
        RootComponent->SetWorldTransform(Transform);
    }
    UWorld* World = GetWorld();
    const ULevel* Level = GetLevel();
    // In a world not yet initialized or a hidden level the actor is only placed; registration and
    // the later stages do not run here. An actor with no level but with a world goes on.
    if (!World || !World->AreActorsInitialized() || (Level && !Level->bIsVisible))
    {
        return;
    }
    RegisterAllComponents();
    RoutePreInitializeComponents();
    RoutePostInitializeComponents();
    // Before the world's play begins the actor stops at initialized.
    if (World->HasBegunPlay())
    {
        DispatchBeginPlay();
    }
}

void AActor::BeginDestroy()
{
    // An actor freed without Destroy (its world ended, or it was only marked) leaves a level that lives on.
    ULevel* Level = GetLevel();
    // A level that is itself going away is left alone, and so is the list for an actor already
    // being destroyed.
    if (!bActorIsBeingDestroyed && Level && !Level->IsPendingKill())
    {
        Level->Actors.RemoveSingle(this);
        if (UWorld* World = GetWorld())
        {
            World->ForgetPlayerController(this);
        }
    }
    // Outside the condition above, so that a level's tick list keeps no pointer to the freed
    // actor, whichever way it ended.
    SetTickRegistered(false);
    Super::BeginDestroy();
}

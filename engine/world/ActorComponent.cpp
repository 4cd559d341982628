/*
 * Moves a component through construction, registration, initialisation, play and destruction, with
 * a few flags recording how far it has come. Registering on an owner that is already further along
 * catches up at once, first initialising, then beginning play. Changes to registration or play end
 * in UpdateTickRegistration, which works out from the flags whether the tick belongs in the
 * level's list. Destruction undoes the steps in reverse: play ends, registration ends, then the
 * owner lets go.
 */
#include "engine/world/ActorComponent.h"

#include "engine/object/Reflection.h"
#include "engine/world/Actor.h"
#include "engine/world/Level.h"

IMPLEMENT_CLASS(UActorComponent, "/Script/Engine")

void UActorComponent::RegisterReflection(TClassBuilder<UActorComponent>& Builder)
{
    Builder
        .Property("bAutoActivate", &UActorComponent::bAutoActivate, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("ComponentTags", &UActorComponent::ComponentTags, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Function("SetComponentTickEnabled", &UActorComponent::SetComponentTickEnabled, {"bEnabled"},
                  UF::BlueprintCallable)
        .Function("IsComponentTickEnabled", &UActorComponent::IsComponentTickEnabled, {}, UF::BlueprintPure)
        .Function("Activate", &UActorComponent::Activate, {"bReset"}, UF::BlueprintCallable)
        .Function("Deactivate", &UActorComponent::Deactivate, {}, UF::BlueprintCallable)
        .Function("IsActive", &UActorComponent::IsActive, {}, UF::BlueprintPure)
        .Function("ComponentHasTag", &UActorComponent::ComponentHasTag, {"Tag"}, UF::BlueprintPure)
        .Function("K2_DestroyComponent", &UActorComponent::K2_DestroyComponent, {"Object"},
                  UF::BlueprintCallable);
}

UActorComponent::UActorComponent()
{
    // Without an actor among its outers the component has no owner, and registering it then
    // neither initialises it, begins its play nor lists its tick.
    OwnerPrivate = GetTypedOuter<AActor>();
    if (OwnerPrivate)
    {
        OwnerPrivate->AddOwnedComponent(this);
    }
}

void UActorComponent::PostInitProperties()
{
    Super::PostInitProperties();
    // Done here rather than in the constructor, so that a bStartWithTickEnabled set by a subclass
    // constructor counts.
    PrimaryComponentTick.SetTickFunctionEnable(PrimaryComponentTick.bStartWithTickEnabled);
}

UWorld* UActorComponent::GetWorld() const
{
    return OwnerPrivate ? OwnerPrivate->GetWorld() : Super::GetWorld();
}

void UActorComponent::TickComponent(float /*DeltaTime*/, ELevelTick /*TickType*/,
                                    FActorComponentTickFunction* /*ThisTickFunction*/)
{
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
    PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
}

void UActorComponent::RegisterComponent()
{
    if (bRegistered || IsPendingKill())
    {
        return;
    }
    bRegistered = true;
    // On a first registration play has not begun, so this lists nothing and BeginPlay does it
    // later. A component unregistered during play keeps bHasBegunPlay, skips BeginPlay below, and
    // gets its tick back only here.
    UpdateTickRegistration();
    OnRegister();
    if (OwnerPrivate && OwnerPrivate->IsActorInitialized())
    {
        InitializeWithOwner();
    }
    if (OwnerPrivate && OwnerPrivate->HasActorBegunPlay() && !bHasBegunPlay)
    {
        BeginPlay();
    }
}

void UActorComponent::UnregisterComponent()
{
    if (!bRegistered)
    {
        return;
    }
    OnUnregister();
    // Cleared after OnUnregister, which still sees a registered component, but before the update,
    // which would otherwise keep the tick listed.
    bRegistered = false;
    UpdateTickRegistration();
}

void UActorComponent::UpdateTickRegistration()
{
    ULevel* Level = OwnerPrivate ? OwnerPrivate->GetLevel() : nullptr;
    if (!Level)
    {
        return;
    }
    // Whether the tick is enabled plays no part here: a disabled tick stays listed.
    if (bRegistered && bHasBegunPlay && PrimaryComponentTick.bCanEverTick && !IsPendingKill())
    {
        Level->TickList.Register(*OwnerPrivate, this);
    }
    else
    {
        Level->TickList.Unregister(*OwnerPrivate, this);
    }
}

void UActorComponent::InitializeWithOwner()
{
    if (bAutoActivate && !bIsActive)
    {
        Activate(true);
    }
    // The flag is set by the base InitializeComponent, so an override must call it or a later
    // registration initialises again.
    if (bWantsInitializeComponent && !bHasBeenInitialized)
    {
        InitializeComponent();
    }
}

void UActorComponent::InitializeComponent()
{
    bHasBeenInitialized = true;
}

void UActorComponent::BeginPlay()
{
    bHasBegunPlay = true;
    UpdateTickRegistration();
}

void UActorComponent::EndPlay(EEndPlayReason /*EndPlayReason*/)
{
    // bHasBeenInitialized stays set, so beginning play again does not repeat the initialisation.
    bHasBegunPlay = false;
    UpdateTickRegistration();
}

void UActorComponent::DestroyComponent(bool /*bPromoteChildren*/)
{
    if (IsPendingKill())
    {
        return;
    }
    if (bHasBegunPlay)
    {
        EndPlay(EEndPlayReason::Destroyed);
    }
    UnregisterComponent();
    // From here RegisterComponent refuses the component, so OnComponentDestroyed cannot bring it
    // back into play.
    MarkPendingKill();
    OnComponentDestroyed();
}

void UActorComponent::K2_DestroyComponent(UObject* /*Object*/)
{
    DestroyComponent();
}

void UActorComponent::OnComponentDestroyed()
{
    if (OwnerPrivate && !OwnerPrivate->IsPendingKill())
    {
        OwnerPrivate->RemoveOwnedComponent(this);
    }
}

void UActorComponent::BeginDestroy()
{
    // Also reached by components that die without DestroyComponent (with their actor, or their world).
    UnregisterComponent();
    // After DestroyComponent this is a second call, so overrides must bear running twice.
    OnComponentDestroyed();
    Super::BeginDestroy();
}

void UActorComponent::Activate(bool /*bReset*/)
{
    bIsActive = true;
}

void UActorComponent::Deactivate()
{
    bIsActive = false;
}

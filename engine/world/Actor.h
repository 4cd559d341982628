#pragma once

#include "engine/core/Transform.h"
#include "engine/object/Delegate.h"
#include "engine/world/ActorComponent.h"
#include "engine/world/SceneComponent.h"
#include "engine/world/TickFunction.h"
#include "engine/world/Timers.h"

class APlayerController;
class UInputComponent;
class ULevel;

// The semicolons keep the formatter from reading the declarations as one statement.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorBeginOverlapSignature, AActor*, OverlappedActor, AActor*,
                                             OtherActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndOverlapSignature, AActor*, OverlappedActor, AActor*,
                                             OtherActor);

// Something placed in a level: its components, with the root component giving its place in the world.
//
// Start of play, run by the world: components registered, PreInitializeComponents, InitializeComponents,
// PostInitializeComponents, then BeginPlay. Each frame the world ticks it while its tick is enabled.
// Destroy ends its play at once: it is gone for every query; its destruction hooks run at the end of the
// frame, and a later collection frees it.
class AActor : public UObject
{
    GENERATED_BODY(AActor, UObject)

public:
    AActor();

    FActorTickFunction PrimaryActorTick;
    // Seconds the actor lives after BeginPlay; 0 for ever.
    float InitialLifeSpan = 0.0f;
    bool bHidden = false;
    TArray<FName> Tags;
    // What spawning does when the actor would start inside blocking geometry (when the spawn leaves it
    // Undefined).
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod =
        ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    FActorBeginOverlapSignature OnActorBeginOverlap;
    FActorEndOverlapSignature OnActorEndOverlap;

    USceneComponent* GetRootComponent() const { return RootComponent; }
    USceneComponent* K2_GetRootComponent() const { return RootComponent; }
    // The component must be one of the actor's own (or none).
    bool SetRootComponent(USceneComponent* NewRootComponent);

    // The root component's world transform, or the identity's values without a root.
    FVector GetActorLocation() const;
    FRotator GetActorRotation() const;
    FQuat GetActorQuat() const;
    FVector GetActorScale3D() const;
    FTransform GetActorTransform() const;
    FVector GetActorForwardVector() const;
    FVector GetActorRightVector() const;
    FVector GetActorUpVector() const;

    // False without a root component.
    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                     bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false,
                           FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void SetActorScale3D(const FVector& NewScale3D);

    // Where the actor looks from: by default its location and rotation.
    virtual void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const;

    // Attaches the root component (see USceneComponent::AttachToComponent); false without a root.
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                           FName SocketName = NAME_None);

    // Replaces the list's content with the live components of that class, in creation order.
    template <class T> void GetComponents(TArray<T*>& OutComponents) const;
    template <class T> T* FindComponentByClass() const
    {
        return static_cast<T*>(FindComponentByClass(T::StaticClass()));
    }
    UActorComponent* FindComponentByClass(const UClass* ComponentClass) const;
    void AddOwnedComponent(UActorComponent* Component);
    // A component that was the root leaves the actor without a root.
    void RemoveOwnedComponent(UActorComponent* Component);
    void RegisterAllComponents();
    void UnregisterAllComponents();

    virtual void Tick(float DeltaSeconds);
    // Takes effect from the next frame.
    void SetActorTickEnabled(bool bEnabled);
    bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }

    virtual void PreInitializeComponents() {}
    // Activates the registered components that activate by themselves and runs their InitializeComponent.
    void InitializeComponents();
    virtual void PostInitializeComponents() {}
    bool IsActorInitialized() const { return bActorInitialized; }
    // Whether a level's map placed the actor (the map loader marks it, in the persistent level and in
    // streamed ones alike), rather than something spawning it.
    bool IsPlacedInLevel() const { return bPlacedInLevel; }
    void MarkPlacedInLevel() { bPlacedInLevel = true; }

    // Begins play once (the world calls it at the start of play, or at spawning during play).
    void DispatchBeginPlay();
    bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
    virtual void EndPlay(EEndPlayReason EndPlayReason);
    // The actor is being destroyed: after EndPlay, before it leaves its level.
    virtual void Destroyed() {}
    // Destroying a second time does nothing; true when the actor is (being) destroyed.
    bool Destroy();
    bool IsPendingKillPending() const { return bActorIsBeingDestroyed || IsPendingKill(); }

    // Destroys the actor that many seconds from now (0 or less: never).
    void SetLifeSpan(float InLifespan);
    // The seconds left, 0 when none is set.
    float GetLifeSpan() const;

    void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
    bool IsHidden() const { return bHidden; }

    AActor* GetOwner() const { return Owner; }
    void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
    APawn* GetInstigator() const { return Instigator; }

    ULevel* GetLevel() const;
    FTimerManager& GetWorldTimerManager() const;

    // The bindings of the actor's handlers to the player's input; made by EnableInput, or by a player's
    // possession for a pawn.
    UInputComponent* InputComponent = nullptr;
    // The actor's input component goes on top of the controller's input stack (made first if needed), or
    // leaves it.
    virtual void EnableInput(APlayerController* PlayerController);
    virtual void DisableInput(APlayerController* PlayerController);
    // For pawns and player controllers, whose own input can be switched off.
    bool InputEnabled() const { return bInputEnabled; }

    // Places a deferred spawn at the transform and runs the steps of the start of play that the world has
    // reached, when its level is in play (a hidden streamed level starts its actors when it is shown).
    void FinishSpawning(const FTransform& Transform);
    // The Blueprint start-of-play event, raised by BeginPlay; content implements it.
    void ReceiveBeginPlay();

protected:
    // Base: begins the registered components and sets the life span.
    virtual void BeginPlay();

    void PostInitProperties() override;
    void BeginDestroy() override;

    // The own input of a pawn or player controller, switched when the request names the controller that
    // gives that input, or none; any other is refused with an error.
    void SwitchOwnInput(bool bEnable, const APlayerController* Requester, const AActor* InputSource);

    USceneComponent* RootComponent = nullptr;

private:
    friend class UWorld;

    // Each step of the start of play runs once, whoever asks for it.
    void RoutePreInitializeComponents();
    void RoutePostInitializeComponents();
    // EndPlay, when play has begun; afterwards the actor may begin play again.
    void RouteEndPlay(EEndPlayReason EndPlayReason);
    void LifeSpanExpired();
    // Its tick joins its level's tick list, or leaves it.
    void SetTickRegistered(bool bRegistered);
    // A constructor that names no root leaves it to the first scene component attached to nothing.
    void ChooseDefaultRootComponent();

    TArray<UActorComponent*> OwnedComponents;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    FTimerHandle LifeSpanTimer;
    bool bActorPreInitialized = false;
    bool bActorInitialized = false;
    bool bActorHasBegunPlay = false;
    bool bActorIsBeingDestroyed = false;
    bool bInputEnabled = true;
    bool bPlacedInLevel = false;
};

template <class T> void AActor::GetComponents(TArray<T*>& OutComponents) const
{
    OutComponents.Reset();
    for (UActorComponent* Component : OwnedComponents)
    {
        if (!Component->IsPendingKill() && Component->IsA(T::StaticClass()))
        {
            OutComponents.Add(static_cast<T*>(Component));
        }
    }
}

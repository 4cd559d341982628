#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/object/SubclassOf.h"
#include "engine/physics/CollisionQueryParams.h"
#include "engine/physics/CollisionScene.h"
#include "engine/world/Actor.h"
#include "engine/world/LatentActions.h"
#include "engine/world/Level.h"
#include "engine/world/Timers.h"

#include <memory>

class AGameModeBase;
class APlayerController;
class FContentRegistry;
class ULevelStreaming;
class UNavigationSystemV1;

// A playable world: its persistent level with the actors in spawn order, its streaming levels, its game mode,
// its clock, timers and latent actions.
//
// Starting a map: the map's actors are spawned (constructed only, as play has not started), then
// InitializeActorsForPlay and BeginPlay. Actors spawned later run every step of the start of play at once.
// A frame (Tick): game time advances; the player controllers dispatch their input to the bindings; the actors
// and components of the levels in play that were ticking at the start of the tick phase tick, level by level
// in spawn order; timers fire; latent actions update; level streaming advances (UpdateLevelStreaming); the
// players' HUDs draw; what was destroyed has its destruction hooks run (and is freed once enough has died,
// see FObjectLifetime). While paused, only the input bindings that execute when paused run, and the HUDs
// draw.
class UWorld : public UObject
{
    GENERATED_BODY(UWorld, UObject)

public:
    UWorld();

    // A new world with its persistent level "PersistentLevel".
    static UWorld* CreateWorld(FName WorldName);
    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

    ULevel* PersistentLevel = nullptr;
    // Where actors are spawned unless told otherwise: the persistent level.
    ULevel* GetCurrentLevel() const { return PersistentLevel; }
    // Built by InitializeActorsForPlay, once the actors are in place.
    UNavigationSystemV1* NavigationSystem = nullptr;
    UNavigationSystemV1* GetNavigationSystem() const { return NavigationSystem; }
    // The persistent level's actors, in spawn order. Those of every level in play: TActorRange.
    const TArray<AActor*>& GetActors() const { return PersistentLevel->Actors; }
    // The levels in play: the persistent level, then the streamed levels in the order they were shown.
    const TArray<ULevel*>& GetLevels() const { return Levels; }

    // The content its maps come from (set by the map loader); null for a world made in code.
    FContentRegistry* GetContent() const { return Content; }
    void SetContent(FContentRegistry* InContent) { Content = InContent; }

    // The world owns its streaming levels, in the order they were added.
    void AddStreamingLevel(ULevelStreaming* StreamingLevel);
    const TArray<ULevelStreaming*>& GetStreamingLevels() const { return StreamingLevels; }
    // The first streaming level whose map the name names (see ULevelStreaming::MatchesLevelName); none for
    // None or no match.
    ULevelStreaming* FindStreamingLevel(FName LevelName) const;
    // Every streaming level carries out what it was asked (ULevelStreaming::UpdateStreamingState), in order.
    void UpdateLevelStreaming();

    // The one place where a streamed level's actors enter play: the level joins the levels in play, its
    // actors' components register (collision, overlaps) and, in spawn order, the actors are initialised
    // (once per load) and begin play, each step as far as the world has come. Nothing for a level in play.
    void AddToWorld(ULevel* Level);
    // The one place where they leave it: in spawn order the actors end play (RemovedFromWorld) and their
    // components unregister (no collision, no overlaps), then the level leaves the levels in play. They keep
    // their state, and begin play again when the level is shown again. Never the persistent level.
    void RemoveFromWorld(ULevel* Level);

    // While paused nothing ticks and game time stands still.
    bool bIsPaused = false;
    bool IsPaused() const { return bIsPaused; }
    // Game time: the sum of the frames' deltas.
    float GetTimeSeconds() const { return float(TimeSeconds); }
    float GetDeltaSeconds() const { return DeltaTimeSeconds; }
    int64 GetFrameCounter() const { return FrameCounter; }

    FTimerManager& GetTimerManager() const { return TimerManager; }
    FLatentActionManager& GetLatentActionManager() const { return LatentActionManager; }
    // What was heard in the world.
    FAudioDevice& GetAudioDevice() const { return AudioDevice; }

    // Null, with an error naming the class, for no class, a class that is not an actor, an abstract class, a
    // name already taken in the level, or a spawn that its collision handling refuses. No transform: the
    // identity.
    AActor* SpawnActor(UClass* Class, const FTransform* Transform = nullptr,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    AActor* SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    template <class T> T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return SpawnActor<T>(T::StaticClass(), FTransform::Identity, SpawnParameters);
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FTransform& Transform,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return static_cast<T*>(SpawnActorOfClass(Class, T::StaticClass(), Transform, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return SpawnActor<T>(Class, FTransform(Rotation, Location), SpawnParameters);
    }
    // Constructs and places the actor only; FinishSpawning (or UGameplayStatics::FinishSpawningActor)
    // starts it.
    template <class T>
    T* SpawnActorDeferred(UClass* Class, const FTransform& Transform, AActor* Owner = nullptr,
                          APawn* Instigator = nullptr,
                          ESpawnActorCollisionHandlingMethod CollisionHandlingOverride =
                              ESpawnActorCollisionHandlingMethod::Undefined)
    {
        FActorSpawnParameters SpawnParameters;
        SpawnParameters.Owner = Owner;
        SpawnParameters.Instigator = Instigator;
        SpawnParameters.SpawnCollisionHandlingOverride = CollisionHandlingOverride;
        SpawnParameters.bDeferConstruction = true;
        return SpawnActor<T>(Class, Transform, SpawnParameters);
    }

    // Ends the actor's play, removes it from its level and marks it with its components as gone.
    bool DestroyActor(AActor* Actor);

    // Whether the actor's root component would start inside blocking geometry at that place: something that
    // blocks it and that it blocks. An actor without a colliding root never does.
    virtual bool EncroachingBlockingGeometry(const AActor* TestActor, FVector TestLocation,
                                             FRotator TestRotation) const;

    // The world's collision: a body for every registered primitive component that takes part in queries.
    FCollisionScene& GetCollisionScene() const;

    // Traces by channel find the components whose response (see FCollisionResponseParams) is Block; a single
    // trace reports the nearest, a multi trace every Overlap hit before it and then it. A line that starts
    // inside a shape does not hit that shape: it finds only the surfaces it enters. Lines test the shapes
    // exactly; FBodyShape tells the rules for lines that only touch a shape.
    bool LineTraceSingleByChannel(
        FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    // True when the last hit (the nearest blocking one) blocks.
    bool LineTraceMultiByChannel(
        TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    bool LineTraceTestByChannel(
        const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    // Sweeps move the shape without turning it. A shape that starts inside a blocking component reports it
    // at once: Time 0 and bStartPenetrating, the normals pointing the way out. Spheres and capsules sweep
    // exactly; FShapeSweep tells the rules for shapes that only touch a component.
    bool SweepSingleByChannel(
        FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
        ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    bool SweepTestByChannel(
        const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
        const FCollisionShape& CollisionShape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    // Every component of those object types that the shape reaches into, whatever its responses; true when
    // there is one.
    bool OverlapMultiByObjectType(
        TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
        const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
    // Whether the shape reaches into a component whose response on the channel is Overlap or Block (any
    // test), or Block (blocking test).
    bool OverlapAnyTestByChannel(
        const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
        const FCollisionShape& CollisionShape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    bool OverlapBlockingTestByChannel(
        const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
        const FCollisionShape& CollisionShape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;

    void SetGameModeClass(TSubclassOf<AGameModeBase> InGameModeClass) { GameModeClass = InGameModeClass; }
    AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
    // The live player controllers of the persistent level, in spawn order: a controller leaves the list
    // when its destruction begins.
    const TArray<APlayerController*>& GetPlayerControllers() const { return PlayerControllers; }
    // The player controller spawned first of those alive; none without one.
    APlayerController* GetFirstPlayerController() const;
    // The actor, if it is one of the player controllers, leaves their list: it is being destroyed.
    void ForgetPlayerController(AActor* Actor);

    // Registers every actor's components, spawns the game mode (its PreInitializeComponents runs then,
    // before any player exists), then runs every actor's PreInitializeComponents and, after them all,
    // InitializeComponents and PostInitializeComponents, in spawn order; then builds the navigation.
    void InitializeActorsForPlay();
    bool AreActorsInitialized() const { return bActorsInitialized; }
    // The game mode's StartPlay, or without a game mode NotifyBeginPlay. Initialises the actors first when
    // that has not been done.
    void BeginPlay();
    // Begins play for every initialised actor in play, in spawn order; the world has begun play from then on.
    void NotifyBeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }

    void Tick(float DeltaSeconds);

    // Ends the play of every actor in play for that reason and marks the world, with everything in it (its
    // streaming levels and their levels), as gone.
    void DestroyWorld(EEndPlayReason Reason = EEndPlayReason::LevelTransition);

private:
    AActor* SpawnActorOfClass(UClass* Class, const UClass* RequiredClass, const FTransform& Transform,
                              const FActorSpawnParameters& SpawnParameters);
    bool CheckSpawnClass(UClass* Class, const UClass* RequiredClass) const;
    bool IsSpawnRefusedByCollision(UClass* Class, const FTransform& Transform,
                                   const FActorSpawnParameters& SpawnParameters) const;
    // A copy: the steps of play that run over it may spawn and destroy actors.
    TArray<AActor*> CopyActorsInPlay() const;
    // Each actor registers its components and runs PreInitializeComponents, then each runs
    // InitializeComponents and PostInitializeComponents.
    static void InitializeActors(const TArray<AActor*>& Actors);
    void CollectTicks();
    void RunTicks(float DeltaSeconds);

    double TimeSeconds = 0.0;
    float DeltaTimeSeconds = 0.0f;
    int64 FrameCounter = 0;
    bool bActorsInitialized = false;
    bool bBegunPlay = false;
    TSubclassOf<AGameModeBase> GameModeClass;
    AGameModeBase* AuthorityGameMode = nullptr;
    TArray<ULevel*> Levels;
    TArray<ULevelStreaming*> StreamingLevels;
    FContentRegistry* Content = nullptr;
    mutable FTimerManager TimerManager;
    mutable FLatentActionManager LatentActionManager;
    mutable FAudioDevice AudioDevice;
    TArray<APlayerController*> PlayerControllers;
    // Rebuilt at the start of every tick phase from the tick lists of the levels in play, keeping its memory.
    TArray<FTickList::FEntry> TickSnapshot;
    // The players a step of the frame goes through, keeping its memory.
    TArray<APlayerController*> PlayerSnapshot;
    // Made on first use.
    mutable std::unique_ptr<FCollisionScene> CollisionScene;
};

/*
 * Spawns and destroys actors, takes them through initialisation and begin play, and runs the
 * frame. Levels lists the levels in play, and AddToWorld and RemoveFromWorld change it as streamed
 * levels come and go. bActorsInitialized and bBegunPlay record how far the world has got;
 * AddToWorld reads them to bring a late level to the same point. Tick handles input first, then
 * ticks, timers, latent actions and streaming, then the HUDs and garbage collection. Handlers may
 * spawn and destroy along the way, so loops that call into actors and players run over copies.
 */
#include "engine/world/World.h"

#include "engine/framework/GameModeBase.h"
#include "engine/framework/HUD.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "engine/navigation/NavigationSystemV1.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/physics/CollisionScene.h"
#include "engine/world/LevelStreaming.h"

IMPLEMENT_CLASS(UWorld, "/Script/Engine")

void UWorld::RegisterReflection(TClassBuilder<UWorld>& Builder)
{
    Builder.Property("PersistentLevel", &UWorld::PersistentLevel, UP::BlueprintReadOnly)
        .Property("NavigationSystem", &UWorld::NavigationSystem, UP::Transient)
        .Property("AuthorityGameMode", &UWorld::AuthorityGameMode, UP::Transient)
        .Property("Levels", &UWorld::Levels, UP::Transient)
        .Property("StreamingLevels", &UWorld::StreamingLevels, UP::Transient);
}

UWorld::UWorld()
{
    PersistentLevel = CreateDefaultSubobject<ULevel>(FName("PersistentLevel"));
    // The persistent level is listed here directly, without AddToWorld, and RemoveFromWorld
    // refuses to take it out.
    Levels.Add(PersistentLevel);
    NavigationSystem = CreateDefaultSubobject<UNavigationSystemV1>(FName("NavigationSystem"));
}

UWorld* UWorld::CreateWorld(FName WorldName)
{
    return NewObject<UWorld>(nullptr, UWorld::StaticClass(), WorldName);
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform,
                           const FActorSpawnParameters& SpawnParameters)
{
    return SpawnActorOfClass(Class, AActor::StaticClass(), Transform ? *Transform : FTransform::Identity,
                             SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation,
                           const FActorSpawnParameters& SpawnParameters)
{
    const FTransform Transform(Rotation ? *Rotation : FRotator::ZeroRotator,
                               Location ? *Location : FVector::ZeroVector);
    return SpawnActor(Class, &Transform, SpawnParameters);
}

// Every check comes before the object is made, so a refused spawn leaves nothing behind but an
// error in the log, and the caller gets null.
AActor* UWorld::SpawnActorOfClass(UClass* Class, const UClass* RequiredClass, const FTransform& Transform,
                                  const FActorSpawnParameters& SpawnParameters)
{
    ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : GetCurrentLevel();
    // The class check must come first: the collision check reads the class's default object
    // without testing the class for null.
    if (!CheckSpawnClass(Class, RequiredClass) ||
        IsSpawnRefusedByCollision(Class, Transform, SpawnParameters))
    {
        return nullptr;
    }
    const FName Name = SpawnParameters.Name;
    // Only a valid object blocks the name; one already marked as destroyed may still be among the
    // level's inner objects without counting as a clash.
    if (!Name.IsNone() &&
        Level->GetInnerObjects().ContainsByPredicate([Name](const UObject* Inner)
                                                     { return Inner->GetFName() == Name && IsValid(Inner); }))
    {
        FEventLog::Get().Error(FString::Printf("SpawnActor failed: an actor named %s already exists in %s",
                                               *Name.ToString(), *Level->GetName()));
        return nullptr;
    }
    AActor* Actor = NewObject<AActor>(Level, Class, Name);
    if (!Actor)
    {
        return nullptr;
    }
    // Listed before FinishSpawning, so code that runs while the actor is being finished already
    // finds it in its level.
    Level->Actors.Add(Actor);
    // Only controllers spawned into the persistent level are listed, and Tick gives input and HUD
    // drawing to the listed ones alone.
    if (APlayerController* Player = Cast<APlayerController>(Actor); Player && Level == PersistentLevel)
    {
        PlayerControllers.Add(Player);
    }
    Actor->Owner = SpawnParameters.Owner;
    Actor->Instigator = SpawnParameters.Instigator;
    FEventLog::Get().Record(FName("Spawn"), Actor->GetName(),
                            {{"Class", Class->GetName()},
                             {"Name", Actor->GetName()},
                             {"Location", Transform.GetLocation().ToString()}});
    // A deferred spawn returns with just its root placed, if it has one; calling FinishSpawning is
    // left to the caller.
    if (SpawnParameters.bDeferConstruction)
    {
        if (USceneComponent* Root = Actor->GetRootComponent())
        {
            Root->SetWorldTransform(Transform);
        }
        return Actor;
    }
    Actor->FinishSpawning(Transform);
    return Actor;
}

bool UWorld::CheckSpawnClass(UClass* Class, const UClass* RequiredClass) const
{
    // Stays empty when every test passes, which doubles as the result. The null test leads because
    // the others call into the class.
    FString Problem;
    if (!Class)
    {
        Problem = "no class given";
    }
    else if (!Class->IsChildOf(RequiredClass))
    {
        Problem =
            FString::Printf("class %s is not a subclass of %s", *Class->GetName(), *RequiredClass->GetName());
    }
    else if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        Problem = FString::Printf("class %s is abstract", *Class->GetName());
    }
    if (!Problem.IsEmpty())
    {
        FEventLog::Get().Error("SpawnActor failed: " + Problem);
    }
    return Problem.IsEmpty();
}

bool UWorld::IsSpawnRefusedByCollision(UClass* Class, const FTransform& Transform,
                                       const FActorSpawnParameters& SpawnParameters) const
{
    // No actor exists yet, so the class's default object supplies both the shape to test and the
    // method to use when the parameters leave it undefined.
    const AActor* Template = Class->GetDefaultObject<AActor>();
    ESpawnActorCollisionHandlingMethod Method = SpawnParameters.SpawnCollisionHandlingOverride;
    if (Method == ESpawnActorCollisionHandlingMethod::Undefined)
    {
        Method = Template->SpawnCollisionHandlingMethod;
    }
    // Without a way to adjust the place, "adjust if possible" comes down to whether the place is free.
    const bool bNeedsFreePlace =
        Method == ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding ||
        Method == ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding;
    // The geometry is queried only for the two methods that can refuse a spawn; with the others
    // the place does not matter.
    if (!bNeedsFreePlace ||
        !EncroachingBlockingGeometry(Template, Transform.GetLocation(), Transform.Rotator()))
    {
        return false;
    }
    FEventLog::Get().Error(FString::Printf("SpawnActor failed: %s would collide at %s", *Class->GetName(),
                                           *Transform.GetLocation().ToString()));
    return true;
}

bool UWorld::DestroyActor(AActor* Actor)
{
    if (!Actor)
    {
        return false;
    }
    // An actor already on its way out counts as success, and its teardown is not run a second
    // time.
    if (Actor->IsPendingKillPending())
    {
        return true;
    }
    // Set before any handler runs, so that a DestroyActor call made from EndPlay or Destroyed ends
    // at the check above.
    Actor->bActorIsBeingDestroyed = true;
    ForgetPlayerController(Actor);
    FEventLog::Get().Record(FName("Destroy"), Actor->GetName(),
                            {{"Class", Actor->GetClass()->GetName()}, {"Name", Actor->GetName()}});
    Actor->RouteEndPlay(EEndPlayReason::Destroyed);
    Actor->Destroyed();
    // A copy, since the calls below may change the actor's own list; the same components are
    // needed again once the actor is marked.
    const TArray<UActorComponent*> Components = Actor->OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        Component->UnregisterComponent();
    }
    if (ULevel* Level = Actor->GetLevel())
    {
        Level->Actors.RemoveSingle(Actor);
    }
    // Marked first, the components then only cut their links to what lives on (other actors' components).
    Actor->MarkPendingKill();
    for (UActorComponent* Component : Components)
    {
        Component->OnComponentDestroyed();
    }
    return true;
}

void UWorld::InitializeActorsForPlay()
{
    // BeginPlay calls this as well, so a world that was initialised ahead of it passes through
    // here a second time.
    if (bActorsInitialized)
    {
        return;
    }
    // Components are registered before the game mode is spawned, so its setup finds those of the
    // levels' actors in place.
    for (AActor* Actor : CopyActorsInPlay())
    {
        Actor->RegisterAllComponents();
    }
    if (GameModeClass)
    {
        AuthorityGameMode = SpawnActor<AGameModeBase>(GameModeClass, FTransform::Identity);
        if (AuthorityGameMode)
        {
            // Called directly because bActorsInitialized is still false. This puts the game mode's
            // PreInitializeComponents ahead of that of the other actors, which InitializeActors
            // reaches below.
            AuthorityGameMode->RegisterAllComponents();
            AuthorityGameMode->RoutePreInitializeComponents();
        }
    }
    // From here on, an actor spawned by one of these steps runs them all at once.
    bActorsInitialized = true;
    // Again with the actors that the game mode's PreInitializeComponents spawned.
    InitializeActors(CopyActorsInPlay());
    // Built last, when the components of all the actors collected above have been registered.
    NavigationSystem->Build();
    GetCollisionScene().RebuildTraceTree();
}

// Works in two passes, so that by the time one actor's PostInitializeComponents runs, each actor
// of the list has been through its PreInitializeComponents step and can be relied on by the
// others.
void UWorld::InitializeActors(const TArray<AActor*>& Actors)
{
    for (AActor* Actor : Actors)
    {
        Actor->RegisterAllComponents();
        Actor->RoutePreInitializeComponents();
    }
    for (AActor* Actor : Actors)
    {
        Actor->RoutePostInitializeComponents();
    }
}

// An actor destroyed while a caller loops is still in that caller's copy, and one spawned
// meanwhile is not.
TArray<AActor*> UWorld::CopyActorsInPlay() const
{
    TArray<AActor*> Actors;
    for (const ULevel* Level : Levels)
    {
        Actors.Append(Level->Actors);
    }
    return Actors;
}

void UWorld::BeginPlay()
{
    InitializeActorsForPlay();
    // With a game mode the start of play is handed to its StartPlay; without one the world
    // notifies the actors itself.
    if (AuthorityGameMode)
    {
        AuthorityGameMode->StartPlay();
    }
    else
    {
        NotifyBeginPlay();
    }
}

void UWorld::NotifyBeginPlay()
{
    if (bBegunPlay)
    {
        return;
    }
    // Set before the loop, so a nested call returns at once, and a level added by an actor's
    // BeginPlay, whose actors are not in the copy, is started by AddToWorld.
    bBegunPlay = true;
    for (AActor* Actor : CopyActorsInPlay())
    {
        // An actor whose deferred spawn is unfinished may be listed without being initialised, and
        // is passed over.
        if (Actor->IsActorInitialized())
        {
            Actor->DispatchBeginPlay();
        }
    }
}

void UWorld::Tick(float DeltaSeconds)
{
    ++FrameCounter;
    DeltaTimeSeconds = DeltaSeconds;
    if (!bIsPaused)
    {
        TimeSeconds += DeltaSeconds;
    }
    // FrameCounter rises even while paused and TimeSeconds does not, so events of paused frames
    // share a time but differ in frame number.
    FEventLog::Get().SetClock(TimeSeconds, FrameCounter);
    // Copies: handlers may spawn and destroy players.
    PlayerSnapshot = PlayerControllers;
    for (APlayerController* Player : PlayerSnapshot)
    {
        // A handler of an earlier player may have destroyed it.
        if (!Player->IsPendingKillPending())
        {
            Player->TickPlayerInput(DeltaSeconds, bIsPaused);
        }
    }
    if (!bIsPaused)
    {
        // Collected after input, so an actor spawned by an input handler can tick in this frame,
        // while one spawned during RunTicks waits for the next.
        CollectTicks();
        RunTicks(DeltaSeconds);
        TimerManager.Tick(DeltaSeconds);
        LatentActionManager.Tick(DeltaSeconds);
        UpdateLevelStreaming();
    }
    // Taken again, because the ticks, timers and latent actions since the first copy may have
    // added or removed players.
    PlayerSnapshot = PlayerControllers;
    for (APlayerController* Player : PlayerSnapshot)
    {
        if (AHUD* HUD = Player->GetHUD(); !Player->IsPendingKillPending() && IsValid(HUD))
        {
            HUD->PostRender();
        }
    }
    // Comes last, when this frame no longer follows the raw pointers in its snapshots; collecting
    // earlier could free objects they still point to.
    ConditionalCollectGarbage();
}

APlayerController* UWorld::GetFirstPlayerController() const
{
    return PlayerControllers.IsEmpty() ? nullptr : PlayerControllers[0];
}

void UWorld::ForgetPlayerController(AActor* Actor)
{
    if (APlayerController* Player = Cast<APlayerController>(Actor))
    {
        PlayerControllers.RemoveSingle(Player);
    }
}

void UWorld::CollectTicks()
{
    // The entries are copied because a tick may spawn or destroy, which shifts the levels' own
    // lists while RunTicks is looping. Levels go in the order they came into play, each in its
    // list's order.
    TickSnapshot.Reset();
    for (const ULevel* Level : Levels)
    {
        for (const FTickList::FEntry& Entry : Level->TickList.GetEntries())
        {
            if (Entry.CanTickNow())
            {
                TickSnapshot.Add(Entry);
            }
        }
    }
}

// Checks again only for destruction, not CanTickNow, so a tick switched off by an earlier entry
// still runs in this frame.
void UWorld::RunTicks(float DeltaSeconds)
{
    // Whatever is destroyed during the phase is only marked, so every entry still points at live memory.
    for (const FTickList::FEntry& Entry : TickSnapshot)
    {
        if (!Entry.Component)
        {
            if (!Entry.Actor->IsPendingKillPending())
            {
                Entry.Actor->Tick(DeltaSeconds);
            }
        }
        else if (!Entry.Component->IsPendingKill())
        {
            Entry.Component->TickComponent(DeltaSeconds, LEVELTICK_All,
                                           &Entry.Component->PrimaryComponentTick);
        }
    }
}

void UWorld::DestroyWorld(EEndPlayReason Reason)
{
    // The actors end play but do not go through DestroyActor: their Destroyed is not called and
    // they stay in their levels' lists. The world itself is marked at the end.
    for (AActor* Actor : CopyActorsInPlay())
    {
        if (!Actor->IsPendingKillPending())
        {
            Actor->RouteEndPlay(Reason);
        }
    }
    PlayerControllers.Reset();
    MarkPendingKill();
}

void UWorld::AddStreamingLevel(ULevelStreaming* StreamingLevel)
{
    if (StreamingLevel)
    {
        StreamingLevels.AddUnique(StreamingLevel);
    }
}

ULevelStreaming* UWorld::FindStreamingLevel(FName LevelName) const
{
    if (LevelName.IsNone())
    {
        return nullptr;
    }
    // When several streaming levels match, the one added first is returned.
    ULevelStreaming* const* Found = StreamingLevels.FindByPredicate(
        [LevelName](const ULevelStreaming* Streaming) { return Streaming->MatchesLevelName(LevelName); });
    return Found ? *Found : nullptr;
}

void UWorld::UpdateLevelStreaming()
{
    // By index: a level's content may add streaming levels as it starts.
    for (int32 Index = 0; Index < StreamingLevels.Num(); ++Index)
    {
        // Num() is read again each round, so a streaming level appended by this call is updated in
        // the same pass.
        StreamingLevels[Index]->UpdateStreamingState();
    }
}

// Puts a loaded level of this world into play. A null level, one already visible or one belonging
// to another world is ignored, so repeated calls do not list a level twice.
void UWorld::AddToWorld(ULevel* Level)
{
    if (!Level || Level->bIsVisible || Level->GetWorld() != this)
    {
        return;
    }
    // Marked and listed before its actors start, so whatever they run during initialisation
    // already sees the level in play.
    Level->bIsVisible = true;
    Levels.Add(Level);
    const TArray<AActor*> Actors = Level->Actors;
    // In a world not yet initialised, listing the level is enough: InitializeActorsForPlay later
    // reaches its actors through Levels.
    if (bActorsInitialized)
    {
        // Every component first, so that each actor's initialisation finds the level's collision in place.
        for (AActor* Actor : Actors)
        {
            Actor->RegisterAllComponents();
        }
        InitializeActors(Actors);
        // The navigation covers what is in play before the level's actors begin play and ask for paths.
        NavigationSystem->RebuildDirtyAreas();
        GetCollisionScene().RebuildTraceTree();
    }
    // Otherwise NotifyBeginPlay starts these actors together with the rest when the world begins
    // play.
    if (bBegunPlay)
    {
        for (AActor* Actor : Actors)
        {
            if (Actor->IsActorInitialized())
            {
                Actor->DispatchBeginPlay();
            }
        }
    }
}

void UWorld::RemoveFromWorld(ULevel* Level)
{
    if (!Level || !Level->bIsVisible || Level == PersistentLevel || !Levels.Contains(Level))
    {
        return;
    }
    // The actors leave play without being destroyed: they stay in Level->Actors, and only their
    // components are unregistered.
    for (AActor* Actor : TArray<AActor*>(Level->Actors))
    {
        if (!Actor->IsPendingKillPending())
        {
            // EndPlay goes first, while the actor's components are still registered and its
            // handlers can use them.
            Actor->RouteEndPlay(EEndPlayReason::RemovedFromWorld);
            Actor->UnregisterAllComponents();
        }
    }
    Level->bIsVisible = false;
    Levels.RemoveSingle(Level);
    // Both rebuilds wait until the loop has unregistered the level's components, so that the
    // results no longer count them.
    NavigationSystem->RebuildDirtyAreas();
    GetCollisionScene().RebuildTraceTree();
}

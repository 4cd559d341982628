/*
 * Places the actors of a checked map description, either in a new world or in a level streamed
 * into an existing one. Both entry points share PlaceActors, which spawns every actor with
 * construction deferred, registers the names, sets the values that refer to other actors and only
 * then finishes the spawns. LoadMap settles the description and the game mode before it ends the
 * engine's current world, so a failure up to there leaves that world alone, while a later one does
 * not bring it back.
 */
#include "engine/content/MapLoader.h"

#include "engine/content/ContentReader.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapActorResolver.h"
#include "engine/content/MapDescription.h"
#include "engine/framework/GameModeBase.h"
#include "engine/navigation/NavigationSystemV1.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/Engine.h"
#include "engine/world/Level.h"
#include "engine/world/LevelStreaming.h"
#include "engine/world/World.h"

namespace
{
// The map's own class wins, and the configuration is not even asked for in that case, so a broken
// one cannot stop such a map.
UClass* FindGameModeClass(FContentRegistry& Registry, const FMapDescription& Map, FString& OutError)
{
    if (Map.GameModeClass)
    {
        return Map.GameModeClass;
    }
    const FProjectConfig* Config = Registry.GetProjectConfig(OutError);
    if (!Config)
    {
        return nullptr;
    }
    // The reason goes to a local string first, so that the message can be prefixed with the
    // configuration file and field it concerns.
    FString Error;
    UClass* GameMode = Registry.LoadClass(Config->GlobalDefaultGameMode, AGameModeBase::StaticClass(), Error);
    if (!GameMode)
    {
        OutError =
            Registry.GetDisplayPath(EngineConfigFile) + ": GameMapsSettings.GlobalDefaultGameMode: " + Error;
    }
    return GameMode;
}

// Every actor constructed in the level, in file order, with the values that name no other actor.
bool SpawnActors(UWorld& World, ULevel& Level, const FMapDescription& Map, FContentReader& Reader,
                 TArray<AActor*>& OutActors)
{
    // A failed spawn does not stop the loop, so one load reports all of them. OutActors matches
    // Map.Actors index for index only when this returns true; after a skipped actor the later ones
    // would be shifted.
    for (int32 Index = 0; Index < Map.Actors.Num(); ++Index)
    {
        const FMapActorDescription& Description = Map.Actors[Index];
        FActorSpawnParameters Parameters;
        Parameters.Name = Description.Name;
        Parameters.OverrideLevel = &Level;
        // Deferring leaves room to apply values and references before PlaceActors calls
        // FinishSpawning.
        Parameters.bDeferConstruction = true;
        AActor* Actor = World.SpawnActor(Description.Class, &Description.Transform, Parameters);
        if (!Actor)
        {
            Reader.Fail(FString::Printf("Actors[%d]", Index), "the world could not spawn it");
            continue;
        }
        Actor->MarkPlacedInLevel();
        Description.Values.ApplyTo(Actor);
        OutActors.Add(Actor);
    }
    return !Reader.HasErrors();
}

// Requires the actors in the same order as Map.Actors, and a reader whose resolver already knows
// their names.
void SetActorReferences(const FMapDescription& Map, const TArray<AActor*>& Actors, FContentReader& Reader)
{
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
    {
        for (const FMapActorReference& Reference : Map.Actors[Index].ActorReferences)
        {
            // No subobject name means that the property belongs to the actor itself; otherwise it
            // belongs to the component of that name.
            UObject* Target = Reference.SubobjectName.IsNone()
                                  ? Actors[Index]
                                  : Actors[Index]->GetDefaultSubobjectByName(Reference.SubobjectName);
            Reader.ImportValue(Reference.Property->GetType(),
                               Reference.Property->ContainerPtrToValuePtr(Target), Reference.Source,
                               Reference.Field);
        }
    }
}

bool PlaceActors(UWorld& World, ULevel& Level, const FMapDescription& Map, FContentRegistry& Registry,
                 FString& OutError)
{
    // Declared before the reader, which holds a pointer to it, so it is destroyed after the
    // reader.
    FMapActorResolver Resolver(Registry);
    FContentReader Reader(Map.FileName, &Resolver);
    TArray<AActor*> Actors;
    if (SpawnActors(World, Level, Map, Reader, Actors))
    {
        for (int32 Index = 0; Index < Actors.Num(); ++Index)
        {
            if (!Map.Actors[Index].Name.IsNone())
            {
                Resolver.AddActor(Map.Actors[Index].Name, Actors[Index]);
            }
        }
        SetActorReferences(Map, Actors, Reader);
        // A loop of its own, so that every reference is set before any actor finishes: the first
        // actor may refer to the last.
        for (int32 Index = 0; Index < Actors.Num(); ++Index)
        {
            Actors[Index]->FinishSpawning(Map.Actors[Index].Transform);
        }
    }
    OutError = Reader.GetErrorText();
    return !Reader.HasErrors();
}
// Only records what to stream and how; the sub-maps' files are not read here.
void AddStreamingLevels(UWorld& World, const FMapDescription& Map)
{
    for (const FMapStreamingLevelDescription& Description : Map.StreamingLevels)
    {
        ULevelStreaming* Streaming = NewObject<ULevelStreaming>(&World);
        Streaming->SetWorldAssetByPackageName(FName(Description.MapPath));
        Streaming->LevelTransform = Description.Transform;
        Streaming->SetShouldBeLoaded(Description.bLoaded);
        Streaming->SetShouldBeVisible(Description.bVisible);
        World.AddStreamingLevel(Streaming);
    }
}

// The engine plays one world at a time: the one it played ends and is freed before another is built.
void EndEngineWorld()
{
    UWorld* Previous = GEngine ? GEngine->GetWorld() : nullptr;
    if (!Previous)
    {
        return;
    }
    // The engine lets go of the world first, so that it does not point at one that is being
    // destroyed and then collected.
    GEngine->SetWorld(nullptr);
    Previous->DestroyWorld(EEndPlayReason::LevelTransition);
    CollectGarbage();
}
} // namespace

UWorld* LoadMap(FContentRegistry& Registry, const FString& MapPath, FString& OutError)
{
    const FMapDescription* Map = LoadMapDescription(Registry, MapPath, OutError);
    UClass* GameMode = Map ? FindGameModeClass(Registry, *Map, OutError) : nullptr;
    if (!GameMode)
    {
        return nullptr;
    }
    EndEngineWorld();
    UWorld* World = UWorld::CreateWorld(Map->MapName);
    World->SetContent(&Registry);
    // A project whose configuration does not load can still play a map that names its game mode.
    FString ConfigError;
    if (const FProjectConfig* Config = Registry.GetProjectConfig(ConfigError))
    {
        // Must come before InitializeActorsForPlay, during which navigation is built. Without a
        // configuration the existing settings stay.
        World->NavigationSystem->BuildSettings = Config->Navigation;
    }
    if (!PlaceActors(*World, *World->PersistentLevel, *Map, Registry, OutError))
    {
        // The engine has not been given this world yet, so destroying it leaves no pointer there
        // to clear.
        World->DestroyWorld();
        return nullptr;
    }
    AddStreamingLevels(*World, *Map);
    World->SetGameModeClass(GameMode);
    if (GEngine)
    {
        // Done before play starts, so GEngine already returns this world while its actors
        // initialise and begin play.
        GEngine->SetWorld(World);
    }
    World->InitializeActorsForPlay();
    World->BeginPlay();
    return World;
}

// Leaves the new level hidden and does not begin play for it. The map's game mode and its own
// streaming levels are not used here.
ULevel* LoadStreamedLevel(FContentRegistry& Registry, UWorld& World, const FString& MapPath,
                          FString& OutError)
{
    const FMapDescription* Map = LoadMapDescription(Registry, MapPath, OutError);
    if (!Map)
    {
        return nullptr;
    }
    ULevel* Level = NewObject<ULevel>(&World, ULevel::StaticClass(), Map->MapName);
    Level->bIsVisible = false;
    if (!PlaceActors(World, *Level, *Map, Registry, OutError))
    {
        // Nothing of it has started: marking it takes its actors with it.
        Level->MarkPendingKill();
        return nullptr;
    }
    return Level;
}

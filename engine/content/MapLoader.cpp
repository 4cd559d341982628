#include "engine/content/MapLoader.h"

#include "engine/content/ContentReader.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapActorResolver.h"
#include "engine/content/MapDescription.h"
#include "engine/framework/GameModeBase.h"
#include "engine/navigation/NavigationSystemV1.h"
#include "engine/world/Engine.h"
#include "engine/world/World.h"

namespace
{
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
    FString Error;
    UClass* GameMode = Registry.LoadClass(Config->GlobalDefaultGameMode, AGameModeBase::StaticClass(), Error);
    if (!GameMode)
    {
        OutError =
            Registry.GetDisplayPath(EngineConfigFile) + ": GameMapsSettings.GlobalDefaultGameMode: " + Error;
    }
    return GameMode;
}

// Every actor constructed, in file order, with the values that name no other actor.
bool SpawnActors(UWorld& World, const FMapDescription& Map, FContentReader& Reader,
                 TArray<AActor*>& OutActors)
{
    for (int32 Index = 0; Index < Map.Actors.Num(); ++Index)
    {
        const FMapActorDescription& Description = Map.Actors[Index];
        FActorSpawnParameters Parameters;
        Parameters.Name = Description.Name;
        Parameters.bDeferConstruction = true;
        AActor* Actor = World.SpawnActor(Description.Class, &Description.Transform, Parameters);
        if (!Actor)
        {
            Reader.Fail(FString::Printf("Actors[%d]", Index), "the world could not spawn it");
            continue;
        }
        Description.Values.ApplyTo(Actor);
        OutActors.Add(Actor);
    }
    return !Reader.HasErrors();
}

void SetActorReferences(const FMapDescription& Map, const TArray<AActor*>& Actors, FContentReader& Reader)
{
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
    {
        for (const FMapActorReference& Reference : Map.Actors[Index].ActorReferences)
        {
            UObject* Target = Reference.SubobjectName.IsNone()
                                  ? Actors[Index]
                                  : Actors[Index]->GetDefaultSubobjectByName(Reference.SubobjectName);
            Reader.ImportValue(Reference.Property->GetType(),
                               Reference.Property->ContainerPtrToValuePtr(Target), Reference.Source,
                               Reference.Field);
        }
    }
}

bool PlaceActors(UWorld& World, const FMapDescription& Map, FContentRegistry& Registry, FString& OutError)
{
    FMapActorResolver Resolver(Registry);
    FContentReader Reader(Map.FileName, &Resolver);
    TArray<AActor*> Actors;
    if (SpawnActors(World, Map, Reader, Actors))
    {
        for (int32 Index = 0; Index < Actors.Num(); ++Index)
        {
            if (!Map.Actors[Index].Name.IsNone())
            {
                Resolver.AddActor(Map.Actors[Index].Name, Actors[Index]);
            }
        }
        SetActorReferences(Map, Actors, Reader);
        for (int32 Index = 0; Index < Actors.Num(); ++Index)
        {
            Actors[Index]->FinishSpawning(Map.Actors[Index].Transform);
        }
    }
    OutError = Reader.GetErrorText();
    return !Reader.HasErrors();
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
    UWorld* World = UWorld::CreateWorld(Map->MapName);
    // A project whose configuration does not load can still play a map that names its game mode.
    FString ConfigError;
    if (const FProjectConfig* Config = Registry.GetProjectConfig(ConfigError))
    {
        World->NavigationSystem->BuildSettings = Config->Navigation;
    }
    if (!PlaceActors(*World, *Map, Registry, OutError))
    {
        World->DestroyWorld();
        return nullptr;
    }
    World->SetGameModeClass(GameMode);
    if (GEngine)
    {
        // The engine plays one world: the one it played ends before the new one starts.
        if (UWorld* Previous = GEngine->GetWorld())
        {
            Previous->DestroyWorld();
        }
        GEngine->SetWorld(World);
    }
    World->InitializeActorsForPlay();
    World->BeginPlay();
    return World;
}

#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/Actor.h"
#include "engine/world/Engine.h"
#include "engine/world/World.h"
#include "fuzz/targets/FuzzContent.h"
#include "fuzz/targets/FuzzTargets.h"

// Content files of every kind, each read as the engine reads it when content names it: "/Game/Fuzz/Input".
namespace
{
constexpr const char* InputPath = "/Game/Fuzz/Input";
constexpr float FrameSeconds = 1.0f / 60.0f;

void WriteInput(std::string_view Input)
{
    FFuzzContent::Get().Write("Fuzz/Input.json", Input);
}

void PlayFrames(int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        GEngine->Tick(FrameSeconds);
    }
}

// A map: built, started and played for a few frames.
void FuzzMap(std::string_view Input)
{
    WriteInput(Input);
    const FFuzzEngine Engine;
    FString Error;
    if (LoadMap(*GEngine->GetContent(), InputPath, Error))
    {
        PlayFrames(3);
    }
}

// A Blueprint class: loaded, and an actor of it spawned into a playing world (any other class made as an
// object).
void FuzzBlueprint(std::string_view Input)
{
    WriteInput(Input);
    const FFuzzEngine Engine;
    FString Error;
    UClass* Class = GEngine->GetContent()->LoadClass(InputPath, nullptr, Error);
    if (!Class || !Class->GetDefaultObject())
    {
        return;
    }
    if (!Class->IsChildOf(AActor::StaticClass()))
    {
        NewObject<UObject>(nullptr, Class);
        return;
    }
    UWorld* World = UWorld::CreateWorld(FName("FuzzWorld"));
    GEngine->SetWorld(World);
    World->BeginPlay();
    const FTransform Origin;
    World->SpawnActor(Class, &Origin, FActorSpawnParameters());
    PlayFrames(3);
}

// An asset of any kind, by the kind the file declares.
void FuzzAsset(std::string_view Input)
{
    WriteInput(Input);
    const FFuzzEngine Engine;
    FString Error;
    GEngine->GetContent()->LoadObject(InputPath, nullptr, Error);
}
} // namespace

IMPLEMENT_FUZZ_TARGET(Map, &FuzzMap)
IMPLEMENT_FUZZ_TARGET(Blueprint, &FuzzBlueprint)
IMPLEMENT_FUZZ_TARGET(Asset, &FuzzAsset)

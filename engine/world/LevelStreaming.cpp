/*
 * Takes a streaming level through loading, showing, hiding and unloading. LoadedLevel doubles as
 * the state: null means unloaded, and its bIsVisible tells shown from hidden. UpdateStreamingState
 * compares that with the two wishes and calls the private steps, which use the world without a
 * test because it has already found one. Each completed change is recorded in the event log.
 */
#include "engine/world/LevelStreaming.h"

#include "engine/content/MapLoader.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"
#include "engine/world/Actor.h"
#include "engine/world/Level.h"
#include "engine/world/World.h"

IMPLEMENT_CLASS(ULevelStreaming, "/Script/Engine")

void ULevelStreaming::RegisterReflection(TClassBuilder<ULevelStreaming>& Builder)
{
    Builder.Property("LevelTransform", &ULevelStreaming::LevelTransform, UP::BlueprintReadWrite)
        .Property("bShouldBlockOnLoad", &ULevelStreaming::bShouldBlockOnLoad, UP::BlueprintReadWrite)
        .Property("LoadedLevel", &ULevelStreaming::LoadedLevel, UP::Transient)
        .Function("SetShouldBeLoaded", &ULevelStreaming::SetShouldBeLoaded, {"bInShouldBeLoaded"},
                  UF::BlueprintCallable)
        .Function("SetShouldBeVisible", &ULevelStreaming::SetShouldBeVisible, {"bInShouldBeVisible"},
                  UF::BlueprintCallable)
        .Function("IsLevelLoaded", &ULevelStreaming::IsLevelLoaded, {}, UF::BlueprintPure)
        .Function("IsLevelVisible", &ULevelStreaming::IsLevelVisible, {}, UF::BlueprintPure);
}

namespace
{
// "/Game/Maps/Hall" -> "Hall".
FString GetShortName(FName PackageName)
{
    const FString Path = PackageName.ToString();
    int32 Slash = INDEX_NONE;
    // In "/Game/Maps/Hall" the last slash is at index 10, so 11 characters are cut and "Hall" is
    // left. A name without a slash is returned whole.
    return Path.FindLastChar('/', Slash) ? Path.RightChop(Slash + 1) : Path;
}

void RecordState(FName PackageName, const char* State)
{
    FEventLog::Get().Record(FName("LevelStreaming"), GetShortName(PackageName),
                            {{"State", State}, {"Map", PackageName.ToString()}});
}
} // namespace

bool ULevelStreaming::MatchesLevelName(FName LevelName) const
{
    // Refused up front, so that an empty name cannot match a level whose PackageName was never
    // set.
    if (LevelName.IsNone())
    {
        return false;
    }
    const FString Name = LevelName.ToString();
    // A slash in the name selects the comparison with the whole path. A partial path such as
    // "Maps/Hall" therefore does not match "/Game/Maps/Hall".
    return Name.Contains("/") ? LevelName == PackageName : LevelName == FName(GetShortName(PackageName));
}

void ULevelStreaming::SetShouldBeLoaded(bool bInShouldBeLoaded)
{
    // Only a change from false to true counts as a new request. After a failed load, passing true
    // again changes nothing: the caller has to pass false first, then true.
    if (bInShouldBeLoaded && !bShouldBeLoaded)
    {
        const UWorld* World = GetWorld();
        LoadRequestFrame = World ? World->GetFrameCounter() : 0;
        bFailedToLoad = false;
    }
    bShouldBeLoaded = bInShouldBeLoaded;
}

void ULevelStreaming::SetShouldBeVisible(bool bInShouldBeVisible)
{
    bShouldBeVisible = bInShouldBeVisible;
}

bool ULevelStreaming::IsLevelVisible() const
{
    return LoadedLevel && LoadedLevel->bIsVisible;
}

void ULevelStreaming::UpdateStreamingState()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    if (!bShouldBeLoaded)
    {
        UnloadLevel();
        return;
    }
    // LoadLevel is the last operand, so it runs only when nothing is loaded, no failure stands and
    // the request's frame has passed. A request made in frame 10 is held back in frame 10 and can
    // load in frame 11. Beyond this test LoadedLevel is set, which the visibility checks below
    // rely on.
    if (!LoadedLevel && (bFailedToLoad || World->GetFrameCounter() <= LoadRequestFrame || !LoadLevel()))
    {
        return;
    }
    if (bShouldBeVisible && !LoadedLevel->bIsVisible)
    {
        ShowLevel();
    }
    else if (!bShouldBeVisible && LoadedLevel->bIsVisible)
    {
        World->RemoveFromWorld(LoadedLevel);
        RecordState(PackageName, "Hidden");
    }
}

bool ULevelStreaming::LoadLevel()
{
    UWorld& World = *GetWorld();
    // The reason logged when the world has no content; otherwise LoadStreamedLevel is given the
    // string to report its own.
    FString Error = "the world has no content to load it from";
    LoadedLevel = World.GetContent()
                      ? LoadStreamedLevel(*World.GetContent(), World, PackageName.ToString(), Error)
                      : nullptr;
    if (!LoadedLevel)
    {
        // Keeps the following updates from repeating the load and its error message every frame.
        bFailedToLoad = true;
        FEventLog::Get().Error(
            FString::Printf("Streaming level %s stays unloaded: %s", *GetShortName(PackageName), *Error));
        return false;
    }
    // The new actors have not been placed yet, so the next show has to apply LevelTransform.
    bLevelTransformApplied = false;
    RecordState(PackageName, "Loaded");
    return true;
}

void ULevelStreaming::ShowLevel()
{
    // Applied once per load. Without the flag, hiding and showing again would add the transform a
    // second time, and an offset of 100 would become 200.
    if (!bLevelTransformApplied)
    {
        // Placed while nothing of the level is registered yet: no collision moves, no overlap flickers.
        bLevelTransformApplied = true;
        for (AActor* Actor : LoadedLevel->Actors)
        {
            USceneComponent* Root = Actor->GetRootComponent();
            // An attached root follows its parent, so moving it as well would apply the offset
            // twice.
            if (Root && !Root->GetAttachParent())
            {
                // The actor's own transform is applied first, then the level's: a root at X 50 in
                // a level moved by X 1000 ends at X 1050.
                Root->SetWorldTransform(Root->GetComponentTransform() * LevelTransform);
            }
        }
    }
    GetWorld()->AddToWorld(LoadedLevel);
    RecordState(PackageName, "Shown");
}

void ULevelStreaming::UnloadLevel()
{
    if (!LoadedLevel)
    {
        return;
    }
    UWorld& World = *GetWorld();
    if (LoadedLevel->bIsVisible)
    {
        World.RemoveFromWorld(LoadedLevel);
        RecordState(PackageName, "Hidden");
    }
    // Walks a copy, because a destroyed actor leaves the level's list at once and would shift it
    // under the loop.
    for (AActor* Actor : TArray<AActor*>(LoadedLevel->Actors))
    {
        World.DestroyActor(Actor);
    }
    // The level goes after its actors. Clearing the pointer makes IsLevelLoaded false and lets a
    // later request build a fresh level.
    LoadedLevel->MarkPendingKill();
    LoadedLevel = nullptr;
    RecordState(PackageName, "Unloaded");
}

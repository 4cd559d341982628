/*
 * Starts, ticks and shuts down the engine object that GEngine points to, and carries out travel
 * between maps. Init builds the types, the engine and the default objects before it loads the
 * modules; Shutdown ends the world and the modules before it frees the objects. A travel request
 * is only stored when it is made, and Tick acts on it after the world's frame.
 */
#include "engine/world/Engine.h"

#include "engine/content/ContentRegistry.h"
#include "engine/content/MapDescription.h"
#include "engine/content/MapLoader.h"
#include "engine/content/MapLookup.h"
#include "engine/log/EventLog.h"
#include "engine/module/ModuleManager.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/World.h"

#include <utility>

UEngine* GEngine = nullptr;

IMPLEMENT_CLASS(UEngine, "/Script/Engine")

void UEngine::RegisterReflection(TClassBuilder<UEngine>& Builder)
{
    Builder.Property("World", &UEngine::World, UP::Transient);
}

namespace
{
TArray<UClass*> GetConstructibleNativeClasses()
{
    TArray<UClass*> Classes;
    for (const UPackage* Package : UPackage::GetAll())
    {
        for (const auto& Type : Package->GetTypes())
        {
            UClass* Class = dynamic_cast<UClass*>(Type.Value);
            // The cast gives null for a package's types that are not classes. Abstract classes and
            // interfaces are left out, since a default object is an instance.
            if (Class && Class->IsNative() && !Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Interface))
            {
                Classes.Add(Class);
            }
        }
    }
    return Classes;
}
} // namespace

UEngine* UEngine::Init(std::unique_ptr<FContentRegistry> InContent)
{
    // When an engine already runs, InContent is freed on return.
    if (GEngine)
    {
        return GEngine;
    }
    // The types come first, since making the engine object needs its class. The count goes up
    // before the constructors run, so finders kept from an earlier start see a new number and look
    // up again.
    ProcessRegisteredReflection();
    ++StartCount;
    GEngine = NewObject<UEngine>(nullptr, UEngine::StaticClass(), FName("Engine"));
    // Has to be set before the loop below, whose constructors reach the content through GEngine.
    GEngine->Content = std::move(InContent);
    // Collected first: default objects' constructors may load content, which adds classes.
    for (UClass* Class : GetConstructibleNativeClasses())
    {
        Class->GetDefaultObject();
    }
    FModuleManager::Get().LoadAllRegisteredModules();
    return GEngine;
}

UEngine* UEngine::Init()
{
    return Init(nullptr);
}

// Defined here because the unique_ptr member needs the complete FContentRegistry type to delete
// it.
UEngine::~UEngine() = default;

void UEngine::Shutdown()
{
    if (!GEngine)
    {
        return;
    }
    // The world ends first, while GEngine and the modules are still there for code that runs at
    // the end of play.
    if (UWorld* CurrentWorld = GEngine->World)
    {
        CurrentWorld->DestroyWorld(EEndPlayReason::Quit);
    }
    FModuleManager::Get().UnloadAllModules();
    // Cleared before the objects are freed, so code that runs during their destruction finds no
    // engine instead of a half-destroyed one.
    GEngine = nullptr;
    DestroyAllObjects();
    // A new session numbers its objects from the start again, so the same play gives the same names.
    ResetObjectNameCounters();
}

void UEngine::BeginDestroy()
{
    // Covers an engine object destroyed by another way than Shutdown, which has cleared the
    // pointer by then.
    if (GEngine == this)
    {
        GEngine = nullptr;
    }
    Super::BeginDestroy();
}

UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode)
{
    UWorld* ContextWorld = Object ? Object->GetWorld() : nullptr;
    if (!ContextWorld && ErrorMode == EGetWorldErrorMode::LogAndReturnNull)
    {
        FEventLog::Get().Error(FString::Printf("No world was found for object (%s) passed in to "
                                               "UEngine::GetWorldFromContextObject().",
                                               Object ? *Object->GetPathName() : "None"));
    }
    return ContextWorld;
}

void UEngine::SetClientTravel(UWorld* InWorld, const FString& NextURL)
{
    // A request for another world is refused, and one already stored stays as it was.
    if (InWorld != World)
    {
        FEventLog::Get().Error(FString::Printf("Travel to %s: world %s is not the one the engine plays",
                                               *NextURL, InWorld ? *InWorld->GetName() : "None"));
        return;
    }
    TravelURL = NextURL;
}

void UEngine::Tick(float DeltaSeconds)
{
    if (World)
    {
        World->Tick(DeltaSeconds);
    }
    ScreenMessages.Tick(DeltaSeconds);
    // Travel comes last because it can replace the world ticked above.
    TickWorldTravel();
}

void UEngine::TickWorldTravel()
{
    if (TravelURL.IsEmpty())
    {
        return;
    }
    // Takes the request out before acting on it, so a failed travel is not tried again at each
    // tick, and a request made while the new map loads waits for the next one.
    const FString LevelName = std::exchange(TravelURL, FString());
    // The maps of a world come from the content it was loaded from.
    FContentRegistry* Registry = World && World->GetContent() ? World->GetContent() : Content.get();
    const FString From = World ? World->GetName() : FString("None");
    FString MapPath;
    // This text is reported when there is no registry; otherwise the two calls below are given
    // Error for their own reason.
    FString Error = "the engine has no content";
    // The map is looked up and its description loaded while the old world still stands, so a wrong
    // name ends here without touching that world.
    if (!Registry || !FindMapByName(*Registry, LevelName, MapPath, Error) ||
        !LoadMapDescription(*Registry, MapPath, Error))
    {
        FEventLog::Get().Error(
            FString::Printf("OpenLevel %s: %s; play stays in %s", *LevelName, *Error, *From));
        return;
    }
    FEventLog::Get().Record(FName("Travel"), MapPath, {{"From", From}});
    FEventLog::Get().ContinueClock();
    if (!LoadMap(*Registry, MapPath, Error))
    {
        FEventLog::Get().Error(FString::Printf("OpenLevel %s: %s", *LevelName, *Error));
    }
}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor,
                                      const FString& DebugMessage, bool bNewerOnTop,
                                      const FVector2D& TextScale)
{
    FEventLog::Get().Record(FName("DebugMessage"), DebugMessage,
                            {{"Key", FString::FromInt(Key)},
                             {"Color", DisplayColor.ToString()},
                             {"TimeToDisplay", FString::SanitizeFloat(TimeToDisplay)}});
#ifndef BQ_SHIPPING
    // The casts in the other branch keep the parameters that only the display uses from raising
    // unused warnings.
    ScreenMessages.Add(Key, TimeToDisplay, DisplayColor, DebugMessage, bNewerOnTop, TextScale);
#else
    (void)bNewerOnTop;
    (void)TextScale;
#endif
}

#pragma once

#include "engine/object/Object.h"
#include "engine/world/ScreenMessages.h"

#include <memory>

class FContentRegistry;
class UWorld;

enum class EGetWorldErrorMode : uint8
{
    ReturnNull,
    // Records an error naming the object when it has no world.
    LogAndReturnNull,
};

// The engine: the current world, the project's content and the on-screen debug messages. One exists while the
// engine runs (GEngine).
class UEngine : public UObject
{
    GENERATED_BODY(UEngine, UObject)

public:
    // Builds every registered reflected type, makes GEngine with the project's content (which default
    // objects' constructors may load from), every native class's default object (with its constructor) and
    // loads the registered modules. Returns GEngine; an engine that runs already keeps its content.
    static UEngine* Init(std::unique_ptr<FContentRegistry> InContent);
    static UEngine* Init();
    // Destroys the world, unloads the modules and frees every object; GEngine is null afterwards.
    static void Shutdown();
    // How many times the engine has started in this process: what was found in one start (content, the
    // objects made from it) is gone in the next.
    static int32 GetStartCount() { return StartCount; }

    ~UEngine() override;

    // The running project's content; null when the engine was started without.
    FContentRegistry* GetContent() const { return Content.get(); }

    UWorld* GetWorld() const override { return World; }
    void SetWorld(UWorld* InWorld) { World = InWorld; }
    // The world of the object (see UObject::GetWorld); none for no object or one outside any world, which
    // LogAndReturnNull records as an error naming the object.
    static UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode);

    // Asks for travel from the engine's world (InWorld must be it) to the map that NextURL names: its short
    // name or its content path. The travel happens at the end of the frame (see Tick); a later request in the
    // same frame replaces an earlier one.
    void SetClientTravel(UWorld* InWorld, const FString& NextURL);

    // A frame: the world's, then the debug messages' time, then the travel asked for during the frame. The
    // travel loads the named map as LoadMap does, so the world ends whole before the new one is built and
    // begins play (with its game mode and the player's login); the event log records it ("Travel") and goes
    // on counting time and frames across it. A map that is not found or does not load is reported in the
    // event log, and play stays in the world it was in.
    void Tick(float DeltaSeconds);

    // Key -1 always adds a new line; another key replaces the message that has it. Every message goes to the
    // event log; a shipping build displays none.
    void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor,
                                 const FString& DebugMessage, bool bNewerOnTop = true,
                                 const FVector2D& TextScale = FVector2D(1.0f, 1.0f));
    void ClearOnScreenDebugMessages() { ScreenMessages.Clear(); }
    // The messages on screen, top line first.
    const TArray<FScreenMessageString>& GetOnScreenDebugMessages() const
    {
        return ScreenMessages.GetMessages();
    }

protected:
    void BeginDestroy() override;

private:
    void TickWorldTravel();
    static inline int32 StartCount = 0;

    UWorld* World = nullptr;
    FString TravelURL;
    std::unique_ptr<FContentRegistry> Content;
    FScreenMessages ScreenMessages;
};

extern UEngine* GEngine;

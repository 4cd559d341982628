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
    static UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode);

    // A frame: the world's, then the debug messages' time.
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
    static inline int32 StartCount = 0;

    UWorld* World = nullptr;
    std::unique_ptr<FContentRegistry> Content;
    FScreenMessages ScreenMessages;
};

extern UEngine* GEngine;

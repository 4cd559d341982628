#pragma once

#include "engine/core/Array.h"
#include "engine/core/Color.h"
#include "engine/core/String.h"
#include "engine/core/Vector2D.h"

// One on-screen debug message.
struct FScreenMessageString
{
    // -1 for a message without key.
    int32 Key = INDEX_NONE;
    FString ScreenMessage;
    FColor DisplayColor;
    float TimeToDisplay = 0.0f;
    float TimeRemaining = 0.0f;
    FVector2D TextScale;
};

// The debug messages on screen, top line first. A message without key is always a new line; one with a key
// replaces the message of that key, in its place. Each goes once its time is up.
class FScreenMessages
{
public:
    void Add(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& Message, bool bNewerOnTop,
             const FVector2D& TextScale);
    // Counts the messages' time down and drops those whose time is up.
    void Tick(float DeltaSeconds);
    void Clear() { Messages.Empty(); }
    const TArray<FScreenMessageString>& GetMessages() const { return Messages; }

private:
    TArray<FScreenMessageString> Messages;
};

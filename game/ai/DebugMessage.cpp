/*
 * Shows robot AI messages on screen while an engine exists.
 */
#include "game/ai/DebugMessage.h"

#include "engine/world/Engine.h"

void ShowAIDebugMessage(const FString& Message, FColor Color)
{
    if (GEngine)
    {
        GEngine->AddOnScreenDebugMessage(-1, 5.0f, Color, Message);
    }
}

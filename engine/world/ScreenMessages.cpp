/*
 * Keeps the list of timed messages: adding overwrites the entry with the same key or puts a new
 * one at either end, and ticking ages the entries and drops them.
 */
#include "engine/world/ScreenMessages.h"

void FScreenMessages::Add(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& Message,
                          bool bNewerOnTop, const FVector2D& TextScale)
{
    // The given time fills both time fields, so replacing a keyed message also restarts its
    // countdown.
    const FScreenMessageString Entry{Key, Message, DisplayColor, TimeToDisplay, TimeToDisplay, TextScale};
    if (Key != INDEX_NONE)
    {
        if (FScreenMessageString* Existing = Messages.FindByPredicate([Key](const FScreenMessageString& Shown)
                                                                      { return Shown.Key == Key; }))
        {
            *Existing = Entry;
            // The replaced message keeps its position; bNewerOnTop matters only for new lines.
            return;
        }
    }
    if (bNewerOnTop)
    {
        Messages.Insert(Entry, 0);
    }
    else
    {
        Messages.Add(Entry);
    }
}

void FScreenMessages::Tick(float DeltaSeconds)
{
    for (FScreenMessageString& Message : Messages)
    {
        Message.TimeRemaining -= DeltaSeconds;
    }
    // A message added with 1.0 second goes on the second tick of 0.5, when exactly 0 is left.
    Messages.RemoveAll([](const FScreenMessageString& Message) { return Message.TimeRemaining <= 0.0f; });
}

#include "engine/log/EventLog.h"

#include <utility>

const FString* FLogEvent::FindField(const FString& Key) const
{
    for (const TPair<FString, FString>& Field : Fields)
    {
        if (Field.Key == Key)
        {
            return &Field.Value;
        }
    }
    return nullptr;
}

FEventLog& FEventLog::Get()
{
    static FEventLog Log;
    return Log;
}

void FEventLog::Record(FName Kind, const FString& Text, TArray<TPair<FString, FString>> Fields)
{
    Events.Add(FLogEvent{CurrentTime, CurrentFrame, Kind, Text, std::move(Fields)});
    if (Listener)
    {
        // A copy: the listener may record events of its own, which can move the stored ones.
        const FLogEvent Event = Events.Last();
        Listener(Event);
    }
}

TArray<FLogEvent> FEventLog::GetEventsOfKind(FName Kind) const
{
    return Events.FilterByPredicate([Kind](const FLogEvent& Event) { return Event.Kind == Kind; });
}

FEventLog::FListener FEventLog::SetListener(FListener NewListener)
{
    return std::exchange(Listener, std::move(NewListener));
}

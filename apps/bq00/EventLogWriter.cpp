#include "apps/bq00/EventLogWriter.h"

#include <nlohmann/json.hpp>

bool FEventLogWriter::Write(const FLogEvent& Event)
{
    Out << (Format == EFormat::Text ? FormatText(Event) : FormatJson(Event)).ToStd() << '\n';
    return bool(Out);
}

bool FEventLogWriter::Flush()
{
    return bool(Out.flush());
}

FString FEventLogWriter::FormatText(const FLogEvent& Event)
{
    // The text is appended, not formatted: a NUL byte in it must not end the line.
    FString Line = FString::Printf("[%9.3f s  frame %6lld] %-12s ", Event.Time,
                                   static_cast<long long>(Event.Frame), *Event.Kind.ToString()) +
                   Event.Text;
    for (const TPair<FString, FString>& Field : Event.Fields)
    {
        Line += "  " + Field.Key + "=" + Field.Value;
    }
    return Line;
}

FString FEventLogWriter::FormatJson(const FLogEvent& Event)
{
    nlohmann::ordered_json Object;
    Object["time"] = Event.Time;
    Object["frame"] = Event.Frame;
    Object["kind"] = Event.Kind.ToString().ToStd();
    Object["text"] = Event.Text.ToStd();
    for (const TPair<FString, FString>& Field : Event.Fields)
    {
        Object[Field.Key.ToStd()] = Field.Value.ToStd();
    }
    // Invalid UTF-8 in a text is replaced rather than ending the run.
    return FString(Object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

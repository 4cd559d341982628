#pragma once

#include "engine/log/EventLog.h"

#include <ostream>

// Writes event-log entries as the runner shows them: a line of text for the terminal, or one JSON object
// per line for a log file.
class FEventLogWriter
{
public:
    enum class EFormat
    {
        Text,
        JsonLines,
    };

    FEventLogWriter(std::ostream& InOut, EFormat InFormat) : Out(InOut), Format(InFormat) {}

    // False once a write to the stream has failed (a full disk, a closed pipe); Flush hands the stream's
    // buffer on, and tells likewise.
    bool Write(const FLogEvent& Event);
    bool Flush();

    static FString FormatText(const FLogEvent& Event);
    static FString FormatJson(const FLogEvent& Event);

private:
    std::ostream& Out;
    EFormat Format;
};

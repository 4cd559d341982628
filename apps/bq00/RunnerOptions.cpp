#include "apps/bq00/RunnerOptions.h"

#include <charconv>
#include <cmath>

namespace
{
constexpr double DefaultSeconds = 10.0;

template <class T> bool ParseNumber(const FString& Text, T& Out)
{
    const std::string_view View = Text.View();
    const auto [End, Error] = std::from_chars(View.data(), View.data() + View.size(), Out);
    return Error == std::errc() && End == View.data() + View.size();
}

// The option's value: the next argument, which must exist.
bool TakeValue(const std::vector<FString>& Arguments, size_t& Index, FString& OutValue, FString& OutError)
{
    if (Index + 1 >= Arguments.size())
    {
        OutError = Arguments[Index] + " needs a value";
        return false;
    }
    OutValue = Arguments[++Index];
    return true;
}

template <class T>
bool TakeNumber(const std::vector<FString>& Arguments, size_t& Index, T& OutValue, FString& OutError)
{
    FString Text;
    if (!TakeValue(Arguments, Index, Text, OutError))
    {
        return false;
    }
    if (!ParseNumber(Text, OutValue))
    {
        OutError = Arguments[Index - 1] + ": '" + Text + "' is not a number";
        return false;
    }
    return true;
}
} // namespace

int64 FRunnerOptions::GetFrameCount() const
{
    if (Frames)
    {
        return *Frames;
    }
    // A small tolerance keeps 1.0 s at 1/60 from becoming 61 frames through rounding.
    return int64(std::ceil(Seconds.value_or(DefaultSeconds) / DeltaSeconds - 1e-6));
}

bool ParseRunnerOptions(const std::vector<FString>& Arguments, FRunnerOptions& Options, FString& OutError)
{
    for (size_t Index = 0; Index < Arguments.size(); ++Index)
    {
        const FString& Option = Arguments[Index];
        bool bTaken = true;
        if (Option.Equals("--map"))
        {
            bTaken = TakeValue(Arguments, Index, Options.MapPath, OutError);
        }
        else if (Option.Equals("--content"))
        {
            bTaken = TakeValue(Arguments, Index, Options.ContentDir, OutError);
        }
        else if (Option.Equals("--log"))
        {
            bTaken = TakeValue(Arguments, Index, Options.LogFile, OutError);
        }
        else if (Option.Equals("--input"))
        {
            bTaken = TakeValue(Arguments, Index, Options.InputFile, OutError);
        }
        else if (Option.Equals("--frames"))
        {
            int64 Frames = 0;
            bTaken = TakeNumber(Arguments, Index, Frames, OutError);
            Options.Frames = Frames;
        }
        else if (Option.Equals("--seconds"))
        {
            double Seconds = 0;
            bTaken = TakeNumber(Arguments, Index, Seconds, OutError);
            Options.Seconds = Seconds;
        }
        else if (Option.Equals("--dt"))
        {
            bTaken = TakeNumber(Arguments, Index, Options.DeltaSeconds, OutError);
        }
        else if (Option.Equals("--seed"))
        {
            bTaken = TakeNumber(Arguments, Index, Options.Seed, OutError);
        }
        else if (Option.Equals("--version"))
        {
            Options.bShowVersion = true;
        }
        else if (Option.Equals("--help") || Option.Equals("-h"))
        {
            Options.bShowHelp = true;
        }
        else
        {
            OutError = "unknown option '" + Option + "'";
            return false;
        }
        if (!bTaken)
        {
            return false;
        }
    }
    if (Options.Frames && Options.Seconds)
    {
        OutError = "--frames and --seconds cannot both be given";
        return false;
    }
    if (Options.Frames && *Options.Frames < 0)
    {
        OutError = "--frames must not be negative";
        return false;
    }
    if (Options.Seconds && !(*Options.Seconds >= 0))
    {
        OutError = "--seconds must not be negative";
        return false;
    }
    if (!(Options.DeltaSeconds > 0))
    {
        OutError = "--dt must be above 0";
        return false;
    }
    return true;
}

FString GetRunnerUsage()
{
    return "usage: bq00 [--map /Game/Path/To/Map] [--frames N | --seconds S] [--dt SECONDS] [--seed N]\n"
           "            [--input FILE] [--log FILE] [--content DIR] [--version] [--help]\n"
           "Plays a map of the project headless and prints what happens.\n"
           "  --map      the map to play (default: the project's default map)\n"
           "  --frames   number of frames to play; --seconds: game seconds to play (default 10 s)\n"
           "  --dt       fixed frame delta in seconds (default 1/60)\n"
           "  --seed     seed of the random generator (default 1)\n"
           "  --input    play the player's key presses, releases and axis values from a JSON script:\n"
           "             {\"Events\": [{\"Frame\": 10, \"Press\": \"W\"}, {\"Time\": 1.5, \"Release\": "
           "\"W\"},\n"
           "                         {\"Frame\": 20, \"Axis\": \"MouseX\", \"Value\": 0.5}]}\n"
           "  --log      write the event log to FILE as JSON lines instead of the terminal\n"
           "  --content  the project's content folder (default: the project's own)\n"
           "  --version  print the executable's version information\n";
}

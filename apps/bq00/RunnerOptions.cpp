/*
 * Turns the command line into FRunnerOptions, refuses values that a run cannot use, and works out
 * how many frames to play. ParseRunnerOptions walks the arguments once, while TakeValue and
 * TakeNumber move its index past the values they read. Checks that involve several options come
 * after the walk, so --dt may stand before or after --seconds. The first error ends the parsing.
 * GetFrameCount builds on those checks, so options filled in by other means must keep to the same
 * limits.
 */
#include "apps/bq00/RunnerOptions.h"

#include "apps/bq00/FrameCount.h"
#include "engine/core/TextEscape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{
// Used both by GetFrameCount and by the range check in ParseRunnerOptions, which must agree; the
// usage text states it too.
constexpr double DefaultSeconds = 10.0;
// How long a scripted play goes on after the script's last event, unless told its length.
constexpr double ScriptEndSeconds = 2.0;

// Why the text is not a number of type T, or empty when it is one; a floating-point number must be finite.
template <class T> FString ParseNumber(const FString& Text, T& Out)
{
    const std::string_view View = Text.View();
    // from_chars skips no leading space and takes no leading plus sign, so " 5" and "+5" are
    // refused.
    const auto [End, Error] = std::from_chars(View.data(), View.data() + View.size(), Out);
    const FString Quoted = "'" + EscapeText(View) + "'";
    // The whole text must be used up: as an integer, "1.5" stops at the point and is not a number.
    // Leftover text counts before range, so a huge number with a letter behind it is not a number
    // either.
    if (End != View.data() + View.size() || (Error != std::errc() && Error != std::errc::result_out_of_range))
    {
        return Quoted + " is not a number";
    }
    if (Error == std::errc::result_out_of_range)
    {
        return Quoted + " is out of range";
    }
    if constexpr (std::is_floating_point_v<T>)
    {
        // from_chars reads "inf" and "nan" as valid floating-point numbers, so they have to be
        // refused here.
        if (!std::isfinite(Out))
        {
            return Quoted + " is not finite";
        }
    }
    return FString();
}

// The option's value: the next argument, which must exist and not be empty.
bool TakeValue(const std::vector<FString>& Arguments, size_t& Index, FString& OutValue, FString& OutError)
{
    if (Index + 1 >= Arguments.size())
    {
        OutError = Arguments[Index] + " needs a value";
        return false;
    }
    if (Arguments[Index + 1].IsEmpty())
    {
        OutError = Arguments[Index] + " must not be empty";
        return false;
    }
    // Leaves Index on the value, and the caller's loop then steps to the next option. The value is
    // taken even if it starts with a dash, so --frames -5 reaches the check for negative counts.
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
    if (FString Reason = ParseNumber(Text, OutValue); !Reason.IsEmpty())
    {
        // TakeValue has moved Index on to the value, so the option's name is one place back:
        // "--seed: 'abc' is not a number".
        OutError = Arguments[Index - 1] + ": " + Reason;
        return false;
    }
    return true;
}

// The frame delta is single precision in the frame: it must stay a positive float.
bool CheckDelta(double DeltaSeconds, FString& OutError)
{
    // Written as a negated comparison so that a NaN fails it as well.
    if (!(DeltaSeconds > 0))
    {
        OutError = "--dt must be above 0";
        return false;
    }
    // Capped first, because converting a double beyond the float range is undefined. A delta of
    // 1e-50 becomes 0 as a float and is refused below, as is 1e39, which is above the largest
    // float.
    const float Single = float(std::min(DeltaSeconds, double(std::numeric_limits<float>::max())));
    if (Single == 0.0f || DeltaSeconds > double(std::numeric_limits<float>::max()))
    {
        OutError = FString::Printf("--dt %g is out of range for a frame delta", DeltaSeconds);
        return false;
    }
    return true;
}
} // namespace

// At 1/60 s with neither option given, the default is 600 frames and the tail 120. A script ending
// at frame 90 would need 210, so 600 are played; one ending at frame 900 plays 1020.
int64 FRunnerOptions::GetFrameCount(int64 LastScriptedFrame) const
{
    // Tests whether a count was given, not its value: --frames 0 plays no frames.
    if (Frames)
    {
        return *Frames;
    }
    // ParseRunnerOptions has made sure that the counts fit.
    int64 Count = 0;
    SecondsToFrames(Seconds.value_or(DefaultSeconds), DeltaSeconds, Count);
    // A length given by --seconds holds even if it cuts the script short.
    if (Seconds || LastScriptedFrame <= 0)
    {
        return Count;
    }
    // Known to fit because this path is reached without --frames or --seconds, where the parser
    // has checked the longer DefaultSeconds. A ScriptEndSeconds above that would need a check of
    // its own.
    int64 Tail = 0;
    SecondsToFrames(ScriptEndSeconds, DeltaSeconds, Tail);
    // A script that ends near the last frame a run can count plays to that frame.
    const int64 ScriptEnd = LastScriptedFrame > std::numeric_limits<int64>::max() - Tail
                                ? std::numeric_limits<int64>::max()
                                : LastScriptedFrame + Tail;
    return std::max(Count, ScriptEnd);
}

// On failure Options may be partly filled. When an option with a value is repeated, the last one
// counts.
bool ParseRunnerOptions(const std::vector<FString>& Arguments, FRunnerOptions& Options, FString& OutError)
{
    for (size_t Index = 0; Index < Arguments.size(); ++Index)
    {
        const FString& Option = Arguments[Index];
        // Stays true for the options that take no value.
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
            // Read into a plain number first, since the option itself is a std::optional that must
            // stay unset when --frames is absent.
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
            OutError = "unknown option '" + EscapeText(Option.View()) + "'";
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
    // Has to pass before the call below, which divides by the delta.
    if (!CheckDelta(Options.DeltaSeconds, OutError))
    {
        return false;
    }
    // Serves just to make the call; what counts is whether the conversion succeeds.
    int64 Frames = 0;
    // Skipped with --frames, where no seconds are converted: --dt 1e-30 --frames 5 is accepted,
    // while --dt 1e-30 alone would need about 1e31 frames and is refused.
    if (!Options.Frames &&
        !SecondsToFrames(Options.Seconds.value_or(DefaultSeconds), Options.DeltaSeconds, Frames))
    {
        OutError =
            FString::Printf("--seconds %g%s at --dt %g is out of range: more frames than a run can count",
                            Options.Seconds.value_or(DefaultSeconds), Options.Seconds ? "" : " (the default)",
                            Options.DeltaSeconds);
        return false;
    }
    return true;
}

// The defaults are written out by hand here, so a change to the constants above or to the initial
// values in FRunnerOptions must be repeated in this text.
FString GetRunnerUsage()
{
    return "usage: bq00 [--map /Game/Path/To/Map] [--frames N | --seconds S] [--dt SECONDS] [--seed N]\n"
           "            [--input FILE] [--log FILE] [--content DIR] [--version] [--help]\n"
           "Plays a map of the project headless and prints what happens.\n"
           "  --map      the map to play (default: the project's default map)\n"
           "  --frames   number of frames to play; --seconds: game seconds to play (default 10 s, or with\n"
           "             --input until 2 s past the script's last event when that is later)\n"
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

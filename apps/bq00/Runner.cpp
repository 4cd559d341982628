/*
 * Carries one headless run from the command line to an exit code. RunBq00 settles the options, the
 * content folder, the input script and the log's destination before the engine starts, then calls
 * Play, which resets the random seed and the event log and attaches an FLogOutput. PlayMap starts
 * the engine, loads the map and ticks the frames, feeding the input script ahead of each tick,
 * while FLogOutput writes the events and counts the errors. The engine session lives inside
 * PlayMap and the log output outside it, so the listener is still in place during shutdown.
 */
#include "apps/bq00/Runner.h"

#include "apps/bq00/EventLogWriter.h"
#include "apps/bq00/InputScript.h"
#include "apps/bq00/RunnerOptions.h"
#include "apps/bq00/VersionInfo.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/core/MathUtility.h"
#include "engine/core/TextEscape.h"
#include "engine/world/Engine.h"
#include "engine/world/World.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
void PrintVersion(std::ostream& Out)
{
    Out << "ProductName: " << FVersionInfo::ProductName << '\n'
        << "FileDescription: " << FVersionInfo::FileDescription << '\n'
        << "InternalName: " << FVersionInfo::InternalName << '\n'
        << "OriginalFilename: " << FVersionInfo::OriginalFilename << '\n';
}

// Returns the code it was given, so that a caller can report and leave in one statement.
ERunnerExit Fail(std::ostream& Err, ERunnerExit Code, const FString& Message)
{
    Err << "bq00: " << Message.ToStd() << '\n';
    return Code;
}

// The engine for one run: started on construction, shut down on every way out.
class FEngineSession
{
public:
    explicit FEngineSession(std::unique_ptr<FContentRegistry> Content) { UEngine::Init(std::move(Content)); }
    ~FEngineSession() { UEngine::Shutdown(); }
    // A copy would shut the engine down a second time.
    FEngineSession(const FEngineSession&) = delete;
    FEngineSession& operator=(const FEngineSession&) = delete;
};

// Where the event log goes: the stream and the name that a failure to write it gives.
struct FLogTarget
{
    // Held by reference: the stream must outlive the play. RunBq00 keeps its log file open in its
    // own scope until Play has returned.
    std::ostream& Stream;
    FEventLogWriter::EFormat Format;
    FString Name;
};

// Writes every event of the log as it is recorded, and counts the errors. The first write that fails ends
// the writing; the run then stops and says so.
class FLogOutput
{
public:
    explicit FLogOutput(const FLogTarget& InTarget)
        : Target(InTarget), Writer(InTarget.Stream, InTarget.Format)
    {
        // The listener captures this, so the object must stay where it is until its destructor
        // puts the earlier listener back; copying is deleted for the same reason.
        Previous = FEventLog::Get().SetListener(
            [this](const FLogEvent& Event)
            {
                // Counted before the write and apart from it, so errors still add up after writing
                // has stopped.
                Errors += Event.Kind == FName("Error") ? 1 : 0;
                // Cleared so that NoteFailure does not report a reason left over from an earlier,
                // unrelated call.
                errno = 0;
                if (Failure.IsEmpty() && !Writer.Write(Event))
                {
                    NoteFailure();
                }
            });
    }
    ~FLogOutput() { FEventLog::Get().SetListener(std::move(Previous)); }
    FLogOutput(const FLogOutput&) = delete;
    FLogOutput& operator=(const FLogOutput&) = delete;

    int32 GetErrorCount() const { return Errors; }
    // Why the log could not be written, or empty while it is written.
    const FString& GetFailure() const { return Failure; }
    // Hands on what the stream still buffers; false, with the failure, when that write fails.
    bool Flush()
    {
        errno = 0;
        if (Failure.IsEmpty() && !Writer.Flush())
        {
            NoteFailure();
        }
        // False as well when an earlier Write failed, in which case the stream is not flushed at
        // all.
        return Failure.IsEmpty();
    }

private:
    void NoteFailure()
    {
        // If the stream failed without setting errno, the message ends at the target's name.
        Failure = "cannot write the event log to " + Target.Name +
                  (errno ? FString(": ") + std::strerror(errno) : FString());
    }

    FLogTarget Target;
    FEventLogWriter Writer;
    FEventLog::FListener Previous;
    int32 Errors = 0;
    FString Failure;
};

// The engine session is destroyed after the return value is made, so errors logged during shutdown
// do not change the exit code.
ERunnerExit PlayMap(const FRunnerOptions& Options, FInputScript& Input, FLogOutput& Output, std::ostream& Err)
{
    const bool bOwnContent = Options.ContentDir.IsEmpty();
    FEngineSession Engine(
        std::make_unique<FContentRegistry>(bOwnContent ? FString(BQ_CONTENT_DIR) : Options.ContentDir,
                                           bOwnContent ? FString("content") : Options.ContentDir));
    FContentRegistry& Content = *GEngine->GetContent();
    FString Error;
    const FProjectConfig* Config = Content.GetProjectConfig(Error);
    if (!Config)
    {
        return Fail(Err, ERunnerExit::Content, Error);
    }
    const FString MapPath = Options.MapPath.IsEmpty() ? Config->GameDefaultMap : Options.MapPath;
    UWorld* World = LoadMap(Content, MapPath, Error);
    if (!World)
    {
        return Fail(Err, ERunnerExit::Content, "cannot play " + EscapeText(MapPath.View()) + ": " + Error);
    }
    // Errors logged while the map loads are left out: with 2 before play and 5 after it,
    // PlayErrors is 3.
    const int32 ErrorsBeforePlay = Output.GetErrorCount();
    const int64 Frames = Options.GetFrameCount(Input.GetLastFrame());
    // Counts from 1, as the script's frames do. A count of 0 plays nothing, and a failed log write
    // ends the loop early.
    for (int64 Frame = 1; Frame <= Frames && Output.GetFailure().IsEmpty(); ++Frame)
    {
        // The input goes in before the tick that is to use it. World and player are looked up anew
        // for each frame; without a world the player is null, which FeedFrame accepts.
        Input.FeedFrame(Frame,
                        GEngine->GetWorld() ? GEngine->GetWorld()->GetFirstPlayerController() : nullptr);
        GEngine->Tick(float(Options.DeltaSeconds));
    }
    const int32 PlayErrors = Output.GetErrorCount() - ErrorsBeforePlay;
    if (PlayErrors > 0)
    {
        return Fail(Err, ERunnerExit::Play,
                    FString::Printf("%d errors during play of %s", PlayErrors, *EscapeText(MapPath.View())));
    }
    return ERunnerExit::Success;
}

ERunnerExit Play(const FRunnerOptions& Options, FInputScript& Input, const FLogTarget& Log, std::ostream& Err)
{
    // The generator and the event log outlast a single run, so both are reset before the listener
    // is attached and the engine starts.
    FMath::SRand(Options.Seed);
    FEventLog::Get().Clear();
    FEventLog::Get().SetClock(0.0, 0);
    FLogOutput Output(Log);
    // An exit code for a content or play failure is kept even if the flush below fails too; the
    // flush itself is tried either way.
    const ERunnerExit Exit = PlayMap(Options, Input, Output, Err);
    // The engine's shutdown is logged too; a log that could not be written whole fails the run.
    if (!Output.Flush() && Exit == ERunnerExit::Success)
    {
        return Fail(Err, ERunnerExit::Output, Output.GetFailure());
    }
    return Exit;
}

// A content folder given on the command line must be one.
bool CheckContentDir(const FString& ContentDir, FString& OutError)
{
    // The overloads that take an error code return false on a failed lookup where the others would
    // throw.
    std::error_code Ignored;
    if (ContentDir.IsEmpty() || std::filesystem::is_directory(ContentDir.ToStd(), Ignored))
    {
        return true;
    }
    OutError =
        "--content " + EscapeText(ContentDir.View()) +
        (std::filesystem::exists(ContentDir.ToStd(), Ignored) ? ": not a directory" : ": no such directory");
    return false;
}
} // namespace

// Help and version are answered before folders or files are looked at, but after parsing, so a bad
// option beside --help is still a usage error.
ERunnerExit RunBq00(const std::vector<FString>& Arguments, std::ostream& Out, std::ostream& Err)
{
    FRunnerOptions Options;
    FString Error;
    if (!ParseRunnerOptions(Arguments, Options, Error))
    {
        return Fail(Err, ERunnerExit::Usage, Error + " (bq00 --help lists the options)");
    }
    if (Options.bShowHelp)
    {
        Out << *GetRunnerUsage();
        return ERunnerExit::Success;
    }
    if (Options.bShowVersion)
    {
        PrintVersion(Out);
        return ERunnerExit::Success;
    }
    if (!CheckContentDir(Options.ContentDir, Error))
    {
        return Fail(Err, ERunnerExit::Usage, Error);
    }
    // Stays without events when no --input is given; its last frame is then 0. Loading needs the
    // parsed frame delta to turn times into frames.
    FInputScript Input;
    if (!Options.InputFile.IsEmpty() &&
        !FInputScript::Load(Options.InputFile, Options.DeltaSeconds, Input, Error))
    {
        return Fail(Err, ERunnerExit::Usage, Error);
    }
    if (Options.LogFile.IsEmpty())
    {
        return Play(Options, Input, {Out, FEventLogWriter::EFormat::Text, "the standard output"}, Err);
    }
    const FString LogName = EscapeText(Options.LogFile.View());
    // Opening empties an existing file, so it waits until the options, the content folder and the
    // script have been accepted.
    std::ofstream LogFile(Options.LogFile.ToStd(), std::ios::out | std::ios::trunc);
    if (!LogFile)
    {
        return Fail(Err, ERunnerExit::Usage, "cannot write the log file " + LogName);
    }
    return Play(Options, Input, {LogFile, FEventLogWriter::EFormat::JsonLines, LogName}, Err);
}

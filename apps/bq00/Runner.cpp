#include "apps/bq00/Runner.h"

#include "apps/bq00/EventLogWriter.h"
#include "apps/bq00/InputScript.h"
#include "apps/bq00/RunnerOptions.h"
#include "apps/bq00/VersionInfo.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/core/MathUtility.h"
#include "engine/world/Engine.h"
#include "engine/world/World.h"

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

ERunnerExit Fail(std::ostream& Err, ERunnerExit Code, const FString& Message)
{
    Err << "bq00: " << *Message << '\n';
    return Code;
}

// The engine for one run: started on construction, shut down on every way out.
class FEngineSession
{
public:
    explicit FEngineSession(std::unique_ptr<FContentRegistry> Content) { UEngine::Init(std::move(Content)); }
    ~FEngineSession() { UEngine::Shutdown(); }
    FEngineSession(const FEngineSession&) = delete;
    FEngineSession& operator=(const FEngineSession&) = delete;
};

// Writes every event of the log as it is recorded, and counts the errors.
class FLogOutput
{
public:
    FLogOutput(std::ostream& Out, FEventLogWriter::EFormat Format) : Writer(Out, Format)
    {
        Previous = FEventLog::Get().SetListener(
            [this](const FLogEvent& Event)
            {
                Writer.Write(Event);
                Errors += Event.Kind == FName("Error") ? 1 : 0;
            });
    }
    ~FLogOutput() { FEventLog::Get().SetListener(std::move(Previous)); }
    FLogOutput(const FLogOutput&) = delete;
    FLogOutput& operator=(const FLogOutput&) = delete;

    int32 GetErrorCount() const { return Errors; }

private:
    FEventLogWriter Writer;
    FEventLog::FListener Previous;
    int32 Errors = 0;
};

ERunnerExit Play(const FRunnerOptions& Options, FInputScript& Input, std::ostream& LogStream,
                 FEventLogWriter::EFormat Format, std::ostream& Err)
{
    FMath::SRand(Options.Seed);
    FEventLog::Get().Clear();
    FEventLog::Get().SetClock(0.0, 0);
    FLogOutput Output(LogStream, Format);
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
        return Fail(Err, ERunnerExit::Content, "cannot play " + MapPath + ": " + Error);
    }
    const int32 ErrorsBeforePlay = Output.GetErrorCount();
    const int64 Frames = Options.GetFrameCount();
    for (int64 Frame = 1; Frame <= Frames; ++Frame)
    {
        Input.FeedFrame(Frame,
                        GEngine->GetWorld() ? GEngine->GetWorld()->GetFirstPlayerController() : nullptr);
        GEngine->Tick(float(Options.DeltaSeconds));
    }
    const int32 PlayErrors = Output.GetErrorCount() - ErrorsBeforePlay;
    if (PlayErrors > 0)
    {
        return Fail(Err, ERunnerExit::Play,
                    FString::Printf("%d errors during play of %s", PlayErrors, *MapPath));
    }
    return ERunnerExit::Success;
}
} // namespace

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
    FInputScript Input;
    if (!Options.InputFile.IsEmpty() &&
        !FInputScript::Load(Options.InputFile, Options.DeltaSeconds, Input, Error))
    {
        return Fail(Err, ERunnerExit::Usage, Error);
    }
    if (Options.LogFile.IsEmpty())
    {
        return Play(Options, Input, Out, FEventLogWriter::EFormat::Text, Err);
    }
    std::ofstream LogFile(*Options.LogFile, std::ios::out | std::ios::trunc);
    if (!LogFile)
    {
        return Fail(Err, ERunnerExit::Usage, "cannot write the log file " + Options.LogFile);
    }
    return Play(Options, Input, LogFile, FEventLogWriter::EFormat::JsonLines, Err);
}

#include "apps/bq00/InputScript.h"
#include "engine/content/ProjectConfig.h"
#include "fuzz/targets/FuzzContent.h"
#include "fuzz/targets/FuzzTargets.h"

#include <limits>

// The files that configure a project or a run.
namespace
{
// The project's configuration: the input as both of its files, each reading the sections it knows.
void FuzzConfig(std::string_view Input)
{
    const FFuzzContent& Content = FFuzzContent::Get();
    Content.Write(FString("FuzzConfig/") + EngineConfigFile, Input);
    Content.Write(FString("FuzzConfig/") + InputConfigFile, Input);
    FProjectConfig Config;
    FString Error;
    FProjectConfig::Load(Content.GetRoot() + "/FuzzConfig", "content", Config, Error);
}

// An input script: read at the default frame delta, and every event it holds handed out.
void FuzzInputScript(std::string_view Input)
{
    FInputScript Script;
    FString Error;
    if (FInputScript::Load(FFuzzContent::Get().Write("FuzzInput.json", Input), 1.0 / 60.0, Script, Error))
    {
        Script.FeedFrame(std::numeric_limits<int64>::max(), nullptr);
    }
}
} // namespace

IMPLEMENT_FUZZ_TARGET(Config, &FuzzConfig)
IMPLEMENT_FUZZ_TARGET(InputScript, &FuzzInputScript)

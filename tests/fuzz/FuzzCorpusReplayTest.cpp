#include "engine/world/Engine.h"
#include "fuzz/targets/FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// One input of the fuzz corpus: fuzz/corpus/<Target>/<file>.
struct FCorpusInput
{
    std::string Target;
    std::filesystem::path File;
};

void PrintTo(const FCorpusInput& Input, std::ostream* Stream)
{
    *Stream << Input.Target << "/" << Input.File.filename().string();
}

std::vector<FCorpusInput> ReadCorpus()
{
    std::vector<FCorpusInput> Inputs;
    for (const auto& Folder : std::filesystem::directory_iterator(BQ_FUZZ_CORPUS_DIR))
    {
        for (const auto& File : std::filesystem::directory_iterator(Folder.path()))
        {
            Inputs.push_back({Folder.path().filename().string(), File.path()});
        }
    }
    std::sort(Inputs.begin(), Inputs.end(),
              [](const FCorpusInput& A, const FCorpusInput& B) { return A.File < B.File; });
    return Inputs;
}

class FuzzCorpusReplay : public ::testing::TestWithParam<FCorpusInput>
{
};

// Every input that once found a fault, and every seed worth keeping, runs through its target again: a fault
// that comes back crashes here, or trips the sanitizers of make asan.
TEST_P(FuzzCorpusReplay, RunsThroughItsTargetAndLeavesNoEngineRunning)
{
    const FFuzzTarget* Target = FFuzzTargets::Find(FName(GetParam().Target));
    ASSERT_NE(Target, nullptr) << "no fuzz target " << GetParam().Target;
    std::ifstream File(GetParam().File, std::ios::binary);
    const std::string Input((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());

    (*Target)(Input);

    EXPECT_EQ(GEngine, nullptr);
}

std::string NameOf(const ::testing::TestParamInfo<FCorpusInput>& Info)
{
    std::string Name = Info.param.Target + "_" + Info.param.File.stem().string();
    std::replace_if(
        Name.begin(), Name.end(), [](char Character) { return !std::isalnum(Character); }, '_');
    return Name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzCorpusReplay, ::testing::ValuesIn(ReadCorpus()), NameOf);
} // namespace

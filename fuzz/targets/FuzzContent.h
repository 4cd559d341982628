#pragma once

#include "engine/core/String.h"

#include <string_view>

// The content that fuzz targets read: one root in the system's temporary directory, made on first use and
// removed at the end of the process, that holds the project's content and the test fixtures' folders (so
// that what an input names can be found) and the files that the targets write their input to.
class FFuzzContent
{
public:
    static FFuzzContent& Get();

    const FString& GetRoot() const { return Root; }
    // Writes the input to the file at that path under the root, making its folders; returns its full path.
    FString Write(const FString& RelativePath, std::string_view Input) const;

    ~FFuzzContent();
    FFuzzContent(const FFuzzContent&) = delete;
    FFuzzContent& operator=(const FFuzzContent&) = delete;

private:
    FFuzzContent();

    FString Root;
};

// The engine for one input: started over the fuzz content with an empty event log, shut down on the way out.
class FFuzzEngine
{
public:
    FFuzzEngine();
    ~FFuzzEngine();
    FFuzzEngine(const FFuzzEngine&) = delete;
    FFuzzEngine& operator=(const FFuzzEngine&) = delete;
};

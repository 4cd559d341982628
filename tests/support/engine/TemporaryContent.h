#pragma once

#include "engine/core/String.h"

// A content root of its own in the system's temporary directory, for tests that write or change files;
// removed with the object.
class FTemporaryContent
{
public:
    FTemporaryContent();
    ~FTemporaryContent();
    FTemporaryContent(const FTemporaryContent&) = delete;
    FTemporaryContent& operator=(const FTemporaryContent&) = delete;

    const FString& GetRoot() const { return Root; }
    // Writes the text to the file at that path under the root, making its directories.
    void Write(const FString& RelativePath, const FString& Text) const;
    // Puts a link to the directory Target at that path under the root: content of another root shows there.
    void Link(const FString& RelativePath, const FString& Target) const;

private:
    FString Root;
};

#pragma once

#include "engine/core/String.h"

// A path to a content asset, as the platform writes it: "/Game/Maps/Test" is the package, stored as the
// file "<content root>/Maps/Test.json"; "/Game/Maps/Test.Test" is the asset in it, and a Blueprint's
// generated class is "/Game/Maps/Test.Test_C".
struct FContentPath
{
    // "/Game/Maps/Test"
    FString PackagePath;
    // "Test": the package's last segment, which is the name of the asset it holds.
    FString AssetName;
    // What follows the full stop ("Test", "Test_C"); empty when the path names the package only.
    FString ObjectName;

    // Content paths are outside input: only "/Game/" followed by names of letters, digits, '_' and '-'
    // between single slashes are accepted, so no path can reach a file outside the content root.
    static bool Parse(const FString& Path, FContentPath& Out, FString& OutError);

    // "Maps/Test.json", relative to the content root.
    FString GetRelativeFilePath() const;
};

// A name of letters, digits, '_' and '-' (a segment of a content path, an actor of a map); otherwise false
// with the reason.
bool IsValidContentName(const FString& Name, FString& OutReason);

// "Test" -> "Test_C": the name of the class that a Blueprint asset generates.
FString GetGeneratedClassName(const FString& AssetName);

// "/Script/BQ_00.BQ_00Character": a native type by package and reflected name.
bool IsNativeTypePath(const FString& Path);

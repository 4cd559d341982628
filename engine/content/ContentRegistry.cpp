/*
 * Resolves object and class paths to live objects and classes, loading each package's file on
 * first request and caching the outcome, failures included. A path is parsed, its package is
 * looked up or loaded by the loader of its "Kind", and the result is then narrowed to the object
 * or class asked for. The registry hands itself to the reader as resolver, so a loader can start
 * further loads before its own has ended; the entry states catch cycles. Files and the project
 * configuration come from the main root, or from the fallback root when missing there.
 */
#include "engine/content/ContentRegistry.h"

#include "engine/content/ContentPath.h"
#include "engine/content/ContentReader.h"
#include "engine/core/TextEscape.h"
#include "engine/log/EventLog.h"
#include "engine/object/Package.h"

#include <filesystem>

// What is known of one package. It exists from before its file is read, so that a nested request
// can see the load in progress; Content may be handed out only once the state is Loaded.
struct FContentRegistry::FPackageEntry
{
    enum class EState : uint8
    {
        Loading,
        Loaded,
        Failed,
    };

    EState State = EState::Loading;
    FLoadedPackage Content;
    FString Error;
};

namespace
{
UClass* FindNativeClass(const FString& Path, FString& OutError)
{
    // A null Type stays null through the cast, so Type still tells an unknown path from a type
    // that is no class.
    UField* Type = FindTypeByPath(Path);
    UClass* Class = dynamic_cast<UClass*>(Type);
    if (!Class)
    {
        const FString Shown = EscapeText(Path.View());
        OutError = Type ? "'" + Shown + "' is not a class" : "no class '" + Shown + "'";
    }
    return Class;
}

UClass* FindBlueprintClass(const FLoadedPackage& Package, const FContentPath& Path, FString& OutError)
{
    if (!Package.Class)
    {
        OutError = FString::Printf("'%s' is a %s, not a class", *Path.PackagePath, *Package.Kind.ToString());
        return nullptr;
    }
    // A Blueprint's class answers to three spellings: "/Game/Maps/Test", "/Game/Maps/Test.Test"
    // and "/Game/Maps/Test.Test_C". Another object name, such as "Test.Other", is an error.
    if (!Path.ObjectName.IsEmpty() && !Path.ObjectName.Equals(Path.AssetName) &&
        !Path.ObjectName.Equals(GetGeneratedClassName(Path.AssetName)))
    {
        OutError = FString::Printf("'%s' has no class '%s'", *Path.PackagePath, *Path.ObjectName);
        return nullptr;
    }
    return Package.Class;
}

// Reads the file and has the loader of its kind make what it holds; errors go to the reader.
void LoadDocument(FContentReader& Reader, const FString& FilePath, const FContentPath& Path,
                  FLoadedPackage& Out)
{
    nlohmann::ordered_json Document;
    if (!Reader.ReadFile(FilePath, Document))
    {
        return;
    }
    // The object check comes first, so that a document that is an array, say, is reported as such
    // and not as lacking "Kind".
    const nlohmann::ordered_json* KindValue =
        Reader.ExpectObject(Document, FString()) ? Reader.Require(Document, FString(), "Kind") : nullptr;
    FString Kind;
    if (!KindValue || !Reader.Import(*KindValue, "Kind", Kind))
    {
        return;
    }
    // Set before the loader runs; later messages such as "is a ..., not a class" read it from the
    // package.
    Out.Kind = FName(Kind);
    if (const FContentLoader* Loader = FContentLoaders::Find(Out.Kind))
    {
        (*Loader)(Reader, Path, Document, Out);
    }
    else
    {
        Reader.Fail("Kind", "unknown asset kind '" + EscapeText(Kind.View()) + "'");
    }
}

// Takes the result of a class lookup directly: for a null class the lookup has already written
// OutError, which is left as it is.
UObject* DefaultObjectOf(UClass* Class, FString& OutError)
{
    UObject* Object = Class ? Class->GetDefaultObject() : nullptr;
    if (Class && !Object)
    {
        OutError = "class " + Class->GetName() + " is abstract and has no default object";
    }
    return Object;
}
} // namespace

FContentRegistry::FContentRegistry(FString InRootDirectory, FString InDisplayRoot)
    : RootDirectory(std::move(InRootDirectory)), DisplayRoot(std::move(InDisplayRoot))
{
}

// Defined here because destroying the entries held by std::unique_ptr needs the complete
// FPackageEntry.
FContentRegistry::~FContentRegistry() = default;

UObject* FContentRegistry::LoadObject(const FString& ObjectPath, const UClass* ExpectedClass,
                                      FString& OutError)
{
    UObject* Object = LoadAnyObject(ObjectPath, OutError);
    // A null ExpectedClass accepts an object of any class.
    if (Object && ExpectedClass && !Object->IsA(ExpectedClass))
    {
        OutError = FString::Printf("'%s' is a %s, not a %s", *EscapeText(ObjectPath.View()),
                                   *Object->GetClass()->GetName(), *ExpectedClass->GetName());
        return nullptr;
    }
    return Object;
}

UObject* FContentRegistry::LoadAnyObject(const FString& ObjectPath, FString& OutError)
{
    if (IsNativeTypePath(ObjectPath))
    {
        return DefaultObjectOf(FindNativeClass(ObjectPath, OutError), OutError);
    }
    FContentPath Path;
    const FLoadedPackage* Package = LoadPackage(ObjectPath, Path, OutError);
    if (!Package)
    {
        return nullptr;
    }
    // Tested before the asset, so a Blueprint path gives the default object of its generated
    // class.
    if (Package->Class)
    {
        return DefaultObjectOf(FindBlueprintClass(*Package, Path, OutError), OutError);
    }
    // A package that holds only parsed data, such as a map's description, has no asset and ends
    // here.
    if (!Package->Asset.IsValid())
    {
        OutError =
            FString::Printf("'%s' is a %s, not an object", *Path.PackagePath, *Package->Kind.ToString());
        return nullptr;
    }
    if (!Path.ObjectName.IsEmpty() && !Path.ObjectName.Equals(Path.AssetName))
    {
        OutError = FString::Printf("'%s' has no object '%s'", *Path.PackagePath, *Path.ObjectName);
        return nullptr;
    }
    return Package->Asset.Get();
}

UClass* FContentRegistry::LoadClass(const FString& ClassPath, const UClass* BaseClass, FString& OutError)
{
    UClass* Class = nullptr;
    if (IsNativeTypePath(ClassPath))
    {
        Class = FindNativeClass(ClassPath, OutError);
    }
    else
    {
        FContentPath Path;
        const FLoadedPackage* Package = LoadPackage(ClassPath, Path, OutError);
        Class = Package ? FindBlueprintClass(*Package, Path, OutError) : nullptr;
    }
    // BaseClass itself passes as well as what derives from it; null skips the test.
    if (Class && BaseClass && !Class->IsChildOf(BaseClass))
    {
        OutError =
            FString::Printf("class '%s' is not a %s", *EscapeText(ClassPath.View()), *BaseClass->GetName());
        return nullptr;
    }
    return Class;
}

const FLoadedPackage* FContentRegistry::LoadPackage(const FString& Path, FContentPath& OutPath,
                                                    FString& OutError)
{
    return FContentPath::Parse(Path, OutPath, OutError) ? LoadPackage(OutPath, OutError) : nullptr;
}

const FLoadedPackage* FContentRegistry::LoadPackage(const FContentPath& Path, FString& OutError)
{
    // The key leaves out the object name, so "/Game/Maps/Test" and "/Game/Maps/Test.Test_C" share
    // one entry and one load.
    const std::string Key = Path.PackagePath.ToStd();
    if (auto Found = Packages.find(Key); Found != Packages.end())
    {
        FPackageEntry& Entry = *Found->second;
        switch (Entry.State)
        {
        // Reached when a loader, directly or through other packages, asks for the package it is
        // still making: A needs B and B needs A.
        case FPackageEntry::EState::Loading:
            OutError = "'" + Path.PackagePath + "' refers back to itself while it loads";
            return nullptr;
        // The stored error is repeated without reading the file or writing to the event log again.
        case FPackageEntry::EState::Failed:
            OutError = Entry.Error;
            return nullptr;
        case FPackageEntry::EState::Loaded:
            // An asset destroyed since is loaded again.
            if (!Entry.Content.Asset.IsStale())
            {
                return &Entry.Content;
            }
            // This destroys Entry and ends pointers returned earlier for the package; control then
            // leaves the switch and loads it afresh.
            Packages.erase(Found);
        }
    }
    // Entries are held by pointer: loads that this one starts add entries without moving it.
    FPackageEntry& Entry = *Packages.emplace(Key, std::make_unique<FPackageEntry>()).first->second;
    // Entry stays valid across nested loads: a request for this same path finds it Loading and
    // returns before the erase above.
    if (!LoadFile(Path, Entry.Content, Entry.Error))
    {
        Entry.State = FPackageEntry::EState::Failed;
        FEventLog::Get().Error(Entry.Error);
        OutError = Entry.Error;
        return nullptr;
    }
    Entry.State = FPackageEntry::EState::Loaded;
    return &Entry.Content;
}

// Affects only files read from now on; packages already cached and a configuration already read
// stay as they are.
void FContentRegistry::SetFallbackRoot(FString Directory, FString InFallbackDisplayRoot)
{
    FallbackRootDirectory = std::move(Directory);
    FallbackDisplayRoot = std::move(InFallbackDisplayRoot);
}

bool FContentRegistry::LoadFile(const FContentPath& Path, FLoadedPackage& Out, FString& OutError)
{
    const FString RelativePath = Path.GetRelativeFilePath();
    const bool bFromFallback = ComesFromFallback(RelativePath);
    // The root is chosen file by file, and errors show the display root while the file is opened
    // under the real one.
    FContentReader Reader(
        bFromFallback ? FallbackDisplayRoot + "/" + RelativePath : GetDisplayPath(RelativePath), this);
    LoadDocument(Reader, (bFromFallback ? FallbackRootDirectory : RootDirectory) + "/" + RelativePath, Path,
                 Out);
    // Success is judged by the reader's errors alone, so a loader has to record one for its
    // failure to count.
    OutError = Reader.GetErrorText();
    return !Reader.HasErrors();
}

bool FContentRegistry::ComesFromFallback(const FString& RelativePath) const
{
    // The main root wins whenever it has the file. Without a fallback the answer is false, so a
    // missing file is reported against the main root.
    std::error_code Ignored;
    return !FallbackRootDirectory.IsEmpty() &&
           !std::filesystem::exists((RootDirectory + "/" + RelativePath).ToStd(), Ignored);
}

const FProjectConfig* FContentRegistry::GetProjectConfig(FString& OutError)
{
    if (!bConfigRead)
    {
        // Set before the attempt, so a configuration that fails is neither read nor logged a
        // second time.
        bConfigRead = true;
        // Content that lies over the project's and has no configuration of its own plays with the project's.
        const bool bFromFallback = ComesFromFallback(EngineConfigFile);
        if (!FProjectConfig::Load(bFromFallback ? FallbackRootDirectory : RootDirectory,
                                  bFromFallback ? FallbackDisplayRoot : DisplayRoot, Config, ConfigError))
        {
            FEventLog::Get().Error(ConfigError);
        }
        else
        {
            // The project's collision profiles take effect as its configuration is read.
            UCollisionProfile::Get()->LoadProfileConfig(Config.CollisionProfiles);
        }
    }
    // ConfigError is both message and flag: it keeps the first outcome for later calls, and on
    // success it clears OutError.
    OutError = ConfigError;
    return ConfigError.IsEmpty() ? &Config : nullptr;
}

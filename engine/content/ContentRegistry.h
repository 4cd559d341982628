#pragma once

#include "engine/content/ContentLoaders.h"
#include "engine/content/ProjectConfig.h"
#include "engine/object/Property.h"

#include <memory>
#include <string>
#include <unordered_map>

struct FContentPath;

// The content of one project: its configuration and its assets under "/Game/", loaded from the files
// under its root directory on first request and kept by package path.
//
// Paths it accepts:
// - "/Script/Package.Name": a native class (from the reflected types);
// - "/Game/Dir/Asset", "/Game/Dir/Asset.Asset": the asset in that package;
// - for a Blueprint also "/Game/Dir/Asset.Asset_C": its generated class.
// Where an object is wanted, a path that names a class (native or Blueprint) stands for the class's
// default object.
class FContentRegistry final : public IContentObjectResolver
{
public:
    // Errors name the files under DisplayRoot: "content/Maps/Test.json: Actors[2].Name: ...".
    explicit FContentRegistry(FString InRootDirectory, FString InDisplayRoot = "content");
    ~FContentRegistry() override;
    FContentRegistry(const FContentRegistry&) = delete;
    FContentRegistry& operator=(const FContentRegistry&) = delete;

    // Where the files are: "/Game/Maps/Test" is "<root>/Maps/Test.json".
    const FString& GetRootDirectory() const { return RootDirectory; }
    // The name that errors give a file under the root: "content/Maps/Test.json".
    FString GetDisplayPath(const FString& RelativePath) const { return DisplayRoot + "/" + RelativePath; }

    // A package that the root has no file for is read from under this directory instead, its errors naming
    // the file under DisplayRoot: a small fixture laid over a project's content. So is the configuration,
    // when the root has none.
    void SetFallbackRoot(FString Directory, FString InFallbackDisplayRoot);

    // The object, when it loads and is an ExpectedClass (if one is given); otherwise null with the reason.
    UObject* LoadObject(const FString& ObjectPath, const UClass* ExpectedClass, FString& OutError);
    template <class T> T* LoadObject(const FString& ObjectPath, FString& OutError)
    {
        return static_cast<T*>(LoadObject(ObjectPath, T::StaticClass(), OutError));
    }
    // The class, when it loads and derives from BaseClass (if one is given); otherwise null with the reason.
    UClass* LoadClass(const FString& ClassPath, const UClass* BaseClass, FString& OutError);

    // What the package's file holds. Each file is read once; a failed load is remembered, recorded in the
    // event log once, and answered with the same error afterwards.
    const FLoadedPackage* LoadPackage(const FContentPath& Path, FString& OutError);

    // The project's configuration, read on first request (a failure is remembered as for packages).
    const FProjectConfig* GetProjectConfig(FString& OutError);

    UObject* ResolveObject(const FString& Path, const UClass* ExpectedClass, FString& OutError) override
    {
        return LoadObject(Path, ExpectedClass, OutError);
    }
    UClass* ResolveClass(const FString& Path, const UClass* BaseClass, FString& OutError) override
    {
        return LoadClass(Path, BaseClass, OutError);
    }

private:
    struct FPackageEntry;

    const FLoadedPackage* LoadPackage(const FString& Path, FContentPath& OutPath, FString& OutError);
    bool LoadFile(const FContentPath& Path, FLoadedPackage& Out, FString& OutError);
    // Whether the file at this path under the root is missing and a fallback root serves it instead.
    bool ComesFromFallback(const FString& RelativePath) const;
    UObject* LoadAnyObject(const FString& ObjectPath, FString& OutError);

    FString RootDirectory;
    FString DisplayRoot;
    FString FallbackRootDirectory;
    FString FallbackDisplayRoot;
    // By package path, compared exactly (file names are case-sensitive).
    std::unordered_map<std::string, std::unique_ptr<FPackageEntry>> Packages;
    bool bConfigRead = false;
    FProjectConfig Config;
    FString ConfigError;
};

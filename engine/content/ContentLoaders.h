#pragma once

#include "engine/object/NamedRegistry.h"

#include "engine/core/Name.h"
#include "engine/object/WeakObjectPtr.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>

class FContentReader;
class UClass;
struct FContentPath;

// Content that is not an object of its own (a map's description), kept by the registry once parsed.
class FContentData
{
public:
    virtual ~FContentData() = default;
};

// What a content file gave once loaded, by its kind: an asset object, a Blueprint's generated class, or
// other parsed data.
struct FLoadedPackage
{
    FName Kind;
    TWeakObjectPtr<UObject> Asset;
    UClass* Class = nullptr;
    std::shared_ptr<const FContentData> Data;
};

// Makes the content of one kind from its file's JSON; false when the reader has recorded errors.
using FContentLoader = std::function<bool(FContentReader& Reader, const FContentPath& Path,
                                          const nlohmann::ordered_json& Document, FLoadedPackage& Out)>;

// The loaders by the "Kind" that files declare. Each kind registers its loader at program start.
class FContentLoaders : public TNamedRegistry<FContentLoader, FContentLoaders>
{
public:
    static constexpr const char* EntryKind = "content loader";
};

using FContentLoaderRegistration = FContentLoaders::FRegistration;

// IMPLEMENT_CONTENT_LOADER(Blueprint, &LoadBlueprint) in the loader's source file.
#define IMPLEMENT_CONTENT_LOADER(Kind, ...)                                                                  \
    static const FContentLoaderRegistration BQ_ContentLoader_##Kind(FName(#Kind), __VA_ARGS__);

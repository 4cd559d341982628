#pragma once

#include "engine/core/Map.h"
#include "engine/core/Name.h"
#include "engine/core/String.h"

#include <memory>
#include <vector>

class UField;
class UClass;
class UScriptStruct;
class UEnum;
class UFunction;

// A named set of reflected types: "/Script/Engine", "/Script/BQ_00", or a content asset's path.
class UPackage
{
public:
    explicit UPackage(FName InName) : Name(InName) {}
    UPackage(const UPackage&) = delete;
    UPackage& operator=(const UPackage&) = delete;

    static UPackage* FindOrCreate(FName PackageName);
    static UPackage* Find(FName PackageName);
    static TArray<UPackage*> GetAll();

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }

    // Takes ownership of the type; a second type of the same name replaces the first in lookups.
    void Add(std::unique_ptr<UField> Type);
    UField* FindType(FName TypeName) const;
    UClass* FindClass(FName ClassName) const;
    UScriptStruct* FindStruct(FName StructName) const;
    UEnum* FindEnum(FName EnumName) const;
    UFunction* FindDelegateSignature(FName SignatureName) const;
    const TMap<FName, UField*>& GetTypes() const { return Types; }

private:
    FName Name;
    std::vector<std::unique_ptr<UField>> OwnedTypes;
    TMap<FName, UField*> Types;
};

// "/Script/BQ_00.BQ_00Character": a type by package and reflected name.
UField* FindTypeByPath(const FString& Path);

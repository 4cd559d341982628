#pragma once

#include "engine/core/Array.h"
#include "engine/core/Name.h"
#include "engine/core/String.h"
#include "engine/object/Property.h"

#include <memory>
#include <vector>

class UPackage;

// A reflected type or function: named, in a package.
class UField
{
public:
    UField(FName InName, UPackage* InPackage) : Name(InName), Package(InPackage) {}
    virtual ~UField() = default;
    UField(const UField&) = delete;
    UField& operator=(const UField&) = delete;

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    UPackage* GetPackage() const { return Package; }
    // "/Script/BQ_00.BQ_00Character"
    virtual FString GetPathName() const;

private:
    FName Name;
    UPackage* Package;
};

// A reflected type with properties: classes, structures and functions (whose properties are parameters).
class UStruct : public UField
{
public:
    UStruct(FName InName, UPackage* InPackage, UStruct* InSuper)
        : UField(InName, InPackage), SuperStruct(InSuper)
    {
    }

    UStruct* GetSuperStruct() const { return SuperStruct; }
    bool IsChildOf(const UStruct* Base) const;

    FProperty* AddProperty(std::unique_ptr<FProperty> Property);
    // This type's own properties, in declaration order.
    const TArray<FProperty*>& GetOwnProperties() const { return OwnProperties; }
    // Every property, the super type's first.
    TArray<FProperty*> GetAllProperties() const;
    FProperty* FindPropertyByName(FName PropertyName) const;

private:
    UStruct* SuperStruct;
    std::vector<std::unique_ptr<FProperty>> OwnedProperties;
    TArray<FProperty*> OwnProperties;
};

#pragma once

#include "engine/core/Name.h"
#include "engine/core/String.h"
#include "engine/object/ObjectFlags.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>

class UClass;
class UObject;
class UScriptStruct;
class UEnum;

enum class EPropertyKind : uint8
{
    Bool,
    Integer,
    Float,
    Enum,
    Name,
    String,
    Struct,
    Object,
    WeakObject,
    Class,
    Array,
    Map,
    Set,
    Delegate,
};

// Turns the object and class paths that content writes into objects: assets, classes, actors of a map.
class IContentObjectResolver
{
public:
    virtual ~IContentObjectResolver() = default;
    virtual UObject* ResolveObject(const FString& Path, const UClass* ExpectedClass, FString& OutError) = 0;
    virtual UClass* ResolveClass(const FString& Path, const UClass* BaseClass, FString& OutError) = 0;
};

// What an import of a content value needs: who resolves paths, and where an error is reported. The field
// path grows as the import goes into arrays, maps and structures ("Points[2].X").
struct FPropertyImportContext
{
    IContentObjectResolver* Resolver = nullptr;
    FString FieldPath;
    FString Error;

    bool Fail(const FString& Message);
};

// Gives the visitor each object reference held in a value; the visitor may change it (to clear it).
using FObjectReferenceVisitor = std::function<void(UObject*& Reference)>;

// The operations on values of one C++ type, erased so that properties, parameter blocks and content
// imports can work on any reflected type.
class FPropertyType
{
public:
    virtual ~FPropertyType() = default;

    virtual EPropertyKind GetKind() const = 0;
    virtual FString GetCPPType() const = 0;
    virtual size_t GetSize() const = 0;
    virtual size_t GetAlignment() const = 0;

    virtual void Construct(void* Dest) const = 0;
    virtual void Destruct(void* Dest) const = 0;
    virtual void Copy(void* Dest, const void* Src) const = 0;
    virtual bool Identical(const void* A, const void* B) const = 0;

    // Sets the value from content's JSON; on a value of the wrong type or an unknown path, returns false
    // with the reason in the context, leaving the value unchanged.
    virtual bool ImportValue(void* Dest, const nlohmann::ordered_json& Value,
                             FPropertyImportContext& Context) const = 0;
    virtual FString ExportText(const void* Src) const = 0;

    virtual void VisitObjectReferences(void* /*Value*/, const FObjectReferenceVisitor& /*Visitor*/) const {}
    virtual bool ContainsObjectReferences() const { return false; }

    // The class a reference must be of (object and class kinds), the structure or enum of the value.
    virtual const UClass* GetPropertyClass() const { return nullptr; }
    virtual const UScriptStruct* GetStruct() const { return nullptr; }
    virtual const UEnum* GetEnum() const { return nullptr; }
};

// A reflected field of a class or structure, or a parameter of a function.
class FProperty
{
public:
    FProperty(FName InName, const FPropertyType& InType, EPropertyFlags InFlags)
        : Name(InName), Type(&InType), Flags(InFlags)
    {
    }
    virtual ~FProperty() = default;

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    const FPropertyType& GetType() const { return *Type; }
    EPropertyFlags GetPropertyFlags() const { return Flags; }
    bool HasAnyPropertyFlags(EPropertyFlags Any) const { return EnumHasAnyFlags(Flags, Any); }
    bool HasAllPropertyFlags(EPropertyFlags All) const { return EnumHasAllFlags(Flags, All); }
    void SetPropertyFlags(EPropertyFlags Add) { Flags |= Add; }

    // The container is the object (as its UObject address) or the structure that holds the field.
    virtual void* ContainerPtrToValuePtr(void* Container) const = 0;
    const void* ContainerPtrToValuePtr(const void* Container) const
    {
        return ContainerPtrToValuePtr(const_cast<void*>(Container));
    }
    template <class T> T* ContainerPtrToValuePtr(void* Container) const
    {
        return static_cast<T*>(ContainerPtrToValuePtr(Container));
    }

private:
    FName Name;
    const FPropertyType* Type;
    EPropertyFlags Flags;
};

// A property at a fixed byte offset: parameters in a function's parameter block.
class FOffsetProperty final : public FProperty
{
public:
    FOffsetProperty(FName InName, const FPropertyType& InType, EPropertyFlags InFlags, size_t InOffset)
        : FProperty(InName, InType, InFlags), Offset(InOffset)
    {
    }
    void* ContainerPtrToValuePtr(void* Container) const override
    {
        return static_cast<char*>(Container) + Offset;
    }
    size_t GetOffset() const { return Offset; }

private:
    size_t Offset;
};

// Where content may set a property: a class's defaults, an instance placed in a map, or either.
enum class EPropertyEditContext : uint8
{
    ClassDefaults,
    Instance,
};

// Whether content may set the property there; otherwise the reason.
bool CanContentEditProperty(const FProperty& Property, EPropertyEditContext Context, FString& OutReason);

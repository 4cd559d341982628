/*
 * Keeps reflected types in named packages and finds them by name or path. One registry owns the
 * packages, and each package owns its types. Lookups of packages by name first build what is
 * registered, while FindOrCreate does not, since it runs during that building. The typed finders
 * narrow FindType's result to one kind.
 */
#include "engine/object/Package.h"

#include "engine/object/Class.h"
#include "engine/object/Enum.h"
#include "engine/object/Function.h"
#include "engine/object/ReflectionRegistry.h"
#include "engine/object/ScriptStruct.h"

namespace
{
struct FPackageRegistry
{
    // Held by pointer so that a package keeps its address when the vector grows.
    std::vector<std::unique_ptr<UPackage>> Owned;
    TMap<FName, UPackage*> ByName;
};

FPackageRegistry& GetRegistry()
{
    static FPackageRegistry Registry;
    return Registry;
}

// Null both for an unknown name and for a type of another kind.
template <class T> T* FindTypeAs(const UPackage& Package, FName TypeName)
{
    return dynamic_cast<T*>(Package.FindType(TypeName));
}
} // namespace

UPackage* UPackage::FindOrCreate(FName PackageName)
{
    // Types call this while they build, so it must not build other types.
    FPackageRegistry& Registry = GetRegistry();
    if (UPackage* Existing = Registry.ByName.FindRef(PackageName))
    {
        return Existing;
    }
    Registry.Owned.push_back(std::make_unique<UPackage>(PackageName));
    Registry.ByName.Add(PackageName, Registry.Owned.back().get());
    return Registry.Owned.back().get();
}

UPackage* UPackage::Find(FName PackageName)
{
    // A lookup by name sees every registered type, built or not yet.
    ProcessRegisteredReflection();
    return GetRegistry().ByName.FindRef(PackageName);
}

TArray<UPackage*> UPackage::GetAll()
{
    ProcessRegisteredReflection();
    return GetRegistry().ByName.GenerateValueArray();
}

void UPackage::Add(std::unique_ptr<UField> Type)
{
    // Filed before the move, which leaves Type empty. A replaced type stays in OwnedTypes, so
    // older pointers to it remain valid.
    Types.Add(Type->GetFName(), Type.get());
    OwnedTypes.push_back(std::move(Type));
}

UField* UPackage::FindType(FName TypeName) const
{
    return Types.FindRef(TypeName);
}

UClass* UPackage::FindClass(FName ClassName) const
{
    return FindTypeAs<UClass>(*this, ClassName);
}

UScriptStruct* UPackage::FindStruct(FName StructName) const
{
    return FindTypeAs<UScriptStruct>(*this, StructName);
}

UEnum* UPackage::FindEnum(FName EnumName) const
{
    return FindTypeAs<UEnum>(*this, EnumName);
}

UFunction* UPackage::FindDelegateSignature(FName SignatureName) const
{
    UFunction* Function = FindTypeAs<UFunction>(*this, SignatureName);
    // An ordinary function of that name also gives null.
    return Function && Function->HasAnyFunctionFlags(FUNC_Delegate) ? Function : nullptr;
}

UField* FindTypeByPath(const FString& Path)
{
    FString PackageName;
    FString TypeName;
    // Split at the last dot: "/Script/A.B.C" means type C in package "/Script/A.B". A path without
    // a dot names no type.
    if (!Path.Split(".", &PackageName, &TypeName, ESearchCase::CaseSensitive, ESearchDir::FromEnd))
    {
        return nullptr;
    }
    const UPackage* Package = UPackage::Find(FName(PackageName));
    return Package ? Package->FindType(FName(TypeName)) : nullptr;
}

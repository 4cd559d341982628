/*
 * Collects build functions during static initialisation and runs them together later; it also
 * holds the parts of type building that need no template.
 */
#include "engine/object/ReflectionRegistry.h"

#include "engine/object/Reflection.h"

namespace
{
std::vector<FRegisterReflectedType::FBuild>& GetPendingBuilds()
{
    // A function-local static is created on first use, so registration works whichever source file
    // is initialised first.
    static std::vector<FRegisterReflectedType::FBuild> Pending;
    return Pending;
}
} // namespace

FRegisterReflectedType::FRegisterReflectedType(FBuild Build)
{
    GetPendingBuilds().push_back(Build);
}

void ProcessRegisteredReflection()
{
    std::vector<FRegisterReflectedType::FBuild> Builds;
    // Taking the list first means a later call runs only entries added since.
    Builds.swap(GetPendingBuilds());
    for (FRegisterReflectedType::FBuild Build : Builds)
    {
        Build();
    }
}

namespace ReflectionDetail
{
FName ReflectedNameFromCppName(const char* CppName)
{
    return FName(CppName + 1);
}

UEnum* BuildEnum(const char* CppName, const char* PackageName, UEnum::ECppForm Form,
                 TArray<TPair<FString, int64>> Enumerators)
{
    UPackage* Package = UPackage::FindOrCreate(FName(PackageName));
    auto Owned = std::make_unique<UEnum>(FName(CppName), Package, Form, std::move(Enumerators));
    UEnum* Enum = Owned.get();
    Package->Add(std::move(Owned));
    return Enum;
}
} // namespace ReflectionDetail

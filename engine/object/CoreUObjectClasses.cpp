/*
 * Registers the two root classes of the object system. UObject's class is built by hand with no
 * super class, once, on the first StaticClass call.
 */
#include "engine/object/Interface.h"
#include "engine/object/Reflection.h"

UClass* UObject::StaticClass()
{
    static UClass* const Built = []
    {
        UPackage* Package = UPackage::FindOrCreate(FName("/Script/CoreUObject"));
        auto Owned = std::make_unique<UClass>(FName("Object"), Package, nullptr, CLASS_Native,
                                              []() -> UObject* { return new UObject(); });
        // Taken before the move, since the package owns the class afterwards.
        UClass* Class = Owned.get();
        Package->Add(std::move(Owned));
        return Class;
    }();
    return Built;
}

void UObject::RegisterReflection(TClassBuilder<UObject>& /*Builder*/) {}

// Requests the class at registration, even if no other code does.
static const FRegisterReflectedType BQ_AutoRegister_UObject([] { UObject::StaticClass(); });

IMPLEMENT_CLASS(UInterface, "/Script/CoreUObject")

void UInterface::RegisterReflection(TClassBuilder<UInterface>& Builder)
{
    Builder.Flags(CLASS_Abstract | CLASS_Interface);
}

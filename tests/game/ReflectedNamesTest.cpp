/*
 * Checks that every type in a table can be found by its reflected name in the game module's
 * package. Each row becomes a test of its own, and its kind decides which lookup is used and what
 * else is checked. Reflection has to be processed before the first lookup.
 */
#include "engine/object/Class.h"
#include "engine/object/Enum.h"
#include "engine/object/Function.h"
#include "engine/object/Package.h"
#include "engine/object/ReflectionRegistry.h"
#include "engine/object/ScriptStruct.h"

#include <gtest/gtest.h>

namespace
{
// Selects the branch of the test, since the package has separate lookups for classes, structs,
// enums and delegate signatures.
enum class EReflectedKind
{
    Class,
    Interface,
    Struct,
    Enum,
    DelegateSignature,
};

struct FReflectedType
{
    // The name without the C++ type prefix where reflection drops it: AAIHelper is listed as
    // AIHelper and FAIOrder as AIOrder.
    const char* ReflectedName;
    EReflectedKind Kind;
    // The direct superclass, also without its prefix. Rows for classes and interfaces must set it,
    // as the test builds a string from it; for the other kinds it is null and not read.
    const char* EngineBase;
};

// Every type the module registers, by the name content and the engine find it under.
const FReflectedType ModuleTypes[] = {
    {"Damagable", EReflectedKind::Interface, "Interface"},
    {"OnEnter__DelegateSignature", EReflectedKind::DelegateSignature, nullptr},
    {"OnExit__DelegateSignature", EReflectedKind::DelegateSignature, nullptr},
    {"OnUse__DelegateSignature", EReflectedKind::DelegateSignature, nullptr},
    {"OnManualStep__DelegateSignature", EReflectedKind::DelegateSignature, nullptr},
    {"weaponWidget", EReflectedKind::Class, "UserWidget"},
    {"BQ_00Projectile", EReflectedKind::Class, "Actor"},
    {"RobotSpeaker", EReflectedKind::Class, "Actor"},
    {"BQ_00Character", EReflectedKind::Class, "Character"},
    {"Weapon", EReflectedKind::Class, "SkeletalMeshComponent"},
    {"BQ_AIController", EReflectedKind::Class, "AIController"},
    {"AIOrder", EReflectedKind::Struct, nullptr},
    {"EAIOrderType", EReflectedKind::Enum, nullptr},
    {"AIWayPoint", EReflectedKind::Class, "Actor"},
    {"AIWayPointData", EReflectedKind::Struct, nullptr},
    {"BQ_AI", EReflectedKind::Class, "Character"},
    {"RobotAI_State", EReflectedKind::Enum, nullptr},
    {"AIHelper", EReflectedKind::Class, "Actor"},
    {"CameraDetection", EReflectedKind::Class, "Pawn"},
    {"DeactivatorCamera", EReflectedKind::Class, "Actor"},
    {"BQ_00GameMode", EReflectedKind::Class, "GameModeBase"},
    {"BQ_00PlayerController", EReflectedKind::Class, "PlayerController"},
    {"BQ_00HUD", EReflectedKind::Class, "HUD"},
    {"LevelsManager", EReflectedKind::Class, "Actor"},
    {"TiggerConduit", EReflectedKind::Class, "Actor"},
    {"DoorBehavior", EReflectedKind::Class, "Actor"},
    {"Beacon", EReflectedKind::Class, "Actor"},
    {"EjectionCapsule", EReflectedKind::Class, "Actor"},
};

void PrintTo(const FReflectedType& Type, std::ostream* Out)
{
    *Out << Type.ReflectedName;
}

// Covers the rows of the table and nothing beyond them, so a newly registered type needs a row of
// its own to be tested.
class GameReflectedNames : public testing::TestWithParam<FReflectedType>
{
protected:
    // Runs once before the first row rather than before each, as the registered types serve all of
    // them.
    static void SetUpTestSuite() { ProcessRegisteredReflection(); }
};

TEST_P(GameReflectedNames, IsFoundInTheModulePackageByItsReflectedName)
{
    const FReflectedType& Expected = GetParam();
    const UPackage* Package = UPackage::Find(FName("/Script/BQ_00"));
    // Ends the test here if the module package is missing, since all lookups below go through it.
    ASSERT_NE(Package, nullptr);
    const FName Name(Expected.ReflectedName);
    switch (Expected.Kind)
    {
    // Interfaces are classes to reflection too, so both kinds share one lookup and only the flag
    // tells them apart.
    case EReflectedKind::Class:
    case EReflectedKind::Interface:
    {
        const UClass* Class = Package->FindClass(Name);
        ASSERT_NE(Class, nullptr);
        // Compares both ways: an interface without the flag fails, and so does an ordinary class
        // that carries it.
        EXPECT_EQ(Class->HasAnyClassFlags(CLASS_Interface), Expected.Kind == EReflectedKind::Interface);
        ASSERT_NE(Class->GetSuperClass(), nullptr);
        EXPECT_EQ(Class->GetSuperClass()->GetName(), FString(Expected.EngineBase));
        break;
    }
    // For structs and enums it is enough that the name is found; their contents are not looked at.
    case EReflectedKind::Struct:
        EXPECT_NE(Package->FindStruct(Name), nullptr);
        break;
    case EReflectedKind::Enum:
        EXPECT_NE(Package->FindEnum(Name), nullptr);
        break;
    case EReflectedKind::DelegateSignature:
    {
        const UFunction* Signature = Package->FindDelegateSignature(Name);
        ASSERT_NE(Signature, nullptr);
        // The delegates in the table are multicast and pass no arguments. A row for one with
        // parameters would fail the next check, so the table would then need a parameter count.
        EXPECT_TRUE(Signature->HasAnyFunctionFlags(FUNC_MulticastDelegate));
        EXPECT_EQ(Signature->GetParameters().Num(), 0);
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(ModuleTypes, GameReflectedNames, testing::ValuesIn(ModuleTypes),
                         [](const testing::TestParamInfo<FReflectedType>& Info)
                         {
                             // GoogleTest asks for names without doubled underscores, so
                             // "OnEnter__DelegateSignature" becomes "OnEnter_DelegateSignature";
                             // single ones, as in "BQ_00HUD", stay.
                             FString Name(Info.param.ReflectedName);
                             return std::string(*Name.Replace("__", "_"));
                         });
} // namespace

/*
 * Loads blueprint assets and checks the classes generated from them: their names and ancestry, the
 * defaults given to new objects, and the events whose bodies are registered content functions. The
 * Load helper turns a content path into a class, from which the tests create pawns and call events
 * by name, by declaration or through a delegate. Pawns of the native class serve as the contrast,
 * showing that a blueprint changes its own class and leaves the parent alone.
 */
#include "engine/content/ContentRegistry.h"
#include "engine/object/Casts.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Package.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/PrimitiveComponent.h"
#include "tests/support/engine/ContentTestClasses.h"

#include <gtest/gtest.h>

namespace
{
class ContentBlueprint : public ::testing::Test
{
protected:
    UClass* Load(const char* Path)
    {
        FString Error;
        UClass* Class = Registry.LoadClass(Path, UContentTestPawn::StaticClass(), Error);
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one. Callers check for null themselves where they go on to use the class.
        EXPECT_NE(Class, nullptr) << Error;
        return Class;
    }

    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
};

TEST_F(ContentBlueprint, GeneratesAClassNamedAfterTheAsset)
{
    UClass* Class = Load("/Game/Blueprints/TestPawnBlueprint");
    ASSERT_NE(Class, nullptr);
    EXPECT_TRUE(Class->GetName().Equals("TestPawnBlueprint_C"));
    EXPECT_TRUE(Class->GetPathName().Equals("/Game/Blueprints/TestPawnBlueprint.TestPawnBlueprint_C"));
    // The parent is native here, so the superclass and the nearest native class are the same; for
    // a blueprint of a blueprint they differ.
    EXPECT_EQ(Class->GetSuperClass(), UContentTestPawn::StaticClass());
    EXPECT_EQ(Class->GetNativeClass(), UContentTestPawn::StaticClass());
    EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
    EXPECT_FALSE(Class->IsNative());
    // The generated class can be found by path like a native type.
    EXPECT_EQ(FindTypeByPath("/Game/Blueprints/TestPawnBlueprint.TestPawnBlueprint_C"), Class);
}

TEST_F(ContentBlueprint, DefaultsAndComponentSettingsReachTheDefaultObjectAndNewInstances)
{
    UClass* Class = Load("/Game/Blueprints/TestPawnBlueprint");
    ASSERT_NE(Class, nullptr);
    auto* Default = Cast<UContentTestPawn>(Class->GetDefaultObject());
    auto* Instance = NewObject<UContentTestPawn>(nullptr, Class);
    FString Error;
    // Loading through the same registry yields the same object, so the pawns' Skin can be compared
    // by pointer.
    UObject* Skin = Registry.LoadObject("/Game/Materials/MAT_Alpha_Corridor_Inst", nullptr, Error);
    ASSERT_NE(Skin, nullptr) << Error;
    // The default object and a fresh instance must agree, since new objects take their values from
    // the class defaults.
    for (UContentTestPawn* Pawn : {Default, Instance})
    {
        ASSERT_NE(Pawn, nullptr);
        EXPECT_EQ(Pawn->HP, 100);
        EXPECT_EQ(Pawn->Skin, Skin);
        EXPECT_EQ(Pawn->SpawnClass.Get(), UContentTestPart::StaticClass());
        EXPECT_TRUE(Pawn->Title.Equals("pawn"));
        ASSERT_NE(Pawn->Body, nullptr);
        EXPECT_EQ(Pawn->Body->RelativeLocation, FVector(0, 0, 64));
        EXPECT_TRUE(Pawn->Body->bVisible);
    }
    // Components are not shared: writing to an instance's body must not alter the default
    // object's.
    EXPECT_NE(Instance->Body, Default->Body);
    // The native class keeps its own 10; the 100 belongs to the blueprint alone.
    EXPECT_EQ(NewObject<UContentTestPawn>()->HP, 10);
}

TEST_F(ContentBlueprint, BlueprintOfABlueprintAppliesEachLevelInTurn)
{
    // The child's load must reuse this class for its superclass, not generate a second one, or the
    // comparison below would fail.
    UClass* Parent = Load("/Game/Blueprints/TestPawnBlueprint");
    UClass* Child = Load("/Game/Blueprints/TestPawnChildBlueprint");
    ASSERT_NE(Child, nullptr);
    EXPECT_EQ(Child->GetSuperClass(), Parent);
    EXPECT_EQ(Child->GetNativeClass(), UContentTestPawn::StaticClass());
    auto* Pawn = NewObject<UContentTestPawn>(nullptr, Child);
    ASSERT_NE(Pawn, nullptr);
    // HP and the body's location come from the parent blueprint, while Title, SpawnClass and
    // bVisible are replaced by the child. Setting one property of a component leaves its others as
    // inherited.
    EXPECT_EQ(Pawn->HP, 100);
    EXPECT_TRUE(Pawn->Title.Equals("child"));
    EXPECT_EQ(Pawn->SpawnClass.Get(), Parent);
    EXPECT_EQ(Pawn->Body->RelativeLocation, FVector(0, 0, 64));
    EXPECT_FALSE(Pawn->Body->bVisible);
}

TEST_F(ContentBlueprint, EventsRunTheirContentFunction)
{
    UClass* Class = Load("/Game/Blueprints/TestPawnBlueprint");
    ASSERT_NE(Class, nullptr);
    auto* Pawn = NewObject<UContentTestPawn>(nullptr, Class);
    // The content function adds its argument to Deaths: 3 here, then 2 more for the 5 below.
    ASSERT_TRUE(CallFunctionByName(Pawn, FName("DeathHandle"), int32(3)));
    EXPECT_EQ(Pawn->Deaths, 3);

    // Raised through the native class's declaration, the override still runs.
    UFunction* Declared = UContentTestPawn::StaticClass()->FindFunctionByName(FName("DeathHandle"));
    ASSERT_TRUE(CallFunction(Pawn, Declared, int32(2)));
    EXPECT_EQ(Pawn->Deaths, 5);

    auto* Native = NewObject<UContentTestPawn>();
    // The same declaration on a native pawn finds no override, so Deaths stays 0.
    ASSERT_TRUE(CallFunction(Native, Declared, int32(2)));
    EXPECT_EQ(Native->Deaths, 0);
}

TEST_F(ContentBlueprint, OverrideOfANativeEventReturnsContentsResult)
{
    UClass* Child = Load("/Game/Blueprints/TestPawnChildBlueprint");
    ASSERT_NE(Child, nullptr);
    auto* Pawn = NewObject<UContentTestPawn>(nullptr, Child);
    int32 Score = 0;
    // For 21 the content override answers 42, where the native implementation below answers 21.
    ASSERT_TRUE(CallFunctionByNameWithResult(Pawn, FName("GetScore"), Score, int32(21)));
    EXPECT_EQ(Score, 42);
    // The parent's event implementation is inherited.
    ASSERT_TRUE(CallFunctionByName(Pawn, FName("DeathHandle"), int32(1)));
    EXPECT_EQ(Pawn->Deaths, 1);

    auto* Native = NewObject<UContentTestPawn>();
    ASSERT_TRUE(CallFunctionByNameWithResult(Native, FName("GetScore"), Score, int32(21)));
    // Score still held 42 from the first call, so 21 shows that the native result was written.
    EXPECT_EQ(Score, 21);
}
TEST_F(ContentBlueprint, ACustomEventTakesTheSignaturesParametersAndDelegatesBindItByName)
{
    UClass* Class = Load("/Game/Blueprints/TestPawnCustomEvent");
    ASSERT_NE(Class, nullptr);
    const UFunction* Event = Class->FindFunctionByName(FName("OnPartLeft"));
    ASSERT_NE(Event, nullptr);
    // The event has no native declaration to copy, so its parameters come from the delegate
    // signature. They must match for the binding below to work.
    EXPECT_TRUE(Event->IsSignatureCompatibleWith(*FComponentEndOverlapSignature::StaticSignature()));
    // Taking over a signature's parameters must not turn the event into a delegate declaration
    // itself.
    EXPECT_FALSE(Event->HasAnyFunctionFlags(FUNC_Delegate));
    // The event is added to the generated class and must not leak into its native parent.
    EXPECT_EQ(UContentTestPawn::StaticClass()->FindFunctionByName(FName("OnPartLeft")), nullptr);

    auto* Pawn = NewObject<UContentTestPawn>(nullptr, Class);
    FComponentEndOverlapSignature Delegate;
    Delegate.AddBinding(Pawn, FName("OnPartLeft"));
    // The pointer parameters are left null because the function uses the number: 3 + 4 gives the 7
    // deaths below.
    Delegate.Broadcast(nullptr, nullptr, nullptr, 3);
    Delegate.Broadcast(nullptr, nullptr, nullptr, 4);
    EXPECT_EQ(Pawn->Deaths, 7);
    Pawn->MarkPendingKill();
}
} // namespace

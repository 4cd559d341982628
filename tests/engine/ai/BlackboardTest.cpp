/*
 * Tests blackboard assets, which list typed keys, and the component that stores a value for each
 * key. The JSON below is written as asset files before each test: a parent with two keys and a
 * child that adds eight. The fixtures build on one another: the first writes those files, the next
 * adds a broken file and checks the error from loading it, and the last spawns a controller and
 * starts a component on the child asset. Misuse of a key does not stop a test: the component
 * records an error, which the tests read back with GetErrors.
 */
#include "engine/ai/BlackboardComponent.h"
#include "engine/framework/AIController.h"
#include "engine/object/ObjectGlobals.h"
#include "tests/engine/ai/AITestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
// The order of the keys matters: a key's ID is its position, so these two are 0 and 1 here and in
// any child asset.
const char* const BaseBlackboard = R"({"Kind": "Blackboard", "Keys": [
    {"Name": "CoolDown", "Type": "Float"},
    {"Name": "NextWayPoint", "Type": "Vector"}]})";

// Names its parent by asset path, so BB_Base must have been written before this one is loaded. Its
// own keys are numbered on from the parent's, from Ammo at 2 to State at 9.
const char* const RobotBlackboard = R"({"Kind": "Blackboard", "Parent": "/Game/AI/BB_Base", "Keys": [
    {"Name": "Ammo", "Type": "Int"},
    {"Name": "Alerted", "Type": "Bool"},
    {"Name": "Facing", "Type": "Rotator"},
    {"Name": "Squad", "Type": "Name"},
    {"Name": "Callsign", "Type": "String"},
    {"Name": "Target", "Type": "Object"},
    {"Name": "TargetClass", "Type": "Class"},
    {"Name": "State", "Type": "Enum"}]})";

class AIBlackboardData : public FAITestWorld
{
protected:
    void SetUp() override
    {
        FAITestWorld::SetUp();
        WriteAsset("BB_Base", BaseBlackboard);
        WriteAsset("BB_Robot", RobotBlackboard);
    }
};

// IDs run through the parent's 2 keys and then the child's 8, so the count is 10 and the last ID
// is 9. An unknown name gives InvalidKey, and an ID one past the end gives null.
TEST_F(AIBlackboardData, AnAssetHasItsParentsKeysFirstThenItsOwn)
{
    const UBlackboardData* Robot = Load<UBlackboardData>("BB_Robot");
    ASSERT_NE(Robot, nullptr);

    EXPECT_EQ(Robot->GetNumKeys(), 10);
    EXPECT_EQ(Robot->GetKeyID(FName("CoolDown")), 0);
    EXPECT_EQ(Robot->GetKeyID(FName("NextWayPoint")), 1);
    EXPECT_EQ(Robot->GetKeyID(FName("Ammo")), 2);
    EXPECT_EQ(Robot->GetKeyID(FName("State")), 9);
    EXPECT_EQ(Robot->GetKey(9)->KeyType, EBlackboardKeyType::Enum);
    EXPECT_EQ(Robot->GetKey(1)->KeyType, EBlackboardKeyType::Vector);
    EXPECT_EQ(Robot->GetKeyID(FName("Morale")), FBlackboard::InvalidKey);
    EXPECT_EQ(Robot->GetKey(10), nullptr);
}

// One faulty asset and the whole message its load must give.
struct FBrokenBlackboard
{
    const char* Json;
    const char* Error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. It names a failing case by its message instead of dumping the struct's bytes.
void PrintTo(const FBrokenBlackboard& Case, std::ostream* Stream)
{
    *Stream << Case.Error;
}

// Derives from the asset fixture so that BB_Base exists for the case that redefines one of its
// parent's keys.
class AIBlackboardDataErrors : public AIBlackboardData,
                               public ::testing::WithParamInterface<FBrokenBlackboard>
{
};

TEST_P(AIBlackboardDataErrors, FailTheLoadNamingTheFileAndTheField)
{
    WriteAsset("BB_Broken", GetParam().Json);

    // Field names are names, spelt as first met: compared without regard to case.
    EXPECT_EQ(LoadError("BB_Broken"), FString(GetParam().Error));
}

// A message gives the file, then the field with a zero-based index, then the reason. A duplicate
// is blamed on the later entry: with two keys named A, that is Keys[1]. A parent that cannot be
// loaded is reported under Parent, with the parent's own error nested after it.
INSTANTIATE_TEST_SUITE_P(
    Files, AIBlackboardDataErrors,
    ::testing::Values(
        FBrokenBlackboard{R"({"Kind": "Blackboard", "Keys": [{"Name": "A", "Type": "Float"},
                             {"Name": "A", "Type": "Int"}]})",
                          "content/AI/BB_Broken.json: Keys[1].Name: key 'A' is defined twice"},
        FBrokenBlackboard{R"({"Kind": "Blackboard", "Parent": "/Game/AI/BB_Base",
                             "Keys": [{"Name": "CoolDown", "Type": "Float"}]})",
                          "content/AI/BB_Broken.json: Keys[0].Name: key 'CoolDown' is defined twice (its "
                          "parent has it)"},
        FBrokenBlackboard{R"({"Kind": "Blackboard", "Keys": [{"Type": "Float"}]})",
                          "content/AI/BB_Broken.json: Keys[0].Name: a key needs a name"},
        FBrokenBlackboard{R"({"Kind": "Blackboard", "Keys": [{"Name": "A", "Type": "Double"}]})",
                          "content/AI/BB_Broken.json: Keys[0].Type: 'Double' is not an "
                          "enumerator of EBlackboardKeyType"},
        FBrokenBlackboard{R"({"Kind": "Blackboard", "Parent": "/Game/AI/BB_Missing"})",
                          "content/AI/BB_Broken.json: Parent: content/AI/BB_Missing.json: no such file"}));

class AIBlackboardComponent : public AIBlackboardData
{
protected:
    void SetUp() override
    {
        AIBlackboardData::SetUp();
        // The controller is the component's outer, and also serves as a live object to store under
        // Target.
        Owner = Spawn<AAIController>();
        Blackboard = NewObject<UBlackboardComponent>(Owner);
        Blackboard->RegisterComponent();
        // If this fails, GoogleTest skips the test body, so the tests can count on a component
        // that has its ten keys.
        ASSERT_TRUE(Blackboard->InitializeBlackboard(*Load<UBlackboardData>("BB_Robot")));
    }

    AAIController* Owner = nullptr;
    UBlackboardComponent* Blackboard = nullptr;
};

// A key that was not written yet is unset, yet it can be read and gives zero or an empty string.
// One write through the setter of its own type marks it as set.
TEST_F(AIBlackboardComponent, EveryKeyStartsAtItsZeroValueAndHoldsWhatIsWritten)
{
    const FName Keys[] = {FName("CoolDown"),    FName("NextWayPoint"), FName("Ammo"),     FName("Alerted"),
                          FName("Facing"),      FName("Squad"),        FName("Callsign"), FName("Target"),
                          FName("TargetClass"), FName("State")};
    for (const FName Key : Keys)
    {
        EXPECT_FALSE(Blackboard->FindValue(Key)->IsSet()) << Key.ToString();
    }
    EXPECT_EQ(Blackboard->GetValueAsFloat(FName("CoolDown")), 0.0f);
    EXPECT_EQ(Blackboard->GetValueAsString(FName("Callsign")), FString());

    Blackboard->SetValueAsFloat(FName("CoolDown"), 1.5f);
    Blackboard->SetValueAsVector(FName("NextWayPoint"), FVector(1.0f, 2.0f, 3.0f));
    Blackboard->SetValueAsInt(FName("Ammo"), 12);
    Blackboard->SetValueAsBool(FName("Alerted"), true);
    Blackboard->SetValueAsRotator(FName("Facing"), FRotator(0.0f, 90.0f, 0.0f));
    Blackboard->SetValueAsName(FName("Squad"), FName("Alpha"));
    Blackboard->SetValueAsString(FName("Callsign"), "Rex");
    Blackboard->SetValueAsObject(FName("Target"), Owner);
    Blackboard->SetValueAsClass(FName("TargetClass"), AAIController::StaticClass());
    // An enum key takes a plain number; the asset names no enum type for it.
    Blackboard->SetValueAsEnum(FName("State"), 5);

    EXPECT_EQ(Blackboard->GetValueAsFloat(FName("CoolDown")), 1.5f);
    EXPECT_EQ(Blackboard->GetValueAsVector(FName("NextWayPoint")), FVector(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Blackboard->GetValueAsInt(FName("Ammo")), 12);
    EXPECT_TRUE(Blackboard->GetValueAsBool(FName("Alerted")));
    EXPECT_EQ(Blackboard->GetValueAsRotator(FName("Facing")), FRotator(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(Blackboard->GetValueAsName(FName("Squad")), FName("Alpha"));
    EXPECT_TRUE(Blackboard->GetValueAsString(FName("Callsign")).Equals("Rex"));
    EXPECT_EQ(Blackboard->GetValueAsObject(FName("Target")), Owner);
    EXPECT_EQ(Blackboard->GetValueAsClass(FName("TargetClass")).Get(), AAIController::StaticClass());
    EXPECT_EQ(Blackboard->GetValueAsEnum(FName("State")), 5);
    for (const FName Key : Keys)
    {
        EXPECT_TRUE(Blackboard->FindValue(Key)->IsSet()) << Key.ToString();
    }
    // Also covers the reads at the top: reading an unset key is not an error.
    EXPECT_THAT(GetErrors(), IsEmpty());
}

// The read, the write and the clear each report one error, hence three. The list is taken before
// GetKeyID is called, so the count says nothing about that lookup.
TEST_F(AIBlackboardComponent, AnUnknownKeyReadsAsZeroAndIsReportedByName)
{
    EXPECT_EQ(Blackboard->GetValueAsFloat(FName("Morale")), 0.0f);
    Blackboard->SetValueAsFloat(FName("Morale"), 3.0f);
    Blackboard->ClearValue(FName("Morale"));

    const std::vector<std::string> Errors = GetErrors();
    ASSERT_EQ(Errors.size(), 3u);
    EXPECT_THAT(Errors[0], HasSubstr("no blackboard key 'Morale' in BB_Robot"));
    EXPECT_EQ(Blackboard->GetKeyID(FName("Morale")), FBlackboard::InvalidKey);
}

// The write, the read and the IsVectorValueSet query each report the wrong type, which makes three
// errors. The float read comes before the count, so it is shown to add none, and it still finds
// 2.0.
TEST_F(AIBlackboardComponent, AKeyUsedAsAnotherTypeKeepsItsValueAndIsReported)
{
    Blackboard->SetValueAsFloat(FName("CoolDown"), 2.0f);

    Blackboard->SetValueAsVector(FName("CoolDown"), FVector(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Blackboard->GetValueAsVector(FName("CoolDown")), FVector::ZeroVector);
    EXPECT_FALSE(Blackboard->IsVectorValueSet(FName("CoolDown")));

    EXPECT_EQ(Blackboard->GetValueAsFloat(FName("CoolDown")), 2.0f);
    const std::vector<std::string> Errors = GetErrors();
    ASSERT_EQ(Errors.size(), 3u);
    EXPECT_THAT(Errors[0], HasSubstr("blackboard key 'CoolDown' holds a Float, not a Vector"));
}

// Being set is kept apart from the value, so a written zero vector differs from no vector at all.
TEST_F(AIBlackboardComponent, AVectorIsSetOnceWrittenEvenAsZeroUntilCleared)
{
    const FName Key("NextWayPoint");
    EXPECT_FALSE(Blackboard->IsVectorValueSet(Key));

    Blackboard->SetValueAsVector(Key, FVector::ZeroVector);
    EXPECT_TRUE(Blackboard->IsVectorValueSet(Key));

    // A non-zero vector goes in first, so that reading zero after the clear proves the value went
    // away and not just its set state.
    Blackboard->SetValueAsVector(Key, FVector(5.0f, 0.0f, 0.0f));
    Blackboard->ClearValue(Key);
    EXPECT_FALSE(Blackboard->IsVectorValueSet(Key));
    EXPECT_EQ(Blackboard->GetValueAsVector(Key), FVector::ZeroVector);
}

// Nothing writes to the blackboard after Destroy, so the key becomes unset through the state of
// the object it refers to.
TEST_F(AIBlackboardComponent, ADestroyedObjectReadsAsNone)
{
    AAIController* Target = Spawn<AAIController>();
    Blackboard->SetValueAsObject(FName("Target"), Target);

    Target->Destroy();

    EXPECT_EQ(Blackboard->GetValueAsObject(FName("Target")), nullptr);
    EXPECT_FALSE(Blackboard->FindValue(FName("Target"))->IsSet());
}

// CoolDown is in both assets, so reading 0 instead of 2 shows that values are not carried over by
// name. Ammo is only in the child asset, so its ID is gone.
TEST_F(AIBlackboardComponent, InitialisingAgainStartsEveryKeyOver)
{
    Blackboard->SetValueAsFloat(FName("CoolDown"), 2.0f);
    UBlackboardData* Base = Load<UBlackboardData>("BB_Base");

    ASSERT_TRUE(Blackboard->InitializeBlackboard(*Base));

    EXPECT_EQ(Blackboard->GetBlackboardAsset(), Base);
    EXPECT_EQ(Blackboard->GetValueAsFloat(FName("CoolDown")), 0.0f);
    EXPECT_EQ(Blackboard->GetKeyID(FName("Ammo")), FBlackboard::InvalidKey);
}

TEST_F(AIBlackboardComponent, AnAssetWhoseKeysClashIsRefusedAndTheOldOneKept)
{
    // Built in memory because loading such a file would already fail. Filling Keys directly leaves
    // it to InitializeBlackboard to find the clash.
    UBlackboardData* Clashing = NewObject<UBlackboardData>(nullptr, FName("BB_Clashing"));
    Clashing->Keys = {{FName("A"), EBlackboardKeyType::Int}, {FName("A"), EBlackboardKeyType::Float}};

    EXPECT_FALSE(Blackboard->InitializeBlackboard(*Clashing));

    // The refusal must come before the component lets go of its present asset.
    EXPECT_EQ(Blackboard->GetBlackboardAsset()->GetName(), FString("BB_Robot"));
    EXPECT_THAT(GetErrors(),
                ElementsAre(HasSubstr("cannot use blackboard BB_Clashing: key 'A' is defined twice")));
    // The asset was made without an outer, so the test gives it up itself.
    Clashing->MarkPendingKill();
}

// InitializeBlackboard is not called on this component. A read still returns false, and its one
// error says there is no asset where it would otherwise name one.
TEST_F(AIBlackboardComponent, ABlackboardWithoutAssetHasNoKey)
{
    UBlackboardComponent* Empty = NewObject<UBlackboardComponent>(Owner);

    EXPECT_FALSE(Empty->GetValueAsBool(FName("Alerted")));

    EXPECT_THAT(GetErrors(),
                ElementsAre(HasSubstr("no blackboard key 'Alerted' in a blackboard that has no asset")));
}
} // namespace

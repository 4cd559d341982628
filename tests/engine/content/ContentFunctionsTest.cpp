/*
 * Checks how content functions reach their parameters and how they are registered by name. A
 * parameter block provides the storage for one call of an event, and the script parameters give
 * access to it by name and type. Misuse returns null or false and logs an error, which the tests
 * count.
 */
#include "engine/content/ContentFunctions.h"
#include "engine/log/EventLog.h"
#include "engine/object/Function.h"
#include "tests/support/engine/ContentTestClasses.h"

#include <gtest/gtest.h>

namespace
{
class ContentFunctions : public ::testing::Test
{
protected:
    // The counts below are exact, so errors left in the shared log by other tests must go first.
    void SetUp() override { FEventLog::Get().Clear(); }

    static UFunction* Event(const char* Name)
    {
        return UContentTestPawn::StaticClass()->FindFunctionByName(FName(Name));
    }
    static int32 ErrorCount() { return FEventLog::Get().GetEventsOfKind(FName("Error")).Num(); }
};

TEST_F(ContentFunctions, ParametersByNameAndType)
{
    FParamBlock Block(Event("DeathHandle"));
    // Params works on the block's memory, so the block has to outlive it.
    FScriptParams Params(*Event("DeathHandle"), Block.GetData());
    int32* Cause = Params.Get<int32>(FName("Cause"));
    ASSERT_NE(Cause, nullptr);
    *Cause = 4;
    // A second lookup sees the 4, because Get points into the block and does not hand out a copy.
    EXPECT_EQ(*Params.Get<int32>(FName("Cause")), 4);
    EXPECT_EQ(ErrorCount(), 0);

    // Three refusals, one error each: a wrong type, an unknown name, and a return value for an
    // event that has none.
    EXPECT_EQ(Params.Get<float>(FName("Cause")), nullptr);
    EXPECT_EQ(Params.Get<int32>(FName("Reason")), nullptr);
    EXPECT_FALSE(Params.SetReturnValue<int32>(1));
    EXPECT_EQ(ErrorCount(), 3);
}

TEST_F(ContentFunctions, ReturnValueIsSetByType)
{
    FParamBlock Block(Event("GetScore"));
    FScriptParams Params(*Event("GetScore"), Block.GetData());
    EXPECT_TRUE(Params.SetReturnValue<int32>(12));
    // The return value is stored in the block as a parameter named ReturnValue.
    EXPECT_EQ(*Params.Get<int32>(FName("ReturnValue")), 12);
    EXPECT_FALSE(Params.SetReturnValue<float>(1.0f));
}

TEST_F(ContentFunctions, NamesAreUnique)
{
    const FContentFunction* Registered = FContentFunctions::Find(FName("ContentTestCountDeath"));
    ASSERT_NE(Registered, nullptr);
    // The name is already taken, so this registration is reported as an error.
    FContentFunctions::Register(FName("ContentTestCountDeath"), [](UObject*, FScriptParams&) {});
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_EQ(FContentFunctions::Find(FName("NoSuchFunction")), nullptr);
}
} // namespace

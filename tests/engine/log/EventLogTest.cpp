/*
 * Checks the two ways the event log works: keeping events for later reading, or handing them to a
 * listener and keeping none. The log is one shared object, so the fixture clears it around each
 * test.
 */
#include "engine/log/EventLog.h"

#include <gtest/gtest.h>

namespace
{
class EventLog : public ::testing::Test
{
protected:
    void SetUp() override { FEventLog::Get().Clear(); }
    void TearDown() override
    {
        // The listener of a test captures a local array by reference, so it must be gone before
        // another test records anything.
        FEventLog::Get().SetListener(nullptr);
        FEventLog::Get().Clear();
    }
};

TEST_F(EventLog, KeepsEventsForItsReaders)
{
    FEventLog::Get().Record(FName("Spawn"), "Door_1", {{"Class", "Door"}});
    FEventLog::Get().Error("broken");

    ASSERT_EQ(FEventLog::Get().GetEvents().Num(), 2);
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Error")).Num(), 1);
    EXPECT_TRUE(FEventLog::Get().GetEvents()[0].FindField("Class")->Equals("Door"));
}

TEST_F(EventLog, WhileAListenerTakesTheEventsItKeepsNone)
{
    TArray<FString> Heard;
    FEventLog::Get().SetListener(
        [&Heard](const FLogEvent& Event)
        {
            Heard.Add(Event.Text);
            // A listener may record events of its own.
            if (Event.Kind == FName("Spawn"))
            {
                FEventLog::Get().Record(FName("Echo"), "echo of " + Event.Text);
            }
        });
    for (int32 Index = 0; Index < 1000; ++Index)
    {
        FEventLog::Get().Record(FName("Spawn"), FString::Printf("Actor_%d", Index));
    }

    // Each of the 1000 Spawn events adds one Echo, which makes 2000. An Echo fails the kind check
    // in the listener, so the nesting ends there.
    EXPECT_EQ(Heard.Num(), 2000);
    EXPECT_TRUE(Heard[1].Equals("echo of Actor_0")) << *Heard[1];
    EXPECT_TRUE(FEventLog::Get().GetEvents().IsEmpty()) << "a streamed log holds no events";

    FEventLog::Get().SetListener(nullptr);
    FEventLog::Get().Record(FName("Spawn"), "Kept");
    EXPECT_EQ(FEventLog::Get().GetEvents().Num(), 1);
}
} // namespace

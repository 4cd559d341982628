/*
 * Checks the engine's on-screen debug messages: their record in the event log, their order,
 * replacement by key, expiry and clearing. The fixture adds messages to a bare engine object,
 * moves time on by calling Tick with chosen seconds, and reads back the displayed texts from top
 * to bottom. The display tests depend on BQ_SHIPPING, while the log record is expected in either
 * build. A last test checks that the engine's Tick also drives its world.
 */
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/Engine.h"
#include "engine/world/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WorldDebugMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine object is made here without UEngine::Init, so the registered classes have to
        // be processed before NewObject can use them.
        ProcessRegisteredReflection();
        FEventLog::Get().Clear();
        Engine = NewObject<UEngine>();
    }
    void TearDown() override { DestroyAllObjects(); }

    void Show(int32 Key, const char* Text, float Time = 5.0f, bool bNewerOnTop = true)
    {
        Engine->AddOnScreenDebugMessage(Key, Time, FColor::Red, FString(Text), bNewerOnTop);
    }

    // Lists the texts in display order; the first element is the top line.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> Texts;
        for (const FScreenMessageString& Message : Engine->GetOnScreenDebugMessages())
        {
            Texts.push_back(Message.ScreenMessage.ToStd());
        }
        return Texts;
    }

    UEngine* Engine = nullptr;
};

TEST_F(WorldDebugMessages, EveryMessageIsRecordedWithItsColourAndTime)
{
    Engine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Green, "feu");

    const TArray<FLogEvent> Events = FEventLog::Get().GetEventsOfKind(FName("DebugMessage"));
    ASSERT_EQ(Events.Num(), 1);
    EXPECT_EQ(Events[0].Text, FString("feu"));
    EXPECT_EQ(*Events[0].FindField("Color"), FColor::Green.ToString());
    // The log holds field values as text, so 5.0f is compared as "5.0" and the key as "-1".
    EXPECT_EQ(*Events[0].FindField("TimeToDisplay"), FString("5.0"));
    EXPECT_EQ(*Events[0].FindField("Key"), FString("-1"));
}

#ifndef BQ_SHIPPING

// Two equal texts with key -1 stay two lines; they are not merged.
TEST_F(WorldDebugMessages, KeyMinusOneAlwaysAddsALineNewestOnTop)
{
    Show(-1, "touche");
    Show(-1, "touche");
    Show(-1, "touche rien");

    EXPECT_THAT(Shown(), ElementsAre("touche rien", "touche", "touche"));
    const FScreenMessageString& Top = Engine->GetOnScreenDebugMessages()[0];
    EXPECT_EQ(Top.DisplayColor, FColor::Red);
    EXPECT_FLOAT_EQ(Top.TimeToDisplay, 5.0f);
    EXPECT_FLOAT_EQ(Top.TimeRemaining, 5.0f);
}

TEST_F(WorldDebugMessages, AMessageWithAKeyReplacesTheOneWithThatKeyInItsPlace)
{
    Show(7, "first");
    Show(-1, "other");
    // Lowers the first message's remaining time from 5 to 4 seconds. The 5.0 expected below shows
    // that replacing a message restarts its time.
    Engine->Tick(1.0f);
    Show(7, "second");

    // "other" was added on top of "first", which left key 7 at index 1. The replacement stays
    // there although it is newer.
    EXPECT_THAT(Shown(), ElementsAre("other", "second"));
    EXPECT_FLOAT_EQ(Engine->GetOnScreenDebugMessages()[1].TimeRemaining, 5.0f);
}

TEST_F(WorldDebugMessages, AnOlderOnTopMessageGoesToTheBottom)
{
    Show(-1, "a");
    Show(-1, "b", 5.0f, false);

    EXPECT_THAT(Shown(), ElementsAre("a", "b"));
}

TEST_F(WorldDebugMessages, MessagesGoOnceTheirTimeIsUp)
{
    Show(-1, "long", 3.0f);
    Show(-1, "short", 1.0f);

    // Leaves 0.5 of the short message's 1.0 seconds and 2.5 of the long one's 3.0. The next half
    // second brings the short one to exactly zero, which is enough to remove it, and the last 2.0
    // seconds do the same for the long one.
    Engine->Tick(0.5f);
    EXPECT_THAT(Shown(), ElementsAre("short", "long"));
    EXPECT_FLOAT_EQ(Engine->GetOnScreenDebugMessages()[1].TimeRemaining, 2.5f);
    Engine->Tick(0.5f);
    EXPECT_THAT(Shown(), ElementsAre("long"));
    Engine->Tick(2.0f);
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(WorldDebugMessages, ClearingRemovesEveryMessage)
{
    Show(-1, "a");
    Show(3, "b");

    Engine->ClearOnScreenDebugMessages();

    EXPECT_THAT(Shown(), IsEmpty());
}

#else

TEST_F(WorldDebugMessages, AShippingBuildDisplaysNothing)
{
    Show(-1, "touche");

    EXPECT_THAT(Shown(), IsEmpty());
}

#endif

TEST_F(WorldDebugMessages, TheEngineFrameTicksItsWorld)
{
    UWorld* World = UWorld::CreateWorld(FName("EngineWorld"));
    Engine->SetWorld(World);

    Engine->Tick(0.5f);

    EXPECT_EQ(Engine->GetWorld(), World);
    EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 0.5f);
    // Destroying the world and collecting garbage must clear the engine's reference to it, so
    // GetWorld returns null and not a freed object.
    World->DestroyWorld();
    CollectGarbage();
    EXPECT_EQ(Engine->GetWorld(), nullptr);
}

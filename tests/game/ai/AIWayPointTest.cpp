/*
 * Checks how a way point turns into its record: each test spawns a way point, edits or damages it,
 * calls MakeRecord and compares the copy field by field. Two further tests leave the actor aside
 * and use the reflection data of the record type, to check how it is constructed in raw memory and
 * which fields content can see.
 */
#include "game/ai/AIWayPoint.h"
#include "engine/object/Property.h"
#include "tests/game/ai/GameAIWorldTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
class GameAIWayPoint : public FGameAIWorldTest
{
};

TEST_F(GameAIWayPoint, AnUneditedWayPointRecordsItsPlacementInTheDefaultArea)
{
    const AAIWayPoint* WayPoint = Spawn<AAIWayPoint>(FVector(100, -200, 30), FRotator(0, 90, 0));
    EXPECT_EQ(WayPoint->GetRootComponent(), WayPoint->transform);
    EXPECT_FALSE(WayPoint->PrimaryActorTick.bCanEverTick);

    const FAIWayPointData Record = WayPoint->MakeRecord();
    EXPECT_EQ(Record.pos, FVector(100, -200, 30));
    EXPECT_NEAR(Record.baseRotation.Yaw, 90.0f, 1e-3f);
    EXPECT_NEAR(Record.baseRotation.Pitch, 0.0f, 1e-3f);
    EXPECT_TRUE(Record.area.Equals("default"));
    EXPECT_EQ(Record.timer, 2.0f);
    EXPECT_EQ(Record.orderInPath, 0);
}

TEST_F(GameAIWayPoint, RecordsAreSnapshotsOfTheEditedValues)
{
    AAIWayPoint* WayPoint = Spawn<AAIWayPoint>(FVector(5, 5, 5));
    WayPoint->area = "Hangar";
    WayPoint->timer = 0.5f;
    WayPoint->orderInPath = 3;
    // The record is taken between two rounds of edits, so it must keep the values of the first
    // round: "Hangar" and (5, 5, 5), not "Elsewhere" and (50, 0, 0).
    const FAIWayPointData Record = WayPoint->MakeRecord();
    WayPoint->area = "Elsewhere";
    WayPoint->SetActorLocation(FVector(50, 0, 0));
    EXPECT_TRUE(Record.area.Equals("Hangar"));
    EXPECT_EQ(Record.timer, 0.5f);
    EXPECT_EQ(Record.orderInPath, 3);
    EXPECT_EQ(Record.pos, FVector(5, 5, 5));
}

TEST_F(GameAIWayPoint, AWayPointWithoutRootRecordsTheOrigin)
{
    // Placement and rotation are nonzero, so the zeros expected below can only come from the
    // missing root.
    AAIWayPoint* WayPoint = Spawn<AAIWayPoint>(FVector(100, 0, 0), FRotator(10, 20, 30));
    WayPoint->transform->DestroyComponent();
    ASSERT_EQ(WayPoint->GetRootComponent(), nullptr);
    const FAIWayPointData Record = WayPoint->MakeRecord();
    EXPECT_EQ(Record.pos, FVector::ZeroVector);
    EXPECT_EQ(Record.baseRotation, FRotator::ZeroRotator);
}

TEST_F(GameAIWayPoint, TheDefaultRecordIsAllZero)
{
    // As the engine constructs it for content: in memory that held something else before.
    alignas(FAIWayPointData) unsigned char Storage[sizeof(FAIWayPointData)];
    // A field that construction leaves unwritten would keep the 0xAB bytes and fail its comparison
    // below.
    std::fill(std::begin(Storage), std::end(Storage), 0xAB);
    const FPropertyType& Type = FAIWayPointData::StaticStruct()->GetValueType();
    Type.Construct(Storage);
    const FAIWayPointData& Record = *reinterpret_cast<FAIWayPointData*>(Storage);
    EXPECT_EQ(Record.pos, FVector::ZeroVector);
    EXPECT_TRUE(Record.area.IsEmpty());
    EXPECT_EQ(Record.baseRotation, FRotator::ZeroRotator);
    EXPECT_EQ(Record.timer, 0.0f);
    EXPECT_EQ(Record.orderInPath, 0);
    // Storage is a plain byte array, so no destructor runs by itself; the strings and other
    // members of the record are released here.
    Type.Destruct(Storage);
}

TEST_F(GameAIWayPoint, ContentSeesEveryFieldOfTheRecordButItsStep)
{
    TArray<FString> Names;
    for (const FProperty* Property : FAIWayPointData::StaticStruct()->GetOwnProperties())
    {
        Names.Add(Property->GetName());
    }
    // ElementsAre also fixes the order of the names. The step is orderInPath, which the C++ tests
    // above read but reflection does not list.
    EXPECT_THAT(Names, ElementsAre("pos", "area", "baseRotation", "timer"));
}
} // namespace

/*
 * Checks the order queue of the AI controller: where GiveOrder puts an order, and what the calls
 * that replace, remove or clear orders leave behind. Orders are made with a marker in stopTime,
 * queued, acted upon, and then drained from the front into a list that is compared with the
 * expected sequence. A table of cases covers the flags of GiveOrder. Further tests check that
 * orders are copied deeply and that the queue can be driven through calls by name.
 */
#include "game/ai/BQ_AIController.h"
#include "engine/object/ScriptCall.h"
#include "tests/game/ai/GameAIWorldTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// An order told apart from the others by its stopTime.
FAIOrder MakeOrder(EAIOrderType Type, float Marker)
{
    FAIOrder Order;
    Order.type = Type;
    Order.stopTime = Marker;
    return Order;
}

// The two values that identify an order in these tests. Comparing these instead of whole orders
// keeps the expected lists short; the test on overwriting looks at the other fields.
struct FMarkedOrder
{
    EAIOrderType Type;
    float Marker;

    bool operator==(const FMarkedOrder& Other) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FMarkedOrder. Without it a failed comparison would print raw bytes.
void PrintTo(const FMarkedOrder& Order, std::ostream* Out)
{
    *Out << "(type " << int(Order.Type) << ", #" << Order.Marker << ")";
}

class GameAIOrderQueue : public FGameAIWorldTest
{
protected:
    void SetUp() override
    {
        FGameAIWorldTest::SetUp();
        Controller = Spawn<ABQ_AIController>();
    }

    // Appends the orders in the given sequence. The last flag must be true: without it a second
    // order of a type already queued would be dropped, and {SEEK, 1}, {SEEK, 2} would leave only
    // the first.
    void Queue(const std::vector<FMarkedOrder>& Orders)
    {
        for (const FMarkedOrder& Order : Orders)
        {
            Controller->GiveOrder(MakeOrder(Order.Type, Order.Marker), false, false, true);
        }
    }

    // Empties the queue through the current order, front first.
    std::vector<FAIOrder> TakeQueue()
    {
        // This consumes the queue, so a test can call it once per filled queue. The loop ends
        // because each pass removes the order it has just copied.
        std::vector<FAIOrder> Orders;
        while (Controller->HasOrder())
        {
            Orders.push_back(Controller->GetCurrentOrder());
            Controller->RemoveCurrentOrder();
        }
        return Orders;
    }

    std::vector<FMarkedOrder> TakeMarkedQueue()
    {
        std::vector<FMarkedOrder> Marked;
        for (const FAIOrder& Order : TakeQueue())
        {
            Marked.push_back({Order.type, Order.stopTime});
        }
        return Marked;
    }

    ABQ_AIController* Controller = nullptr;
};

TEST_F(GameAIOrderQueue, AnEmptyQueueGivesTheAllZeroOrder)
{
    EXPECT_FALSE(Controller->HasOrder());
    // Asking an empty queue is allowed and gives a default order. As that one has the type SEEK,
    // only HasOrder tells it from a real order.
    const FAIOrder Order = Controller->GetCurrentOrder();
    EXPECT_EQ(Order.type, SEEK);
    EXPECT_FALSE(Order.deletedWhenPlayerIsSpotted);
    EXPECT_TRUE(Order.seekPos.IsEmpty());
    EXPECT_EQ(Order.trackPos, FVector::ZeroVector);
    EXPECT_EQ(Order.gotoPos, FVector::ZeroVector);
    EXPECT_EQ(Order.stopTime, 0.0f);
    EXPECT_FALSE(Order.hasArrived);
    EXPECT_EQ(Order.timer, 0.0f);
    EXPECT_EQ(Order.baseRotation, FRotator::ZeroRotator);
    EXPECT_FALSE(Order.suspicious);
}

// One row of the table: the queue before the call, the three flags in the order GiveOrder takes
// them, and the queue after it.
struct FGiveOrderCase
{
    const char* Name;
    std::vector<FMarkedOrder> Before;
    bool bIsPriority;
    bool bIsReplacing;
    bool bIsPriorityOverExistingOrder;
    std::vector<FMarkedOrder> After;
};

// The given order is a SEEK order marked 9. Where the queue holds SEEK orders, the first of them is not at
// the front, so that overwriting in place can be told from inserting at the front.
const FMarkedOrder Track1{TRACK, 1}, Seek2{SEEK, 2}, Check3{CHECK, 3}, Seek3{SEEK, 3}, Given{SEEK, 9};
// If no order of the same type is queued, bIsPriority alone picks front or back. If there is one,
// bIsPriorityOverExistingOrder decides first: when false, the new order is dropped. When true,
// bIsReplacing overwrites the first order of that type where it stands, whatever bIsPriority says,
// so Track1, Seek2, Seek3 becomes Track1, Given, Seek3. Without bIsReplacing the order is added at
// the front or back by bIsPriority.
const FGiveOrderCase GiveOrderCases[] = {
    {"EmptyQueueAnyFlags", {}, false, false, false, {Given}},
    {"EmptyQueuePriorityAndReplacing", {}, true, true, false, {Given}},
    {"NoSameTypeBackWhatever", {Track1, Check3}, false, true, false, {Track1, Check3, Given}},
    {"NoSameTypeBack", {Track1, Check3}, false, false, true, {Track1, Check3, Given}},
    {"NoSameTypeFront", {Track1, Check3}, true, false, false, {Given, Track1, Check3}},
    {"NoSameTypeFrontWhatever", {Track1, Check3}, true, true, true, {Given, Track1, Check3}},
    {"SameTypeDroppedPlain", {Track1, Seek2, Seek3}, false, false, false, {Track1, Seek2, Seek3}},
    {"SameTypeDroppedPriority", {Track1, Seek2, Seek3}, true, false, false, {Track1, Seek2, Seek3}},
    {"SameTypeDroppedReplacing", {Track1, Seek2, Seek3}, false, true, false, {Track1, Seek2, Seek3}},
    {"SameTypeDroppedPriorityReplacing", {Track1, Seek2, Seek3}, true, true, false, {Track1, Seek2, Seek3}},
    {"SameTypeOverwrittenInPlace", {Track1, Seek2, Seek3}, false, true, true, {Track1, Given, Seek3}},
    {"SameTypeOverwrittenInPlaceNotMoved", {Track1, Seek2, Seek3}, true, true, true, {Track1, Given, Seek3}},
    {"SameTypeAddedAtBack", {Track1, Seek2, Seek3}, false, false, true, {Track1, Seek2, Seek3, Given}},
    {"SameTypeAddedAtFront", {Track1, Seek2, Seek3}, true, false, true, {Given, Track1, Seek2, Seek3}},
};

// Adds the case parameter to the queue fixture, so the table runs with the same controller set-up
// and helpers as the plain tests.
class GameAIGiveOrder : public GameAIOrderQueue, public ::testing::WithParamInterface<FGiveOrderCase>
{
};

TEST_P(GameAIGiveOrder, InsertsMergesOrDropsByTheFlags)
{
    const FGiveOrderCase& Case = GetParam();
    Queue(Case.Before);
    Controller->GiveOrder(MakeOrder(Given.Type, Given.Marker), Case.bIsPriority, Case.bIsReplacing,
                          Case.bIsPriorityOverExistingOrder);
    EXPECT_THAT(TakeMarkedQueue(), ElementsAreArray(Case.After));
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(GameAIOrderFlags, GameAIGiveOrder, ::testing::ValuesIn(GiveOrderCases),
                         [](const ::testing::TestParamInfo<FGiveOrderCase>& Info)
                         { return Info.param.Name; });

TEST_F(GameAIOrderQueue, AnOverwrittenOrderTakesEveryFieldOfTheNewOne)
{
    FAIOrder Old = MakeOrder(TRACK, 1);
    // The old order sets fields that the new one leaves at their defaults. Merging instead of
    // overwriting would let suspicious, hasArrived or the two old points survive.
    Old.seekPos = {FVector(1, 1, 1), FVector(2, 2, 2)};
    Old.suspicious = true;
    Old.hasArrived = true;
    Controller->GiveOrder(Old, false, false, true);

    FAIOrder New = MakeOrder(TRACK, 7);
    New.deletedWhenPlayerIsSpotted = true;
    New.seekPos = {FVector(5, 0, 0)};
    New.trackPos = FVector(10, 20, 30);
    New.gotoPos = FVector(-1, -2, -3);
    New.timer = 4.0f;
    New.baseRotation = FRotator(0, 90, 0);
    // A TRACK order is already queued, so these flags overwrite it in place and the queue keeps
    // its length of one.
    Controller->GiveOrder(New, true, true, true);

    const std::vector<FAIOrder> Orders = TakeQueue();
    ASSERT_EQ(Orders.size(), 1u);
    const FAIOrder& Order = Orders[0];
    EXPECT_EQ(Order.stopTime, 7.0f);
    EXPECT_TRUE(Order.deletedWhenPlayerIsSpotted);
    EXPECT_EQ(Order.seekPos, (TArray<FVector>{FVector(5, 0, 0)}));
    EXPECT_EQ(Order.trackPos, FVector(10, 20, 30));
    EXPECT_EQ(Order.gotoPos, FVector(-1, -2, -3));
    EXPECT_EQ(Order.timer, 4.0f);
    EXPECT_EQ(Order.baseRotation, FRotator(0, 90, 0));
    EXPECT_FALSE(Order.suspicious);
    EXPECT_FALSE(Order.hasArrived);
}

TEST_F(GameAIOrderQueue, ReplaceCurrentOrderChangesOnlyTheFrontOfAQueueThatHasOne)
{
    // On an empty queue the call does nothing; in particular it does not add the order.
    Controller->ReplaceCurrentOrder(MakeOrder(TRACK, 1));
    EXPECT_FALSE(Controller->HasOrder());

    Queue({{SEEK, 1}, {SEEK, 2}});
    // The type may change as well: the front turns from SEEK into CHECK, and the second order
    // stays untouched.
    Controller->ReplaceCurrentOrder(MakeOrder(CHECK, 5));
    EXPECT_THAT(TakeMarkedQueue(), ElementsAre(FMarkedOrder{CHECK, 5}, FMarkedOrder{SEEK, 2}));
}

TEST_F(GameAIOrderQueue, RemoveOrdersOfTypeKeepsTheOthersInOrder)
{
    Queue({{SEEK, 1}, {TRACK, 2}, {SEEK, 3}, {CHECK, 4}, {SEEK, 5}});
    // No GOTO order is queued, so this call must change nothing. The SEEK orders removed next
    // stand at the front, in the middle and at the back.
    Controller->RemoveOrdersOfType(GOTO);
    Controller->RemoveOrdersOfType(SEEK);
    EXPECT_THAT(TakeMarkedQueue(), ElementsAre(FMarkedOrder{TRACK, 2}, FMarkedOrder{CHECK, 4}));
}

TEST_F(GameAIOrderQueue, ClearOrdersRemovesTheOrdersDeletedWhenThePlayerIsSpotted)
{
    // Orders 1, 2 and 4 are to go. Two of them are neighbours, so a removal that skips the element
    // after a deleted one would be noticed.
    for (const auto& [Marker, bDeleted] : {std::pair{1, true}, {2, true}, {3, false}, {4, true}, {5, false}})
    {
        // The remainder varies the type: 3 gives CHECK, and 5 gives 5 % 4 = 1, which is TRACK.
        // Types do not matter to ClearOrders, only the flag does.
        FAIOrder Order = MakeOrder(EAIOrderType(Marker % 4), float(Marker));
        Order.deletedWhenPlayerIsSpotted = bDeleted;
        // Markers 1 and 5 share a type, so the last flag is needed to keep the fifth order from
        // being dropped.
        Controller->GiveOrder(Order, false, false, true);
    }
    Controller->ClearOrders();
    EXPECT_THAT(TakeMarkedQueue(), ElementsAre(FMarkedOrder{CHECK, 3}, FMarkedOrder{TRACK, 5}));
}

TEST_F(GameAIOrderQueue, OrdersNeverShareTheirPointLists)
{
    FAIOrder Given = MakeOrder(SEEK, 1);
    Given.seekPos = {FVector(1, 0, 0), FVector(2, 0, 0)};
    Controller->GiveOrder(Given, false, false, false);
    // Changes the caller's list after the order was given; the queued order must still have two
    // points.
    Given.seekPos.Add(FVector(3, 0, 0));

    FAIOrder Current = Controller->GetCurrentOrder();
    // Writing to the returned order must not reach the queue either, which the second
    // GetCurrentOrder call shows.
    Current.seekPos[0] = FVector(9, 9, 9);
    EXPECT_EQ(Controller->GetCurrentOrder().seekPos, (TArray<FVector>{FVector(1, 0, 0), FVector(2, 0, 0)}));

    // The reflected copy, as content and the engine make it, is deep as well.
    FAIOrder Copy;
    FAIOrder::StaticStruct()->GetValueType().Copy(&Copy, &Current);
    // Empties the source after the copy. A list shared between the two would leave Copy without
    // points as well.
    Current.seekPos.Empty();
    EXPECT_EQ(Copy.seekPos.Num(), 2);
}

TEST_F(GameAIOrderQueue, ContentCallsTheQueueByName)
{
    FAIOrder Order = MakeOrder(TRACK, 3);
    ASSERT_TRUE(CallFunctionByName(Controller, FName("GiveOrder"), Order, true, false, false));
    // Given with priority, so it goes in front of the TRACK order and is the current one, marked
    // 4, in the next call.
    ASSERT_TRUE(CallFunctionByName(Controller, FName("GiveOrder"), MakeOrder(SEEK, 4), true, false, false));
    FAIOrder Current;
    ASSERT_TRUE(CallFunctionByNameWithResult(Controller, FName("GetCurrentOrder"), Current));
    EXPECT_EQ(Current.stopTime, 4.0f);
    // Removes the SEEK order in front, which leaves the TRACK order marked 3 as the only one.
    ASSERT_TRUE(CallFunctionByName(Controller, FName("RemoveOrdersOfType"), TEnumAsByte<EAIOrderType>(SEEK)));
    bool bHasOrder = false;
    ASSERT_TRUE(CallFunctionByNameWithResult(Controller, FName("HasOrder"), bHasOrder));
    EXPECT_TRUE(bHasOrder);
    EXPECT_THAT(TakeMarkedQueue(), ElementsAre(FMarkedOrder{TRACK, 3}));
}
} // namespace

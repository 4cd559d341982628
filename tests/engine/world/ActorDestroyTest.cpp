/*
 * Checks how an actor's life ends: by Destroy, with its world, or when its life span runs out.
 * Destruction has two stages, which the tests watch separately: the actor is invalid and out of
 * the world at once, while its memory stays until a garbage collection. The journal shows the
 * order of the end-of-play calls, and the event log shows which ends count as a destruction.
 */
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/GameplayStatics.h"
#include "tests/engine/world/WorldTestActors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WorldActorDestroy : public FWorldTest
{
protected:
    void SetUp() override
    {
        FWorldTest::SetUp();
        A = SpawnTestActor(World, "A");
        B = SpawnTestActor(World, "B");
        World->BeginPlay();
        // Cleared after play begins, so that the lists expected below hold just what the test
        // causes.
        WorldTestJournal().clear();
    }

    AWorldTestActor* A = nullptr;
    AWorldTestActor* B = nullptr;
};

TEST_F(WorldActorDestroy, TheActorIsGoneAtOnceAndFreedByALaterCollection)
{
    // B refers to A so that the test can follow what becomes of a reference to a dead actor.
    B->Target = A;
    const TWeakObjectPtr<AActor> WeakActor(A);
    const TWeakObjectPtr<UActorComponent> WeakComponent(A->Ticker);
    const int32 LiveObjects = GetUObjectArray().NumLive();

    EXPECT_TRUE(A->Destroy());

    EXPECT_FALSE(WeakActor.IsValid());
    EXPECT_FALSE(WeakComponent.IsValid());
    // A may still be read through its raw pointer here, since no collection has freed it yet.
    EXPECT_TRUE(A->IsPendingKillPending());
    EXPECT_THAT(World->GetActors(), ElementsAre(B));
    TArray<AActor*> Found;
    UGameplayStatics::GetAllActorsOfClass(World, AWorldTestActor::StaticClass(), Found);
    EXPECT_THAT(Found, ElementsAre(B));

    // One death is too few for a collection: the frame leaves it allocated and marked, and the reference
    // that names it names no freed memory.
    World->Tick(0.1f);
    EXPECT_FALSE(WeakActor.IsValid());
    EXPECT_EQ(GetUObjectArray().NumLive(), LiveObjects);
    EXPECT_FALSE(IsValid(B->Target));

    CollectGarbage();
    // The collection sets the reference to null as it frees the actor, so B is not left pointing
    // at freed memory.
    EXPECT_EQ(B->Target, nullptr);
    // The drop of three fits A itself with its Root and its Ticker.
    EXPECT_EQ(GetUObjectArray().NumLive(), LiveObjects - 3);
}

TEST_F(WorldActorDestroy, PlayEndsOnceAndTheDestructionIsRecordedOnce)
{
    EXPECT_TRUE(A->Destroy());
    // Destroying a dying actor again also returns true but must add nothing: the journal and the
    // event log below hold one destruction.
    EXPECT_TRUE(A->Destroy());

    EXPECT_THAT(WorldTestJournal(),
                ElementsAre("A.Ticker.EndPlay Destroyed", "A.EndPlay Destroyed", "A.Destroyed"));
    const TArray<FLogEvent> Destroys = FEventLog::Get().GetEventsOfKind(FName("Destroy"));
    ASSERT_EQ(Destroys.Num(), 1);
    EXPECT_EQ(Destroys[0].Text, FString("A"));
    ASSERT_NE(Destroys[0].FindField("Class"), nullptr);
    EXPECT_EQ(*Destroys[0].FindField("Class"), FString("WorldTestActor"));
}

TEST_F(WorldActorDestroy, ComponentsOfOtherActorsAttachedToItStayWhereTheyAre)
{
    B->SetActorLocation(FVector(0.0f, 0.0f, 50.0f));
    A->SetActorLocation(FVector(100.0f, 0.0f, 0.0f));
    ASSERT_TRUE(B->AttachToComponent(A->Root, FAttachmentTransformRules::KeepRelativeTransform));
    // B keeps (0, 0, 50) as its offset from A at (100, 0, 0), which puts it at (100, 0, 50).
    EXPECT_TRUE(B->GetActorLocation().Equals(FVector(100.0f, 0.0f, 50.0f)));

    A->Destroy();

    EXPECT_EQ(B->Root->GetAttachParent(), nullptr);
    // Detaching keeps the world location; had the offset been kept instead, B would have jumped
    // back to (0, 0, 50).
    EXPECT_TRUE(B->GetActorLocation().Equals(FVector(100.0f, 0.0f, 50.0f)));
    World->Tick(0.1f);
    // With no parent left, the location set is the location read, with no offset of A's added.
    B->SetActorLocation(FVector::ZeroVector);
    EXPECT_EQ(B->GetActorLocation(), FVector::ZeroVector);
}

TEST_F(WorldActorDestroy, DestroyingTheWorldEndsEveryActorsPlayForThatReason)
{
    const TWeakObjectPtr<UWorld> WeakWorld(World);

    World->DestroyWorld(EEndPlayReason::Quit);

    // The end of the world ends play for the components and then their actor, in spawn order, but
    // it is no destruction of the actors: there is no "Destroyed" entry and no Destroy event.
    EXPECT_THAT(WorldTestJournal(), ElementsAre("A.Ticker.EndPlay Quit", "A.EndPlay Quit",
                                                "B.Ticker.EndPlay Quit", "B.EndPlay Quit"));
    EXPECT_FALSE(WeakWorld.IsValid());
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Destroy")).IsEmpty());
}

// Leaves play not yet begun, so that a test can set an actor's initial life span first.
class WorldLifeSpan : public FWorldTest
{
};

TEST_F(WorldLifeSpan, TheActorIsDestroyedWhenItsInitialLifeSpanRunsOut)
{
    AWorldTestActor* A = SpawnTestActor(World, "A");
    // Must be set before BeginPlay, which starts the countdown from it.
    A->InitialLifeSpan = 1.0f;
    const TWeakObjectPtr<AActor> Weak(A);
    World->BeginPlay();
    EXPECT_FLOAT_EQ(A->GetLifeSpan(), 1.0f);

    World->Tick(0.5f);
    World->Tick(0.25f);
    ASSERT_TRUE(Weak.IsValid());
    // 1.0 - 0.5 - 0.25 leaves 0.25, which the next tick uses up exactly; the actor dies in that
    // same tick.
    EXPECT_FLOAT_EQ(A->GetLifeSpan(), 0.25f);

    World->Tick(0.25f);
    EXPECT_FALSE(Weak.IsValid());
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Destroy")).Num(), 1);
}

TEST_F(WorldLifeSpan, SetLifeSpanReplacesItAndZeroCancelsIt)
{
    AWorldTestActor* A = SpawnTestActor(World, "A");
    World->BeginPlay();
    const TWeakObjectPtr<AActor> Weak(A);

    A->SetLifeSpan(0.5f);
    World->Tick(0.25f);
    // Starts a full 0.5 again. After the next tick 0.25 is left, whereas the first span would have
    // run out there.
    A->SetLifeSpan(0.5f);
    World->Tick(0.25f);
    EXPECT_TRUE(Weak.IsValid());
    // Zero means no limit, not an immediate end, so even a whole second more does not kill the
    // actor.
    A->SetLifeSpan(0.0f);
    EXPECT_FLOAT_EQ(A->GetLifeSpan(), 0.0f);
    World->Tick(1.0f);
    EXPECT_TRUE(Weak.IsValid());
}

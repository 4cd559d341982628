/*
 * Moves, switches and resizes two overlapping shapes in a collision world and checks which overlap
 * events come out, and in what order. The recorder turns each delegate call into one line of text,
 * so a test compares a whole sequence with a list of strings. The fixture starts with the ball
 * clear of the trigger and subscribes the recorder to both sides, which is why one pair normally
 * yields four entries: two from components, then two from actors. Tests clear the journal between
 * steps so that it holds just the events of the next change.
 */
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Notes every overlap event of the components and actors it listens to, in order.
class UOverlapRecorder : public UObject
{
    // The macro has to declare RegisterReflection, since the class body does not and the
    // definition follows outside it.
    GENERATED_BODY(UOverlapRecorder, UObject)

public:
    std::vector<std::string> Events;

    void Listen(AActor* Actor, UPrimitiveComponent* Component)
    {
        Component->OnComponentBeginOverlap.AddDynamic(this, &UOverlapRecorder::OnBegin);
        Component->OnComponentEndOverlap.AddDynamic(this, &UOverlapRecorder::OnEnd);
        Actor->OnActorBeginOverlap.AddDynamic(this, &UOverlapRecorder::OnActorBegin);
        Actor->OnActorEndOverlap.AddDynamic(this, &UOverlapRecorder::OnActorEnd);
    }

    void OnBegin(UPrimitiveComponent* Overlapped, AActor* /*OtherActor*/, UPrimitiveComponent* Other,
                 int32 /*OtherBodyIndex*/, bool /*bFromSweep*/, const FHitResult& /*SweepResult*/)
    {
        Events.push_back("begin " + Name(Overlapped) + " " + Name(Other));
    }
    void OnEnd(UPrimitiveComponent* Overlapped, AActor* /*OtherActor*/, UPrimitiveComponent* Other,
               int32 /*OtherBodyIndex*/)
    {
        Events.push_back("end " + Name(Overlapped) + " " + Name(Other));
    }
    void OnActorBegin(AActor* Overlapped, AActor* Other)
    {
        Events.push_back("actor begin " + Name(Overlapped) + " " + Name(Other));
    }
    void OnActorEnd(AActor* Overlapped, AActor* Other)
    {
        Events.push_back("actor end " + Name(Overlapped) + " " + Name(Other));
    }

private:
    // An actor has no actor among its outers and gives its bare name, such as "Ball"; a component
    // gets its actor's name in front, such as "Ball.Sphere". The expected strings in the tests
    // depend on this form.
    static std::string Name(const UObject* Object)
    {
        const UObject* Owner = Object->GetTypedOuter<AActor>();
        return (Owner ? std::string(*Owner->GetName()) + "." : std::string()) + *Object->GetName();
    }
};
IMPLEMENT_CLASS(UOverlapRecorder, "/Script/EngineTests")
void UOverlapRecorder::RegisterReflection(TClassBuilder<UOverlapRecorder>& Builder)
{
    // The names follow the parameter lists in order, one for each parameter, so a changed handler
    // signature needs the same change here.
    Builder
        .Function(
            "OnBegin", &UOverlapRecorder::OnBegin,
            {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"})
        .Function("OnEnd", &UOverlapRecorder::OnEnd,
                  {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"})
        .Function("OnActorBegin", &UOverlapRecorder::OnActorBegin, {"OverlappedActor", "OtherActor"})
        .Function("OnActorEnd", &UOverlapRecorder::OnActorEnd, {"OverlappedActor", "OtherActor"});
}

namespace
{
using Journal = std::vector<std::string>;

class PhysicsOverlapEvents : public FCollisionWorldTest
{
protected:
    // The trigger spans z 0 to 200 and the ball, of radius 20 at z 400, ends at 380, so nothing
    // overlaps yet and the journal starts empty.
    void SetUp() override
    {
        FCollisionWorldTest::SetUp();
        Recorder = NewObject<UOverlapRecorder>();
        Trigger = SpawnCollisionTestBox(*World, FVector(0.0f, 0.0f, 100.0f), FVector(100.0f),
                                        FName("Trigger"), FName("Trigger"));
        Ball = SpawnCollisionTestSphere(*World, FVector(0.0f, 0.0f, 400.0f), 20.0f, FName("Pawn"),
                                        FName("Ball"));
        Recorder->Listen(Trigger, Trigger->Box);
        Recorder->Listen(Ball, Ball->Sphere);
    }

    UOverlapRecorder* Recorder = nullptr;
    ACollisionTestBox* Trigger = nullptr;
    ACollisionTestSphere* Ball = nullptr;
};

TEST_F(PhysicsOverlapEvents, MovingInAndOutBeginsAndEndsOnBothSides)
{
    // The ball now spans z 130 to 170, inside the box. The component that moved reports first,
    // then its partner, and the actor events follow in the same order.
    Ball->SetActorLocation(FVector(0.0f, 50.0f, 150.0f));
    EXPECT_EQ(Recorder->Events, (Journal{"begin Ball.Sphere Trigger.Box", "begin Trigger.Box Ball.Sphere",
                                         "actor begin Ball Trigger", "actor begin Trigger Ball"}));
    EXPECT_TRUE(Trigger->Box->IsOverlappingComponent(Ball->Sphere));
    EXPECT_TRUE(Ball->Sphere->IsOverlappingActor(Trigger));
    TArray<AActor*> Actors;
    Trigger->Box->GetOverlappingActors(Actors);
    EXPECT_EQ(Actors, TArray<AActor*>{Ball});
    // The same array is passed again while it still holds the ball, so this also shows that a
    // query without matches empties its output.
    Trigger->Box->GetOverlappingActors(Actors, ACollisionTestBox::StaticClass());
    EXPECT_TRUE(Actors.IsEmpty());

    Recorder->Events.clear();
    // Still inside after the move: a pair that goes on overlapping must not begin a second time.
    Ball->SetActorLocation(FVector(0.0f, 60.0f, 160.0f));
    EXPECT_TRUE(Recorder->Events.empty());

    Ball->SetActorLocation(FVector(500.0f, 0.0f, 100.0f));
    EXPECT_EQ(Recorder->Events, (Journal{"end Ball.Sphere Trigger.Box", "end Trigger.Box Ball.Sphere",
                                         "actor end Ball Trigger", "actor end Trigger Ball"}));
    EXPECT_FALSE(Trigger->Box->IsOverlappingComponent(Ball->Sphere));
}

TEST_F(PhysicsOverlapEvents, DisablingCollisionEndsTheOverlapsBeforeItReturns)
{
    // Put the ball in the middle of the trigger, then drop the begin events so that the ends stand
    // alone.
    Ball->SetActorLocation(FVector(0.0f, 0.0f, 100.0f));
    Recorder->Events.clear();
    Trigger->Box->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    // Here the trigger is the side that changed, so its events come first, the reverse of the
    // order when the ball moves.
    EXPECT_EQ(Recorder->Events, (Journal{"end Trigger.Box Ball.Sphere", "end Ball.Sphere Trigger.Box",
                                         "actor end Trigger Ball", "actor end Ball Trigger"}));

    Recorder->Events.clear();
    // Neither shape has moved, so turning queries back on must itself look for overlaps and report
    // the pair anew.
    Trigger->Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    EXPECT_EQ(Recorder->Events.size(), 4u);
    EXPECT_EQ(Recorder->Events.front(), "begin Trigger.Box Ball.Sphere");
}

TEST_F(PhysicsOverlapEvents, SwitchingOverlapEventsOrTheProfileEndsAndBegins)
{
    Ball->SetActorLocation(FVector(0.0f, 0.0f, 100.0f));
    Recorder->Events.clear();
    Ball->Sphere->SetGenerateOverlapEvents(false);
    EXPECT_EQ(Recorder->Events.front(), "end Ball.Sphere Trigger.Box");
    Ball->Sphere->SetGenerateOverlapEvents(true);
    // The journal was not cleared after the ends, so the last entry is the one that shows the new
    // begin sequence ran to its finish.
    EXPECT_EQ(Recorder->Events.back(), "actor begin Trigger Ball");

    // Both blocking each other is a collision, not an overlap.
    Recorder->Events.clear();
    Trigger->Box->SetCollisionProfileName(FName("BlockAll"));
    EXPECT_EQ(Recorder->Events.front(), "end Trigger.Box Ball.Sphere");
    EXPECT_FALSE(Trigger->Box->IsOverlappingComponent(Ball->Sphere));
}

TEST_F(PhysicsOverlapEvents, IgnoringEitherSideMeansNoOverlap)
{
    // The ball ignores the trigger's object type, which is enough to prevent the overlap although
    // the trigger's own settings are untouched.
    Ball->Sphere->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Ignore);
    Ball->SetActorLocation(FVector(0.0f, 0.0f, 100.0f));
    EXPECT_TRUE(Recorder->Events.empty());
    // The ball now blocks but the trigger still just overlaps. The weaker of the two responses
    // decides, so the pair overlaps and all four events arrive without a move.
    Ball->Sphere->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
    EXPECT_EQ(Recorder->Events.size(), 4u);
}

TEST_F(PhysicsOverlapEvents, ActorEventsComeWithTheFirstAndTheLastPair)
{
    // The ball is the outer of the new component, which makes the recorder name it "Ball.Second".
    auto* Second = NewObject<USphereComponent>(Ball, USphereComponent::StaticClass(), FName("Second"));
    Second->InitSphereRadius(20.0f);
    Second->SetCollisionProfileName(FName("Pawn"));
    Second->SetupAttachment(Ball->Sphere);
    Second->SetRelativeLocation(FVector(0.0f, 0.0f, 50.0f));
    Second->RegisterComponent();
    // Just the begin event is bound for this component, so its own end never reaches the journal;
    // the trigger's end event does.
    Second->OnComponentBeginOverlap.AddDynamic(Recorder, &UOverlapRecorder::OnBegin);

    // The first sphere lands at z 100 and the second, 50 higher, at 150. Both enter in one move,
    // giving two component pairs but a single actor begin.
    Ball->SetActorLocation(FVector(0.0f, 0.0f, 100.0f));
    const auto Count = [this](const std::string& Event)
    { return std::count(Recorder->Events.begin(), Recorder->Events.end(), Event); };
    EXPECT_EQ(Count("begin Ball.Second Trigger.Box"), 1);
    EXPECT_EQ(Count("begin Ball.Sphere Trigger.Box"), 1);
    EXPECT_EQ(Count("actor begin Trigger Ball"), 1);

    // The child moves with its parent and leaves first: the actors still overlap.
    Recorder->Events.clear();
    // The first sphere spans z 155 to 195 and stays under the trigger's top at 200; the second
    // spans 205 to 245 and is out.
    Ball->SetActorLocation(FVector(0.0f, 0.0f, 175.0f));
    EXPECT_EQ(Recorder->Events, (Journal{"end Trigger.Box Ball.Second"}));
    Ball->SetActorLocation(FVector(0.0f, 0.0f, 400.0f));
    EXPECT_EQ(Count("actor end Trigger Ball"), 1);
}

TEST_F(PhysicsOverlapEvents, RegisteringAndDestroyingBeginAndEnd)
{
    // This sphere spawns inside the trigger. Nobody listens to it, so the journal shows the
    // trigger's side alone.
    ACollisionTestSphere* Late =
        SpawnCollisionTestSphere(*World, FVector(50.0f, 0.0f, 100.0f), 10.0f, FName("Pawn"), FName("Late"));
    EXPECT_TRUE(Trigger->Box->IsOverlappingActor(Late));
    EXPECT_EQ(Recorder->Events.front(), "begin Trigger.Box Late.Sphere");

    Recorder->Events.clear();
    // Destroying an actor must end its overlaps at once, without waiting for a tick.
    Late->Destroy();
    EXPECT_EQ(Recorder->Events, (Journal{"end Trigger.Box Late.Sphere", "actor end Trigger Late"}));
    EXPECT_FALSE(Trigger->Box->IsOverlappingActor(Late));
}

TEST_F(PhysicsOverlapEvents, ChangingTheShapeUpdatesTheOverlaps)
{
    // The ball's lowest point is at 230 - 20 = 210, 10 above the trigger. With radius 40 it
    // reaches down to 190 and overlaps without moving.
    Ball->SetActorLocation(FVector(0.0f, 0.0f, 230.0f));
    EXPECT_TRUE(Recorder->Events.empty());
    Ball->Sphere->SetSphereRadius(40.0f);
    EXPECT_TRUE(Trigger->Box->IsOverlappingComponent(Ball->Sphere));
    // Passing false shrinks the sphere but leaves the overlaps as they were, so the stale pair
    // remains until UpdateOverlaps runs.
    Ball->Sphere->SetSphereRadius(20.0f, false);
    EXPECT_TRUE(Trigger->Box->IsOverlappingComponent(Ball->Sphere));
    Ball->Sphere->UpdateOverlaps();
    EXPECT_FALSE(Trigger->Box->IsOverlappingComponent(Ball->Sphere));
}
} // namespace

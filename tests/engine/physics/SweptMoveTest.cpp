/*
 * Moves a sphere along X towards a wall, through actor and component calls, and checks where it
 * stops, what the returned hit says and which hit events are raised. One recorder object is bound
 * to the hit delegates of both the sphere and the wall's box, so its single list also shows the
 * order in which the two were told. The fixture places the sphere anew for each test, 500 short of
 * the wall face at X 1500.
 */
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <gtest/gtest.h>

// Keeps the values of every hit event it receives.
class UHitRecorder : public UObject
{
    GENERATED_BODY(UHitRecorder, UObject)

public:
    // Holds the hit by value, since the handler is only lent a reference that need not outlive the
    // call.
    struct FHitEvent
    {
        UPrimitiveComponent* HitComponent;
        AActor* OtherActor;
        UPrimitiveComponent* OtherComp;
        FVector NormalImpulse;
        FHitResult Hit;
    };
    TArray<FHitEvent> Events;

    void OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
               FVector NormalImpulse, const FHitResult& Hit)
    {
        Events.Add({HitComponent, OtherActor, OtherComp, NormalImpulse, Hit});
    }
};
IMPLEMENT_CLASS(UHitRecorder, "/Script/EngineTests")
void UHitRecorder::RegisterReflection(TClassBuilder<UHitRecorder>& Builder)
{
    // The names stand in the order of the handler's parameters, one for each of the five.
    Builder.Function("OnHit", &UHitRecorder::OnHit,
                     {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
}

namespace
{
constexpr float Tolerance = 0.1f;

class PhysicsSweptMove : public FCollisionWorldTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: the scene and the sphere are both spawned into World.
        FCollisionWorldTest::SetUp();
        Scene = BuildCollisionTestScene(*World);
        Ball = SpawnCollisionTestSphere(*World, FVector(1000.0f, 0.0f, 300.0f), 20.0f, FName("Projectile"));
        Recorder = NewObject<UHitRecorder>();
        // Binding both sides to the same recorder lets a test tell one event from two, and which
        // came first.
        Ball->Sphere->OnComponentHit.AddDynamic(Recorder, &UHitRecorder::OnHit);
        Scene.Wall->Box->OnComponentHit.AddDynamic(Recorder, &UHitRecorder::OnHit);
    }

    FCollisionTestScene Scene;
    ACollisionTestSphere* Ball = nullptr;
    UHitRecorder* Recorder = nullptr;
};

// The sphere of radius 20 touches the face at 1500 with its centre at 1480, and is left 0.1 before
// that, at 1479.9. From 1000 towards 2000 this is 479.9 of 1000, a time of 0.4799.
TEST_F(PhysicsSweptMove, StopsShortOfTheFirstBlockAndRaisesTheHitOnBothComponents)
{
    FHitResult Hit;
    Ball->SetActorLocation(FVector(2000.0f, 0.0f, 300.0f), true, &Hit);
    ASSERT_TRUE(Hit.bBlockingHit);
    EXPECT_NEAR(Ball->GetActorLocation().X, 1480.0f - 0.1f, Tolerance);
    // The hit carries the pulled-back place where the actor really ends, so the two are compared
    // exactly, while the impact point stays on the wall.
    EXPECT_EQ(Hit.Location, Ball->GetActorLocation());
    EXPECT_NEAR(Hit.ImpactPoint.X, 1500.0f, Tolerance);
    EXPECT_EQ(Hit.GetComponent(), Scene.Wall->Box);
    EXPECT_NEAR(Hit.Time, 479.9f / 1000.0f, 1e-3f);

    // Asserted rather than expected, because both entries are indexed below. The mover's event
    // comes first, then that of the struck component.
    ASSERT_EQ(Recorder->Events.Num(), 2);
    const UHitRecorder::FHitEvent& Mover = Recorder->Events[0];
    EXPECT_EQ(Mover.HitComponent, Ball->Sphere);
    EXPECT_EQ(Mover.OtherActor, Scene.Wall);
    EXPECT_EQ(Mover.OtherComp, Scene.Wall->Box);
    EXPECT_EQ(Mover.NormalImpulse, FVector::ZeroVector);
    EXPECT_TRUE(Mover.Hit.ImpactNormal.Equals(FVector(-1.0f, 0.0f, 0.0f), 0.02f)) << Mover.Hit.ImpactNormal;
    EXPECT_EQ(Mover.Hit.ImpactPoint, Hit.ImpactPoint);

    const UHitRecorder::FHitEvent& Struck = Recorder->Events[1];
    EXPECT_EQ(Struck.HitComponent, Scene.Wall->Box);
    EXPECT_EQ(Struck.OtherActor, Ball);
    EXPECT_EQ(Struck.OtherComp, Ball->Sphere);
    // The struck side gets the same hit seen from its own side: both normals are turned round,
    // here from -X to +X.
    EXPECT_EQ(Struck.Hit.ImpactNormal, -Mover.Hit.ImpactNormal);
    EXPECT_EQ(Struck.Hit.Normal, -Mover.Hit.Normal);
}

TEST_F(PhysicsSweptMove, PassesWhatItDoesNotBlockBothWays)
{
    // Only the sphere's own response is lowered to overlap; the wall is left as it was, and that
    // is enough to let the sphere through without an event.
    Ball->Sphere->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Overlap);
    FHitResult Hit;
    Ball->SetActorLocation(FVector(2000.0f, 0.0f, 300.0f), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Ball->GetActorLocation(), FVector(2000.0f, 0.0f, 300.0f));
    EXPECT_TRUE(Recorder->Events.IsEmpty());
}

TEST_F(PhysicsSweptMove, WithoutSweepItGoesThrough)
{
    FHitResult Hit;
    // The same move as in the blocked case, with the sweep flag off, so the target is reached
    // whatever lies between.
    Ball->SetActorLocation(FVector(2000.0f, 0.0f, 300.0f), false, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Ball->GetActorLocation(), FVector(2000.0f, 0.0f, 300.0f));
}

TEST_F(PhysicsSweptMove, StartingInsideBlocksUnlessTheMoveLeadsOut)
{
    // With its centre at 1490 the sphere reaches 1510, 10 deep into the wall. From there a swept
    // move further in is refused and leaves it in place, while one of the same length back out
    // runs in full to 1390.
    Ball->SetActorLocation(FVector(1490.0f, 0.0f, 300.0f));
    FHitResult Hit;
    EXPECT_FALSE(Ball->Sphere->MoveComponent(FVector(100.0f, 0.0f, 0.0f), FQuat::Identity, true, &Hit));
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_EQ(Ball->GetActorLocation(), FVector(1490.0f, 0.0f, 300.0f));

    EXPECT_TRUE(Ball->Sphere->MoveComponent(FVector(-100.0f, 0.0f, 0.0f), FQuat::Identity, true, &Hit));
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Ball->GetActorLocation(), FVector(1390.0f, 0.0f, 300.0f));
}

TEST_F(PhysicsSweptMove, TheOwnActorsComponentsDoNotBlock)
{
    auto* Shield = NewObject<UBoxComponent>(Ball, UBoxComponent::StaticClass(), FName("Shield"));
    Shield->InitBoxExtent(FVector(5.0f, 50.0f, 50.0f));
    Shield->SetCollisionProfileName(FName("BlockAll"));
    Shield->SetupAttachment(Ball->Sphere);
    // The shield spans X 1095 to 1105, right in the way of a sweep from 1000 to 1200. The move
    // ends well before the wall, so a blocking hit could only come from the shield.
    Shield->SetRelativeLocation(FVector(100.0f, 0.0f, 0.0f));
    Shield->RegisterComponent();
    FHitResult Hit;
    Ball->SetActorLocation(FVector(1200.0f, 0.0f, 300.0f), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
}
} // namespace

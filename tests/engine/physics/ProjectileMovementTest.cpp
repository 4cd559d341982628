/*
 * Fires bullets through a world with a floor, a wall and a box, and checks their launch, fall,
 * impact and end of life. Each test spawns a bullet through Fire or a deferred spawn, advances the
 * world with Tick and then reads the movement component and what the bullet noted. The bullet's
 * constructor binds its handlers and sets its speed, so movement settings changed between the
 * deferred spawn and FinishSpawning are in place when the flight starts.
 */
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/ProjectileMovementComponent.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <gtest/gtest.h>

// A bullet: a sphere of radius 5 with the "Projectile" profile, flown by a projectile movement at 3000
// units per second, living 3 seconds. It notes its hits and its stop.
class ATestBullet : public AActor
{
    GENERATED_BODY(ATestBullet, AActor)

public:
    // The sphere is both the root and the component being moved, so the actor's location is the
    // sphere's centre.
    ATestBullet()
    {
        Sphere = CreateDefaultSubobject<USphereComponent>(FName("SphereComp"));
        Sphere->InitSphereRadius(5.0f);
        Sphere->SetCollisionProfileName(FName("Projectile"));
        Sphere->OnComponentHit.AddDynamic(this, &ATestBullet::OnHit);
        RootComponent = Sphere;
        Movement = CreateDefaultSubobject<UProjectileMovementComponent>(FName("ProjectileComp"));
        Movement->UpdatedComponent = Sphere;
        Movement->InitialSpeed = 3000.0f;
        Movement->OnProjectileStop.AddDynamic(this, &ATestBullet::OnStop);
        InitialLifeSpan = 3.0f;
    }

    void OnHit(UPrimitiveComponent* /*HitComp*/, AActor* OtherActor, UPrimitiveComponent* /*OtherComp*/,
               FVector /*NormalImpulse*/, const FHitResult& Hit)
    {
        HitActors.Add(OtherActor);
        HitLocation = Hit.Location;
    }
    void OnStop(const FHitResult& /*ImpactResult*/) { ++Stops; }

    USphereComponent* Sphere = nullptr;
    UProjectileMovementComponent* Movement = nullptr;
    // One entry for each hit event, so the length also shows whether a bullet hit more than once.
    TArray<AActor*> HitActors;
    FVector HitLocation;
    int32 Stops = 0;
};
IMPLEMENT_CLASS(ATestBullet, "/Script/EngineTests")
void ATestBullet::RegisterReflection(TClassBuilder<ATestBullet>& Builder)
{
    Builder
        .Function("OnHit", &ATestBullet::OnHit,
                  {"HitComp", "OtherActor", "OtherComp", "NormalImpulse", "Hit"})
        .Function("OnStop", &ATestBullet::OnStop, {"ImpactResult"});
}

namespace
{
class PhysicsProjectileMovement : public FCollisionWorldTest
{
protected:
    void SetUp() override
    {
        FCollisionWorldTest::SetUp();
        Scene = BuildCollisionTestScene(*World);
    }

    // Spawning is deferred because MaxSpeed has to be set before the bullet launches. Zero does
    // not hold the bullet still: it still leaves at 3000, so zero means no limit.
    ATestBullet* Fire(const FVector& Location, const FRotator& Rotation = FRotator::ZeroRotator,
                      float MaxSpeed = 0.0f)
    {
        const FTransform Place(Rotation, Location);
        auto* Bullet = World->SpawnActorDeferred<ATestBullet>(ATestBullet::StaticClass(), Place);
        Bullet->Movement->MaxSpeed = MaxSpeed;
        Bullet->FinishSpawning(Place);
        return Bullet;
    }

    FCollisionTestScene Scene;
};

TEST_F(PhysicsProjectileMovement, LaunchesAlongItsForwardDirectionAtTheInitialSpeed)
{
    // A yaw of 90 degrees turns the forward direction from +X to +Y, so the whole 3000 must show
    // up in Y.
    ATestBullet* Bullet = Fire(FVector(0.0f, 0.0f, 500.0f), FRotator(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(Bullet->Movement->Velocity.Equals(FVector(0.0f, 3000.0f, 0.0f), 0.01f))
        << Bullet->Movement->Velocity;
}

TEST_F(PhysicsProjectileMovement, WithoutAnUpdatedComponentItMovesTheOwnersRoot)
{
    const FTransform Place(FVector(0.0f, 0.0f, 500.0f));
    auto* Bullet = World->SpawnActorDeferred<ATestBullet>(ATestBullet::StaticClass(), Place);
    // Undo what the constructor set while the spawn is still unfinished, so that finishing it has
    // to fall back to the root component.
    Bullet->Movement->UpdatedComponent = nullptr;
    Bullet->FinishSpawning(Place);
    EXPECT_EQ(Bullet->Movement->UpdatedComponent, Bullet->Sphere);
    // 3000 units per second for 0.1 s is 300 units along X; gravity changes just Z.
    World->Tick(0.1f);
    EXPECT_NEAR(Bullet->GetActorLocation().X, 300.0f, 0.01f);
}

TEST_F(PhysicsProjectileMovement, HitsAWall1500AwayWithinAHalfSecondFrameHavingFallenUnderGravity)
{
    ATestBullet* Bullet = Fire(FVector(0.0f, 0.0f, 500.0f));
    // One frame would carry the bullet 1500 units, past the point of contact, so the hit has to be
    // found within the frame.
    World->Tick(0.5f);
    ASSERT_EQ(Bullet->HitActors, TArray<AActor*>{Scene.Wall});
    EXPECT_EQ(Bullet->Stops, 1);
    // The sphere's surface meets the wall's face when its centre is at 1495, after 1495 / 3000 s.
    const float FlightTime = 1495.0f / 3000.0f;
    // The centre may rest slightly short of contact, about 0.1 before 1495.
    EXPECT_NEAR(Bullet->HitLocation.X, 1495.0f - 0.1f, 0.2f);
    // The fall counts up to the moment of impact and not to the end of the frame: 490 * 0.4983 *
    // 0.4983 is about 121.7 units.
    EXPECT_NEAR(500.0f - Bullet->HitLocation.Z, 0.5f * 980.0f * FlightTime * FlightTime, 1.0f);
    EXPECT_EQ(Bullet->GetActorLocation(), Bullet->HitLocation);

    // Stopped for good.
    EXPECT_EQ(Bullet->Movement->Velocity, FVector::ZeroVector);
    // Stopping releases the moved component, so the next tick has nothing to move and the bullet
    // stays at the hit.
    EXPECT_EQ(Bullet->Movement->UpdatedComponent, nullptr);
    World->Tick(0.5f);
    EXPECT_EQ(Bullet->GetActorLocation(), Bullet->HitLocation);
}

TEST_F(PhysicsProjectileMovement, AFastShotDoesNotPassThroughAThinWall)
{
    // The wall is 2 units thick, with its near face at x -399. The centre stops a radius before
    // it, at -399 + 5 = -394, although the frame could cover 3000 units.
    SpawnCollisionTestBox(*World, FVector(-400.0f, 0.0f, 500.0f), FVector(1.0f, 100.0f, 100.0f));
    ATestBullet* Bullet = Fire(FVector(0.0f, 0.0f, 500.0f), FRotator(0.0f, 180.0f, 0.0f));
    World->Tick(1.0f);
    ASSERT_EQ(Bullet->HitActors.Num(), 1);
    EXPECT_NEAR(Bullet->GetActorLocation().X, -394.0f, 0.5f);
}

TEST_F(PhysicsProjectileMovement, MaxSpeedLimitsTheSpeedGravityAdds)
{
    // Flying towards -X at this height keeps clear of the wall. Without the limit, 0.4 s of
    // gravity would add 392 downwards and give a speed of about 3025, well outside the tolerance.
    ATestBullet* Bullet = Fire(FVector(0.0f, 0.0f, 3000.0f), FRotator(0.0f, 180.0f, 0.0f), 3000.0f);
    World->Tick(0.4f);
    EXPECT_NEAR(Bullet->Movement->Velocity.Size(), 3000.0f, 0.5f);
    EXPECT_LT(Bullet->Movement->Velocity.Z, 0.0f);
}

TEST_F(PhysicsProjectileMovement, AShotThatHitsNothingGoesAtTheEndOfItsLifeSpan)
{
    // Straight up: gravity takes 2940 of the 3000 within 3 seconds, so the bullet is still rising
    // when its time ends and meets nothing.
    ATestBullet* Bullet = Fire(FVector(0.0f, 0.0f, 3000.0f), FRotator(90.0f, 0.0f, 0.0f));
    const TWeakObjectPtr<ATestBullet> Weak(Bullet);
    // 29 frames of 0.1 s make 2.9 s, just short of the life span of 3.
    for (int32 Frame = 0; Frame < 29; ++Frame)
    {
        World->Tick(0.1f);
    }
    ASSERT_TRUE(Weak.IsValid());
    EXPECT_TRUE(Bullet->HitActors.IsEmpty());
    // 0.11 instead of 0.1 brings the total to 3.01 s, so rounding in the summed frame times cannot
    // leave the bullet alive.
    World->Tick(0.11f);
    // After this the bullet's pointer may serve for comparison but must not be followed.
    EXPECT_FALSE(Weak.IsValid());
    EXPECT_FALSE(World->GetActors().Contains(Bullet));
}
} // namespace

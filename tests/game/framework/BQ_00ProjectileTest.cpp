/*
 * Checks the projectile's set-up, what a hit does to it and to the other actor, and how its life
 * ends. Most tests skip the flight and broadcast the sphere's hit event themselves, then look at
 * the damage the target received, the sounds the audio device recorded and the emitters on the
 * world settings. The last test lets the projectile fly into the target by ticking the world. A
 * parameterised fixture loads subclasses from temporary content to vary the damage.
 */
#include "game/framework/BQ_00Projectile.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/assets/SoundBase.h"
#include "engine/object/CoreTypeProperties.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/ParticleSystemComponent.h"
#include "engine/world/ProjectileMovementComponent.h"
#include "engine/world/SphereComponent.h"
#include "engine/world/WorldSettings.h"
#include "tests/support/game/DamageTestTarget.h"
#include "tests/support/engine/PlayingWorldTest.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

namespace
{
class GameProjectile : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        FPlayingWorldTest::SetUp();
        Sound = NewObject<USoundWave>(nullptr, FName("S_Impact"));
        Particles = NewObject<UParticleSystem>(nullptr, FName("P_Impact"));
        // Long enough for the effect to be still running after the half second ticked in the
        // damage test.
        Particles->Duration = 1.0f;
        // The target is placed by its base and reaches from X 380 to 420 across the line of
        // flight. The wall is placed by its centre, 500 units to the side, so a projectile flying
        // along +X does not meet it.
        Target = SpawnDamageTestTarget(*World, FVector(400, 0, 0), FVector(20, 50, 300));
        Wall = SpawnCollisionTestBox(*World, FVector(400, 500, 100), FVector(20, 50, 100));
    }

    // Spawns at (100, 0, 150) without rotation, so the projectile heads along +X for Target. With
    // bWithEffects false, the sound and particles stay as the class sets them.
    ABQ_00Projectile* SpawnProjectile(UClass* Class = ABQ_00Projectile::StaticClass(),
                                      bool bWithEffects = true)
    {
        auto* Projectile = World->SpawnActor<ABQ_00Projectile>(Class, FTransform(FVector(100, 0, 150)));
        if (Projectile && bWithEffects)
        {
            Projectile->ImpactSound = Sound;
            Projectile->ImpactParticles = Particles;
        }
        return Projectile;
    }

    // The hit as the engine reports it: through the sphere's hit event.
    static void ReportHit(ABQ_00Projectile* Projectile, AActor* OtherActor)
    {
        // The cast relies on the root being a primitive component; the first test checks that it
        // is the sphere. Without another actor, the event carries null for both the actor and its
        // component.
        auto* Sphere = static_cast<UPrimitiveComponent*>(Projectile->GetRootComponent());
        auto* OtherComp = OtherActor ? Cast<UPrimitiveComponent>(OtherActor->GetRootComponent()) : nullptr;
        Sphere->OnComponentHit.Broadcast(Sphere, OtherActor, OtherComp, FVector::ZeroVector, FHitResult());
    }

    const TArray<FPlayedSound>& Sounds() const { return World->GetAudioDevice().GetPlayedSounds(); }
    // Effects spawned at a location become components of the world settings actor, not of the
    // projectile, so they are collected there.
    TArray<UParticleSystemComponent*> Emitters() const
    {
        TArray<UParticleSystemComponent*> Found;
        AWorldSettings::FindOrSpawn(*World)->GetComponents(Found);
        return Found;
    }

    USoundBase* Sound = nullptr;
    UParticleSystem* Particles = nullptr;
    ADamageTestTarget* Target = nullptr;
    ACollisionTestBox* Wall = nullptr;
};

TEST_F(GameProjectile, IsASphereOfTheProjectileProfileFlownAt3000UnitsPerSecondFor3Seconds)
{
    ABQ_00Projectile* Projectile = SpawnProjectile();
    auto* Sphere = Cast<USphereComponent>(Projectile->GetRootComponent());
    ASSERT_NE(Sphere, nullptr);
    EXPECT_EQ(Sphere->GetFName(), FName("SphereComp"));
    EXPECT_FLOAT_EQ(Sphere->SphereRadius, 5.0f);
    EXPECT_EQ(Sphere->GetCollisionProfileName(), FName("Projectile"));
    // The tests that call ReportHit depend on this binding: without it their broadcast would reach
    // nobody.
    EXPECT_TRUE(Sphere->OnComponentHit.Contains(Projectile, FName("OnHit")));
    EXPECT_EQ(Sphere->GetWalkableSlopeOverride().GetWalkableSlopeBehavior(), WalkableSlope_Unwalkable);
    EXPECT_FLOAT_EQ(Sphere->GetWalkableSlopeOverride().GetWalkableSlopeAngle(), 0.0f);
    EXPECT_EQ(Sphere->CanCharacterStepUpOn, ECB_No);

    auto* Movement = Projectile->FindComponentByClass<UProjectileMovementComponent>();
    ASSERT_NE(Movement, nullptr);
    EXPECT_EQ(Movement->GetFName(), FName("ProjectileComp"));
    EXPECT_EQ(Movement->UpdatedComponent, Sphere);
    EXPECT_FLOAT_EQ(Movement->InitialSpeed, 3000.0f);
    EXPECT_FLOAT_EQ(Movement->MaxSpeed, 3000.0f);
    // The velocity is set by spawning alone, before any tick: the initial speed along the +X axis
    // of an unrotated actor.
    EXPECT_EQ(Movement->Velocity, FVector(3000, 0, 0));

    EXPECT_FLOAT_EQ(Projectile->InitialLifeSpan, 3.0f);
    EXPECT_FALSE(Projectile->PrimaryActorTick.bCanEverTick);
    int32 Damage = 0;
    ASSERT_TRUE(CallFunctionByNameWithResult(Projectile, FName("getDamage"), Damage));
    EXPECT_EQ(Damage, 25);
}

TEST_F(GameProjectile, AHitOnADamagableActorDealsItsDamageOnceBeforeTheEffectsAndDestroysIt)
{
    ABQ_00Projectile* Projectile = SpawnProjectile();
    // Read before the hit, which marks the projectile for destruction; sound and effect are
    // compared with this place.
    const FVector Location = Projectile->GetActorLocation();
    ReportHit(Projectile, Target);

    ASSERT_EQ(Target->Received.Num(), 1);
    EXPECT_EQ(Target->Received[0].Damage, 25);
    // The target notes how many sounds had played when the damage arrived, so zero proves that
    // damage comes before the effects.
    EXPECT_EQ(Target->Received[0].SoundsHeardBefore, 0);
    ASSERT_EQ(Sounds().Num(), 1);
    EXPECT_EQ(Sounds()[0].Sound.Get(), Sound);
    EXPECT_EQ(Sounds()[0].Location, Location);
    EXPECT_FLOAT_EQ(Sounds()[0].VolumeMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(Sounds()[0].PitchMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(Sounds()[0].StartTime, 0.0f);
    const TArray<UParticleSystemComponent*> Effects = Emitters();
    ASSERT_EQ(Effects.Num(), 1);
    EXPECT_EQ(Effects[0]->Template, Particles);
    EXPECT_EQ(Effects[0]->GetComponentLocation(), Location);
    EXPECT_EQ(Effects[0]->GetComponentRotation(), FRotator::ZeroRotator);
    EXPECT_EQ(Effects[0]->GetComponentScale(), FVector(1.0f));
    EXPECT_TRUE(Effects[0]->bAutoDestroy);
    EXPECT_TRUE(Projectile->IsPendingKillPending());

    // The effect is not the projectile's: it runs on after the projectile is gone.
    Tick(0.5f);
    ASSERT_EQ(Emitters().Num(), 1);
    EXPECT_TRUE(Emitters()[0]->IsActive());
}

TEST_F(GameProjectile, AHitOnAnActorWithoutTheInterfacePlaysTheEffectsAndDestroysIt)
{
    // Both rounds share one world. Sounds are therefore compared with the count before each round,
    // and the emitters are counted after the loop, where one for each round makes 2.
    for (bool bOtherIsProjectile : {false, true})
    {
        SCOPED_TRACE(bOtherIsProjectile ? "another projectile" : "a wall");
        const int32 SoundsBefore = Sounds().Num();
        ABQ_00Projectile* Projectile = SpawnProjectile();
        // The second projectile gets no sound or particles, so the one new sound can come only
        // from the first.
        AActor* Other = bOtherIsProjectile
                            ? static_cast<AActor*>(SpawnProjectile(ABQ_00Projectile::StaticClass(), false))
                            : Wall;
        ReportHit(Projectile, Other);
        EXPECT_EQ(Sounds().Num(), SoundsBefore + 1);
        EXPECT_TRUE(Projectile->IsPendingKillPending());
        EXPECT_FALSE(Other->IsPendingKillPending());
    }
    EXPECT_EQ(Emitters().Num(), 2);
    EXPECT_TRUE(Target->Received.IsEmpty());
}

TEST_F(GameProjectile, AHitWithoutAnotherActorChangesNothingUntilTheLifeSpanEnds)
{
    ABQ_00Projectile* Projectile = SpawnProjectile();
    TWeakObjectPtr<ABQ_00Projectile> Watched(Projectile);
    ReportHit(Projectile, nullptr);
    // A hit reported against the projectile itself is ignored just like one without an actor.
    ReportHit(Projectile, Projectile);
    EXPECT_FALSE(Projectile->IsPendingKillPending());
    EXPECT_TRUE(Sounds().IsEmpty());
    EXPECT_TRUE(Emitters().IsEmpty());

    // At Y -3000 the projectile flies clear of target and wall, so only its life span can end it.
    Projectile->GetRootComponent()->SetWorldLocation(FVector(0, -3000, 150));
    // 29 ticks of 0.1 s make 2.9 s, just short of the life span of 3 s. Two more make 3.1 s, which
    // leaves a tick on either side for rounding.
    Tick(0.1f, 29);
    EXPECT_TRUE(Watched.IsValid());
    Tick(0.1f, 2);
    EXPECT_FALSE(Watched.IsValid());
    EXPECT_TRUE(Sounds().IsEmpty());
}

TEST_F(GameProjectile, WithoutEffectsAHitOnlyDamagesAndDestroys)
{
    ABQ_00Projectile* Projectile = SpawnProjectile(ABQ_00Projectile::StaticClass(), false);
    ReportHit(Projectile, Target);
    EXPECT_EQ(Target->GetReceivedAmounts(), TArray<int32>{25});
    EXPECT_TRUE(Sounds().IsEmpty());
    EXPECT_TRUE(Emitters().IsEmpty());
    EXPECT_TRUE(Projectile->IsPendingKillPending());
}

// Adds the damage amount as a parameter to the same world, target and helpers.
class GameProjectileDamage : public GameProjectile, public testing::WithParamInterface<int32>
{
};

TEST_P(GameProjectileDamage, ASubclassDamageReachesTheTargetUnchanged)
{
    FTemporaryContent Content;
    // Describes a subclass as content whose only changed default is the damage; the registry below
    // turns it into a class that can be spawned.
    Content.Write("Bullet.json", FString::Printf(R"({"Kind": "Blueprint",
        "ParentClass": "/Script/BQ_00.BQ_00Projectile", "Defaults": {"damage": %d}})",
                                                 GetParam()));
    FContentRegistry Bullets(Content.GetRoot());
    FString Error;
    UClass* BulletClass = Bullets.LoadClass("/Game/Bullet", ABQ_00Projectile::StaticClass(), Error);
    ASSERT_NE(BulletClass, nullptr) << Error;
    ABQ_00Projectile* Projectile = SpawnProjectile(BulletClass);
    int32 Damage = 0;
    ASSERT_TRUE(CallFunctionByNameWithResult(Projectile, FName("getDamage"), Damage));
    // Checked on the instance before the hit, so that a wrong default is told apart from damage
    // changed on its way to the target.
    EXPECT_EQ(Damage, GetParam());
    ReportHit(Projectile, Target);
    EXPECT_EQ(Target->GetReceivedAmounts(), TArray<int32>{GetParam()});
}

// 40 differs from the class default of 25. 0 and -5 show that the amount is neither skipped nor
// clamped: the target still receives one call with exactly that number.
INSTANTIATE_TEST_SUITE_P(Amounts, GameProjectileDamage, testing::Values(40, 0, -5));

TEST_F(GameProjectile, FliesIntoWhatItHitsAndIsGoneAfterTheHit)
{
    ABQ_00Projectile* Projectile = SpawnProjectile();
    TWeakObjectPtr<ABQ_00Projectile> Watched(Projectile);
    // The target's face is 275 units ahead of the sphere's front.
    Tick(0.01f, 9);
    // Nine frames of 0.01 s at 3000 units per second cover 270 units, 5 short of the face.
    EXPECT_TRUE(Watched.IsValid());
    EXPECT_TRUE(Target->Received.IsEmpty());
    // The tenth frame would take the distance to 300 units, beyond the 275 to the face, so the hit
    // falls within these two frames.
    Tick(0.01f, 2);
    EXPECT_FALSE(Watched.IsValid());
    EXPECT_EQ(Target->GetReceivedAmounts(), TArray<int32>{25});
    ASSERT_EQ(Sounds().Num(), 1);
    // The face at X 380 less the radius of 5 gives 375. The sound plays where the sphere touched,
    // not where the full step would have ended.
    EXPECT_NEAR(Sounds()[0].Location.X, 375.0f, 1.0f);
}
} // namespace

#include "engine/assets/ParticleSystem.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/ParticleSystemComponent.h"
#include "engine/world/WorldSettings.h"
#include "game/framework/BQ_00Character.h"
#include "game/framework/BQ_00Projectile.h"
#include "game/framework/Weapon.h"
#include "tests/support/game/DamageTestTarget.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gtest/gtest.h>

// The player fires its gun at something 1,500 units ahead of the muzzle and the bullet flies there.
namespace
{
constexpr float FrameSeconds = 1.0f / 60.0f;
// One frame, and the rounding of the summed frame times.
constexpr float OneFrame = FrameSeconds + 1e-4f;
// The test player's muzzle, for a player at the origin facing +X.
const FVector MuzzleAtOrigin(70, 20, 40);
// A tall block whose face is 1,500 units ahead of the muzzle: the bullet drops on its way.
const FVector TargetBase(MuzzleAtOrigin.X + 1500.0f + 25.0f, 20.0f, -300.0f);
const FVector TargetHalfExtent(25, 100, 300);

class GamePlayerShot : public FPlayerWorldTest
{
protected:
    void SetUp() override
    {
        FPlayerWorldTest::SetUp();
        Player = SpawnPlayer();
    }

    // Fires and returns the bullet, which is at the muzzle.
    ABQ_00Projectile* Fire()
    {
        Player->weaponPlayer->Fire();
        TArray<AActor*> Bullets;
        UGameplayStatics::GetAllActorsOfClass(World, ABQ_00Projectile::StaticClass(), Bullets);
        EXPECT_EQ(Bullets.Num(), 1);
        return Bullets.IsEmpty() ? nullptr : static_cast<ABQ_00Projectile*>(Bullets[0]);
    }
    // Frames until the bullet is gone (at most Limit seconds); the game time then.
    float FlyUntilGone(const TWeakObjectPtr<ABQ_00Projectile>& Bullet, float Limit)
    {
        while (Bullet.IsValid() && World->GetTimeSeconds() < Limit)
        {
            Tick(FrameSeconds);
        }
        return World->GetTimeSeconds();
    }
    TArray<FPlayedSound> ImpactSounds() const
    {
        TArray<FPlayedSound> Found;
        for (const FPlayedSound& Played : World->GetAudioDevice().GetPlayedSounds())
        {
            if (Played.SoundName == FName("S_TestImpact"))
            {
                Found.Add(Played);
            }
        }
        return Found;
    }
    TArray<UParticleSystemComponent*> Emitters() const
    {
        TArray<UParticleSystemComponent*> Found;
        AWorldSettings::FindOrSpawn(*World)->GetComponents(Found);
        return Found;
    }

    ABQ_00Character* Player = nullptr;
};

TEST_F(GamePlayerShot, ABulletFromTheMuzzleReachesTheTargetInHalfASecondAndDealsItsDamageOnce)
{
    ADamageTestTarget* Target = SpawnDamageTestTarget(*World, TargetBase, TargetHalfExtent);
    ABQ_00Projectile* Bullet = Fire();
    ASSERT_NE(Bullet, nullptr);
    EXPECT_TRUE(Bullet->GetActorLocation().Equals(MuzzleAtOrigin, 1e-3f));

    const float ArrivalTime = FlyUntilGone(Bullet, 2.0f);
    EXPECT_NEAR(ArrivalTime, 0.5f, OneFrame);
    EXPECT_EQ(Target->GetReceivedAmounts(), TArray<int32>{25});

    const TArray<FPlayedSound> Impacts = ImpactSounds();
    ASSERT_EQ(Impacts.Num(), 1);
    const FVector ImpactAt = Impacts[0].Location;
    EXPECT_NEAR(ImpactAt.X, TargetBase.X - TargetHalfExtent.X - 5.0f, 1.0f) << "the sphere touches the face";
    EXPECT_NEAR(MuzzleAtOrigin.Z - ImpactAt.Z, 120.0f, 10.0f) << "gravity pulls the bullet down";
    const TArray<UParticleSystemComponent*> Effects = Emitters();
    ASSERT_EQ(Effects.Num(), 1);
    EXPECT_EQ(Effects[0]->Template->GetName(), FString("PS_TestImpact"));
    EXPECT_EQ(Effects[0]->GetComponentLocation(), ImpactAt);

    Tick(FrameSeconds, 30);
    EXPECT_EQ(Target->GetReceivedAmounts(), TArray<int32>{25});
}

TEST_F(GamePlayerShot, ABulletThatHitsNothingIsGoneAfterThreeSecondsWithoutEffects)
{
    const TWeakObjectPtr<ABQ_00Projectile> Bullet = Fire();
    FlyUntilGone(Bullet, 2.9f);
    EXPECT_TRUE(Bullet.IsValid());
    const float GoneAt = FlyUntilGone(Bullet, 4.0f);
    EXPECT_FALSE(Bullet.IsValid());
    EXPECT_NEAR(GoneAt, 3.0f, OneFrame);
    EXPECT_TRUE(ImpactSounds().IsEmpty());
    EXPECT_TRUE(Emitters().IsEmpty());
}

TEST_F(GamePlayerShot, ABulletThatHitsAWallPlaysItsEffectsAndIsGone)
{
    ACollisionTestBox* Wall =
        SpawnCollisionTestBox(*World, TargetBase + FVector(0, 0, TargetHalfExtent.Z), TargetHalfExtent);
    const TWeakObjectPtr<ABQ_00Projectile> Bullet = Fire();
    FlyUntilGone(Bullet, 2.0f);
    EXPECT_FALSE(Bullet.IsValid());
    EXPECT_EQ(ImpactSounds().Num(), 1);
    EXPECT_EQ(Emitters().Num(), 1);
    EXPECT_FALSE(Wall->IsPendingKillPending());
}
} // namespace

/*
 * Checks a single call of Fire on a robot: the projectile it spawns, the sound it plays, the
 * montage it starts and the debug messages it prints. The helpers read these results back from the
 * world, the audio device and the animation instance. The tests then take away the projectile
 * class, or the sound and the montage, to show that the parts do not depend on each other.
 */
#include "engine/animation/AnimInstance.h"
#include "engine/animation/AnimMontage.h"
#include "engine/assets/SoundBase.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "game/ai/BQ_AI.h"
#include "game/framework/BQ_00Projectile.h"
#include "tests/game/ai/RobotTestScene.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
class GameAIRobotFire : public FRobotTest
{
protected:
    TArray<AActor*> Projectiles() const
    {
        TArray<AActor*> Found;
        UGameplayStatics::GetAllActorsOfClass(World, ABQ_00Projectile::StaticClass(), Found);
        return Found;
    }
    // Gives the names in the order of playing, so comparing the list also shows that a sound was
    // played only once.
    TArray<FName> PlayedSounds() const
    {
        TArray<FName> Names;
        for (const FPlayedSound& Played : World->GetAudioDevice().GetPlayedSounds())
        {
            Names.Add(Played.SoundName);
        }
        return Names;
    }
    // A robot without an animation instance or without a montage counts as not playing, so the
    // helper can be used on any robot.
    static bool IsFireMontagePlaying(const ABQ_AI& Robot)
    {
        const UAnimInstance* AnimInstance = Robot.GetMesh()->GetAnimInstance();
        return AnimInstance && Robot.FireAM && AnimInstance->Montage_IsPlaying(Robot.FireAM);
    }
};

TEST_F(GameAIRobotFire, SpawnsTheProjectileAtTheWeaponSocketEvenInsideGeometry)
{
    ABQ_AI* Robot = SpawnRobot(FVector(0, 0, 100),
                               [this](ABQ_AI& Placed) {
                                   Placed.ProjectileClass = LoadClass("/Game/Robot/BP_TestCarefulBullet",
                                                                      ABQ_00Projectile::StaticClass());
                               });
    // The turn makes the socket's world transform differ from its transform relative to the robot,
    // so mixing up the two spaces would fail the checks below.
    Robot->SetActorRotation(FRotator(0, 90, 0));
    // Taken before the shot, as both the place for the wall and the expected placement of the
    // projectile.
    const FTransform Socket = Robot->GetMesh()->GetSocketTransform(FName("Weapon_Socket"), RTS_World);
    // A wall around the muzzle: a projectile of this class would not spawn there on its own.
    SpawnCollisionTestBox(*World, Socket.GetLocation(), FVector(20, 20, 20));

    Robot->Fire();

    // "try" is printed at every call, "feu" only when there is a projectile class to spawn; the
    // next test gets "try" alone.
    EXPECT_THAT(DebugMessages(), ElementsAre("try", "feu"));
    const TArray<AActor*> Spawned = Projectiles();
    ASSERT_EQ(Spawned.Num(), 1);
    EXPECT_TRUE(Spawned[0]->GetActorLocation().Equals(Socket.GetLocation(), 1e-3f));
    EXPECT_TRUE(Spawned[0]->GetActorRotation().Equals(Socket.Rotator(), 1e-3f));
    // Guards the location check above: if the socket lay on the actor's origin, a projectile
    // spawned at the actor would pass as well.
    EXPECT_FALSE(Socket.GetLocation().Equals(Robot->GetActorLocation(), 1.0f))
        << "the socket is not the origin";
    EXPECT_THAT(PlayedSounds(), ElementsAre(FName("S_TestRobotShot")));
    // The sound is placed at the robot itself, not at the muzzle.
    EXPECT_EQ(World->GetAudioDevice().GetPlayedSounds()[0].Location, Robot->GetActorLocation());
    EXPECT_TRUE(IsFireMontagePlaying(*Robot));
}

TEST_F(GameAIRobotFire, WithoutAProjectileClassTheSoundAndMontageStillPlay)
{
    // Only the projectile hangs on this class, so the shot is still heard and seen without it.
    ABQ_AI* Robot = SpawnRobot(FVector::ZeroVector, [](ABQ_AI& Placed) { Placed.ProjectileClass = nullptr; });
    Robot->Fire();
    EXPECT_THAT(DebugMessages(), ElementsAre("try"));
    EXPECT_TRUE(Projectiles().IsEmpty());
    EXPECT_THAT(PlayedSounds(), ElementsAre(FName("S_TestRobotShot")));
    EXPECT_TRUE(IsFireMontagePlaying(*Robot));
}

TEST_F(GameAIRobotFire, NothingLimitsHowOftenItFiresAndWhatIsMissingIsSkipped)
{
    ABQ_AI* Robot = SpawnRobot(FVector::ZeroVector,
                               [](ABQ_AI& Placed)
                               {
                                   Placed.FireSound = nullptr;
                                   Placed.FireAM = nullptr;
                               });
    // No tick passes between the two calls, so any delay between shots inside Fire would leave one
    // projectile instead of two.
    Robot->Fire();
    Robot->Fire();
    EXPECT_EQ(Projectiles().Num(), 2);
    // The missing sound is passed over without stopping the shot: both calls still get as far as
    // "feu".
    EXPECT_TRUE(PlayedSounds().IsEmpty());
    EXPECT_THAT(DebugMessages(), ElementsAre("try", "feu", "try", "feu"));
}
} // namespace

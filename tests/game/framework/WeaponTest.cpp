/*
 * Checks what one press of the player's gun does under different set-ups. Press counts
 * projectiles, log events and widget updates before and after Fire and returns the differences as
 * an FShot, which tests compare with the expected outcome. SpawnPlayer takes a callback that sees
 * the character constructed but before play begins, so tests use it to change settings the gun
 * reads at that moment. Other tests alter the gun after it has begun play, or look at the spawned
 * projectile and the played sound directly.
 */
#include "game/framework/Weapon.h"
#include "engine/animation/AnimInstance.h"
#include "engine/assets/SoundBase.h"
#include "engine/log/EventLog.h"
#include "engine/umg/UserWidget.h"
#include "engine/umg/WidgetComponent.h"
#include "engine/world/GameplayStatics.h"
#include "game/framework/BQ_00Character.h"
#include "game/framework/BQ_00Projectile.h"
#include "game/framework/weaponWidget.h"
#include "tests/support/engine/CollisionTestScene.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gtest/gtest.h>

namespace
{
// What one press of Fire did: projectiles spawned, fire sounds, gun montages, hip-fire recoils, widget
// updates.
struct FShot
{
    int32 Projectiles = 0;
    int32 Sounds = 0;
    int32 GunMontages = 0;
    int32 Recoils = 0;
    int32 WidgetUpdates = 0;

    // Compares all five counts, so one EXPECT_EQ judges the whole outcome of a press.
    bool operator==(const FShot&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of FShot;
// a failed comparison then prints the counts by name.
void PrintTo(const FShot& Shot, std::ostream* Out)
{
    *Out << "{projectiles " << Shot.Projectiles << ", sounds " << Shot.Sounds << ", gun montages "
         << Shot.GunMontages << ", recoils " << Shot.Recoils << ", widget updates " << Shot.WidgetUpdates
         << "}";
}

constexpr FShot FullShot{1, 1, 1, 1, 1};
// The gun sounds and moves as in a full shot, but no projectile appears and the widget is told
// nothing.
constexpr FShot BlankShot{0, 1, 1, 1, 0};
constexpr FShot NoShot{};

class GameWeapon : public FPlayerWorldTest
{
protected:
    // The static_cast relies on the query returning only actors of the projectile class.
    TArray<ABQ_00Projectile*> Projectiles() const
    {
        TArray<AActor*> Found;
        UGameplayStatics::GetAllActorsOfClass(World, ABQ_00Projectile::StaticClass(), Found);
        TArray<ABQ_00Projectile*> Typed;
        for (AActor* Actor : Found)
        {
            Typed.Add(static_cast<ABQ_00Projectile*>(Actor));
        }
        return Typed;
    }
    // Counts over the whole log, which keeps growing during a test, so a single press shows only
    // as a difference between two counts.
    static int32 CountEvents(const char* Kind, const char* Text)
    {
        int32 Count = 0;
        for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName(Kind)))
        {
            Count += Event.Text == FString(Text) ? 1 : 0;
        }
        return Count;
    }
    // No tick runs between the two counts, so the differences come from Fire alone.
    FShot Press(UWeapon& Gun) const
    {
        const FShot Before = Count();
        Gun.Fire();
        const FShot After = Count();
        return {After.Projectiles - Before.Projectiles, After.Sounds - Before.Sounds,
                After.GunMontages - Before.GunMontages, After.Recoils - Before.Recoils,
                After.WidgetUpdates - Before.WidgetUpdates};
    }
    // Takes running totals in the order of FShot's fields. The names are those of the test
    // player's assets, so another sound or montage would not be counted.
    FShot Count() const
    {
        return {Projectiles().Num(), CountEvents("Sound", "S_TestGunShot"),
                CountEvents("Montage", "AM_TestGunFire"), CountEvents("Montage", "AM_TestRecoilHip"),
                MunitionUpdates().Num()};
    }
};

TEST_F(GameWeapon, ANewGunHasEightRoundsToComeAndCastsNoShadow)
{
    // The checks run inside the callback because beginning play changes some of these values. The
    // native class is spawned so that no content defaults hide those of the constructor.
    SpawnPlayer(FTransform::Identity, ABQ_00Character::StaticClass(),
                [](ABQ_00Character& Character)
                {
                    const UWeapon& Gun = *Character.weaponPlayer;
                    EXPECT_EQ(Gun.MagazineSize, 8);
                    EXPECT_EQ(Gun.ProjectileClass.Get(), nullptr);
                    // The magazine still holds its own default of 12 rounds here. MagazineSize
                    // takes effect when play begins, which is why the next test starts with 8.
                    EXPECT_EQ(Gun.magazine.Capacity, 12);
                    EXPECT_EQ(Gun.magazine.GetRounds(), 12);
                    EXPECT_TRUE(Gun.PrimaryComponentTick.bCanEverTick);
                    EXPECT_FALSE(Gun.CastShadow);
                    EXPECT_FALSE(Gun.bCastDynamicShadow);
                    EXPECT_EQ(Gun.GunOffset, FVector::ZeroVector);
                });
}

TEST_F(GameWeapon, EachPressFiresOneRoundAndTellsTheWidgetUntilTheMagazineIsEmpty)
{
    ABQ_00Character* Character = SpawnPlayer();
    UWeapon& Gun = *Character->weaponPlayer;
    // This one update comes before any shot: beginning play already shows the full magazine, 8 of
    // 8.
    ASSERT_EQ(MunitionUpdates().Num(), 1);
    EXPECT_EQ(MunitionUpdates()[0].Widget.Get(), Gun.widget.Get());
    EXPECT_EQ(MunitionUpdates()[0].currentAmount, 8);
    EXPECT_FLOAT_EQ(MunitionUpdates()[0].currentMunitionPercentage, 1.0f);

    // Left is the number of rounds after the press. The first press leaves 7 and reports 7 / 8 =
    // 0.875, the eighth leaves 0.
    for (int32 Left = 7; Left >= 0; --Left)
    {
        SCOPED_TRACE(Left);
        EXPECT_EQ(Press(Gun), FullShot);
        EXPECT_EQ(MunitionUpdates().Last().currentAmount, Left);
        EXPECT_FLOAT_EQ(MunitionUpdates().Last().currentMunitionPercentage, float(Left) / 8.0f);
    }
    // The ninth and tenth presses do not even make a sound, and the count of rounds does not fall
    // below zero.
    EXPECT_EQ(Press(Gun), NoShot);
    EXPECT_EQ(Press(Gun), NoShot);
    EXPECT_EQ(Gun.magazine.GetRounds(), 0);
}

TEST_F(GameWeapon, TheProjectileSpawnsAtTheMuzzleWithoutOwnerOrInstigator)
{
    ABQ_00Character* Character = SpawnPlayer(FTransform(FRotator(0, 90, 0), FVector(0, 0, 100)));
    Character->weaponPlayer->Fire();
    ASSERT_EQ(Projectiles().Num(), 1);
    ABQ_00Projectile* Projectile = Projectiles()[0];
    EXPECT_EQ(Projectile->GetClass()->GetName(), FString("BP_TestBullet_C"));
    EXPECT_TRUE(
        Projectile->GetActorLocation().Equals(Character->MuzzleLocation->GetComponentLocation(), 1e-3f));
    // The test player's muzzle is at (70, 20, 40) from its origin. A yaw of 90 degrees turns that
    // into (-20, 70, 40), and the player's height of 100 lifts it to Z 140. The fixed numbers also
    // catch a muzzle that is itself misplaced.
    EXPECT_TRUE(Projectile->GetActorLocation().Equals(FVector(-20, 70, 140), 1e-3f));
    EXPECT_NEAR(Projectile->GetActorRotation().Yaw, 90.0f, 1e-3f);
    EXPECT_EQ(Projectile->GetOwner(), nullptr);
    EXPECT_EQ(Projectile->GetInstigator(), nullptr);
}

TEST_F(GameWeapon, TheFireSoundPlaysAtTheCharacter)
{
    ABQ_00Character* Character = SpawnPlayer(FTransform(FVector(10, 20, 30)));
    Character->weaponPlayer->Fire();
    const TArray<FPlayedSound>& Sounds = World->GetAudioDevice().GetPlayedSounds();
    ASSERT_EQ(Sounds.Num(), 1);
    EXPECT_EQ(Sounds[0].Sound.Get(), Character->weaponPlayer->FireSound);
    // This is the character's own location, not the muzzle's.
    EXPECT_EQ(Sounds[0].Location, FVector(10, 20, 30));
    EXPECT_FLOAT_EQ(Sounds[0].VolumeMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(Sounds[0].PitchMultiplier, 1.0f);
}

TEST_F(GameWeapon, WithoutTheWeaponInHandAPressDoesNothingAtAll)
{
    ABQ_00Character* Character = SpawnPlayer();
    Character->PlayerHasWeapon(false);
    EXPECT_EQ(Press(*Character->weaponPlayer), NoShot);
    // The refused press costs no round either.
    EXPECT_EQ(Character->weaponPlayer->magazine.GetRounds(), 8);
}

TEST_F(GameWeapon, BeforeItsOwnerBeginsPlayTheGunDoesNothing)
{
    // The press happens inside the callback, when the gun is constructed but has not begun play.
    SpawnPlayer(FTransform::Identity, nullptr,
                [this](ABQ_00Character& Character) { EXPECT_EQ(Press(*Character.weaponPlayer), NoShot); });
}

TEST_F(GameWeapon, WithoutProjectileClassEveryPressIsABlankShot)
{
    ABQ_00Character* Character = SpawnPlayer();
    UWeapon& Gun = *Character->weaponPlayer;
    // Cleared only after play has begun, so the gun has to look at the class on each press.
    Gun.ProjectileClass = nullptr;
    EXPECT_EQ(Press(Gun), BlankShot);
    EXPECT_EQ(Press(Gun), BlankShot);
    // Two blank shots used up none of the 8 rounds.
    EXPECT_EQ(Gun.magazine.GetRounds(), 8);
}

TEST_F(GameWeapon, TheProjectileSpawnsEvenInsideBlockingGeometry)
{
    ABQ_00Character* Character = SpawnPlayer();
    // The box is centred on the muzzle and reaches 20 units each way, so the projectile overlaps
    // it from the start; that must not prevent the spawn.
    SpawnCollisionTestBox(*World, Character->MuzzleLocation->GetComponentLocation(), FVector(20.0f));
    EXPECT_EQ(Press(*Character->weaponPlayer), FullShot);
}

TEST_F(GameWeapon, WithoutAnAmmunitionWidgetNothingIsToldAndShotsGoOn)
{
    // The cast gives both list elements the same type, without which the loop's list could not be
    // deduced from a bare nullptr.
    for (UClass* WidgetClass : {static_cast<UClass*>(nullptr), UUserWidget::StaticClass()})
    {
        SCOPED_TRACE(WidgetClass ? "a widget that is no ammunition widget" : "no widget");
        ABQ_00Character* Character = SpawnPlayer(FTransform::Identity, nullptr,
                                                 [WidgetClass](ABQ_00Character& Constructed)
                                                 { Constructed.weaponWidget->SetWidgetClass(WidgetClass); });
        UWeapon& Gun = *Character->weaponPlayer;
        EXPECT_EQ(Character->weaponWidget->GetUserWidgetObject() != nullptr, WidgetClass != nullptr);
        // A plain user widget exists on the component but is not taken as the gun's widget, so
        // both rounds end with none.
        EXPECT_FALSE(Gun.widget.IsValid());
        EXPECT_EQ(Press(Gun), (FShot{1, 1, 1, 1, 0}));
        EXPECT_TRUE(MunitionUpdates().IsEmpty());
    }
}

TEST_F(GameWeapon, AnAmmunitionWidgetThatContentDoesNotImplementShowsNothing)
{
    ABQ_00Character* Character =
        SpawnPlayer(FTransform::Identity, nullptr,
                    [](ABQ_00Character& Constructed)
                    { Constructed.weaponWidget->SetWidgetClass(UweaponWidget::StaticClass()); });
    // The native widget class is accepted by the gun, but it has no content behind its update
    // event. The call must then pass silently: no update is recorded and no error is logged.
    EXPECT_TRUE(Character->weaponPlayer->widget.IsValid());
    EXPECT_EQ(Press(*Character->weaponPlayer), (FShot{1, 1, 1, 1, 0}));
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}

TEST_F(GameWeapon, AnEmptyMagazineSizeGivesAGunThatNeverFiresAndShowsEmpty)
{
    // The size has to be set before play begins, because the magazine is filled from it at that
    // point.
    ABQ_00Character* Character =
        SpawnPlayer(FTransform::Identity, nullptr,
                    [](ABQ_00Character& Constructed) { Constructed.weaponPlayer->MagazineSize = 0; });
    ASSERT_EQ(MunitionUpdates().Num(), 1);
    EXPECT_EQ(MunitionUpdates()[0].currentAmount, 0);
    // With 0 of 0 rounds the share has to come out as 0, not as the result of a division by zero.
    EXPECT_FLOAT_EQ(MunitionUpdates()[0].currentMunitionPercentage, 0.0f);
    EXPECT_EQ(Press(*Character->weaponPlayer), NoShot);
}

TEST_F(GameWeapon, AGunWithoutMuzzleFiresFromItsOwnOrigin)
{
    ABQ_00Character* Character = SpawnPlayer();
    UWeapon& Gun = *Character->weaponPlayer;
    // Destroyed after play has begun, so the gun must notice the missing muzzle when it fires.
    Character->MuzzleLocation->DestroyComponent();
    Gun.Fire();
    ASSERT_EQ(Projectiles().Num(), 1);
    EXPECT_TRUE(Projectiles()[0]->GetActorLocation().Equals(Gun.GetComponentLocation(), 1e-3f));
}
} // namespace

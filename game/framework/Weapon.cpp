/*
 * Turns a request to fire into a projectile, its effects and an updated ammunition display.
 * BeginPlay has to run first, since it fills the magazine and finds the widget. Fire then lets
 * ShootProjectile take the round and spawn the bullet before any effect is played, so a refused
 * shot makes no sound and no recoil.
 */
#include "game/framework/Weapon.h"

#include "engine/animation/AnimInstance.h"
#include "engine/animation/AnimMontage.h"
#include "engine/assets/SoundBase.h"
#include "engine/object/Reflection.h"
#include "engine/umg/WidgetComponent.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/World.h"
#include "game/BQ_00.h"
#include "game/framework/BQ_00Character.h"
#include "game/framework/BQ_00Projectile.h"
#include "game/framework/weaponWidget.h"

IMPLEMENT_CLASS(UWeapon, BQ_00_PACKAGE)

void UWeapon::RegisterReflection(TClassBuilder<UWeapon>& Builder)
{
    Builder.Property("MagazineSize", &UWeapon::MagazineSize, UP::EditDefaultsOnly)
        .Property("ProjectileClass", &UWeapon::ProjectileClass, UP::EditDefaultsOnly)
        .Property("FireSound", &UWeapon::FireSound, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("FireAnimation", &UWeapon::FireAnimation, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("GunOffset", &UWeapon::GunOffset, UP::EditAnywhere | UP::BlueprintReadWrite);
}

UWeapon::UWeapon()
{
    PrimaryComponentTick.bCanEverTick = true;
    CastShadow = false;
    bCastDynamicShadow = false;
}

void UWeapon::BeginPlay()
{
    Super::BeginPlay();
    UWidgetComponent* Display = widgetComponent.Get();
    if (Display)
    {
        // Must precede GetUserWidgetObject below, because the component creates its widget
        // instance here.
        Display->InitWidget();
    }
    magazine.SetCapacity(MagazineSize);
    magazine.SetRounds(MagazineSize);
    widget = Display ? Cast<UweaponWidget>(Display->GetUserWidgetObject()) : nullptr;
    ShowRoundsOnWidget();
}

void UWeapon::Fire()
{
    UWorld* World = GetWorld();
    // The order of the tests separates a blank from a refusal: without a class or a world
    // ShootProjectile is not called, no round is spent and the effects still play, while a false
    // result from it ends the shot.
    if (ProjectileClass && World && !ShootProjectile(*World))
    {
        return;
    }
    if (FireSound)
    {
        // A gun without an owner plays the sound at the world's origin.
        const AActor* Owner = GetOwner();
        UGameplayStatics::PlaySoundAtLocation(
            this, FireSound, Owner ? Owner->GetActorLocation() : FVector::ZeroVector, FRotator::ZeroRotator,
            1.0f, 1.0f, 0.0f, nullptr, nullptr, nullptr);
    }
    if (UAnimInstance* AnimInstance = GetAnimInstance(); FireAnimation && AnimInstance)
    {
        AnimInstance->Montage_Play(FireAnimation, 1.0f);
    }
    if (ABQ_00Character* Character = ownerCharacter.Get())
    {
        Character->PlayRecoil();
    }
}

bool UWeapon::ShootProjectile(UWorld& World)
{
    const ABQ_00Character* Character = ownerCharacter.Get();
    // TryConsume stands last so that a missing character or an empty hand does not cost a round.
    if (!Character || !Character->hasWeapon || !magazine.TryConsume())
    {
        return false;
    }
    // Follows the consumption, so the widget shows what is left: the first shot from a magazine of
    // 8 gives 7 rounds and a fraction of 0.875.
    ShowRoundsOnWidget();
    FActorSpawnParameters SpawnParameters;
    // The round is already spent here, so a muzzle that overlaps something must not cancel the
    // spawn.
    SpawnParameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    World.SpawnActor<ABQ_00Projectile>(ProjectileClass, GetMuzzleTransform(), SpawnParameters);
    return true;
}

void UWeapon::ShowRoundsOnWidget() const
{
    UweaponWidget* Display = widget.Get();
    if (!Display)
    {
        return;
    }
    // A magazine without capacity shows as empty rather than as a division by zero.
    const float Fraction =
        magazine.Capacity > 0 ? float(magazine.GetRounds()) / float(magazine.Capacity) : 0.0f;
    Display->UpdateMunitionInfo(magazine.GetRounds(), Fraction);
}

FTransform UWeapon::GetMuzzleTransform() const
{
    // A gun without a muzzle fires from its own origin.
    const USceneComponent* Muzzle = muzzle.Get();
    return Muzzle ? Muzzle->GetComponentTransform() : GetComponentTransform();
}

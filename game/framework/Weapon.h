#pragma once

#include "engine/object/SubclassOf.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "game/framework/AmmoClip.h"

class ABQ_00Character;
class ABQ_00Projectile;
class UAnimMontage;
class USoundBase;
class UWidgetComponent;
class UweaponWidget;

// The player's gun: fires the projectile class from its muzzle, one round of its magazine a shot, while its
// owner holds it, and tells the ammunition widget what is left. The magazine is filled once, when play
// begins; nothing refills it.
class UWeapon : public USkeletalMeshComponent
{
    GENERATED_BODY(UWeapon, USkeletalMeshComponent)

public:
    UWeapon();

    // Set by the character that carries the gun.
    TWeakObjectPtr<USceneComponent> muzzle;
    TWeakObjectPtr<UWidgetComponent> widgetComponent;

    int32 MagazineSize = 8;
    TSubclassOf<ABQ_00Projectile> ProjectileClass;
    USoundBase* FireSound = nullptr;
    UAnimMontage* FireAnimation = nullptr;
    // Data for content only.
    FVector GunOffset = FVector::ZeroVector;

    TWeakObjectPtr<ABQ_00Character> ownerCharacter;
    FAmmoClip magazine;
    TWeakObjectPtr<UweaponWidget> widget;

    // One shot. Without a projectile class (or a world) it is a blank: sound, montage and recoil only.
    void Fire();

    void BeginPlay() override;

private:
    // Takes a round and spawns the projectile; false when the shot is refused (no weapon in hand, no round).
    bool ShootProjectile(UWorld& World);
    void ShowRoundsOnWidget() const;
    FTransform GetMuzzleTransform() const;
};

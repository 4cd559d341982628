#pragma once

#include "engine/world/Actor.h"

class UParticleSystem;
class UPrimitiveComponent;
class UProjectileMovementComponent;
class USoundBase;
class USphereComponent;

// The bullet: a small sphere flown at 3000 units per second that lives 3 seconds. Its first hit on another
// actor damages that actor when it implements the damage interface, plays the impact effects and destroys
// the projectile. Content's subclasses set the damage and the effects.
class ABQ_00Projectile : public AActor
{
    GENERATED_BODY(ABQ_00Projectile, AActor)

public:
    ABQ_00Projectile();

    USoundBase* ImpactSound = nullptr;
    UParticleSystem* ImpactParticles = nullptr;

    // Bound to the sphere's hit event.
    void OnHit(UPrimitiveComponent* HitComp, AActor* OtherActor, UPrimitiveComponent* OtherComp,
               FVector NormalImpulse, const FHitResult& Hit);
    int32 getDamage() const { return damage; }

private:
    USphereComponent* CollisionComp = nullptr;
    UProjectileMovementComponent* ProjectileMovement = nullptr;
    int32 damage = 25;
};

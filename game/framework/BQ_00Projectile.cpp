/*
 * Builds a sphere-shaped projectile and resolves its hit. The constructor binds OnHit to the
 * sphere's hit event, so collision drives the rest: the movement component carries the sphere, and
 * OnHit passes the damage through IDamagable, plays the effects that are set and ends the actor. A
 * projectile that hits nothing is removed when its life span runs out.
 */
#include "game/framework/BQ_00Projectile.h"

#include "engine/assets/ParticleSystem.h"
#include "engine/assets/SoundBase.h"
#include "engine/object/Reflection.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/ProjectileMovementComponent.h"
#include "engine/world/SphereComponent.h"
#include "game/BQ_00.h"
#include "game/Damagable.h"

IMPLEMENT_CLASS(ABQ_00Projectile, BQ_00_PACKAGE)

void ABQ_00Projectile::RegisterReflection(TClassBuilder<ABQ_00Projectile>& Builder)
{
    Builder.Property("CollisionComp", &ABQ_00Projectile::CollisionComp, UP::VisibleDefaultsOnly | UP::Private)
        .Property("ProjectileMovement", &ABQ_00Projectile::ProjectileMovement,
                  UP::VisibleAnywhere | UP::BlueprintReadOnly | UP::Private)
        .Property("damage", &ABQ_00Projectile::damage, UP::EditAnywhere | UP::Private)
        .Property("ImpactSound", &ABQ_00Projectile::ImpactSound, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("ImpactParticles", &ABQ_00Projectile::ImpactParticles,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Function("OnHit", &ABQ_00Projectile::OnHit,
                  {"HitComp", "OtherActor", "OtherComp", "NormalImpulse", "Hit"})
        .Function("getDamage", &ABQ_00Projectile::getDamage, {});
}

ABQ_00Projectile::ABQ_00Projectile()
{
    CollisionComp = CreateDefaultSubobject<USphereComponent>(FName("SphereComp"));
    CollisionComp->InitSphereRadius(5.0f);
    CollisionComp->BodyInstance.SetCollisionProfileName(FName("Projectile"));
    CollisionComp->OnComponentHit.AddDynamic(this, &ABQ_00Projectile::OnHit);
    // Characters cannot stand on a bullet.
    CollisionComp->SetWalkableSlopeOverride(FWalkableSlopeOverride(WalkableSlope_Unwalkable, 0.0f));
    CollisionComp->CanCharacterStepUpOn = ECB_No;
    // With the sphere as root, the actor's location is the sphere's centre, which is where OnHit
    // places the sound and the particles.
    RootComponent = CollisionComp;

    ProjectileMovement = CreateDefaultSubobject<UProjectileMovementComponent>(FName("ProjectileComp"));
    ProjectileMovement->UpdatedComponent = CollisionComp;
    ProjectileMovement->InitialSpeed = 3000.0f;
    // The bullet starts at its cap, so a higher InitialSpeed has no use unless this limit is
    // raised with it.
    ProjectileMovement->MaxSpeed = 3000.0f;

    // At 3000 units per second, 3 seconds give a path of at most 9000 units.
    InitialLifeSpan = 3.0f;
    damage = 25;
}

void ABQ_00Projectile::OnHit(UPrimitiveComponent* /*HitComp*/, AActor* OtherActor,
                             UPrimitiveComponent* /*OtherComp*/, FVector /*NormalImpulse*/,
                             const FHitResult& /*Hit*/)
{
    if (!OtherActor || OtherActor == this)
    {
        return;
    }
    // The cast gives null for an actor without the interface; the effects and the destruction
    // below still follow, so a plain wall uses up the bullet too.
    if (IDamagable* Damagable = Cast<IDamagable>(OtherActor))
    {
        Damagable->ReceiveDamage(damage);
    }
    if (ImpactSound)
    {
        UGameplayStatics::PlaySoundAtLocation(this, ImpactSound, GetActorLocation(), FRotator::ZeroRotator,
                                              1.0f, 1.0f, 0.0f, nullptr, nullptr, nullptr);
    }
    if (ImpactParticles)
    {
        UGameplayStatics::SpawnEmitterAtLocation(this, ImpactParticles, GetActorLocation(),
                                                 FRotator::ZeroRotator, FVector(1.0f), true,
                                                 EPSCPoolMethod::None);
    }
    // Comes last because the effects above take this actor as their context and read its location.
    Destroy();
}

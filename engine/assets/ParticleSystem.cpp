/*
 * Registers the particle effect class with its one editable property, the duration, and the asset
 * kind that produces it.
 */
#include "engine/assets/ParticleSystem.h"

#include "engine/content/ReflectedAssetLoader.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UParticleSystem, "/Script/Engine")
void UParticleSystem::RegisterReflection(TClassBuilder<UParticleSystem>& Builder)
{
    Builder.Property("Duration", &UParticleSystem::Duration, UP::EditAnywhere);
}

IMPLEMENT_REFLECTED_ASSET_KIND(ParticleSystem, UParticleSystem)

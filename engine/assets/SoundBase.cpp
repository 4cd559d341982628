/*
 * Registers an abstract sound base that holds the duration, and the concrete wave class that the
 * "Sound" asset kind produces.
 */
#include "engine/assets/SoundBase.h"

#include "engine/content/ReflectedAssetLoader.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(USoundBase, "/Script/Engine")
void USoundBase::RegisterReflection(TClassBuilder<USoundBase>& Builder)
{
    Builder.Flags(CLASS_Abstract).Property("Duration", &USoundBase::Duration, UP::EditAnywhere);
}

// Nothing to register of its own: Duration is already a property of the base.
IMPLEMENT_CLASS(USoundWave, "/Script/Engine")
void USoundWave::RegisterReflection(TClassBuilder<USoundWave>& /*Builder*/) {}

IMPLEMENT_REFLECTED_ASSET_KIND(Sound, USoundWave)

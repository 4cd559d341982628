/*
 * Describes the stimuli source component to the reflection system, exposing bAutoRegisterAsSource
 * as an editable property; no registration of the owner happens here.
 */
#include "engine/framework/AIPerceptionStimuliSourceComponent.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UAIPerceptionStimuliSourceComponent, "/Script/AIModule")

void UAIPerceptionStimuliSourceComponent::RegisterReflection(
    TClassBuilder<UAIPerceptionStimuliSourceComponent>& Builder)
{
    Builder.Property("bAutoRegisterAsSource", &UAIPerceptionStimuliSourceComponent::bAutoRegisterAsSource,
                     UP::EditAnywhere);
}

#pragma once

#include "engine/world/ActorComponent.h"

// Makes its owner something that AI senses can perceive.
class UAIPerceptionStimuliSourceComponent : public UActorComponent
{
    GENERATED_BODY(UAIPerceptionStimuliSourceComponent, UActorComponent)

public:
    // Registers the owner with the perception system when play begins.
    bool bAutoRegisterAsSource = false;
};

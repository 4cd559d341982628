#pragma once

#include "engine/core/Vector.h"
#include "engine/object/ScriptStruct.h"
#include "engine/object/SubclassOf.h"

class UAISense;

// What a sense reports of an actor: where it was sensed from where, and whether it is sensed now.
struct FAIStimulus
{
    GENERATED_STRUCT_BODY(FAIStimulus)

    // Seconds since the actor was last sensed: 0 while it is.
    float Age = 0.0f;
    float Strength = 0.0f;
    // Where the actor was when last sensed, and where the sensing one was.
    FVector StimulusLocation;
    FVector ReceiverLocation;
    TSubclassOf<UAISense> Type;
    bool bSuccessfullySensed = false;

    bool WasSuccessfullySensed() const { return bSuccessfullySensed; }
};

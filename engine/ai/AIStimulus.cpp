/*
 * Registers the stimulus struct with reflection, its fields being readable and writable from
 * Blueprint.
 */
#include "engine/ai/AIStimulus.h"

#include "engine/ai/AISense.h"
#include "engine/object/Reflection.h"

IMPLEMENT_STRUCT(FAIStimulus, "/Script/AIModule")
void FAIStimulus::RegisterReflection(TStructBuilder<FAIStimulus>& Builder)
{
    // The reflected name is a string separate from the member pointer, so renaming a field in C++
    // does not rename its property.
    Builder.Property("Age", &FAIStimulus::Age, UP::BlueprintReadWrite)
        .Property("Strength", &FAIStimulus::Strength, UP::BlueprintReadWrite)
        .Property("StimulusLocation", &FAIStimulus::StimulusLocation, UP::BlueprintReadWrite)
        .Property("ReceiverLocation", &FAIStimulus::ReceiverLocation, UP::BlueprintReadWrite)
        .Property("Type", &FAIStimulus::Type, UP::BlueprintReadWrite)
        .Property("bSuccessfullySensed", &FAIStimulus::bSuccessfullySensed, UP::BlueprintReadWrite);
}

#pragma once

#include "engine/object/Object.h"

// A kind of sense of AI perception; the classes name the senses (a stimulus's Type, a dominant sense).
class UAISense : public UObject
{
    GENERATED_BODY(UAISense, UObject)
};

// Sight: what is within a radius, inside a cone around the view direction and in line of sight.
class UAISense_Sight : public UAISense
{
    GENERATED_BODY(UAISense_Sight, UAISense)
};

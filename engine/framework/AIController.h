#pragma once

#include "engine/framework/Controller.h"

// The controller of a pawn that an AI drives.
class AAIController : public AController
{
    GENERATED_BODY(AAIController, AController)
};

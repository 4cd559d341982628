#pragma once

#include "engine/object/Object.h"

#include <string>
#include <vector>

class ABQ_00Character;

// Notes the player character's enter and exit broadcasts, "enter" or "exit" each, in order.
class UConduitSideListener : public UObject
{
    GENERATED_BODY(UConduitSideListener, UObject)

public:
    std::vector<std::string> Sides;

    void Listen(ABQ_00Character& Character);
    void OnEnter() { Sides.push_back("enter"); }
    void OnExit() { Sides.push_back("exit"); }
};

#pragma once

#include "engine/framework/GenericTeamAgentInterface.h"
#include "engine/object/Object.h"
#include "engine/object/SubclassOf.h"

class UAISense;

// Which attitudes of the perceiving one towards an actor let a sense report it.
struct FAISenseAffiliationFilter
{
    GENERATED_STRUCT_BODY(FAISenseAffiliationFilter)

    bool bDetectEnemies = false;
    bool bDetectNeutrals = false;
    bool bDetectFriendlies = false;

    bool ShouldSense(ETeamAttitude::Type Attitude) const;
};

// The settings of one sense of a perception component.
class UAISenseConfig : public UObject
{
    GENERATED_BODY(UAISenseConfig, UObject)

public:
    virtual TSubclassOf<UAISense> GetSenseImplementation() const = 0;

    // How long an actor no longer sensed is remembered; 0 for ever.
    void SetMaxAge(float NewMaxAge) { MaxAge = NewMaxAge; }
    float GetMaxAge() const { return MaxAge; }

private:
    float MaxAge = 0.0f;
};

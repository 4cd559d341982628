/*
 * Registers the affiliation filter and the memory setting shared by sense configurations with
 * reflection, and decides which attitudes pass the filter.
 */
#include "engine/ai/AISenseConfig.h"

#include "engine/ai/AISense.h"
#include "engine/object/Reflection.h"

IMPLEMENT_STRUCT(FAISenseAffiliationFilter, "/Script/AIModule")
void FAISenseAffiliationFilter::RegisterReflection(TStructBuilder<FAISenseAffiliationFilter>& Builder)
{
    Builder.Property("bDetectEnemies", &FAISenseAffiliationFilter::bDetectEnemies, UP::EditAnywhere)
        .Property("bDetectNeutrals", &FAISenseAffiliationFilter::bDetectNeutrals, UP::EditAnywhere)
        .Property("bDetectFriendlies", &FAISenseAffiliationFilter::bDetectFriendlies, UP::EditAnywhere);
}

// Maps the attitude to its one flag; with the flags {true, false, false}, Hostile passes and
// Neutral does not.
bool FAISenseAffiliationFilter::ShouldSense(ETeamAttitude::Type Attitude) const
{
    switch (Attitude)
    {
    case ETeamAttitude::Hostile:
        return bDetectEnemies;
    case ETeamAttitude::Neutral:
        return bDetectNeutrals;
    // Any value but Hostile and Neutral lands here, so a newly added attitude would follow
    // bDetectFriendlies.
    default:
        return bDetectFriendlies;
    }
}

IMPLEMENT_CLASS(UAISenseConfig, "/Script/AIModule")
void UAISenseConfig::RegisterReflection(TClassBuilder<UAISenseConfig>& Builder)
{
    Builder.Property("MaxAge", &UAISenseConfig::MaxAge, UP::EditAnywhere);
}

/*
 * Decides how one actor regards another from their teams. The question about two actors goes to
 * the first one's team agent, whose default answer fetches both team ids and leaves the verdict to
 * the comparison of ids.
 */
#include "engine/framework/GenericTeamAgentInterface.h"

#include "engine/object/Casts.h"
#include "engine/object/Reflection.h"
#include "engine/world/Actor.h"

IMPLEMENT_STRUCT(FGenericTeamId, "/Script/AIModule")

void FGenericTeamId::RegisterReflection(TStructBuilder<FGenericTeamId>& Builder)
{
    Builder.Property("TeamID", &FGenericTeamId::TeamID);
}

IMPLEMENT_CLASS(UGenericTeamAgentInterface, "/Script/AIModule")

void UGenericTeamAgentInterface::RegisterReflection(TClassBuilder<UGenericTeamAgentInterface>& Builder)
{
    Builder.Flags(CLASS_Abstract | CLASS_Interface);
}

ETeamAttitude::Type FGenericTeamId::GetAttitude(FGenericTeamId TeamA, FGenericTeamId TeamB)
{
    // NoTeam is compared like any other number: 255 with 255 is friendly, 255 with 3 is hostile.
    return TeamA == TeamB ? ETeamAttitude::Friendly : ETeamAttitude::Hostile;
}

ETeamAttitude::Type FGenericTeamId::GetAttitude(const AActor* A, const AActor* B)
{
    const IGenericTeamAgentInterface* TeamAgentA = Cast<IGenericTeamAgentInterface>(A);
    // This is A's view alone; an override of GetTeamAttitudeTowards can make B's view of A differ.
    return TeamAgentA && B ? TeamAgentA->GetTeamAttitudeTowards(*B) : ETeamAttitude::Neutral;
}

ETeamAttitude::Type IGenericTeamAgentInterface::GetTeamAttitudeTowards(const AActor& Other) const
{
    const IGenericTeamAgentInterface* OtherTeamAgent = Cast<IGenericTeamAgentInterface>(&Other);
    return OtherTeamAgent
               ? FGenericTeamId::GetAttitude(GetGenericTeamId(), OtherTeamAgent->GetGenericTeamId())
               : ETeamAttitude::Neutral;
}

#include "game/ai/BQ_AI.h"

#include "engine/object/Reflection.h"
#include "game/BQ_00.h"

IMPLEMENT_CLASS(ABQ_AI, BQ_00_PACKAGE)

void ABQ_AI::RegisterReflection(TClassBuilder<ABQ_AI>& Builder)
{
    Builder.Implements<IGenericTeamAgentInterface>()
        .Property("areas", &ABQ_AI::areas, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("squad", &ABQ_AI::squad, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("usePathOrder", &ABQ_AI::usePathOrder, UP::EditAnywhere)
        .Property("activateSearchZone", &ABQ_AI::activateSearchZone, UP::EditAnywhere)
        .Property("trackPlayer", &ABQ_AI::trackPlayer, UP::EditAnywhere | UP::BlueprintReadOnly);
}

FGenericTeamId ABQ_AI::GetGenericTeamId() const
{
    return FGenericTeamId(2);
}

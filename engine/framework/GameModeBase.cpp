#include "engine/framework/GameModeBase.h"

#include "engine/object/Reflection.h"
#include "engine/world/World.h"

IMPLEMENT_CLASS(AGameModeBase, "/Script/Engine")

void AGameModeBase::RegisterReflection(TClassBuilder<AGameModeBase>& Builder)
{
    Builder.Flags(CLASS_Transient | CLASS_NotPlaceable);
}

void AGameModeBase::StartPlay()
{
    LoginPlayers();
    if (UWorld* World = GetWorld())
    {
        World->NotifyBeginPlay();
    }
}

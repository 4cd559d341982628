/*
 * Looks for a live settings actor among the persistent level's actors and spawns one when none is
 * found.
 */
#include "engine/world/WorldSettings.h"

#include "engine/object/Reflection.h"
#include "engine/world/World.h"

IMPLEMENT_CLASS(AWorldSettings, "/Script/Engine")
void AWorldSettings::RegisterReflection(TClassBuilder<AWorldSettings>& /*Builder*/) {}

AWorldSettings* AWorldSettings::FindOrSpawn(UWorld& World)
{
    for (AActor* Actor : World.GetActors())
    {
        // One already being destroyed is passed over, so a fresh one gets spawned.
        if (Actor->IsA<AWorldSettings>() && !Actor->IsPendingKillPending())
        {
            return static_cast<AWorldSettings*>(Actor);
        }
    }
    return World.SpawnActor<AWorldSettings>();
}

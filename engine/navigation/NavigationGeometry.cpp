#include "engine/navigation/NavigationGeometry.h"

#include "engine/navigation/NavMeshBoundsVolume.h"
#include "engine/world/PrimitiveComponent.h"
#include "engine/world/World.h"

namespace
{
// Geometry that stays where it is and stops agents: what a walking agent has to go around or stand on.
bool IsStaticBlockingGeometry(const UPrimitiveComponent& Component)
{
    return Component.IsRegistered() && !Component.IsPendingKill() &&
           Component.Mobility == EComponentMobility::Static && Component.IsQueryCollisionEnabled() &&
           Component.GetCollisionResponseToChannel(ECC_Pawn) == ECR_Block &&
           !Component.GetCollisionShape().IsLine() && !Component.GetCollisionShape().IsNearlyZero();
}
} // namespace

FNavigationGeometry FNavigationGeometry::Gather(const UWorld& World)
{
    FNavigationGeometry Geometry;
    TArray<UPrimitiveComponent*> Components;
    for (const AActor* Actor : World.GetActors())
    {
        if (Actor->IsPendingKillPending())
        {
            continue;
        }
        if (const ANavMeshBoundsVolume* Volume = Cast<ANavMeshBoundsVolume>(Actor))
        {
            Geometry.Bounds.Add(Volume->GetBounds());
        }
        Actor->GetComponents(Components);
        for (const UPrimitiveComponent* Component : Components)
        {
            if (IsStaticBlockingGeometry(*Component))
            {
                Geometry.Solids.Add(
                    {Component->GetCollisionShape(),
                     Component->GetCollisionShapeTransform(Component->GetComponentTransform())});
            }
        }
    }
    return Geometry;
}

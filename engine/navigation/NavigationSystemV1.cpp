#include "engine/navigation/NavigationSystemV1.h"

#include "engine/navigation/NavigationGeometry.h"
#include "engine/navigation/RecastNavMesh.h"
#include "engine/object/Reflection.h"
#include "engine/world/World.h"

IMPLEMENT_CLASS(UNavigationSystemV1, "/Script/NavigationSystem")

void UNavigationSystemV1::RegisterReflection(TClassBuilder<UNavigationSystemV1>& /*Builder*/) {}

UNavigationSystemV1* UNavigationSystemV1::GetNavigationSystem(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->NavigationSystem : nullptr;
}

void UNavigationSystemV1::Build()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    const FNavigationGeometry Geometry = FNavigationGeometry::Gather(*World);
    ARecastNavMesh* NavMesh = Cast<ARecastNavMesh>(MainNavData.Get());
    if (Geometry.Bounds.IsEmpty())
    {
        if (NavMesh)
        {
            World->DestroyActor(NavMesh);
        }
        MainNavData = nullptr;
        return;
    }
    if (!NavMesh)
    {
        NavMesh = World->SpawnActor<ARecastNavMesh>();
        MainNavData = NavMesh;
    }
    if (NavMesh)
    {
        NavMesh->Build(Geometry, BuildSettings);
    }
}

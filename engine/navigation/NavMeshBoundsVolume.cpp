/*
 * Gives the volume a static box component as its root and works out the world-aligned box around
 * it. GetBounds reads the component's transform at each call, so nothing has to be refreshed after
 * a move.
 */
#include "engine/navigation/NavMeshBoundsVolume.h"

#include "engine/object/Reflection.h"
#include "engine/world/BoxComponent.h"

IMPLEMENT_CLASS(ANavMeshBoundsVolume, "/Script/NavigationSystem")

void ANavMeshBoundsVolume::RegisterReflection(TClassBuilder<ANavMeshBoundsVolume>& Builder)
{
    Builder.Property("BrushComponent", &ANavMeshBoundsVolume::BrushComponent,
                     UP::VisibleAnywhere | UP::BlueprintReadOnly | UP::Private);
}

ANavMeshBoundsVolume::ANavMeshBoundsVolume()
{
    BrushComponent = CreateDefaultSubobject<UBoxComponent>(FName("BrushComponent"));
    BrushComponent->InitBoxExtent(FVector(100.0f));
    BrushComponent->SetCollisionProfileName(FName("NoCollision"));
    BrushComponent->SetGenerateOverlapEvents(false);
    BrushComponent->Mobility = EComponentMobility::Static;
    RootComponent = BrushComponent;
}

FBox ANavMeshBoundsVolume::GetBounds() const
{
    const FTransform& Transform = BrushComponent->GetComponentTransform();
    const FVector Extent = BrushComponent->GetUnscaledBoxExtent();
    FBox Bounds;
    // The three bits of Corner pick the signs: 5 is +X, -Y, +Z. All eight corners are needed once
    // the box is turned: 100 each way, turned 45 degrees about Z, reaches about 141 along X and Y.
    for (int32 Corner = 0; Corner < 8; ++Corner)
    {
        const FVector Sign((Corner & 1) ? 1.0f : -1.0f, (Corner & 2) ? 1.0f : -1.0f,
                           (Corner & 4) ? 1.0f : -1.0f);
        Bounds += Transform.TransformPosition(Extent * Sign);
    }
    return Bounds;
}

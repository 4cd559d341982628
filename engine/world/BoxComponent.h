#pragma once

#include "engine/world/ShapeComponent.h"

class UBoxComponent : public UShapeComponent
{
    GENERATED_BODY(UBoxComponent, UShapeComponent)

public:
    // Half the box's size on each axis. Writing it directly takes effect when the component registers.
    FVector BoxExtent = FVector(32.0f);

    // The overlaps follow at once when asked.
    void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true);
    // For constructors: sets the extent without updating anything.
    void InitBoxExtent(const FVector& InBoxExtent) { BoxExtent = InBoxExtent; }
    FVector GetScaledBoxExtent() const { return BoxExtent * GetComponentScale().GetAbs(); }
    FVector GetUnscaledBoxExtent() const { return BoxExtent; }

    FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;
};

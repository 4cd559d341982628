#pragma once

#include "engine/world/ShapeComponent.h"

class USphereComponent : public UShapeComponent
{
    GENERATED_BODY(USphereComponent, UShapeComponent)

public:
    // Writing it directly (as constructors and content do) takes effect when the component registers.
    float SphereRadius = 32.0f;

    // The overlaps follow at once when asked.
    void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);
    // For constructors: sets the radius without updating anything.
    void InitSphereRadius(float InSphereRadius) { SphereRadius = InSphereRadius; }
    float GetScaledSphereRadius() const { return SphereRadius * GetShapeScale(); }
    float GetUnscaledSphereRadius() const { return SphereRadius; }

    FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;
};

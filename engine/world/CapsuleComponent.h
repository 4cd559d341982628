#pragma once

#include "engine/world/ShapeComponent.h"

// A capsule standing along the component's Z axis: a cylinder with a half sphere at each end. The half
// height runs from the centre to a tip, so it is never below the radius.
class UCapsuleComponent : public UShapeComponent
{
    GENERATED_BODY(UCapsuleComponent, UShapeComponent)

public:
    // Writing these directly (as constructors and content do) takes effect when the component registers.
    float CapsuleHalfHeight = 44.0f;
    float CapsuleRadius = 22.0f;

    // Keeps the radius at 0 or more and the half height at least the radius; the overlaps follow at once
    // when asked.
    void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
    // For constructors: the same limits, without updating anything.
    void InitCapsuleSize(float InRadius, float InHalfHeight);

    float GetScaledCapsuleRadius() const { return CapsuleRadius * GetShapeScale(); }
    float GetScaledCapsuleHalfHeight() const { return CapsuleHalfHeight * GetShapeScale(); }
    float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
    float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }

    FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;
};

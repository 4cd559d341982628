#pragma once

#include "engine/core/Axis.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/MathUtility.h"
#include "engine/core/Quat.h"
#include "engine/core/Rotator.h"
#include "engine/core/Vector.h"

#include <iosfwd>

class FString;

// Scale, then rotation, then translation. A * B applies A first and then B, so a child's world
// transform is childRelative * parentWorld. Composing keeps the parts separate as the platform does:
// scales multiply componentwise and rotations compose, which is exact for uniform scale but only
// approximates a parent's non-uniform scale under a rotated child (no shear is kept).
class FTransform
{
public:
    static const FTransform Identity;

    constexpr FTransform() = default;
    constexpr explicit FTransform(const FVector& translation) : Translation(translation) {}
    constexpr FTransform(const FQuat& rotation, const FVector& translation,
                         const FVector& scale3D = FVector::OneVector)
        : Rotation(rotation), Translation(translation), Scale3D(scale3D)
    {
    }
    FTransform(const FRotator& rotation, const FVector& translation,
               const FVector& scale3D = FVector::OneVector)
        : FTransform(rotation.Quaternion(), translation, scale3D)
    {
    }

    const FVector& GetLocation() const { return Translation; }
    void SetLocation(const FVector& location) { Translation = location; }
    const FVector& GetTranslation() const { return Translation; }
    void SetTranslation(const FVector& translation) { Translation = translation; }
    void AddToTranslation(const FVector& delta) { Translation += delta; }
    const FQuat& GetRotation() const { return Rotation; }
    void SetRotation(const FQuat& rotation) { Rotation = rotation; }
    FRotator Rotator() const { return Rotation.Rotator(); }
    const FVector& GetScale3D() const { return Scale3D; }
    void SetScale3D(const FVector& scale3D) { Scale3D = scale3D; }
    void SetIdentity() { *this = Identity; }

    FVector TransformPosition(const FVector& position) const;
    FVector TransformPositionNoScale(const FVector& position) const;
    FVector TransformVector(const FVector& vector) const;
    FVector TransformVectorNoScale(const FVector& vector) const;
    // The inverse functions treat a zero scale component as mapping to 0 rather than dividing by it.
    FVector InverseTransformPosition(const FVector& position) const;
    FVector InverseTransformPositionNoScale(const FVector& position) const;
    FVector InverseTransformVector(const FVector& vector) const;
    FVector InverseTransformVectorNoScale(const FVector& vector) const;
    FQuat TransformRotation(const FQuat& rotation) const;
    FQuat InverseTransformRotation(const FQuat& rotation) const;

    FTransform operator*(const FTransform& other) const;
    FTransform& operator*=(const FTransform& other) { return *this = *this * other; }
    // This transform expressed in the space of `other`: *this == result * other.
    FTransform GetRelativeTransform(const FTransform& other) const;
    FTransform Inverse() const;

    bool Equals(const FTransform& other, float tolerance = KINDA_SMALL_NUMBER) const;
    // Unit direction of the local axis in world space, ignoring scale; zero for EAxis::None.
    FVector GetUnitAxis(EAxis::Type axis) const;
    // The local axis in world space, scaled.
    FVector GetScaledAxis(EAxis::Type axis) const;

    // "X=0.000 Y=0.000 Z=0.000|P=0.000000 Y=0.000000 R=0.000000|X=1.000 Y=1.000 Z=1.000"
    FString ToString() const;

private:
    FQuat Rotation = FQuat::Identity;
    FVector Translation = FVector::ZeroVector;
    FVector Scale3D = FVector::OneVector;
};

inline constexpr FTransform FTransform::Identity{};

std::ostream& operator<<(std::ostream& stream, const FTransform& transform);

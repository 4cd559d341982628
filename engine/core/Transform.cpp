/*
 * Applies, undoes, composes and prints scale-rotate-translate transforms. Positions are vectors
 * with the translation added, so the position functions build on the vector ones, and the inverse
 * functions run the same steps backwards. Composition and relative transforms reuse these
 * functions for the translation while combining rotation and scale separately.
 */
#include "engine/core/Transform.h"

#include "engine/core/String.h"

#include <ostream>

namespace
{
// Sizes up to SMALL_NUMBER of either sign count as zero, so a flattened axis comes back as 0
// instead of infinity or a huge value.
float SafeReciprocal(float value)
{
    return FMath::Abs(value) <= SMALL_NUMBER ? 0.0f : 1.0f / value;
}

FVector SafeReciprocal(const FVector& scale)
{
    return {SafeReciprocal(scale.X), SafeReciprocal(scale.Y), SafeReciprocal(scale.Z)};
}

FVector LocalAxis(EAxis::Type axis)
{
    switch (axis)
    {
    case EAxis::X:
        return FVector::ForwardVector;
    case EAxis::Y:
        return FVector::RightVector;
    case EAxis::Z:
        return FVector::UpVector;
    case EAxis::None:
        break;
    }
    // None reaches here, so both axis getters return zero for it.
    return FVector::ZeroVector;
}
} // namespace

FVector FTransform::TransformPosition(const FVector& position) const
{
    return TransformVector(position) + Translation;
}

FVector FTransform::TransformPositionNoScale(const FVector& position) const
{
    return TransformVectorNoScale(position) + Translation;
}

FVector FTransform::TransformVector(const FVector& vector) const
{
    return Rotation.RotateVector(vector * Scale3D);
}

FVector FTransform::TransformVectorNoScale(const FVector& vector) const
{
    return Rotation.RotateVector(vector);
}

FVector FTransform::InverseTransformPosition(const FVector& position) const
{
    return InverseTransformVector(position - Translation);
}

FVector FTransform::InverseTransformPositionNoScale(const FVector& position) const
{
    return InverseTransformVectorNoScale(position - Translation);
}

FVector FTransform::InverseTransformVector(const FVector& vector) const
{
    // Undoes the rotation first because scale was applied first. With scale (2, 1, 1) and a yaw of
    // 90, (1, 0, 0) goes to (2, 0, 0) and then (0, 2, 0); here that returns to (2, 0, 0) and then
    // (1, 0, 0).
    return Rotation.UnrotateVector(vector) * SafeReciprocal(Scale3D);
}

FVector FTransform::InverseTransformVectorNoScale(const FVector& vector) const
{
    return Rotation.UnrotateVector(vector);
}

FQuat FTransform::TransformRotation(const FQuat& rotation) const
{
    return Rotation * rotation;
}

FQuat FTransform::InverseTransformRotation(const FQuat& rotation) const
{
    return Rotation.Inverse() * rotation;
}

FTransform FTransform::operator*(const FTransform& other) const
{
    // `other` is the parent: it applies after this one.
    return FTransform(other.Rotation * Rotation, other.TransformPosition(Translation),
                      Scale3D * other.Scale3D);
}

FTransform FTransform::GetRelativeTransform(const FTransform& other) const
{
    // A scale component of `other` near zero gives 0 in the result, so multiplying back by `other`
    // cannot restore that component.
    const FVector inverseScale = SafeReciprocal(other.Scale3D);
    return FTransform(other.Rotation.Inverse() * Rotation, other.InverseTransformPosition(Translation),
                      Scale3D * inverseScale);
}

FTransform FTransform::Inverse() const
{
    // With no rotation, scale 2 and translation (10, 0, 0), the result has scale 0.5 and
    // translation (0 - 10) * 0.5 = -5 along X.
    return Identity.GetRelativeTransform(*this);
}

bool FTransform::Equals(const FTransform& other, float tolerance) const
{
    return Rotation.Equals(other.Rotation, tolerance) && Translation.Equals(other.Translation, tolerance) &&
           Scale3D.Equals(other.Scale3D, tolerance);
}

FVector FTransform::GetUnitAxis(EAxis::Type axis) const
{
    return TransformVectorNoScale(LocalAxis(axis));
}

FVector FTransform::GetScaledAxis(EAxis::Type axis) const
{
    return TransformVector(LocalAxis(axis));
}

FString FTransform::ToString() const
{
    return Translation.ToString() + "|" + Rotator().ToString() + "|" + Scale3D.ToString();
}

std::ostream& operator<<(std::ostream& stream, const FTransform& transform)
{
    return stream << transform.ToString();
}

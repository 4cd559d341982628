/*
 * Steps a float, vector or rotator from its current value towards a target, keeping no state, so
 * the caller passes each result back in as the next `current`. The InterpTo functions cover a
 * fraction of the remaining gap and slow down as it closes, while the InterpConstantTo ones cover
 * a fixed distance per unit of time. The fraction or step is capped so that a long deltaTime does
 * not overshoot.
 */
#include "engine/core/MathUtility.h"

#include "engine/core/Rotator.h"
#include "engine/core/Vector.h"

float FMath::FInterpTo(float current, float target, float deltaTime, float interpSpeed)
{
    if (interpSpeed <= 0.0f)
    {
        return target;
    }
    const float distance = target - current;
    if (Square(distance) < SMALL_NUMBER)
    {
        return target;
    }
    // From 0 to 10 with deltaTime 0.1 and speed 2 the fraction is 0.2, giving 2.
    return current + distance * Clamp(deltaTime * interpSpeed, 0.0f, 1.0f);
}

float FMath::FInterpConstantTo(float current, float target, float deltaTime, float interpSpeed)
{
    if (interpSpeed <= 0.0f)
    {
        return target;
    }
    const float step = interpSpeed * deltaTime;
    return current + Clamp(target - current, -step, step);
}

FVector FMath::VInterpTo(const FVector& current, const FVector& target, float deltaTime, float interpSpeed)
{
    if (interpSpeed <= 0.0f)
    {
        return target;
    }
    const FVector distance = target - current;
    // Tests the squared length, so it snaps within 0.01 units, whereas FInterpTo snaps within
    // 0.0001.
    if (distance.SizeSquared() < KINDA_SMALL_NUMBER)
    {
        return target;
    }
    return current + distance * Clamp(deltaTime * interpSpeed, 0.0f, 1.0f);
}

FVector FMath::VInterpConstantTo(const FVector& current, const FVector& target, float deltaTime,
                                 float interpSpeed)
{
    if (interpSpeed <= 0.0f)
    {
        return target;
    }
    const FVector delta = target - current;
    const float step = interpSpeed * deltaTime;
    // The comparison also catches a zero delta, which has no direction to normalise.
    return delta.SizeSquared() <= Square(step) ? target : current + delta.GetSafeNormal() * step;
}

FRotator FMath::RInterpTo(const FRotator& current, const FRotator& target, float deltaTime, float interpSpeed)
{
    if (interpSpeed <= 0.0f)
    {
        return target;
    }
    // Normalising the difference picks the short way: from yaw 350 to 10 it is 20, not -340.
    const FRotator delta = (target - current).GetNormalized();
    if (delta.IsNearlyZero())
    {
        return target;
    }
    return (current + delta * Clamp(deltaTime * interpSpeed, 0.0f, 1.0f)).GetNormalized();
}

FRotator FMath::RInterpConstantTo(const FRotator& current, const FRotator& target, float deltaTime,
                                  float interpSpeed)
{
    if (interpSpeed <= 0.0f)
    {
        return target;
    }
    const float step = interpSpeed * deltaTime;
    const FRotator delta = (target - current).GetNormalized();
    // Each axis is limited by itself, so one may arrive before the others.
    const FRotator move(Clamp(delta.Pitch, -step, step), Clamp(delta.Yaw, -step, step),
                        Clamp(delta.Roll, -step, step));
    return (current + move).GetNormalized();
}

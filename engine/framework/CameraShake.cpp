/*
 * Keeps the timing of a camera shake and exposes it to reflection. PlayShake must come first: it
 * stores scale and play space and loads the countdown, which UpdateAndApplyCameraShake then lowers
 * by each frame's time. IsFinished reads the countdown together with bPlaysUntilStopped, and
 * StopShake resets both so that the shake reads as finished.
 */
#include "engine/framework/CameraShake.h"

#include "engine/object/Reflection.h"

// A namespaced enum: written out, since its qualified name cannot form the registration's identifier.
template <> UEnum* StaticEnum<ECameraAnimPlaySpace::Type>()
{
    // A function-local static, so the enum is built on the first call and later calls return the
    // same object.
    static UEnum* const Built =
        ReflectionDetail::BuildEnum("ECameraAnimPlaySpace", "/Script/Engine", UEnum::ECppForm::EnumClass,
                                    {{"CameraLocal", ECameraAnimPlaySpace::CameraLocal},
                                     {"World", ECameraAnimPlaySpace::World},
                                     {"UserDefined", ECameraAnimPlaySpace::UserDefined}});
    return Built;
}
static const FRegisterReflectedType
    BQ_AutoRegister_ECameraAnimPlaySpace([] { StaticEnum<ECameraAnimPlaySpace::Type>(); });

IMPLEMENT_CLASS(UCameraShake, "/Script/Engine")

void UCameraShake::RegisterReflection(TClassBuilder<UCameraShake>& Builder)
{
    Builder.Property("OscillationDuration", &UCameraShake::OscillationDuration, UP::EditAnywhere)
        .Property("bSingleInstance", &UCameraShake::bSingleInstance, UP::EditAnywhere)
        .Property("ShakeScale", &UCameraShake::ShakeScale, UP::BlueprintReadWrite)
        .Property("PlaySpace", &UCameraShake::PlaySpace, UP::BlueprintReadOnly)
        .Property("UserPlaySpaceRot", &UCameraShake::UserPlaySpaceRot, UP::BlueprintReadOnly)
        .Function("IsFinished", &UCameraShake::IsFinished, {}, UF::BlueprintPure);
}

void UCameraShake::PlayShake(float Scale, ECameraAnimPlaySpace::Type InPlaySpace, FRotator InUserPlaySpaceRot)
{
    ShakeScale = Scale;
    PlaySpace = InPlaySpace;
    UserPlaySpaceRot = InUserPlaySpaceRot;
    // A negative duration cannot be counted down, so this flag keeps the shake alive instead. With
    // 0.2, updates of 0.15 and 0.1 leave 0.05 and then -0.05, which is finished; with -1 it never
    // finishes by itself.
    bPlaysUntilStopped = OscillationDuration < 0.0f;
    OscillatorTimeRemaining = OscillationDuration;
}

void UCameraShake::UpdateAndApplyCameraShake(float DeltaTime)
{
    OscillatorTimeRemaining -= DeltaTime;
}

void UCameraShake::StopShake()
{
    // Both fields must change: with the flag still set, IsFinished would stay false whatever time
    // remains.
    bPlaysUntilStopped = false;
    OscillatorTimeRemaining = 0.0f;
}

bool UCameraShake::IsFinished() const
{
    return !bPlaysUntilStopped && OscillatorTimeRemaining <= 0.0f;
}

/*
 * Defines the ready-made attachment and detachment rules, registers shared enums and the hit
 * result with reflection, and resolves the weak references of a hit. The enum and property lists
 * repeat the header's declarations by hand, so the two have to be changed together.
 */
#include "engine/world/EngineTypes.h"

#include "engine/object/Reflection.h"
#include "engine/world/Actor.h"
#include "engine/world/PrimitiveComponent.h"

// The constructors are constexpr and the arguments constant, so these values are set before any
// dynamic initialiser runs, and static objects in other files can read them. All four attachment
// constants pass false for welding; a caller that wants simulated bodies welded builds its own
// rules.
const FAttachmentTransformRules
    FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld,
                                                                              false);
// Location and rotation snap while scale keeps its world value: a component of world scale 1
// attached to a parent of scale 2 gets a relative scale of 0.5.
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(
    EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, false);
// Scale snaps here too: in the same case the relative scale becomes 1 and the world scale 2.
const FAttachmentTransformRules
    FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);

// Detaching offers no snap rule; the choice is between keeping the relative and keeping the world
// values.
const FDetachmentTransformRules
    FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative);
const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld);

// An enumerator added to the header has to be listed here as well, or reflection will not know its
// name.
IMPLEMENT_ENUM(EAttachmentRule, "/Script/Engine", UEnum::ECppForm::EnumClass,
               {{"KeepRelative", int64(EAttachmentRule::KeepRelative)},
                {"KeepWorld", int64(EAttachmentRule::KeepWorld)},
                {"SnapToTarget", int64(EAttachmentRule::SnapToTarget)}})

IMPLEMENT_ENUM(ESpawnActorCollisionHandlingMethod, "/Script/Engine", UEnum::ECppForm::EnumClass,
               {{"Undefined", int64(ESpawnActorCollisionHandlingMethod::Undefined)},
                {"AlwaysSpawn", int64(ESpawnActorCollisionHandlingMethod::AlwaysSpawn)},
                {"AdjustIfPossibleButAlwaysSpawn",
                 int64(ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn)},
                {"AdjustIfPossibleButDontSpawnIfColliding",
                 int64(ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding)},
                {"DontSpawnIfColliding", int64(ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding)}})

// A namespaced enum: written out, since its qualified name cannot form the registration's identifier.
template <> UEnum* StaticEnum<EComponentMobility::Type>()
{
    // A function-local static is initialised once, at the first call, so later calls return the
    // same UEnum. The enum is unscoped, so its values convert to integers without the int64 casts
    // the enum classes need.
    static UEnum* const Built =
        ReflectionDetail::BuildEnum("EComponentMobility", "/Script/Engine", UEnum::ECppForm::EnumClass,
                                    {{"Static", EComponentMobility::Static},
                                     {"Stationary", EComponentMobility::Stationary},
                                     {"Movable", EComponentMobility::Movable}});
    return Built;
}
// Hands over a function that builds the enum by calling StaticEnum for its effect and dropping the
// result. Without it the enum would be built only when some code first asked for it.
static const FRegisterReflectedType
    BQ_AutoRegister_EComponentMobility([] { StaticEnum<EComponentMobility::Type>(); });

IMPLEMENT_STRUCT(FHitResult, "/Script/Engine")

void FHitResult::RegisterReflection(TStructBuilder<FHitResult>& Builder)
{
    // Each field is listed under its C++ name and is read-only to Blueprints; a new field stays
    // unknown to reflection until it is added here.
    Builder.Property("bBlockingHit", &FHitResult::bBlockingHit, UP::BlueprintReadOnly)
        .Property("bStartPenetrating", &FHitResult::bStartPenetrating, UP::BlueprintReadOnly)
        .Property("Time", &FHitResult::Time, UP::BlueprintReadOnly)
        .Property("Distance", &FHitResult::Distance, UP::BlueprintReadOnly)
        .Property("Location", &FHitResult::Location, UP::BlueprintReadOnly)
        .Property("ImpactPoint", &FHitResult::ImpactPoint, UP::BlueprintReadOnly)
        .Property("Normal", &FHitResult::Normal, UP::BlueprintReadOnly)
        .Property("ImpactNormal", &FHitResult::ImpactNormal, UP::BlueprintReadOnly)
        .Property("TraceStart", &FHitResult::TraceStart, UP::BlueprintReadOnly)
        .Property("TraceEnd", &FHitResult::TraceEnd, UP::BlueprintReadOnly)
        .Property("PenetrationDepth", &FHitResult::PenetrationDepth, UP::BlueprintReadOnly)
        .Property("Item", &FHitResult::Item, UP::BlueprintReadOnly)
        .Property("FaceIndex", &FHitResult::FaceIndex, UP::BlueprintReadOnly)
        .Property("BoneName", &FHitResult::BoneName, UP::BlueprintReadOnly)
        .Property("Actor", &FHitResult::Actor, UP::BlueprintReadOnly)
        .Property("Component", &FHitResult::Component, UP::BlueprintReadOnly);
}

// The hit does not keep its actor alive. The result is null when no actor was set and once the
// actor has been destroyed, so test it at each use of a stored hit.
AActor* FHitResult::GetActor() const
{
    return Actor.Get();
}

// Null under the same conditions as GetActor, but tested separately: a component can be destroyed
// while its actor lives on.
UPrimitiveComponent* FHitResult::GetComponent() const
{
    return Component.Get();
}

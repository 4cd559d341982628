#pragma once

// The value types and enums shared by actors, components and the world.

#include "engine/core/Name.h"
#include "engine/core/Vector.h"
#include "engine/object/EnumAsByte.h"
#include "engine/object/ScriptStruct.h"
#include "engine/object/WeakObjectPtr.h"

class AActor;
class APawn;
class ULevel;
class UPrimitiveComponent;

enum class EAttachmentRule : uint8
{
    // The component keeps its relative transform: it moves with the new parent.
    KeepRelative,
    // The component stays where it is in the world.
    KeepWorld,
    // The component goes to the parent's socket: its relative transform becomes the identity.
    SnapToTarget,
};
DECLARE_ENUM_REFLECTION(EAttachmentRule)

struct FAttachmentTransformRules
{
    EAttachmentRule LocationRule;
    EAttachmentRule RotationRule;
    EAttachmentRule ScaleRule;
    bool bWeldSimulatedBodies;

    static const FAttachmentTransformRules KeepRelativeTransform;
    static const FAttachmentTransformRules KeepWorldTransform;
    static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
    static const FAttachmentTransformRules SnapToTargetIncludingScale;

    constexpr FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule),
          bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }
    constexpr FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule,
                                        EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
        : LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule),
          bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }
};

enum class EDetachmentRule : uint8
{
    KeepRelative,
    KeepWorld,
};

struct FDetachmentTransformRules
{
    EDetachmentRule LocationRule;
    EDetachmentRule RotationRule;
    EDetachmentRule ScaleRule;

    static const FDetachmentTransformRules KeepRelativeTransform;
    static const FDetachmentTransformRules KeepWorldTransform;

    constexpr explicit FDetachmentTransformRules(EDetachmentRule InRule)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule)
    {
    }
};

enum class EEndPlayReason : uint8
{
    Destroyed,
    LevelTransition,
    EndPlayInEditor,
    RemovedFromWorld,
    Quit,
};

enum class ESpawnActorCollisionHandlingMethod : uint8
{
    // The class's own SpawnCollisionHandlingMethod decides.
    Undefined,
    AlwaysSpawn,
    AdjustIfPossibleButAlwaysSpawn,
    AdjustIfPossibleButDontSpawnIfColliding,
    DontSpawnIfColliding,
};
DECLARE_ENUM_REFLECTION(ESpawnActorCollisionHandlingMethod)

enum class ETeleportType : uint8
{
    None,
    TeleportPhysics,
    ResetPhysics,
};

constexpr ETeleportType TeleportFlagToEnum(bool bTeleport)
{
    return bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None;
}

enum ERelativeTransformSpace
{
    RTS_World,
    // Relative to the component that has the socket.
    RTS_Component,
};

enum ELevelTick
{
    LEVELTICK_TimeOnly,
    LEVELTICK_ViewportsOnly,
    LEVELTICK_All,
    LEVELTICK_PauseTick,
};

namespace EComponentMobility
{
enum Type
{
    Static,
    Stationary,
    Movable,
};
} // namespace EComponentMobility
DECLARE_ENUM_REFLECTION(EComponentMobility::Type)

struct FActorSpawnParameters
{
    // None: the world makes a unique name.
    FName Name;
    AActor* Template = nullptr;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    // None: the world's current level.
    ULevel* OverrideLevel = nullptr;
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride =
        ESpawnActorCollisionHandlingMethod::Undefined;
    // The actor is only constructed; FinishSpawning places it and starts it.
    bool bDeferConstruction = false;
    bool bNoFail = false;
};

// What a trace, a sweep or a hit found. Time is the fraction of the move done before the hit (1: no hit).
struct FHitResult
{
    GENERATED_STRUCT_BODY(FHitResult)

    bool bBlockingHit = false;
    bool bStartPenetrating = false;
    float Time = 1.0f;
    float Distance = 0.0f;
    FVector Location;
    FVector ImpactPoint;
    FVector Normal;
    FVector ImpactNormal;
    FVector TraceStart;
    FVector TraceEnd;
    float PenetrationDepth = 0.0f;
    int32 Item = INDEX_NONE;
    int32 FaceIndex = INDEX_NONE;
    FName BoneName;
    TWeakObjectPtr<AActor> Actor;
    TWeakObjectPtr<UPrimitiveComponent> Component;

    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
};

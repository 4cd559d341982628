#pragma once

// The collision vocabulary: channels and object types, responses, what collision a component takes part
// in, the shapes of queries, and the surface settings that characters read.

#include "engine/core/Vector.h"
#include "engine/object/EnumAsByte.h"

// What a component is (its object type) and what a trace looks for (its trace channel).
enum ECollisionChannel
{
    ECC_WorldStatic,
    ECC_WorldDynamic,
    ECC_Pawn,
    ECC_Visibility,
    ECC_Camera,
    ECC_PhysicsBody,
    ECC_Vehicle,
    ECC_Destructible,
    ECC_MAX,
};
DECLARE_ENUM_REFLECTION(ECollisionChannel)

// Ordered: the response between two settings is the lesser of the two.
enum ECollisionResponse
{
    ECR_Ignore,
    ECR_Overlap,
    ECR_Block,
    ECR_MAX,
};
DECLARE_ENUM_REFLECTION(ECollisionResponse)

namespace ECollisionEnabled
{
enum Type
{
    NoCollision,
    // Traces, sweeps and overlaps only.
    QueryOnly,
    // Simulation only: invisible to queries.
    PhysicsOnly,
    QueryAndPhysics,
};
} // namespace ECollisionEnabled
DECLARE_ENUM_REFLECTION(ECollisionEnabled::Type)

// Whether the collision setting takes part in traces, sweeps and overlaps.
constexpr bool CollisionEnabledHasQuery(ECollisionEnabled::Type Enabled)
{
    return Enabled == ECollisionEnabled::QueryOnly || Enabled == ECollisionEnabled::QueryAndPhysics;
}

// The object types that object-type queries name, in the engine's default mapping to channels.
enum EObjectTypeQuery
{
    ObjectTypeQuery1,
    ObjectTypeQuery2,
    ObjectTypeQuery3,
    ObjectTypeQuery4,
    ObjectTypeQuery5,
    ObjectTypeQuery6,
    ObjectTypeQuery_MAX,
};
DECLARE_ENUM_REFLECTION(EObjectTypeQuery)

struct UEngineTypes
{
    // ObjectTypeQuery1 is ECC_WorldStatic, 2 ECC_WorldDynamic, 3 ECC_Pawn, 4 ECC_PhysicsBody, 5 ECC_Vehicle,
    // 6 ECC_Destructible; anything else is ECC_MAX.
    static ECollisionChannel ConvertToCollisionChannel(EObjectTypeQuery ObjectType);
    // The reverse; ObjectTypeQuery_MAX for a channel that is no object type (a trace channel).
    static EObjectTypeQuery ConvertToObjectType(ECollisionChannel CollisionChannel);
};

// A response for every channel.
struct FCollisionResponseContainer
{
    explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse = ECR_Block);

    // True when the response changed.
    bool SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse);
    void SetAllChannels(ECollisionResponse NewResponse);
    ECollisionResponse GetResponse(ECollisionChannel Channel) const;

    bool operator==(const FCollisionResponseContainer& Other) const;

    static const FCollisionResponseContainer& GetDefaultResponseContainer();

private:
    TEnumAsByte<ECollisionResponse> Responses[ECC_MAX];
};

namespace ECollisionShape
{
enum Type
{
    Line,
    Box,
    Sphere,
    Capsule,
};
} // namespace ECollisionShape

// The shape of a sweep or an overlap, in world units, centred on its position. A line has no volume.
struct FCollisionShape
{
    ECollisionShape::Type ShapeType = ECollisionShape::Line;
    // Box: the half extents; sphere: X is the radius; capsule: X the radius, Z the half height (at least
    // the radius, from the centre to the tip).
    FVector Extent;

    static FCollisionShape MakeSphere(float SphereRadius);
    static FCollisionShape MakeBox(const FVector& BoxHalfExtent);
    static FCollisionShape MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight);

    bool IsLine() const { return ShapeType == ECollisionShape::Line; }
    bool IsBox() const { return ShapeType == ECollisionShape::Box; }
    bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
    bool IsCapsule() const { return ShapeType == ECollisionShape::Capsule; }
    // A shape without volume collides like a line.
    bool IsNearlyZero() const;

    float GetSphereRadius() const { return Extent.X; }
    FVector GetBox() const { return Extent; }
    float GetCapsuleRadius() const { return Extent.X; }
    float GetCapsuleHalfHeight() const { return Extent.Z; }
};

enum EWalkableSlopeBehavior
{
    // The character's own walkable angle decides.
    WalkableSlope_Default,
    // Steeper slopes than the character's own limit are walkable, up to the angle.
    WalkableSlope_Increase,
    // Only gentler slopes than the angle are walkable.
    WalkableSlope_Decrease,
    // No slope is walkable: characters cannot stand on the surface.
    WalkableSlope_Unwalkable,
    WalkableSlope_Max,
};

// How a surface changes what characters can walk on.
struct FWalkableSlopeOverride
{
    TEnumAsByte<EWalkableSlopeBehavior> WalkableSlopeBehavior = WalkableSlope_Default;
    // Degrees.
    float WalkableSlopeAngle = 0.0f;

    FWalkableSlopeOverride() = default;
    FWalkableSlopeOverride(EWalkableSlopeBehavior InBehavior, float InSlopeAngle)
        : WalkableSlopeBehavior(InBehavior), WalkableSlopeAngle(InSlopeAngle)
    {
    }

    EWalkableSlopeBehavior GetWalkableSlopeBehavior() const { return WalkableSlopeBehavior; }
    float GetWalkableSlopeAngle() const { return WalkableSlopeAngle; }
};

// Whether a character may step up onto a component.
enum ECanBeCharacterBase
{
    ECB_No,
    ECB_Yes,
    // Only the pawn that owns the component's actor may.
    ECB_Owner,
    ECB_MAX,
};
DECLARE_ENUM_REFLECTION(ECanBeCharacterBase)

/*
 * Turns a primitive component into a plain value saying what it adds to the navigation mesh, or
 * reports that it adds nothing. Describe filters by mobility and state, picks out a bounds
 * volume's brush, and otherwise captures the shape, its transform and the box around its
 * triangles. Comparing two such values tells a holder whether a component has changed in a way
 * that matters to the mesh.
 */
#include "engine/navigation/NavigationElement.h"

#include "engine/navigation/NavMeshBoundsVolume.h"
#include "engine/navigation/SolidTriangulation.h"
#include "engine/world/BoxComponent.h"

namespace
{
// Geometry that stays where it is and stops agents: what a walking agent has to go around or stand on.
bool IsStaticBlockingGeometry(const UPrimitiveComponent& Component)
{
    return Component.IsQueryCollisionEnabled() &&
           Component.GetCollisionResponseToChannel(ECC_Pawn) == ECR_Block &&
           !Component.GetCollisionShape().IsLine() && !Component.GetCollisionShape().IsNearlyZero();
}

bool IsFinite(const FVector& Point)
{
    return FMath::IsFinite(Point.X) && FMath::IsFinite(Point.Y) && FMath::IsFinite(Point.Z);
}

// Something at no real place has nothing to build, and its numbers would leave the tiles and the order of the
// solids undefined.
bool IsFinite(const FBox& Box)
{
    return IsFinite(Box.Min) && IsFinite(Box.Max);
}

bool IsInPlay(const UPrimitiveComponent& Component)
{
    // A component without an owner is judged by its own state alone.
    const AActor* Owner = Component.GetOwner();
    return Component.IsRegistered() && !Component.IsPendingKill() &&
           (!Owner || !Owner->IsPendingKillPending());
}
} // namespace

bool FNavigationElement::Describe(const UPrimitiveComponent& Component, FNavigationElement& Out)
{
    // Bounds volumes are static too.
    if (Component.Mobility != EComponentMobility::Static || !IsInPlay(Component))
    {
        return false;
    }
    // Comes before the blocking test because the brush does not collide and would be dropped
    // there. Comparing with the brush itself leaves other components on the same actor to count as
    // ordinary solids.
    if (const auto* Volume = Cast<ANavMeshBoundsVolume>(Component.GetOwner());
        Volume && Volume->GetBrushComponent() == &Component)
    {
        Out = FNavigationElement{EKind::Bounds, {}, Volume->GetBounds()};
        return IsFinite(Out.Box);
    }
    if (!IsStaticBlockingGeometry(Component))
    {
        return false;
    }
    Out.Kind = EKind::Solid;
    Out.Solid = {Component.GetCollisionShape(),
                 Component.GetCollisionShapeTransform(Component.GetComponentTransform())};
    // Emptied first, since Out may hold an earlier box and adding vertices only widens it.
    Out.Box = FBox();
    for (const FVector& Vertex : FSolidTriangles::Triangulate(Out.Solid).Vertices)
    {
        Out.Box += Vertex;
    }
    const FQuat& Rotation = Out.Solid.ShapeTransform.GetRotation();
    // Out is already filled when this fails, so callers must go by the result. A NaN differs even
    // from itself, so one let through would make an unmoved component look changed at every
    // comparison.
    return IsFinite(Out.Box) && IsFinite(Out.Solid.ShapeTransform.GetLocation()) &&
           IsFinite(Out.Solid.Shape.Extent) && IsFinite(FVector(Rotation.X, Rotation.Y, Rotation.Z)) &&
           FMath::IsFinite(Rotation.W);
}

bool FNavigationElement::operator==(const FNavigationElement& Other) const
{
    const auto SameBox = [](const FBox& A, const FBox& B)
    { return A.IsValid == B.IsValid && A.Min == B.Min && A.Max == B.Max; };
    // Bounds elements carry a default Solid, so for them the kind and the box decide.
    return Kind == Other.Kind && SameBox(Box, Other.Box) &&
           Solid.Shape.ShapeType == Other.Solid.Shape.ShapeType &&
           Solid.Shape.Extent == Other.Solid.Shape.Extent &&
           Solid.ShapeTransform.GetLocation() == Other.Solid.ShapeTransform.GetLocation() &&
           Solid.ShapeTransform.GetRotation() == Other.Solid.ShapeTransform.GetRotation();
}

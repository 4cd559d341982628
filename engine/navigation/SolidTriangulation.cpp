#include "engine/navigation/SolidTriangulation.h"

#include "engine/core/Vector2D.h"

namespace
{
// Around the axis of spheres and capsules, and from the pole to the equator of each half sphere.
constexpr int32 RoundSegments = 12;
constexpr int32 HalfSphereRings = 3;

void AddTriangle(TArray<int32>& Indices, int32 A, int32 B, int32 C)
{
    Indices.Add(A);
    Indices.Add(B);
    Indices.Add(C);
}

void TriangulateBox(const FVector& Extent, FSolidTriangles& Out)
{
    for (int32 Corner = 0; Corner < 8; ++Corner)
    {
        Out.Vertices.Add(FVector((Corner & 1) ? Extent.X : -Extent.X, (Corner & 2) ? Extent.Y : -Extent.Y,
                                 (Corner & 4) ? Extent.Z : -Extent.Z));
    }
    // Each face by its four corners, in order around it.
    static constexpr int32 Faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                          {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& Face : Faces)
    {
        AddTriangle(Out.Indices, Face[0], Face[1], Face[2]);
        AddTriangle(Out.Indices, Face[0], Face[2], Face[3]);
    }
}

// Rings around the Z axis from the top to the bottom, each as (radius, height); the first and the last
// are the poles.
void TriangulateRings(const TArray<FVector2D>& Rings, FSolidTriangles& Out)
{
    Out.Vertices.Add(FVector(0.0f, 0.0f, Rings[0].Y));
    for (int32 Ring = 1; Ring < Rings.Num() - 1; ++Ring)
    {
        for (int32 Segment = 0; Segment < RoundSegments; ++Segment)
        {
            const float Angle = 2.0f * PI * float(Segment) / float(RoundSegments);
            Out.Vertices.Add(
                FVector(FMath::Cos(Angle) * Rings[Ring].X, FMath::Sin(Angle) * Rings[Ring].X, Rings[Ring].Y));
        }
    }
    const int32 Bottom = Out.Vertices.Add(FVector(0.0f, 0.0f, Rings.Last().Y));
    const int32 RingCount = Rings.Num() - 2;
    const auto At = [](int32 Ring, int32 Segment)
    { return 1 + Ring * RoundSegments + Segment % RoundSegments; };
    for (int32 Segment = 0; Segment < RoundSegments; ++Segment)
    {
        AddTriangle(Out.Indices, 0, At(0, Segment), At(0, Segment + 1));
        AddTriangle(Out.Indices, Bottom, At(RingCount - 1, Segment), At(RingCount - 1, Segment + 1));
        for (int32 Ring = 0; Ring + 1 < RingCount; ++Ring)
        {
            AddTriangle(Out.Indices, At(Ring, Segment), At(Ring + 1, Segment), At(Ring + 1, Segment + 1));
            AddTriangle(Out.Indices, At(Ring, Segment), At(Ring + 1, Segment + 1), At(Ring, Segment + 1));
        }
    }
}

// A capsule of that radius whose half spheres' centres lie HalfLength above and below the centre; a
// sphere when HalfLength is 0.
void TriangulateRound(float Radius, float HalfLength, FSolidTriangles& Out)
{
    TArray<FVector2D> Rings;
    for (int32 Ring = 0; Ring <= HalfSphereRings; ++Ring)
    {
        const float FromPole = 0.5f * PI * float(Ring) / float(HalfSphereRings);
        Rings.Add(FVector2D(FMath::Sin(FromPole) * Radius, HalfLength + FMath::Cos(FromPole) * Radius));
    }
    for (int32 Ring = HalfLength > 0.0f ? HalfSphereRings : HalfSphereRings - 1; Ring >= 0; --Ring)
    {
        Rings.Add(FVector2D(Rings[Ring].X, -Rings[Ring].Y));
    }
    TriangulateRings(Rings, Out);
}
} // namespace

FSolidTriangles FSolidTriangles::Triangulate(const FNavigationGeometry::FSolid& Solid)
{
    FSolidTriangles Out;
    const FCollisionShape& Shape = Solid.Shape;
    if (Shape.IsBox())
    {
        TriangulateBox(Shape.GetBox(), Out);
    }
    else if (Shape.IsSphere())
    {
        TriangulateRound(Shape.GetSphereRadius(), 0.0f, Out);
    }
    else if (Shape.IsCapsule())
    {
        TriangulateRound(Shape.GetCapsuleRadius(),
                         FMath::Max(0.0f, Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()), Out);
    }
    for (FVector& Vertex : Out.Vertices)
    {
        Vertex = Solid.ShapeTransform.TransformPositionNoScale(Vertex);
    }
    return Out;
}

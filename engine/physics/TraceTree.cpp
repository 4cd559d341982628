#include "engine/physics/TraceTree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
constexpr float Miss = std::numeric_limits<float>::infinity();

// The bounds in the tree are a little larger than the shape: a segment that only just enters a shape is
// never lost to rounding in the single-precision search before the exact test.
btDbvtVolume MakeVolume(const FBodyShape& Shape)
{
    const FBox Bounds = Shape.GetBounds();
    const float Reach = FMath::Max(Bounds.Min.GetAbsMax(), Bounds.Max.GetAbsMax());
    const FBox Padded = Bounds.ExpandBy(0.01f + Reach * 1e-5f);
    return btDbvtVolume::FromMM(btVector3(Padded.Min.X, Padded.Min.Y, Padded.Min.Z),
                                btVector3(Padded.Max.X, Padded.Max.Y, Padded.Max.Z));
}

// A moving box as the search tests it against bounds, in the form that costs least per test: the fraction
// at which its centre reaches a coordinate C of the bounds grown by its extent is C * Inverse - Low at the
// low side and C * Inverse - High at the high side. Where the way along an axis is 0, its inverse is a huge
// finite number, so that a start on a face gives 0 rather than 0 times infinity.
struct FSearchSegment
{
    float InverseX, InverseY, InverseZ;
    float LowX, LowY, LowZ;
    float HighX, HighY, HighZ;

    FSearchSegment(const FVector& Start, const FVector& Delta, const FVector& Extent)
        : InverseX(Inverse(Delta.X)), InverseY(Inverse(Delta.Y)), InverseZ(Inverse(Delta.Z)),
          LowX((Start.X + Extent.X) * InverseX), LowY((Start.Y + Extent.Y) * InverseY),
          LowZ((Start.Z + Extent.Z) * InverseZ), HighX((Start.X - Extent.X) * InverseX),
          HighY((Start.Y - Extent.Y) * InverseY), HighZ((Start.Z - Extent.Z) * InverseZ)
    {
    }

    static float Inverse(float Way) { return Way == 0.0f ? 1e30f : 1.0f / Way; }

    // The fraction of the way at which the segment enters the bounds (0 from inside), or Miss when it does
    // not reach them by MaxTime.
    float Enter(const btDbvtVolume& Volume, float MaxTime) const
    {
        const btVector3& Min = Volume.Mins();
        const btVector3& Max = Volume.Maxs();
        const float X0 = Min.x() * InverseX - LowX;
        const float X1 = Max.x() * InverseX - HighX;
        const float Y0 = Min.y() * InverseY - LowY;
        const float Y1 = Max.y() * InverseY - HighY;
        const float Z0 = Min.z() * InverseZ - LowZ;
        const float Z1 = Max.z() * InverseZ - HighZ;
        const float Enter =
            std::max(std::max(std::min(X0, X1), std::min(Y0, Y1)), std::max(std::min(Z0, Z1), 0.0f));
        const float Exit =
            std::min(std::min(std::max(X0, X1), std::max(Y0, Y1)), std::min(std::max(Z0, Z1), MaxTime));
        return Enter <= Exit ? Enter : Miss;
    }
};
// Whether the box round the whole way reaches the bounds: a test without division that turns most misses
// away before the search starts.
bool WayBoxReaches(const FVector& Start, const FVector& Delta, const FVector& Extent,
                   const btDbvtVolume& Volume)
{
    const FVector End = Start + Delta;
    const btVector3& Min = Volume.Mins();
    const btVector3& Max = Volume.Maxs();
    return FMath::Max(Start.X, End.X) + Extent.X >= Min.x() &&
           FMath::Min(Start.X, End.X) - Extent.X <= Max.x() &&
           FMath::Max(Start.Y, End.Y) + Extent.Y >= Min.y() &&
           FMath::Min(Start.Y, End.Y) - Extent.Y <= Max.y() &&
           FMath::Max(Start.Z, End.Z) + Extent.Z >= Min.z() &&
           FMath::Min(Start.Z, End.Z) - Extent.Z <= Max.z();
}

int32 BodyOf(const btDbvtNode* Leaf)
{
    return int32(reinterpret_cast<std::intptr_t>(Leaf->data));
}
} // namespace

FTraceTree::FTraceTree() : Tree(std::make_unique<btDbvt>())
{
    Pending.reserve(64);
}

FTraceTree::~FTraceTree() = default;

int32 FTraceTree::Add(UPrimitiveComponent& Component, const FBodyShape& Shape)
{
    int32 Body = INDEX_NONE;
    if (FreeBodies.IsEmpty())
    {
        Body = Bodies.Emplace();
    }
    else
    {
        Body = FreeBodies.Pop();
    }
    btDbvtVolume Volume = MakeVolume(Shape);
    Bodies[Body] = {&Component, Shape, Tree->insert(Volume, reinterpret_cast<void*>(std::intptr_t(Body)))};
    return Body;
}

void FTraceTree::Update(int32 Body, const FBodyShape& Shape)
{
    FBody& Entry = Bodies[Body];
    Entry.Shape = Shape;
    btDbvtVolume Volume = MakeVolume(Shape);
    if (NotEqual(Volume, Entry.Leaf->volume))
    {
        Tree->update(Entry.Leaf, Volume);
    }
}

void FTraceTree::Remove(int32 Body)
{
    Tree->remove(Bodies[Body].Leaf);
    Bodies[Body] = FBody();
    FreeBodies.Add(Body);
}

void FTraceTree::Rebuild()
{
    // Bullet's top-down build, bottom-up below 32 bodies. Among a thousand bodies: below its own 128, a
    // rebuild took 10 ms instead of 0.6, for searches no faster; below 16, 0.3 ms, for searches a tenth
    // slower.
    Tree->optimizeTopDown(32);
}

void FTraceTree::Search(const FVector& Start, const FVector& Delta, const FVector& Extent,
                        FOnCandidate OnCandidate)
{
    if (!Tree->m_root || !WayBoxReaches(Start, Delta, Extent, Tree->m_root->volume))
    {
        return;
    }
    const FSearchSegment Segment(Start, Delta, Extent);
    float MaxTime = 1.0f;
    Pending.clear();
    Pending.push_back({Tree->m_root, Segment.Enter(Tree->m_root->volume, MaxTime)});
    while (!Pending.empty())
    {
        const FPendingNode Next = Pending.back();
        Pending.pop_back();
        if (Next.EnterTime > MaxTime)
        {
            continue;
        }
        // Down the nearer child, leaving the farther one for later.
        const btDbvtNode* Node = Next.Node;
        while (Node && Node->isinternal())
        {
            const btDbvtNode* Near = Node->childs[0];
            const btDbvtNode* Far = Node->childs[1];
            float NearTime = Segment.Enter(Near->volume, MaxTime);
            float FarTime = Segment.Enter(Far->volume, MaxTime);
            if (FarTime < NearTime)
            {
                std::swap(Near, Far);
                std::swap(NearTime, FarTime);
            }
            if (FarTime != Miss)
            {
                Pending.push_back({Far, FarTime});
            }
            Node = NearTime != Miss ? Near : nullptr;
        }
        if (!Node)
        {
            continue;
        }
        const FBody& Body = Bodies[BodyOf(Node)];
        MaxTime = OnCandidate(*Body.Component, Body.Shape, MaxTime);
    }
}

void FTraceTree::SearchBox(const FBox& Box, FOnOverlap OnOverlap)
{
    const btDbvtVolume Bounds = btDbvtVolume::FromMM(btVector3(Box.Min.X, Box.Min.Y, Box.Min.Z),
                                                     btVector3(Box.Max.X, Box.Max.Y, Box.Max.Z));
    Pending.clear();
    if (Tree->m_root)
    {
        Pending.push_back({Tree->m_root, 0.0f});
    }
    while (!Pending.empty())
    {
        const btDbvtNode* Node = Pending.back().Node;
        Pending.pop_back();
        if (!Intersect(Node->volume, Bounds))
        {
            continue;
        }
        if (Node->isinternal())
        {
            Pending.push_back({Node->childs[0], 0.0f});
            Pending.push_back({Node->childs[1], 0.0f});
            continue;
        }
        const FBody& Body = Bodies[BodyOf(Node)];
        if (!OnOverlap(*Body.Component, Body.Shape))
        {
            return;
        }
    }
}

#pragma once

#include "engine/core/Array.h"
#include "engine/core/FunctionRef.h"
#include "engine/physics/BodyShape.h"

#include <memory>
#include <vector>

class UPrimitiveComponent;
class btDbvt;
struct btDbvtNode;

// The bodies that traces and sweeps test, in a tree of their bounds (Bullet's dynamic bounding volume tree),
// searched nearest first. A body added or moved is in its new place for the very next search; Rebuild
// builds the whole tree again from the bodies in place, for faster searches (worth it once a map or a
// streamed level is in place, not at every spawn). A search allocates nothing once its stack has grown to
// the tree's depth.
class FTraceTree
{
public:
    FTraceTree();
    ~FTraceTree();
    FTraceTree(const FTraceTree&) = delete;
    FTraceTree& operator=(const FTraceTree&) = delete;

    // The body's handle, until it is removed.
    int32 Add(UPrimitiveComponent& Component, const FBodyShape& Shape);
    void Update(int32 Body, const FBodyShape& Shape);
    void Remove(int32 Body);
    void Rebuild();

    // Called for a body whose bounds the moving box reaches no later than MaxTime: tests its shape and
    // returns the new MaxTime, lowered to leave out what lies beyond (a blocking hit), or MaxTime itself.
    using FOnCandidate =
        TFunctionRef<float(UPrimitiveComponent& Component, const FBodyShape& Shape, float MaxTime)>;
    // Offers the bodies whose bounds a box of those half extents (none for a line) reaches, moved from
    // Start to Start + Delta, the nearer bounds first, skipping every part of the tree that lies beyond
    // MaxTime as it shrinks.
    void Search(const FVector& Start, const FVector& Delta, const FVector& Extent, FOnCandidate OnCandidate);

    // Called for a body whose bounds meet the box; false ends the search.
    using FOnOverlap = TFunctionRef<bool(UPrimitiveComponent& Component, const FBodyShape& Shape)>;
    // Offers the bodies whose bounds meet the box, in no order.
    void SearchBox(const FBox& Box, FOnOverlap OnOverlap);

    // The shape of the body.
    const FBodyShape& GetShape(int32 Body) const { return Bodies[Body].Shape; }

private:
    struct FBody
    {
        UPrimitiveComponent* Component = nullptr;
        FBodyShape Shape;
        btDbvtNode* Leaf = nullptr;
    };
    struct FPendingNode
    {
        const btDbvtNode* Node;
        float EnterTime;
    };

    std::unique_ptr<btDbvt> Tree;
    TArray<FBody> Bodies;
    // Slots of removed bodies, taken again first.
    TArray<int32> FreeBodies;
    std::vector<FPendingNode> Pending;
};

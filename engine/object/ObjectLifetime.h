#pragma once

#include "engine/object/Object.h"

#include <vector>

// The bookkeeping behind construction and destruction: the stack of objects under construction, the
// objects marked for destruction, and those whose destruction hooks have run and that wait to be freed.
//
// An object dies in three steps. Marked (UObject::MarkPendingKill), it is gone at once for every query and
// weak pointer. At the next collection step (the world's end of frame) its destruction hook (BeginDestroy)
// runs and it leaves its outer's inner objects. Its memory is freed later, in batches: before freeing, the
// reflected references that every other object holds to it are cleared, a walk over every object, which is
// paid once for many deaths. Until its batch it stays allocated and marked, so that no reference to it,
// reflected or not, points at freed memory.
class FObjectLifetime
{
public:
    static void PushInitializer(const FObjectInitializer& Initializer);
    static void PopInitializer();
    // The innermost initializer whose object has not been claimed yet, now claimed by that object.
    static FObjectInitializer* ClaimInitializer(UObject* Object);
    static UObject* GetConstructingObject();

    static void AddPendingKill(UObject* Object);
    // Runs the destruction hooks of what was marked, and frees the objects waiting to be freed once they
    // make a batch (GetBatchSize).
    static void ConditionalCollectGarbage();
    // Runs the destruction hooks of what was marked and frees every object that waits.
    static void CollectGarbage();
    static void DestroyAllObjects();
    // Objects whose destruction hooks have run and that are not freed yet.
    static int32 GetNumWaitingToBeFreed();
    // How many must wait for the end of a frame to free them: an eighth of the objects that live on, at
    // least MinimumBatch. The walk that a batch costs grows with the objects, and so does the batch.
    static int32 GetBatchSize();

    static constexpr int32 MinimumBatch = 256;

private:
    static void RunDestructionHooks();
    static void FreeWaiting();
    static void ClearReferencesToPendingKill();
    static void Detach(UObject* Object);
};

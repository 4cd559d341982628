#pragma once

#include "engine/object/Object.h"

#include <vector>

// The bookkeeping behind construction and destruction: the stack of objects under construction and the
// objects marked for destruction.
class FObjectLifetime
{
public:
    static void PushInitializer(const FObjectInitializer& Initializer);
    static void PopInitializer();
    // The innermost initializer whose object has not been claimed yet, now claimed by that object.
    static FObjectInitializer* ClaimInitializer(UObject* Object);
    static UObject* GetConstructingObject();

    static void AddPendingKill(UObject* Object);
    static void CollectGarbage();
    static void DestroyAllObjects();

private:
    static void ClearReferencesToPendingKill();
    static void Detach(UObject* Object);
};

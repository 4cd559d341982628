#pragma once

#include "engine/core/Vector.h"
#include "engine/object/ScriptStruct.h"

// The box a mesh asset collides with, in the mesh's own space: its centre and its half size on each axis.
struct FMeshCollisionBox
{
    GENERATED_STRUCT_BODY(FMeshCollisionBox)

    FVector Center;
    FVector Extent;

    bool operator==(const FMeshCollisionBox& Other) const = default;
};

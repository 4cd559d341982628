#pragma once

#include "engine/core/Transform.h"
#include "engine/object/ScriptStruct.h"

// A named place on a mesh asset, relative to the mesh component that shows it.
struct FMeshSocket
{
    GENERATED_STRUCT_BODY(FMeshSocket)

    FVector RelativeLocation;
    FRotator RelativeRotation;
    FVector RelativeScale = FVector::OneVector;

    FTransform GetSocketLocalTransform() const
    {
        return FTransform(RelativeRotation, RelativeLocation, RelativeScale);
    }
    bool operator==(const FMeshSocket& Other) const = default;
};

/*
 * Registers a socket's placement under shorter names than its fields have: "Location" stands for
 * RelativeLocation, and likewise for rotation and scale.
 */
#include "engine/assets/MeshSocket.h"

#include "engine/object/Reflection.h"

IMPLEMENT_STRUCT(FMeshSocket, "/Script/Engine")
void FMeshSocket::RegisterReflection(TStructBuilder<FMeshSocket>& Builder)
{
    Builder.Property("Location", &FMeshSocket::RelativeLocation, UP::EditAnywhere)
        .Property("Rotation", &FMeshSocket::RelativeRotation, UP::EditAnywhere)
        .Property("Scale", &FMeshSocket::RelativeScale, UP::EditAnywhere);
}

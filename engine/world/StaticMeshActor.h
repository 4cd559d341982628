#pragma once

#include "engine/world/Actor.h"

class UStaticMeshComponent;

// A piece of map geometry: a static mesh as the root, blocking everything ("BlockAll").
class AStaticMeshActor : public AActor
{
    GENERATED_BODY(AStaticMeshActor, AActor)

public:
    AStaticMeshActor();

    UStaticMeshComponent* GetStaticMeshComponent() const { return StaticMeshComponent; }

private:
    UStaticMeshComponent* StaticMeshComponent = nullptr;
};

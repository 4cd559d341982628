#pragma once

// Small reflected classes that the content fixtures (tests/fixtures/content) make Blueprints of.

#include "engine/assets/MaterialInterface.h"
#include "engine/core/Vector.h"
#include "engine/object/Object.h"
#include "engine/object/SubclassOf.h"

class UContentTestPart : public UObject
{
    GENERATED_BODY(UContentTestPart, UObject)
public:
    FVector RelativeLocation = FVector::ZeroVector;
    bool bVisible = true;
};

class UContentTestPawn : public UObject
{
    GENERATED_BODY(UContentTestPawn, UObject)
public:
    UContentTestPawn();

    UContentTestPart* Body = nullptr;
    int32 HP = 10;
    FString Title = "pawn";
    float PatrolSpeed = 1.0f;
    UMaterialInterface* Skin = nullptr;
    TSubclassOf<UObject> SpawnClass;
    int32 Deaths = 0;

    // Content implements it.
    void DeathHandle(int32 Cause);
    // Native default: the base score; content may override it.
    int32 GetScore(int32 Base);
    int32 GetHP() const { return HP; }
};

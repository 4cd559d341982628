#pragma once

// Small reflected classes that the content fixtures (tests/fixtures/content) make Blueprints of.

#include "engine/assets/MaterialInterface.h"
#include "engine/core/Vector.h"
#include "engine/framework/GameModeBase.h"
#include "engine/object/Object.h"
#include "engine/object/SubclassOf.h"
#include "engine/world/Actor.h"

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

// An actor that the map fixtures place; it notes what it holds at each step of the start of play.
class AContentTestDoor : public AActor
{
    GENERATED_BODY(AContentTestDoor, AActor)
public:
    AContentTestDoor();

    USceneComponent* Frame = nullptr;
    int32 HP = 1;
    float OpenTime = 2.0f;
    AActor* Target = nullptr;
    TArray<AActor*> Links;

    // "PreInitializeComponents Door_1 HP=5 Target=Door_2", "BeginPlay Door_1", ... in the order they ran.
    static TArray<FString>& GetStartLog();

    void PreInitializeComponents() override;

protected:
    void BeginPlay() override;
};

class AContentTestGameMode : public AGameModeBase
{
    GENERATED_BODY(AContentTestGameMode, AGameModeBase)
};

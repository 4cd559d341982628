#pragma once

// A box that blocks everything and implements the damage interface: it records each amount it receives,
// with the number of sounds the world had heard by then (to tell what came before the damage).

#include "game/Damagable.h"
#include "tests/support/engine/CollisionTestScene.h"

class ADamageTestTarget : public ACollisionTestBox, public IDamagable
{
    GENERATED_BODY(ADamageTestTarget, ACollisionTestBox)

public:
    struct FReceived
    {
        int32 Damage = 0;
        int32 SoundsHeardBefore = 0;
    };
    TArray<FReceived> Received;

    void ReceiveDamage(int32 Damage) override;
    TArray<int32> GetReceivedAmounts() const;
};

// Spawned standing on its base at Location, with that half extent.
ADamageTestTarget* SpawnDamageTestTarget(UWorld& World, const FVector& Location, const FVector& HalfExtent);

#pragma once

// A playing world with the test capsule of the fixture content ("/Game/Capsule/BP_TestCapsule"), placed at
// the origin:
// - the structure's slots 2 and 3 hold its emissive material ("Mutiply_Intensity" 2), slot 0 another
//   material, slot 1 none; its "BeaconSocket" is 300 units up, turned 90 degrees;
// - the module, 100 units up, holds the dorsal material ("AnimTime" 0.7) in slots 0 and 5, the interior
//   ("Param" 4) in 3, the alpha ("Emissive" 0) in 4; the slide-out ends at (400, 0, 100); it is ejected at
//   (0, 0, -600) in its own axes;
// - the shield's slot 0 holds "FadeIn" 1;
// - the montages raise "CapsuleOpen" and "CapsuleClose" half a second in; sounds last a minute; the
//   slide-out takes 2 s, the charge 1 s, the fade-out wait 2 s, the others keep their defaults;
// - the test beacon turns a quarter turn a second.
// The first player controller plays a short shake under "ShipCapsuleEjectionShake".

#include "game/level/EjectionCapsule.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <functional>

class ABeacon;
class ABQ_00PlayerController;
class UMeshComponent;

class FCapsuleTest : public FPlayingWorldTest
{
protected:
    void SetUp() override;

    // BeforeBeginPlay sees the capsule constructed with its class defaults, as a level's values would.
    AEjectionCapsule* SpawnCapsule(const std::function<void(AEjectionCapsule&)>& BeforeBeginPlay = {});
    AEjectionCapsule* SpawnPlayerCapsule(const std::function<void(AEjectionCapsule&)>& BeforeBeginPlay = {});

    // The states the capsule entered since it was spawned, in order.
    TArray<int32> StatesEntered(const AEjectionCapsule& Capsule) const;
    // Its current state: the last one entered, 0 when none.
    int32 State(const AEjectionCapsule& Capsule) const;

    // The scalar parameter of the material the slot shows.
    static float Scalar(const UMeshComponent* Mesh, int32 Slot, const char* Parameter);
    static bool IsDynamicInstance(const UMeshComponent* Mesh, int32 Slot);

    // The audio components that played the sound, in the order they began (gone once their sound ends).
    TArray<TWeakObjectPtr<UAudioComponent>> SoundComponents(const char* SoundName) const;
    // How often the sound began to play, one-shots included.
    int32 TimesPlayed(const char* SoundName) const;
    static int32 CountEvents(const char* Kind);
    TArray<ABeacon*> Beacons() const;

    ABQ_00PlayerController* Player = nullptr;
};

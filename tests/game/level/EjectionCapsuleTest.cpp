/*
 * Checks what an ejection capsule has set up by the time it is spawned, before any phase runs.
 * Each test places a capsule through the shared scene, where a callback can change its flags and
 * names before it starts, then reads the result from its components, materials and beacon. The
 * player's capsule and a background one are compared throughout, as they take different paths: the
 * first prepares its module, shield and main light for animation, the second only its structure.
 * The last tests run an ejection without a beacon and look at the anim notify binding.
 */
#include "game/level/EjectionCapsule.h"

#include "engine/world/LightComponents.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/level/Beacon.h"
#include "tests/engine/core/CoreTestHelpers.h"
#include "tests/game/level/CapsuleTestScene.h"

#include <gtest/gtest.h>

namespace
{
// The structure's slot whose glow parameter the capsule drives; slot 3 is checked beside it to
// show that the search stops at the first match.
constexpr int32 StructureGlowSlot = 2;

// Adds nothing to the scene; it only gives these tests a suite name of their own.
class GameCapsuleStart : public FCapsuleTest
{
};

TEST_F(GameCapsuleStart, ThePlayersCapsuleSetsUpBeaconMaterialsAndLightsAndWaitsWithoutTicking)
{
    const AEjectionCapsule* Capsule = SpawnPlayerCapsule();

    const TArray<ABeacon*> Spawned = Beacons();
    ASSERT_EQ(Spawned.Num(), 1);
    EXPECT_EQ(Spawned[0]->GetClass()->GetName(), "BP_TestBeacon_C");
    // The beacon hangs on the structure and not on the module, so it stays in place when the
    // module is ejected. Its location and rotation below come from the socket.
    EXPECT_EQ(Spawned[0]->GetRootComponent()->GetAttachParent(), Capsule->CapsuleStructure);
    EXPECT_EQ(Spawned[0]->GetRootComponent()->GetAttachSocketName(), FName("BeaconSocket"));
    EXPECT_TRUE(NearlyEquals(Spawned[0]->GetActorLocation(), FVector(0, 0, 300)));
    EXPECT_TRUE(NearlyEquals(Spawned[0]->GetActorRotation(), FRotator(0, 90, 0)));
    EXPECT_FALSE(Spawned[0]->spotLightComponent->IsVisible());
    EXPECT_FALSE(Spawned[0]->IsActorTickEnabled());

    // The structure: the first matching slot only.
    EXPECT_FALSE(IsDynamicInstance(Capsule->CapsuleStructure, 0));
    EXPECT_TRUE(IsDynamicInstance(Capsule->CapsuleStructure, StructureGlowSlot));
    EXPECT_FALSE(IsDynamicInstance(Capsule->CapsuleStructure, 3));
    // The module: every matching slot.
    for (int32 Slot : {0, 3, 4, 5})
    {
        EXPECT_TRUE(IsDynamicInstance(Capsule->Capsule, Slot)) << Slot;
    }
    // A slot whose material matches none of the names must keep its shared material, which shows
    // that the module's slots are not all converted.
    EXPECT_FALSE(IsDynamicInstance(Capsule->Capsule, 2));
    // Slots 0 and 5 both match the dorsal name, yet only the later one is reset to 0; slot 0 keeps
    // its own 0.7.
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 5, "AnimTime"), 0.0f);
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 0, "AnimTime"), 0.7f) << "the field keeps the last match";
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 3, "Param"), 0.0f);
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 4, "Emissive"), 0.0f);
    // The parameter is read only after the instance is known to exist, as the read would otherwise
    // report the shared material's value.
    ASSERT_TRUE(IsDynamicInstance(Capsule->CapsuleShield, 0));
    EXPECT_FLOAT_EQ(Scalar(Capsule->CapsuleShield, 0, "FadeIn"), 0.0f);

    ASSERT_NE(Capsule->rectLightComponent, nullptr);
    EXPECT_FALSE(Capsule->rectLightComponent->IsVisible());
    EXPECT_FALSE(Capsule->CapsuleShield->IsVisible());
    EXPECT_FALSE(Capsule->IsActorTickEnabled());
    // Setting up is not a state: the log stays empty until a call or a notify starts one.
    EXPECT_TRUE(StatesEntered(*Capsule).IsEmpty());
}

// The two flags are varied separately to show which of them the shield follows.
struct FShieldCase
{
    bool bPlayerCapsule;
    bool bIsOn;
};

class GameCapsuleShieldAtStart : public FCapsuleTest, public ::testing::WithParamInterface<FShieldCase>
{
};

TEST_P(GameCapsuleShieldAtStart, IsVisibleOnlyWhenTheCapsuleIsOn)
{
    const FShieldCase& Case = GetParam();
    const AEjectionCapsule* Capsule = SpawnCapsule(
        [&Case](AEjectionCapsule& Placed)
        {
            Placed.isPlayerCapsule = Case.bPlayerCapsule;
            Placed.isON = Case.bIsOn;
        });
    // The expected value is isON alone; isPlayerCapsule takes part in the cases but must make no
    // difference.
    EXPECT_EQ(Capsule->CapsuleShield->IsVisible(), Case.bIsOn);
}

// All four combinations are listed, so a dependence on the player flag would fail at least one of
// them.
INSTANTIATE_TEST_SUITE_P(Game, GameCapsuleShieldAtStart,
                         ::testing::Values(FShieldCase{true, true}, FShieldCase{true, false},
                                           FShieldCase{false, true}, FShieldCase{false, false}));

TEST_F(GameCapsuleStart, ABackgroundCapsuleLosesItsMainLightAndAnimatesOnlyTheStructure)
{
    const AEjectionCapsule* Capsule = SpawnCapsule();
    EXPECT_EQ(Capsule->rectLightComponent, nullptr);
    TArray<URectLightComponent*> Lights;
    Capsule->GetComponents(Lights);
    // The component itself must be gone and not just the pointer to it, so the capsule's
    // components are searched as well.
    EXPECT_TRUE(Lights.IsEmpty());
    EXPECT_TRUE(IsDynamicInstance(Capsule->CapsuleStructure, StructureGlowSlot));
    for (int32 Slot : {0, 3, 4, 5})
    {
        EXPECT_FALSE(IsDynamicInstance(Capsule->Capsule, Slot)) << Slot;
    }
    EXPECT_FALSE(IsDynamicInstance(Capsule->CapsuleShield, 0));
    // The interior keeps the 4 of its own material, where the player's capsule is set to 0 at the
    // start to be restored by the light-up.
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 3, "Param"), 4.0f);
    ASSERT_EQ(Beacons().Num(), 1);
}

TEST_F(GameCapsuleStart, ABackgroundCapsuleAlreadyEjectedHasNoModuleNoShieldAndItsBeaconOff)
{
    const AEjectionCapsule* Capsule =
        SpawnCapsule([](AEjectionCapsule& Placed) { Placed.isAlreadyEjected = true; });
    EXPECT_EQ(Capsule->Capsule, nullptr);
    EXPECT_EQ(Capsule->CapsuleShield, nullptr);
    EXPECT_EQ(Capsule->rectLightComponent, nullptr);
    TArray<UPrimitiveComponent*> Primitives;
    Capsule->GetComponents(Primitives);
    // Counting the primitives catches a module or shield that was merely unlinked: with both
    // destroyed, just the structure's mesh remains.
    EXPECT_EQ(Primitives.Num(), 1) << "only the structure is left";
    EXPECT_FLOAT_EQ(Scalar(Capsule->CapsuleStructure, StructureGlowSlot, "Mutiply_Intensity"), 2.0f);
    // The beacon is still spawned for a capsule without its module, only switched off, so a later
    // ejection call finds one to switch on.
    ASSERT_EQ(Beacons().Num(), 1);
    EXPECT_FALSE(Beacons()[0]->IsActorTickEnabled());
    EXPECT_FALSE(Beacons()[0]->spotLightComponent->IsVisible());
}

TEST_F(GameCapsuleStart, MaterialNamesAreMatchedWithoutRegardToLetterCase)
{
    const AEjectionCapsule* Capsule = SpawnPlayerCapsule(
        [](AEjectionCapsule& Placed)
        {
            // FName comparison ignores case, so names typed in another case on a placed capsule
            // still find their slots.
            Placed.materialNameAlpha = FName("assets_emissive_capsulestruct_inst");
            Placed.materialNameDorsalMat = FName("ASSETS_DORSAL_CAPSULE_INST");
        });
    EXPECT_TRUE(IsDynamicInstance(Capsule->CapsuleStructure, StructureGlowSlot));
    EXPECT_TRUE(IsDynamicInstance(Capsule->Capsule, 0));
    // A value of 0 and not 4 shows that the dorsal name matched too, since the interior is reset
    // only along with it.
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 3, "Param"), 0.0f);
}

TEST_F(GameCapsuleStart, WithoutTheDorsalMaterialTheInteriorKeepsItsValue)
{
    const AEjectionCapsule* Capsule =
        SpawnPlayerCapsule([](AEjectionCapsule& Placed) { Placed.materialNameDorsalMat = FName("Nothing"); });
    // Slot 3 still gets its instance, but its Param stays at 4: the reset to 0 depends on a dorsal
    // slot having been found.
    EXPECT_FALSE(IsDynamicInstance(Capsule->Capsule, 0));
    EXPECT_TRUE(IsDynamicInstance(Capsule->Capsule, 3));
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 3, "Param"), 4.0f);
}

// The expected glow for one pair of flags; the half glow needs both of them set.
struct FAfterCrashCase
{
    bool bPlayerCapsule;
    bool bAfterCrash;
    float ExpectedEmissive;
};

class GameCapsuleAfterCrash : public FCapsuleTest, public ::testing::WithParamInterface<FAfterCrashCase>
{
};

TEST_P(GameCapsuleAfterCrash, ThePlayersModuleGlowsAtHalfFromTheStart)
{
    const FAfterCrashCase& Case = GetParam();
    const AEjectionCapsule* Capsule = SpawnCapsule(
        [&Case](AEjectionCapsule& Placed)
        {
            Placed.isPlayerCapsule = Case.bPlayerCapsule;
            Placed.isAfterCrash = Case.bAfterCrash;
        });
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 4, "Emissive"), Case.ExpectedEmissive);
}

// Each flag is also tried alone, so a check that looked at only one of them would give 0.5 where 0
// is expected.
INSTANTIATE_TEST_SUITE_P(Game, GameCapsuleAfterCrash,
                         ::testing::Values(FAfterCrashCase{true, true, 0.5f},
                                           FAfterCrashCase{true, false, 0.0f},
                                           FAfterCrashCase{false, true, 0.0f}));

TEST_F(GameCapsuleStart, WithoutABeaconClassNoBeaconIsSpawnedAndTheEjectionRuns)
{
    // The class is cleared before the start, so the capsule runs its whole ejection with no beacon
    // to switch on or off.
    AEjectionCapsule* Capsule = SpawnCapsule([](AEjectionCapsule& Placed) { Placed.beacon = nullptr; });
    EXPECT_TRUE(Beacons().IsEmpty());
    Capsule->ProceedEjectionPhase();
    Tick(2.0f);
    Tick(1.0f);
    // The third frame drops the module 600 units from a height of 100, past the fall height, which
    // is why state 4 is reached and the module pointer is null.
    Tick(1.0f);
    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{1, 2, 3, 4}));
    EXPECT_EQ(Capsule->Capsule, nullptr);
}

TEST_F(GameCapsuleStart, TheNotifyHandlerIsBoundOnceToTheModulesAnimInstance)
{
    const AEjectionCapsule* Capsule = SpawnPlayerCapsule();
    const UAnimInstance* Anim = Capsule->Capsule->GetAnimInstance();
    ASSERT_NE(Anim, nullptr);
    // A second binding would run the handler twice for one notify, so the count is checked and not
    // merely the presence.
    ASSERT_EQ(Anim->OnPlayMontageNotifyBegin.GetBindings().Num(), 1);
    // The binding is made by name, so this text has to follow the handler's own spelling, letter
    // for letter.
    EXPECT_EQ(Anim->OnPlayMontageNotifyBegin.GetBindings()[0].FunctionName, FName("CapusleEventHandle"));
}
} // namespace

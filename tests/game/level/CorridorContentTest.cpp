/*
 * Checks the project's own door and trigger Blueprints, loaded from the game's content and spawned
 * into a playing test world. The door is tried as in play: a possessed character walks through it
 * on a floor made for the test, and the door's sounds, state and light colour are compared
 * afterwards. The trigger is only spawned and measured.
 */
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/audio/AudioDevice.h"
#include "engine/framework/Character.h"
#include "engine/framework/PlayerController.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/level/DoorBehavior.h"
#include "game/level/TiggerConduit.h"
#include "tests/support/engine/CollisionTestScene.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

namespace
{
// The project's own door and trigger classes, as a map of the game places them.
class GameCorridorContent : public FPlayingWorldTest
{
protected:
    UClass* LoadProjectClass(const char* Path, const UClass* BaseClass)
    {
        FString Error;
        // A failed load is recorded but does not stop the test, so null can reach the spawn call.
        UClass* Class = Project.LoadClass(Path, BaseClass, Error);
        EXPECT_NE(Class, nullptr) << Error;
        return Class;
    }

    FContentRegistry Project{BQ_CONTENT_DIR};
};

TEST_F(GameCorridorContent, TheCorridorDoorOpensForAWalkingCharacterWithItsColorsAndSounds)
{
    // The box is 50 units thick to each side of its centre at -50, so its top, the floor, lies at
    // height 0.
    SpawnCollisionTestBox(*World, FVector(0.0f, 0.0f, -50.0f), FVector(2000.0f, 2000.0f, 50.0f));
    auto* Door = World->SpawnActor<ADoorBehavior>(
        LoadProjectClass("/Game/BrindleQuarry/Corridor/Door/BP_CorridorDoor", ADoorBehavior::StaticClass()),
        FTransform::Identity);
    ASSERT_NE(Door, nullptr);
    ASSERT_TRUE(Door->lightMaterial.IsValid());
    ASSERT_TRUE(Door->alphaMaterial.IsValid());
    ASSERT_TRUE(Door->glassMaterial.IsValid());
    EXPECT_EQ(Door->Door_1->GetMaterial(0), Door->glassMaterial.Get());
    const FLinearColor ShutLight = Door->initialLightColor;
    EXPECT_NE(ShutLight, FLinearColor::Transparent) << "read from the wall's material";

    auto* Character =
        World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(-800, 0, 100)));
    World->SpawnActor<APlayerController>()->Possess(Character);
    // Walks from -800 to 800 along X. The limit of 300 frames, five seconds, ends the loop if the
    // door stays shut and blocks the way.
    for (int32 Frame = 0; Frame < 300 && Character->GetActorLocation().X < 800.0f; ++Frame)
    {
        Character->AddMovementInput(FVector::ForwardVector, 1.0f);
        Tick(1.0f / 60.0f);
    }
    // Two more seconds for the door to shut behind the character and become idle.
    Tick(1.0f / 60.0f, 120);

    EXPECT_GT(Character->GetActorLocation().X, 800.0f) << "through the open leaves, under the wall";
    TArray<FString> Sounds;
    for (const FPlayedSound& Sound : World->GetAudioDevice().GetPlayedSounds())
    {
        Sounds.Add(Sound.SoundName.ToString());
    }
    // The whole list is compared, so a door that opened a second time on the way would fail.
    EXPECT_EQ(Sounds, (TArray<FString>{"S_DoorOpening", "S_DoorClosing"}));
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle);
    EXPECT_EQ(Door->lightMaterial->K2_GetVectorParameterValue(FName("LightColor")), ShutLight);
}

TEST_F(GameCorridorContent, TheTriggerIsABoxAcrossTheCorridor)
{
    auto* Trigger = World->SpawnActor<ATiggerConduit>(
        LoadProjectClass("/Game/BrindleQuarry/Corridor/Trigger/BP_TiggerConduit",
                         ATiggerConduit::StaticClass()),
        FTransform(FVector(100.0f, 0.0f, 150.0f)));
    ASSERT_NE(Trigger, nullptr);
    EXPECT_EQ(Trigger->GetRootComponent(), Trigger->BoxTrigger1);
    // The extent is half the size: 40 thick, 400 wide and 300 high. Centred at height 150, it
    // stands on the floor.
    EXPECT_EQ(Trigger->BoxTrigger1->GetUnscaledBoxExtent(), FVector(20.0f, 200.0f, 150.0f));
}
} // namespace

/*
 * Drives the corridor door through opening, closing, locking and unlocking and checks its leaves,
 * colours, glass, sounds and collision box on the way. Characters are moved in and out of the box
 * by setting their location, which raises the overlaps at once; time passes only in quarter-second
 * ticks, so the frame counts are exact. A test first sets Door through SpawnDoor, since the other
 * helpers read it. Two parameterised suites vary the wall's materials and the durations. The count
 * of characters inside and the door's state link the tests: entering or leaving changes the count,
 * and the count decides whether a transition begins.
 */
#include "game/level/DoorBehavior.h"

#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/assets/StaticMesh.h"
#include "engine/audio/AudioComponent.h"
#include "engine/audio/AudioDevice.h"
#include "engine/framework/Character.h"
#include "engine/log/EventLog.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/ai/BQ_AI.h"
#include "tests/engine/core/CoreTestHelpers.h"
#include "tests/support/engine/CollisionTestScene.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// Frames of a quarter second: the door's times add up exactly.
constexpr float Frame = 0.25f;
// The test door at the origin: its box reaches 150 along X to each side, its leaves open 100 to the sides
// in one second (four frames, and a fifth to end), its sounds last 1.5 seconds.
const FVector Inside(-100.0f, 0.0f, 100.0f);
// Inside the box too, but on the other side, so that two characters do not share one place.
const FVector InsideToo(100.0f, 0.0f, 100.0f);
const FVector Outside(-1000.0f, 0.0f, 100.0f);
// Where a leaf stands when fully open, relative to the wall. Halfway, this one is at -50 along Y
// and the other at 50.
const FVector Leaf0Open(0.0f, -100.0f, 0.0f);
const FVector Leaf1Open(0.0f, 100.0f, 0.0f);
// The test door's open colours and the wall materials' own.
const FLinearColor LightOpen(1.0f, 1.0f, 0.0f, 1.0f);
const FLinearColor ScreenOpen(0.0f, 1.0f, 1.0f, 1.0f);
const FLinearColor LightShut(0.1f, 0.2f, 0.3f, 1.0f);
const FLinearColor ScreenShut(0.4f, 0.5f, 0.6f, 1.0f);
const FLinearColor AlphaShut(0.7f, 0.8f, 0.9f, 0.5f);
// Marks a colour that the door is expected to leave alone.
const FLinearColor Untouched(0.5f, 0.0f, 0.5f, 1.0f);

// "IsLocked" and "LerpValue_S" of the glass after that many frames.
struct FGlassSample
{
    // Counted from the start of the curve, not from the sample before.
    int32 Frames;
    float IsLocked;
    float LerpValue;
};

class GameDoor : public FPlayerWorldTest
{
protected:
    // BeforeBeginPlay sees the door constructed with the fixture Blueprint's values.
    ADoorBehavior* SpawnDoor(const std::function<void(ADoorBehavior&)>& BeforeBeginPlay = {})
    {
        auto* Spawned = World->SpawnActorDeferred<ADoorBehavior>(
            LoadClass("/Game/Door/BP_TestDoor", ADoorBehavior::StaticClass()), FTransform::Identity);
        // With no argument the function is empty, and calling it would throw.
        if (BeforeBeginPlay)
        {
            BeforeBeginPlay(*Spawned);
        }
        Spawned->FinishSpawning(FTransform::Identity);
        return Spawned;
    }
    ACharacter* SpawnCharacter(const FVector& Location = Outside)
    {
        return World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(Location));
    }
    // Ticks until the door is idle (at most Frames frames), and once more; the frames it took.
    int32 TickUntilIdle(int32 Frames = 40)
    {
        int32 Taken = 0;
        // Stops on the very frame that enters Idle, when the door's own tick is still on. A door
        // already idle takes 0 frames; one that does not get there returns the limit.
        while (Door->doorState != ADoorBehavior::Idle && Taken < Frames)
        {
            Tick(Frame);
            ++Taken;
        }
        return Taken;
    }
    void OpenFully(ACharacter& Character)
    {
        Character.SetActorLocation(Inside);
        TickUntilIdle();
        // The further frame lets the idle door turn its tick off, so the next step starts from
        // rest.
        Tick(Frame);
    }

    static FLinearColor Color(const TWeakObjectPtr<UMaterialInstanceDynamic>& Material, const char* Name)
    {
        return Material->K2_GetVectorParameterValue(FName(Name));
    }
    static float Scalar(const TWeakObjectPtr<UMaterialInstanceDynamic>& Material, const char* Name)
    {
        return Material->K2_GetScalarParameterValue(FName(Name));
    }
    void ExpectWallColors(const FLinearColor& Light, const FLinearColor& Alpha,
                          const FLinearColor& Screen) const
    {
        // The light material carries both the light and the screen colour; the alpha material
        // carries only its own.
        EXPECT_EQ(Color(Door->lightMaterial, "LightColor"), Light);
        EXPECT_EQ(Color(Door->alphaMaterial, "AlphaColor"), Alpha);
        EXPECT_EQ(Color(Door->lightMaterial, "ScreenColor"), Screen);
    }
    // Overwrites two colours with one the door never uses. If a later read still gives it, the
    // door has not written in the meantime. The screen colour is not marked.
    void MarkWallColors() const
    {
        Door->lightMaterial->SetVectorParameterValue(FName("LightColor"), Untouched);
        Door->alphaMaterial->SetVectorParameterValue(FName("AlphaColor"), Untouched);
    }
    void ExpectLeavesAt(float OpenFraction) const
    {
        EXPECT_TRUE(NearlyEquals(Door->Door_0->RelativeLocation, Leaf0Open * OpenFraction));
        EXPECT_TRUE(NearlyEquals(Door->Door_1->RelativeLocation, Leaf1Open * OpenFraction));
    }
    // Ticks on to each sample's frame in turn and checks the glass there, and what Also checks.
    void ExpectGlassCurve(const std::vector<FGlassSample>& Samples,
                          const std::function<void(int32 Frames)>& Also)
    {
        int32 Ticked = 0;
        for (const FGlassSample& Sample : Samples)
        {
            // Ticks only the difference to the last sample, so the samples have to be in ascending
            // order: 1, 4, 8 ticks 1, 3 and 4 frames.
            Tick(Frame, Sample.Frames - Ticked);
            Ticked = Sample.Frames;
            EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "IsLocked"), Sample.IsLocked)
                << Sample.Frames << " frames";
            EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "LerpValue_S"), Sample.LerpValue)
                << Sample.Frames << " frames";
            Also(Sample.Frames);
        }
    }
    Names PlayedSounds() const
    {
        Names Played;
        for (const FPlayedSound& Sound : World->GetAudioDevice().GetPlayedSounds())
        {
            Played.push_back(*Sound.SoundName.ToString());
        }
        return Played;
    }
    ECollisionEnabled::Type BoxCollision() const { return Door->DoorBoxCollider->GetCollisionEnabled(); }
    // Goes through the reflected name, so it fails if the door no longer offers "LockDoor" with
    // one bool. The assertion leaves only this helper; the calling test goes on.
    void Lock(bool bLocked)
    {
        // As content calls it.
        ASSERT_TRUE(CallFunctionByName(Door, FName("LockDoor"), bLocked));
    }

    // Null until the test assigns what SpawnDoor returns.
    ADoorBehavior* Door = nullptr;
};

TEST_F(GameDoor, StartsPlayShutAndIdleWithItsMaterialInstances)
{
    Door = SpawnDoor();

    EXPECT_EQ(Door->GetRootComponent(), Door->DoorWall);
    // The names do not count alike: Door_0 is "Part_0", but its end point is "Part 1".
    const std::pair<USceneComponent*, const char*> Parts[] = {
        {Door->Door_0, "Door's Part_0"},
        {Door->Door_1, "Door's Part_1"},
        {Door->DoorBoxCollider, "Door Collider"},
        {Door->Door_0_MaxPoint, "Door Part 1 Max Point"},
        {Door->Door_1_MaxPoint, "Door Part 2 Max Point"}};
    for (const auto& [Part, Name] : Parts)
    {
        EXPECT_EQ(Part->GetFName(), FName(Name));
        EXPECT_EQ(Part->GetAttachParent(), Door->DoorWall) << Name;
    }
    EXPECT_FALSE(Door->IsActorTickEnabled());
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle);
    EXPECT_FALSE(Door->currentlyLocked);

    ASSERT_TRUE(Door->lightMaterial.IsValid());
    ASSERT_TRUE(Door->alphaMaterial.IsValid());
    ASSERT_TRUE(Door->glassMaterial.IsValid());
    // The wall's first slot is empty; the search has to pass over it and leave it empty.
    EXPECT_EQ(Door->DoorWall->GetMaterial(0), nullptr);
    EXPECT_EQ(Door->DoorWall->GetMaterial(1), Door->lightMaterial.Get());
    EXPECT_EQ(Door->DoorWall->GetMaterial(2), Door->alphaMaterial.Get());
    EXPECT_EQ(Door->Door_0->GetMaterial(0), Door->glassMaterial.Get());
    EXPECT_EQ(Door->Door_1->GetMaterial(0), Door->glassMaterial.Get()) << "one instance for both leaves";
    EXPECT_EQ(Door->glassMaterial->GetOuter(), Door);
    EXPECT_EQ(Door->initialLightColor, LightShut);
    EXPECT_EQ(Door->initialScreenColor, ScreenShut);
    EXPECT_EQ(Door->initialAlphaColor, AlphaShut);
    EXPECT_TRUE(NearlyEquals(Door->Door_0->RelativeLocation, FVector(0.0f, -5.0f, 0.0f)))
        << "the leaves stay where content put them until the first move";
}

struct FWallCase
{
    const char* Name;
    const char* WallMesh;
    const char* LightName;
    const char* AlphaName;
    // Slots that get an instance each; the door keeps the last.
    std::vector<int32> LightSlots;
    // INDEX_NONE where no alpha material is to be found.
    int32 AlphaSlot;
    // True only where both a light and an alpha material are found.
    bool bReadsColors;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const FWallCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class GameDoorWall : public GameDoor, public ::testing::WithParamInterface<FWallCase>
{
};

TEST_P(GameDoorWall, FindsItsMaterialsByNameAndReadsTheColorsOnlyWithBoth)
{
    const FWallCase& Case = GetParam();
    UStaticMesh* Wall = Load<UStaticMesh>(Case.WallMesh);
    Door = SpawnDoor(
        [&Case, Wall](ADoorBehavior& Spawned)
        {
            // Changed before the door begins play, because that is when it looks for its
            // materials.
            Spawned.DoorWall->SetStaticMesh(Wall);
            Spawned.materialNameLight = FName(Case.LightName);
            Spawned.materialNameAlpha = FName(Case.AlphaName);
        });

    TArray<UMaterialInstanceDynamic*> LightInstances;
    for (const int32 Slot : Case.LightSlots)
    {
        auto* Instance = Cast<UMaterialInstanceDynamic>(Door->DoorWall->GetMaterial(Slot));
        ASSERT_NE(Instance, nullptr) << "slot " << Slot;
        // FString compares without regard to case, so this also holds for the case whose names are
        // written differently.
        EXPECT_EQ(Instance->Parent->GetName(), FString(Case.LightName));
        EXPECT_FALSE(LightInstances.Contains(Instance)) << "each slot has its own";
        LightInstances.Add(Instance);
    }
    // With light slots 0 and 2 the door keeps the instance of slot 2, though slot 0 has one of its
    // own.
    EXPECT_EQ(Door->lightMaterial.Get(), LightInstances.IsEmpty() ? nullptr : LightInstances.Last());
    EXPECT_EQ(Door->alphaMaterial.Get(),
              Case.AlphaSlot == INDEX_NONE ? nullptr : Door->DoorWall->GetMaterial(Case.AlphaSlot));
    // Without both materials nothing is read, and the colours stay at their transparent default.
    EXPECT_EQ(Door->initialLightColor, Case.bReadsColors ? LightShut : FLinearColor::Transparent);
    EXPECT_EQ(Door->initialScreenColor, Case.bReadsColors ? ScreenShut : FLinearColor::Transparent);
    EXPECT_EQ(Door->initialAlphaColor, Case.bReadsColors ? AlphaShut : FLinearColor::Transparent);
}

const char* const LightName = "MAT_Emissive_Corridor_Meshs_Inst";
const char* const AlphaName = "MAT_Alpha_Corridor_Inst";
// The last argument turns each case's name into the test's suffix, so the names must be unique and
// contain only letters and digits. Where one name serves both, slot 2 is taken for the light and
// no alpha is left, so no colours are read.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDoorWall,
    ::testing::Values(
        FWallCase{"LightAndAlphaAfterAnEmptySlot",
                  "/Game/Door/SM_TestDoorWall",
                  LightName,
                  AlphaName,
                  {1},
                  2,
                  true},
        FWallCase{"NamesWithoutCase",
                  "/Game/Door/SM_TestDoorWall",
                  "mat_emissive_CORRIDOR_meshs_inst",
                  "MAT_ALPHA_corridor_inst",
                  {1},
                  2,
                  true},
        FWallCase{"OnlyTheLight",
                  "/Game/Door/SM_TestDoorWallLightOnly",
                  LightName,
                  AlphaName,
                  {0},
                  INDEX_NONE,
                  false},
        FWallCase{
            "TwoLightSlots", "/Game/Door/SM_TestDoorWallTwoLights", LightName, AlphaName, {0, 2}, 1, true},
        FWallCase{"NoLightOfThatName", "/Game/Door/SM_TestDoorWall", "MAT_Other", AlphaName, {}, 2, false},
        FWallCase{"OneNameForBothTheLightWins",
                  "/Game/Door/SM_TestDoorWall",
                  AlphaName,
                  AlphaName,
                  {2},
                  INDEX_NONE,
                  false}),
    [](const ::testing::TestParamInfo<FWallCase>& Info) { return Info.param.Name; });

TEST_F(GameDoor, TheFirstCharacterInOpensTheDoorWithItsColorsAndSound)
{
    Door = SpawnDoor();
    ACharacter* Character = SpawnCharacter();
    // Cleared after the spawns, so the single message counted below comes from the move alone.
    FEventLog::Get().Clear();

    Character->SetActorLocation(Inside);

    const TArray<FLogEvent> Messages = FEventLog::Get().GetEventsOfKind(FName("DebugMessage"));
    ASSERT_EQ(Messages.Num(), 1);
    EXPECT_EQ(Messages[0].Text, FString("Collision Begin CollisionCylinder"));
    EXPECT_EQ(*Messages[0].FindField("Color"), FColor::Red.ToString());
    EXPECT_EQ(*Messages[0].FindField("TimeToDisplay"), FString::SanitizeFloat(5.0));
    EXPECT_TRUE(Door->IsActorTickEnabled());
    EXPECT_EQ(Door->charactersInside, 1);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Opening);
    // The light's open colour is given to the alpha material as well; only the screen has a
    // different one.
    ExpectWallColors(LightOpen, LightOpen, ScreenOpen);
    EXPECT_EQ(PlayedSounds(), Names{"S_TestDoorOpening"});
    EXPECT_TRUE(
        NearlyEquals(World->GetAudioDevice().GetPlayedSounds()[0].Location, Door->GetActorLocation()));
    // A copy of its own, because the door drops its pointer once it is open and the sound must
    // still be found.
    const TWeakObjectPtr<UAudioComponent> OpeningSound = Door->openingSoundComp;
    ASSERT_TRUE(OpeningSound.IsValid());

    Tick(Frame);
    ExpectLeavesAt(0.25f);
    EXPECT_TRUE(Door->Door_1->RelativeRotation.Equals(FRotator(0.0f, 180.0f, 0.0f)))
        << "turned as content put it";
    // Four frames make 1.0 s, which puts the leaves at their end but does not exceed the opening
    // time.
    Tick(Frame, 3);
    ExpectLeavesAt(1.0f);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Opening) << "a full second is not yet past the opening time";

    // The fifth frame exceeds it. The door becomes idle and openTime is held at 1.0, not 1.25.
    Tick(Frame);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle);
    EXPECT_FLOAT_EQ(Door->openTime, 1.0f);
    ExpectLeavesAt(1.0f);
    EXPECT_FALSE(Door->openingSoundComp.IsValid());
    // Only 1.25 s have passed and the sound lasts 1.5 s, so it would be gone by now only if the
    // door had stopped it.
    EXPECT_TRUE(OpeningSound.IsValid()) << "forgotten, not stopped";
    EXPECT_TRUE(Door->IsActorTickEnabled());
    Tick(Frame);
    EXPECT_FALSE(Door->IsActorTickEnabled());
    ExpectLeavesAt(1.0f);
}

TEST_F(GameDoor, TheLogShowsEachStateItEntersAndTheColoursItGivesTheWall)
{
    Door = SpawnDoor();
    ACharacter* Character = SpawnCharacter();
    // Drops what was logged while spawning, so the list below starts with the opening.
    FEventLog::Get().Clear();
    OpenFully(*Character);
    Character->SetActorLocation(Outside);
    TickUntilIdle();
    Lock(true);
    TickUntilIdle();

    Names Logged;
    for (const FLogEvent& Event : FEventLog::Get().GetEvents())
    {
        if (Event.Kind == FName("DoorState") || Event.Kind == FName("DoorColors"))
        {
            EXPECT_EQ(*Event.FindField("Actor"), Door->GetName());
            Logged.push_back(*(Event.Kind.ToString() + " " + Event.Text));
        }
    }
    const std::string Open = "DoorColors " + std::string(*LightOpen.ToString());
    const std::string Shut = "DoorColors " + std::string(*LightShut.ToString());
    // The order matters: the open colours follow the start of the opening, while the shut ones
    // come only after the closing has ended. Locking gives the wall no colours.
    EXPECT_EQ(Logged, (Names{"DoorState Opening", Open, "DoorState Idle", "DoorState Closing",
                             "DoorState Idle", Shut, "DoorState Locking", "DoorState Idle"}));
}

TEST_F(GameDoor, MoreCharactersKeepItOpeningWithoutColorsOrSoundAndTheLastOneOutClosesIt)
{
    Door = SpawnDoor();
    ACharacter* Player = SpawnCharacter();
    // Robots are characters too.
    ABQ_AI* Robot = World->SpawnActor<ABQ_AI>(ABQ_AI::StaticClass(), FTransform(Outside));
    Player->SetActorLocation(Inside);
    Tick(Frame);
    // Marked after the first character's colours were set, so the second one's arrival would show
    // if it set them again.
    MarkWallColors();

    Robot->SetActorLocation(InsideToo);
    EXPECT_EQ(Door->charactersInside, 2);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Opening);
    EXPECT_EQ(Color(Door->lightMaterial, "LightColor"), Untouched);
    EXPECT_EQ(PlayedSounds(), Names{"S_TestDoorOpening"});

    // One of the five opening frames was ticked before the second character came, so the arrival
    // has not restarted the time.
    EXPECT_EQ(TickUntilIdle(), 4);
    Player->SetActorLocation(Outside);
    EXPECT_EQ(Door->charactersInside, 1);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle);
    // The count goes from 1 to 0 here, and that starts the closing; the first to leave only took
    // it from 2 to 1.
    Robot->SetActorLocation(Outside);
    EXPECT_EQ(Door->charactersInside, 0);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Closing);
    EXPECT_TRUE(Door->IsActorTickEnabled());
    EXPECT_EQ(PlayedSounds(), (Names{"S_TestDoorOpening", "S_TestDoorClosing"}));
    const TWeakObjectPtr<UAudioComponent> ClosingSound = Door->closingSoundComp;
    ASSERT_TRUE(ClosingSound.IsValid());

    Tick(Frame, 2);
    ExpectLeavesAt(0.5f);
    EXPECT_EQ(Color(Door->lightMaterial, "LightColor"), Untouched) << "the colours come back when it is shut";
    // Two frames were ticked above, so closing takes five in all, like opening.
    EXPECT_EQ(TickUntilIdle(), 3);
    EXPECT_FLOAT_EQ(Door->openTime, 0.0f);
    ExpectLeavesAt(0.0f);
    ExpectWallColors(LightShut, AlphaShut, ScreenShut);
    EXPECT_FALSE(Door->closingSoundComp.IsValid());
    EXPECT_TRUE(ClosingSound.IsValid()) << "forgotten, not stopped";
}

TEST_F(GameDoor, ACharacterComingInWhileItClosesStopsTheClosingSoundAndOpensFromWhereItIs)
{
    Door = SpawnDoor();
    ACharacter* Character = SpawnCharacter();
    OpenFully(*Character);
    Character->SetActorLocation(Outside);
    // One frame of closing brings openTime from 1.0 down to 0.75.
    Tick(Frame);
    const TWeakObjectPtr<UAudioComponent> ClosingSound = Door->closingSoundComp;
    ASSERT_TRUE(ClosingSound.IsValid());
    MarkWallColors();

    Character->SetActorLocation(Inside);

    EXPECT_EQ(Door->doorState, ADoorBehavior::Opening);
    EXPECT_FALSE(ClosingSound.IsValid()) << "stopped and destroyed";
    EXPECT_FALSE(Door->closingSoundComp.IsValid());
    EXPECT_EQ(PlayedSounds(), (Names{"S_TestDoorOpening", "S_TestDoorClosing", "S_TestDoorOpening"}));
    ExpectWallColors(LightOpen, LightOpen, ScreenOpen);
    Tick(Frame);
    // The opening went on from 0.75 and not from 0, so one frame of 0.25 is enough.
    EXPECT_FLOAT_EQ(Door->openTime, 1.0f);
    ExpectLeavesAt(1.0f);
}

TEST_F(GameDoor, LeavingAndComingBackBeforeTheNextFrameKeepsItOpenAndTheClosingSoundPlaying)
{
    Door = SpawnDoor();
    ACharacter* Character = SpawnCharacter();
    OpenFully(*Character);
    Character->SetActorLocation(Outside);
    MarkWallColors();

    // No frame has passed since the character left, so openTime is still 1.0. The door counts as
    // fully open: it sets no colours, starts no opening sound and lets the closing sound run.
    Character->SetActorLocation(Inside);

    EXPECT_EQ(Door->doorState, ADoorBehavior::Opening);
    EXPECT_EQ(Color(Door->lightMaterial, "LightColor"), Untouched);
    EXPECT_EQ(PlayedSounds(), (Names{"S_TestDoorOpening", "S_TestDoorClosing"}));
    ASSERT_TRUE(Door->closingSoundComp.IsValid());
    EXPECT_TRUE(Door->closingSoundComp->IsPlaying());
    Tick(Frame);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle) << "already open: the opening ends at once";
    ExpectLeavesAt(1.0f);
}

TEST_F(GameDoor, LockingAShutDoorTurnsItsBoxOffAndRaisesTheGlassInTwoHalves)
{
    Door = SpawnDoor();
    Lock(true);
    EXPECT_TRUE(Door->currentlyLocked);
    EXPECT_EQ(BoxCollision(), ECollisionEnabled::NoCollision);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Locking);
    // Still the glass material's own value. The first locking frame drops it to 0.125, from where
    // it climbs.
    EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "IsLocked"), 1.0f);
    EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "LerpValue_S"), 0.0f);

    // Four seconds: "IsLocked" over the first two, "LerpValue_S" over the next two.
    const std::vector<FGlassSample> Samples = {{1, 0.125f, 0.0f}, {4, 0.5f, 0.0f},  {8, 1.0f, 0.0f},
                                               {9, 1.0f, 0.125f}, {12, 1.0f, 0.5f}, {16, 1.0f, 1.0f}};
    ExpectGlassCurve(
        Samples, [this](int32 Frames)
        { EXPECT_EQ(Door->doorState, Frames < 16 ? ADoorBehavior::Locking : ADoorBehavior::Idle); });
    ExpectLeavesAt(0.0f);

    SpawnCharacter(Inside);
    EXPECT_EQ(Door->charactersInside, 0) << "a locked door takes no overlaps";
}

TEST_F(GameDoor, LockingWithACharacterInsideClosesTheDoorFirstThenLocksIt)
{
    Door = SpawnDoor();
    ACharacter* Character = SpawnCharacter();
    OpenFully(*Character);

    // Turning the box off ends the overlap, so the count falls to 0 and the door starts to close
    // by the usual way.
    Lock(true);

    EXPECT_EQ(Door->charactersInside, 0) << "turning the box off ended the overlap";
    EXPECT_EQ(Door->doorState, ADoorBehavior::Closing);
    EXPECT_EQ(PlayedSounds().back(), "S_TestDoorClosing");
    // The limit of five is reached because the door passes from closing straight into locking and
    // is never idle in between.
    EXPECT_EQ(TickUntilIdle(5), 5);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Locking) << "shut, it locks";
    ExpectLeavesAt(0.0f);
    EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "IsLocked"), 1.0f) << "untouched while closing";
    EXPECT_EQ(TickUntilIdle(), 16);
    EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "LerpValue_S"), 1.0f);
}

TEST_F(GameDoor, UnlockingLowersTheGlassAndTurnsTheBoxBackOnForTheCharactersInside)
{
    Door = SpawnDoor();
    Lock(true);
    TickUntilIdle();
    // Placed inside while the box is off, so no overlap begins and the count stays 0.
    ACharacter* Character = SpawnCharacter(Inside);

    Lock(false);
    EXPECT_FALSE(Door->currentlyLocked);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Unlocking);
    EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "LerpValue_S"), 1.0f);

    // Two seconds: "LerpValue_S" down over the first, "IsLocked" over the second.
    const std::vector<FGlassSample> Samples = {
        {1, 1.0f, 0.75f}, {3, 1.0f, 0.25f}, {4, 1.0f, 0.25f}, {6, 0.5f, 0.25f}};
    ExpectGlassCurve(Samples,
                     [this](int32 /*Frames*/) { EXPECT_EQ(BoxCollision(), ECollisionEnabled::NoCollision); });
    EXPECT_EQ(Door->charactersInside, 0);

    // Completes the eight frames. TickUntilIdle would not stop here, since the box's return sends
    // the door straight into opening.
    Tick(Frame, 2);
    EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "IsLocked"), 0.0f);
    EXPECT_EQ(BoxCollision(), ECollisionEnabled::QueryOnly);
    EXPECT_EQ(Door->charactersInside, 1) << "the box's return begins the overlap";
    EXPECT_EQ(Door->doorState, ADoorBehavior::Opening);
    EXPECT_TRUE(Door->DoorBoxCollider->IsOverlappingActor(Character));
}

TEST_F(GameDoor, UnlockingADoorNeverLockedRunsTheSameAndSetsTheBoxToQueryOnly)
{
    Door = SpawnDoor();
    // A mode other than the expected one, to show that unlocking sets a fixed mode and does not
    // restore the former.
    Door->DoorBoxCollider->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);

    Lock(false);
    EXPECT_EQ(TickUntilIdle(), 8);
    EXPECT_EQ(BoxCollision(), ECollisionEnabled::QueryOnly);
    EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "IsLocked"), 0.0f);
}

TEST_F(GameDoor, UnlockingWhileItClosesStopsTheLeavesWhereTheyAre)
{
    Door = SpawnDoor();
    ACharacter* Character = SpawnCharacter();
    OpenFully(*Character);
    Character->SetActorLocation(Outside);
    // Two frames of closing leave the leaves half open.
    Tick(Frame, 2);

    // Unlocking takes the place of closing. The end of the closing is never reached, so the leaves
    // stay at half and the wall keeps its open colours.
    Lock(false);
    TickUntilIdle();

    ExpectLeavesAt(0.5f);
    EXPECT_EQ(Color(Door->lightMaterial, "LightColor"), LightOpen);
}

TEST_F(GameDoor, AnEndWithoutABeginTakesTheCountBelowZero)
{
    // Inside before the door binds its handlers: its begin goes unheard.
    ACharacter* Early = SpawnCharacter(Inside);
    Door = SpawnDoor();
    ACharacter* Late = SpawnCharacter();

    // The door hears only the end of this overlap, so the count goes from 0 to -1. Closing needs
    // exactly 0, and nothing starts.
    Early->SetActorLocation(Outside);
    EXPECT_EQ(Door->charactersInside, -1);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle);
    EXPECT_FALSE(Door->IsActorTickEnabled());

    MarkWallColors();
    // Takes the count from -1 to 0. The door opens, but colours and sound belong to a count of 1
    // and are left out.
    Late->SetActorLocation(Inside);
    EXPECT_EQ(Door->charactersInside, 0);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Opening);
    EXPECT_EQ(Color(Door->lightMaterial, "LightColor"), Untouched);
    EXPECT_TRUE(PlayedSounds().empty());
    TickUntilIdle();

    // The count falls to -1 again and misses the 0 that would close the door.
    Late->SetActorLocation(Outside);
    EXPECT_EQ(Door->charactersInside, -1);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle) << "it stays open";
    Tick(Frame);
    ExpectLeavesAt(1.0f);
}

TEST_F(GameDoor, ActorsThatAreNoCharactersAreIgnored)
{
    Door = SpawnDoor();
    ACollisionTestSphere* Ball = SpawnCollisionTestSphere(*World, Outside, 20.0f);
    Ball->SetActorLocation(Inside);
    // Proves that the overlap did happen, so the unchanged count below is the door's own choice.
    ASSERT_TRUE(Door->DoorBoxCollider->IsOverlappingActor(Ball));
    Ball->SetActorLocation(Outside);

    EXPECT_EQ(Door->charactersInside, 0);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle);
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("DebugMessage")).IsEmpty());
}

TEST_F(GameDoor, WithoutSoundsOrMaterialsItStillOpensAndCloses)
{
    Door = SpawnDoor(
        [](ADoorBehavior& Spawned)
        {
            Spawned.DoorOpeningSound = nullptr;
            Spawned.DoorClosingSound = nullptr;
            // Without a mesh the wall has no slots to search, so neither the light nor the alpha
            // material is found.
            Spawned.DoorWall->SetStaticMesh(nullptr);
            Spawned.materialNameDoorGlass = FName("MAT_Other");
        });
    EXPECT_FALSE(Door->lightMaterial.IsValid());
    EXPECT_FALSE(Door->glassMaterial.IsValid());
    ACharacter* Character = SpawnCharacter();

    OpenFully(*Character);
    EXPECT_FALSE(Door->openingSoundComp.IsValid());
    ExpectLeavesAt(1.0f);
    Character->SetActorLocation(Outside);
    EXPECT_FALSE(Door->closingSoundComp.IsValid());
    TickUntilIdle();
    ExpectLeavesAt(0.0f);
    // Locking has no glass to change here but still runs its full time of 16 frames.
    Lock(true);
    EXPECT_EQ(TickUntilIdle(), 16);
    EXPECT_TRUE(PlayedSounds().empty());
}

TEST_F(GameDoor, ADoorLockedForGoodHasNoBoxNorMaxPointsAndNeverMoves)
{
    // Weak pointers taken before play begins, because the door clears its own and could not show
    // that the components were destroyed.
    TWeakObjectPtr<UBoxComponent> Box;
    TWeakObjectPtr<USceneComponent> MaxPoint;
    Door = SpawnDoor(
        [&Box, &MaxPoint](ADoorBehavior& Spawned)
        {
            Spawned.doorLocked = true;
            Box = Spawned.DoorBoxCollider;
            MaxPoint = Spawned.Door_0_MaxPoint;
        });

    EXPECT_FALSE(Box.IsValid());
    EXPECT_FALSE(MaxPoint.IsValid());
    EXPECT_EQ(Door->DoorBoxCollider, nullptr);
    EXPECT_EQ(Door->Door_0_MaxPoint, nullptr);
    EXPECT_EQ(Door->Door_1_MaxPoint, nullptr);
    EXPECT_FALSE(Door->lightMaterial.IsValid());
    EXPECT_FALSE(Door->glassMaterial.IsValid());
    // The slot still shows the material itself, not an instance made from it.
    EXPECT_EQ(Door->DoorWall->GetMaterial(1)->GetName(), FString("MAT_Emissive_Corridor_Meshs_Inst"));

    SpawnCharacter(Inside);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle);
    // The transitions still run for their time, 16 and 8 frames, without a box to switch and
    // without moving the leaves.
    Lock(true);
    EXPECT_EQ(TickUntilIdle(), 16);
    Lock(false);
    EXPECT_EQ(TickUntilIdle(), 8);
    EXPECT_TRUE(NearlyEquals(Door->Door_0->RelativeLocation, FVector(0.0f, -5.0f, 0.0f)));
    EXPECT_TRUE(PlayedSounds().empty());
}

// The three durations of a door, at least one of them zero or negative.
struct FNoDurationCase
{
    const char* Name;
    float OpeningSpeed;
    float TimeLocking;
    float TimeUnlocking;
};

void PrintTo(const FNoDurationCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class GameDoorWithoutDuration : public GameDoor, public ::testing::WithParamInterface<FNoDurationCase>
{
protected:
    // The frames the transition takes, each checked for values that are no numbers.
    int32 RunTransition()
    {
        int32 Frames = 0;
        // The limit ends the loop if a duration that never elapses would keep the door from
        // becoming idle.
        while (Door->doorState != ADoorBehavior::Idle && Frames < 40)
        {
            Tick(Frame);
            ++Frames;
            // Dividing by a duration of zero can give a value that is no number, and one such
            // value would spread to the leaves and the glass. So each frame is checked, not just
            // the last.
            for (const float Value :
                 {Door->openTime, Door->lockTimer, Door->Door_0->RelativeLocation.X,
                  Door->Door_0->RelativeLocation.Y, Door->Door_0->RelativeLocation.Z,
                  Door->Door_1->RelativeLocation.Y, Scalar(Door->glassMaterial, "IsLocked"),
                  Scalar(Door->glassMaterial, "LerpValue_S")})
            {
                EXPECT_FALSE(std::isnan(Value)) << GetParam().Name << ", frame " << Frames;
            }
        }
        return Frames;
    }
    static int32 ExpectedFrames(float Duration, int32 FramesWithDuration)
    {
        // A duration of zero or less ends on the first frame. With the times used here a positive
        // one takes 5 frames for the leaves, 16 to lock and 8 to unlock.
        return Duration > 0.0f ? FramesWithDuration : 1;
    }
};

TEST_P(GameDoorWithoutDuration, CompletesTheTransitionOnItsNextFrameAsIfItsTimeHadPassed)
{
    const FNoDurationCase& Case = GetParam();
    Door = SpawnDoor(
        [&Case](ADoorBehavior& Spawned)
        {
            Spawned.openingSpeed = Case.OpeningSpeed;
            Spawned.timeLockingTransition = Case.TimeLocking;
            Spawned.timeUnLockingTransition = Case.TimeUnlocking;
        });
    ACharacter* Character = SpawnCharacter();

    Character->SetActorLocation(Inside);
    // Sound and colours come with the overlap, before a frame has passed, so a missing duration
    // must not skip them.
    EXPECT_EQ(PlayedSounds(), Names{"S_TestDoorOpening"});
    ExpectWallColors(LightOpen, LightOpen, ScreenOpen);
    EXPECT_EQ(RunTransition(), ExpectedFrames(Case.OpeningSpeed, 5));
    ExpectLeavesAt(1.0f);
    Character->SetActorLocation(Outside);
    EXPECT_EQ(RunTransition(), ExpectedFrames(Case.OpeningSpeed, 5));
    ExpectLeavesAt(0.0f);
    ExpectWallColors(LightShut, AlphaShut, ScreenShut);

    // The character is outside and the door shut, so the locking starts at once and its frames are
    // not mixed with those of a closing.
    Lock(true);
    EXPECT_EQ(RunTransition(), ExpectedFrames(Case.TimeLocking, 16));
    EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "LerpValue_S"), 1.0f);
    Lock(false);
    EXPECT_EQ(RunTransition(), ExpectedFrames(Case.TimeUnlocking, 8));
    EXPECT_FLOAT_EQ(Scalar(Door->glassMaterial, "IsLocked"), 0.0f);
    EXPECT_EQ(BoxCollision(), ECollisionEnabled::QueryOnly);

    // The last step proves that the box works again after a transition without duration.
    Character->SetActorLocation(Inside);
    EXPECT_EQ(PlayedSounds().back(), "S_TestDoorOpening") << "it opens again";
}

// Each of the first six cases spoils one duration and leaves the others at 1, 4 and 2 seconds, so
// a failure points to one transition; the last has none at all.
INSTANTIATE_TEST_SUITE_P(Cases, GameDoorWithoutDuration,
                         ::testing::Values(FNoDurationCase{"OpeningSpeedZero", 0.0f, 4.0f, 2.0f},
                                           FNoDurationCase{"OpeningSpeedNegative", -1.0f, 4.0f, 2.0f},
                                           FNoDurationCase{"LockingZero", 1.0f, 0.0f, 2.0f},
                                           FNoDurationCase{"LockingNegative", 1.0f, -1.0f, 2.0f},
                                           FNoDurationCase{"UnlockingZero", 1.0f, 4.0f, 0.0f},
                                           FNoDurationCase{"UnlockingNegative", 1.0f, 4.0f, -1.0f},
                                           FNoDurationCase{"AllZero", 0.0f, 0.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<FNoDurationCase>& Info)
                         { return Info.param.Name; });
} // namespace

/*
 * Checks two duties of the camera component: keeping an ordered list of weighted blendables, and
 * taking its rotation from the controller of its pawn. The blendable tests change the list through
 * the component, or directly where they need duplicates, and compare the whole list each time. The
 * rotation test gives the pawn and its controller different rotations, ticks the world once and
 * looks at which of them the camera ended up with.
 */
#include "engine/framework/AIController.h"
#include "engine/object/ObjectGlobals.h"
#include "tests/engine/framework/FrameworkTestActors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Flattens the list to pairs in the same order, duplicates included, so that one matcher can check
// objects, weights and order together.
std::vector<std::pair<UObject*, float>> Entries(const UCameraComponent& Camera)
{
    std::vector<std::pair<UObject*, float>> Result;
    for (const FWeightedBlendable& Entry : Camera.PostProcessSettings.WeightedBlendables.Array)
    {
        Result.emplace_back(Entry.Object, Entry.Weight);
    }
    return Result;
}
} // namespace

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

class FrameworkCameraBlendables : public FFrameworkTest
{
protected:
    void SetUp() override
    {
        FFrameworkTest::SetUp();
        Camera = Spawn<AFrameworkTestPawn>()->Camera;
        A = NewObject<UObject>(Camera);
        B = NewObject<UObject>(Camera);
    }

    UCameraComponent* Camera = nullptr;
    UObject* A = nullptr;
    UObject* B = nullptr;
};

TEST_F(FrameworkCameraBlendables, AddingAppendsAndAddingAgainUpdatesTheFirstEntryOfTheObject)
{
    // No weight is given here, and the expected entry shows that it then counts as 1.
    Camera->AddOrUpdateBlendable(A);
    Camera->AddOrUpdateBlendable(B, 0.25f);
    EXPECT_THAT(Entries(*Camera), ElementsAre(Pair(A, 1.0f), Pair(B, 0.25f)));

    // The second entry for A is added to the array directly, because AddOrUpdateBlendable would
    // only update the first. The update to 0 then changes the first entry alone, and a weight of 0
    // does not remove it.
    Camera->PostProcessSettings.WeightedBlendables.Array.Add(FWeightedBlendable{0.5f, A});
    Camera->AddOrUpdateBlendable(A, 0.0f);

    EXPECT_THAT(Entries(*Camera), ElementsAre(Pair(A, 0.0f), Pair(B, 0.25f), Pair(A, 0.5f)));
}

TEST_F(FrameworkCameraBlendables, RemovingTakesEveryEntryOfTheObjectAndKeepsTheOthersInOrder)
{
    // In its second round each object already has an entry, so only the direct Add appends. The
    // list becomes A 1, A 0.5, B 1, B 0.5, A 0.5, B 0.5, and without A that leaves B 1, B 0.5, B
    // 0.5.
    for (UObject* Object : {A, B, A, B})
    {
        Camera->AddOrUpdateBlendable(Object);
        Camera->PostProcessSettings.WeightedBlendables.Array.Add(FWeightedBlendable{0.5f, Object});
    }

    Camera->RemoveBlendable(A);

    EXPECT_THAT(Entries(*Camera), ElementsAre(Pair(B, 1.0f), Pair(B, 0.5f), Pair(B, 0.5f)));
}

TEST_F(FrameworkCameraBlendables, AnAbsentObjectOrNoneChangesNothing)
{
    Camera->AddOrUpdateBlendable(A, 0.5f);

    Camera->RemoveBlendable(B);
    Camera->RemoveBlendable(nullptr);
    Camera->AddOrUpdateBlendable(nullptr, 1.0f);

    EXPECT_THAT(Entries(*Camera), ElementsAre(Pair(A, 0.5f)));
    Camera->RemoveBlendable(A);
    EXPECT_THAT(Entries(*Camera), IsEmpty());
}

struct FCameraRotationCase
{
    const char* Name;
    // A function instead of the class, so that StaticClass is called in the test body, after SetUp
    // has processed the reflection. Null stands for a pawn without a controller.
    UClass* (*ControllerClass)();
    bool bUsePawnControlRotation;
    FRotator Expected;
};

class FrameworkCameraRotation : public FFrameworkTest,
                                public ::testing::WithParamInterface<FCameraRotationCase>
{
};

// The pawn is turned to yaw 30; its controller, if any, then looks at (-20, 75, 0) before one frame.
TEST_P(FrameworkCameraRotation, TheCameraTakesTheViewRotationOfAPlayersPawnAtItsTick)
{
    const FCameraRotationCase& Case = GetParam();
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>(FVector::ZeroVector, FRotator(0.0f, 30.0f, 0.0f));
    Pawn->Camera->bUsePawnControlRotation = Case.bUsePawnControlRotation;
    World->BeginPlay();
    if (Case.ControllerClass)
    {
        AController* Controller =
            World->SpawnActor<AController>(Case.ControllerClass(), FTransform::Identity);
        Controller->Possess(Pawn);
        // Set after Possess, so that nothing possession does to the control rotation can replace
        // the value under test.
        Controller->SetControlRotation(FRotator(-20.0f, 75.0f, 0.0f));
    }

    World->Tick(0.1f);

    EXPECT_TRUE(Pawn->Camera->GetComponentRotation().Equals(Case.Expected, 1e-3f))
        << Pawn->Camera->GetComponentRotation();
}

// The AI case has the same flag and control rotation as the player case, yet the camera must keep
// the pawn's yaw of 30. Without the flag a player's camera gets the yaw of 75 through the pawn,
// but not the pitch of -20.
INSTANTIATE_TEST_SUITE_P(
    Controllers, FrameworkCameraRotation,
    ::testing::Values(
        FCameraRotationCase{"Player", &APlayerController::StaticClass, true, FRotator(-20.0f, 75.0f, 0.0f)},
        // The player controller turns the pawn's yaw, and the camera with it.
        FCameraRotationCase{"PlayerWithoutTheFlag", &APlayerController::StaticClass, false,
                            FRotator(0.0f, 75.0f, 0.0f)},
        FCameraRotationCase{"AI", &AAIController::StaticClass, true, FRotator(0.0f, 30.0f, 0.0f)},
        FCameraRotationCase{"None", nullptr, true, FRotator(0.0f, 30.0f, 0.0f)}),
    [](const ::testing::TestParamInfo<FCameraRotationCase>& Info) { return std::string(Info.param.Name); });

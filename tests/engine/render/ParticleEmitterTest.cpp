/*
 * Spawns the smoke effect through UGameplayStatics and follows its component from activation to
 * the end of its run. The fixture loads the template after the base class has set up the playing
 * world, and the tests then advance that world by hand to reach the points before and after
 * completion. The event log is the second witness: the tests count its "Emitter" entries to see
 * how often an effect started.
 */
#include "engine/assets/ParticleSystem.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/ParticleSystemComponent.h"
#include "tests/engine/core/CoreTestHelpers.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

namespace
{
class RenderParticleEmitter : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        FPlayingWorldTest::SetUp();
        Smoke = Load<UParticleSystem>("/Game/Render/PS_Smoke");
    }

    UParticleSystemComponent* SpawnSmoke(bool bAutoDestroy)
    {
        return UGameplayStatics::SpawnEmitterAtLocation(World, Smoke, FVector(1, 2, 3), FRotator(0, 45, 0),
                                                        FVector(2, 2, 2), bAutoDestroy);
    }

    UParticleSystem* Smoke = nullptr;
};

TEST_F(RenderParticleEmitter, SpawnedEffectRunsAtItsPlaceAndIsRecorded)
{
    UParticleSystemComponent* Effect = SpawnSmoke(true);
    ASSERT_NE(Effect, nullptr);
    EXPECT_EQ(Effect->Template, Smoke);
    EXPECT_TRUE(Effect->IsActive());
    EXPECT_TRUE(NearlyEquals(Effect->GetComponentLocation(), FVector(1, 2, 3)));
    EXPECT_TRUE(NearlyEquals(Effect->GetComponentRotation(), FRotator(0, 45, 0)));
    EXPECT_TRUE(NearlyEquals(Effect->GetComponentScale(), FVector(2, 2, 2)));
    EXPECT_EQ(Effect->GetAttachParent(), nullptr);

    // Exactly one entry is expected, so spawning and activating must not each write one.
    const TArray<FLogEvent> Emitters = FEventLog::Get().GetEventsOfKind(FName("Emitter"));
    ASSERT_EQ(Emitters.Num(), 1);
    EXPECT_TRUE(Emitters[0].Text.Equals("PS_Smoke"));
    ASSERT_NE(Emitters[0].FindField("Location"), nullptr);
    EXPECT_TRUE(Emitters[0].FindField("Location")->Equals(FVector(1, 2, 3).ToString()));
}

TEST_F(RenderParticleEmitter, AnAutoDestroyEffectIsGoneOnceItsDurationHasPassed)
{
    // Held weakly because the component is destroyed during the test, and a raw pointer could not
    // show that.
    TWeakObjectPtr<UParticleSystemComponent> Effect = SpawnSmoke(true);
    // At 1.0 seconds in total the effect must still run; the next half second takes it past its
    // duration.
    Tick(0.5f, 2);
    ASSERT_TRUE(Effect.IsValid());
    EXPECT_TRUE(Effect->IsActive());
    Tick(0.5f);
    EXPECT_FALSE(Effect.IsValid());
}

TEST_F(RenderParticleEmitter, AnEffectThatStaysCompletesAndCanRunAgain)
{
    UParticleSystemComponent* Effect = SpawnSmoke(false);
    Tick(1.5f);
    ASSERT_TRUE(IsValid(Effect));
    EXPECT_FALSE(Effect->IsActive());
    EXPECT_TRUE(Effect->HasCompleted());

    Effect->ActivateSystem();
    EXPECT_TRUE(Effect->IsActive());
    EXPECT_FALSE(Effect->HasCompleted());
    // One entry is from the spawn and one from ActivateSystem, so each activation is recorded
    // anew.
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Emitter")).Num(), 2);
}

TEST_F(RenderParticleEmitter, TransformOverloadPlacesTheEffect)
{
    const FTransform Place(FRotator(0, 90, 0), FVector(5, 0, 0), FVector(1, 1, 1));
    UParticleSystemComponent* Effect = UGameplayStatics::SpawnEmitterAtLocation(World, Smoke, Place);
    ASSERT_NE(Effect, nullptr);
    EXPECT_TRUE(Effect->GetComponentTransform().Equals(Place, 1.e-4f));
    EXPECT_TRUE(Effect->bAutoDestroy);
}

TEST_F(RenderParticleEmitter, NoTemplateOrNoWorldSpawnsNothing)
{
    EXPECT_EQ(UGameplayStatics::SpawnEmitterAtLocation(World, nullptr, FVector(1, 2, 3)), nullptr);
    // An asset made on its own leads to no world, which makes it a bad context object.
    UObject* Outside = NewObject<UParticleSystem>();
    EXPECT_EQ(UGameplayStatics::SpawnEmitterAtLocation(Outside, Smoke, FVector(1, 2, 3)), nullptr);
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Emitter")).IsEmpty());
    // Both calls above fail but the count is one: a missing template is passed over silently.
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Error")).Num(), 1) << "no world for the context";
    Outside->MarkPendingKill();
}
} // namespace

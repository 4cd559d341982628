/*
 * Checks which material each slot of a mesh component shows. The mesh asset supplies the
 * materials, a component's own override goes before them, and a dynamic instance is put in a slot
 * as such an override. Mistakes return null or change nothing, and leave an error in the global
 * event log, which the fixture empties before each test so that errors can be counted.
 */
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/assets/SkeletalMesh.h"
#include "engine/assets/StaticMesh.h"
#include "engine/content/ContentRegistry.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/StaticMeshComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsNull;

namespace
{
class RenderMeshMaterialSlots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log outlives a single test, so errors left by an earlier one would spoil the exact
        // counts below. Clearing comes before the load, so an error raised by loading would count
        // too.
        FEventLog::Get().Clear();
        FString Error;
        Arm = Registry.LoadObject<USkeletalMesh>("/Game/Render/SK_Arm", Error);
        ASSERT_NE(Arm, nullptr) << Error;
        Body = Arm->Materials[0];
        // Slot 1 is skipped because the asset leaves it empty; several tests use it as the slot
        // without a material.
        Glass = Arm->Materials[2];
        Mesh = NewObject<USkeletalMeshComponent>();
        Mesh->SetSkeletalMesh(Arm);
    }
    void TearDown() override
    {
        // Marked first, so that the collection that follows can take the component.
        Mesh->MarkPendingKill();
        CollectGarbage();
    }

    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
    USkeletalMesh* Arm = nullptr;
    UMaterialInterface* Body = nullptr;
    UMaterialInterface* Glass = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
};

TEST_F(RenderMeshMaterialSlots, TheMeshAssetsMaterialsFillTheSlotsUnderTheirAssetNames)
{
    EXPECT_EQ(Mesh->GetNumMaterials(), 3);
    EXPECT_THAT(Mesh->GetMaterials(), ElementsAre(Body, IsNull(), Glass));
    EXPECT_EQ(Body->GetFName(), FName("mat_emissive_body"));
    // Reading outside the slots, on either side, gives null; only writing to a negative slot is an
    // error.
    EXPECT_EQ(Mesh->GetMaterial(3), nullptr);
    EXPECT_EQ(Mesh->GetMaterial(-1), nullptr);

    Mesh->SetSkeletalMesh(nullptr);
    EXPECT_TRUE(Mesh->GetMaterials().IsEmpty());
}

TEST_F(RenderMeshMaterialSlots, AStaticMeshsMaterialsFillTheSlotsUnderTheirAssetNames)
{
    FString Error;
    UStaticMesh* Panel = Registry.LoadObject<UStaticMesh>("/Game/Render/SM_Panel", Error);
    ASSERT_NE(Panel, nullptr) << Error;
    UStaticMeshComponent* PanelMesh = NewObject<UStaticMeshComponent>();
    PanelMesh->SetStaticMesh(Panel);

    const TArray<UMaterialInterface*> Materials = PanelMesh->GetMaterials();
    ASSERT_EQ(Materials.Num(), 3);
    ASSERT_NE(Materials[0], nullptr);
    EXPECT_EQ(Materials[0]->GetName(), FString("MAT_Glass"));
    EXPECT_EQ(Materials[1], nullptr);
    EXPECT_EQ(Materials[2], Body);
    PanelMesh->MarkPendingKill();
}

TEST_F(RenderMeshMaterialSlots, SetMaterialOverridesOneSlotAndMayAddSlots)
{
    Mesh->SetMaterial(1, Glass);
    Mesh->SetMaterial(0, Glass);
    EXPECT_THAT(Mesh->GetMaterials(), ElementsAre(Glass, Glass, Glass));

    // Slot 4 is past the three the mesh has, so the list grows to five and the skipped slot 3
    // reads as null.
    Mesh->SetMaterial(4, Body);
    EXPECT_THAT(Mesh->GetMaterials(), ElementsAre(Glass, Glass, Glass, IsNull(), Body));

    Mesh->SetMaterial(0, nullptr);
    EXPECT_EQ(Mesh->GetMaterial(0), Body) << "an empty override leaves the slot to the mesh";
}

TEST_F(RenderMeshMaterialSlots, ANegativeSlotIsAnError)
{
    Mesh->SetMaterial(-1, Glass);
    EXPECT_THAT(Mesh->GetMaterials(), ElementsAre(Body, IsNull(), Glass));
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Error")).Num(), 1);
}

TEST_F(RenderMeshMaterialSlots, DynamicInstanceTakesTheSlotOnce)
{
    UMaterialInstanceDynamic* Instance = Mesh->CreateDynamicMaterialInstance(0);
    ASSERT_NE(Instance, nullptr);
    EXPECT_EQ(Instance->Parent, Body);
    EXPECT_EQ(Instance->GetOuter(), Mesh);
    EXPECT_EQ(Mesh->GetMaterial(0), Instance);
    // The slot already holds a dynamic instance, so a second call returns that one instead of
    // stacking another on top, and values set on it are kept.
    EXPECT_EQ(Mesh->CreateDynamicMaterialInstance(0), Instance);

    // Slot 1 has no material of its own; the source passed in becomes the parent, which makes the
    // call succeed where it fails without one.
    UMaterialInstanceDynamic* FromSource = Mesh->CreateDynamicMaterialInstance(1, Glass);
    ASSERT_NE(FromSource, nullptr);
    EXPECT_EQ(FromSource->Parent, Glass);
    EXPECT_EQ(Mesh->GetMaterial(1), FromSource);
}

TEST_F(RenderMeshMaterialSlots, DynamicInstanceOfAnEmptySlotIsAnError)
{
    EXPECT_EQ(Mesh->CreateAndSetMaterialInstanceDynamic(1), nullptr);
    EXPECT_EQ(Mesh->GetMaterial(1), nullptr);
    const TArray<FLogEvent> Errors = FEventLog::Get().GetEventsOfKind(FName("Error"));
    ASSERT_EQ(Errors.Num(), 1);
    // The message has to name the slot, so that the log tells which one was empty.
    EXPECT_TRUE(Errors[0].Text.Contains("slot 1"));
}
} // namespace

/*
 * Finds a mesh's material slots by material name and replaces a slot's material with a dynamic
 * instance, which can then be changed without altering the source material.
 */
#include "game/level/NamedMaterialSlots.h"

#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/world/MeshComponent.h"

bool IsMaterialNamed(const UMaterialInterface* Material, FName WantedName)
{
    return Material && Material->GetName().Equals(WantedName.ToString(), ESearchCase::IgnoreCase);
}

TArray<int32> FindMaterialSlotsNamed(const UMeshComponent& Mesh, FName WantedName)
{
    TArray<int32> Slots;
    const TArray<UMaterialInterface*> Materials = Mesh.GetMaterials();
    // An empty slot still advances the index, so results stay valid slot numbers: materials
    // "Glow", none, "glow" searched for "Glow" give 0 and 2.
    for (int32 Slot = 0; Slot < Materials.Num(); ++Slot)
    {
        if (IsMaterialNamed(Materials[Slot], WantedName))
        {
            Slots.Add(Slot);
        }
    }
    return Slots;
}

UMaterialInstanceDynamic* InstanceSlotMaterial(UMeshComponent& Mesh, int32 Slot, UObject* Outer)
{
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Mesh.GetMaterial(Slot), Outer);
    if (Instance)
    {
        Mesh.SetMaterial(Slot, Instance);
    }
    return Instance;
}

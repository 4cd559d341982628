#pragma once

#include "engine/core/Array.h"
#include "engine/core/Name.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class UMeshComponent;
class UObject;

// The set pieces find the materials they animate by name: a slot matches when its material's object name is
// the wanted name without regard to ASCII letter case; a slot without a material never does.
bool IsMaterialNamed(const UMaterialInterface* Material, FName WantedName);
// The mesh's matching slots, in slot order.
TArray<int32> FindMaterialSlotsNamed(const UMeshComponent& Mesh, FName WantedName);
// A new dynamic instance of the slot's material, made with that outer and set on the slot; none, and the slot
// left as it was, when the slot has no material.
UMaterialInstanceDynamic* InstanceSlotMaterial(UMeshComponent& Mesh, int32 Slot, UObject* Outer);

#pragma once

#include "engine/world/PrimitiveComponent.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
struct FMeshCollisionBox;
struct FMeshSocket;

// A primitive drawn with materials, one per slot. A slot shows the material set on the component for it
// (OverrideMaterials) or else the mesh asset's own; the mesh components say which asset that is. It
// collides with its mesh asset's box; a box without volume, or no mesh, does not collide. Its sockets are
// its mesh asset's.
class UMeshComponent : public UPrimitiveComponent
{
    GENERATED_BODY(UMeshComponent, UPrimitiveComponent)

public:
    // By slot; a null entry leaves the slot to the mesh's material.
    TArray<UMaterialInterface*> OverrideMaterials;
    // Headless, whether the mesh would cast shadows is state only.
    bool CastShadow = true;
    bool bCastDynamicShadow = true;

    // The slots: the mesh's, or more when materials were set beyond them.
    virtual int32 GetNumMaterials() const;
    // Null for a slot that has no material, or an index outside the slots.
    virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
    // Every slot's material in slot order, null where a slot has none.
    TArray<UMaterialInterface*> GetMaterials() const;
    // A negative index is an error and changes nothing; an index past the slots adds slots up to it.
    virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);

    // Sets Source on the slot when one is given, then puts a new dynamic instance of the slot's material
    // there and returns it; a slot that shows a dynamic instance already keeps it. Null, with an error,
    // when the slot has no material.
    UMaterialInstanceDynamic* CreateDynamicMaterialInstance(int32 ElementIndex,
                                                            UMaterialInterface* SourceMaterial = nullptr,
                                                            FName OptionalName = NAME_None);
    UMaterialInstanceDynamic* CreateAndSetMaterialInstanceDynamic(int32 ElementIndex);

    FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;

    // A name that the mesh has no socket of (or no mesh) gives the component's own transform.
    FTransform GetSocketTransform(FName InSocketName,
                                  ERelativeTransformSpace TransformSpace = RTS_World) const override;
    bool DoesSocketExist(FName InSocketName) const override;

protected:
    FVector GetCollisionShapeCenter() const override;
    // The mesh asset's box; none for a component without a mesh.
    virtual const FMeshCollisionBox* GetMeshCollisionBox() const { return nullptr; }
    // The mesh asset's materials by slot; none for a component without a mesh.
    virtual TArray<UMaterialInterface*> GetMeshMaterials() const { return {}; }
    // The mesh asset's socket of that name; none for a component without a mesh.
    virtual const FMeshSocket* FindMeshSocket(FName /*SocketName*/) const { return nullptr; }
};

/*
 * Gives mesh components their materials, collision box and sockets, using what GetMeshMaterials,
 * GetMeshCollisionBox and FindMeshSocket supply. Material slots have two layers: the component's
 * OverrideMaterials come before the mesh's own list, and GetMaterial resolves the two. SetMaterial
 * writes to the overrides only, so the mesh's list stays as it is.
 */
#include "engine/world/MeshComponent.h"

#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/assets/MeshCollisionBox.h"
#include "engine/assets/MeshSocket.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UMeshComponent, "/Script/Engine")

void UMeshComponent::RegisterReflection(TClassBuilder<UMeshComponent>& Builder)
{
    Builder.Flags(CLASS_Abstract)
        .Property("OverrideMaterials", &UMeshComponent::OverrideMaterials, UP::EditAnywhere)
        .Property("CastShadow", &UMeshComponent::CastShadow, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("bCastDynamicShadow", &UMeshComponent::bCastDynamicShadow,
                  UP::EditAnywhere | UP::BlueprintReadOnly)
        .Function("GetNumMaterials", &UMeshComponent::GetNumMaterials, {}, UF::BlueprintPure)
        .Function("GetMaterial", &UMeshComponent::GetMaterial, {"ElementIndex"}, UF::BlueprintPure)
        .Function("GetMaterials", &UMeshComponent::GetMaterials, {}, UF::BlueprintPure)
        .Function("SetMaterial", &UMeshComponent::SetMaterial, {"ElementIndex", "Material"},
                  UF::BlueprintCallable)
        .Function("CreateDynamicMaterialInstance", &UMeshComponent::CreateDynamicMaterialInstance,
                  {"ElementIndex", "SourceMaterial", "OptionalName"}, UF::BlueprintCallable)
        .Function("DoesSocketExist", &UMeshComponent::DoesSocketExist, {"InSocketName"}, UF::BlueprintPure);
}

int32 UMeshComponent::GetNumMaterials() const
{
    // Overrides may reach past the mesh's own slots: two mesh materials and an override in slot 4
    // give a count of 5.
    return FMath::Max(GetMeshMaterials().Num(), OverrideMaterials.Num());
}

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
    // A null override counts as no override, so the slot falls back to the mesh's material.
    if (OverrideMaterials.IsValidIndex(ElementIndex) && OverrideMaterials[ElementIndex])
    {
        return OverrideMaterials[ElementIndex];
    }
    const TArray<UMaterialInterface*> MeshMaterials = GetMeshMaterials();
    return MeshMaterials.IsValidIndex(ElementIndex) ? MeshMaterials[ElementIndex] : nullptr;
}

TArray<UMaterialInterface*> UMeshComponent::GetMaterials() const
{
    TArray<UMaterialInterface*> Materials;
    for (int32 Index = 0; Index < GetNumMaterials(); ++Index)
    {
        Materials.Add(GetMaterial(Index));
    }
    return Materials;
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    if (ElementIndex < 0)
    {
        FEventLog::Get().Error(
            FString::Printf("SetMaterial on %s: no material slot %d", *GetPathName(), ElementIndex));
        return;
    }
    // There is no upper limit on the index, and gaps are filled with null. Setting slot 3 on an
    // empty list makes four entries, of which 0 to 2 still show the mesh's materials.
    while (OverrideMaterials.Num() <= ElementIndex)
    {
        OverrideMaterials.Add(nullptr);
    }
    // Null is accepted here and takes the slot's override away.
    OverrideMaterials[ElementIndex] = Material;
}

UMaterialInstanceDynamic* UMeshComponent::CreateDynamicMaterialInstance(int32 ElementIndex,
                                                                        UMaterialInterface* SourceMaterial,
                                                                        FName OptionalName)
{
    // The source becomes the slot's override first, so that the lookup below finds it. SetMaterial
    // refuses a negative slot, which then has no material, and the result is null.
    if (SourceMaterial)
    {
        SetMaterial(ElementIndex, SourceMaterial);
    }
    UMaterialInterface* Material = GetMaterial(ElementIndex);
    if (!Material)
    {
        FEventLog::Get().Error(
            FString::Printf("CreateDynamicMaterialInstance on %s: material slot %d has no material",
                            *GetPathName(), ElementIndex));
        return nullptr;
    }
    // A slot that already shows a dynamic instance hands it back, so repeated calls share one
    // instance and the values set on it. OptionalName has no effect then.
    if (UMaterialInstanceDynamic* Existing = Cast<UMaterialInstanceDynamic>(Material))
    {
        return Existing;
    }
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, this, OptionalName);
    // Stored as an override, so that GetMaterial returns the instance from now on and the next
    // call finds it.
    SetMaterial(ElementIndex, Instance);
    return Instance;
}

UMaterialInstanceDynamic* UMeshComponent::CreateAndSetMaterialInstanceDynamic(int32 ElementIndex)
{
    // No source is passed, so the instance is based on whatever material the slot shows now.
    return CreateDynamicMaterialInstance(ElementIndex);
}

FCollisionShape UMeshComponent::GetCollisionShape(float Inflation) const
{
    const FMeshCollisionBox* Box = GetMeshCollisionBox();
    if (!Box)
    {
        return FCollisionShape();
    }
    // Absolute values keep a mirrored scale from turning the box inside out. Inflation is added
    // after scaling: an extent of 50 at scale -2 with inflation 1 gives 101.
    const FVector Extent = Box->Extent.GetAbs() * GetComponentScale().GetAbs() + Inflation;
    // A negative inflation can exceed the extent: 10 with -15 gives -5, which is raised to 0.
    return FCollisionShape::MakeBox(
        FVector(FMath::Max(0.0f, Extent.X), FMath::Max(0.0f, Extent.Y), FMath::Max(0.0f, Extent.Z)));
}

FVector UMeshComponent::GetCollisionShapeCenter() const
{
    const FMeshCollisionBox* Box = GetMeshCollisionBox();
    // Returned as the box holds it, without the component's scale, unlike the extent in
    // GetCollisionShape.
    return Box ? Box->Center : FVector::ZeroVector;
}

FTransform UMeshComponent::GetSocketTransform(FName InSocketName,
                                              ERelativeTransformSpace TransformSpace) const
{
    const FMeshSocket* Socket = FindMeshSocket(InSocketName);
    if (!Socket)
    {
        // A name that is no mesh socket is left to the base class.
        return Super::GetSocketTransform(InSocketName, TransformSpace);
    }
    const FTransform Local = Socket->GetSocketLocalTransform();
    // Only RTS_World brings in the component's transform: a socket at X 10 on an unrotated,
    // unscaled component at X 100 gives 110. Other spaces get the socket's local transform.
    return TransformSpace == RTS_World ? Local * GetComponentTransform() : Local;
}

bool UMeshComponent::DoesSocketExist(FName InSocketName) const
{
    // Asks for mesh sockets only, so GetSocketTransform still answers, through the base class, for
    // names that give false here.
    return FindMeshSocket(InSocketName) != nullptr;
}

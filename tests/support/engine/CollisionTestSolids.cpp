/*
 * Makes primitive components of known or random shape, each on a holder actor of its own, for
 * collision queries to hit. Every solid goes through the same steps: MakeSolidComponent creates
 * and places it, the caller gives it its size, and the "BlockAll" profile and registration come
 * last, so that it is registered in its final form. The random helpers draw from the shared FMath
 * generator, so a solid depends on the seed and on all draws made before it.
 */
#include "tests/support/engine/CollisionTestSolids.h"

#include "engine/assets/StaticMesh.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/SphereComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "engine/world/World.h"

namespace
{
// The component comes back unregistered, so the caller can still size it and must register it
// afterwards.
template <class T> T* MakeSolidComponent(UWorld& World, const FTransform& Place)
{
    AActor* Holder = World.SpawnActor<AActor>(AActor::StaticClass(), FTransform::Identity);
    T* Component = NewObject<T>(Holder, T::StaticClass(), FName("Solid"));
    Component->SetWorldTransform(Place);
    return Component;
}

UPrimitiveComponent* MakeSolid(UWorld& World, ECollisionTestSolid Kind)
{
    switch (Kind)
    {
    case ECollisionTestSolid::Cube:
    case ECollisionTestSolid::ScaledCube:
    {
        // The extent stays 50 and the component's scale doubles it: 50 * 2 = 100 to each side of
        // the centre.
        const FVector Scale(Kind == ECollisionTestSolid::ScaledCube ? 2.0f : 1.0f);
        auto* Box = MakeSolidComponent<UBoxComponent>(World, FTransform(FQuat::Identity, FVector(), Scale));
        Box->InitBoxExtent(FVector(50.0f));
        return Box;
    }
    case ECollisionTestSolid::TurnedBeam:
    {
        auto* Box = MakeSolidComponent<UBoxComponent>(World, FTransform(FRotator(0, 90, 0), FVector()));
        Box->InitBoxExtent(FVector(100.0f, 20.0f, 20.0f));
        return Box;
    }
    case ECollisionTestSolid::Ball:
    {
        auto* Sphere = MakeSolidComponent<USphereComponent>(World, FTransform::Identity);
        Sphere->InitSphereRadius(50.0f);
        return Sphere;
    }
    case ECollisionTestSolid::Pill:
    case ECollisionTestSolid::LyingPill:
    {
        // The rotator's first value is pitch, which tips the capsule's long Z axis into X.
        const FRotator Turn(Kind == ECollisionTestSolid::LyingPill ? 90.0f : 0.0f, 0.0f, 0.0f);
        auto* Capsule = MakeSolidComponent<UCapsuleComponent>(World, FTransform(Turn, FVector()));
        Capsule->InitCapsuleSize(30.0f, 100.0f);
        return Capsule;
    }
    case ECollisionTestSolid::TurnedMesh:
    {
        auto* Mesh = NewObject<UStaticMesh>(&World, UStaticMesh::StaticClass());
        // Scale acts before rotation: the half extent of 50 along the mesh's X becomes 100, and
        // the turn then lays it along Y.
        Mesh->CollisionBox = {FVector(0.0f, 0.0f, 50.0f), FVector(50.0f)};
        auto* Component = MakeSolidComponent<UStaticMeshComponent>(
            World, FTransform(FRotator(0, 90, 0), FVector(), FVector(2.0f, 1.0f, 1.0f)));
        Component->SetStaticMesh(Mesh);
        return Component;
    }
    }
    // Each enumerator returns from its case, so only a value outside the enum gets here.
    return nullptr;
}
} // namespace

UPrimitiveComponent* SpawnCollisionTestSolid(UWorld& World, ECollisionTestSolid Kind)
{
    UPrimitiveComponent* Solid = MakeSolid(World, Kind);
    Solid->SetCollisionProfileName(FName("BlockAll"));
    Solid->RegisterComponent();
    return Solid;
}

FVector RandomCollisionTestPoint(float Reach)
{
    // Each coordinate is drawn by itself, so points fill a cube and not a ball: with a Reach of
    // 100 a corner lies about 173 from the origin.
    return FVector(FMath::FRandRange(-Reach, Reach), FMath::FRandRange(-Reach, Reach),
                   FMath::FRandRange(-Reach, Reach));
}

FRotator RandomCollisionTestRotation(bool bAboutZOnly)
{
    // Turning about Z alone takes one draw and a free turn takes three, so the flag also shifts
    // whatever is drawn next.
    const float Yaw = FMath::FRandRange(-180, 180);
    return bAboutZOnly ? FRotator(0, Yaw, 0)
                       : FRotator(FMath::FRandRange(-90, 90), Yaw, FMath::FRandRange(-180, 180));
}

UPrimitiveComponent* SpawnRandomCollisionTestSolid(UWorld& World, int32 Kind, float HalfSize,
                                                   bool bAboutZOnly)
{
    const FVector Location = RandomCollisionTestPoint(HalfSize);
    const FTransform Place(RandomCollisionTestRotation(bAboutZOnly), Location);
    UPrimitiveComponent* Solid = nullptr;
    // 0 is a box and 1 a sphere; any other value makes a capsule.
    if (Kind == 0)
    {
        auto* Box = MakeSolidComponent<UBoxComponent>(World, Place);
        Box->InitBoxExtent(
            FVector(FMath::FRandRange(5, 300), FMath::FRandRange(5, 300), FMath::FRandRange(5, 300)));
        Solid = Box;
    }
    else if (Kind == 1)
    {
        auto* Sphere = MakeSolidComponent<USphereComponent>(World, Place);
        Sphere->InitSphereRadius(FMath::FRandRange(5, 200));
        Solid = Sphere;
    }
    else
    {
        auto* Capsule = MakeSolidComponent<UCapsuleComponent>(World, Place);
        // Radius and half height are drawn independently, so the half height can come out below
        // the radius, such as 80 and 10.
        Capsule->InitCapsuleSize(FMath::FRandRange(5, 100), FMath::FRandRange(5, 300));
        Solid = Capsule;
    }
    Solid->SetCollisionProfileName(FName("BlockAll"));
    Solid->RegisterComponent();
    return Solid;
}

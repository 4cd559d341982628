/*
 * Turns a set of cameras off when a player character inside a sphere performs the Use action.
 * BeginPlay hooks the overlap handlers to the sphere, a begin overlap adds Deactive to that
 * character's use delegate, and the delegate, when it fires, runs through cams. The switch keeps
 * no record of who stands in it: the binding on the character is the only trace.
 */
#include "game/ai/DeactivatorCamera.h"

#include "engine/object/Reflection.h"
#include "engine/world/SphereComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/BQ_00.h"
#include "game/ai/CameraDetection.h"
#include "game/framework/BQ_00Character.h"

IMPLEMENT_CLASS(ADeactivatorCamera, BQ_00_PACKAGE)

void ADeactivatorCamera::RegisterReflection(TClassBuilder<ADeactivatorCamera>& Builder)
{
    using C = ADeactivatorCamera;
    Builder.Property("mesh", &C::mesh, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("collider", &C::collider, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("cams", &C::cams, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Function("Deactive", &C::Deactive, {}, UF::Private)
        .Function(
            "OnOverlapBegin", &C::OnOverlapBegin,
            {"OverlappedComp", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"},
            UF::Protected)
        .Function("OnOverlapEnd", &C::OnOverlapEnd,
                  {"OverlappedComp", "OtherActor", "OtherComp", "OtherBodyIndex"}, UF::Protected);
}

ADeactivatorCamera::ADeactivatorCamera()
{
    PrimaryActorTick.bCanEverTick = true;
    mesh = CreateDefaultSubobject<UStaticMeshComponent>(FName("mesh"));
    RootComponent = mesh;
    collider = CreateDefaultSubobject<USphereComponent>(FName("SphereComponent"));
    collider->SetupAttachment(mesh);
    collider->SphereRadius = 50.0f;
}

void ADeactivatorCamera::BeginPlay()
{
    Super::BeginPlay();
    if (IsValid(collider))
    {
        collider->OnComponentBeginOverlap.AddDynamic(this, &ADeactivatorCamera::OnOverlapBegin);
        collider->OnComponentEndOverlap.AddDynamic(this, &ADeactivatorCamera::OnOverlapEnd);
    }
}

void ADeactivatorCamera::OnOverlapBegin(UPrimitiveComponent* /*OverlappedComp*/, AActor* OtherActor,
                                        UPrimitiveComponent* /*OtherComp*/, int32 /*OtherBodyIndex*/,
                                        bool /*bFromSweep*/, const FHitResult& /*SweepResult*/)
{
    // The cast gives null for actors of other classes, so their entry binds nothing.
    if (ABQ_00Character* Character = Cast<ABQ_00Character>(OtherActor))
    {
        Character->OnUseDelegate.AddDynamic(this, &ADeactivatorCamera::Deactive);
    }
}

void ADeactivatorCamera::OnOverlapEnd(UPrimitiveComponent* /*OverlappedComp*/, AActor* OtherActor,
                                      UPrimitiveComponent* /*OtherComp*/, int32 /*OtherBodyIndex*/)
{
    if (ABQ_00Character* Character = Cast<ABQ_00Character>(OtherActor))
    {
        // From here on the Use action no longer reaches this switch, until the character enters
        // the sphere again.
        Character->OnUseDelegate.Clear();
    }
}

void ADeactivatorCamera::Deactive()
{
    for (ACameraDetection* Camera : cams)
    {
        if (IsValid(Camera))
        {
            // Another use repeats the call on cameras that are already off: their flags stay as
            // they were and the debug message shows again.
            Camera->DeactivateCamera();
        }
    }
}

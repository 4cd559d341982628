/*
 * Spawns box and sphere actors, builds a fixed scene and a grid out of them, and runs the fixture
 * that gives each test its own world. Both spawn functions share one path: the actor is spawned
 * deferred, its shape gets its size and profile, and only then is spawning finished. The scene and
 * the grid are built through the box function. The fixture registers reflection and clears the log
 * before the world exists, and tears the world down before the remaining objects.
 */
#include "tests/support/engine/CollisionTestScene.h"

#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(ACollisionTestBox, "/Script/TestSupport")
void ACollisionTestBox::RegisterReflection(TClassBuilder<ACollisionTestBox>& /*Builder*/) {}

ACollisionTestBox::ACollisionTestBox()
{
    Box = CreateDefaultSubobject<UBoxComponent>(FName("Box"));
    Box->SetCollisionProfileName(FName("BlockAll"));
    RootComponent = Box;
}

IMPLEMENT_CLASS(ACollisionTestSphere, "/Script/TestSupport")
void ACollisionTestSphere::RegisterReflection(TClassBuilder<ACollisionTestSphere>& /*Builder*/) {}

ACollisionTestSphere::ACollisionTestSphere()
{
    Sphere = CreateDefaultSubobject<USphereComponent>(FName("Sphere"));
    RootComponent = Sphere;
}

namespace
{
// Leaves the actor unfinished: the caller must set up its shape and then call FinishSpawning.
template <class T> T* SpawnDeferred(UWorld& World, const FVector& Location, FName Name)
{
    FActorSpawnParameters Parameters;
    Parameters.Name = Name;
    Parameters.bDeferConstruction = true;
    return World.SpawnActor<T>(T::StaticClass(), FTransform(Location), Parameters);
}
} // namespace

ACollisionTestBox* SpawnCollisionTestBox(UWorld& World, const FVector& Location, const FVector& HalfExtent,
                                         FName ProfileName, FName Name)
{
    auto* Actor = SpawnDeferred<ACollisionTestBox>(World, Location, Name);
    Actor->Box->InitBoxExtent(HalfExtent);
    Actor->Box->SetCollisionProfileName(ProfileName);
    Actor->FinishSpawning(FTransform(Location));
    return Actor;
}

ACollisionTestSphere* SpawnCollisionTestSphere(UWorld& World, const FVector& Location, float Radius,
                                               FName ProfileName, FName Name)
{
    auto* Actor = SpawnDeferred<ACollisionTestSphere>(World, Location, Name);
    Actor->Sphere->InitSphereRadius(Radius);
    Actor->Sphere->SetCollisionProfileName(ProfileName);
    Actor->FinishSpawning(FTransform(Location));
    return Actor;
}

FCollisionTestScene BuildCollisionTestScene(UWorld& World)
{
    FCollisionTestScene Scene;
    Scene.Floor = SpawnCollisionTestBox(World, FVector(0.0f, 0.0f, -50.0f), FVector(5000.0f, 5000.0f, 50.0f));
    // The centre lies one half extent behind the face: 1550 - 50 = 1500.
    Scene.Wall = SpawnCollisionTestBox(World, FVector(FCollisionTestScene::WallFaceX + 50.0f, 0.0f, 500.0f),
                                       FVector(50.0f, 2000.0f, 500.0f));
    Scene.Target = SpawnCollisionTestBox(World, FVector(500.0f, 500.0f, 50.0f), FVector(50.0f));
    return Scene;
}

void SpawnCollisionTestBoxGrid(UWorld& World, int32 Count)
{
    // Rounded up so that every box finds a cell: 10 boxes give a side of 4, and box 5 stands at
    // (-100, -100). A Count of 0 gives a side of 0, but the loop that divides by it never runs.
    const int32 Side = FMath::CeilToInt(FMath::Sqrt(float(Count)));
    for (int32 Index = 0; Index < Count; ++Index)
    {
        const FVector Location(float(Index % Side - Side / 2) * 100.0f,
                               float(Index / Side - Side / 2) * 100.0f, 25.0f);
        SpawnCollisionTestBox(World, Location, FVector(25.0f));
    }
}

void FCollisionWorldTest::SetUp()
{
    ProcessRegisteredReflection();
    // Cleared before the world is made, so errors from its creation and BeginPlay show up in
    // GetErrors.
    FEventLog::Get().Clear();
    World = UWorld::CreateWorld(FName("CollisionTestWorld"));
    World->BeginPlay();
}

void FCollisionWorldTest::TearDown()
{
    // A test may have destroyed the world itself.
    if (IsValid(World))
    {
        World->DestroyWorld();
    }
    // Default objects and listeners made on the way go too: a test leaves no object behind.
    DestroyAllObjects();
}

FString FCollisionWorldTest::GetErrors() const
{
    FString Text;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Error")))
    {
        Text += Event.Text + "\n";
    }
    return Text;
}

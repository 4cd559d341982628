/*
 * Checks how a world spawns actors: where the new actor is placed, what is recorded in the event
 * log, which requests are refused, and how a root component is chosen. The refusal tests share one
 * pattern: SpawnActor must return null, and the newest Error event, read through LastError, must
 * name the cause. Parameterised suites feed tables of cases through a single test body, with small
 * actor and world classes defined here to supply the abstract, collision-shy and rootless
 * behaviour. The event log is reached through a global accessor, so tests that count its events
 * depend on what was logged before them.
 */
#include "engine/framework/Pawn.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "tests/engine/world/WorldTestActors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

class AWorldAbstractActor : public AActor
{
    GENERATED_BODY(AWorldAbstractActor, AActor)
};
IMPLEMENT_CLASS(AWorldAbstractActor, "/Script/EngineTests")
void AWorldAbstractActor::RegisterReflection(TClassBuilder<AWorldAbstractActor>& Builder)
{
    // The flag alone makes SpawnActor refuse this class, which the "Abstract" failure case relies
    // on.
    Builder.Flags(CLASS_Abstract);
}

// Refuses to spawn where it would collide, unless the spawn says otherwise.
class AWorldCarefulActor : public AActor
{
    GENERATED_BODY(AWorldCarefulActor, AActor)
public:
    AWorldCarefulActor()
    {
        // This is the class's own default. It decides the outcome when the spawn parameters leave
        // the override at Undefined, and any other override takes its place.
        SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding;
    }
};
IMPLEMENT_CLASS(AWorldCarefulActor, "/Script/EngineTests")
void AWorldCarefulActor::RegisterReflection(TClassBuilder<AWorldCarefulActor>& /*Builder*/) {}

// A world where every place is inside blocking geometry.
class UWorldFullOfWalls : public UWorld
{
    GENERATED_BODY(UWorldFullOfWalls, UWorld)
public:
    // The arguments are ignored, so moving or turning the actor cannot find a free place. The
    // adjusting methods therefore end in their fallback: spawn anyway, or give up.
    bool EncroachingBlockingGeometry(const AActor* /*TestActor*/, FVector /*TestLocation*/,
                                     FRotator /*TestRotation*/) const override
    {
        return true;
    }
};
IMPLEMENT_CLASS(UWorldFullOfWalls, "/Script/EngineTests")
void UWorldFullOfWalls::RegisterReflection(TClassBuilder<UWorldFullOfWalls>& /*Builder*/) {}

class WorldSpawnActor : public FWorldTest
{
protected:
    // Gives the text of the newest Error event, or an empty string if there is none. An empty
    // string contains none of the expected messages, so a missing error fails the test's match
    // instead of reading past an empty array.
    FString LastError() const
    {
        const TArray<FLogEvent> Errors = FEventLog::Get().GetEventsOfKind(FName("Error"));
        return Errors.IsEmpty() ? FString() : Errors.Last().Text;
    }
};

TEST_F(WorldSpawnActor, PlacesTheRootAtTheTransformAndRecordsTheSpawn)
{
    AActor* Owner = SpawnTestActor(World, "Owner");
    FActorSpawnParameters Parameters;
    Parameters.Name = FName("Door_2");
    Parameters.Owner = Owner;
    // Rotation, location and scale all differ from the identity, so the Equals check below would
    // notice if any of them were dropped on the way to the root.
    const FTransform Place(FRotator(0.0f, 90.0f, 0.0f), FVector(1.0f, 2.0f, 3.0f), FVector(2.0f));

    AActor* Door = World->SpawnActor(AWorldTestActor::StaticClass(), &Place, Parameters);

    ASSERT_NE(Door, nullptr);
    EXPECT_EQ(Door->GetFName(), FName("Door_2"));
    EXPECT_EQ(Door->GetOwner(), Owner);
    EXPECT_EQ(Door->GetLevel(), World->PersistentLevel);
    EXPECT_EQ(Door->GetWorld(), World);
    EXPECT_TRUE(Door->GetActorTransform().Equals(Place));
    const TArray<FLogEvent> Spawns = FEventLog::Get().GetEventsOfKind(FName("Spawn"));
    // Owner was spawned first and the door second, so the door's event sits at index 1. Another
    // spawn in this test would change both the count and the index.
    ASSERT_EQ(Spawns.Num(), 2);
    EXPECT_EQ(Spawns[1].Text, FString("Door_2"));
    ASSERT_NE(Spawns[1].FindField("Class"), nullptr);
    EXPECT_EQ(*Spawns[1].FindField("Class"), FString("WorldTestActor"));
    ASSERT_NE(Spawns[1].FindField("Location"), nullptr);
    EXPECT_EQ(*Spawns[1].FindField("Location"), FVector(1.0f, 2.0f, 3.0f).ToString());
}

TEST_F(WorldSpawnActor, TheInstigatorIsKeptUntilItIsFreed)
{
    APawn* Pawn = World->SpawnActor<APawn>();
    FActorSpawnParameters Parameters;
    Parameters.Instigator = Pawn;
    AActor* Shot = World->SpawnActor(AWorldTestActor::StaticClass(), nullptr, Parameters);
    ASSERT_NE(Shot, nullptr);
    EXPECT_EQ(Shot->GetInstigator(), Pawn);

    // Destroying the pawn does not clear the pointers to it. After the tick the shot still returns
    // the same address, but IsValid rejects it, and the pointer reads null once garbage collection
    // has run. Code that keeps an instigator must therefore test it with IsValid, not just against
    // null.
    Pawn->Destroy();
    World->Tick(0.1f);
    EXPECT_EQ(Shot->GetInstigator(), Pawn);
    EXPECT_FALSE(IsValid(Shot->GetInstigator()));

    CollectGarbage();
    EXPECT_EQ(Shot->GetInstigator(), nullptr);
}

TEST_F(WorldSpawnActor, ALocationAndRotationPlaceTheActor)
{
    const FVector Location(5.0f, 0.0f, 0.0f);
    const FRotator Rotation(0.0f, 45.0f, 0.0f);

    AActor* Actor = World->SpawnActor(AWorldTestActor::StaticClass(), &Location, &Rotation);

    ASSERT_NE(Actor, nullptr);
    EXPECT_TRUE(Actor->GetActorLocation().Equals(Location));
    EXPECT_TRUE(Actor->GetActorRotation().Equals(Rotation));
}

struct FSpawnFailureCase
{
    const char* Name;
    // Held as a function so that the class is fetched when the test body runs, not while the table
    // of cases is being built.
    UClass* (*Class)();
    const char* Error;

    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const FSpawnFailureCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

class WorldSpawnFailure : public WorldSpawnActor, public ::testing::WithParamInterface<FSpawnFailureCase>
{
};

TEST_P(WorldSpawnFailure, GivesNoActorAndAnErrorNamingTheClass)
{
    // Taken before the attempt, to show that a refused spawn leaves no half-made actor in the
    // world's list.
    const int32 ActorsBefore = World->GetActors().Num();

    EXPECT_EQ(World->SpawnActor(GetParam().Class()), nullptr);

    EXPECT_THAT(LastError().ToStd(), HasSubstr(GetParam().Error));
    EXPECT_EQ(World->GetActors().Num(), ActorsBefore);
}

// The lambdas capture nothing, so they convert to the plain function pointer in the struct. The
// expected messages use class names without their C++ prefix, such as Level for ULevel. Case names
// become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldSpawnFailure,
    ::testing::Values(FSpawnFailureCase{"NoClass", [] { return static_cast<UClass*>(nullptr); },
                                        "no class given"},
                      FSpawnFailureCase{"NotAnActor", [] { return ULevel::StaticClass(); },
                                        "class Level is not a subclass of Actor"},
                      FSpawnFailureCase{"Abstract", [] { return AWorldAbstractActor::StaticClass(); },
                                        "class WorldAbstractActor is abstract"}),
    [](const ::testing::TestParamInfo<FSpawnFailureCase>& Info) { return Info.param.Name; });

TEST_F(WorldSpawnActor, ANameAlreadyTakenInTheLevelGivesNoActor)
{
    SpawnTestActor(World, "Door");

    EXPECT_EQ(SpawnTestActor(World, "Door"), nullptr);

    EXPECT_THAT(LastError().ToStd(), HasSubstr("an actor named Door already exists"));
}

TEST_F(WorldSpawnActor, TheTypedSpawnRefusesAClassOfAnotherKind)
{
    // The template argument sets the required base and the function argument the class to spawn.
    // AWorldTestActor is a spawnable actor, so the refusal comes from its not being an
    // AWorldTestGameMode.
    EXPECT_EQ(World->SpawnActor<AWorldTestGameMode>(AWorldTestActor::StaticClass(), FTransform::Identity),
              nullptr);

    EXPECT_THAT(LastError().ToStd(),
                HasSubstr("class WorldTestActor is not a subclass of WorldTestGameMode"));
}

struct FCollisionHandlingCase
{
    const char* Name;
    ESpawnActorCollisionHandlingMethod Override;
    UClass* (*Class)();
    bool bSpawnsAmongWalls;

    friend void PrintTo(const FCollisionHandlingCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

class WorldSpawnCollisionHandling : public WorldSpawnActor,
                                    public ::testing::WithParamInterface<FCollisionHandlingCase>
{
};

TEST_P(WorldSpawnCollisionHandling, SpawnsWhereItCollidesOnlyWhenItsHandlingAllows)
{
    // The same class and parameters are spawned in two worlds. The fixture's world must accept
    // every case, which shows that a null from Walls is due to the collision and not to the class
    // or the parameters.
    UWorld* Walls = NewObject<UWorldFullOfWalls>(nullptr, UWorldFullOfWalls::StaticClass(), FName("Walls"));
    FActorSpawnParameters Parameters;
    Parameters.SpawnCollisionHandlingOverride = GetParam().Override;

    EXPECT_NE(World->SpawnActor(GetParam().Class(), nullptr, Parameters), nullptr);
    EXPECT_EQ(Walls->SpawnActor(GetParam().Class(), nullptr, Parameters) != nullptr,
              GetParam().bSpawnsAmongWalls);
}

// The first four cases pair an override with a class whose own default gives the opposite result,
// so they pass only if the override wins. For example, AWorldCarefulActor refuses by default but
// spawns under AlwaysSpawn. The last two use Undefined and differ only in class, so the class
// default must decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldSpawnCollisionHandling,
    ::testing::Values(
        FCollisionHandlingCase{"AlwaysSpawn", ESpawnActorCollisionHandlingMethod::AlwaysSpawn,
                               AWorldCarefulActor::StaticClass, true},
        FCollisionHandlingCase{"AdjustButAlwaysSpawn",
                               ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn,
                               AWorldCarefulActor::StaticClass, true},
        FCollisionHandlingCase{"DontSpawnIfColliding",
                               ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding,
                               AWorldTestActor::StaticClass, false},
        FCollisionHandlingCase{"AdjustButDontSpawnIfColliding",
                               ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding,
                               AWorldTestActor::StaticClass, false},
        FCollisionHandlingCase{"UndefinedTakesTheClassDefault", ESpawnActorCollisionHandlingMethod::Undefined,
                               AWorldCarefulActor::StaticClass, false},
        FCollisionHandlingCase{"UndefinedWithAClassThatAlwaysSpawns",
                               ESpawnActorCollisionHandlingMethod::Undefined, AWorldTestActor::StaticClass,
                               true}),
    [](const ::testing::TestParamInfo<FCollisionHandlingCase>& Info) { return Info.param.Name; });

class WorldActorWithoutRoot : public FWorldTest
{
};

TEST_F(WorldActorWithoutRoot, AnswersTheIdentityPlacementAndCannotMove)
{
    AActor* Actor = World->SpawnActor<AActor>();
    ASSERT_NE(Actor, nullptr);
    ASSERT_EQ(Actor->GetRootComponent(), nullptr);

    EXPECT_EQ(Actor->GetActorLocation(), FVector::ZeroVector);
    EXPECT_EQ(Actor->GetActorRotation(), FRotator::ZeroRotator);
    EXPECT_EQ(Actor->GetActorForwardVector(), FVector(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Actor->GetActorRightVector(), FVector(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Actor->GetActorUpVector(), FVector(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Actor->GetActorTransform().Equals(FTransform::Identity));
    FHitResult Hit;
    // Set beforehand so that the check below proves the failed move resets the hit result, rather
    // than leaving it untouched.
    Hit.bBlockingHit = true;
    EXPECT_FALSE(Actor->SetActorLocation(FVector(1.0f, 0.0f, 0.0f), false, &Hit));
    EXPECT_FALSE(Hit.bBlockingHit);
    // These start away from zero, so the zero results show that both outputs are written even
    // without a root.
    FVector EyeLocation(1.0f);
    FRotator EyeRotation(1.0f, 1.0f, 1.0f);
    Actor->GetActorEyesViewPoint(EyeLocation, EyeRotation);
    EXPECT_EQ(EyeLocation, FVector::ZeroVector);
    EXPECT_EQ(EyeRotation, FRotator::ZeroRotator);
}

// Names no root: its first scene component attached to nothing becomes the root.
class AWorldRootlessActor : public AActor
{
    GENERATED_BODY(AWorldRootlessActor, AActor)
public:
    AWorldRootlessActor()
    {
        // Not a scene component, so it must be passed over as a root although it is created first.
        CreateDefaultSubobject<UActorComponent>(FName("Brain"));
        Mesh = CreateDefaultSubobject<USceneComponent>(FName("Mesh"));
        // RootComponent is still null here, which leaves Mesh attached to nothing and so free to
        // become the root. Light hangs from Mesh and does not qualify.
        Mesh->SetupAttachment(RootComponent);
        CreateDefaultSubobject<USceneComponent>(FName("Light"))->SetupAttachment(Mesh);
    }
    USceneComponent* Mesh = nullptr;
};
IMPLEMENT_CLASS(AWorldRootlessActor, "/Script/EngineTests")
void AWorldRootlessActor::RegisterReflection(TClassBuilder<AWorldRootlessActor>& /*Builder*/) {}

TEST_F(WorldActorWithoutRoot, AClassThatNamesNoRootGetsItsFirstFreeSceneComponent)
{
    // The location can only come out as 7 on the X axis if the root has been chosen by the time
    // the spawn transform is applied.
    AWorldRootlessActor* Actor = World->SpawnActor<AWorldRootlessActor>(
        AWorldRootlessActor::StaticClass(), FTransform(FVector(7.0f, 0.0f, 0.0f)));

    ASSERT_NE(Actor, nullptr);
    EXPECT_EQ(Actor->GetRootComponent(), Actor->Mesh);
    EXPECT_EQ(Actor->GetActorLocation(), FVector(7.0f, 0.0f, 0.0f));
}

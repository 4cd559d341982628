/*
 * Checks that the hit and overlap events of a primitive component pass their values unchanged to
 * bound handlers, and that the signatures and the hit result can be found by reflection. A
 * listener object stores what its handlers receive. Each delivery test binds the listener first,
 * then broadcasts the event by hand and compares the stored values with those sent, so no
 * collision has to happen.
 */
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/PrimitiveComponent.h"
#include "tests/engine/world/WorldTestActors.h"

#include <gtest/gtest.h>

// Keeps what the component events hand it.
class UWorldEventListener : public UObject
{
    GENERATED_BODY(UWorldEventListener, UObject)
public:
    UPrimitiveComponent* Component = nullptr;
    AActor* OtherActor = nullptr;
    UPrimitiveComponent* OtherComponent = nullptr;
    FVector Impulse;
    FHitResult Result;
    // Starts at a value that no test broadcasts, so that an index that was never delivered is
    // noticed.
    int32 BodyIndex = INDEX_NONE;
    bool bSweep = false;
    int32 EndOverlaps = 0;

    void OnHit(UPrimitiveComponent* HitComp, AActor* InOtherActor, UPrimitiveComponent* OtherComp,
               FVector NormalImpulse, const FHitResult& Hit)
    {
        Component = HitComp;
        OtherActor = InOtherActor;
        OtherComponent = OtherComp;
        Impulse = NormalImpulse;
        // Copies the hit, which arrives by reference, so the test can read it after the broadcast
        // has returned.
        Result = Hit;
    }
    void OnOverlapBegin(UPrimitiveComponent* OverlappedComp, AActor* InOtherActor,
                        UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                        const FHitResult& SweepResult)
    {
        // Stores the values both events share through OnHit. An overlap has no impulse, so zero is
        // recorded.
        OnHit(OverlappedComp, InOtherActor, OtherComp, FVector::ZeroVector, SweepResult);
        BodyIndex = OtherBodyIndex;
        bSweep = bFromSweep;
    }
    // Counts calls and stores nothing, so what a begin event recorded is still there after the end
    // event.
    void OnOverlapEnd(UPrimitiveComponent* /*OverlappedComp*/, AActor* /*InOtherActor*/,
                      UPrimitiveComponent* /*OtherComp*/, int32 /*OtherBodyIndex*/)
    {
        ++EndOverlaps;
    }
};
IMPLEMENT_CLASS(UWorldEventListener, "/Script/EngineTests")
void UWorldEventListener::RegisterReflection(TClassBuilder<UWorldEventListener>& Builder)
{
    // The names are given in the order of each handler's C++ parameters and must be kept in step
    // with them. "OtherActor" stands for the parameter called InOtherActor, which is named so to
    // keep clear of the member.
    Builder
        .Function("OnHit", &UWorldEventListener::OnHit,
                  {"HitComp", "OtherActor", "OtherComp", "NormalImpulse", "Hit"})
        .Function(
            "OnOverlapBegin", &UWorldEventListener::OnOverlapBegin,
            {"OverlappedComp", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"})
        .Function("OnOverlapEnd", &UWorldEventListener::OnOverlapEnd,
                  {"OverlappedComp", "OtherActor", "OtherComp", "OtherBodyIndex"});
}

class WorldComponentDelegates : public FWorldTest
{
protected:
    void SetUp() override
    {
        // Play is not begun and the shapes are not registered: the tests need them just as the
        // source of the events and as values to pass.
        FWorldTest::SetUp();
        Owner = SpawnTestActor(World, "Owner");
        Other = SpawnTestActor(World, "Other");
        Shape = NewObject<UPrimitiveComponent>(Owner, FName("Shape"));
        OtherShape = NewObject<UPrimitiveComponent>(Other, FName("OtherShape"));
        Listener = NewObject<UWorldEventListener>();
    }

    AWorldTestActor* Owner = nullptr;
    AWorldTestActor* Other = nullptr;
    UPrimitiveComponent* Shape = nullptr;
    UPrimitiveComponent* OtherShape = nullptr;
    UWorldEventListener* Listener = nullptr;
};

TEST_F(WorldComponentDelegates, AHitHandlerBoundByAddDynamicReceivesAllFiveValues)
{
    Shape->OnComponentHit.AddDynamic(Listener, &UWorldEventListener::OnHit);
    // The fields set here are the ones compared below, so a hit result replaced by an empty one on
    // the way would be caught.
    FHitResult Hit;
    Hit.bBlockingHit = true;
    Hit.ImpactPoint = FVector(1.0f, 2.0f, 3.0f);
    Hit.Actor = Other;
    Hit.Component = OtherShape;

    // The hit's Actor and Component repeat the second and third arguments; the checks read both,
    // which shows that each way of passing them works.
    Shape->OnComponentHit.Broadcast(Shape, Other, OtherShape, FVector(0.0f, 0.0f, 9.0f), Hit);

    EXPECT_EQ(Listener->Component, Shape);
    EXPECT_EQ(Listener->OtherActor, Other);
    EXPECT_EQ(Listener->OtherComponent, OtherShape);
    EXPECT_EQ(Listener->Impulse, FVector(0.0f, 0.0f, 9.0f));
    EXPECT_TRUE(Listener->Result.bBlockingHit);
    EXPECT_EQ(Listener->Result.ImpactPoint, FVector(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Listener->Result.GetActor(), Other);
    EXPECT_EQ(Listener->Result.GetComponent(), OtherShape);
}

TEST_F(WorldComponentDelegates, OverlapHandlersReceiveTheirValues)
{
    Shape->OnComponentBeginOverlap.AddDynamic(Listener, &UWorldEventListener::OnOverlapBegin);
    Shape->OnComponentEndOverlap.AddDynamic(Listener, &UWorldEventListener::OnOverlapEnd);

    // The index 4 and the true flag differ from the listener's starting values, so finding them
    // proves delivery.
    Shape->OnComponentBeginOverlap.Broadcast(Shape, Other, OtherShape, 4, true, FHitResult());
    Shape->OnComponentEndOverlap.Broadcast(Shape, Other, OtherShape, 4);

    // This can come just from the begin handler, since the end handler stores no actor.
    EXPECT_EQ(Listener->OtherActor, Other);
    EXPECT_EQ(Listener->BodyIndex, 4);
    EXPECT_TRUE(Listener->bSweep);
    EXPECT_EQ(Listener->EndOverlaps, 1);
}

TEST_F(WorldComponentDelegates, TheSignaturesAndTheHitResultAreReflectedInTheEnginePackage)
{
    // A delegate's signature is kept as a function in its package, under the delegate's name with
    // "__DelegateSignature" added.
    const UFunction* Hit = UPackage::Find(FName("/Script/Engine"))
                               ->FindDelegateSignature(FName("ComponentHitSignature__DelegateSignature"));
    ASSERT_NE(Hit, nullptr);
    // The five are the component hit, the other actor, the other component, the impulse and the
    // hit result, as in the listener's OnHit.
    EXPECT_EQ(Hit->NumArguments(), 5);
    // A path is the package name, a dot and the type's name.
    EXPECT_NE(FindTypeByPath("/Script/Engine.ComponentBeginOverlapSignature__DelegateSignature"), nullptr);
    EXPECT_NE(FindTypeByPath("/Script/Engine.ActorEndOverlapSignature__DelegateSignature"), nullptr);
    // Compares identity, not content: the path must lead to the same struct object that C++ code
    // gets from StaticStruct.
    EXPECT_EQ(FindTypeByPath("/Script/Engine.HitResult"), FHitResult::StaticStruct());
}

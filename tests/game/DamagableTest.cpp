/*
 * Checks that damage sent through the IDamagable interface reaches the object behind it. Three
 * small classes cover the cases: one overrides the operation and records what it gets, one
 * inherits the default, and one lacks the interface. The tests start from the object, cast it to
 * the interface and call through that pointer.
 */
#include "game/Damagable.h"
#include "engine/object/Casts.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

#include <gtest/gtest.h>

// Inherits the interface without overriding it.
class UIgnoresDamage : public UObject, public IDamagable
{
    GENERATED_BODY(UIgnoresDamage, UObject)
public:
    int32 Health = 10;
};
IMPLEMENT_CLASS(UIgnoresDamage, "/Script/GameTests")
void UIgnoresDamage::RegisterReflection(TClassBuilder<UIgnoresDamage>& Builder)
{
    // The C++ base list is invisible to reflection, so the interface is declared to the class
    // object here as well.
    Builder.Implements<IDamagable>();
}

class URecordsDamage : public UObject, public IDamagable
{
    GENERATED_BODY(URecordsDamage, UObject)
public:
    // Keeps the amounts in order of arrival, so a dropped, altered or repeated call shows up.
    TArray<int32> Received;
    void ReceiveDamage(int32 Damage) override { Received.Add(Damage); }
};
IMPLEMENT_CLASS(URecordsDamage, "/Script/GameTests")
void URecordsDamage::RegisterReflection(TClassBuilder<URecordsDamage>& Builder)
{
    Builder.Implements<IDamagable>();
}

class UNotDamagable : public UObject
{
    GENERATED_BODY(UNotDamagable, UObject)
};
IMPLEMENT_CLASS(UNotDamagable, "/Script/GameTests")
void UNotDamagable::RegisterReflection(TClassBuilder<UNotDamagable>&) {}

TEST(GameDamagable, ReachesTheImplementerWithTheAmountUnchanged)
{
    URecordsDamage* Target = NewObject<URecordsDamage>();
    // The interface is a second base class, so its pointer need not equal the object's address;
    // _getUObject must lead back to the same object.
    IDamagable* Damagable = Cast<IDamagable>(Target);
    ASSERT_NE(Damagable, nullptr);
    EXPECT_EQ(Damagable->_getUObject(), Target);
    // A positive amount, zero and a negative one: the interface must not clamp, skip or flip any
    // of them.
    for (int32 Amount : {25, 0, -40})
    {
        Damagable->ReceiveDamage(Amount);
    }
    EXPECT_EQ(Target->Received, (TArray<int32>{25, 0, -40}));
    EXPECT_TRUE(Target->GetClass()->ImplementsInterface(UDamagable::StaticClass()));
}

TEST(GameDamagable, DefaultOperationLeavesTheObjectUnchanged)
{
    UIgnoresDamage* Target = NewObject<UIgnoresDamage>();
    ASSERT_NE(Cast<IDamagable>(Target), nullptr);
    // The inherited operation takes the 5 and does nothing with it, so Health stays at 10.
    Cast<IDamagable>(Target)->ReceiveDamage(5);
    EXPECT_EQ(Target->Health, 10);
}

TEST(GameDamagable, AnObjectWithoutTheInterfaceYieldsNone)
{
    UNotDamagable* Target = NewObject<UNotDamagable>();
    EXPECT_EQ(Cast<IDamagable>(Target), nullptr);
    // Asks the class at run time as well, without help from the static type that Cast is given.
    EXPECT_EQ(Target->GetInterfaceAddress(UDamagable::StaticClass()), nullptr);
}

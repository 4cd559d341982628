/*
 * Checks that types described to reflection can be found, called and bound at run time. The file
 * declares an enum, an interface, a delegate and a class that uses all three, each registered
 * under the package /Script/EngineTests. The tests look the types up by path, call functions by
 * name with typed arguments, and reach the object through its interface and through a delegate.
 * The plain counters of the class show whether a call has arrived.
 */
#include "engine/object/Reflection.h"
#include "engine/object/Casts.h"
#include "engine/object/Delegate.h"
#include "engine/object/Interface.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ScriptCall.h"

#include <gtest/gtest.h>

// An unscoped enum, registered in the Regular form. Calm is 0 and Angry is 1, which the lookups by
// value rely on.
enum ETestMode
{
    Calm,
    Angry,
};
DECLARE_ENUM_REFLECTION(ETestMode)
IMPLEMENT_ENUM(ETestMode, "/Script/EngineTests", UEnum::ECppForm::Regular, {{"Calm", Calm}, {"Angry", Angry}})

class UTestPoke : public UInterface
{
    GENERATED_BODY(UTestPoke, UInterface)
};
// The interface is a pair: UTestPoke is the class that reflection knows, and this one holds the
// virtual functions that an object inherits.
class ITestPoke
{
    GENERATED_IINTERFACE_BODY(UTestPoke)
public:
    virtual ~ITestPoke() = default;
    // Has a body, so that a class implementing the interface needn't override it.
    virtual void Poke(int32 Amount) { (void)Amount; }
};
IMPLEMENT_CLASS(UTestPoke, "/Script/EngineTests")
void UTestPoke::RegisterReflection(TClassBuilder<UTestPoke>& Builder)
{
    Builder.Flags(CLASS_Abstract | CLASS_Interface);
}

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnTestPing)
IMPLEMENT_DELEGATE_SIGNATURE(FOnTestPing, "/Script/EngineTests")

class UTestThing : public UObject, public ITestPoke
{
    GENERATED_BODY(UTestThing, UObject)
public:
    int32 Health = 100;
    FString Label = "thing";
    TArray<FVector> Points;
    TEnumAsByte<ETestMode> Mode = Calm;
    UTestThing* Friend = nullptr;
    FOnTestPing OnPing;
    // Not registered below, so the tests read the two counters directly as members.
    int32 Pings = 0;
    int32 Poked = 0;

    void Poke(int32 Amount) override { Poked += Amount; }
    int32 AddHealth(int32 Amount, const FString& Why)
    {
        Health += Amount;
        // Stores the second argument, so that a test can see that both arrived and in the right
        // places.
        Label = Why;
        return Health;
    }
    void Split(float Value, float& OutHalf) { OutHalf = Value / 2; }
    void Ping() { ++Pings; }
    static int32 Twice(int32 Value) { return Value * 2; }
    void Peek(FVector& OutWhere) const { OutWhere = FVector(1, 2, 3); }
};
IMPLEMENT_CLASS(UTestThing, "/Script/EngineTests")
void UTestThing::RegisterReflection(TClassBuilder<UTestThing>& Builder)
{
    // Implements has to name the interface here in addition to the C++ inheritance, so that
    // reflection knows of it. The names in braces stand for the parameters in the order of the C++
    // signature.
    Builder.Implements<ITestPoke>()
        .Property("Health", &UTestThing::Health, UP::EditAnywhere)
        .Property("Label", &UTestThing::Label, UP::EditDefaultsOnly)
        .Property("Points", &UTestThing::Points, UP::EditAnywhere)
        .Property("Mode", &UTestThing::Mode, UP::EditAnywhere)
        .Property("Friend", &UTestThing::Friend, UP::EditAnywhere)
        .Property("OnPing", &UTestThing::OnPing, UP::BlueprintAssignable)
        .Function("AddHealth", &UTestThing::AddHealth, {"Amount", "Why"}, UF::BlueprintCallable)
        .Function("Split", &UTestThing::Split, {"Value", "OutHalf"}, UF::BlueprintCallable)
        .Function("Ping", &UTestThing::Ping, {})
        .StaticFunction("Twice", &UTestThing::Twice, {"Value"}, UF::BlueprintPure)
        .NativeEvent("Peek", &UTestThing::Peek, {"OutWhere"});
}

TEST(ObjectReflection, FindsTypesByPackageAndName)
{
    ProcessRegisteredReflection();
    // The path has the class name without its U. A delegate's signature likewise loses its F and
    // gets the suffix __DelegateSignature.
    EXPECT_EQ(FindTypeByPath("/Script/EngineTests.TestThing"), UTestThing::StaticClass());
    EXPECT_EQ(FindTypeByPath("/Script/EngineTests.OnTestPing__DelegateSignature"),
              FOnTestPing::StaticSignature());
    EXPECT_EQ(UPackage::Find(FName("/Script/EngineTests"))->FindEnum(FName("ETestMode")),
              StaticEnum<ETestMode>());
    EXPECT_EQ(StaticEnum<ETestMode>()->GetNameByValue(1), FName("Angry"));
    // Only two entries were registered, so the one with value 2 was added by the registration, one
    // past the highest value.
    EXPECT_EQ(StaticEnum<ETestMode>()->GetNameByValue(2), FName("ETestMode_MAX"));
}

TEST(ObjectReflection, CallsByNameWithTypedArgumentsAndOutParameters)
{
    UTestThing* Thing = NewObject<UTestThing>();
    int32 Result = 0;
    // The variable for the result comes before the arguments of the function. Health starts at
    // 100, so adding 5 returns 105.
    ASSERT_TRUE(CallFunctionByNameWithResult(Thing, FName("AddHealth"), Result, 5, FString("why")));
    EXPECT_EQ(Result, 105);
    EXPECT_EQ(Thing->Label, FString("why"));

    float Half = 0;
    // Half is passed like any other argument and receives the out parameter: 3 / 2 = 1.5.
    ASSERT_TRUE(CallFunctionByName(Thing, FName("Split"), 3.0f, Half));
    EXPECT_FLOAT_EQ(Half, 1.5f);

    int32 Doubled = 0;
    // A static function needs no particular instance, so the default object of the class serves as
    // the target.
    ASSERT_TRUE(CallFunctionByNameWithResult(UTestThing::StaticClass()->GetDefaultObject(), FName("Twice"),
                                             Doubled, 21));
    EXPECT_EQ(Doubled, 42);
    EXPECT_TRUE(Thing->FindFunction(FName("Twice"))->HasAnyFunctionFlags(FUNC_Static));
    FVector Where;
    ASSERT_TRUE(CallFunctionByName(Thing, FName("Peek"), Where));
    EXPECT_EQ(Where, FVector(1, 2, 3));
    EXPECT_TRUE(Thing->FindFunction(FName("Peek"))->HasAnyFunctionFlags(FUNC_Const));

    EXPECT_FALSE(CallFunctionByName(Thing, FName("Nope")));
    // The out parameter has to be passed as well: one argument for two parameters is refused.
    EXPECT_FALSE(CallFunctionByName(Thing, FName("Split"), 3.0f));
    // The types have to match exactly. The integer 3 is not converted to the float that Split
    // takes, and the call returns false.
    EXPECT_FALSE(CallFunctionByName(Thing, FName("Split"), 3, Half));
    Thing->MarkPendingKill();
    CollectGarbage();
}

TEST(ObjectReflection, InterfaceQueryAndDelegates)
{
    UTestThing* Thing = NewObject<UTestThing>();
    ITestPoke* Poke = Cast<ITestPoke>(Thing);
    ASSERT_NE(Poke, nullptr);
    Poke->Poke(3);
    EXPECT_EQ(Thing->Poked, 3);

    UTestThing* Listener = NewObject<UTestThing>();
    // The same function is bound twice, and both bindings count: one broadcast raises Pings to 2.
    Thing->OnPing.AddDynamic(Listener, &UTestThing::Ping);
    Thing->OnPing.AddDynamic(Listener, &UTestThing::Ping);
    Thing->OnPing.Broadcast();
    EXPECT_EQ(Listener->Pings, 2);
    TWeakObjectPtr<UTestThing> Weak(Listener);
    Listener->MarkPendingKill();
    EXPECT_FALSE(Weak.IsValid());
    // The listener is marked but not yet collected, so the bindings still exist while their object
    // counts as dead. The broadcast has to get past them.
    Thing->OnPing.Broadcast();
    CollectGarbage();
    EXPECT_FALSE(Weak.IsValid());
    Thing->MarkPendingKill();
    CollectGarbage();
}

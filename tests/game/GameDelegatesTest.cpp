/*
 * Pins down how the FOnUse delegate keeps its list of bindings. Each test binds the listener's
 * OnUsed, broadcasts and reads how often it was called. Repeated bindings are kept, and those of
 * dead objects stay in the list until another is added.
 */
#include "game/GameDelegates.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

#include <gtest/gtest.h>

class UUseListener : public UObject
{
    GENERATED_BODY(UUseListener, UObject)
public:
    int32 Calls = 0;
    void OnUsed() { ++Calls; }
};
IMPLEMENT_CLASS(UUseListener, "/Script/GameTests")
void UUseListener::RegisterReflection(TClassBuilder<UUseListener>& Builder)
{
    // A dynamic binding goes to a reflected function, so OnUsed has to be registered here. The
    // list is empty because it takes no parameters.
    Builder.Function("OnUsed", &UUseListener::OnUsed, {});
}

class GameDelegates : public testing::Test
{
protected:
    // GoogleTest builds the fixture anew for each test, so each starts with a count of 0 and an
    // unbound delegate.
    UUseListener* Listener = NewObject<UUseListener>();
    FOnUse OnUse;
};

TEST_F(GameDelegates, BroadcastWithoutBindingsDoesNothing)
{
    EXPECT_FALSE(OnUse.IsBound());
    OnUse.Broadcast();
    EXPECT_EQ(Listener->Calls, 0);
}

// Adding does not look for duplicates: two equal bindings make one broadcast call the listener
// twice.
TEST_F(GameDelegates, TheSameBindingAddedTwiceIsCalledTwice)
{
    OnUse.AddDynamic(Listener, &UUseListener::OnUsed);
    OnUse.AddDynamic(Listener, &UUseListener::OnUsed);
    OnUse.Broadcast();
    EXPECT_EQ(Listener->Calls, 2);
}

TEST_F(GameDelegates, ClearRemovesEveryBinding)
{
    OnUse.AddDynamic(Listener, &UUseListener::OnUsed);
    OnUse.Clear();
    EXPECT_FALSE(OnUse.IsBound());
    OnUse.Broadcast();
    EXPECT_EQ(Listener->Calls, 0);
}

TEST_F(GameDelegates, AddingDropsBindingsWhoseObjectIsGone)
{
    UUseListener* Gone = NewObject<UUseListener>();
    OnUse.AddDynamic(Gone, &UUseListener::OnUsed);
    OnUse.AddDynamic(Gone, &UUseListener::OnUsed);
    Gone->MarkPendingKill();
    EXPECT_TRUE(OnUse.IsBound()) << "a binding stays in the list until the next add";
    // Broadcasts while the list holds nothing but the two dead bindings. Listener is not bound
    // yet, so its final count of 1 comes from the second broadcast alone.
    OnUse.Broadcast();
    OnUse.AddDynamic(Listener, &UUseListener::OnUsed);
    // Three bindings were added in all; the third add dropped the two dead ones and left its own.
    ASSERT_EQ(OnUse.GetBindings().Num(), 1);
    EXPECT_EQ(OnUse.GetBindings()[0].Object.Get(), Listener);
    OnUse.Broadcast();
    EXPECT_EQ(Listener->Calls, 1);
    // Comes last because the test holds its objects by raw pointer and reads none of them
    // afterwards.
    CollectGarbage();
}

/*
 * Checks the stages in which an object dies. Marking it makes weak pointers to it invalid at once,
 * the end of the frame runs its destruction hook, and a collection frees the memory and clears the
 * reflected references to it. The test object supplies the references and writes its name into a
 * shared list when its hook runs, which gives the tests the order of deaths. The counts of live
 * and waiting objects show when memory is really freed.
 */
#include "engine/object/ObjectLifetime.h"
#include "engine/object/ObjectArray.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/object/WeakObjectPtr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds reflected references, and notes when its destruction hook runs.
class ULifetimeTestObject : public UObject
{
    GENERATED_BODY(ULifetimeTestObject, UObject)

public:
    UObject* Reference = nullptr;
    TArray<UObject*> References;
    // Destroyed by this object's destruction hook.
    UObject* DiesWithMe = nullptr;

    // The names of the objects whose hook ran, in order.
    static std::vector<std::string>& Hooks()
    {
        // One list for the whole process, so names stay in it from test to test until SetUp clears
        // it.
        static std::vector<std::string> Names;
        return Names;
    }

protected:
    void BeginDestroy() override
    {
        // Noted before the other object is marked, so the list has the object that died first
        // ahead of the one it takes with it.
        Hooks().push_back(GetName().ToStd());
        if (DiesWithMe)
        {
            // This adds a new death while hooks are being run, which the end of the frame or the
            // collection has to cope with.
            DiesWithMe->MarkPendingKill();
        }
        Super::BeginDestroy();
    }
};
IMPLEMENT_CLASS(ULifetimeTestObject, "/Script/EngineTests")
void ULifetimeTestObject::RegisterReflection(TClassBuilder<ULifetimeTestObject>& Builder)
{
    // DiesWithMe is left out on purpose of the test: being unknown to reflection, it is not among
    // the references that a collection clears.
    Builder.Property("Reference", &ULifetimeTestObject::Reference)
        .Property("References", &ULifetimeTestObject::References);
}

class ObjectLifetime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProcessRegisteredReflection();
        // Frees what may be left from before, so that the counts start even. The list is cleared
        // after it, because the collection can itself run hooks that add names.
        CollectGarbage();
        ULifetimeTestObject::Hooks().clear();
    }
    void TearDown() override { DestroyAllObjects(); }

    static ULifetimeTestObject* Make(const char* Name, UObject* Outer = nullptr)
    {
        return NewObject<ULifetimeTestObject>(Outer, ULifetimeTestObject::StaticClass(), FName(Name));
    }
};

TEST_F(ObjectLifetime, AMarkedObjectIsGoneAtOnceItsHookRunsAtTheEndOfTheFrameAndACollectionFreesIt)
{
    ULifetimeTestObject* Holder = Make("Holder");
    ULifetimeTestObject* Doomed = Make("Doomed", Holder);
    Holder->Reference = Doomed;
    // One dead and one live entry: the collection has to clear the first and leave the second
    // alone.
    Holder->References = {Doomed, Holder};
    const TWeakObjectPtr<UObject> Weak(Doomed);
    const int32 Live = GetUObjectArray().NumLive();

    Doomed->MarkPendingKill();
    // The weak pointer fails from the moment of the mark, while the object is still allocated and
    // its hook hasn't run.
    EXPECT_FALSE(Weak.IsValid());
    EXPECT_THAT(ULifetimeTestObject::Hooks(), IsEmpty());

    // Stands for the end of a frame: it runs the hooks that are due, but frees memory only when
    // enough deaths are waiting.
    ConditionalCollectGarbage();
    EXPECT_THAT(ULifetimeTestObject::Hooks(), ElementsAre("Doomed"));
    EXPECT_TRUE(Holder->GetInnerObjects().IsEmpty());
    EXPECT_EQ(FObjectLifetime::GetNumWaitingToBeFreed(), 1);
    EXPECT_EQ(GetUObjectArray().NumLive(), Live) << "one death is too few for a collection";
    EXPECT_EQ(Holder->Reference, Doomed) << "still allocated, marked";
    EXPECT_FALSE(Weak.IsValid());

    CollectGarbage();
    EXPECT_EQ(GetUObjectArray().NumLive(), Live - 1);
    EXPECT_EQ(Holder->Reference, nullptr);
    // The entry becomes null and keeps its place, so the indices of the other entries stay valid.
    EXPECT_THAT(Holder->References, ElementsAre(nullptr, Holder));
    EXPECT_THAT(ULifetimeTestObject::Hooks(), ElementsAre("Doomed")) << "the hook runs once";
}

TEST_F(ObjectLifetime, TheEndOfFrameFreesWhatWaitsOnceItIsABatch)
{
    ULifetimeTestObject* Holder = Make("Holder");
    const int32 Deaths = FObjectLifetime::GetBatchSize();
    // One death short of a batch, so the end of the frame must leave them all waiting.
    for (int32 Index = 0; Index < Deaths - 1; ++Index)
    {
        NewObject<ULifetimeTestObject>()->MarkPendingKill();
    }
    ConditionalCollectGarbage();
    EXPECT_EQ(FObjectLifetime::GetNumWaitingToBeFreed(), Deaths - 1);

    ULifetimeTestObject* Last = Make("Last");
    Holder->Reference = Last;
    Last->MarkPendingKill();
    // Counted after the mark and before anything is freed, so it still includes every dead object
    // of the batch. The count must then fall by exactly Deaths.
    const int32 Live = GetUObjectArray().NumLive();
    ConditionalCollectGarbage();

    EXPECT_EQ(FObjectLifetime::GetNumWaitingToBeFreed(), 0);
    EXPECT_EQ(GetUObjectArray().NumLive(), Live - Deaths);
    // A collection started by the end of the frame clears references just as an explicit one does.
    EXPECT_EQ(Holder->Reference, nullptr);
}

// What could point at freed memory once deaths wait for their batch: a reference taken to a dead object
// after its death, an object made inside a dead one, an object that a destruction hook destroys.
TEST_F(ObjectLifetime, NoReferenceToAFreedObjectIsLeft)
{
    ULifetimeTestObject* Doomed = Make("Doomed");
    ULifetimeTestObject* Victim = Make("Victim");
    Doomed->DiesWithMe = Victim;
    Doomed->MarkPendingKill();
    ConditionalCollectGarbage();

    ULifetimeTestObject* Latecomer = Make("Latecomer");
    // These references are taken after the deaths. Clearing references at the time of death would
    // miss them, so it has to happen when the memory is freed.
    Latecomer->Reference = Doomed;
    Latecomer->References = {Victim};
    ULifetimeTestObject* Orphan = Make("Orphan", Doomed);
    const TWeakObjectPtr<UObject> WeakOrphan(Orphan);
    EXPECT_FALSE(WeakOrphan.IsValid()) << "made inside a dead object, it is dead from the start";

    CollectGarbage();
    // Victim follows Doomed, whose hook marked it. Orphan comes last because it was made after the
    // first round of hooks had run.
    EXPECT_THAT(ULifetimeTestObject::Hooks(), ElementsAre("Doomed", "Victim", "Orphan"));
    EXPECT_EQ(Latecomer->Reference, nullptr);
    EXPECT_THAT(Latecomer->References, ElementsAre(nullptr));
    EXPECT_EQ(FObjectLifetime::GetNumWaitingToBeFreed(), 0);
}

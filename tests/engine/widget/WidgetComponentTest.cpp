/*
 * Checks that a widget component keeps one widget matching its widget class, from registration
 * through later changes of class, and that an event implemented by content runs on that widget.
 * The test actor carries the component, and the fixture spawns it with a class already chosen. The
 * ammunition widget records the values its content function receives, which lets a test tell an
 * event that reached content from one that did not.
 */
#include "engine/umg/WidgetComponent.h"
#include "engine/content/ContentFunctions.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/object/ScriptCall.h"
#include "engine/umg/UserWidget.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

// An ammunition display whose event content implements.
class UWidgetTestAmmoWidget : public UUserWidget
{
    GENERATED_BODY(UWidgetTestAmmoWidget, UUserWidget)
public:
    // The native body stores nothing, so a changed ShownAmount or ShownFraction can come just from
    // the content function.
    void UpdateMunitionInfo(int32 currentAmount, float currentMunitionPercentage)
    {
        (void)currentAmount;
        (void)currentMunitionPercentage;
    }

    // Both start at -1, a value no test sends, which therefore means that the event never reached
    // content.
    int32 ShownAmount = -1;
    float ShownFraction = -1.0f;
};
IMPLEMENT_CLASS(UWidgetTestAmmoWidget, "/Script/EngineTests")
void UWidgetTestAmmoWidget::RegisterReflection(TClassBuilder<UWidgetTestAmmoWidget>& Builder)
{
    // The content function looks its values up by these names, so a name changed here must change
    // there too.
    Builder.ImplementableEvent("UpdateMunitionInfo", &UWidgetTestAmmoWidget::UpdateMunitionInfo,
                               {"currentAmount", "currentMunitionPercentage"});
}

IMPLEMENT_CONTENT_FUNCTION(WidgetTestShowAmmo,
                           [](UObject* Self, FScriptParams& Params)
                           {
                               // The cast is unchecked: this function may be bound only to events
                               // of this widget class or of classes derived from it.
                               auto* Widget = static_cast<UWidgetTestAmmoWidget*>(Self);
                               Widget->ShownAmount = *Params.Get<int32>(FName("currentAmount"));
                               Widget->ShownFraction = *Params.Get<float>(FName("currentMunitionPercentage"));
                           })

class AWidgetTestActor : public AActor
{
    GENERATED_BODY(AWidgetTestActor, AActor)
public:
    AWidgetTestActor()
    {
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
        Display = CreateDefaultSubobject<UWidgetComponent>(FName("WeaponWidget"));
        Display->SetupAttachment(RootComponent);
    }

    UWidgetComponent* Display = nullptr;
};
IMPLEMENT_CLASS(AWidgetTestActor, "/Script/EngineTests")
void AWidgetTestActor::RegisterReflection(TClassBuilder<AWidgetTestActor>& /*Builder*/) {}

namespace
{
class WidgetComponent : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        FPlayingWorldTest::SetUp();
        AmmoClass = LoadClass("/Game/Widgets/WBP_Ammo", UUserWidget::StaticClass());
    }

    // An actor whose widget component has that class from before it is registered.
    AWidgetTestActor* SpawnWithClass(UClass* WidgetClass)
    {
        auto* Actor = World->SpawnActorDeferred<AWidgetTestActor>(AWidgetTestActor::StaticClass(),
                                                                  FTransform::Identity);
        // Deferred spawning leaves the actor built but unfinished, which is the moment to set the
        // class. With an ordinary spawn the component would already have been registered without
        // one.
        Actor->Display->WidgetClass = WidgetClass;
        Actor->FinishSpawning(FTransform::Identity);
        return Actor;
    }

    UClass* AmmoClass = nullptr;
};

TEST_F(WidgetComponent, MakesAWidgetOfItsClassWhenRegistered)
{
    AWidgetTestActor* Actor = SpawnWithClass(AmmoClass);
    UUserWidget* Widget = Actor->Display->GetUserWidgetObject();
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Widget->GetClass(), AmmoClass);
    EXPECT_TRUE(Widget->IsA<UWidgetTestAmmoWidget>());
    // A second call must keep the widget that registration made, not put a new one in its place.
    Actor->Display->InitWidget();
    EXPECT_EQ(Actor->Display->GetUserWidgetObject(), Widget);
}

TEST_F(WidgetComponent, HasNoWidgetWithoutAClass)
{
    AWidgetTestActor* Actor = SpawnWithClass(nullptr);
    Actor->Display->InitWidget();
    EXPECT_EQ(Actor->Display->GetUserWidgetObject(), nullptr);
    EXPECT_EQ(CreateWidget(Actor, nullptr), nullptr);
}

TEST_F(WidgetComponent, ANewClassReplacesTheWidget)
{
    AWidgetTestActor* Actor = SpawnWithClass(nullptr);
    Actor->Display->SetWidgetClass(AmmoClass);
    // Held weakly, because the next change of class ends this widget and a raw pointer could not
    // be asked whether it is still alive.
    TWeakObjectPtr<UUserWidget> First = Actor->Display->GetUserWidgetObject();
    ASSERT_TRUE(First.IsValid());
    EXPECT_EQ(First->GetClass(), AmmoClass);

    Actor->Display->SetWidgetClass(UWidgetTestAmmoWidget::StaticClass());
    // The old widget is invalid as soon as the class changes; the test runs no frame and no
    // collection in between.
    EXPECT_FALSE(First.IsValid());
    ASSERT_NE(Actor->Display->GetUserWidgetObject(), nullptr);
    EXPECT_EQ(Actor->Display->GetUserWidgetObject()->GetClass(), UWidgetTestAmmoWidget::StaticClass());

    // A null class takes the widget away and makes no other.
    Actor->Display->SetWidgetClass(nullptr);
    EXPECT_EQ(Actor->Display->GetUserWidgetObject(), nullptr);
}

TEST_F(WidgetComponent, EventsContentImplementsRunOnTheWidgetByName)
{
    AWidgetTestActor* Actor = SpawnWithClass(AmmoClass);
    auto* Widget = Cast<UWidgetTestAmmoWidget>(Actor->Display->GetUserWidgetObject());
    ASSERT_NE(Widget, nullptr);
    // The arguments are typed as the event declares them, int32 and float; 0.875 is exact in
    // binary.
    ASSERT_TRUE(CallFunctionByName(Widget, FName("UpdateMunitionInfo"), int32(7), 0.875f));
    EXPECT_EQ(Widget->ShownAmount, 7);
    EXPECT_FLOAT_EQ(Widget->ShownFraction, 0.875f);

    auto* Plain = CreateWidget<UWidgetTestAmmoWidget>(Actor);
    // The call by name still reports success here, because the class has the event even though no
    // content implements it.
    ASSERT_TRUE(CallFunctionByName(Plain, FName("UpdateMunitionInfo"), int32(7), 0.875f));
    EXPECT_EQ(Plain->ShownAmount, -1) << "without content the event does nothing";
}
} // namespace

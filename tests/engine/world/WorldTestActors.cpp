/*
 * Implements the recording actors, component and game mode of the world tests, along with the
 * fixture that gives each test a world. The life-cycle overrides let the base class do its step
 * first and then append an entry to one journal shared by the whole process, so an entry means
 * that the step is done. An actor's Tick also runs the test's own OnTick function after noting
 * itself. The journal keeps its contents until someone clears it, which FWorldTest does before
 * each test.
 */
#include "tests/engine/world/WorldTestActors.h"

#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

// The list is built on the first call, so it is ready whichever source file asks first, and every
// caller gets a reference to the same one.
std::vector<std::string>& WorldTestJournal()
{
    static std::vector<std::string> Journal;
    return Journal;
}

namespace
{
// Puts the owner's name before a component's, as each test actor has a component of the same name.
// For an actor "A" the component's tick reads "A.Ticker.Tick" and the actor's own "A.Tick"; a
// component without an owner goes by its own name alone.
void Note(const UObject& Object, const std::string& Step)
{
    const UActorComponent* Component = Cast<UActorComponent>(&Object);
    const std::string Owner =
        Component && Component->GetOwner() ? Component->GetOwner()->GetName().ToStd() + "." : "";
    WorldTestJournal().push_back(Owner + Object.GetName().ToStd() + "." + Step);
}

// Makes the reason part of the step, so a test can look for "EndPlay LevelTransition" and not
// match an actor that was destroyed. Reasons without a case of their own share "EndPlay other".
std::string EndPlayStep(EEndPlayReason Reason)
{
    switch (Reason)
    {
    case EEndPlayReason::Destroyed:
        return "EndPlay Destroyed";
    case EEndPlayReason::LevelTransition:
        return "EndPlay LevelTransition";
    case EEndPlayReason::Quit:
        return "EndPlay Quit";
    case EEndPlayReason::RemovedFromWorld:
        return "EndPlay RemovedFromWorld";
    default:
        return "EndPlay other";
    }
}
} // namespace

IMPLEMENT_CLASS(UWorldTestComponent, "/Script/EngineTests")
void UWorldTestComponent::RegisterReflection(TClassBuilder<UWorldTestComponent>& /*Builder*/) {}

// Opts in to ticking and to the InitializeComponent call, so that both overrides get their turn
// and leave entries.
UWorldTestComponent::UWorldTestComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    bWantsInitializeComponent = true;
    bAutoActivate = true;
}

void UWorldTestComponent::TickComponent(float DeltaTime, ELevelTick /*TickType*/,
                                        FActorComponentTickFunction* /*ThisTickFunction*/)
{
    ++TickCount;
    // Holds the latest frame's value only; TickCount is what adds up.
    LastDeltaTime = DeltaTime;
    Note(*this, "Tick");
}

void UWorldTestComponent::InitializeComponent()
{
    Super::InitializeComponent();
    Note(*this, "InitializeComponent");
}

void UWorldTestComponent::BeginPlay()
{
    Super::BeginPlay();
    Note(*this, "BeginPlay");
}

void UWorldTestComponent::EndPlay(EEndPlayReason EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    Note(*this, EndPlayStep(EndPlayReason));
}

IMPLEMENT_CLASS(AWorldTestActor, "/Script/EngineTests")
void AWorldTestActor::RegisterReflection(TClassBuilder<AWorldTestActor>& Builder)
{
    // Target is the one member made known to reflection, which is how the engine can find the
    // reference and clear it.
    Builder.Property("Target", &AWorldTestActor::Target, UP::EditAnywhere);
}

AWorldTestActor::AWorldTestActor()
{
    PrimaryActorTick.bCanEverTick = true;
    Root = CreateDefaultSubobject<USceneComponent>(FName("Root"));
    // The actor's place in the world is that of its root component, so the transform given to
    // SpawnTestActor needs one to act on. Ticker is no scene component and is not attached to it.
    RootComponent = Root;
    Ticker = CreateDefaultSubobject<UWorldTestComponent>(FName("Ticker"));
}

void AWorldTestActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ++TickCount;
    Note(*this, "Tick");
    // Comes after the count and the note, so the tick is on record whatever the function does to
    // the actor or its world. Calling an empty std::function would throw, hence the check.
    if (OnTick)
    {
        OnTick(*this);
    }
}

void AWorldTestActor::PreInitializeComponents()
{
    Super::PreInitializeComponents();
    // Checks an order as well as noting the step: if the component is not yet registered at this
    // point, the entry reads differently and a test that expects the plain one fails.
    Note(*this, Ticker->IsRegistered() ? "PreInitializeComponents" : "PreInitializeComponents unregistered");
}

void AWorldTestActor::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    Note(*this, "PostInitializeComponents");
}

void AWorldTestActor::BeginPlay()
{
    // Entries that the base call brings about, such as those of components, stand before the
    // actor's own.
    Super::BeginPlay();
    Note(*this, "BeginPlay");
}

void AWorldTestActor::EndPlay(EEndPlayReason EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    Note(*this, EndPlayStep(EndPlayReason));
}

void AWorldTestActor::Destroyed()
{
    Super::Destroyed();
    Note(*this, "Destroyed");
}

IMPLEMENT_CLASS(AWorldTestGameMode, "/Script/EngineTests")
void AWorldTestGameMode::RegisterReflection(TClassBuilder<AWorldTestGameMode>& /*Builder*/) {}

void AWorldTestGameMode::PreInitializeComponents()
{
    Super::PreInitializeComponents();
    // Written with a fixed name, so tests can look for the entry without knowing what the spawned
    // game mode object is called.
    WorldTestJournal().push_back("GameMode.PreInitializeComponents");
}

void AWorldTestGameMode::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    WorldTestJournal().push_back("GameMode.PostInitializeComponents");
}

void AWorldTestGameMode::BeginPlay()
{
    Super::BeginPlay();
    WorldTestJournal().push_back("GameMode.BeginPlay");
}

AWorldTestActor* SpawnTestActor(UWorld* World, const char* Name, const FTransform& Transform)
{
    FActorSpawnParameters Parameters;
    Parameters.Name = FName(Name);
    return World->SpawnActor<AWorldTestActor>(AWorldTestActor::StaticClass(), Transform, Parameters);
}

// Registers the reflected classes before making the world that needs them. The journal and log are
// emptied before that too, so anything noted while the world is created stays for the test to see.
void FWorldTest::SetUp()
{
    ProcessRegisteredReflection();
    WorldTestJournal().clear();
    FEventLog::Get().Clear();
    World = UWorld::CreateWorld(FName("TestWorld"));
}

void FWorldTest::TearDown()
{
    // A test may have destroyed the world itself, and then it must not be destroyed a second time.
    if (IsValid(World))
    {
        World->DestroyWorld();
    }
    // Default objects made on the way go too: a test leaves no object behind.
    DestroyAllObjects();
}

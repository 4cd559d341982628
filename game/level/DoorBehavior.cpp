/*
 * Runs a door with two leaves as a state machine stepped by Tick. Overlap events count the
 * characters in the box and start Opening or Closing, while LockDoor starts Locking or Unlocking.
 * Each step method advances a timer, openTime for the leaves or lockTimer for the glass, and
 * leaves its state when the timer reaches its end. Ticking is off while the door rests, so
 * whatever starts a transition must also enable the tick. A lock requested during closing waits in
 * currentlyLocked until the leaves are shut.
 */
#include "game/level/DoorBehavior.h"

#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/assets/SoundBase.h"
#include "engine/audio/AudioComponent.h"
#include "engine/framework/Character.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/Engine.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/BQ_00.h"
#include "game/level/NamedMaterialSlots.h"

IMPLEMENT_CLASS(ADoorBehavior, BQ_00_PACKAGE)

void ADoorBehavior::RegisterReflection(TClassBuilder<ADoorBehavior>& Builder)
{
    using D = ADoorBehavior;
    Builder.Property("DoorWall", &D::DoorWall, UP::EditDefaultsOnly)
        .Property("Door_0", &D::Door_0, UP::EditDefaultsOnly)
        .Property("Door_1", &D::Door_1, UP::EditDefaultsOnly)
        .Property("doorLocked", &D::doorLocked, UP::EditInstanceOnly)
        .Property("DoorBoxCollider", &D::DoorBoxCollider, UP::EditDefaultsOnly)
        .Property("Door_0_MaxPoint", &D::Door_0_MaxPoint, UP::EditDefaultsOnly)
        .Property("Door_1_MaxPoint", &D::Door_1_MaxPoint, UP::EditDefaultsOnly)
        .Property("openingSpeed", &D::openingSpeed, UP::EditAnywhere)
        .Property("DoorOpeningSound", &D::DoorOpeningSound, UP::EditAnywhere)
        .Property("DoorClosingSound", &D::DoorClosingSound, UP::EditAnywhere)
        .Property("materialNameLight", &D::materialNameLight, UP::EditAnywhere)
        .Property("materialNameAlpha", &D::materialNameAlpha, UP::EditAnywhere)
        .Property("materialNameDoorGlass", &D::materialNameDoorGlass, UP::EditAnywhere)
        .Property("colorLightOpen", &D::colorLightOpen, UP::EditAnywhere)
        .Property("colorScreenOpen", &D::colorScreenOpen, UP::EditAnywhere)
        .Property("timeLockingTransition", &D::timeLockingTransition, UP::EditAnywhere)
        .Property("timeUnLockingTransition", &D::timeUnLockingTransition, UP::EditAnywhere)
        .Function("LockDoor", &D::LockDoor, {"isDoorlocked"}, UF::BlueprintCallable)
        .Function(
            "OnOverlapBegin", &D::OnOverlapBegin,
            {"OverlappedComp", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"},
            UF::Protected)
        .Function("OnOverlapEnd", &D::OnOverlapEnd,
                  {"OverlappedComp", "OtherActor", "OtherComp", "OtherBodyIndex"}, UF::Protected);
}

namespace
{
// Parameter names shared with content's materials: LightColor and ScreenColor are used on
// lightMaterial, AlphaColor on alphaMaterial, IsLocked and LerpValue on glassMaterial.
const FName LightColor("LightColor");
const FName AlphaColor("AlphaColor");
const FName ScreenColor("ScreenColor");
const FName IsLocked("IsLocked");
const FName LerpValue("LerpValue_S");

// Where a transition of that duration has got to, 0 to 1; one without duration is at its end.
float GetTransitionFraction(float Elapsed, float Duration, float EndFraction)
{
    // Callers pass the end value because the directions differ: locking ends at 1 and unlocking at
    // 0. With a duration of 2, an elapsed 0.5 gives 0.25.
    return Duration > 0.0f ? Elapsed / Duration : EndFraction;
}
} // namespace

ADoorBehavior::ADoorBehavior()
{
    PrimaryActorTick.bCanEverTick = true;

    DoorWall = CreateDefaultSubobject<UStaticMeshComponent>(FName("Door's Wall"));
    RootComponent = DoorWall;
    Door_0 = CreateDefaultSubobject<UStaticMeshComponent>(FName("Door's Part_0"));
    Door_0->SetupAttachment(RootComponent);
    Door_1 = CreateDefaultSubobject<UStaticMeshComponent>(FName("Door's Part_1"));
    Door_1->SetupAttachment(RootComponent);
    DoorBoxCollider = CreateDefaultSubobject<UBoxComponent>(FName("Door Collider"));
    DoorBoxCollider->SetupAttachment(RootComponent);
    // The subobject names count the leaves from 1.
    Door_0_MaxPoint = CreateDefaultSubobject<USceneComponent>(FName("Door Part 1 Max Point"));
    Door_0_MaxPoint->SetupAttachment(RootComponent);
    Door_1_MaxPoint = CreateDefaultSubobject<USceneComponent>(FName("Door Part 2 Max Point"));
    Door_1_MaxPoint->SetupAttachment(RootComponent);
}

void ADoorBehavior::BeginPlay()
{
    Super::BeginPlay();
    // A door placed as locked stays shut for good: without the box no overlap can open it, and
    // without the max points MoveLeaves has nowhere to take the leaves.
    if (doorLocked)
    {
        // The pointer is taken by reference so that the field itself becomes null, and as auto
        // because the fields have different component types.
        const auto DestroyAndForget = [this](auto*& Component)
        {
            if (IsValid(Component))
            {
                Component->K2_DestroyComponent(this);
            }
            Component = nullptr;
        };
        DestroyAndForget(Door_0_MaxPoint);
        DestroyAndForget(Door_1_MaxPoint);
        DestroyAndForget(DoorBoxCollider);
    }
    else if (IsValid(DoorBoxCollider))
    {
        DoorBoxCollider->OnComponentBeginOverlap.AddDynamic(this, &ADoorBehavior::OnOverlapBegin);
        DoorBoxCollider->OnComponentEndOverlap.AddDynamic(this, &ADoorBehavior::OnOverlapEnd);
    }
    SetDoorState(Idle);
    charactersInside = 0;
    openTime = 0.0f;
    openedWithoutDuration = false;
    SetActorTickEnabled(false);
    if (!doorLocked)
    {
        SetUpMaterials();
    }
    currentlyLocked = false;
    lockTimer = 0.0f;
}

void ADoorBehavior::SetUpMaterials()
{
    if (IsValid(DoorWall))
    {
        const TArray<int32> LightSlots = FindMaterialSlotsNamed(*DoorWall, materialNameLight);
        const TArray<int32> AlphaSlots = FindMaterialSlotsNamed(*DoorWall, materialNameAlpha);
        // Each matching slot gets an instance of its own; the fields keep the last.
        for (const int32 Slot : LightSlots)
        {
            lightMaterial = InstanceSlotMaterial(*DoorWall, Slot, this);
        }
        for (const int32 Slot : AlphaSlots)
        {
            // A slot that matches both names stays with the light. A second instance would replace
            // the first in that slot, and writes through lightMaterial would no longer show there.
            if (!LightSlots.Contains(Slot))
            {
                alphaMaterial = InstanceSlotMaterial(*DoorWall, Slot, this);
            }
        }
    }
    // Reads the colours before the door changes them; StepClosing puts them back once the door is
    // shut.
    if (lightMaterial.IsValid() && alphaMaterial.IsValid())
    {
        lightMaterial->GetVectorParameterValue(LightColor, initialLightColor);
        lightMaterial->GetVectorParameterValue(ScreenColor, initialScreenColor);
        alphaMaterial->GetVectorParameterValue(AlphaColor, initialAlphaColor);
    }
    if (IsValid(Door_0))
    {
        for (const int32 Slot : FindMaterialSlotsNamed(*Door_0, materialNameDoorGlass))
        {
            glassMaterial = InstanceSlotMaterial(*Door_0, Slot, this);
        }
    }
    if (glassMaterial.IsValid() && IsValid(Door_1))
    {
        for (const int32 Slot : FindMaterialSlotsNamed(*Door_1, materialNameDoorGlass))
        {
            // Both leaves share one glass instance, so a single parameter write changes the two of
            // them together.
            Door_1->SetMaterial(Slot, glassMaterial.Get());
        }
    }
}

void ADoorBehavior::OnOverlapBegin(UPrimitiveComponent* /*OverlappedComp*/, AActor* OtherActor,
                                   UPrimitiveComponent* OtherComp, int32 /*OtherBodyIndex*/,
                                   bool /*bFromSweep*/, const FHitResult& /*SweepResult*/)
{
    // OnOverlapEnd filters in the same way; the two tests must stay alike, or charactersInside
    // would lose its balance and the door would not close at the right time.
    if (!OtherActor || !OtherActor->IsA<ACharacter>())
    {
        return;
    }
    if (GEngine)
    {
        GEngine->AddOnScreenDebugMessage(
            -1, 5.0f, FColor::Red,
            FString::Printf("Collision Begin %s", OtherComp ? *OtherComp->GetName() : "None"));
    }
    SetActorTickEnabled(true);
    ++charactersInside;
    // Set for later arrivals and for an open door too; there the next step only clamps openTime
    // and returns to Idle. A closing door reopens from where it is: with an openingSpeed of 2 and
    // openTime at 1.2, about 0.8 seconds remain.
    SetDoorState(Opening);
    // Colours and sounds belong to the first character at a door that is not yet fully open;
    // others entering would only repeat them.
    if (charactersInside != 1 || IsFullyOpen())
    {
        return;
    }
    SetWallColors(colorLightOpen, colorLightOpen, colorScreenOpen);
    if (DoorOpeningSound)
    {
        openingSoundComp = SpawnDoorSound(DoorOpeningSound);
    }
    // A door caught while closing cuts its closing sound short, so that it does not run under the
    // opening one.
    UAudioComponent* ClosingSound = closingSoundComp.Get();
    if (ClosingSound && ClosingSound->IsPlaying())
    {
        ClosingSound->Stop();
        ClosingSound->K2_DestroyComponent(this);
        closingSoundComp.Reset();
    }
}

void ADoorBehavior::OnOverlapEnd(UPrimitiveComponent* /*OverlappedComp*/, AActor* OtherActor,
                                 UPrimitiveComponent* /*OtherComp*/, int32 /*OtherBodyIndex*/)
{
    if (!OtherActor || !OtherActor->IsA<ACharacter>())
    {
        return;
    }
    // The last character out closes the door: with two inside, the first exit leaves 1 and returns
    // here.
    if (--charactersInside != 0)
    {
        return;
    }
    SetActorTickEnabled(true);
    SetDoorState(Closing);
    // The opening sound plays on.
    if (DoorClosingSound)
    {
        closingSoundComp = SpawnDoorSound(DoorClosingSound);
    }
}

void ADoorBehavior::LockDoor(bool isDoorlocked)
{
    currentlyLocked = isDoorlocked;
    // The door may be resting with its tick off, and without the tick the transition would not
    // advance.
    SetActorTickEnabled(true);
    if (!isDoorlocked)
    {
        if (glassMaterial.IsValid())
        {
            glassMaterial->SetScalarParameterValue(LerpValue, 1.0f);
        }
        // While unlocking, lockTimer runs down from the full duration, and while locking it runs
        // up from zero, so a given fraction means the same glass look in both directions.
        SetDoorState(Unlocking);
        // The box comes back only at the end of the unlocking.
        lockTimer = timeUnLockingTransition;
        return;
    }
    // This may end the last character's overlap, which starts the closing.
    SetBoxCollision(ECollisionEnabled::NoCollision);
    if (glassMaterial.IsValid())
    {
        glassMaterial->SetScalarParameterValue(IsLocked, 1.0f);
        glassMaterial->SetScalarParameterValue(LerpValue, 0.0f);
    }
    // A closing door finishes closing first and locks afterwards.
    if (doorState != Closing)
    {
        SetDoorState(Locking);
    }
    // Reset even when the door is still closing, so that the locking starts from zero when
    // StepClosing hands over to it.
    lockTimer = 0.0f;
}

void ADoorBehavior::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    switch (doorState)
    {
    case Idle:
        // The tick is switched off one frame after a transition ends. The frame that sets Idle
        // still goes on to MoveLeaves, which puts the leaves exactly at their end position.
        SetActorTickEnabled(false);
        return;
    case Opening:
        StepOpening(DeltaSeconds);
        break;
    case Closing:
        StepClosing(DeltaSeconds);
        break;
    case Locking:
        StepLocking(DeltaSeconds);
        break;
    case Unlocking:
        StepUnlocking(DeltaSeconds);
        break;
    default:
        return;
    }
    MoveLeaves();
}

void ADoorBehavior::StepOpening(float DeltaSeconds)
{
    openTime += DeltaSeconds;
    // openingSpeed is a duration in seconds, despite its name. With 1 as the limit, 0.98 plus a
    // frame of 0.05 gives 1.03 and is cut back to 1.
    if (openTime > openingSpeed)
    {
        openTime = openingSpeed;
        // Without a duration openTime is 0 both open and shut, so this flag has to record that the
        // door is open.
        openedWithoutDuration = !HasOpeningDuration();
        SetDoorState(Idle);
        // Lets go of the reference only; the sound is not stopped.
        openingSoundComp.Reset();
    }
}

void ADoorBehavior::StepClosing(float DeltaSeconds)
{
    openTime -= DeltaSeconds;
    if (openTime < 0.0f)
    {
        openTime = 0.0f;
        openedWithoutDuration = false;
        // Carries out a lock that LockDoor had to postpone because the leaves were still moving.
        SetDoorState(currentlyLocked ? Locking : Idle);
        // The wall keeps its open colours during the whole closing movement and changes back only
        // here.
        SetWallColors(initialLightColor, initialAlphaColor, initialScreenColor);
        // It plays to its end.
        closingSoundComp.Reset();
    }
}

void ADoorBehavior::StepLocking(float DeltaSeconds)
{
    const float Duration = timeLockingTransition;
    lockTimer += DeltaSeconds;
    if (lockTimer >= Duration)
    {
        // Clamping makes the last fraction exactly 1, so the glass ends fully locked even when a
        // frame overshoots.
        lockTimer = Duration;
        SetDoorState(Idle);
    }
    WriteGlassCurve(GetTransitionFraction(lockTimer, Duration, 1.0f));
}

void ADoorBehavior::StepUnlocking(float DeltaSeconds)
{
    const float Duration = timeUnLockingTransition;
    lockTimer -= DeltaSeconds;
    if (lockTimer <= 0.0f)
    {
        lockTimer = 0.0f;
        SetDoorState(Idle);
        // Overlaps can open the door again only from here on. Idle is set before this call so that
        // an overlap reported during it could still set Opening without being overwritten.
        SetBoxCollision(ECollisionEnabled::QueryOnly);
    }
    WriteGlassCurve(GetTransitionFraction(lockTimer, Duration, 0.0f));
}

void ADoorBehavior::WriteGlassCurve(float LockedFraction)
{
    if (!glassMaterial.IsValid())
    {
        return;
    }
    // The transition has two halves: up to 0.5 IsLocked goes from 0 to 1, and above it LerpValue
    // does the same. A fraction of 0.25 writes IsLocked as 0.5, and 0.75 writes LerpValue as 0.5.
    if (LockedFraction > 0.5f)
    {
        glassMaterial->SetScalarParameterValue(LerpValue, LockedFraction * 2.0f - 1.0f);
    }
    else
    {
        glassMaterial->SetScalarParameterValue(IsLocked, LockedFraction * 2.0f);
    }
}

void ADoorBehavior::MoveLeaves()
{
    const float Fraction = GetOpenFraction();
    const auto MoveLeaf = [Fraction](USceneComponent* Leaf, const USceneComponent* MaxPoint)
    {
        if (IsValid(Leaf) && IsValid(MaxPoint))
        {
            // The shut position is the parent's origin, so a leaf placed elsewhere jumps there on
            // the first move. Leaf and max point hang on the same root, which makes their relative
            // positions comparable: a max point at X 100 and a fraction of 0.5 put the leaf at X
            // 50.
            Leaf->SetRelativeLocation(FMath::Lerp(
                FVector::ZeroVector, MaxPoint->GetRelativeTransform().GetTranslation(), Fraction));
        }
    };
    MoveLeaf(Door_0, Door_0_MaxPoint);
    MoveLeaf(Door_1, Door_1_MaxPoint);
}

bool ADoorBehavior::IsFullyOpen() const
{
    // Exact comparison of floats works because StepOpening assigns openingSpeed itself to openTime
    // at the end.
    return HasOpeningDuration() ? openTime == openingSpeed : openedWithoutDuration;
}

float ADoorBehavior::GetOpenFraction() const
{
    // Keeps the division below away from a door without a duration, which is either shut or open
    // with nothing in between.
    if (!HasOpeningDuration())
    {
        return openedWithoutDuration ? 1.0f : 0.0f;
    }
    return openTime / openingSpeed;
}

void ADoorBehavior::SetDoorState(int32 NewState)
{
    // Indexed by the state's value, so the order must follow the state constants, and a new state
    // needs its name added here.
    static const char* const Names[] = {"Idle", "Opening", "Closing", "Locking", "Unlocking"};
    if (NewState != doorState)
    {
        // The log shows each state the door enters.
        FEventLog::Get().Record(FName("DoorState"), Names[NewState], {{"Actor", GetName()}});
    }
    doorState = NewState;
}

void ADoorBehavior::SetWallColors(const FLinearColor& Light, const FLinearColor& Alpha,
                                  const FLinearColor& Screen)
{
    // The light material is required for any change; without it the alpha colour is not written
    // either, whereas a missing alpha material skips just its own colour.
    if (!lightMaterial.IsValid())
    {
        return;
    }
    // What the wall shows goes into the log.
    FEventLog::Get().Record(FName("DoorColors"), Light.ToString(),
                            {{"Actor", GetName()},
                             {"AlphaColor", alphaMaterial.IsValid() ? Alpha.ToString() : FString("None")},
                             {"ScreenColor", Screen.ToString()}});
    lightMaterial->SetVectorParameterValue(LightColor, Light);
    if (alphaMaterial.IsValid())
    {
        alphaMaterial->SetVectorParameterValue(AlphaColor, Alpha);
    }
    lightMaterial->SetVectorParameterValue(ScreenColor, Screen);
}

void ADoorBehavior::SetBoxCollision(ECollisionEnabled::Type Collision)
{
    // The box is gone on a door placed as locked, yet LockDoor can still be called on it.
    if (IsValid(DoorBoxCollider))
    {
        DoorBoxCollider->SetCollisionEnabled(Collision);
    }
}

UAudioComponent* ADoorBehavior::SpawnDoorSound(USoundBase* Sound)
{
    // The final true has the component destroy itself when the sound ends, which is why the step
    // methods can simply reset their references.
    return UGameplayStatics::SpawnSoundAtLocation(this, Sound, GetActorLocation(), FRotator::ZeroRotator,
                                                  1.0f, 1.0f, 0.0f, nullptr, nullptr, true);
}

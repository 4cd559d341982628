// The capsule bay's level script (BP_CapsuleBayScript's start of play): the player's escape in the
// capsule. When the player reaches the capsule it runs the start-up protocol, opens the capsule once the
// shield has faded in, closes it once the player stands in the module (the player's input goes: they are
// shut in), ejects the module when it has closed, then fades the kept sounds out once the structure has
// uncharged and stops them at the end of the fade. Then the levels manager, when there is one, opens the
// next persistent level; without one the escape is the end of play.

#include "content/BrindleQuarry/Scripting/ScriptWaits.h"
#include "engine/animation/AnimMontage.h"
#include "engine/content/ContentFunctions.h"
#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/World.h"
#include "game/level/EjectionCapsule.h"
#include "game/level/LevelsManager.h"

#include <memory>

namespace
{
// How near the player must come to the capsule's place to start the escape, and to the module to be in it.
constexpr float ReachDistance = 500.0f;
constexpr float InsideDistance = 120.0f;

class FCapsuleBayEscape : public std::enable_shared_from_this<FCapsuleBayEscape>
{
public:
    FCapsuleBayEscape(AActor& InScript, AEjectionCapsule& InCapsule) : Script(&InScript), Capsule(&InCapsule)
    {
    }

    void Start()
    {
        // The script goes on only while its actor and the capsule play.
        Waits = FScriptWaits::Make(*Script->GetWorld(), [Script = Script, Capsule = Capsule]
                                   { return Script.IsValid() && Capsule.IsValid(); });
        WaitUntil(&FCapsuleBayEscape::IsPlayerNear, &FCapsuleBayEscape::StartUp);
    }

private:
    using FStep = void (FCapsuleBayEscape::*)();
    using FCondition = bool (FCapsuleBayEscape::*)() const;

    void StartUp()
    {
        Capsule->StartUpProtocol();
        After(Capsule->shieldFadeInTime, &FCapsuleBayEscape::Open);
    }
    void Open()
    {
        Capsule->OpenCapsule();
        After(MontageLength(Capsule->OpenCapsuleMontage), &FCapsuleBayEscape::WaitForPlayerInside);
    }
    void WaitForPlayerInside() { WaitUntil(&FCapsuleBayEscape::IsPlayerInModule, &FCapsuleBayEscape::Close); }
    void Close()
    {
        Capsule->CloseCapsule();
        if (APawn* Pawn = GetPlayerPawn())
        {
            Pawn->DisableInput(Cast<APlayerController>(Pawn->GetController()));
        }
        After(MontageLength(Capsule->CloseCapusleMontage), &FCapsuleBayEscape::Eject);
    }
    void Eject()
    {
        Capsule->ProceedEjectionPhase();
        WaitUntil(&FCapsuleBayEscape::IsModuleGone, &FCapsuleBayEscape::WaitForUncharge);
    }
    void WaitForUncharge() { After(Capsule->unchargeTime, &FCapsuleBayEscape::FadeOutSounds); }
    void FadeOutSounds()
    {
        Capsule->FadeOut();
        After(Capsule->CinematicSoundFadeOutEnd, &FCapsuleBayEscape::StopSounds);
    }
    void StopSounds()
    {
        Capsule->StopSounds();
        TArray<AActor*> Managers;
        UGameplayStatics::GetAllActorsOfClass(Script.Get(), ALevelsManager::StaticClass(), Managers);
        if (!Managers.IsEmpty())
        {
            static_cast<ALevelsManager*>(Managers[0])->OpenNextPersistentLevel();
        }
    }

    bool IsPlayerNear() const
    {
        const APawn* Pawn = GetPlayerPawn();
        return Pawn && FVector::Dist(Pawn->GetActorLocation(), Capsule->GetActorLocation()) <= ReachDistance;
    }
    bool IsPlayerInModule() const
    {
        const APawn* Pawn = GetPlayerPawn();
        return Pawn && Capsule->Capsule &&
               FVector::Dist(Pawn->GetActorLocation(), Capsule->Capsule->GetComponentLocation()) <=
                   InsideDistance;
    }
    bool IsModuleGone() const { return !Capsule->Capsule; }

    APawn* GetPlayerPawn() const
    {
        const APlayerController* Player = UGameplayStatics::GetPlayerController(Script.Get(), 0);
        return Player ? Player->GetPawn() : nullptr;
    }
    static float MontageLength(const UAnimMontage* Montage)
    {
        return Montage ? Montage->GetPlayLength() : 0.0f;
    }

    void WaitUntil(FCondition Condition, FStep Next)
    {
        Waits->WaitUntil([Self = shared_from_this(), Condition] { return ((*Self).*Condition)(); },
                         [Self = shared_from_this(), Next] { ((*Self).*Next)(); });
    }
    void After(float Seconds, FStep Next)
    {
        Waits->After(Seconds, [Self = shared_from_this(), Next] { ((*Self).*Next)(); });
    }

    TWeakObjectPtr<AActor> Script;
    TWeakObjectPtr<AEjectionCapsule> Capsule;
    std::shared_ptr<FScriptWaits> Waits;
};

// The capsule the player escapes in: the first one of the player's kind that is whole.
AEjectionCapsule* FindEscapeCapsule(const AActor& Script)
{
    TArray<AActor*> Capsules;
    UGameplayStatics::GetAllActorsOfClass(&Script, AEjectionCapsule::StaticClass(), Capsules);
    for (AActor* Actor : Capsules)
    {
        AEjectionCapsule* Capsule = static_cast<AEjectionCapsule*>(Actor);
        if (Capsule->isPlayerCapsule && !Capsule->isAfterCrash && Capsule->Capsule)
        {
            return Capsule;
        }
    }
    return nullptr;
}
} // namespace

IMPLEMENT_CONTENT_FUNCTION(CapsuleBayEscape,
                           [](UObject* Self, FScriptParams& /*Params*/)
                           {
                               AActor* Script = Cast<AActor>(Self);
                               AEjectionCapsule* Capsule = Script ? FindEscapeCapsule(*Script) : nullptr;
                               if (!Capsule)
                               {
                                   FEventLog::Get().Error(FString::Printf(
                                       "CapsuleBayEscape: %s finds no player capsule to escape in",
                                       Self ? *Self->GetName() : "nothing"));
                                   return;
                               }
                               std::make_shared<FCapsuleBayEscape>(*Script, *Capsule)->Start();
                           })

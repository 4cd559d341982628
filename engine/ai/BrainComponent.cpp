/*
 * Keeps the pause flag and the event-log trail of an AI's logic, and finds the objects that logic
 * works with through the component's owner. Stopping, pausing and resuming all end in
 * RecordLogicChange, so their entries have one shape. Pausing and resuming also set bPaused, while
 * stopping leaves it as it was.
 */
#include "engine/ai/BrainComponent.h"

#include "engine/ai/BlackboardComponent.h"
#include "engine/framework/AIController.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UBrainComponent, "/Script/AIModule")

void UBrainComponent::RegisterReflection(TClassBuilder<UBrainComponent>& Builder)
{
    Builder.Flags(CLASS_Abstract)
        .Function("RestartLogic", &UBrainComponent::RestartLogic, {}, UF::BlueprintCallable)
        .Function("StopLogic", &UBrainComponent::StopLogic, {"Reason"}, UF::BlueprintCallable)
        .Function("IsRunning", &UBrainComponent::IsRunning, {}, UF::BlueprintPure)
        .Function("IsPaused", &UBrainComponent::IsPaused, {}, UF::BlueprintPure);
}

AAIController* UBrainComponent::GetAIOwner() const
{
    return Cast<AAIController>(GetOwner());
}

UBlackboardComponent* UBrainComponent::GetBlackboardComponent() const
{
    // An owner that is no AI controller, or a controller without a blackboard, falls through to
    // the search among the owner's components.
    if (const AAIController* AIOwner = GetAIOwner(); AIOwner && AIOwner->GetBlackboardComponent())
    {
        return AIOwner->GetBlackboardComponent();
    }
    return GetOwner() ? GetOwner()->FindComponentByClass<UBlackboardComponent>() : nullptr;
}

void UBrainComponent::StopLogic(const FString& Reason)
{
    // An override has to call this one to keep the log entry.
    RecordLogicChange("AILogicStopped", Reason);
}

void UBrainComponent::PauseLogic(const FString& Reason)
{
    bPaused = true;
    RecordLogicChange("AILogicPaused", Reason);
}

void UBrainComponent::ResumeLogic(const FString& Reason)
{
    bPaused = false;
    RecordLogicChange("AILogicResumed", Reason);
}

void UBrainComponent::RecordLogicChange(const char* Change, const FString& Reason) const
{
    FEventLog::Get().Record(FName(Change), Reason,
                            {{"Owner", GetOwner() ? GetOwner()->GetName() : FString()}, {"Reason", Reason}});
}

#pragma once

#include "engine/world/ActorComponent.h"

class AAIController;
class UBlackboardComponent;

// What runs an AI's logic for its owner, usually an AI controller.
class UBrainComponent : public UActorComponent
{
    GENERATED_BODY(UBrainComponent, UActorComponent)

public:
    // The owner when it is an AI controller.
    AAIController* GetAIOwner() const;
    // The AI controller's blackboard, or else a blackboard component of the owner.
    UBlackboardComponent* GetBlackboardComponent() const;

    // The logic starts again from its beginning.
    virtual void RestartLogic() {}
    // The logic stops and does not start again by itself; the reason goes to the event log.
    virtual void StopLogic(const FString& Reason);
    // A paused logic holds where it is until it resumes.
    void PauseLogic(const FString& Reason);
    void ResumeLogic(const FString& Reason);

    virtual bool IsRunning() const { return false; }
    bool IsPaused() const { return bPaused; }

private:
    void RecordLogicChange(const char* Change, const FString& Reason) const;

    bool bPaused = false;
};

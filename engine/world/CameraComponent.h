#pragma once

#include "engine/world/PostProcessSettings.h"
#include "engine/world/SceneComponent.h"

// A point of view, with the post-processing that applies to what it sees.
//
// With bUsePawnControlRotation, the camera takes its owning pawn's view rotation as its world rotation at
// each of its ticks, while a local player controls the pawn (as the view does when it is drawn).
class UCameraComponent : public USceneComponent
{
    GENERATED_BODY(UCameraComponent, USceneComponent)

public:
    UCameraComponent();

    // Horizontal, in degrees.
    float FieldOfView = 90.0f;
    bool bUsePawnControlRotation = false;
    FPostProcessSettings PostProcessSettings;

    // Sets the weight of the first entry that holds the object, or appends one; nothing for no object.
    void AddOrUpdateBlendable(UObject* InBlendableObject, float InWeight = 1.0f);
    // Removes every entry that holds the object, keeping the others in order; nothing for no object.
    void RemoveBlendable(UObject* InBlendableObject);

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void FollowPawnViewRotation();
};

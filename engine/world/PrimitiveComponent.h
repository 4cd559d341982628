#pragma once

#include "engine/object/Delegate.h"
#include "engine/world/SceneComponent.h"

class UPrimitiveComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentHitSignature, UPrimitiveComponent*, HitComponent,
                                              AActor*, OtherActor, UPrimitiveComponent*, OtherComp, FVector,
                                              NormalImpulse, const FHitResult&, Hit)
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*,
                                                 OverlappedComponent, AActor*, OtherActor,
                                                 UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex, bool,
                                                 bFromSweep, const FHitResult&, SweepResult)
        DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*,
                                                      OverlappedComponent, AActor*, OtherActor,
                                                      UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex)

    // A scene component with a shape: what collides, overlaps and raises hit events.
    class UPrimitiveComponent : public USceneComponent
{
    GENERATED_BODY(UPrimitiveComponent, USceneComponent)

public:
    FComponentHitSignature OnComponentHit;
    FComponentBeginOverlapSignature OnComponentBeginOverlap;
    FComponentEndOverlapSignature OnComponentEndOverlap;
};

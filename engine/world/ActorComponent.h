#pragma once

#include "engine/core/Array.h"
#include "engine/object/Casts.h"
#include "engine/object/Object.h"
#include "engine/world/EngineTypes.h"
#include "engine/world/TickFunction.h"

class AActor;

// A part of an actor. Its owner is the actor it was made in (as a default subobject, or by NewObject with
// the actor as outer); it joins the owner's components at construction. It takes part in play once
// registered: initialised with its owner, then begun with it, ticking while its tick is enabled.
class UActorComponent : public UObject
{
    GENERATED_BODY(UActorComponent, UObject)

public:
    UActorComponent();

    FActorComponentTickFunction PrimaryComponentTick;
    // Activated when its owner initialises its components (or at registration on an initialised owner).
    bool bAutoActivate = false;
    // InitializeComponent runs only for components that ask for it.
    bool bWantsInitializeComponent = false;
    TArray<FName> ComponentTags;

    AActor* GetOwner() const { return OwnerPrivate; }
    template <class T> T* GetOwner() const { return Cast<T>(OwnerPrivate); }
    UWorld* GetWorld() const override;

    virtual void TickComponent(float DeltaTime, ELevelTick TickType,
                               FActorComponentTickFunction* ThisTickFunction);
    // Takes effect from the next frame.
    void SetComponentTickEnabled(bool bEnabled);
    bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }

    // Joins play: on an owner that is already initialised (or playing), the component is initialised
    // (and begun) at once.
    void RegisterComponent();
    void UnregisterComponent();
    bool IsRegistered() const { return bRegistered; }

    virtual void InitializeComponent();
    virtual void BeginPlay();
    virtual void EndPlay(EEndPlayReason EndPlayReason);
    bool HasBegunPlay() const { return bHasBegunPlay; }

    // Ends play, unregisters, leaves its owner (which has no root from then on if this was it) and marks
    // the component as gone. Children are never promoted: they stay where they are, attached to nothing.
    void DestroyComponent(bool bPromoteChildren = false);
    // Content's DestroyComponent, children not promoted either; Object is the caller and changes nothing.
    void K2_DestroyComponent(UObject* Object);
    // Cuts the links to the objects that outlive this component (its owner, other actors' components).
    virtual void OnComponentDestroyed();

    // bReset: a component that runs something (a sound, an effect) starts it over.
    virtual void Activate(bool bReset = false);
    virtual void Deactivate();
    bool IsActive() const { return bIsActive; }

    bool ComponentHasTag(FName Tag) const { return ComponentTags.Contains(Tag); }

    // Joins the owner's initialisation: activation and InitializeComponent, each once.
    void InitializeWithOwner();

protected:
    virtual void OnRegister() {}
    virtual void OnUnregister() {}

    void PostInitProperties() override;
    void BeginDestroy() override;

private:
    // Its tick is in its owner's level's tick list while it can ever tick, is registered and plays.
    void UpdateTickRegistration();

    AActor* OwnerPrivate = nullptr;
    bool bRegistered = false;
    bool bHasBeenInitialized = false;
    bool bHasBegunPlay = false;
    bool bIsActive = false;
};

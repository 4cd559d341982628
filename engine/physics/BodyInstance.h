#pragma once

#include "engine/core/Name.h"
#include "engine/physics/CollisionTypes.h"

class UPrimitiveComponent;

// A primitive component's collision settings: its profile, what collision it takes part in, its object
// type and its response to every channel, and how characters treat its surface. Each change of the
// collision settings reaches the component at once, which brings its collision and its overlaps up to date.
struct FBodyInstance
{
    explicit FBodyInstance(UPrimitiveComponent* InOwnerComponent) : OwnerComponent(InOwnerComponent) {}
    FBodyInstance(const FBodyInstance&) = delete;
    FBodyInstance& operator=(const FBodyInstance&) = delete;

    // Takes every setting of the named profile. An unknown name is an error naming it; the settings stay.
    void SetCollisionProfileName(FName InCollisionProfileName);
    // "Custom" once a setting was changed on its own.
    FName GetCollisionProfileName() const { return CollisionProfileName; }

    void SetCollisionEnabled(ECollisionEnabled::Type NewType);
    ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
    void SetObjectType(ECollisionChannel NewObjectType);
    ECollisionChannel GetObjectType() const { return ObjectType; }
    void SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
    void SetResponseToAllChannels(ECollisionResponse NewResponse);
    ECollisionResponse GetResponseToChannel(ECollisionChannel Channel) const
    {
        return ResponseToChannels.GetResponse(Channel);
    }
    const FCollisionResponseContainer& GetResponseToChannels() const { return ResponseToChannels; }

    void SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride)
    {
        WalkableSlopeOverride = NewOverride;
    }
    const FWalkableSlopeOverride& GetWalkableSlopeOverride() const { return WalkableSlopeOverride; }

private:
    // A setting changed on its own: the settings no longer are the profile's.
    void OnCustomSettingChanged();
    void NotifyOwner() const;

    UPrimitiveComponent* OwnerComponent;
    FName CollisionProfileName = FName("Custom");
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer ResponseToChannels;
    FWalkableSlopeOverride WalkableSlopeOverride;
};

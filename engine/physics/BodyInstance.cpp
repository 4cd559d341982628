/*
 * Changes a body's collision settings and keeps its profile name in step with them. Taking a
 * profile copies its settings together, while a single changed setting goes through
 * OnCustomSettingChanged, which drops the profile name. Both paths end in NotifyOwner, and the
 * setters for single settings skip it when the value is already in place.
 */
#include "engine/physics/BodyInstance.h"

#include "engine/log/EventLog.h"
#include "engine/physics/CollisionProfile.h"
#include "engine/world/PrimitiveComponent.h"

void FBodyInstance::SetCollisionProfileName(FName InCollisionProfileName)
{
    FCollisionResponseTemplate Profile;
    if (!UCollisionProfile::Get()->GetProfileTemplate(InCollisionProfileName, Profile))
    {
        FEventLog::Get().Error(FString::Printf(
            "SetCollisionProfileName: unknown collision profile '%s' on %s",
            *InCollisionProfileName.ToString(), OwnerComponent ? *OwnerComponent->GetPathName() : "a body"));
        return;
    }
    CollisionProfileName = Profile.Name;
    CollisionEnabled = Profile.CollisionEnabled;
    ObjectType = Profile.ObjectType;
    ResponseToChannels = Profile.ResponseToChannels;
    // Called once after all four fields are copied, so the owner never reacts to a mix of two
    // profiles.
    NotifyOwner();
}

void FBodyInstance::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
    if (CollisionEnabled != NewType)
    {
        CollisionEnabled = NewType;
        OnCustomSettingChanged();
    }
}

void FBodyInstance::SetObjectType(ECollisionChannel NewObjectType)
{
    if (ObjectType != NewObjectType)
    {
        ObjectType = NewObjectType;
        OnCustomSettingChanged();
    }
}

void FBodyInstance::SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
    if (ResponseToChannels.SetResponse(Channel, NewResponse))
    {
        OnCustomSettingChanged();
    }
}

void FBodyInstance::SetResponseToAllChannels(ECollisionResponse NewResponse)
{
    // The old responses are copied for comparison: setting Block where every channel already
    // blocks must keep the profile name.
    const FCollisionResponseContainer Old = ResponseToChannels;
    ResponseToChannels.SetAllChannels(NewResponse);
    if (!(ResponseToChannels == Old))
    {
        OnCustomSettingChanged();
    }
}

void FBodyInstance::OnCustomSettingChanged()
{
    // Renamed before the notification, so an owner reading the name in its callback already gets
    // the custom one.
    CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
    NotifyOwner();
}

void FBodyInstance::NotifyOwner() const
{
    if (OwnerComponent)
    {
        OwnerComponent->OnComponentCollisionSettingsChanged();
    }
}

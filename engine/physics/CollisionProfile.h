#pragma once

#include "engine/core/Array.h"
#include "engine/core/Name.h"
#include "engine/physics/CollisionTypes.h"

// A named set of collision settings that a component's body takes whole.
struct FCollisionResponseTemplate
{
    FName Name;
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer ResponseToChannels;
};

// The collision profiles: the engine's built-in ones ("NoCollision", "BlockAll", "BlockAllDynamic",
// "OverlapAll", "OverlapAllDynamic", "Pawn", "CharacterMesh", "Trigger", "Projectile") and the project's,
// from its configuration. A project profile with a built-in's name replaces it.
//
// Engine-wide settings rather than an object: they outlive every world and every object collection.
class UCollisionProfile
{
public:
    // The name a body carries once its settings no longer come from a profile.
    static const FName CustomCollisionProfileName;

    static UCollisionProfile* Get();

    // False, leaving the template unchanged, for an unknown name.
    bool GetProfileTemplate(FName ProfileName, FCollisionResponseTemplate& OutTemplate) const;

    // Replaces the project's profiles (those of the previous configuration go).
    void LoadProfileConfig(const TArray<FCollisionResponseTemplate>& ProjectProfiles);

private:
    UCollisionProfile();

    TArray<FCollisionResponseTemplate> BuiltInProfiles;
    TArray<FCollisionResponseTemplate> ProjectProfiles;
};

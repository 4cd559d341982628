/*
 * Builds the built-in profiles once and answers lookups by name from two lists. The project's list
 * is searched before the built-in one, which is not changed after construction, so a built-in
 * shows through again when a new configuration no longer names it. Callers receive a copy of the
 * template, not a reference into the lists.
 */
#include "engine/physics/CollisionProfile.h"

#include "engine/core/Pair.h"

#include <initializer_list>

const FName UCollisionProfile::CustomCollisionProfileName("Custom");

namespace
{
FCollisionResponseTemplate
MakeProfile(const char* Name, ECollisionEnabled::Type Enabled, ECollisionChannel ObjectType,
            ECollisionResponse DefaultResponse,
            std::initializer_list<TPair<ECollisionChannel, ECollisionResponse>> Exceptions = {})
{
    FCollisionResponseTemplate Profile{FName(Name), Enabled, ObjectType,
                                       FCollisionResponseContainer(DefaultResponse)};
    // Applied over the default response: Pawn starts with Block on each channel, then Visibility
    // turns to Ignore.
    for (const TPair<ECollisionChannel, ECollisionResponse>& Exception : Exceptions)
    {
        Profile.ResponseToChannels.SetResponse(Exception.Key, Exception.Value);
    }
    return Profile;
}

const FCollisionResponseTemplate* FindByName(const TArray<FCollisionResponseTemplate>& Profiles, FName Name)
{
    // The first match wins when a name occurs twice. The returned pointer leads into the array and
    // holds only until the array changes.
    const int32 Index = Profiles.IndexOfByPredicate([Name](const FCollisionResponseTemplate& Profile)
                                                    { return Profile.Name == Name; });
    return Index == INDEX_NONE ? nullptr : &Profiles[Index];
}
} // namespace

UCollisionProfile::UCollisionProfile()
{
    using namespace ECollisionEnabled;
    BuiltInProfiles = {
        MakeProfile("NoCollision", NoCollision, ECC_WorldStatic, ECR_Ignore),
        MakeProfile("BlockAll", QueryAndPhysics, ECC_WorldStatic, ECR_Block),
        MakeProfile("OverlapAll", QueryOnly, ECC_WorldStatic, ECR_Overlap),
        MakeProfile("BlockAllDynamic", QueryAndPhysics, ECC_WorldDynamic, ECR_Block),
        MakeProfile("OverlapAllDynamic", QueryOnly, ECC_WorldDynamic, ECR_Overlap),
        // Sight and other visibility traces pass through pawns.
        MakeProfile("Pawn", QueryAndPhysics, ECC_Pawn, ECR_Block, {{ECC_Visibility, ECR_Ignore}}),
        // The capsule collides for the character: its mesh lets pawns through.
        MakeProfile("CharacterMesh", QueryOnly, ECC_Pawn, ECR_Block,
                    {{ECC_Pawn, ECR_Ignore}, {ECC_Vehicle, ECR_Ignore}}),
        MakeProfile("Trigger", QueryOnly, ECC_WorldDynamic, ECR_Overlap, {{ECC_Visibility, ECR_Ignore}}),
        MakeProfile("Projectile", QueryOnly, ECC_WorldDynamic, ECR_Block),
    };
}

UCollisionProfile* UCollisionProfile::Get()
{
    // Built on the first call, and the same instance is returned from then on.
    static UCollisionProfile Profiles;
    return &Profiles;
}

bool UCollisionProfile::GetProfileTemplate(FName ProfileName, FCollisionResponseTemplate& OutTemplate) const
{
    const FCollisionResponseTemplate* Found = FindByName(ProjectProfiles, ProfileName);
    if (!Found)
    {
        Found = FindByName(BuiltInProfiles, ProfileName);
    }
    if (Found)
    {
        OutTemplate = *Found;
    }
    return Found != nullptr;
}

void UCollisionProfile::LoadProfileConfig(const TArray<FCollisionResponseTemplate>& InProjectProfiles)
{
    // Bodies copied their settings when they took a profile, so they keep the old ones until
    // SetCollisionProfileName is called again.
    ProjectProfiles = InProjectProfiles;
}

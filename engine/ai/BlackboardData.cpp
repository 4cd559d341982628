/*
 * Describes the keys of a blackboard and loads them from content. An asset can extend a parent,
 * and key IDs run through the whole chain with the parent's keys first, so counting, finding by ID
 * and finding by name each recurse upwards. After the reflected properties are loaded, the loader
 * runs CheckKeys and refuses the asset if its keys are at fault.
 */
#include "engine/ai/BlackboardData.h"

#include "engine/content/ContentReader.h"
#include "engine/content/ReflectedAssetLoader.h"
#include "engine/core/TextEscape.h"
#include "engine/object/Reflection.h"

// These names are what content writes as a key's type and what type errors print.
IMPLEMENT_ENUM(EBlackboardKeyType, "/Script/AIModule", UEnum::ECppForm::EnumClass,
               {{"Float", int64(EBlackboardKeyType::Float)},
                {"Int", int64(EBlackboardKeyType::Int)},
                {"Bool", int64(EBlackboardKeyType::Bool)},
                {"Vector", int64(EBlackboardKeyType::Vector)},
                {"Rotator", int64(EBlackboardKeyType::Rotator)},
                {"Name", int64(EBlackboardKeyType::Name)},
                {"String", int64(EBlackboardKeyType::String)},
                {"Object", int64(EBlackboardKeyType::Object)},
                {"Class", int64(EBlackboardKeyType::Class)},
                {"Enum", int64(EBlackboardKeyType::Enum)}})

IMPLEMENT_STRUCT(FBlackboardEntry, "/Script/AIModule")
void FBlackboardEntry::RegisterReflection(TStructBuilder<FBlackboardEntry>& Builder)
{
    Builder.Property("Name", &FBlackboardEntry::EntryName, UP::EditAnywhere)
        .Property("Type", &FBlackboardEntry::KeyType, UP::EditAnywhere);
}

IMPLEMENT_CLASS(UBlackboardData, "/Script/AIModule")
void UBlackboardData::RegisterReflection(TClassBuilder<UBlackboardData>& Builder)
{
    Builder.Property("Parent", &UBlackboardData::Parent, UP::EditAnywhere)
        .Property("Keys", &UBlackboardData::Keys, UP::EditAnywhere);
}

int32 UBlackboardData::GetNumKeys() const
{
    return (Parent ? Parent->GetNumKeys() : 0) + Keys.Num();
}

// With 3 inherited and 2 own keys, ID 1 goes to the parent, ID 4 is own index 1, and ID 5 gives
// null.
const FBlackboardEntry* UBlackboardData::GetKey(FBlackboard::FKey KeyID) const
{
    const int32 InheritedKeys = Parent ? Parent->GetNumKeys() : 0;
    if (KeyID < InheritedKeys)
    {
        return Parent->GetKey(KeyID);
    }
    const int32 OwnIndex = KeyID - InheritedKeys;
    return Keys.IsValidIndex(OwnIndex) ? &Keys[OwnIndex] : nullptr;
}

FBlackboard::FKey UBlackboardData::GetKeyID(FName KeyName) const
{
    const int32 InheritedKeys = Parent ? Parent->GetNumKeys() : 0;
    for (int32 Index = 0; Index < Keys.Num(); ++Index)
    {
        if (Keys[Index].EntryName == KeyName)
        {
            return FBlackboard::FKey(InheritedKeys + Index);
        }
    }
    // A parent's ID needs no shift, since inherited keys come first in this asset too.
    return Parent ? Parent->GetKeyID(KeyName) : FBlackboard::InvalidKey;
}

bool UBlackboardData::CheckKeys(FString& OutProblem, int32& OutKeyIndex) const
{
    OutKeyIndex = INDEX_NONE;
    // 254 keys pass, with IDs 0 to 253; 255 are refused, so no key's ID can equal InvalidKey.
    if (GetNumKeys() >= FBlackboard::InvalidKey)
    {
        OutProblem = FString::Printf("%d keys, more than the %d a blackboard holds", GetNumKeys(),
                                     int32(FBlackboard::InvalidKey) - 1);
        return false;
    }
    // Only own keys are walked, so an index reported from here refers to this asset's Keys.
    for (int32 Index = 0; Index < Keys.Num(); ++Index)
    {
        const FName KeyName = Keys[Index].EntryName;
        OutKeyIndex = Index;
        if (KeyName.IsNone())
        {
            OutProblem = "a key needs a name";
            return false;
        }
        // The search returns the first match, so for names A, B, A the fault is reported at index
        // 2, not 0.
        const bool bOwnDuplicate = Keys.IndexOfByPredicate([KeyName](const FBlackboardEntry& Key)
                                                           { return Key.EntryName == KeyName; }) != Index;
        if (bOwnDuplicate || (Parent && Parent->GetKeyID(KeyName) != FBlackboard::InvalidKey))
        {
            OutProblem = "key '" + EscapeText(KeyName.ToString().View()) + "' is defined twice" +
                         (bOwnDuplicate ? FString() : FString(" (its parent has it)"));
            return false;
        }
    }
    // The loop left the last index here; success must not name a key.
    OutKeyIndex = INDEX_NONE;
    return true;
}

namespace
{
// The keys' fields are the reflected properties; the loader then checks that the keys can be told apart.
bool LoadBlackboard(FContentReader& Reader, const FContentPath& Path, const nlohmann::ordered_json& Document,
                    FLoadedPackage& Out)
{
    if (!LoadReflectedAsset(UBlackboardData::StaticClass(), Reader, Path, Document, Out))
    {
        return false;
    }
    UBlackboardData* Asset = static_cast<UBlackboardData*>(Out.Asset.Get());
    FString Problem;
    int32 KeyIndex = INDEX_NONE;
    if (Asset->CheckKeys(Problem, KeyIndex))
    {
        return true;
    }
    // The asset object already exists by now, so it is marked for destruction and dropped from the
    // output before the failure is returned.
    Asset->MarkPendingKill();
    Out.Asset.Reset();
    // A fault of the whole asset is placed on Keys, one of a single key on its name, such as
    // Keys[2].Name.
    return Reader.Fail(KeyIndex == INDEX_NONE ? FString("Keys") : FString::Printf("Keys[%d].Name", KeyIndex),
                       Problem);
}
} // namespace

IMPLEMENT_CONTENT_LOADER(Blackboard, &LoadBlackboard)

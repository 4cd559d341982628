/*
 * Holds the lookups shared by reflected structs and classes, which follow the SuperStruct links up
 * to the root. Each struct stores only its own properties.
 */
#include "engine/object/Field.h"

#include "engine/object/Package.h"

FString UField::GetPathName() const
{
    return Package ? Package->GetName() + "." + GetName() : GetName();
}

bool UStruct::IsChildOf(const UStruct* Base) const
{
    // The walk starts at this struct, so a struct counts as a child of itself; a null Base gives
    // false.
    for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
    {
        if (Struct == Base)
        {
            return true;
        }
    }
    return false;
}

FProperty* UStruct::AddProperty(std::unique_ptr<FProperty> Property)
{
    FProperty* Added = Property.get();
    OwnedProperties.push_back(std::move(Property));
    OwnProperties.Add(Added);
    return Added;
}

TArray<FProperty*> UStruct::GetAllProperties() const
{
    // Inherited properties come first, from the root down, followed by this struct's own.
    TArray<FProperty*> All = SuperStruct ? SuperStruct->GetAllProperties() : TArray<FProperty*>();
    All.Append(OwnProperties);
    return All;
}

FProperty* UStruct::FindPropertyByName(FName PropertyName) const
{
    for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
    {
        // Searches the opposite way, so a property here hides an inherited one of the same name.
        for (FProperty* Property : Struct->OwnProperties)
        {
            if (Property->GetFName() == PropertyName)
            {
                return Property;
            }
        }
    }
    return nullptr;
}

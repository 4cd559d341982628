/*
 * Keeps the list of weighted objects that post-processing blends in, and registers the three
 * structs around it with reflection. Adding and removing go by object identity, and the order of
 * the remaining entries is preserved.
 */
#include "engine/world/PostProcessSettings.h"

#include "engine/object/Reflection.h"

IMPLEMENT_STRUCT(FWeightedBlendable, "/Script/Engine")

void FWeightedBlendable::RegisterReflection(TStructBuilder<FWeightedBlendable>& Builder)
{
    Builder.Property("Weight", &FWeightedBlendable::Weight, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("Object", &FWeightedBlendable::Object, UP::EditAnywhere | UP::BlueprintReadWrite);
}

IMPLEMENT_STRUCT(FWeightedBlendables, "/Script/Engine")

void FWeightedBlendables::RegisterReflection(TStructBuilder<FWeightedBlendables>& Builder)
{
    Builder.Property("Array", &FWeightedBlendables::Array, UP::EditAnywhere | UP::BlueprintReadWrite);
}

IMPLEMENT_STRUCT(FPostProcessSettings, "/Script/Engine")

void FPostProcessSettings::RegisterReflection(TStructBuilder<FPostProcessSettings>& Builder)
{
    Builder.Property("WeightedBlendables", &FPostProcessSettings::WeightedBlendables,
                     UP::EditAnywhere | UP::BlueprintReadWrite);
}

void FPostProcessSettings::AddBlendable(UObject* InBlendableObject, float InWeight)
{
    // A null object never gets an entry through this method.
    if (!InBlendableObject)
    {
        return;
    }
    TArray<FWeightedBlendable>& Entries = WeightedBlendables.Array;
    if (FWeightedBlendable* Existing =
            Entries.FindByPredicate([InBlendableObject](const FWeightedBlendable& Entry)
                                    { return Entry.Object == InBlendableObject; }))
    {
        // The entry keeps its place, so changing a weight does not alter the blending order. The
        // weight is stored as given, without clamping: adding M at 0.3 and then at 0.8 leaves one
        // entry at 0.8.
        Existing->Weight = InWeight;
        return;
    }
    Entries.Add(FWeightedBlendable{InWeight, InBlendableObject});
}

void FPostProcessSettings::RemoveBlendable(UObject* InBlendableObject)
{
    // The array can be edited directly and may hold entries without an object; this return keeps a
    // null argument from matching and removing them.
    if (!InBlendableObject)
    {
        return;
    }
    WeightedBlendables.Array.RemoveAll([InBlendableObject](const FWeightedBlendable& Entry)
                                       { return Entry.Object == InBlendableObject; });
}

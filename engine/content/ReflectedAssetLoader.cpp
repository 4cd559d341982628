/*
 * Builds an asset object from a JSON document in two stages. The values are first imported into a
 * separate collection; only when the reader holds no errors is the object constructed and the
 * collection applied to it. A document with errors therefore constructs nothing and leaves Out
 * untouched.
 */
#include "engine/content/ReflectedAssetLoader.h"

#include "engine/content/ContentPath.h"
#include "engine/content/ContentReader.h"
#include "engine/content/PropertyValueImport.h"
#include "engine/object/ObjectGlobals.h"

bool LoadReflectedAsset(UClass* Class, FContentReader& Reader, const FContentPath& Path,
                        const nlohmann::ordered_json& Document, FLoadedPackage& Out)
{
    FObjectPropertyValues Values;
    FPropertyValueImport(Reader, EPropertyEditContext::ClassDefaults,
                         FPropertyValueImport::CollectInto(Values))
        .ImportProperties(*Class, Document, FString(), NAME_None, "Kind");
    if (Reader.HasErrors())
    {
        return false;
    }
    UObject* Asset = StaticConstructObject({Class, nullptr, FName(Path.AssetName), RF_Public});
    if (!Asset)
    {
        return Reader.Fail("Kind", "class " + Class->GetName() + " cannot be made");
    }
    Values.ApplyTo(Asset);
    Out.Asset = Asset;
    return true;
}

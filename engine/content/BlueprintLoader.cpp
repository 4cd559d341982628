#include "engine/content/ContentFunctions.h"
#include "engine/content/ContentLoaders.h"
#include "engine/content/ContentPath.h"
#include "engine/content/ContentReader.h"
#include "engine/content/PropertyValueImport.h"
#include "engine/core/TextEscape.h"
#include "engine/object/Class.h"
#include "engine/object/Package.h"

// A Blueprint: {"Kind": "Blueprint", "ParentClass": class path, "Defaults": {...}, "Components": {...},
// "Events": {"EventName": "ContentFunctionName"}} generates the class "<Asset>_C".
namespace
{
UClass* ReadParentClass(FContentReader& Reader, const nlohmann::ordered_json& Document)
{
    const nlohmann::ordered_json* Value = Reader.Require(Document, FString(), "ParentClass");
    TSubclassOf<UObject> Parent;
    if (!Value || !Reader.Import(*Value, "ParentClass", Parent))
    {
        return nullptr;
    }
    if (!Parent)
    {
        Reader.Fail("ParentClass", "a Blueprint needs a parent class");
    }
    else if (Parent->HasAnyClassFlags(CLASS_Interface) || !Parent->GetDefaultObject())
    {
        Reader.Fail("ParentClass", "class " + Parent->GetName() + " is abstract");
        return nullptr;
    }
    return Parent;
}

// The class's override of the parent's event runs the content function.
void AddEventImplementation(FContentReader& Reader, UClass& Class, const FString& Field,
                            const FString& EventName, const nlohmann::ordered_json& Value)
{
    FName FunctionName;
    if (!Reader.Import(Value, Field, FunctionName))
    {
        return;
    }
    const UFunction* Event = Class.GetSuperClass()->FindFunctionByName(FName(EventName));
    const FContentFunction* Implementation = FContentFunctions::Find(FunctionName);
    if (!Event || !Event->HasAnyFunctionFlags(FUNC_BlueprintEvent))
    {
        Reader.Fail(Field, Class.GetSuperClass()->GetName() + " has no event '" +
                               EscapeText(EventName.View()) + "'");
        return;
    }
    if (!Implementation)
    {
        Reader.Fail(Field,
                    "no content function '" + EscapeText(FunctionName.ToString().View()) + "' is registered");
        return;
    }
    UFunction* Override = Class.AddFunction(Event->DuplicateSignature(Class.GetPackage()));
    Override->SetNativeFunction(
        [Override, Function = *Implementation](UObject* Self, void* Parms)
        {
            FScriptParams Params(*Override, Parms);
            Function(Self, Params);
        });
}

bool LoadBlueprint(FContentReader& Reader, const FContentPath& Path, const nlohmann::ordered_json& Document,
                   FLoadedPackage& Out)
{
    Reader.ExpectFields(Document, FString(), {"Kind", "ParentClass", "Defaults", "Components", "Events"});
    UClass* Parent = ReadParentClass(Reader, Document);
    if (!Parent)
    {
        return false;
    }
    UPackage* Package = UPackage::FindOrCreate(FName(Path.PackagePath));
    auto Class = std::make_unique<UClass>(FName(GetGeneratedClassName(Path.AssetName)), Package, Parent,
                                          CLASS_CompiledFromBlueprint, nullptr);
    const FPropertyValueImport Import(Reader, EPropertyEditContext::ClassDefaults,
                                      FPropertyValueImport::CollectInto(Class->GetContentDefaults()));
    if (const auto Defaults = Document.find("Defaults"); Defaults != Document.end())
    {
        Import.ImportProperties(*Parent, *Defaults, "Defaults");
    }
    if (const auto Components = Document.find("Components"); Components != Document.end())
    {
        Import.ImportComponents(*Parent->GetDefaultObject(), *Components, "Components");
    }
    if (const auto Events = Document.find("Events");
        Events != Document.end() && Reader.ExpectObject(*Events, "Events"))
    {
        for (auto It = Events->begin(); It != Events->end(); ++It)
        {
            AddEventImplementation(Reader, *Class, JoinField("Events", FString(It.key())), FString(It.key()),
                                   It.value());
        }
    }
    if (Reader.HasErrors())
    {
        return false;
    }
    Out.Class = Class.get();
    Package->Add(std::move(Class));
    Out.Class->GetDefaultObject();
    return true;
}
} // namespace

IMPLEMENT_CONTENT_LOADER(Blueprint, &LoadBlueprint)

/*
 * Turns a Blueprint document into a generated class. LoadBlueprint resolves the parent, creates
 * the class, collects defaults and component values, then adds functions for events and custom
 * events, each running a registered content function. Helpers report mistakes to the shared reader
 * and mostly carry on, so one load can show several errors. Only when the reader has none is the
 * class handed to its package.
 */
#include "engine/content/ContentFunctions.h"
#include "engine/content/ContentLoaders.h"
#include "engine/content/ContentPath.h"
#include "engine/content/ContentReader.h"
#include "engine/content/PropertyValueImport.h"
#include "engine/core/TextEscape.h"
#include "engine/object/Class.h"
#include "engine/object/Package.h"

// A Blueprint: {"Kind": "Blueprint", "ParentClass": class path, "Defaults": {...}, "Components": {...},
// "Events": {"EventName": "ContentFunctionName"}, "CustomEvents": {"Name": {"Signature": delegate signature
// path, "Function": "ContentFunctionName"}}} generates the class "<Asset>_C". A custom event is a new
// function of the class with the parameters of the signature, which delegates of that signature bind by name.
namespace
{
// Null means that the load cannot go on, and the reader has then been given the reason. It is the
// one mistake LoadBlueprint stops at immediately, because the class and its defaults are built
// from the parent.
UClass* ReadParentClass(FContentReader& Reader, const nlohmann::ordered_json& Document)
{
    const nlohmann::ordered_json* Value = Reader.Require(Document, FString(), "ParentClass");
    TSubclassOf<UObject> Parent;
    if (!Value || !Reader.Import(*Value, "ParentClass", Parent))
    {
        return nullptr;
    }
    // An import can succeed and still yield no class, so this needs its own error; the null Parent
    // is then returned below.
    if (!Parent)
    {
        Reader.Fail("ParentClass", "a Blueprint needs a parent class");
    }
    else if (Parent->HasAnyClassFlags(CLASS_Interface) || !Parent->GetDefaultObject())
    {
        // Reached for interfaces and for classes without a default object. LoadBlueprint
        // dereferences the parent's default object when it imports components, so such a parent
        // must not get through.
        Reader.Fail("ParentClass", "class " + Parent->GetName() + " is abstract");
        return nullptr;
    }
    return Parent;
}

// The content function of that name, from the field's value; null, with the reader's error, when there is
// none.
const FContentFunction* ReadContentFunction(FContentReader& Reader, const nlohmann::ordered_json& Value,
                                            const FString& Field)
{
    FName FunctionName;
    if (!Reader.Import(Value, Field, FunctionName))
    {
        return nullptr;
    }
    const FContentFunction* Implementation = FContentFunctions::Find(FunctionName);
    if (!Implementation)
    {
        Reader.Fail(Field,
                    "no content function '" + EscapeText(FunctionName.ToString().View()) + "' is registered");
    }
    return Implementation;
}

// Gives the class a function with this signature whose body is the content function. The class
// takes over the signature, so the code goes on with the pointer that AddFunction returns.
void AddContentFunction(UClass& Class, std::unique_ptr<UFunction> Signature,
                        const FContentFunction& Implementation)
{
    UFunction* Function = Class.AddFunction(std::move(Signature));
    // The implementation is captured by value, so the function keeps its own copy. The captured
    // Function describes the parameters, which lets FScriptParams make sense of the untyped Parms
    // block on each call.
    Function->SetNativeFunction(
        [Function, Implementation](UObject* Self, void* Parms)
        {
            FScriptParams Params(*Function, Parms);
            Implementation(Self, Params);
        });
}

// The class's override of the parent's event runs the content function.
void AddEventImplementation(FContentReader& Reader, UClass& Class, const FString& Field,
                            const FString& EventName, const nlohmann::ordered_json& Value)
{
    // Looked up on the parent class, not on the new one, so that only an inherited event can be
    // overridden. A function that exists but is not a Blueprint event is refused with the same
    // error as an unknown name.
    const UFunction* Event = Class.GetSuperClass()->FindFunctionByName(FName(EventName));
    if (!Event || !Event->HasAnyFunctionFlags(FUNC_BlueprintEvent))
    {
        Reader.Fail(Field, Class.GetSuperClass()->GetName() + " has no event '" +
                               EscapeText(EventName.View()) + "'");
        return;
    }
    if (const FContentFunction* Implementation = ReadContentFunction(Reader, Value, Field))
    {
        // The override copies the event's own signature, so it takes the same parameters as the
        // event it replaces.
        AddContentFunction(Class, Event->DuplicateSignature(Class.GetPackage()), *Implementation);
    }
}

const UFunction* ReadDelegateSignature(FContentReader& Reader, const nlohmann::ordered_json& Value,
                                       const FString& Field)
{
    FString Path;
    if (!Reader.Import(Value, Field, Path))
    {
        return nullptr;
    }
    // The cast gives null both for a path that finds nothing and for a type that is not a
    // function, so one check covers both. Ordinary functions are then ruled out by the delegate
    // flag.
    const UFunction* Signature = dynamic_cast<const UFunction*>(FindTypeByPath(Path));
    if (!Signature || !Signature->HasAnyFunctionFlags(FUNC_Delegate))
    {
        Reader.Fail(Field, "no delegate signature '" + EscapeText(Path.View()) + "'");
        return nullptr;
    }
    return Signature;
}

void AddCustomEvent(FContentReader& Reader, UClass& Class, const FString& Field, const FString& EventName,
                    const nlohmann::ordered_json& Value)
{
    if (!Reader.ExpectObject(Value, Field))
    {
        return;
    }
    Reader.ExpectFields(Value, Field, {"Signature", "Function"});
    // Both fields are read before either result is judged, so a wrong signature and a wrong
    // function name are reported in the same load.
    const nlohmann::ordered_json* SignatureValue = Reader.Require(Value, Field, "Signature");
    const nlohmann::ordered_json* FunctionValue = Reader.Require(Value, Field, "Function");
    const UFunction* Signature =
        SignatureValue ? ReadDelegateSignature(Reader, *SignatureValue, JoinField(Field, "Signature"))
                       : nullptr;
    const FContentFunction* Implementation =
        FunctionValue ? ReadContentFunction(Reader, *FunctionValue, JoinField(Field, "Function")) : nullptr;
    // Its parent's functions and the events it overrides are taken already.
    if (Class.FindFunctionByName(FName(EventName)))
    {
        Reader.Fail(Field, "a function '" + EscapeText(EventName.View()) + "' exists already");
        return;
    }
    // If either is null, its error has been reported already, so there is nothing more to say
    // here.
    if (Signature && Implementation)
    {
        // The copy takes the delegate's parameters but the custom event's name.
        // FUNC_BlueprintEvent is the flag AddEventImplementation asks for before it accepts an
        // override.
        AddContentFunction(Class,
                           Signature->DuplicateSignatureAs(FName(EventName), Class.GetPackage(),
                                                           FUNC_Event | FUNC_BlueprintEvent),
                           *Implementation);
    }
}

// Each entry of the object at that field, by name.
template <class FAdd>
void ForEachEntry(FContentReader& Reader, const nlohmann::ordered_json& Document, const char* Field,
                  FAdd&& Add)
{
    const auto Entries = Document.find(Field);
    // A missing section is fine and simply has no entries; one that is present but not an object
    // is an error.
    if (Entries == Document.end() || !Reader.ExpectObject(*Entries, Field))
    {
        return;
    }
    for (auto It = Entries->begin(); It != Entries->end(); ++It)
    {
        Add(JoinField(Field, FString(It.key())), FString(It.key()), It.value());
    }
}

bool LoadBlueprint(FContentReader& Reader, const FContentPath& Path, const nlohmann::ordered_json& Document,
                   FLoadedPackage& Out)
{
    Reader.ExpectFields(Document, FString(),
                        {"Kind", "ParentClass", "Defaults", "Components", "Events", "CustomEvents"});
    UClass* Parent = ReadParentClass(Reader, Document);
    if (!Parent)
    {
        return false;
    }
    UPackage* Package = UPackage::FindOrCreate(FName(Path.PackagePath));
    auto Class = std::make_unique<UClass>(FName(GetGeneratedClassName(Path.AssetName)), Package, Parent,
                                          CLASS_CompiledFromBlueprint, nullptr);
    // Defaults and components are read against the parent, since the new class gets functions here
    // but no properties of its own. The values are collected for the new class's content defaults.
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
    ForEachEntry(
        Reader, Document, "Events",
        [&Reader, &Class](const FString& Field, const FString& Name, const nlohmann::ordered_json& Value)
        { AddEventImplementation(Reader, *Class, Field, Name, Value); });
    ForEachEntry(
        Reader, Document, "CustomEvents",
        [&Reader, &Class](const FString& Field, const FString& Name, const nlohmann::ordered_json& Value)
        { AddCustomEvent(Reader, *Class, Field, Name, Value); });
    // Errors from all sections above end the load here. The class still belongs to the local
    // pointer, so returning destroys it and the package never receives it.
    if (Reader.HasErrors())
    {
        return false;
    }
    // Taken before the move, which leaves Class empty.
    Out.Class = Class.get();
    Package->Add(std::move(Class));
    // Called for its effect, as the result is unused: the default object is asked for only now
    // that the defaults, components and functions are in place and the class is in its package.
    Out.Class->GetDefaultObject();
    return true;
}
} // namespace

IMPLEMENT_CONTENT_LOADER(Blueprint, &LoadBlueprint)

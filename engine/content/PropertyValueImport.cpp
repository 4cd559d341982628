/*
 * Walks JSON objects and turns each member into a typed value for a property of a class, handing
 * every value that imports to the sink. ImportComponents resolves each key to a default subobject
 * and passes its settings on to ImportProperties, which does the value work for objects and
 * components alike. The two share only the reader, which gathers the errors, and the sink, so a
 * bad member is reported and the loop moves on.
 */
#include "engine/content/PropertyValueImport.h"

#include "engine/content/ContentReader.h"
#include "engine/core/TextEscape.h"
#include "engine/object/Class.h"
#include "engine/object/Object.h"

FPropertyValueImport::FSink FPropertyValueImport::CollectInto(FObjectPropertyValues& Values)
{
    // The sink holds a reference to Values, so Values must outlive it.
    return [&Values](FImportedValue&& Imported)
    {
        if (Imported.SubobjectName.IsNone())
        {
            Values.AddValue(std::move(Imported.Value));
        }
        else
        {
            Values.AddSubobjectValue(Imported.SubobjectName, std::move(Imported.Value));
        }
    };
}

void FPropertyValueImport::ImportProperties(const UClass& Class, const nlohmann::ordered_json& Values,
                                            const FString& Field, FName SubobjectName,
                                            const char* NotAProperty) const
{
    if (!Reader.ExpectObject(Values, Field))
    {
        return;
    }
    TArray<const FProperty*> Given;
    for (auto It = Values.begin(); It != Values.end(); ++It)
    {
        // The match is exact, case included: with "Kind" skipped, a member "kind" is still looked
        // up as a property.
        if (NotAProperty && It.key() == NotAProperty)
        {
            continue;
        }
        const FString ValueField = JoinField(Field, FString(It.key()));
        const FProperty* Property = Class.FindPropertyByName(FName(It.key()));
        FString Reason;
        if (!Property)
        {
            Reader.Fail(ValueField, Class.GetName() + " has no property '" + EscapeText(It.key()) + "'");
        }
        else if (Given.Contains(Property))
        {
            // Property names ignore case: "hp" after "HP" would silently replace its value.
            Reader.Fail(ValueField,
                        "property " + Property->GetName() + " of " + Class.GetName() + " is given already");
        }
        else if (!CanContentEditProperty(*Property, EditContext, Reason))
        {
            Reader.Fail(ValueField,
                        "property " + Property->GetName() + " of " + Class.GetName() + " " + Reason);
        }
        else
        {
            // Noted before the import, so a second member for the same property is an error even
            // when the first value had the wrong type.
            Given.Add(Property);
            FPropertyValue Value{Property, std::make_shared<FValueBuffer>(Property->GetType())};
            if (Reader.ImportValue(Property->GetType(), Value.Value->GetData(), It.value(), ValueField))
            {
                // Source and Field are references, and ValueField dies at the end of this pass, so
                // a sink must copy what it wants to keep.
                Sink(FImportedValue{SubobjectName, std::move(Value), It.value(), ValueField});
            }
        }
    }
}

void FPropertyValueImport::ImportComponents(const UObject& Template, const nlohmann::ordered_json& Components,
                                            const FString& Field) const
{
    if (!Reader.ExpectObject(Components, Field))
    {
        return;
    }
    for (auto It = Components.begin(); It != Components.end(); ++It)
    {
        const FString ComponentField = JoinField(Field, FString(It.key()));
        const FName ComponentName(It.key());
        if (const UObject* Component = Template.GetDefaultSubobjectByName(ComponentName))
        {
            // The settings are matched against the component's own class, not the template's.
            ImportProperties(*Component->GetClass(), It.value(), ComponentField, ComponentName);
        }
        else
        {
            Reader.Fail(ComponentField,
                        Template.GetClass()->GetName() + " has no component '" + EscapeText(It.key()) + "'");
        }
    }
}

#pragma once

#include "engine/core/Name.h"
#include "engine/object/Property.h"
#include "engine/object/PropertyValues.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>

class FContentReader;
class UClass;
class UObject;

// Imports content's property values ({"HP": 100}) and component settings ({"Mesh": {"bVisible": false}})
// for objects of a class, each value once, through its property's type. Unknown properties and
// components, values of the wrong type and properties that content may not set in the edit context are
// errors of the reader, naming the field; the import goes on with the other values.
class FPropertyValueImport
{
public:
    // A value that imported: for the object itself (no subobject name) or for one of its components.
    struct FImportedValue
    {
        FName SubobjectName;
        FPropertyValue Value;
        const nlohmann::ordered_json& Source;
        const FString& Field;
    };
    using FSink = std::function<void(FImportedValue&& Imported)>;

    FPropertyValueImport(FContentReader& InReader, EPropertyEditContext InEditContext, FSink InSink)
        : Reader(InReader), EditContext(InEditContext), Sink(std::move(InSink))
    {
    }

    // A sink that adds each value to the values that content classes and assets apply to new objects.
    static FSink CollectInto(FObjectPropertyValues& Values);

    // A property may be given once (its name ignoring case); NotAProperty names a member of Values that is
    // something else (an asset's "Kind").
    void ImportProperties(const UClass& Class, const nlohmann::ordered_json& Values, const FString& Field,
                          FName SubobjectName = NAME_None, const char* NotAProperty = nullptr) const;
    // The components are the default subobjects of the template (a class-default object) by name.
    void ImportComponents(const UObject& Template, const nlohmann::ordered_json& Components,
                          const FString& Field) const;

private:
    FContentReader& Reader;
    EPropertyEditContext EditContext;
    FSink Sink;
};

/*
 * Does the part of importing, exporting and visiting values that needs no C++ type, so that the
 * templates in the header stay thin. Importers check the JSON type first, then the meaning, and
 * write Out only when both hold; structures are the exception, as they are written field by field.
 * Failures go through the context's Fail, which stores the message with the field path. Structures
 * call back into each field's FPropertyType, and that recursion handles nesting.
 */
#include "engine/object/PropertyTypes.h"

#include "engine/core/TextEscape.h"

// Returns false in every case, so that an importer can report and leave in one statement. With the
// path "Points[2].X" the error reads "Points[2].X: expected a number, got a string"; with an empty
// path it is the message alone.
bool FPropertyImportContext::Fail(const FString& Message)
{
    Error = FieldPath.IsEmpty() ? Message : FieldPath + ": " + Message;
    return false;
}

FString DescribeJsonType(const nlohmann::ordered_json& Value)
{
    switch (Value.type())
    {
    case nlohmann::ordered_json::value_t::null:
        return "null";
    case nlohmann::ordered_json::value_t::boolean:
        return "a boolean";
    case nlohmann::ordered_json::value_t::string:
        return "a string";
    case nlohmann::ordered_json::value_t::array:
        return "an array";
    case nlohmann::ordered_json::value_t::object:
        return "an object";
    case nlohmann::ordered_json::value_t::number_float:
        return "a number with a fraction";
    // Signed and unsigned integers are separate JSON types in the library; both land here.
    default:
        return "an integer";
    }
}

bool FailWrongType(FPropertyImportContext& Context, const char* Expected, const nlohmann::ordered_json& Value)
{
    return Context.Fail(FString::Printf("expected %s, got %s", Expected, *DescribeJsonType(Value)));
}

bool ImportEnumValue(const UEnum* Enum, int64& Out, const nlohmann::ordered_json& Value,
                     FPropertyImportContext& Context)
{
    if (Value.is_string())
    {
        const int64 Found = Enum->GetValueByName(FString(Value.get<std::string>()));
        if (Found == INDEX_NONE)
        {
            return Context.Fail(FString::Printf("'%s' is not an enumerator of %s",
                                                *EscapeText(Value.get<std::string>()), *Enum->GetName()));
        }
        Out = Found;
        return true;
    }
    // A number with a fraction part, even 2.0, is stored as a float and falls through to the type
    // error.
    if (Value.is_number_integer())
    {
        if (!Enum->IsValidEnumValue(Value.get<int64>()))
        {
            return Context.Fail(
                FString::Printf("%s is not a value of %s", Value.dump().c_str(), *Enum->GetName()));
        }
        Out = Value.get<int64>();
        return true;
    }
    return FailWrongType(Context, "an enumerator name", Value);
}

bool ImportObjectReference(const UClass* Class, UObject*& Out, const nlohmann::ordered_json& Value,
                           FPropertyImportContext& Context)
{
    // Null is handled before the resolver is needed, so a reference can be cleared in a context
    // that has none.
    if (Value.is_null())
    {
        Out = nullptr;
        return true;
    }
    if (!Value.is_string())
    {
        return FailWrongType(Context, "an object path", Value);
    }
    if (!Context.Resolver)
    {
        return Context.Fail("object references cannot be resolved here");
    }
    FString Error;
    UObject* Object = Context.Resolver->ResolveObject(FString(Value.get<std::string>()), Class, Error);
    if (!Object)
    {
        return Context.Fail(Error);
    }
    // The resolver was given the class, but its answer is checked again: the typed caller casts
    // the result with static_cast, which would be undefined for an object of another class.
    if (!Object->IsA(Class))
    {
        return Context.Fail(FString::Printf("'%s' is a %s, not a %s", *EscapeText(Value.get<std::string>()),
                                            *Object->GetClass()->GetName(), *Class->GetName()));
    }
    Out = Object;
    return true;
}

FString ExportObjectReference(const UObject* Object)
{
    return Object ? Object->GetPathName() : FString("None");
}

bool ImportClassReference(const UClass* BaseClass, UClass*& Out, const nlohmann::ordered_json& Value,
                          FPropertyImportContext& Context)
{
    if (Value.is_null())
    {
        Out = nullptr;
        return true;
    }
    if (!Value.is_string())
    {
        return FailWrongType(Context, "a class path", Value);
    }
    if (!Context.Resolver)
    {
        return Context.Fail("class references cannot be resolved here");
    }
    FString Error;
    UClass* Class = Context.Resolver->ResolveClass(FString(Value.get<std::string>()), BaseClass, Error);
    if (!Class)
    {
        return Context.Fail(Error);
    }
    // The base class itself passes as well as its subclasses, by the usual meaning of IsChildOf.
    if (!Class->IsChildOf(BaseClass))
    {
        return Context.Fail(FString::Printf("class '%s' is not a %s", *EscapeText(Value.get<std::string>()),
                                            *BaseClass->GetName()));
    }
    Out = Class;
    return true;
}

// Writes straight into Out, so a failure can leave some fields set. TPropertyType::ImportValue
// hides this by passing a temporary. Fields that the JSON leaves out keep what Out held on entry.
bool ImportStructFields(const UScriptStruct* Struct, void* Out, const nlohmann::ordered_json& Value,
                        FPropertyImportContext& Context)
{
    if (!Value.is_object())
    {
        return FailWrongType(Context, "an object of fields", Value);
    }
    for (auto It = Value.begin(); It != Value.end(); ++It)
    {
        const FProperty* Field = Struct->FindPropertyByName(FName(It.key()));
        if (!Field)
        {
            return Context.Fail(
                FString::Printf("%s has no field '%s'", *Struct->GetName(), *EscapeText(It.key())));
        }
        // The path is put back only after a success. A failure leaves it at the field that failed,
        // so a context must have its path reset before it is used again.
        const FString Outer = Context.FieldPath;
        Context.FieldPath += "." + Field->GetName();
        if (!Field->GetType().ImportValue(Field->ContainerPtrToValuePtr(Out), It.value(), Context))
        {
            return false;
        }
        Context.FieldPath = Outer;
    }
    return true;
}

// Gives text such as "(X=1,Y=2)", or "()" for a structure without fields. Strings go in as they
// are, without quotes or escapes.
FString ExportStructFields(const UScriptStruct* Struct, const void* Value)
{
    FString Text = "(";
    bool bFirst = true;
    for (const FProperty* Field : Struct->GetAllProperties())
    {
        Text += (bFirst ? FString() : FString(",")) + Field->GetName() + "=" +
                Field->GetType().ExportText(Field->ContainerPtrToValuePtr(Value));
        bFirst = false;
    }
    return Text + ")";
}

void VisitStructReferences(const UScriptStruct* Struct, void* Value, const FObjectReferenceVisitor& Visitor)
{
    for (const FProperty* Field : Struct->GetAllProperties())
    {
        // Called for each field without asking first: a type without references does nothing here,
        // and a nested structure comes back to this function.
        Field->GetType().VisitObjectReferences(Field->ContainerPtrToValuePtr(Value), Visitor);
    }
}

// The reasons have no subject, so a caller can put the property's name before them. OutReason is
// left alone when the answer is true.
bool CanContentEditProperty(const FProperty& Property, EPropertyEditContext Context, FString& OutReason)
{
    // CPF_EditConst wins over CPF_Edit: a property with both is refused in either context.
    if (!Property.HasAnyPropertyFlags(CPF_Edit) || Property.HasAnyPropertyFlags(CPF_EditConst))
    {
        OutReason = "is not editable";
        return false;
    }
    if (Context == EPropertyEditContext::Instance && Property.HasAnyPropertyFlags(CPF_DisableEditOnInstance))
    {
        OutReason = "is editable on class defaults only";
        return false;
    }
    if (Context == EPropertyEditContext::ClassDefaults &&
        Property.HasAnyPropertyFlags(CPF_DisableEditOnTemplate))
    {
        OutReason = "is editable on instances only";
        return false;
    }
    return true;
}

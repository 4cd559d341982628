/*
 * Builds the type-erased FPropertyType of a C++ type from compile-time traits. PropertyTypeOf<T>()
 * makes one TPropertyType<T>, which forwards naming, import, export and reference visits to
 * TPropertyTraits<T>, chosen by specialization. Container traits call the traits of their elements
 * directly, while structures go through the reflected fields and so back to FPropertyType.
 * ImportValue fills a temporary and moves it into place only on success, and the traits rely on
 * this: they may leave their output half written when they fail.
 */
#pragma once

// The value operations of every reflected C++ type, chosen by traits: PropertyTypeOf<T>() is the one
// FPropertyType of T, the same object in every translation unit.

#include "engine/core/Array.h"
#include "engine/core/Map.h"
#include "engine/core/Set.h"
#include "engine/core/TextEscape.h"
#include "engine/object/Class.h"
#include "engine/object/Enum.h"
#include "engine/object/EnumAsByte.h"
#include "engine/object/Object.h"
#include "engine/object/Property.h"
#include "engine/object/ScriptStruct.h"
#include "engine/object/SubclassOf.h"
#include "engine/object/WeakObjectPtr.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

// Left undefined, so a type without a specialization fails to compile. A specialization must give
// Kind, bHasReferences, CPPType, Import and Export, and also Visit when bHasReferences is true.
// PropertyClass, Struct and Enum are optional. Enable lets a specialization cover a whole family
// of types by a condition.
template <class T, class Enable = void> struct TPropertyTraits;

template <class T> const FPropertyType& PropertyTypeOf();

// Content's JSON type names, for error messages.
FString DescribeJsonType(const nlohmann::ordered_json& Value);
// Returns false in every case, with an error such as "expected an integer, got a string".
bool FailWrongType(FPropertyImportContext& Context, const char* Expected,
                   const nlohmann::ordered_json& Value);

// Sets Out from a number of content when the number fits T's range (a float cannot hold 1e300).
template <class T> bool ImportFloatingPoint(T& Out, double Value, FPropertyImportContext& Context)
{
    // Compared as double, before the cast, because converting a value beyond T's range is
    // undefined. Only size is checked: 0.1 is rounded to the nearest float, and 1e-300 becomes 0.
    if (std::abs(Value) > double(std::numeric_limits<T>::max()))
    {
        return Context.Fail(FString::Printf("%g is out of range for %s", Value,
                                            sizeof(T) == sizeof(float) ? "float" : "double"));
    }
    Out = T(Value);
    return true;
}

// Works on untyped memory: each void pointer must really point at a T, or at raw room for one in
// Construct, since nothing here can check it.
template <class T> class TPropertyType final : public FPropertyType
{
    using Traits = TPropertyTraits<T>;

public:
    EPropertyKind GetKind() const override { return Traits::Kind; }
    FString GetCPPType() const override { return Traits::CPPType(); }
    size_t GetSize() const override { return sizeof(T); }
    size_t GetAlignment() const override { return alignof(T); }
    // The parentheses value-initialize, so numbers start at zero and pointers at null. Dest must
    // be unused memory of GetSize bytes at GetAlignment.
    void Construct(void* Dest) const override { new (Dest) T(); }
    // Ends the value's life but does not release its memory, which belongs to the caller.
    void Destruct(void* Dest) const override { static_cast<T*>(Dest)->~T(); }
    // Assigns, so Dest must already hold a constructed value; raw memory needs Construct first.
    void Copy(void* Dest, const void* Src) const override
    {
        *static_cast<T*>(Dest) = *static_cast<const T*>(Src);
    }
    bool Identical(const void* A, const void* B) const override
    {
        if constexpr (std::equality_comparable<T>)
        {
            return *static_cast<const T*>(A) == *static_cast<const T*>(B);
        }
        else
        {
            // Without an operator== nothing can be proved equal, so even a value compared with
            // itself counts as different.
            return false;
        }
    }
    bool ImportValue(void* Dest, const nlohmann::ordered_json& Value,
                     FPropertyImportContext& Context) const override
    {
        // A fresh value has two effects. A failed import leaves Dest as it was, and a good one
        // replaces it whole: importing {"X":1} over a structure with X=5 and Y=7 gives X=1 and the
        // default Y, not 7. Container imports also count on starting empty, as they only add.
        T Imported{};
        if (!Traits::Import(Imported, Value, Context))
        {
            return false;
        }
        *static_cast<T*>(Dest) = std::move(Imported);
        return true;
    }
    FString ExportText(const void* Src) const override { return Traits::Export(*static_cast<const T*>(Src)); }
    void VisitObjectReferences(void* Value, const FObjectReferenceVisitor& Visitor) const override
    {
        // Traits without references have no Visit, so the call must not even be compiled for them.
        if constexpr (Traits::bHasReferences)
        {
            Traits::Visit(*static_cast<T*>(Value), Visitor);
        }
    }
    bool ContainsObjectReferences() const override { return Traits::bHasReferences; }
    const UClass* GetPropertyClass() const override
    {
        // Asks at compile time whether the traits have this member. Traits without it give null,
        // so plain value types need no stub; GetStruct and GetEnum work the same way.
        if constexpr (requires { Traits::PropertyClass(); })
        {
            return Traits::PropertyClass();
        }
        return nullptr;
    }
    const UScriptStruct* GetStruct() const override
    {
        if constexpr (requires { Traits::Struct(); })
        {
            return Traits::Struct();
        }
        return nullptr;
    }
    const UEnum* GetEnum() const override
    {
        if constexpr (requires { Traits::Enum(); })
        {
            return Traits::Enum();
        }
        return nullptr;
    }
};

template <class T> const FPropertyType& PropertyTypeOf()
{
    // Never destroyed: values held by other static objects (content defaults) use it until the very end.
    static const TPropertyType<T>* const Type = new TPropertyType<T>();
    return *Type;
}

// Traits shared by value types that hold no object reference.
struct FPlainValueTraits
{
    // Turns off the visit in TPropertyType and in array or map traits that hold such a type as
    // their value.
    static constexpr bool bHasReferences = false;
};

template <> struct TPropertyTraits<bool> : FPlainValueTraits
{
    static constexpr EPropertyKind Kind = EPropertyKind::Bool;
    static FString CPPType() { return "bool"; }
    static bool Import(bool& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        // Strict: 0, 1 and "true" are refused.
        if (!Value.is_boolean())
        {
            return FailWrongType(Context, "true or false", Value);
        }
        Out = Value.get<bool>();
        return true;
    }
    static FString Export(bool Value) { return Value ? "true" : "false"; }
};

// One specialization serves each integer width and sign. bool is integral too, but has its own
// traits above, since it takes different JSON.
template <class T>
struct TPropertyTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : FPlainValueTraits
{
    static constexpr EPropertyKind Kind = EPropertyKind::Integer;
    static FString CPPType()
    {
        // The name is made from sign and size: a signed type of 4 bytes gives "int32", an unsigned
        // one of 1 byte "uint8".
        return FString(std::is_signed_v<T> ? "int" : "uint") + FString::FromInt(int64(sizeof(T) * 8));
    }
    static bool Import(T& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        // True for signed and unsigned JSON integers alike, but not for 3.0, which is stored as a
        // float.
        if (!Value.is_number_integer())
        {
            return FailWrongType(Context, "an integer", Value);
        }
        // The JSON parser stores numbers without a minus sign as unsigned, so the first branch
        // covers the full uint64 range. For uint8, 300 fails there because 300 > 255. Negative
        // numbers take the second branch: -1 fails for uint8 because it is below 0, and -129 fails
        // for int8 because it is below -128. Comparing in 64 bits before the cast keeps a value
        // that does not fit from wrapping into one that does.
        const bool bFits =
            Value.is_number_unsigned()
                ? Value.get<uint64>() <= uint64(std::numeric_limits<T>::max())
                : Value.get<int64>() >= int64(std::numeric_limits<T>::min()) &&
                      (std::is_unsigned_v<T> || Value.get<int64>() <= int64(std::numeric_limits<T>::max()));
        if (!bFits)
        {
            return Context.Fail(
                FString::Printf("%s is out of range for %s", Value.dump().c_str(), *CPPType()));
        }
        // Read back in the form it was stored in, so a large unsigned number does not pass through
        // int64.
        Out = Value.is_number_unsigned() ? T(Value.get<uint64>()) : T(Value.get<int64>());
        return true;
    }
    static FString Export(T Value) { return FString::FromInt(int64(Value)); }
};

template <class T>
struct TPropertyTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : FPlainValueTraits
{
    static constexpr EPropertyKind Kind = EPropertyKind::Float;
    static FString CPPType() { return sizeof(T) == 4 ? "float" : "double"; }
    static bool Import(T& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        // Integers are welcome here: 3 is read as 3.0.
        if (!Value.is_number())
        {
            return FailWrongType(Context, "a number", Value);
        }
        return ImportFloatingPoint(Out, Value.get<double>(), Context);
    }
    static FString Export(T Value) { return FString::SanitizeFloat(double(Value)); }
};

template <> struct TPropertyTraits<FString> : FPlainValueTraits
{
    static constexpr EPropertyKind Kind = EPropertyKind::String;
    static FString CPPType() { return "FString"; }
    static bool Import(FString& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        if (!Value.is_string())
        {
            return FailWrongType(Context, "a string", Value);
        }
        Out = FString(Value.get<std::string>());
        return true;
    }
    // The raw text, without quotes, also when it is an element of an exported container.
    static FString Export(const FString& Value) { return Value; }
};

template <> struct TPropertyTraits<FName> : FPlainValueTraits
{
    static constexpr EPropertyKind Kind = EPropertyKind::Name;
    static FString CPPType() { return "FName"; }
    static bool Import(FName& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        // Only a JSON string makes a name; a number is not turned into text.
        if (!Value.is_string())
        {
            return FailWrongType(Context, "a name", Value);
        }
        Out = FName(Value.get<std::string>());
        return true;
    }
    static FString Export(FName Value) { return Value.ToString(); }
};

// Enumerators by registered or short name, or by value.
bool ImportEnumValue(const UEnum* Enum, int64& Out, const nlohmann::ordered_json& Value,
                     FPropertyImportContext& Context);

// Shared by plain enums and by TEnumAsByte, which differ only in how the value is stored. Stored
// is deduced from the argument, so one Import and one Export serve both.
template <class E> struct TEnumPropertyTraits : FPlainValueTraits
{
    static constexpr EPropertyKind Kind = EPropertyKind::Enum;
    static const UEnum* Enum() { return StaticEnum<E>(); }
    static FString CPPType() { return Enum()->GetName(); }
    template <class Stored>
    static bool Import(Stored& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        int64 Imported = 0;
        if (!ImportEnumValue(Enum(), Imported, Value, Context))
        {
            return false;
        }
        // Goes through E first, because the import yields an int64 and the wrapper is built from
        // an enumerator. For a plain enum the outer conversion changes nothing.
        Out = Stored(static_cast<E>(Imported));
        return true;
    }
    template <class Stored> static FString Export(const Stored& Value)
    {
        return Enum()->GetNameByValue(int64(static_cast<E>(Value))).ToString();
    }
};

template <class E> struct TPropertyTraits<E, std::enable_if_t<std::is_enum_v<E>>> : TEnumPropertyTraits<E>
{
};
// The wrapper is a class, so the std::is_enum_v test above does not match it and it needs its own
// specialization.
template <class E> struct TPropertyTraits<TEnumAsByte<E>> : TEnumPropertyTraits<E>
{
};

// Object references by path: content assets, classes' default objects, actors of the same map.
bool ImportObjectReference(const UClass* Class, UObject*& Out, const nlohmann::ordered_json& Value,
                           FPropertyImportContext& Context);
// Gives the object's path, or "None" for null.
FString ExportObjectReference(const UObject* Object);
// Takes a class path, or null to clear the reference. The class must be BaseClass or derive from
// it.
bool ImportClassReference(const UClass* BaseClass, UClass*& Out, const nlohmann::ordered_json& Value,
                          FPropertyImportContext& Context);

// Chosen for pointers to UObject and its subclasses, const or not. The test needs T to be a
// complete type where the traits are used, since a forward declaration does not show its base.
template <class T> struct TPropertyTraits<T*, std::enable_if_t<std::is_base_of_v<UObject, T>>>
{
    static constexpr EPropertyKind Kind = EPropertyKind::Object;
    static constexpr bool bHasReferences = true;
    static const UClass* PropertyClass() { return T::StaticClass(); }
    static FString CPPType() { return PropertyClass()->GetName() + "*"; }
    static bool Import(T*& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        UObject* Object = nullptr;
        if (!ImportObjectReference(PropertyClass(), Object, Value, Context))
        {
            return false;
        }
        // The downcast holds because ImportObjectReference has checked the object with IsA against
        // T's class; null passes through as null.
        Out = static_cast<T*>(Object);
        return true;
    }
    static FString Export(T* Value) { return ExportObjectReference(Value); }
    static void Visit(T*& Value, const FObjectReferenceVisitor& Visitor)
    {
        // A T*& cannot bind to the visitor's UObject*&, so the visitor gets a local copy that is
        // written back afterwards. Without the write-back, clearing a reference would have no
        // effect.
        UObject* Reference = const_cast<std::remove_const_t<T>*>(Value);
        Visitor(Reference);
        // Unchecked: a visitor that puts another object in place of the old one must choose one
        // that is a T.
        Value = static_cast<T*>(Reference);
    }
};

// Counts as holding no references, so the collector's walk passes it by: a weak pointer already
// treats a marked object as gone and needs no clearing.
template <class T> struct TPropertyTraits<TWeakObjectPtr<T>> : FPlainValueTraits
{
    static constexpr EPropertyKind Kind = EPropertyKind::WeakObject;
    static const UClass* PropertyClass() { return T::StaticClass(); }
    static FString CPPType() { return "TWeakObjectPtr<" + PropertyClass()->GetName() + ">"; }
    static bool Import(TWeakObjectPtr<T>& Out, const nlohmann::ordered_json& Value,
                       FPropertyImportContext& Context)
    {
        T* Object = nullptr;
        // Uses the import of the plain pointer, so paths, null and class checks behave the same
        // for both.
        if (!TPropertyTraits<T*>::Import(Object, Value, Context))
        {
            return false;
        }
        Out = Object;
        return true;
    }
    // Get is used, so a pointer whose object is gone is written as "None".
    static FString Export(const TWeakObjectPtr<T>& Value) { return ExportObjectReference(Value.Get()); }
};

// Holds a class rather than an instance, and is not offered to reference visitors. Import accepts
// T's class and its subclasses.
template <class T> struct TPropertyTraits<TSubclassOf<T>> : FPlainValueTraits
{
    static constexpr EPropertyKind Kind = EPropertyKind::Class;
    static const UClass* PropertyClass() { return T::StaticClass(); }
    static FString CPPType() { return "TSubclassOf<" + PropertyClass()->GetName() + ">"; }
    static bool Import(TSubclassOf<T>& Out, const nlohmann::ordered_json& Value,
                       FPropertyImportContext& Context)
    {
        UClass* Class = nullptr;
        if (!ImportClassReference(PropertyClass(), Class, Value, Context))
        {
            return false;
        }
        Out = Class;
        return true;
    }
    static FString Export(const TSubclassOf<T>& Value)
    {
        return Value ? Value->GetPathName() : FString("None");
    }
};

// Imports an element of a container, with its place appended to the field path for errors.
template <class T>
bool ImportElement(T& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context,
                   const FString& Place)
{
    const FString Outer = Context.FieldPath;
    Context.FieldPath += Place;
    // Calls the traits directly, without the temporary of ImportValue, so Out may be half written
    // on failure. The callers pass locals that they then drop.
    const bool bImported = TPropertyTraits<T>::Import(Out, Value, Context);
    // With the path "Points" and the place "[2]", errors inside the element start with
    // "Points[2]". After a success the path is "Points" again for the next element; after a
    // failure it stays at the element.
    if (bImported)
    {
        Context.FieldPath = Outer;
    }
    return bImported;
}

template <class T> struct TPropertyTraits<TArray<T>>
{
    static constexpr EPropertyKind Kind = EPropertyKind::Array;
    // Follows the element type, so nested arrays of references are found and arrays of numbers are
    // never walked.
    static constexpr bool bHasReferences = TPropertyTraits<T>::bHasReferences;
    static FString CPPType() { return "TArray<" + TPropertyTraits<T>::CPPType() + ">"; }
    static bool Import(TArray<T>& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        if (!Value.is_array())
        {
            return FailWrongType(Context, "an array", Value);
        }
        // Elements are appended, so Out must be empty on entry or old and new values would mix. An
        // empty JSON array gives an empty array and no error.
        for (size_t Index = 0; Index < Value.size(); ++Index)
        {
            // A new element each time, so nothing from the last one, such as a structure's field,
            // carries over into the next.
            T Element{};
            if (!ImportElement(Element, Value[Index], Context, FString::Printf("[%zu]", Index)))
            {
                return false;
            }
            Out.Add(std::move(Element));
        }
        return true;
    }
    static FString Export(const TArray<T>& Value)
    {
        FString Text = "(";
        for (int32 Index = 0; Index < Value.Num(); ++Index)
        {
            // The comma goes before each element but the first: three numbers give "(1,2,3)" and
            // an empty array "()".
            Text += (Index ? FString(",") : FString()) + TPropertyTraits<T>::Export(Value[Index]);
        }
        return Text + ")";
    }
    static void Visit(TArray<T>& Value, const FObjectReferenceVisitor& Visitor)
    {
        if constexpr (TPropertyTraits<T>::bHasReferences)
        {
            // Visited by reference, so changes reach the array itself. A cleared reference stays
            // as a null element: the length and the other indices do not change.
            for (T& Element : Value)
            {
                TPropertyTraits<T>::Visit(Element, Visitor);
            }
        }
    }
};

template <class T> struct TPropertyTraits<TSet<T>> : FPlainValueTraits
{
    static constexpr EPropertyKind Kind = EPropertyKind::Set;
    static FString CPPType() { return "TSet<" + TPropertyTraits<T>::CPPType() + ">"; }
    static bool Import(TSet<T>& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        TArray<T> Elements;
        // Read as an array first, which gives the type check and places such as "[2]" in errors.
        // Repeated elements are no error: [1,1,2] ends as a set of two.
        if (!TPropertyTraits<TArray<T>>::Import(Elements, Value, Context))
        {
            return false;
        }
        for (T& Element : Elements)
        {
            Out.Add(std::move(Element));
        }
        return true;
    }
    static FString Export(const TSet<T>& Value) { return TPropertyTraits<TArray<T>>::Export(Value.Array()); }
};

// Map keys are written as JSON object keys: a key is imported from its text.
template <class K, class V> struct TPropertyTraits<TMap<K, V>>
{
    static constexpr EPropertyKind Kind = EPropertyKind::Map;
    static constexpr bool bHasReferences = TPropertyTraits<V>::bHasReferences;
    static FString CPPType()
    {
        return "TMap<" + TPropertyTraits<K>::CPPType() + "," + TPropertyTraits<V>::CPPType() + ">";
    }
    static bool Import(TMap<K, V>& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        if (!Value.is_object())
        {
            return FailWrongType(Context, "an object of keys and values", Value);
        }
        for (auto It = Value.begin(); It != Value.end(); ++It)
        {
            K Key{};
            V Mapped{};
            const FString Place = "[\"" + EscapeText(It.key()) + "\"]";
            // The key arrives as a JSON string, so K's import must accept one: FString, FName and
            // enums do, while an int32 key fails with "expected an integer, got a string". The key
            // comes first, and its failure skips the value.
            if (!ImportElement(Key, nlohmann::ordered_json(It.key()), Context, Place) ||
                !ImportElement(Mapped, It.value(), Context, Place))
            {
                return false;
            }
            // Keys that differ only as JSON text (names ignore case) would replace each other silently.
            if (Out.Contains(Key))
            {
                // ImportElement has already taken the place off the path after its successes, so
                // it is added again to make the error name the repeated key.
                Context.FieldPath += Place;
                return Context.Fail("the key is given already");
            }
            Out.Add(std::move(Key), std::move(Mapped));
        }
        return true;
    }
    static FString Export(const TMap<K, V>& Value)
    {
        FString Text = "(";
        bool bFirst = true;
        for (const auto& Pair : Value)
        {
            // Each pair has its own parentheses: two entries give "((A,1),(B,2))", and an empty
            // map gives "()".
            Text += (bFirst ? FString() : FString(",")) + "(" + TPropertyTraits<K>::Export(Pair.Key) + "," +
                    TPropertyTraits<V>::Export(Pair.Value) + ")";
            bFirst = false;
        }
        return Text + ")";
    }
    static void Visit(TMap<K, V>& Value, const FObjectReferenceVisitor& Visitor)
    {
        if constexpr (TPropertyTraits<V>::bHasReferences)
        {
            for (auto& Pair : Value)
            {
                // Changes the mapped value in place. A cleared reference leaves its key in the map
                // with a null value, so no pair is removed during the walk.
                TPropertyTraits<V>::Visit(Pair.Value, Visitor);
            }
        }
    }
};

// Reflected structures (those with a StaticStruct): a JSON object of their fields by reflected name.
bool ImportStructFields(const UScriptStruct* Struct, void* Out, const nlohmann::ordered_json& Value,
                        FPropertyImportContext& Context);
// Writes each field as name=value, comma separated, in one pair of parentheses.
FString ExportStructFields(const UScriptStruct* Struct, const void* Value);
// Passes the visitor on to the fields, at each depth of nested structures and containers.
void VisitStructReferences(const UScriptStruct* Struct, void* Value, const FObjectReferenceVisitor& Visitor);

// Matches a type by what it offers: a static StaticStruct that can be called without arguments.
// The type needs no common base class or registration here.
template <class T> struct TPropertyTraits < T, std::enable_if_t < requires
{
    T::StaticStruct();
} >>
{
    static constexpr EPropertyKind Kind = EPropertyKind::Struct;
    // Reflected structures may hold references; the visit finds out per structure.
    static constexpr bool bHasReferences = true;
    static const UScriptStruct* Struct()
    {
        return T::StaticStruct();
    }
    static FString CPPType()
    {
        // The reflected name comes without the prefix, so a structure registered as "Vector" is
        // reported as "FVector".
        return "F" + Struct()->GetName();
    }
    static bool Import(T & Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
    {
        // Fields are set one by one through their own FPropertyType, which allows structures
        // within structures. Out should be a fresh value, because fields not named in the JSON
        // keep what it holds.
        return ImportStructFields(Struct(), &Out, Value, Context);
    }
    static FString Export(const T& Value)
    {
        return ExportStructFields(Struct(), &Value);
    }
    static void Visit(T & Value, const FObjectReferenceVisitor& Visitor)
    {
        // The fields are known only at run time, so a structure without references is still
        // walked, to no effect. An array of such structures therefore costs a visit for each
        // element.
        VisitStructReferences(Struct(), &Value, Visitor);
    }
};

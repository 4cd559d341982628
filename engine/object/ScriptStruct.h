#pragma once

#include "engine/object/Field.h"

// A reflected structure: a value type with reflected fields.
class UScriptStruct : public UStruct
{
public:
    UScriptStruct(FName InName, UPackage* InPackage, const FPropertyType& InValueType)
        : UStruct(InName, InPackage, nullptr), ValueType(InValueType)
    {
    }

    // The operations on values of the structure as a whole (construct, copy, destroy, import).
    const FPropertyType& GetValueType() const { return ValueType; }

private:
    const FPropertyType& ValueType;
};

// Gives a structure its reflection: GENERATED_STRUCT_BODY in the declaration, IMPLEMENT_STRUCT and
// RegisterReflection in its source file.
template <class T> class TStructBuilder;
#define GENERATED_STRUCT_BODY(Struct)                                                                        \
    static UScriptStruct* StaticStruct();                                                                    \
    static void RegisterReflection(TStructBuilder<Struct>& Builder);

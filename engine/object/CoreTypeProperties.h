#pragma once

// Reflection of the core math and colour types: content writes them as arrays ([X, Y, Z]) or as objects of
// their field names ({"X": 1, "Y": 2, "Z": 3}); a transform as {"Location", "Rotation", "Scale"}.

#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Rotator.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/core/Vector2D.h"
#include "engine/object/PropertyTypes.h"

#include <initializer_list>

// Fills the numbers from an array of that many numbers or an object with those field names; fields that an
// object leaves out keep their value.
bool ImportNumberFields(const nlohmann::ordered_json& Value, std::initializer_list<const char*> FieldNames,
                        std::initializer_list<double*> Fields, FPropertyImportContext& Context);

#define BQ_FLOAT_FIELDS_TRAITS(Type)                                                                         \
    template <> struct TPropertyTraits<Type> : FPlainValueTraits                                             \
    {                                                                                                        \
        static constexpr EPropertyKind Kind = EPropertyKind::Struct;                                         \
        static FString CPPType() { return #Type; }                                                           \
        static bool Import(Type& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context); \
        static FString Export(const Type& Value) { return Value.ToString(); }                                \
    };

BQ_FLOAT_FIELDS_TRAITS(FVector)
BQ_FLOAT_FIELDS_TRAITS(FVector2D)
BQ_FLOAT_FIELDS_TRAITS(FRotator)
BQ_FLOAT_FIELDS_TRAITS(FQuat)
BQ_FLOAT_FIELDS_TRAITS(FLinearColor)
BQ_FLOAT_FIELDS_TRAITS(FColor)
BQ_FLOAT_FIELDS_TRAITS(FTransform)

#undef BQ_FLOAT_FIELDS_TRAITS

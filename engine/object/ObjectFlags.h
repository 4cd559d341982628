/*
 * Holds the bits that describe objects, classes, properties and functions, each kind in an enum of
 * its own. BQ_ENUM_CLASS_FLAGS gives an enum its typed operators and two tests, and has to follow
 * the enum before sets of it are combined. The UP and UF constants are built with those operators,
 * so that a declaration can name one specifier where several bits are meant.
 */
#pragma once

#include "engine/core/CoreTypes.h"

#include <type_traits>

// Bit sets with the usual operators, for the flag enums of the object system.
#define BQ_ENUM_CLASS_FLAGS(Enum)                                                                            \
    constexpr Enum operator|(Enum A, Enum B)                                                                 \
    {                                                                                                        \
        return Enum(std::underlying_type_t<Enum>(A) | std::underlying_type_t<Enum>(B));                      \
    }                                                                                                        \
    constexpr Enum operator&(Enum A, Enum B)                                                                 \
    {                                                                                                        \
        return Enum(std::underlying_type_t<Enum>(A) & std::underlying_type_t<Enum>(B));                      \
    }                                                                                                        \
    constexpr Enum operator~(Enum A)                                                                         \
    {                                                                                                        \
        return Enum(~std::underlying_type_t<Enum>(A));                                                       \
    }                                                                                                        \
    constexpr Enum& operator|=(Enum& A, Enum B)                                                              \
    {                                                                                                        \
        return A = A | B;                                                                                    \
    }                                                                                                        \
    constexpr Enum& operator&=(Enum& A, Enum B)                                                              \
    {                                                                                                        \
        return A = A & B;                                                                                    \
    }                                                                                                        \
    constexpr bool EnumHasAnyFlags(Enum Flags, Enum Contains)                                                \
    {                                                                                                        \
        return (Flags & Contains) != Enum(0);                                                                \
    }                                                                                                        \
    constexpr bool EnumHasAllFlags(Enum Flags, Enum Contains)                                                \
    {                                                                                                        \
        return (Flags & Contains) == Contains;                                                               \
    }

// State of one object. Bits are set and cleared separately during its life, so each value must
// stay a distinct power of two.
enum EObjectFlags : uint32
{
    RF_NoFlags = 0,
    RF_Public = 1u << 0,
    RF_Transient = 1u << 1,
    // What IsTemplate tests; CreateDefaultSubobject passes it on from the owner.
    RF_ClassDefaultObject = 1u << 2,
    // Set on what CreateDefaultSubobject makes; the searches for default subobjects skip inners
    // without it.
    RF_DefaultSubObject = 1u << 3,
    // Set by MarkPendingKill. IsValid is false from then on, although the object's memory remains
    // until a collection.
    RF_PendingKill = 1u << 4,
    RF_BeginDestroyed = 1u << 5,
};
// Without these operators, combining two values gives a plain integer, which does not convert back
// to the enum. With an empty set as the second argument, EnumHasAnyFlags is false and
// EnumHasAllFlags is true.
BQ_ENUM_CLASS_FLAGS(EObjectFlags)

enum EClassFlags : uint32
{
    CLASS_None = 0,
    // StaticConstructObject refuses a class with this bit.
    CLASS_Abstract = 1u << 0,
    CLASS_Interface = 1u << 1,
    CLASS_Native = 1u << 2,
    CLASS_Transient = 1u << 3,
    CLASS_NotPlaceable = 1u << 4,
    CLASS_Config = 1u << 5,
    CLASS_CompiledFromBlueprint = 1u << 6,
};
BQ_ENUM_CLASS_FLAGS(EClassFlags)

enum EPropertyFlags : uint64
{
    CPF_None = 0,
    CPF_Edit = 1ull << 0,
    // Together with the out, return and reference bits, this decides whether two parameters are of
    // the same kind when signatures are compared.
    CPF_ConstParm = 1ull << 1,
    CPF_BlueprintVisible = 1ull << 2,
    CPF_BlueprintReadOnly = 1ull << 3,
    // Added by UFunction::AddParameter, so callers need not pass it.
    CPF_Parm = 1ull << 4,
    CPF_OutParm = 1ull << 5,
    // Makes AddParameter record the property as the return value, which NumArguments then leaves
    // out.
    CPF_ReturnParm = 1ull << 6,
    CPF_ReferenceParm = 1ull << 7,
    CPF_DisableEditOnTemplate = 1ull << 8,
    CPF_DisableEditOnInstance = 1ull << 9,
    CPF_EditConst = 1ull << 10,
    CPF_Transient = 1ull << 11,
    CPF_Config = 1ull << 12,
    CPF_BlueprintAssignable = 1ull << 13,
    CPF_BlueprintCallable = 1ull << 14,
    CPF_Interp = 1ull << 15,
    CPF_InstancedReference = 1ull << 16,
    CPF_NativeAccessSpecifierPublic = 1ull << 17,
    CPF_NativeAccessSpecifierProtected = 1ull << 18,
    // Keep the ull suffix on new bits: shifting a 32-bit 1 by 32 or more is undefined.
    CPF_NativeAccessSpecifierPrivate = 1ull << 19,
};
BQ_ENUM_CLASS_FLAGS(EPropertyFlags)

enum EFunctionFlags : uint32
{
    FUNC_None = 0,
    FUNC_Final = 1u << 0,
    // Removed by DuplicateSignature, whose result has no native function yet.
    FUNC_Native = 1u << 1,
    FUNC_Event = 1u << 2,
    FUNC_Static = 1u << 3,
    FUNC_Public = 1u << 4,
    FUNC_Private = 1u << 5,
    FUNC_Protected = 1u << 6,
    FUNC_Delegate = 1u << 7,
    FUNC_MulticastDelegate = 1u << 8,
    // Derived by AddParameter from the parameters, the return value included.
    FUNC_HasOutParms = 1u << 9,
    FUNC_BlueprintCallable = 1u << 10,
    FUNC_BlueprintEvent = 1u << 11,
    FUNC_BlueprintPure = 1u << 12,
    FUNC_Const = 1u << 13,
};
BQ_ENUM_CLASS_FLAGS(EFunctionFlags)

// The property specifiers of the platform's declarations, as flag sets.
namespace UP
{
// UP and UF are separate namespaces because names such as BlueprintCallable and Private occur in
// both, with different enum types.
inline constexpr EPropertyFlags EditAnywhere = CPF_Edit;
// The edit variants start from CPF_Edit and take a place away: bits 0 and 9 give 513 here, while
// the instance variant uses bit 8 and gives 257.
inline constexpr EPropertyFlags EditDefaultsOnly = CPF_Edit | CPF_DisableEditOnInstance;
inline constexpr EPropertyFlags EditInstanceOnly = CPF_Edit | CPF_DisableEditOnTemplate;
// Visible still includes CPF_Edit, so testing that bit alone does not prove a property can be
// changed; CPF_EditConst has to be checked as well.
inline constexpr EPropertyFlags VisibleAnywhere = CPF_Edit | CPF_EditConst;
inline constexpr EPropertyFlags VisibleDefaultsOnly = CPF_Edit | CPF_EditConst | CPF_DisableEditOnInstance;
inline constexpr EPropertyFlags VisibleInstanceOnly = CPF_Edit | CPF_EditConst | CPF_DisableEditOnTemplate;
inline constexpr EPropertyFlags BlueprintReadWrite = CPF_BlueprintVisible;
// Contains the read-write set. EnumHasAnyFlags with this constant is therefore true for read-write
// properties too; test CPF_BlueprintReadOnly to tell them apart.
inline constexpr EPropertyFlags BlueprintReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
inline constexpr EPropertyFlags BlueprintAssignable = CPF_BlueprintAssignable;
inline constexpr EPropertyFlags BlueprintCallable = CPF_BlueprintCallable;
inline constexpr EPropertyFlags Interp = CPF_Edit | CPF_BlueprintVisible | CPF_Interp;
inline constexpr EPropertyFlags Transient = CPF_Transient;
inline constexpr EPropertyFlags Private = CPF_NativeAccessSpecifierPrivate;
inline constexpr EPropertyFlags Protected = CPF_NativeAccessSpecifierProtected;
} // namespace UP

// The function specifiers of the platform's declarations, as flag sets.
namespace UF
{
inline constexpr EFunctionFlags BlueprintCallable = FUNC_BlueprintCallable;
// A pure function is callable as well, so a test for FUNC_BlueprintCallable finds both.
inline constexpr EFunctionFlags BlueprintPure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
inline constexpr EFunctionFlags BlueprintImplementableEvent = FUNC_Event | FUNC_BlueprintEvent;
// Differs from the implementable event only by FUNC_Native: 2054 against 2052.
inline constexpr EFunctionFlags BlueprintNativeEvent = FUNC_Event | FUNC_BlueprintEvent | FUNC_Native;
inline constexpr EFunctionFlags Private = FUNC_Private;
inline constexpr EFunctionFlags Protected = FUNC_Protected;
} // namespace UF

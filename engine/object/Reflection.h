/*
 * Turns member pointers and function signatures into runtime descriptions through which fields are
 * reached and functions called. For a class or structure, the IMPLEMENT_ macro defines an accessor
 * whose first call creates the type object, hands it to its package and passes a builder to the
 * type's RegisterReflection. Properties listed there become TMemberProperty objects; functions go
 * through MakeFunction, which derives the parameters from the C++ signature and, for a native
 * body, attaches a call that works on a parameter block. A class's accessor asks for its super
 * class first, so parents are built before children.
 */
#pragma once

// What a reflected type's source file needs: the builders that list its properties and functions, and the
// IMPLEMENT_ macros that register it at program start.

#include "engine/object/Class.h"
#include "engine/object/CoreTypeProperties.h"
#include "engine/object/Enum.h"
#include "engine/object/Function.h"
#include "engine/object/Package.h"
#include "engine/object/PropertyTypes.h"
#include "engine/object/ReflectionRegistry.h"
#include "engine/object/ScriptStruct.h"

#include <initializer_list>
#include <tuple>
#include <utility>

// A field of a class or structure, reached through its member pointer.
template <class TContainer, class T> class TMemberProperty final : public FProperty
{
public:
    // The value type comes from the member pointer, so the described type cannot differ from the
    // field's declared one.
    TMemberProperty(FName InName, EPropertyFlags InFlags, T TContainer::*InMember)
        : FProperty(InName, PropertyTypeOf<T>(), InFlags), Member(InMember)
    {
    }

    // Container carries no type, so it must point to a TContainer, or to the UObject part of one
    // when TContainer is a reflected class. Casting back to the pointer's real type first lets the
    // second cast apply any base offset.
    void* ContainerPtrToValuePtr(void* Container) const override
    {
        // Objects are passed by their UObject address, which is the start of every reflected class.
        if constexpr (std::is_base_of_v<UObject, TContainer>)
        {
            return &(static_cast<TContainer*>(static_cast<UObject*>(Container))->*Member);
        }
        else
        {
            return &(static_cast<TContainer*>(Container)->*Member);
        }
    }

private:
    T TContainer::*Member;
};

namespace ReflectionDetail
{
// Derives the flags from how the C++ parameter is declared. For example, float& gives Parm,
// OutParm and ReferenceParm, const FString& gives Parm, ConstParm and ReferenceParm, and a plain
// int32 gives Parm alone. A non-const reference therefore counts as an output without being marked
// by hand.
template <class A> constexpr EPropertyFlags ParameterFlags()
{
    if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>)
    {
        return CPF_Parm | CPF_OutParm | CPF_ReferenceParm;
    }
    else if constexpr (std::is_lvalue_reference_v<A>)
    {
        return CPF_Parm | CPF_ConstParm | CPF_ReferenceParm;
    }
    else
    {
        return CPF_Parm;
    }
}

// Adds one parameter per C++ argument, in declaration order, with references and const stripped
// from the stored type: const FString& is held in the block as an FString, and only the flags
// remember the reference.
template <class R, class... Args>
void AddParameters(UFunction& Function, std::initializer_list<const char*> ParamNames)
{
    // Name moves forward once for each type in Args, so a shorter list would be read past its end.
    // The comma fold runs left to right, which keeps names and types paired.
    BQ_CHECK(ParamNames.size() == sizeof...(Args), "each reflected parameter needs its name");
    const char* const* Name = ParamNames.begin();
    (Function.AddParameter(FName(*Name++), PropertyTypeOf<std::remove_cvref_t<Args>>(),
                           ParameterFlags<Args>()),
     ...);
    // The result is added last so that it cannot shift the arguments: CallWithParms and the typed
    // calls take argument i from Parameters[i]. A void function gets no return parameter.
    if constexpr (!std::is_void_v<R>)
    {
        Function.AddParameter(FName("ReturnValue"), PropertyTypeOf<std::remove_cvref_t<R>>(),
                              CPF_OutParm | CPF_ReturnParm);
    }
}

// Calls the function (a member function on the object, or a static one) with the arguments read from the
// parameter block, and writes its result back.
template <class TClass, class TMemberFn, class R, class... Args, size_t... Index>
void CallWithParms(const UFunction& Function, TMemberFn Fn, UObject* Object, void* Parms,
                   std::index_sequence<Index...>)
{
    // Index runs from 0 to the number of Args minus 1, so each argument type is matched to the
    // parameter that AddParameters made from it. The block must hold constructed values of those
    // types.
    const TArray<FProperty*>& Parameters = Function.GetParameters();
    // The arguments arrive as references to the values inside the block. A function taking float&
    // therefore writes straight into its slot, where the caller can read the output afterwards,
    // while a by-value parameter gets a copy.
    const auto Invoke = [&](auto&... Arguments) -> R
    {
        if constexpr (std::is_member_function_pointer_v<TMemberFn>)
        {
            // The cast is unchecked, so Object must really be a TClass. Casting to the class being
            // built, not to the one that declares Fn, also lets a class list functions it
            // inherits.
            return (static_cast<TClass*>(Object)->*Fn)(Arguments...);
        }
        else
        {
            return Fn(Arguments...);
        }
    };
    // A void result cannot be assigned, so the two cases must be split at compile time. Otherwise
    // the result is assigned over the value already in the return slot; a returned reference is
    // stored as a copy.
    if constexpr (std::is_void_v<R>)
    {
        Invoke(*Parameters[Index]->template ContainerPtrToValuePtr<std::remove_cvref_t<Args>>(Parms)...);
    }
    else
    {
        *Function.GetReturnProperty()->template ContainerPtrToValuePtr<std::remove_cvref_t<R>>(Parms) =
            Invoke(*Parameters[Index]->template ContainerPtrToValuePtr<std::remove_cvref_t<Args>>(Parms)...);
    }
}

// Builds the reflected function from its C++ signature. With bNativeBody false, Fn serves only to
// supply the types: the parameters are described, but FUNC_Native is not added and no native call
// is attached.
template <class TClass, class TMemberFn, class R, class... Args>
std::unique_ptr<UFunction> MakeFunction(FName Name, UPackage* Package, TMemberFn Fn, bool bNativeBody,
                                        std::initializer_list<const char*> ParamNames, EFunctionFlags Flags)
{
    auto Function =
        std::make_unique<UFunction>(Name, Package, Flags | (bNativeBody ? FUNC_Native : FUNC_None));
    AddParameters<R, Args...>(*Function, ParamNames);
    if (bNativeBody)
    {
        // The callback is kept by the function it describes, so it holds a plain pointer back to
        // it. The pointer stays valid when ownership moves to the class, since moving a unique_ptr
        // does not move the object.
        const UFunction* Signature = Function.get();
        Function->SetNativeFunction(
            [Signature, Fn](UObject* Object, void* Parms)
            {
                CallWithParms<TClass, TMemberFn, R, Args...>(*Signature, Fn, Object, Parms,
                                                             std::index_sequence_for<Args...>{});
            });
    }
    return Function;
}
} // namespace ReflectionDetail

// Lists what a class exposes; each class's RegisterReflection receives one.
template <class TClass> class TClassBuilder
{
public:
    explicit TClassBuilder(UClass* InClass) : Class(InClass) {}
    UClass* GetClass() const { return Class; }

    // The listing calls return the builder itself, so that RegisterReflection can chain them.
    TClassBuilder& Flags(EClassFlags Flags)
    {
        Class->AddClassFlags(Flags);
        return *this;
    }
    TClassBuilder& Config(const char* ConfigName)
    {
        Class->SetConfigName(FName(ConfigName));
        return *this;
    }

    // The class implements the interface whose native side is TInterface.
    template <class TInterface> TClassBuilder& Implements()
    {
        // The stored conversion goes from UObject to TClass and then to TInterface. The second
        // step may change the address: when the interface is a second base, its part starts
        // further into the object, so the UObject address could not simply be reused.
        Class->AddInterface(TInterface::UClassType::StaticClass(),
                            [](UObject* Object) -> void*
                            { return static_cast<TInterface*>(static_cast<TClass*>(Object)); });
        return *this;
    }

    // TOwner is deduced apart from TClass because a pointer to an inherited field has the base
    // class in its type, even when written through the derived class.
    template <class TOwner, class T>
    TClassBuilder& Property(const char* Name, T TOwner::*Member, EPropertyFlags Flags = CPF_None)
    {
        // Refuses a member of an unrelated class, since its offset would mean nothing in a TClass
        // object.
        static_assert(std::is_base_of_v<TOwner, TClass>);
        Class->AddProperty(std::make_unique<TMemberProperty<TOwner, T>>(FName(Name), Flags, Member));
        return *this;
    }

    // A native function: the engine's thunk reads its parameters from the block and calls it.
    template <class TOwner, class R, class... Args>
    TClassBuilder& Function(const char* Name, R (TOwner::*Fn)(Args...),
                            std::initializer_list<const char*> ParamNames, EFunctionFlags Flags = FUNC_None)
    {
        return AddFunction<R, Args...>(Name, Fn, true, ParamNames, Flags);
    }
    // Const is part of a member function pointer's type, so const functions need their own
    // overload. It also records FUNC_Const, which the caller need not pass.
    template <class TOwner, class R, class... Args>
    TClassBuilder& Function(const char* Name, R (TOwner::*Fn)(Args...) const,
                            std::initializer_list<const char*> ParamNames, EFunctionFlags Flags = FUNC_None)
    {
        return AddFunction<R, Args...>(Name, Fn, true, ParamNames, Flags | FUNC_Const);
    }

    // An event that content implements: the member function gives only its signature; raising it runs
    // content's implementation, or nothing.
    template <class TOwner, class R, class... Args>
    TClassBuilder& ImplementableEvent(const char* Name, R (TOwner::*Fn)(Args...),
                                      std::initializer_list<const char*> ParamNames,
                                      EFunctionFlags Flags = FUNC_None)
    {
        // Passing false leaves the function without a native body, so Fn is never called through
        // reflection.
        return AddFunction<R, Args...>(Name, Fn, false, ParamNames, Flags | UF::BlueprintImplementableEvent);
    }

    // An event with a native default (the member function) that content may override.
    template <class TOwner, class R, class... Args>
    TClassBuilder& NativeEvent(const char* Name, R (TOwner::*Implementation)(Args...),
                               std::initializer_list<const char*> ParamNames,
                               EFunctionFlags Flags = FUNC_None)
    {
        return AddFunction<R, Args...>(Name, Implementation, true, ParamNames,
                                       Flags | UF::BlueprintNativeEvent);
    }
    template <class TOwner, class R, class... Args>
    TClassBuilder& NativeEvent(const char* Name, R (TOwner::*Implementation)(Args...) const,
                               std::initializer_list<const char*> ParamNames,
                               EFunctionFlags Flags = FUNC_None)
    {
        return AddFunction<R, Args...>(Name, Implementation, true, ParamNames,
                                       Flags | UF::BlueprintNativeEvent | FUNC_Const);
    }

    // A static function of the class: called by name on any of its objects (its default object will do).
    template <class R, class... Args>
    TClassBuilder& StaticFunction(const char* Name, R (*Fn)(Args...),
                                  std::initializer_list<const char*> ParamNames,
                                  EFunctionFlags Flags = FUNC_None)
    {
        // Fn is an ordinary function pointer here, so CallWithParms calls it directly and ignores
        // the object.
        return AddFunction<R, Args...>(Name, Fn, true, ParamNames, Flags | FUNC_Static);
    }

private:
    // Callers spell out R and Args, while TMemberFn is deduced from Fn. This lets one body serve
    // const, non-const and static functions.
    template <class R, class... Args, class TMemberFn>
    TClassBuilder& AddFunction(const char* Name, TMemberFn Fn, bool bNativeBody,
                               std::initializer_list<const char*> ParamNames, EFunctionFlags Flags)
    {
        // Public is the default access: FUNC_Const alone becomes FUNC_Const with FUNC_Public,
        // while flags that hold FUNC_Private or FUNC_Protected are left as given.
        if (!EnumHasAnyFlags(Flags, FUNC_Private | FUNC_Protected))
        {
            Flags |= FUNC_Public;
        }
        Class->AddFunction(ReflectionDetail::MakeFunction<TClass, TMemberFn, R, Args...>(
            FName(Name), Class->GetPackage(), Fn, bNativeBody, ParamNames, Flags));
        return *this;
    }

    UClass* Class;
};

// Lists a structure's fields.
template <class TStruct> class TStructBuilder
{
public:
    explicit TStructBuilder(UScriptStruct* InStruct) : Struct(InStruct) {}

    // Member must be declared in TStruct itself. Unlike the class builder, this has no separate
    // owner type, so a pointer to a field inherited from a base structure does not match.
    template <class T>
    TStructBuilder& Property(const char* Name, T TStruct::*Member, EPropertyFlags Flags = CPF_None)
    {
        Struct->AddProperty(std::make_unique<TMemberProperty<TStruct, T>>(FName(Name), Flags, Member));
        return *this;
    }

private:
    UScriptStruct* Struct;
};

namespace ReflectionDetail
{
// "ABQ_00Character" is reflected as "BQ_00Character", "FAIOrder" as "AIOrder".
FName ReflectedNameFromCppName(const char* CppName);

// Creates the UClass, gives it to its package and only then lists its members. The package owns
// the class; the returned pointer does not.
template <class TClass> UClass* BuildNativeClass(const char* CppName, const char* PackageName, UClass* Super)
{
    UClass::FClassConstructor Constructor = nullptr;
    // An abstract class cannot be created with new, so its constructor stays null, and that null
    // is what sets CLASS_Abstract below.
    if constexpr (!std::is_abstract_v<TClass>)
    {
        Constructor = []() -> UObject* { return new TClass(); };
    }
    UPackage* Package = UPackage::FindOrCreate(FName(PackageName));
    auto Owned =
        std::make_unique<UClass>(ReflectedNameFromCppName(CppName), Package, Super,
                                 CLASS_Native | (Constructor ? CLASS_None : CLASS_Abstract), Constructor);
    // The raw pointer must be taken before the move, which leaves Owned empty.
    UClass* Class = Owned.get();
    Package->Add(std::move(Owned));
    TClassBuilder<TClass> Builder(Class);
    // This runs while the static in StaticClass() is still being initialised. RegisterReflection
    // must therefore get its own class from the builder's GetClass(), because calling its own
    // StaticClass() would re-enter that initialisation, which C++ does not allow.
    TClass::RegisterReflection(Builder);
    return Class;
}

template <class TStruct> UScriptStruct* BuildStruct(const char* CppName, const char* PackageName)
{
    UPackage* Package = UPackage::FindOrCreate(FName(PackageName));
    auto Owned = std::make_unique<UScriptStruct>(ReflectedNameFromCppName(CppName), Package,
                                                 PropertyTypeOf<TStruct>());
    UScriptStruct* Struct = Owned.get();
    Package->Add(std::move(Owned));
    TStructBuilder<TStruct> Builder(Struct);
    // The same rule holds as for classes: the structure's StaticStruct() must not be called from
    // its own RegisterReflection.
    TStruct::RegisterReflection(Builder);
    return Struct;
}

UEnum* BuildEnum(const char* CppName, const char* PackageName, UEnum::ECppForm Form,
                 TArray<TPair<FString, int64>> Enumerators);
} // namespace ReflectionDetail

// Registers the class at program start; its UClass is built once, on first use or when the engine builds
// every registered type.
#define IMPLEMENT_CLASS(Class, PackageName)                                                                  \
    UClass* Class::StaticClass()                                                                             \
    {                                                                                                        \
        static UClass* const Built =                                                                         \
            ReflectionDetail::BuildNativeClass<Class>(#Class, PackageName, Class::Super::StaticClass());     \
        return Built;                                                                                        \
    }                                                                                                        \
    static const FRegisterReflectedType BQ_AutoRegister_##Class([] { Class::StaticClass(); });

// The function-local static builds the structure once, even if several threads make the first call
// together. The registered lambda captures nothing, so it converts to a plain function pointer,
// and registering it builds nothing yet.
#define IMPLEMENT_STRUCT(Struct, PackageName)                                                                \
    UScriptStruct* Struct::StaticStruct()                                                                    \
    {                                                                                                        \
        static UScriptStruct* const Built = ReflectionDetail::BuildStruct<Struct>(#Struct, PackageName);     \
        return Built;                                                                                        \
    }                                                                                                        \
    static const FRegisterReflectedType BQ_AutoRegister_##Struct([] { Struct::StaticStruct(); });

// IMPLEMENT_ENUM(EAIOrderType, "/Script/BQ_00", UEnum::ECppForm::Regular, {{"SEEK", SEEK}, ...})
#define IMPLEMENT_ENUM(Enum, PackageName, Form, ...)                                                         \
    template <> UEnum* StaticEnum<Enum>()                                                                    \
    {                                                                                                        \
        static UEnum* const Built = ReflectionDetail::BuildEnum(#Enum, PackageName, Form, __VA_ARGS__);      \
        return Built;                                                                                        \
    }                                                                                                        \
    static const FRegisterReflectedType BQ_AutoRegister_##Enum([] { StaticEnum<Enum>(); });

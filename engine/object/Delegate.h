#pragma once

// Dynamic multicast delegates: bindings are an object and the name of one of its reflected functions,
// called through the reflection system.

#include "engine/core/Array.h"
#include "engine/object/Package.h"
#include "engine/object/ReflectionRegistry.h"
#include "engine/object/ScriptCall.h"
#include "engine/object/WeakObjectPtr.h"

#include <array>
#include <string_view>
#include <tuple>

struct FScriptDelegateBinding
{
    TWeakObjectPtr<UObject> Object;
    FName FunctionName;

    bool operator==(const FScriptDelegateBinding& Other) const
    {
        return Object == Other.Object && FunctionName == Other.FunctionName;
    }
};

class FMulticastScriptDelegate
{
public:
    // Drops the bindings whose object is gone, then appends this one, even when the same object and
    // function are already bound (a broadcast then calls it twice). A function the object's class does not
    // have is reported and not bound.
    void AddBinding(UObject* Object, FName FunctionName);
    // Removes every binding.
    void Clear() { InvocationList.Empty(); }
    // Any binding in the list, live or not.
    bool IsBound() const { return !InvocationList.IsEmpty(); }
    bool Contains(const UObject* Object, FName FunctionName) const;
    const TArray<FScriptDelegateBinding>& GetBindings() const { return InvocationList; }

    bool operator==(const FMulticastScriptDelegate& Other) const
    {
        return InvocationList == Other.InvocationList;
    }

protected:
    // Calls each binding once, in list order, over a copy of the list: a handler may add or remove bindings
    // or destroy objects; a binding whose object is gone by its turn is skipped.
    template <class... Args> void BroadcastArguments(const Args&... Arguments) const
    {
        const TArray<FScriptDelegateBinding> Bindings = InvocationList;
        for (const FScriptDelegateBinding& Binding : Bindings)
        {
            if (UObject* Object = Binding.Object.Get())
            {
                ReportFailure(Binding, CallFunctionByName(Object, Binding.FunctionName, Arguments...));
            }
        }
    }

private:
    static void ReportFailure(const FScriptDelegateBinding& Binding, const FCallResult& Result);

    TArray<FScriptDelegateBinding> InvocationList;
};

template <class... Args> class TDynamicMulticastDelegate : public FMulticastScriptDelegate
{
public:
    using FSignatureArgs = std::tuple<Args...>;

    void Broadcast(const std::remove_cvref_t<Args>&... Arguments) const { BroadcastArguments(Arguments...); }

    // The member function fixes the shape at compile time; the binding itself is by name.
    template <class TUser, class... FnArgs>
    void __Internal_AddDynamic(TUser* Object, void (TUser::*)(FnArgs...), std::string_view QualifiedName)
    {
        static_assert(sizeof...(FnArgs) == sizeof...(Args),
                      "the handler must take the delegate's parameters");
        AddBinding(Object, FunctionNameFromQualifiedName(QualifiedName));
    }

    static FName FunctionNameFromQualifiedName(std::string_view QualifiedName)
    {
        const size_t Separator = QualifiedName.rfind("::");
        return FName(Separator == std::string_view::npos ? QualifiedName
                                                         : QualifiedName.substr(Separator + 2));
    }
};

// Binds a handler by object and member function: Delegate.AddDynamic(this, &AMyActor::OnHit).
#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, #FuncName)

// The delegate types: a struct per type, so that each is its own reflected signature
// ("FOnUse" is reflected as "OnUse__DelegateSignature"; IMPLEMENT_DELEGATE_SIGNATURE registers it).
#define BQ_DECLARE_DELEGATE_TYPE(Name, Count, ParamNameList, ...)                                            \
    struct Name : TDynamicMulticastDelegate<__VA_ARGS__>                                                     \
    {                                                                                                        \
        static constexpr std::array<const char*, Count> ParamNames = ParamNameList;                          \
        static UFunction* StaticSignature();                                                                 \
    };

#define BQ_NAMES(...)                                                                                        \
    {                                                                                                        \
        __VA_ARGS__                                                                                          \
    }
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(Name) BQ_DECLARE_DELEGATE_TYPE(Name, 0, {})
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(Name, T1, N1) BQ_DECLARE_DELEGATE_TYPE(Name, 1, {#N1}, T1)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(Name, T1, N1, T2, N2)                                   \
    BQ_DECLARE_DELEGATE_TYPE(Name, 2, BQ_NAMES({#N1, #N2}), T1, T2)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(Name, T1, N1, T2, N2, T3, N3)                         \
    BQ_DECLARE_DELEGATE_TYPE(Name, 3, BQ_NAMES({#N1, #N2, #N3}), T1, T2, T3)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(Name, T1, N1, T2, N2, T3, N3, T4, N4)                  \
    BQ_DECLARE_DELEGATE_TYPE(Name, 4, BQ_NAMES({#N1, #N2, #N3, #N4}), T1, T2, T3, T4)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5)          \
    BQ_DECLARE_DELEGATE_TYPE(Name, 5, BQ_NAMES({#N1, #N2, #N3, #N4, #N5}), T1, T2, T3, T4, T5)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6)   \
    BQ_DECLARE_DELEGATE_TYPE(Name, 6, BQ_NAMES({#N1, #N2, #N3, #N4, #N5, #N6}), T1, T2, T3, T4, T5, T6)

// Delegates are reflected properties (content binds to them) but hold no value content can write.
template <class T>
struct TPropertyTraits<T, std::enable_if_t<std::is_base_of_v<FMulticastScriptDelegate, T>>>
    : FPlainValueTraits
{
    static constexpr EPropertyKind Kind = EPropertyKind::Delegate;
    static FString CPPType() { return "multicast delegate"; }
    static bool Import(T&, const nlohmann::ordered_json&, FPropertyImportContext& Context)
    {
        return Context.Fail("a delegate cannot be set from content");
    }
    static FString Export(const T& Value)
    {
        return FString::Printf("(%d bindings)", Value.GetBindings().Num());
    }
};

namespace ReflectionDetail
{
UFunction* RegisterDelegateSignature(std::unique_ptr<UFunction> Signature);

template <class TDelegate, size_t... Index>
UFunction* BuildDelegateSignature(const char* CppName, const char* PackageName, std::index_sequence<Index...>)
{
    UPackage* Package = UPackage::FindOrCreate(FName(PackageName));
    auto Signature = std::make_unique<UFunction>(FName(FString(CppName + 1) + "__DelegateSignature"), Package,
                                                 FUNC_Public | FUNC_Delegate | FUNC_MulticastDelegate);
    using FArgs = typename TDelegate::FSignatureArgs;
    (Signature->AddParameter(FName(TDelegate::ParamNames[Index]),
                             PropertyTypeOf<std::remove_cvref_t<std::tuple_element_t<Index, FArgs>>>(),
                             CPF_Parm),
     ...);
    return RegisterDelegateSignature(std::move(Signature));
}
} // namespace ReflectionDetail

#define IMPLEMENT_DELEGATE_SIGNATURE(Delegate, PackageName)                                                  \
    UFunction* Delegate::StaticSignature()                                                                   \
    {                                                                                                        \
        static UFunction* const Built = ReflectionDetail::BuildDelegateSignature<Delegate>(                  \
            #Delegate, PackageName, std::make_index_sequence<Delegate::ParamNames.size()>{});                \
        return Built;                                                                                        \
    }                                                                                                        \
    static const FRegisterReflectedType BQ_AutoRegister_##Delegate([] { Delegate::StaticSignature(); });

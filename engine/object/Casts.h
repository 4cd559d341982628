#pragma once

#include "engine/object/Class.h"
#include "engine/object/Object.h"

#include <type_traits>

template <class T>
concept CNativeInterface = requires
{
    typename T::UClassType;
}
&&!std::is_base_of_v<UObject, T>;

namespace CastDetail
{
template <class From> UObject* AsObject(From* Source)
{
    if constexpr (std::is_base_of_v<UObject, From>)
    {
        return const_cast<std::remove_const_t<From>*>(Source);
    }
    else
    {
        return Source ? Source->_getUObject() : nullptr;
    }
}
} // namespace CastDetail

// The object as a T (a class or the native side of an interface), or null when it is not one.
template <class To, class From> To* Cast(From* Source)
{
    UObject* Object = CastDetail::AsObject(Source);
    if (!Object)
    {
        return nullptr;
    }
    if constexpr (CNativeInterface<To>)
    {
        return static_cast<To*>(Object->GetInterfaceAddress(To::UClassType::StaticClass()));
    }
    else
    {
        return Object->IsA(To::StaticClass()) ? static_cast<To*>(Object) : nullptr;
    }
}

template <class To, class From> const To* Cast(const From* Source)
{
    return Cast<To>(const_cast<From*>(Source));
}

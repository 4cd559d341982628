#pragma once

#include <memory>
#include <type_traits>
#include <utility>

template <typename FuncType> class TFunctionRef;

// A callable passed down a call without copying it: it refers to a function object that outlives the call
// (a lambda written at the call site does) and never allocates, unlike std::function.
template <typename ReturnType, typename... ParamTypes> class TFunctionRef<ReturnType(ParamTypes...)>
{
public:
    template <typename FunctorType>
    requires(!std::is_same_v<std::remove_cvref_t<FunctorType>, TFunctionRef> &&
             std::is_invocable_r_v<ReturnType, FunctorType&, ParamTypes...>)
        TFunctionRef(FunctorType&& Functor)
        : Object(const_cast<void*>(static_cast<const void*>(std::addressof(Functor)))),
          Callable(&Call<std::remove_reference_t<FunctorType>>)
    {
    }

    ReturnType operator()(ParamTypes... Params) const
    {
        return Callable(Object, std::forward<ParamTypes>(Params)...);
    }

private:
    template <typename FunctorType> static ReturnType Call(void* Object, ParamTypes... Params)
    {
        return (*static_cast<FunctorType*>(Object))(std::forward<ParamTypes>(Params)...);
    }

    void* Object;
    ReturnType (*Callable)(void*, ParamTypes...);
};

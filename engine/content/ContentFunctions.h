#pragma once

#include "engine/object/NamedRegistry.h"

#include "engine/core/Name.h"
#include "engine/object/PropertyTypes.h"

#include <functional>

class UFunction;
class UObject;

// The parameters of one call of an event, by name, for the content function that implements it.
class FScriptParams
{
public:
    FScriptParams(const UFunction& InFunction, void* InParms) : Function(InFunction), Parms(InParms) {}

    const UFunction& GetFunction() const { return Function; }

    // The parameter of that name when it is of type T (out parameters may be written through it);
    // otherwise null, with an error in the event log.
    template <class T> T* Get(FName ParameterName) const
    {
        return static_cast<T*>(FindValue(ParameterName, PropertyTypeOf<T>()));
    }
    // Sets the event's result; false, with an error in the event log, when it returns no T.
    template <class T> bool SetReturnValue(const T& Value)
    {
        T* Result = static_cast<T*>(FindValue(FName("ReturnValue"), PropertyTypeOf<T>()));
        if (Result)
        {
            *Result = Value;
        }
        return Result != nullptr;
    }

private:
    void* FindValue(FName ParameterName, const FPropertyType& Type) const;

    const UFunction& Function;
    void* Parms;
};

// A native function that implements an event of a content class (the stand-in for a Blueprint graph).
using FContentFunction = std::function<void(UObject* Self, FScriptParams& Params)>;

// The content functions by name; Blueprints name them in their "Events".
class FContentFunctions : public TNamedRegistry<FContentFunction, FContentFunctions>
{
public:
    static constexpr const char* EntryKind = "content function";
};

using FContentFunctionRegistration = FContentFunctions::FRegistration;

// IMPLEMENT_CONTENT_FUNCTION(PlayerDeath, [](UObject* Self, FScriptParams& Params) { ... }) in any source
// file registers the function under that name at program start.
#define IMPLEMENT_CONTENT_FUNCTION(Name, ...)                                                                \
    static const FContentFunctionRegistration BQ_ContentFunction_##Name(FName(#Name), __VA_ARGS__);

#pragma once

#include "engine/core/Array.h"
#include "engine/core/Name.h"
#include "engine/object/Property.h"

#include <memory>

class UObject;

// A value of a reflected type, owned and kept ready to copy (content's imported values).
class FValueBuffer
{
public:
    explicit FValueBuffer(const FPropertyType& InType);
    ~FValueBuffer();
    FValueBuffer(const FValueBuffer&) = delete;
    FValueBuffer& operator=(const FValueBuffer&) = delete;

    const FPropertyType& GetType() const { return Type; }
    void* GetData() { return Data; }
    const void* GetData() const { return Data; }

private:
    const FPropertyType& Type;
    void* Data;
};

// One property and the value content gives it.
struct FPropertyValue
{
    const FProperty* Property = nullptr;
    std::shared_ptr<FValueBuffer> Value;

    void ApplyTo(void* Container) const;
};

// The values content sets on an object and on its default subobjects (components) by name, applied in
// the order they were given.
class FObjectPropertyValues
{
public:
    void AddValue(FPropertyValue Value) { Values.Add(std::move(Value)); }
    void AddSubobjectValue(FName SubobjectName, FPropertyValue Value);
    bool IsEmpty() const { return Values.IsEmpty() && SubobjectValues.IsEmpty(); }

    // Sets every value; a subobject that the object does not have is skipped (it was checked on load).
    void ApplyTo(UObject* Object) const;

private:
    struct FSubobjectValues
    {
        FName SubobjectName;
        TArray<FPropertyValue> Values;
    };

    TArray<FPropertyValue> Values;
    TArray<FSubobjectValues> SubobjectValues;
};

/*
 * Keeps property values in typed heap buffers and copies them onto objects later. An object's own
 * values are written first, then those of its subobjects in the order their names were first
 * added; within a list, a later value for the same property overwrites an earlier one.
 */
#include "engine/object/PropertyValues.h"

#include "engine/object/Object.h"

#include <cstdlib>
#include <new>

namespace
{
size_t BufferAlignment(const FPropertyType& Type)
{
    // Allocation and release both use this, because aligned delete must be given the alignment
    // that new had.
    return std::max(Type.GetAlignment(), alignof(std::max_align_t));
}
} // namespace

FValueBuffer::FValueBuffer(const FPropertyType& InType) : Type(InType)
{
    Data = ::operator new(std::max<size_t>(Type.GetSize(), 1), std::align_val_t(BufferAlignment(Type)));
    Type.Construct(Data);
}

FValueBuffer::~FValueBuffer()
{
    Type.Destruct(Data);
    ::operator delete(Data, std::align_val_t(BufferAlignment(Type)));
}

void FPropertyValue::ApplyTo(void* Container) const
{
    Property->GetType().Copy(Property->ContainerPtrToValuePtr(Container), Value->GetData());
}

void FObjectPropertyValues::AddSubobjectValue(FName SubobjectName, FPropertyValue Value)
{
    FSubobjectValues* Existing = SubobjectValues.FindByPredicate(
        [SubobjectName](const FSubobjectValues& Entry) { return Entry.SubobjectName == SubobjectName; });
    if (!Existing)
    {
        // Add returns the new entry's index; indexing gives a pointer that is used before the
        // array can grow again.
        Existing = &SubobjectValues[SubobjectValues.Add(FSubobjectValues{SubobjectName, {}})];
    }
    Existing->Values.Add(std::move(Value));
}

void FObjectPropertyValues::ApplyTo(UObject* Object) const
{
    for (const FPropertyValue& Value : Values)
    {
        Value.ApplyTo(Object);
    }
    for (const FSubobjectValues& Entry : SubobjectValues)
    {
        if (UObject* Subobject = Object->GetDefaultSubobjectByName(Entry.SubobjectName))
        {
            for (const FPropertyValue& Value : Entry.Values)
            {
                Value.ApplyTo(Subobject);
            }
        }
    }
}

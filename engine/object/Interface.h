#pragma once

#include "engine/object/Object.h"

// The reflected side of every interface class.
class UInterface : public UObject
{
    GENERATED_BODY(UInterface, UObject)
};

// The native side of an interface: names its reflected class and reaches the implementing object.
#define GENERATED_IINTERFACE_BODY(UInterfaceClass)                                                           \
public:                                                                                                      \
    using UClassType = UInterfaceClass;                                                                      \
    virtual UObject* _getUObject() const = 0;                                                                \
                                                                                                             \
private:

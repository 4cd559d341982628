#pragma once

#include "engine/object/Interface.h"

// The damage interface: the reflected side.
class UDamagable : public UInterface
{
    GENERATED_BODY(UDamagable, UInterface)
};

// The native side, which damageable classes inherit. The amount reaches the implementer as the caller holds
// it: neither clamped nor scaled.
class IDamagable
{
    GENERATED_IINTERFACE_BODY(UDamagable)

public:
    virtual ~IDamagable() = default;
    virtual void ReceiveDamage(int32 Damage) { (void)Damage; }
};

// Health less the damage, held within the int32 range so that no amount overflows it.
int32 SubtractDamage(int32 Health, int32 Damage);

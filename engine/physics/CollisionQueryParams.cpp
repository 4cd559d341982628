/*
 * Fills the parameter sets that collision queries read: which actors and components to leave out,
 * and which object types to look for, kept as one bit per channel. Null pointers and out-of-range
 * channels are dropped on the way in, so neither the ignore lists nor the bit mask ever holds one.
 */
#include "engine/physics/CollisionQueryParams.h"

#include "engine/world/Actor.h"
#include "engine/world/PrimitiveComponent.h"

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
// Blocks every object type: as the lesser response counts, the component's own response to the
// channel decides.
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex,
                                             const AActor* InIgnoreActor)
    : TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
    // The default argument is null, which adds nothing.
    AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
    if (InIgnoreActor)
    {
        IgnoredActors.AddUnique(InIgnoreActor);
    }
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
{
    for (const AActor* Actor : InIgnoreActors)
    {
        AddIgnoredActor(Actor);
    }
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
{
    if (InIgnoreComponent)
    {
        IgnoredComponents.AddUnique(InIgnoreComponent);
    }
}

bool FCollisionQueryParams::IsIgnored(const UPrimitiveComponent& Component) const
{
    const AActor* Owner = Component.GetOwner();
    // A component without an owner can be ignored only through its own entry.
    return IgnoredComponents.Contains(&Component) || (Owner && IgnoredActors.Contains(Owner));
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(ECollisionChannel QueryChannel)
{
    AddObjectTypesToQuery(QueryChannel);
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(
    const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes)
{
    for (const TEnumAsByte<EObjectTypeQuery> ObjectType : ObjectTypes)
    {
        AddObjectTypesToQuery(UEngineTypes::ConvertToCollisionChannel(ObjectType));
    }
}

void FCollisionObjectQueryParams::AddObjectTypesToQuery(ECollisionChannel QueryChannel)
{
    // Checked before the shift, which is undefined for a negative or too large count. ECC_MAX, the
    // result of converting an unknown object type, adds nothing; a channel of value 2 sets the bit
    // 4.
    if (QueryChannel >= 0 && QueryChannel < ECC_MAX)
    {
        ObjectTypesToQuery |= 1u << QueryChannel;
    }
}

bool FCollisionObjectQueryParams::HasObjectType(ECollisionChannel ObjectType) const
{
    return ObjectType >= 0 && ObjectType < ECC_MAX && (ObjectTypesToQuery & (1u << ObjectType)) != 0;
}

AActor* FOverlapResult::GetActor() const
{
    return Actor.Get();
}

UPrimitiveComponent* FOverlapResult::GetComponent() const
{
    return Component.Get();
}

#pragma once

// What a trace, a sweep or an overlap query looks for, and what an overlap query finds.

#include "engine/core/Array.h"
#include "engine/core/Name.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/physics/CollisionTypes.h"

class AActor;
class UPrimitiveComponent;

// The query's name and what it leaves out: the components, and every component of the actors, it ignores.
struct FCollisionQueryParams
{
    FName TraceTag;
    // Shapes have no other geometry than their simple one: complex and simple traces find the same.
    bool bTraceComplex = false;

    FCollisionQueryParams() = default;
    explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false,
                                   const AActor* InIgnoreActor = nullptr);

    void AddIgnoredActor(const AActor* InIgnoreActor);
    void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors);
    void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
    const TArray<const AActor*>& GetIgnoredActors() const { return IgnoredActors; }
    const TArray<const UPrimitiveComponent*>& GetIgnoredComponents() const { return IgnoredComponents; }
    // Whether the component, or its owner, is on an ignore list.
    bool IsIgnored(const UPrimitiveComponent& Component) const;

    static const FCollisionQueryParams DefaultQueryParam;

private:
    TArray<const AActor*> IgnoredActors;
    TArray<const UPrimitiveComponent*> IgnoredComponents;
};

// How a trace by channel responds to each object type: a component is hit with the lesser of its own
// response to the channel and this response to its object type.
struct FCollisionResponseParams
{
    FCollisionResponseContainer CollisionResponse;

    explicit FCollisionResponseParams(ECollisionResponse DefaultResponse = ECR_Block)
        : CollisionResponse(DefaultResponse)
    {
    }
    explicit FCollisionResponseParams(const FCollisionResponseContainer& ResponseContainer)
        : CollisionResponse(ResponseContainer)
    {
    }

    static const FCollisionResponseParams DefaultResponseParam;
};

// The object types an object-type query finds.
struct FCollisionObjectQueryParams
{
    FCollisionObjectQueryParams() = default;
    explicit FCollisionObjectQueryParams(ECollisionChannel QueryChannel);
    explicit FCollisionObjectQueryParams(const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes);

    void AddObjectTypesToQuery(ECollisionChannel QueryChannel);
    bool HasObjectType(ECollisionChannel ObjectType) const;
    // At least one object type.
    bool IsValid() const { return ObjectTypesToQuery != 0; }

private:
    uint32 ObjectTypesToQuery = 0;
};

// A component that an overlap query found.
struct FOverlapResult
{
    TWeakObjectPtr<AActor> Actor;
    TWeakObjectPtr<UPrimitiveComponent> Component;

    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
};

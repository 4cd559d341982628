#include "engine/world/PrimitiveComponent.h"

#include "engine/object/Reflection.h"
#include "engine/world/Actor.h"

IMPLEMENT_DELEGATE_SIGNATURE(FComponentHitSignature, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FComponentBeginOverlapSignature, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FComponentEndOverlapSignature, "/Script/Engine")

IMPLEMENT_CLASS(UPrimitiveComponent, "/Script/Engine")

void UPrimitiveComponent::RegisterReflection(TClassBuilder<UPrimitiveComponent>& Builder)
{
    Builder.Property("OnComponentHit", &UPrimitiveComponent::OnComponentHit, UP::BlueprintAssignable)
        .Property("OnComponentBeginOverlap", &UPrimitiveComponent::OnComponentBeginOverlap,
                  UP::BlueprintAssignable)
        .Property("OnComponentEndOverlap", &UPrimitiveComponent::OnComponentEndOverlap,
                  UP::BlueprintAssignable);
}

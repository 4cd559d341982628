/*
 * Describes montages and their notifies to reflection and registers the montage as an asset kind.
 */
#include "engine/animation/AnimMontage.h"

#include "engine/content/ReflectedAssetLoader.h"
#include "engine/object/Reflection.h"

IMPLEMENT_STRUCT(FAnimNotifyEvent, "/Script/Engine")
void FAnimNotifyEvent::RegisterReflection(TStructBuilder<FAnimNotifyEvent>& Builder)
{
    // The reflected name is Name although the member is NotifyName, so data has to use the shorter
    // one.
    Builder.Property("Name", &FAnimNotifyEvent::NotifyName, UP::EditAnywhere)
        .Property("Time", &FAnimNotifyEvent::Time, UP::EditAnywhere);
}

IMPLEMENT_CLASS(UAnimMontage, "/Script/Engine")
void UAnimMontage::RegisterReflection(TClassBuilder<UAnimMontage>& Builder)
{
    Builder.Property("Notifies", &UAnimMontage::Notifies, UP::EditAnywhere);
}

IMPLEMENT_REFLECTED_ASSET_KIND(AnimMontage, UAnimMontage)

/*
 * Registers the animation classes with reflection: two abstract bases, and UAnimSequence, which is
 * also an asset kind.
 */
#include "engine/animation/AnimationAsset.h"

#include "engine/content/ReflectedAssetLoader.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UAnimationAsset, "/Script/Engine")
void UAnimationAsset::RegisterReflection(TClassBuilder<UAnimationAsset>& Builder)
{
    Builder.Flags(CLASS_Abstract);
}

IMPLEMENT_CLASS(UAnimSequenceBase, "/Script/Engine")
void UAnimSequenceBase::RegisterReflection(TClassBuilder<UAnimSequenceBase>& Builder)
{
    // The length is exposed twice: as the stored property that data fills in, and through
    // GetPlayLength, which a subclass may override.
    Builder.Flags(CLASS_Abstract)
        .Property("Length", &UAnimSequenceBase::SequenceLength, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Function("GetPlayLength", &UAnimSequenceBase::GetPlayLength, {}, UF::BlueprintPure);
}

IMPLEMENT_CLASS(UAnimSequence, "/Script/Engine")
void UAnimSequence::RegisterReflection(TClassBuilder<UAnimSequence>& /*Builder*/) {}

IMPLEMENT_REFLECTED_ASSET_KIND(AnimSequence, UAnimSequence)

/*
 * Exposes the canvas's clip area and view size to reflection as properties that Blueprints can
 * read but not write.
 */
#include "engine/framework/Canvas.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UCanvas, "/Script/Engine")

void UCanvas::RegisterReflection(TClassBuilder<UCanvas>& Builder)
{
    Builder.Property("ClipX", &UCanvas::ClipX, UP::BlueprintReadOnly)
        .Property("ClipY", &UCanvas::ClipY, UP::BlueprintReadOnly)
        .Property("SizeX", &UCanvas::SizeX, UP::BlueprintReadOnly)
        .Property("SizeY", &UCanvas::SizeY, UP::BlueprintReadOnly);
}

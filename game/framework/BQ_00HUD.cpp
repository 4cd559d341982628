#include "game/framework/BQ_00HUD.h"

#include "engine/assets/Texture2D.h"
#include "engine/object/Reflection.h"
#include "engine/world/ConstructorHelpers.h"
#include "game/BQ_00.h"

IMPLEMENT_CLASS(ABQ_00HUD, BQ_00_PACKAGE)

void ABQ_00HUD::RegisterReflection(TClassBuilder<ABQ_00HUD>& Builder)
{
    Builder.Flags(CLASS_Transient | CLASS_NotPlaceable);
}

ABQ_00HUD::ABQ_00HUD()
{
    // Looked up once per engine start, by the class-default object; later HUDs reuse the result.
    static const ConstructorHelpers::FObjectFinder<UTexture2D> CrosshairTexObj(
        "/Game/FirstPerson/Textures/FirstPersonCrosshair");
    crosshairTexture = CrosshairTexObj.Object.Get();
}

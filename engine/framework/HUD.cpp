/*
 * Ties a HUD to its controller and gives it a canvas at initialization, then turns each PostRender
 * into a drawing event that carries the canvas's size.
 */
#include "engine/framework/HUD.h"

#include "engine/framework/Canvas.h"
#include "engine/framework/PlayerController.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(AHUD, "/Script/Engine")

void AHUD::RegisterReflection(TClassBuilder<AHUD>& Builder)
{
    Builder.Flags(CLASS_Transient | CLASS_NotPlaceable)
        .Property("PlayerOwner", &AHUD::PlayerOwner, UP::BlueprintReadOnly)
        .Property("bShowHUD", &AHUD::bShowHUD, UP::BlueprintReadWrite)
        .Property("Canvas", &AHUD::Canvas, UP::BlueprintReadOnly | UP::Transient)
        .ImplementableEvent("ReceiveDrawHUD", &AHUD::ReceiveDrawHUD, {"SizeX", "SizeY"});
}

void AHUD::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    // The owner must be given at spawn, as ClientSetHUD does; one that is no player controller
    // leaves this null.
    PlayerOwner = Cast<APlayerController>(GetOwner());
    Canvas = NewObject<UCanvas>(this);
}

void AHUD::PostRender()
{
    if (bShowHUD && Canvas)
    {
        DrawHUD();
    }
}

void AHUD::DrawHUD()
{
    // Relies on PostRender having checked the canvas.
    ReceiveDrawHUD(Canvas->SizeX, Canvas->SizeY);
}

void AHUD::ReceiveDrawHUD(int32 SizeX, int32 SizeY)
{
    // The name must match the event registered above.
    CallFunctionByName(this, FName("ReceiveDrawHUD"), SizeX, SizeY);
}

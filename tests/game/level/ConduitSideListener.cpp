/*
 * Binds a listener's two reflected handlers to a character's onEnter and onExit, so that each
 * broadcast adds a word to Sides; Listen must run before the broadcasts it is to hear.
 */
#include "tests/game/level/ConduitSideListener.h"

#include "engine/object/Reflection.h"
#include "game/framework/BQ_00Character.h"

IMPLEMENT_CLASS(UConduitSideListener, "/Script/GameTests")

void UConduitSideListener::RegisterReflection(TClassBuilder<UConduitSideListener>& Builder)
{
    Builder.Function("OnEnter", &UConduitSideListener::OnEnter, {})
        .Function("OnExit", &UConduitSideListener::OnExit, {});
}

void UConduitSideListener::Listen(ABQ_00Character& Character)
{
    Character.onEnter.AddDynamic(this, &UConduitSideListener::OnEnter);
    Character.onExit.AddDynamic(this, &UConduitSideListener::OnExit);
}

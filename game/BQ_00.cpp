/*
 * Registers the primary game module and defines its engine directory string.
 */
#include "game/BQ_00.h"

#include "engine/module/ModuleManager.h"

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, BQ_00, "BQ_00")

const char* GForeignEngineDir = BQ_ENGINE_DIR;

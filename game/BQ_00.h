#pragma once

// The game module BQ_00: the project's primary game module. Its module object has no start-up or shut-down
// work; its reflected types are registered under "/Script/BQ_00".

#define BQ_00_PACKAGE "/Script/BQ_00"

// The project's name buffer and the engine installation the module was built against.
extern wchar_t GInternalProjectName[];
extern const char* GForeignEngineDir;

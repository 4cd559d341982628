#pragma once

#include "engine/core/Array.h"
#include "engine/core/Name.h"
#include "engine/module/ModuleInterface.h"

#include <memory>

// Holds the modules linked into the program: registered with an initializer at program start, loaded
// (initializer, then start-up) by the engine, shut down and deleted at engine shut-down.
class FModuleManager
{
public:
    using FInitializeModule = IModuleInterface* (*)();

    static FModuleManager& Get();

    void RegisterModule(FName ModuleName, FInitializeModule Initializer);
    // The primary game module names itself and hands the engine the buffer with the project's name.
    void SetPrimaryGameModule(FName ModuleName, const wchar_t* ProjectNameBuffer)
    {
        PrimaryGameModuleName = ModuleName;
        ProjectName = ProjectNameBuffer;
    }
    FName GetPrimaryGameModuleName() const { return PrimaryGameModuleName; }
    // Null when no primary game module is linked in (the engine's own programs and tests).
    const wchar_t* GetProjectNameBuffer() const { return ProjectName; }

    // Creates the module object once (the initializer runs once) and starts it up; null for an unknown name.
    IModuleInterface* LoadModule(FName ModuleName);
    void LoadAllRegisteredModules();
    IModuleInterface* GetModule(FName ModuleName) const;
    bool IsModuleRegistered(FName ModuleName) const;
    bool IsModuleLoaded(FName ModuleName) const { return GetModule(ModuleName) != nullptr; }
    // Shuts every loaded module down, the last loaded first, and deletes it.
    void UnloadAllModules();

private:
    struct FModuleEntry
    {
        FName Name;
        FInitializeModule Initializer = nullptr;
        std::unique_ptr<IModuleInterface> Module;
        int32 LoadOrder = INDEX_NONE;
    };

    FModuleEntry* FindEntry(FName ModuleName);
    const FModuleEntry* FindEntry(FName ModuleName) const;

    TArray<FModuleEntry> Entries;
    FName PrimaryGameModuleName;
    const wchar_t* ProjectName = nullptr;
    int32 NextLoadOrder = 0;
};

// Registers a statically linked module from a static initialiser.
struct FStaticallyLinkedModuleRegistrant
{
    FStaticallyLinkedModuleRegistrant(const char* ModuleName, FModuleManager::FInitializeModule Initializer);
};

// The project's name as the module supplies it to the engine: a fixed buffer of 64 wide characters.
inline constexpr int32 ProjectNameBufferLength = 64;

// The module that is the project's primary game module, with the project name it gives the engine.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                 \
    wchar_t GInternalProjectName[ProjectNameBufferLength] = L"" GameName;                                    \
    static IModuleInterface* InitializeModule_##ModuleName()                                                 \
    {                                                                                                        \
        return new ModuleImplClass();                                                                        \
    }                                                                                                        \
    static const FStaticallyLinkedModuleRegistrant BQ_ModuleRegistrant_##ModuleName(                         \
        #ModuleName, &InitializeModule_##ModuleName);                                                        \
    static const bool BQ_PrimaryModule_##ModuleName = []                                                     \
    {                                                                                                        \
        FModuleManager::Get().SetPrimaryGameModule(FName(#ModuleName), GInternalProjectName);                \
        return true;                                                                                         \
    }();

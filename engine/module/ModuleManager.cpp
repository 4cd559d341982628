/*
 * Keeps one table of modules that static initialisers fill and the engine later loads and unloads.
 * Registration stores a name and a function pointer; loading runs that function, numbers the entry
 * and starts the module up; unloading walks those numbers backwards. Entries outlive their
 * modules, so a module that was unloaded can be loaded again by name.
 */
#include "engine/module/ModuleManager.h"

FModuleManager& FModuleManager::Get()
{
    // Built on first use, so registrants can call this during static initialisation, whatever
    // order their files are initialised in.
    static FModuleManager Manager;
    return Manager;
}

void FModuleManager::RegisterModule(FName ModuleName, FInitializeModule Initializer)
{
    if (FModuleEntry* Existing = FindEntry(ModuleName))
    {
        // A repeated name swaps the initializer only; a module already loaded stays until it is
        // unloaded.
        Existing->Initializer = Initializer;
        return;
    }
    Entries.Add(FModuleEntry{ModuleName, Initializer, nullptr, INDEX_NONE});
}

IModuleInterface* FModuleManager::LoadModule(FName ModuleName)
{
    FModuleEntry* Entry = FindEntry(ModuleName);
    if (!Entry)
    {
        return nullptr;
    }
    if (!Entry->Module)
    {
        // Stored and numbered before start-up, so a StartupModule that looks up its own name finds
        // this object instead of creating a second.
        Entry->Module.reset(Entry->Initializer());
        Entry->LoadOrder = NextLoadOrder++;
        Entry->Module->StartupModule();
    }
    return Entry->Module.get();
}

void FModuleManager::LoadAllRegisteredModules()
{
    for (int32 Index = 0; Index < Entries.Num(); ++Index)
    {
        LoadModule(Entries[Index].Name);
    }
}

IModuleInterface* FModuleManager::GetModule(FName ModuleName) const
{
    const FModuleEntry* Entry = FindEntry(ModuleName);
    return Entry ? Entry->Module.get() : nullptr;
}

bool FModuleManager::IsModuleRegistered(FName ModuleName) const
{
    return FindEntry(ModuleName) != nullptr;
}

void FModuleManager::UnloadAllModules()
{
    // With three modules loaded the orders tried are 2, 1, 0.
    for (int32 Order = NextLoadOrder - 1; Order >= 0; --Order)
    {
        FModuleEntry* Entry =
            Entries.FindByPredicate([Order](const FModuleEntry& E) { return E.LoadOrder == Order; });
        if (Entry && Entry->Module)
        {
            Entry->Module->ShutdownModule();
            Entry->Module.reset();
            Entry->LoadOrder = INDEX_NONE;
        }
    }
    NextLoadOrder = 0;
}

FModuleManager::FModuleEntry* FModuleManager::FindEntry(FName ModuleName)
{
    return Entries.FindByPredicate([ModuleName](const FModuleEntry& Entry)
                                   { return Entry.Name == ModuleName; });
}

const FModuleManager::FModuleEntry* FModuleManager::FindEntry(FName ModuleName) const
{
    return const_cast<FModuleManager*>(this)->FindEntry(ModuleName);
}

FStaticallyLinkedModuleRegistrant::FStaticallyLinkedModuleRegistrant(
    const char* ModuleName, FModuleManager::FInitializeModule Initializer)
{
    FModuleManager::Get().RegisterModule(FName(ModuleName), Initializer);
}

#pragma once

#include "engine/core/Map.h"
#include "engine/core/Name.h"
#include "engine/log/EventLog.h"

#include <utility>

// Entries registered by name from static initialisers in any source file, and found by name: content
// functions, content loaders, behaviour-tree tasks. TRegistry names its kind of entry in EntryKind.
template <class TEntry, class TRegistry> class TNamedRegistry
{
public:
    // A second entry of the same name is refused, with an error in the event log.
    static void Register(FName Name, TEntry Entry)
    {
        if (GetEntries().Contains(Name))
        {
            FEventLog::Get().Error(FString("a ") + TRegistry::EntryKind + " '" + Name.ToString() +
                                   "' is registered already");
            return;
        }
        GetEntries().Add(Name, std::move(Entry));
    }

    static const TEntry* Find(FName Name) { return GetEntries().Find(Name); }

    // Registers from a static initialiser.
    struct FRegistration
    {
        FRegistration(FName Name, TEntry Entry) { Register(Name, std::move(Entry)); }
    };

private:
    static TMap<FName, TEntry>& GetEntries()
    {
        static TMap<FName, TEntry> Entries;
        return Entries;
    }
};

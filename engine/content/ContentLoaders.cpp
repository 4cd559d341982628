/*
 * Keeps one loader per content kind in a table that registration fills and package loading reads.
 */
#include "engine/content/ContentLoaders.h"

#include "engine/core/Map.h"

namespace
{
TMap<FName, FContentLoader>& GetLoaders()
{
    // Built on first use, because registrations run during static initialisation, in no set order
    // across source files.
    static TMap<FName, FContentLoader> Loaders;
    return Loaders;
}
} // namespace

void FContentLoaders::Register(FName Kind, FContentLoader Loader)
{
    BQ_CHECK(!GetLoaders().Contains(Kind), "each content kind has one loader");
    GetLoaders().Add(Kind, std::move(Loader));
}

const FContentLoader* FContentLoaders::Find(FName Kind)
{
    return GetLoaders().Find(Kind);
}

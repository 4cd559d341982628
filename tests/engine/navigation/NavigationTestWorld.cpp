#include "tests/engine/navigation/NavigationTestWorld.h"

#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"

void FNavigationTestWorld::SetUp()
{
    ProcessRegisteredReflection();
    FEventLog::Get().Clear();
    World = UWorld::CreateWorld(FName("NavigationTestWorld"));
}

void FNavigationTestWorld::TearDown()
{
    if (IsValid(World))
    {
        World->DestroyWorld();
    }
    DestroyAllObjects();
}

ARecastNavMesh* FNavigationTestWorld::GetNavMesh() const
{
    return Cast<ARecastNavMesh>(World->NavigationSystem->GetMainNavData());
}

std::vector<std::string> FNavigationTestWorld::GetErrors() const
{
    std::vector<std::string> Errors;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Error")))
    {
        Errors.push_back(Event.Text.ToStd());
    }
    return Errors;
}

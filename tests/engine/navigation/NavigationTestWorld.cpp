/*
 * Shared fixture of the navigation tests: it gives each test a fresh world and an empty event log,
 * and reads results back out of that log. SetUp creates the world but does not begin play, so a
 * test can place its geometry first.
 */
#include "tests/engine/navigation/NavigationTestWorld.h"

#include "engine/framework/AIController.h"
#include "engine/framework/Character.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"

void FNavigationTestWorld::SetUp()
{
    ProcessRegisteredReflection();
    // The log is shared by the whole process, so events left by an earlier test would otherwise
    // appear in GetErrors and GetMoveResults.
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
    // Null when the world has no navigation data, which tests rely on to see that it is gone.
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

ACharacter* FNavigationTestWorld::SpawnWalker(const FVector& Location)
{
    auto* Walker = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), Location, FRotator());
    // The controller is not returned; possession ties it to the walker.
    World->SpawnActor<AAIController>(AAIController::StaticClass(), Location, FRotator())->Possess(Walker);
    return Walker;
}

void FNavigationTestWorld::TickFrames(int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        // A constant step keeps the simulated time the same on every run.
        World->Tick(FrameSeconds);
    }
}

std::vector<std::string> FNavigationTestWorld::GetMoveResults() const
{
    std::vector<std::string> Results;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("MoveCompleted")))
    {
        // The request's number is added so that a test can tell which move ended, and the results
        // keep the log's order.
        Results.push_back(Event.Text.ToStd() + " #" + Event.FindField("Request")->ToStd());
    }
    return Results;
}

/*
 * Keeps the named behaviour-tree tasks in one shared map; a name's first registration stays and
 * later ones are refused with an error.
 */
#include "engine/ai/BehaviorTreeTasks.h"

#include "engine/core/Map.h"
#include "engine/log/EventLog.h"

namespace
{
TMap<FName, FBehaviorTreeTask>& GetTasks()
{
    // Built on first use, so tasks can register during static initialization in any order.
    static TMap<FName, FBehaviorTreeTask> Tasks;
    return Tasks;
}
} // namespace

void FBehaviorTreeTasks::Register(FName Name, FBehaviorTreeTask Task)
{
    if (GetTasks().Contains(Name))
    {
        FEventLog::Get().Error("a behaviour-tree task '" + Name.ToString() + "' is registered already");
        return;
    }
    GetTasks().Add(Name, std::move(Task));
}

const FBehaviorTreeTask* FBehaviorTreeTasks::Find(FName Name)
{
    return GetTasks().Find(Name);
}

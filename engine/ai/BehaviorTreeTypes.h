#pragma once

// How a behaviour-tree node ended its turn.
namespace EBTNodeResult
{
enum Type
{
    Succeeded,
    Failed,
    // A task that is not done yet: the tree waits for it and calls it again at its next tick.
    InProgress,
};
} // namespace EBTNodeResult

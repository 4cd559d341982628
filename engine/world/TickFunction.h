#pragma once

// Whether an actor or a component takes part in the world's per-frame tick. Switching it takes effect
// from the next frame: the world decides who ticks at the start of each frame's tick phase.
struct FTickFunction
{
    // Set in the constructor: without it the object never ticks.
    bool bCanEverTick = false;
    // The state the tick starts in once the object is constructed.
    bool bStartWithTickEnabled = true;

    void SetTickFunctionEnable(bool bInEnabled) { bEnabled = bInEnabled; }
    bool IsTickFunctionEnabled() const { return bEnabled; }
    bool IsTickRunnable() const { return bCanEverTick && bEnabled; }

private:
    bool bEnabled = true;
};

struct FActorTickFunction : FTickFunction
{
};

struct FActorComponentTickFunction : FTickFunction
{
};

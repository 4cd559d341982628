#pragma once

class UObject;

// How far something that plays in game time has got: it started at a game time of its world, from a
// position, at a rate. Reading the world's clock rather than adding frame deltas makes the position the
// same whatever order things tick in during a frame.
class FPlaybackClock
{
public:
    // Context gives the world whose game time counts; without a world time stands still.
    void Start(const UObject* Context, float StartPosition, float Rate = 1.0f);
    float GetPosition(const UObject* Context) const;

private:
    static double GetGameTime(const UObject* Context);

    double StartTime = 0.0;
    float StartPosition = 0.0f;
    float Rate = 1.0f;
};

#pragma once

#include "engine/world/Actor.h"
#include "engine/world/Level.h"
#include "engine/world/World.h"

#include <type_traits>

// The live actors of class T (or a subclass) in a world's levels in play: the persistent level's first, then
// those of each shown streamed level, in spawn order. For range-based for loops; allocates nothing.
//
// It reads the levels by index as it goes, so an actor spawned during the loop is reached at the end of its
// level; an actor destroyed during the loop shifts those after it, one of which is then passed over (copy the
// actors first where the loop destroys).
template <class T> class TActorRange
{
public:
    explicit TActorRange(const UWorld* InWorld) : World(InWorld) {}

    class FIterator
    {
    public:
        FIterator(const UWorld* InWorld, int32 InLevelIndex) : World(InWorld), LevelIndex(InLevelIndex)
        {
            SkipToMatch();
        }

        T* operator*() const { return static_cast<T*>(CurrentLevel()->Actors[ActorIndex]); }
        FIterator& operator++()
        {
            ++ActorIndex;
            SkipToMatch();
            return *this;
        }
        bool operator!=(const FIterator& Other) const
        {
            return LevelIndex != Other.LevelIndex || ActorIndex != Other.ActorIndex;
        }

    private:
        const ULevel* CurrentLevel() const { return World->GetLevels()[LevelIndex]; }
        int32 NumLevels() const { return World ? World->GetLevels().Num() : 0; }

        // Every actor of a level is an AActor: the class walk is left to narrower ranges.
        static bool IsOfClass(const AActor& Actor)
        {
            if constexpr (std::is_same_v<T, AActor>)
            {
                return true;
            }
            else
            {
                return Actor.IsA(T::StaticClass());
            }
        }

        // On to the next actor of class T that is alive, or to the end (past the last level).
        void SkipToMatch()
        {
            for (; LevelIndex < NumLevels(); ++LevelIndex, ActorIndex = 0)
            {
                const TArray<AActor*>& Actors = CurrentLevel()->Actors;
                for (; ActorIndex < Actors.Num(); ++ActorIndex)
                {
                    const AActor* Actor = Actors[ActorIndex];
                    if (!Actor->IsPendingKillPending() && IsOfClass(*Actor))
                    {
                        return;
                    }
                }
            }
            ActorIndex = 0;
        }

        const UWorld* World;
        int32 LevelIndex;
        int32 ActorIndex = 0;
    };

    FIterator begin() const { return FIterator(World, 0); }
    FIterator end() const { return FIterator(World, World ? World->GetLevels().Num() : 0); }

private:
    const UWorld* World;
};

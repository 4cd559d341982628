#pragma once

// What AI moves are told and tell: the number of a move request, and how a request and a move end.

#include "engine/core/CoreTypes.h"
#include "engine/object/EnumAsByte.h"
#include "engine/object/ScriptStruct.h"

// A move request's number, counted per path-following component from 1; 0 is none.
struct FAIRequestID
{
    GENERATED_STRUCT_BODY(FAIRequestID)

    static const FAIRequestID InvalidRequest;

    uint32 RequestID = 0;

    constexpr FAIRequestID() = default;
    constexpr explicit FAIRequestID(uint32 InRequestID) : RequestID(InRequestID) {}

    constexpr bool IsValid() const { return RequestID != 0; }
    constexpr uint32 GetID() const { return RequestID; }
    constexpr bool operator==(const FAIRequestID& Other) const = default;
};

inline constexpr FAIRequestID FAIRequestID::InvalidRequest{};

// Whether a move request was taken.
namespace EPathFollowingRequestResult
{
enum Type
{
    // No move: no pawn, no navigation data, or no way to the goal; a move under way goes on.
    Failed,
    // The pawn was at the goal already: the request ended at once, with success.
    AlreadyAtGoal,
    RequestSuccessful,
};
} // namespace EPathFollowingRequestResult
DECLARE_ENUM_REFLECTION(EPathFollowingRequestResult::Type)

namespace EPathFollowingStatus
{
enum Type
{
    Idle,
    Moving,
};
} // namespace EPathFollowingStatus
DECLARE_ENUM_REFLECTION(EPathFollowingStatus::Type)

// How a move ended.
namespace EPathFollowingResult
{
enum Type
{
    // The goal came within the acceptance radius.
    Success,
    // The pawn stopped getting nearer: something in the way, or the end of a path that does not reach.
    Blocked,
    // Stopped before it ended: StopMovement, another move, the pawn or the goal actor gone.
    Aborted,
};
} // namespace EPathFollowingResult
DECLARE_ENUM_REFLECTION(EPathFollowingResult::Type)

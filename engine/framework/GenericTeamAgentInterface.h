#pragma once

#include "engine/core/CoreTypes.h"
#include "engine/object/Interface.h"
#include "engine/object/ScriptStruct.h"

class AActor;

namespace ETeamAttitude
{
enum Type
{
    Friendly,
    Neutral,
    Hostile,
};
} // namespace ETeamAttitude

// A team number in one byte; NoTeam (255) is the team of actors that belong to none.
struct FGenericTeamId
{
    GENERATED_STRUCT_BODY(FGenericTeamId)

    static const FGenericTeamId NoTeam;

    uint8 TeamID = 255;

    constexpr FGenericTeamId() = default;
    constexpr FGenericTeamId(uint8 InTeamID) : TeamID(InTeamID) {}

    constexpr uint8 GetId() const { return TeamID; }
    constexpr bool operator==(const FGenericTeamId& Other) const { return TeamID == Other.TeamID; }

    // The same team is friendly, any other team hostile (no team included).
    static ETeamAttitude::Type GetAttitude(FGenericTeamId TeamA, FGenericTeamId TeamB);
    // A's attitude towards B, as A's team agent answers it; neutral when A has no team agent or B is none.
    static ETeamAttitude::Type GetAttitude(const AActor* A, const AActor* B);
};

inline constexpr FGenericTeamId FGenericTeamId::NoTeam{255};

class UGenericTeamAgentInterface : public UInterface
{
    GENERATED_BODY(UGenericTeamAgentInterface, UInterface)
};

// Something that belongs to a team: the AI asks it whom it treats as friend, neutral or enemy.
class IGenericTeamAgentInterface
{
    GENERATED_IINTERFACE_BODY(UGenericTeamAgentInterface)

public:
    virtual ~IGenericTeamAgentInterface() = default;

    virtual void SetGenericTeamId(const FGenericTeamId& /*TeamID*/) {}
    virtual FGenericTeamId GetGenericTeamId() const { return FGenericTeamId::NoTeam; }
    // Neutral towards an actor that is no team agent; otherwise by the two teams (see GetAttitude).
    virtual ETeamAttitude::Type GetTeamAttitudeTowards(const AActor& Other) const;
};

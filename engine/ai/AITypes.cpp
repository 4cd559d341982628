/*
 * Registers the move request number with reflection and builds the enum descriptions for a
 * request's outcome, a follower's status and a move's result. Each StaticEnum specialisation
 * builds its description on the first call and returns that same object afterwards. A file-scope
 * registration object beside each one holds a lambda that makes this call.
 */
#include "engine/ai/AITypes.h"

#include "engine/object/Reflection.h"

IMPLEMENT_STRUCT(FAIRequestID, "/Script/AIModule")

void FAIRequestID::RegisterReflection(TStructBuilder<FAIRequestID>& Builder)
{
    Builder.Property("RequestID", &FAIRequestID::RequestID);
}

// Namespaced enums: written out, since their qualified names cannot form the registration's identifier.
template <> UEnum* StaticEnum<EPathFollowingRequestResult::Type>()
{
    // The function-local static makes the build happen once, even if several callers arrive
    // together. The name and value pairs are written by hand, so an enumerator added to the header
    // has to be added here too for reflection to list it.
    static UEnum* const Built = ReflectionDetail::BuildEnum(
        "EPathFollowingRequestResult", "/Script/AIModule", UEnum::ECppForm::EnumClass,
        {{"Failed", EPathFollowingRequestResult::Failed},
         {"AlreadyAtGoal", EPathFollowingRequestResult::AlreadyAtGoal},
         {"RequestSuccessful", EPathFollowingRequestResult::RequestSuccessful}});
    return Built;
}
static const FRegisterReflectedType
    BQ_AutoRegister_EPathFollowingRequestResult([] { StaticEnum<EPathFollowingRequestResult::Type>(); });

template <> UEnum* StaticEnum<EPathFollowingStatus::Type>()
{
    static UEnum* const Built = ReflectionDetail::BuildEnum(
        "EPathFollowingStatus", "/Script/AIModule", UEnum::ECppForm::EnumClass,
        {{"Idle", EPathFollowingStatus::Idle}, {"Moving", EPathFollowingStatus::Moving}});
    return Built;
}
static const FRegisterReflectedType
    BQ_AutoRegister_EPathFollowingStatus([] { StaticEnum<EPathFollowingStatus::Type>(); });

template <> UEnum* StaticEnum<EPathFollowingResult::Type>()
{
    static UEnum* const Built =
        ReflectionDetail::BuildEnum("EPathFollowingResult", "/Script/AIModule", UEnum::ECppForm::EnumClass,
                                    {{"Success", EPathFollowingResult::Success},
                                     {"Blocked", EPathFollowingResult::Blocked},
                                     {"Aborted", EPathFollowingResult::Aborted}});
    return Built;
}
static const FRegisterReflectedType
    BQ_AutoRegister_EPathFollowingResult([] { StaticEnum<EPathFollowingResult::Type>(); });

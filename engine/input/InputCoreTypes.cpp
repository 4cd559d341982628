/*
 * Defines the key constants and the table behind FKey's two queries from the same two macro lists.
 * A key added to either list thus gets its constant and its table entry together.
 */
#include "engine/input/InputCoreTypes.h"

#include "engine/core/Map.h"

#define BQ_DEFINE_KEY(Name) const FKey EKeys::Name(#Name);
BQ_INPUT_BUTTON_KEYS(BQ_DEFINE_KEY)
BQ_INPUT_AXIS_KEYS(BQ_DEFINE_KEY)
#undef BQ_DEFINE_KEY

namespace
{
// Whether each of the platform's keys is an axis, by name.
const TMap<FName, bool>& GetKnownKeys()
{
    // Built on the first call, so it does not depend on the order in which globals are
    // constructed.
    static const TMap<FName, bool> Keys = []
    {
        TMap<FName, bool> Known;
#define BQ_ADD_BUTTON(Name) Known.Add(FName(#Name), false);
#define BQ_ADD_AXIS(Name) Known.Add(FName(#Name), true);
        BQ_INPUT_BUTTON_KEYS(BQ_ADD_BUTTON)
        BQ_INPUT_AXIS_KEYS(BQ_ADD_AXIS)
#undef BQ_ADD_BUTTON
#undef BQ_ADD_AXIS
        return Known;
    }();
    return Keys;
}
} // namespace

bool FKey::IsValid() const
{
    return GetKnownKeys().Contains(KeyName);
}

bool FKey::IsFloatAxis() const
{
    const bool* bIsAxis = GetKnownKeys().Find(KeyName);
    // An unknown name finds nothing and counts as no axis.
    return bIsAxis && *bIsAxis;
}

/*
 * Registers the abstract base sense and its sight subclass with reflection, both under the AI
 * module's script path.
 */
#include "engine/ai/AISense.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UAISense, "/Script/AIModule")
void UAISense::RegisterReflection(TClassBuilder<UAISense>& Builder)
{
    Builder.Flags(CLASS_Abstract);
}

IMPLEMENT_CLASS(UAISense_Sight, "/Script/AIModule")
void UAISense_Sight::RegisterReflection(TClassBuilder<UAISense_Sight>& /*Builder*/) {}

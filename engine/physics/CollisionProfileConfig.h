#pragma once

#include "engine/core/Array.h"
#include "engine/physics/CollisionProfile.h"

#include <nlohmann/json_fwd.hpp>

class FContentReader;

// The section "CollisionProfiles" of the engine configuration: a list of profiles, each
// {"Name": "Projectile", "CollisionEnabled": "QueryOnly", "ObjectType": "ECC_WorldDynamic",
//  "DefaultResponse": "Block", "Responses": {"ECC_Pawn": "Overlap"}}. The default response is Block when
// left out; each response is "Ignore", "Overlap" or "Block". Errors name the profile's field; a profile
// with an error is left out.
bool ReadCollisionProfiles(FContentReader& Reader, const nlohmann::ordered_json& Section,
                           TArray<FCollisionResponseTemplate>& OutProfiles);

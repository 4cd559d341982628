#pragma once

// What the robots' content records in the event log, read from a play's events as "Kind Text" lines.

#include "engine/core/CoreTypes.h"

#include <string>
#include <vector>

// The counts of the robot's "<N> search points left" records, in order.
std::vector<int32> ReadSearchPointsLeft(const std::vector<std::string>& Events, const std::string& Robot);

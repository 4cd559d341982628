/*
 * Picks one robot's search counts out of a play's event lines, skipping lines of other robots or
 * other wording.
 */
#include "tests/support/game/RobotRecords.h"

std::vector<int32> ReadSearchPointsLeft(const std::vector<std::string>& Events, const std::string& Robot)
{
    // The colon closes the name, so Bot_1 does not match the lines of Bot_10.
    const std::string Prefix = "AI " + Robot + ": ";
    const std::string Suffix = " search points left";
    std::vector<int32> Left;
    for (const std::string& Event : Events)
    {
        if (Event.starts_with(Prefix) && Event.ends_with(Suffix))
        {
            // The number stands right after the prefix, and stoi stops at the space behind it.
            Left.push_back(std::stoi(Event.substr(Prefix.size())));
        }
    }
    return Left;
}

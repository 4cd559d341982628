/*
 * Formats hand-made events with the log writer and checks both of its output forms, JSON and
 * readable text.
 */
#include "apps/bq00/EventLogWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(AppEventLogWriter, WritesJsonLinesWithTheFields)
{
    const FLogEvent Event{
        1.5, 90, FName("Spawn"), "BQ_00Projectile_0", {{"class", "BQ_00Projectile"}, {"at", "X=1"}}};
    const nlohmann::json Line = nlohmann::json::parse(FEventLogWriter::FormatJson(Event).ToStd());
    EXPECT_DOUBLE_EQ(Line["time"].get<double>(), 1.5);
    EXPECT_EQ(Line["frame"].get<int64>(), 90);
    EXPECT_EQ(Line["kind"], "Spawn");
    EXPECT_EQ(Line["text"], "BQ_00Projectile_0");
    // Extra fields sit beside time and kind at the top level, not in a nested object.
    EXPECT_EQ(Line["class"], "BQ_00Projectile");
}

TEST(AppEventLogWriter, TextLineShowsTimeKindTextAndFields)
{
    const FLogEvent Event{2.0, 120, FName("DebugMessage"), "75", {{"color", "red"}}};
    const FString Line = FEventLogWriter::FormatText(Event);
    // Parts are looked for separately, leaving order and spacing open; the time 2.0 must show
    // three decimals.
    for (const char* Part : {"2.000", "120", "DebugMessage", "75", "color=red"})
    {
        EXPECT_TRUE(Line.Contains(Part)) << *Line;
    }
}

/*
 * Plays the default map with its default input script and checks the story told by the event log.
 * The first call of EventsOfPlay runs the game in a child process, reads its JSON lines into short
 * strings and keeps them for the rest of the test process. The tests then search those strings:
 * HappenInOrder checks a sequence with gaps allowed, TextsOf extracts the exact history of one
 * actor, and plain matchers check presence or absence.
 */
#include "apps/bq00/Runner.h"
#include "tests/support/game/RobotRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::MatchesRegex;
using ::testing::Not;

namespace
{
// The whole route, as `make play` plays it: the script's own length, no --seconds.
[[noreturn]] void PlayDefaultMapWithDefaultScript(const std::filesystem::path& LogPath)
{
    // The runner's output is collected in these streams and dropped; the parent learns the outcome
    // from the exit code and the events from the log file.
    std::ostringstream Out;
    std::ostringstream Err;
    const ERunnerExit Exit =
        RunBq00({"--content", BQ_CONTENT_DIR, "--input", BQ_CONTENT_DIR "/Input/DefaultPlay.json", "--log",
                 FString(LogPath.string())},
                Out, Err);
    // The function must end the process, because the parent's EXPECT_EXIT waits for an exit status
    // and returning would count as a failure.
    std::exit(Exit == ERunnerExit::Success ? 0 : 1);
}

// Each event of the play as "Kind Text", then its State and " [Actor]" when it has them:
// "LevelStreaming Quarry_Start Shown", "DoorState Opening [CorridorDoor]".
std::vector<std::string> ReadEvents(const std::filesystem::path& LogPath)
{
    std::vector<std::string> Events;
    std::ifstream Log(LogPath);
    // A log that cannot be opened yields no lines and so an empty list, not an error here.
    for (std::string Line; std::getline(Log, Line);)
    {
        const nlohmann::json Event = nlohmann::json::parse(Line);
        std::string Text = Event["kind"].get<std::string>() + " " + Event["text"].get<std::string>();
        // State and Actor are optional, and reading an absent key from a const JSON object is not
        // allowed, hence the test before each.
        if (Event.contains("State"))
        {
            Text += " " + Event["State"].get<std::string>();
        }
        if (Event.contains("Actor"))
        {
            Text += " [" + Event["Actor"].get<std::string>() + "]";
        }
        Events.push_back(Text);
    }
    return Events;
}

// The play runs once per test process, in a child process of its own: the game's content is looked up once
// per process.
const std::vector<std::string>& EventsOfPlay()
{
    // The static is filled on the first call, which must come from inside a running test:
    // current_test_info is null outside one.
    static const std::vector<std::string> Events = []
    {
        // One log per test, which ctest runs side by side, named alike in the child process.
        const std::filesystem::path LogPath =
            std::filesystem::temp_directory_path() /
            (std::string("bq00-default-play-") +
             testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        // In this style the child starts the test binary afresh and runs the same test up to the
        // statement below. It therefore works out the log path again, which is why the path is
        // built from the test's name and not from a process id.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(PlayDefaultMapWithDefaultScript(LogPath), testing::ExitedWithCode(0), "");
        std::vector<std::string> Read = ReadEvents(LogPath);
        // The events are in memory by now, so the file can go; a later run then cannot read stale
        // lines.
        std::filesystem::remove(LogPath);
        return Read;
    }();
    return Events;
}

using FEventIt = std::vector<std::string>::const_iterator;
using FEventMatcher = testing::Matcher<const std::string&>;

// The first event at or after From that is Wanted; the end when there is none.
FEventIt FindFrom(FEventIt From, const FEventMatcher& Wanted)
{
    // From must point into the list EventsOfPlay returns, as the search runs to that list's end. A
    // plain string given as Wanted has to equal the whole event text.
    return std::find_if(From, EventsOfPlay().end(),
                        [&Wanted](const std::string& Event) { return Wanted.Matches(Event); });
}

// Whether the play holds these events in this order, others coming between; names the first that is missing.
// An event is its text, or a matcher of its text.
testing::AssertionResult HappenInOrder(const std::vector<FEventMatcher>& Wanted)
{
    FEventIt At = EventsOfPlay().begin();
    for (const FEventMatcher& Event : Wanted)
    {
        // Taking the earliest match is enough: it leaves the longest remainder for the events
        // still to come.
        At = FindFrom(At, Event);
        if (At == EventsOfPlay().end())
        {
            return testing::AssertionFailure()
                   << "no event that " << testing::DescribeMatcher<const std::string&>(Event)
                   << " after the events before it";
        }
        // Stepping past the match uses it up, so naming the same event twice demands two
        // occurrences.
        ++At;
    }
    return testing::AssertionSuccess();
}

// The events of that kind and actor, in order: "CapsuleState 8 [PlayerCapsule]" gives "8".
std::vector<std::string> TextsOf(const std::string& Kind, const std::string& Actor)
{
    std::vector<std::string> Texts;
    // The brackets make the actor's name match whole: asking for "Door" does not pick up
    // "[CorridorDoor]".
    const std::string Suffix = " [" + Actor + "]";
    for (const std::string& Event : EventsOfPlay())
    {
        if (Event.starts_with(Kind + " ") && Event.ends_with(Suffix))
        {
            // Cuts off the kind, its space and the suffix. In "CapsuleState 8 [PlayerCapsule]", 30
            // characters long, the text starts at 13 and has 30 - 12 - 1 - 16 = 1 character.
            Texts.push_back(Event.substr(Kind.size() + 1, Event.size() - Kind.size() - 1 - Suffix.size()));
        }
    }
    return Texts;
}

// The corridor door's colour while open, and its wall's own.
const std::string OpenLight = "(R=0.100000,G=1.000000,B=0.300000,A=1.000000)";
// Colours are compared as text, so the six decimals are part of what the tests expect.
const std::string ShutLight = "(R=1.000000,G=0.450000,B=0.100000,A=1.000000)";

TEST(AppDefaultPlay, PlaysTheWholeRouteWithoutAnError)
{
    const std::vector<std::string>& Events = EventsOfPlay();
    // Without this an empty log would pass, since the loop below would have nothing to object to.
    ASSERT_FALSE(Events.empty());
    for (const std::string& Event : Events)
    {
        EXPECT_FALSE(Event.starts_with("Error ")) << Event;
    }
}

TEST(AppDefaultPlay, ThePlacedPlayerIsTakenOverAndTheStartUpLevelsStreamInBeforeTheFirstInput)
{
    EXPECT_THAT(EventsOfPlay(), Contains("Destroy PlayerCharacterBlueprint_C_0"))
        << "the spawned pawn gives way";
    // CrashSite is expected as Loaded where the other levels are expected as Shown, and all of it
    // has to precede the first key press.
    EXPECT_TRUE(HappenInOrder({"LevelStreaming Quarry_Start Shown", "LevelStreaming Quarry_RobotHall Shown",
                               "LevelStreaming Quarry_Corridor Shown", "LevelStreaming CrashSite Loaded",
                               "Input Press W"}));
    EXPECT_THAT(EventsOfPlay(), Not(Contains("LevelStreaming CrashSite Shown"))) << "it waits hidden";
}

TEST(AppDefaultPlay, ThePlayerCrouchesUnderTheCeilingStandsUpWhenFreeAndHitsTheTarget)
{
    // Matching is on the whole text, so "DebugMessage touche" is not satisfied by "DebugMessage
    // touche rien": two blocked attempts must come before the free one.
    EXPECT_TRUE(HappenInOrder(
        {"Input Press C", "Input Release C", "DebugMessage touche", "DebugMessage touche",
         "DebugMessage touche rien", "Input Press RightMouseButton", "Input Press LeftMouseButton",
         "Sound S_GunShot", "Montage AM_RecoilAiming [Player]", "DebugMessage 75", "Sound S_BulletImpact"}))
        << "the stand-up is retried until free, then the aimed shot hits the target character";
}

TEST(AppDefaultPlay, InTheRobotHallARobotSeesThePlayerTheSquadTracksThenSearchesTheZoneWhereItLostThePlayer)
{
    // The number of search points is left open by the regular expression; the other events are
    // matched literally.
    EXPECT_TRUE(HappenInOrder(
        {"LevelStreaming Quarry_RobotHall Shown", "AI Robot_North: state Patrol_Default",
         "AI Robot_South: state Patrol_Default", "AI Robot_North: sees the player",
         "AI Robot_North: state Attack", "DebugMessage feu", "AI Robot_South: order TRACK",
         "AI Robot_South: state Attack", "AI Robot_North: lost the player",
         MatchesRegex("AI Robot_North: squad Hall searches [0-9]+ points"), "AI Robot_North: order SEEK",
         "AI Robot_North: state Patrol_Suspicious", "AI Robot_South: order TRACK"}))
        << "behind PillarNorth the player is lost; the camera keeps the squad alerted, so that its tracker "
           "tracks on while its searcher searches";
    // Robot_South has to reach its Attack state through the TRACK order alone, so a sighting of
    // its own anywhere in the play would defeat the point.
    EXPECT_THAT(EventsOfPlay(), Not(Contains("AI Robot_South: sees the player")));
}

TEST(AppDefaultPlay, TheZoneShrinksThePlayerSwitchesTheCameraOffShootsTheTrackerDownAndSurvives)
{
    const std::vector<int32> Left = ReadSearchPointsLeft(EventsOfPlay(), "Robot_North");
    // Stops the test before the front, back and second entries are read from a list too short to
    // have them.
    ASSERT_GE(Left.size(), 3u);
    // Sorted when read backwards means never rising when read forwards: 120, 40, 40, 3 passes,
    // while 120, 40, 41 does not.
    EXPECT_TRUE(std::is_sorted(Left.rbegin(), Left.rend())) << "points are only ever removed";
    // The division is between integers: from 125 points the bound is 12, so at most 11 may remain.
    EXPECT_LT(Left.back(), Left.front() / 10);
    // The first count is the size of the zone when the search starts and the second is the first
    // remainder reported, so both texts are built from the counts read above.
    EXPECT_TRUE(HappenInOrder(
        {"AI Robot_North: squad Hall searches " + std::to_string(Left.front()) + " points",
         "AI Robot_North: " + std::to_string(Left[1]) + " search points left", "DebugMessage coucou",
         "Input Press E", "DebugMessage deactive", "Sound S_HitPunch", "Input Press LeftMouseButton",
         "DebugMessage AI Agent has died", "Animation AS_RobotDeath [Robot_South]", "AILogicStopped isDead",
         "DoorState Opening [CorridorDoor]", "AI Robot_North: search finished",
         "AI Robot_North: state Patrol_Default", "Travel /Game/Maps/CrashSite"}))
        << "the camera spots the player at its switch, and the Use inside the switch's sphere turns it off; "
           "four shots in the back of the tracker; the player walks on into the corridor while the search "
           "runs out and the searcher patrols again";
    // The sequence above would tolerate repeats, so the counts make sure that the camera is
    // switched off once and one robot dies.
    EXPECT_EQ(std::count(EventsOfPlay().begin(), EventsOfPlay().end(), "DebugMessage deactive"), 1);
    EXPECT_EQ(std::count(EventsOfPlay().begin(), EventsOfPlay().end(), "DebugMessage AI Agent has died"), 1);
    EXPECT_THAT(EventsOfPlay(), Not(Contains("DebugMessage 0"))) << "the player survives the robots' shots";
}

TEST(AppDefaultPlay, TheCorridorDoorOpensAndClosesWithItsSoundsAndColours)
{
    // Sound events are matched without an actor, so their place between the door's own events is
    // what ties them to this door.
    EXPECT_TRUE(
        HappenInOrder({"DoorState Opening [CorridorDoor]", "DoorColors " + OpenLight + " [CorridorDoor]",
                       "Sound S_DoorOpening", "DoorState Closing [CorridorDoor]", "Sound S_DoorClosing",
                       "DoorState Idle [CorridorDoor]", "DoorColors " + ShutLight + " [CorridorDoor]"}));
}

TEST(AppDefaultPlay, TheLockedDoorUnlocksAsThePlayerComesAndTheSealedDoorStaysShut)
{
    EXPECT_TRUE(HappenInOrder({"DoorState Locking [LockedDoor]", "DoorState Idle [LockedDoor]",
                               "DoorState Unlocking [LockedDoor]", "DoorState Idle [LockedDoor]",
                               "DoorState Opening [LockedDoor]", "DoorState Closing [LockedDoor]",
                               "DoorState Idle [LockedDoor]"}))
        << "locked at the start, unlocked when the player comes, then opened and closed";
    // Each HappenInOrder call starts again from the beginning of the play. Starting this one at
    // the corridor door's closing and the locked door's unlocking keeps the corridor door's
    // earlier opening sound from being taken for this door's.
    EXPECT_TRUE(HappenInOrder({"DoorState Closing [CorridorDoor]", "DoorState Unlocking [LockedDoor]",
                               "DoorColors " + OpenLight + " [LockedDoor]", "Sound S_DoorOpening",
                               "Sound S_DoorClosing", "DoorColors " + ShutLight + " [LockedDoor]"}));
    // A door that stays shut is expected to log no state at all, not even an idle one.
    EXPECT_TRUE(TextsOf("DoorState", "SealedDoor").empty());
}

TEST(AppDefaultPlay, TheTriggerReportsItsSideAndTheCapsuleBayStreamsInAndOutAndInAgain)
{
    // Entering brings the bay in, and leaving hides it before it is unloaded. The second entry has
    // to load it anew before the capsule there reports its first state.
    EXPECT_TRUE(
        HappenInOrder({"DoorState Closing [LockedDoor]", "ConduitSide enter [CorridorEndConduit]",
                       "LevelStreaming Quarry_CapsuleBay Loaded", "LevelStreaming Quarry_CapsuleBay Shown",
                       "ConduitSide exit [CorridorEndConduit]", "LevelStreaming Quarry_CapsuleBay Hidden",
                       "LevelStreaming Quarry_CapsuleBay Unloaded", "ConduitSide enter [CorridorEndConduit]",
                       "LevelStreaming Quarry_CapsuleBay Loaded", "LevelStreaming Quarry_CapsuleBay Shown",
                       "CapsuleState 8 [PlayerCapsule]"}));
    // The ordered search allows further reports in between; the exact list rules out an extra
    // crossing.
    EXPECT_THAT(TextsOf("ConduitSide", "CorridorEndConduit"), ElementsAre("enter", "exit", "enter"));
}

TEST(AppDefaultPlay, ThePlayerEscapesInTheCapsuleThroughEachOfItsStates)
{
    // The full list is compared, so a skipped, repeated or additional state fails, including the
    // returns to 0 between phases.
    EXPECT_THAT(TextsOf("CapsuleState", "PlayerCapsule"),
                ElementsAre("8", "0", "5", "6", "0", "1", "2", "3", "4", "0", "9"))
        << "start-up, opening and light-up, ejection, fade-out";
    // The other two capsules must stay silent, which shows that the states belong to the player's
    // capsule alone.
    EXPECT_TRUE(TextsOf("CapsuleState", "EjectedCapsule").empty());
    EXPECT_TRUE(TextsOf("CapsuleState", "CrashedCapsule").empty());
    const FEventIt StartUp = FindFrom(EventsOfPlay().begin(), "CapsuleState 8 [PlayerCapsule]");
    // Effects are looked for from the capsule's first state 8 onwards, in whatever order they come
    // and among other events. If that state is missing the range is empty and the check fails.
    EXPECT_THAT(std::vector<std::string>(StartUp, EventsOfPlay().end()),
                IsSupersetOf({"Sound S_CapsuleShield", "Sound S_CapsuleFan",
                              "Montage AM_CapsuleOpen [PlayerCapsule]", "Sound S_CapsuleInit",
                              "Montage AM_CapsuleClose [PlayerCapsule]", "Sound S_CapsuleEjection",
                              "CameraShake CS_ShipCapsuleEjection_C", "Emitter PS_CapsuleSmoke"}));
}

TEST(AppDefaultPlay, AfterTheEscapeTheRunTravelsToTheCrashSiteAndPlaysOnThere)
{
    // The key presses after the Travel event show that the script goes on feeding input in the new
    // map, and the shot and impact that the player still acts on it.
    EXPECT_TRUE(HappenInOrder(
        {"CapsuleState 9 [PlayerCapsule]", "LevelStreaming Quarry_Start Unloaded",
         "LevelStreaming Quarry_RobotHall Unloaded", "LevelStreaming Quarry_Corridor Unloaded",
         "LevelStreaming Quarry_CapsuleBay Unloaded", "Travel /Game/Maps/CrashSite", "Input Press W",
         "Input Press LeftMouseButton", "Sound S_GunShot", "Sound S_BulletImpact"}));
}
} // namespace

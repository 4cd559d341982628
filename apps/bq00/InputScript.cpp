/*
 * Turns a JSON input script into a list of key and axis events sorted by frame, and plays that
 * list to a player controller as the frames go by. Load hands the document to an FReader, which
 * checks it event by event, turns times into frames and leaves its errors with the content reader.
 * FeedFrame then walks the sorted events with the cursor NextEvent. The cursor moves forward and
 * is reset in Load alone, so frames must be fed in rising order.
 */
#include "apps/bq00/InputScript.h"

#include "apps/bq00/FrameCount.h"
#include "engine/content/ContentReader.h"
#include "engine/framework/PlayerController.h"
#include "engine/input/InputSettingsConfig.h"
#include "engine/log/EventLog.h"

#include <algorithm>

namespace
{
// The index of the one field among the choices that the event has; INDEX_NONE, with an error, when it has
// none or several.
int32 FindOneOf(FContentReader& Reader, const nlohmann::ordered_json& Value, const FString& Field,
                const TArray<const char*>& Choices)
{
    int32 Found = INDEX_NONE;
    FString Names;
    for (int32 Index = 0; Index < Choices.Num(); ++Index)
    {
        // Collects the choices as "Frame or Time", for the error when the event has none of them.
        Names += (Names.IsEmpty() ? FString() : FString(" or ")) + Choices[Index];
        if (!Value.contains(Choices[Index]))
        {
            continue;
        }
        if (Found != INDEX_NONE)
        {
            // With both Press and Axis in one event, Found is 0 when Index reaches 2, and the
            // message names that pair.
            Reader.Fail(Field, FString::Printf("give only one of %s and %s", Choices[Found], Choices[Index]));
            return INDEX_NONE;
        }
        Found = Index;
    }
    if (Found == INDEX_NONE)
    {
        Reader.Fail(Field, "needs " + Names);
    }
    return Found;
}

// In the order of EAction.
const TArray<const char*> ActionFields = {"Press", "Release", "Axis"};
} // namespace

// Reads the events of one script, turning times into frames at the run's frame delta.
struct FInputScript::FReader
{
    FContentReader& Reader;
    double DeltaSeconds;

    // On success OutFrame is at least 1, whichever of the two fields gave it.
    bool ReadFrame(const nlohmann::ordered_json& Value, const FString& Field, int64& OutFrame)
    {
        const TArray<const char*> Moments = {"Frame", "Time"};
        const int32 Moment = FindOneOf(Reader, Value, Field, Moments);
        if (Moment == INDEX_NONE)
        {
            return false;
        }
        const FString MomentField = JoinField(Field, Moments[Moment]);
        const nlohmann::ordered_json& MomentValue = Value.at(Moments[Moment]);
        if (Moment == 0)
        {
            // The right side of || runs when the check on the left is false, so the error is
            // recorded just for a frame below 1.
            return Reader.Import(MomentValue, MomentField, OutFrame) &&
                   (OutFrame >= 1 || Reader.Fail(MomentField, "frames count from 1"));
        }
        double Time = 0.0;
        if (!Reader.Import(MomentValue, MomentField, Time))
        {
            return false;
        }
        // Tested ahead of SecondsToFrames, which refuses negative times too, but whose failure is
        // reported here as a time out of range.
        if (Time < 0.0)
        {
            return Reader.Fail(MomentField, "must not be negative");
        }
        // Rounds up: at a delta of 1/60 s, 1.5 s gives frame 90 and 0.01 s (0.6 of a frame) gives
        // frame 1.
        if (!SecondsToFrames(Time, DeltaSeconds, OutFrame))
        {
            return Reader.Fail(MomentField,
                               FString::Printf("%g s is out of range: its frame at a delta of %g s "
                                               "is more than a run can count",
                                               Time, DeltaSeconds));
        }
        // The first frame's game time is one delta: time 0 is frame 1.
        OutFrame = std::max<int64>(1, OutFrame);
        return true;
    }

    bool ReadAction(const nlohmann::ordered_json& Value, const FString& Field, FEvent& Out)
    {
        const int32 Action = FindOneOf(Reader, Value, Field, ActionFields);
        if (Action == INDEX_NONE)
        {
            return false;
        }
        const FString ActionField = JoinField(Field, ActionFields[Action]);
        if (!ReadKey(Reader, Value.at(ActionFields[Action]), ActionField, Out.Key))
        {
            return false;
        }
        // The index from FindOneOf becomes the enum value directly, so a new action must take the
        // same place in ActionFields and in EAction.
        Out.Action = EAction(Action);
        // The kind of key and the kind of action must agree: an axis cannot be pressed or
        // released, and a plain key has no axis value.
        if (Out.Key.IsFloatAxis() != (Out.Action == EAction::Axis))
        {
            const FString KeyName = Out.Key.ToString();
            return Reader.Fail(ActionField, Out.Key.IsFloatAxis()
                                                ? "'" + KeyName + "' is an axis: give it an Axis and a Value"
                                                : "'" + KeyName + "' is not an axis");
        }
        return ReadValue(Value, Field, Out);
    }

    // An axis needs its value; a key takes none.
    bool ReadValue(const nlohmann::ordered_json& Value, const FString& Field, FEvent& Out)
    {
        if (Out.Action != EAction::Axis)
        {
            // For a press or a release, Out.Value keeps its default of 0.
            return !Value.contains("Value") || Reader.Fail(JoinField(Field, "Value"), "goes with Axis only");
        }
        const nlohmann::ordered_json* AxisValue = Reader.Require(Value, Field, "Value");
        return AxisValue && Reader.Import(*AxisValue, JoinField(Field, "Value"), Out.Value);
    }

    // The steps run from left to right and stop at the first that fails, so a bad frame is not
    // followed by complaints about the same event's action.
    bool ReadEvent(const nlohmann::ordered_json& Value, const FString& Field, FEvent& Out)
    {
        return Reader.ExpectFields(Value, Field, {"Frame", "Time", "Press", "Release", "Axis", "Value"}) &&
               ReadFrame(Value, Field, Out.Frame) && ReadAction(Value, Field, Out);
    }

    bool ReadEvents(const nlohmann::ordered_json& Document, TArray<FEvent>& OutEvents)
    {
        const nlohmann::ordered_json* List = Reader.ExpectFields(Document, FString(), {"Events"})
                                                 ? Reader.Require(Document, FString(), "Events")
                                                 : nullptr;
        if (!List)
        {
            return false;
        }
        if (!List->is_array())
        {
            return Reader.Fail("Events", "expected an array of events, got " + DescribeJsonType(*List));
        }
        for (size_t Index = 0; Index < List->size(); ++Index)
        {
            FEvent Event;
            // A bad event is left out but the loop goes on, so that one load can report the errors
            // of several events. That is why the result comes from HasErrors and not from the last
            // event.
            if (ReadEvent((*List)[Index], FString::Printf("Events[%zu]", Index), Event))
            {
                OutEvents.Add(Event);
            }
        }
        return !Reader.HasErrors();
    }
};

// On failure Out may already hold the events that were read well, so a caller must not play it.
bool FInputScript::Load(const FString& FilePath, double DeltaSeconds, FInputScript& Out, FString& OutError)
{
    FContentReader Reader(FilePath, nullptr);
    nlohmann::ordered_json Document;
    FReader Script{Reader, DeltaSeconds};
    if (Reader.ReadFile(FilePath, Document) && Script.ReadEvents(Document, Out.Events))
    {
        // The sort has to be stable: at 1/60 s, a press at frame 90 and a release at time 1.5
        // share frame 90 and must keep their order in the file.
        Out.Events.StableSort([](const FEvent& A, const FEvent& B) { return A.Frame < B.Frame; });
        Out.NextEvent = 0;
        return true;
    }
    OutError = Reader.GetErrorText();
    return false;
}

void FInputScript::FeedFrame(int64 Frame, APlayerController* Player)
{
    // The test is <= and not ==, so if frame 10 is fed right after frame 7, the events of 8, 9 and
    // 10 go out together.
    for (; NextEvent < Events.Num() && Events[NextEvent].Frame <= Frame; ++NextEvent)
    {
        const FEvent& Event = Events[NextEvent];
        if (!Player)
        {
            // Without a player the event is used up, unlogged, and does not wait for a later
            // frame.
            continue;
        }
        // What the player typed goes into the log, so that a play can be read as it was scripted.
        if (Event.Action == EAction::Axis)
        {
            FEventLog::Get().Record(FName("Input"), "Axis " + Event.Key.ToString(),
                                    {{"Value", FString::SanitizeFloat(Event.Value)}});
            Player->InputAxis(Event.Key, Event.Value);
        }
        else
        {
            const bool bPress = Event.Action == EAction::Press;
            // Recorded before the player gets the key, so that whatever the key sets off is logged
            // after it.
            FEventLog::Get().Record(FName("Input"), (bPress ? "Press " : "Release ") + Event.Key.ToString());
            Player->InputKey(Event.Key, bPress ? IE_Pressed : IE_Released);
        }
    }
}

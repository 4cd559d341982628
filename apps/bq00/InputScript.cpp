#include "apps/bq00/InputScript.h"

#include "engine/content/ContentReader.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"

#include <cmath>

namespace
{
// The index of the one field among the choices that the event has; INDEX_NONE, with an error, when it has
// none or several.
int32 FindOneOf(FContentReader& Reader, const nlohmann::json& Value, const FString& Field,
                const TArray<const char*>& Choices)
{
    int32 Found = INDEX_NONE;
    FString Names;
    for (int32 Index = 0; Index < Choices.Num(); ++Index)
    {
        Names += (Names.IsEmpty() ? FString() : FString(" or ")) + Choices[Index];
        if (!Value.contains(Choices[Index]))
        {
            continue;
        }
        if (Found != INDEX_NONE)
        {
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

    bool ReadFrame(const nlohmann::json& Value, const FString& Field, int64& OutFrame)
    {
        const TArray<const char*> Moments = {"Frame", "Time"};
        const int32 Moment = FindOneOf(Reader, Value, Field, Moments);
        if (Moment == INDEX_NONE)
        {
            return false;
        }
        const FString MomentField = JoinField(Field, Moments[Moment]);
        const nlohmann::json& MomentValue = Value.at(Moments[Moment]);
        if (Moment == 0)
        {
            return Reader.Import(MomentValue, MomentField, OutFrame) &&
                   (OutFrame >= 1 || Reader.Fail(MomentField, "frames count from 1"));
        }
        double Time = 0.0;
        if (!Reader.Import(MomentValue, MomentField, Time) ||
            (Time < 0.0 && Reader.Fail(MomentField, "must not be negative")))
        {
            return false;
        }
        // The same tolerance as the run's frame count keeps 1.5 s at 1/60 on frame 90.
        OutFrame = std::max<int64>(1, int64(std::ceil(Time / DeltaSeconds - 1e-6)));
        return true;
    }

    bool ReadAction(const nlohmann::json& Value, const FString& Field, FEvent& Out)
    {
        const int32 Action = FindOneOf(Reader, Value, Field, ActionFields);
        if (Action == INDEX_NONE)
        {
            return false;
        }
        const FString ActionField = JoinField(Field, ActionFields[Action]);
        FName KeyName;
        if (!Reader.Import(Value.at(ActionFields[Action]), ActionField, KeyName))
        {
            return false;
        }
        Out.Key = FKey(KeyName);
        Out.Action = EAction(Action);
        if (!Out.Key.IsValid())
        {
            return Reader.Fail(ActionField, "unknown key '" + KeyName.ToString() + "'");
        }
        if (Out.Key.IsFloatAxis() != (Out.Action == EAction::Axis))
        {
            return Reader.Fail(ActionField,
                               Out.Key.IsFloatAxis()
                                   ? "'" + KeyName.ToString() + "' is an axis: give it an Axis and a Value"
                                   : "'" + KeyName.ToString() + "' is not an axis");
        }
        return ReadValue(Value, Field, Out);
    }

    // An axis needs its value; a key takes none.
    bool ReadValue(const nlohmann::json& Value, const FString& Field, FEvent& Out)
    {
        if (Out.Action != EAction::Axis)
        {
            return !Value.contains("Value") || Reader.Fail(JoinField(Field, "Value"), "goes with Axis only");
        }
        const nlohmann::json* AxisValue = Reader.Require(Value, Field, "Value");
        return AxisValue && Reader.Import(*AxisValue, JoinField(Field, "Value"), Out.Value);
    }

    bool ReadEvent(const nlohmann::json& Value, const FString& Field, FEvent& Out)
    {
        return Reader.ExpectFields(Value, Field, {"Frame", "Time", "Press", "Release", "Axis", "Value"}) &&
               ReadFrame(Value, Field, Out.Frame) && ReadAction(Value, Field, Out);
    }

    bool ReadEvents(const nlohmann::json& Document, TArray<FEvent>& OutEvents)
    {
        const nlohmann::json* List = Reader.ExpectFields(Document, FString(), {"Events"})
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
            if (ReadEvent((*List)[Index], FString::Printf("Events[%zu]", Index), Event))
            {
                OutEvents.Add(Event);
            }
        }
        return !Reader.HasErrors();
    }
};

bool FInputScript::Load(const FString& FilePath, double DeltaSeconds, FInputScript& Out, FString& OutError)
{
    FContentReader Reader(FilePath, nullptr);
    nlohmann::json Document;
    FString ReadError;
    FReader Script{Reader, DeltaSeconds};
    if (!ReadJsonFile(FilePath, Document, ReadError))
    {
        Reader.Fail(FString(), ReadError);
    }
    else if (Script.ReadEvents(Document, Out.Events))
    {
        Out.Events.StableSort([](const FEvent& A, const FEvent& B) { return A.Frame < B.Frame; });
        Out.NextEvent = 0;
        return true;
    }
    OutError = Reader.GetErrorText();
    return false;
}

void FInputScript::FeedFrame(int64 Frame, APlayerController* Player)
{
    for (; NextEvent < Events.Num() && Events[NextEvent].Frame <= Frame; ++NextEvent)
    {
        const FEvent& Event = Events[NextEvent];
        if (!Player)
        {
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
            FEventLog::Get().Record(FName("Input"), (bPress ? "Press " : "Release ") + Event.Key.ToString());
            Player->InputKey(Event.Key, bPress ? IE_Pressed : IE_Released);
        }
    }
}

/*
 * Turns the input section of the configuration into action and axis mappings. ReadInputSettings
 * checks the section, then has ReadMappings walk each list with the reader function for that kind
 * of mapping, and both kinds share ReadNameAndKey. A failure is reported to the content reader
 * with the field it concerns and comes back as false. Mappings are appended to the output, so
 * those that read well are there even when the result is false.
 */
#include "engine/input/InputSettingsConfig.h"

#include "engine/content/ContentReader.h"
#include "engine/core/TextEscape.h"

bool ReadKey(FContentReader& Reader, const nlohmann::ordered_json& Value, const FString& Field, FKey& OutKey)
{
    FString KeyName;
    if (!Reader.Import(Value, Field, KeyName))
    {
        return false;
    }
    if (KeyName.IsEmpty())
    {
        return Reader.Fail(Field, "the key name is empty");
    }
    OutKey = FKey(FName(KeyName));
    // OutKey is already assigned when an unknown name is reported, so callers must go by the
    // result and not by the key.
    return OutKey.IsValid() || Reader.Fail(Field, "unknown key '" + EscapeText(KeyName.View()) + "'");
}

namespace
{
const FString SectionName = "InputSettings";

bool ReadKeyField(FContentReader& Reader, const nlohmann::ordered_json& Mapping, const FString& Field,
                  FKey& OutKey)
{
    const nlohmann::ordered_json* Value = Reader.Require(Mapping, Field, "Key");
    return Value && ReadKey(Reader, *Value, JoinField(Field, "Key"), OutKey);
}

// The mapping's name (an action's or an axis's) and its key.
template <class TMapping>
bool ReadNameAndKey(FContentReader& Reader, const nlohmann::ordered_json& Value, const FString& Field,
                    const char* NameField, FName TMapping::*Name, TMapping& OutMapping)
{
    const nlohmann::ordered_json* NameValue = Reader.Require(Value, Field, NameField);
    // Stops at the first failure: a mapping whose name cannot be read does not get its key looked
    // at.
    return NameValue && Reader.Import(*NameValue, JoinField(Field, NameField), OutMapping.*Name) &&
           ReadKeyField(Reader, Value, Field, OutMapping.Key);
}

bool ReadActionMapping(FContentReader& Reader, const nlohmann::ordered_json& Value, const FString& Field,
                       FInputActionKeyMapping& OutMapping)
{
    return Reader.ExpectFields(Value, Field, {"ActionName", "Key"}) &&
           ReadNameAndKey(Reader, Value, Field, "ActionName", &FInputActionKeyMapping::ActionName,
                          OutMapping);
}

bool ReadAxisMapping(FContentReader& Reader, const nlohmann::ordered_json& Value, const FString& Field,
                     FInputAxisKeyMapping& OutMapping)
{
    if (!Reader.ExpectFields(Value, Field, {"AxisName", "Key", "Scale"}) ||
        !ReadNameAndKey(Reader, Value, Field, "AxisName", &FInputAxisKeyMapping::AxisName, OutMapping))
    {
        return false;
    }
    const auto Scale = Value.find("Scale");
    // Without a scale the mapping keeps its default of 1.
    return Scale == Value.end() || Reader.Import(*Scale, JoinField(Field, "Scale"), OutMapping.Scale);
}

// The section's list of that name, when it has one; each mapping that reads well is added.
template <class TMapping>
bool ReadMappings(FContentReader& Reader, const nlohmann::ordered_json& Section, const char* ListName,
                  bool (*ReadMapping)(FContentReader&, const nlohmann::ordered_json&, const FString&,
                                      TMapping&),
                  TArray<TMapping>& OutMappings)
{
    const auto List = Section.find(ListName);
    if (List == Section.end())
    {
        return true;
    }
    const FString ListField = JoinField(SectionName, ListName);
    if (!List->is_array())
    {
        return Reader.Fail(ListField, "expected an array of mappings, got " + DescribeJsonType(*List));
    }
    bool bRead = true;
    for (size_t Index = 0; Index < List->size(); ++Index)
    {
        // A new mapping for each element, so a scale read for one cannot carry over to the next
        // that leaves it out.
        TMapping Mapping;
        // The index in the field name counts from 0 in the configuration's list, skipped mappings
        // included: the third element ends in "[2]" even if the first was rejected.
        if (ReadMapping(Reader, (*List)[Index], FString::Printf("%s[%zu]", *ListField, Index), Mapping))
        {
            OutMappings.Add(Mapping);
        }
        else
        {
            // Goes on after a bad mapping, so that one read reports the errors of the whole list
            // and still keeps the good ones.
            bRead = false;
        }
    }
    return bRead;
}
} // namespace

bool ReadInputSettings(FContentReader& Reader, const nlohmann::ordered_json& Section,
                       FInputSettings& OutSettings)
{
    if (!Reader.ExpectFields(Section, SectionName, {"ActionMappings", "AxisMappings"}))
    {
        return false;
    }
    // Each list is read into its own result first; joining the two calls with && would skip the
    // axes, and their errors, whenever an action mapping is bad.
    const bool bActionsRead =
        ReadMappings(Reader, Section, "ActionMappings", &ReadActionMapping, OutSettings.ActionMappings);
    const bool bAxesRead =
        ReadMappings(Reader, Section, "AxisMappings", &ReadAxisMapping, OutSettings.AxisMappings);
    return bActionsRead && bAxesRead;
}

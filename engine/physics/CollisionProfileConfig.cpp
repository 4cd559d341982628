/*
 * Reads the project's collision profiles from JSON, working down from the section's array to a
 * profile, its responses and a single response. Errors go to the Reader with the path of the
 * field, and a false result travels back up. Arrays and response maps are read to the end despite
 * a bad entry, so one pass can report several errors; within a profile, the first failed import
 * stops it.
 */
#include "engine/physics/CollisionProfileConfig.h"

#include "engine/content/ContentReader.h"

namespace
{
const FString SectionName = "CollisionProfiles";

bool ReadResponse(FContentReader& Reader, const nlohmann::ordered_json& Value, const FString& Field,
                  ECollisionResponse& OutResponse)
{
    // Names in the file lack the enum's prefix: "Block" is looked up as "ECR_Block". The type test
    // comes first because get would throw on a value that is not a string.
    const int64 Found =
        Value.is_string()
            ? StaticEnum<ECollisionResponse>()->GetValueByName("ECR_" + FString(Value.get<std::string>()))
            : INDEX_NONE;
    if (Found == INDEX_NONE)
    {
        return Reader.Fail(Field, Value.dump(-1, ' ', true) +
                                      " is not a collision response (\"Ignore\", \"Overlap\" or \"Block\")");
    }
    OutResponse = ECollisionResponse(Found);
    return true;
}

bool ReadResponses(FContentReader& Reader, const nlohmann::ordered_json& Value, const FString& Field,
                   FCollisionResponseContainer& OutResponses)
{
    if (!Reader.ExpectObject(Value, Field))
    {
        return false;
    }
    bool bRead = true;
    for (auto It = Value.begin(); It != Value.end(); ++It)
    {
        const FString ChannelField = JoinField(Field, FString(It.key()));
        TEnumAsByte<ECollisionChannel> Channel;
        ECollisionResponse Response = ECR_Block;
        if (Reader.Import(nlohmann::ordered_json(It.key()), ChannelField, Channel) &&
            ReadResponse(Reader, It.value(), ChannelField, Response))
        {
            OutResponses.SetResponse(Channel, Response);
        }
        else
        {
            bRead = false;
        }
    }
    return bRead;
}

bool ReadProfile(FContentReader& Reader, const nlohmann::ordered_json& Value, const FString& Field,
                 FCollisionResponseTemplate& OutProfile)
{
    if (!Reader.ExpectFields(Value, Field,
                             {"Name", "CollisionEnabled", "ObjectType", "DefaultResponse", "Responses"}))
    {
        return false;
    }
    // All three are fetched before the test, so one missing field does not keep the others from
    // being checked.
    const nlohmann::ordered_json* Name = Reader.Require(Value, Field, "Name");
    const nlohmann::ordered_json* Enabled = Reader.Require(Value, Field, "CollisionEnabled");
    const nlohmann::ordered_json* ObjectType = Reader.Require(Value, Field, "ObjectType");
    if (!Name || !Enabled || !ObjectType)
    {
        return false;
    }
    TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled;
    TEnumAsByte<ECollisionChannel> Channel;
    ECollisionResponse DefaultResponse = ECR_Block;
    const auto DefaultResponseValue = Value.find("DefaultResponse");
    if (!Reader.Import(*Name, JoinField(Field, "Name"), OutProfile.Name) ||
        !Reader.Import(*Enabled, JoinField(Field, "CollisionEnabled"), CollisionEnabled) ||
        !Reader.Import(*ObjectType, JoinField(Field, "ObjectType"), Channel) ||
        (DefaultResponseValue != Value.end() &&
         !ReadResponse(Reader, *DefaultResponseValue, JoinField(Field, "DefaultResponse"), DefaultResponse)))
    {
        return false;
    }
    OutProfile.CollisionEnabled = CollisionEnabled;
    OutProfile.ObjectType = Channel;
    // The default must fill every channel before the exceptions are written, or it would overwrite
    // them: Block with ECC_Pawn set to Overlap leaves only that channel overlapping.
    OutProfile.ResponseToChannels.SetAllChannels(DefaultResponse);
    const auto Responses = Value.find("Responses");
    return Responses == Value.end() ||
           ReadResponses(Reader, *Responses, JoinField(Field, "Responses"), OutProfile.ResponseToChannels);
}
} // namespace

bool ReadCollisionProfiles(FContentReader& Reader, const nlohmann::ordered_json& Section,
                           TArray<FCollisionResponseTemplate>& OutProfiles)
{
    if (!Section.is_array())
    {
        return Reader.Fail(SectionName, "expected an array of profiles, got " + DescribeJsonType(Section));
    }
    bool bRead = true;
    for (size_t Index = 0; Index < Section.size(); ++Index)
    {
        // A fresh profile per entry keeps values of a half-read one out of the next.
        FCollisionResponseTemplate Profile;
        if (ReadProfile(Reader, Section[Index], FString::Printf("%s[%zu]", *SectionName, Index), Profile))
        {
            OutProfiles.Add(Profile);
        }
        else
        {
            bRead = false;
        }
    }
    // False can come with a partly filled list: with one bad entry among three, the other two were
    // added.
    return bRead;
}

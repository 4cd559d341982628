#include "engine/content/ContentPath.h"

#include "engine/core/Array.h"
#include "engine/core/TextEscape.h"

namespace
{
const FString GameRoot = "/Game/";

// The bytes of the character that begins Text: a UTF-8 lead byte and the continuation bytes after it.
size_t GetCharacterLength(std::string_view Text)
{
    size_t Length = 1;
    while (static_cast<unsigned char>(Text[0]) >= 0xC0 && Length < 4 && Length < Text.size() &&
           (static_cast<unsigned char>(Text[Length]) & 0xC0) == 0x80)
    {
        ++Length;
    }
    return Length;
}

bool IsNameCharacter(char Character)
{
    return (Character >= 'a' && Character <= 'z') || (Character >= 'A' && Character <= 'Z') ||
           (Character >= '0' && Character <= '9') || Character == '_' || Character == '-';
}

// Why the segment is not a valid name, or empty when it is one.
FString CheckSegment(const FString& Segment)
{
    FString Reason;
    if (Segment.IsEmpty())
    {
        return "it has an empty segment";
    }
    return IsValidContentName(Segment, Reason) ? FString() : Reason;
}

// Why the path is not a content path, or empty when it is one. The object name follows the full stop in
// the last segment.
FString CheckPath(const FString& Path, TArray<FString>& OutSegments, FString& OutObjectName)
{
    if (Path.Contains("\\"))
    {
        return "it contains a backslash";
    }
    if (!Path.StartsWith(GameRoot, ESearchCase::CaseSensitive))
    {
        return "it does not begin with " + GameRoot;
    }
    Path.RightChop(GameRoot.Len()).ParseIntoArray(OutSegments, "/", false);
    for (const FString& Segment : OutSegments)
    {
        if (Segment.Equals(".") || Segment.Equals(".."))
        {
            return "'" + Segment + "' segments are not allowed";
        }
    }
    FString ObjectName;
    const bool bHasObject =
        OutSegments.Last().Split(".", &OutSegments.Last(), &ObjectName, ESearchCase::CaseSensitive);
    for (const FString& Segment : OutSegments)
    {
        if (FString Reason = CheckSegment(Segment); !Reason.IsEmpty())
        {
            return Reason;
        }
    }
    if (bHasObject)
    {
        if (FString Reason = CheckSegment(ObjectName); !Reason.IsEmpty())
        {
            return "its object name is not valid: " + Reason;
        }
        OutObjectName = ObjectName;
    }
    return FString();
}
} // namespace

bool FContentPath::Parse(const FString& Path, FContentPath& Out, FString& OutError)
{
    TArray<FString> Segments;
    FString ObjectName;
    if (FString Reason = CheckPath(Path, Segments, ObjectName); !Reason.IsEmpty())
    {
        OutError = "'" + EscapeText(Path.View()) + "' is not a content path: " + Reason;
        return false;
    }
    Out.AssetName = Segments.Last();
    Out.ObjectName = ObjectName;
    Out.PackagePath = ObjectName.IsEmpty() ? Path : Path.LeftChop(ObjectName.Len() + 1);
    return true;
}

FString FContentPath::GetRelativeFilePath() const
{
    return PackagePath.RightChop(GameRoot.Len()) + ".json";
}

bool IsValidContentName(const FString& Name, FString& OutReason)
{
    if (Name.IsEmpty())
    {
        OutReason = "a name cannot be empty";
        return false;
    }
    // The text of no name: an object or actor called so would have none.
    if (Name == FString("None"))
    {
        OutReason = "'" + Name + "' is reserved";
        return false;
    }
    const std::string_view Text = Name.View();
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        if (!IsNameCharacter(Text[Index]))
        {
            OutReason = "'" + EscapeText(Text.substr(Index, GetCharacterLength(Text.substr(Index)))) +
                        "' is not allowed in a name";
            return false;
        }
    }
    return true;
}

FString GetGeneratedClassName(const FString& AssetName)
{
    return AssetName + "_C";
}

bool IsNativeTypePath(const FString& Path)
{
    return Path.StartsWith("/Script/", ESearchCase::CaseSensitive);
}

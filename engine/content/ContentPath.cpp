#include "engine/content/ContentPath.h"

#include "engine/core/Array.h"

namespace
{
const FString GameRoot = "/Game/";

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
        OutError = "'" + Path + "' is not a content path: " + Reason;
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
    for (int32 Index = 0; Index < Name.Len(); ++Index)
    {
        if (!IsNameCharacter(Name[Index]))
        {
            OutReason = FString::Printf("'%c' is not allowed in a name", Name[Index]);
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

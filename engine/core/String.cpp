/*
 * Carries out FString's text operations on a single std::string, with positions and lengths
 * counted in bytes. StartsWith, EndsWith and Find test candidate positions with MatchesAt, and
 * Contains, Split and ReplaceInline build on Find. Left, Right and the two Chop methods reduce
 * their arguments to a call of Mid, which does the final clamping and copying. Ordering and
 * hashing ignore case and must stay in step with ==, while FindChar, FindLastChar and
 * ParseIntoArray match bytes exactly.
 */
#include "engine/core/String.h"

#include "engine/core/CString.h"
#include "engine/core/Char.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ostream>

namespace
{
// `length` must not be negative, because std::clamp needs its bounds in order; callers pass Len()
// or what remains of it.
int32 ClampCount(int32 count, int32 length)
{
    return std::clamp(count, 0, length);
}

// Compares in place without copying a substring. An empty `sub` matches at every position from 0
// up to and including the end of the text.
bool MatchesAt(std::string_view text, int32 position, std::string_view sub, ESearchCase searchCase)
{
    // The sign is tested before the cast, since a negative position would turn into a huge size_t.
    if (position < 0 || static_cast<size_t>(position) + sub.size() > text.size())
    {
        return false;
    }
    return std::equal(sub.begin(), sub.end(), text.begin() + position,
                      [searchCase](char a, char b) { return FCString::CharsEqual(a, b, searchCase); });
}
} // namespace

char& FString::operator[](int32 index)
{
    // Len() itself counts as out of range, so the terminating null cannot be reached as an
    // element.
    BQ_CHECK(IsValidIndex(index), "FString index out of range");
    return Data[static_cast<size_t>(index)];
}

const char& FString::operator[](int32 index) const
{
    BQ_CHECK(IsValidIndex(index), "FString index out of range");
    return Data[static_cast<size_t>(index)];
}

bool FString::Equals(const FString& other, ESearchCase searchCase) const
{
    // Differing lengths settle the answer without looking at the characters.
    return Len() == other.Len() && Compare(other, searchCase) == 0;
}

int32 FString::Compare(const FString& other, ESearchCase searchCase) const
{
    return FCString::Compare(Data, other.Data, searchCase);
}

std::weak_ordering FString::operator<=>(const FString& other) const
{
    // Comparing the int with 0 turns its sign into an ordering. Strings that differ only in case
    // come out equivalent, hence weak rather than strong.
    return Compare(other, ESearchCase::IgnoreCase) <=> 0;
}

FString& FString::operator+=(const FString& other)
{
    Data += other.Data;
    return *this;
}

FString& FString::operator+=(const char* other)
{
    // Null appends nothing, just as the constructor turns null into an empty string.
    if (other != nullptr)
    {
        Data += other;
    }
    return *this;
}

FString& FString::operator+=(char other)
{
    Data.push_back(other);
    return *this;
}

FString FString::Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measureArgs;
    // The text is formatted twice, first to measure and then to write. vsnprintf uses up the
    // argument list it is given, so measuring needs its own copy.
    va_copy(measureArgs, args);
    const int length = std::vsnprintf(nullptr, 0, format, measureArgs);
    va_end(measureArgs);
    std::string text;
    // A negative length reports a formatting error and yields an empty string, as zero does.
    if (length > 0)
    {
        text.resize(static_cast<size_t>(length));
        // The extra one makes room for the terminator, which lands on the string's own closing
        // null; without it the last character would be cut off.
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    return FString(std::move(text));
}

FString FString::FromInt(int64 value)
{
    return FString(std::to_string(value));
}

FString FString::SanitizeFloat(double value)
{
    std::string text = Printf("%f", value).ToStd();
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
    {
        return FString(std::move(text)); // inf or nan
    }
    // Keeps at least one digit after the dot. "2.250000" has its last non-zero at index 3 and
    // becomes "2.25"; in "1.000000" that search stops at the dot, index 1, so dot + 1 wins and
    // gives "1.0".
    const size_t lastKept = std::max(text.find_last_not_of('0'), dot + 1);
    text.erase(lastKept + 1);
    return FString(std::move(text));
}

FString FString::ToLower() const
{
    FString result = *this;
    result.ToLowerInline();
    return result;
}

FString FString::ToUpper() const
{
    FString result = *this;
    result.ToUpperInline();
    return result;
}

void FString::ToLowerInline()
{
    std::transform(Data.begin(), Data.end(), Data.begin(), &FChar::ToLower);
}

void FString::ToUpperInline()
{
    std::transform(Data.begin(), Data.end(), Data.begin(), &FChar::ToUpper);
}

bool FString::StartsWith(const FString& prefix, ESearchCase searchCase) const
{
    return MatchesAt(Data, 0, prefix.Data, searchCase);
}

bool FString::EndsWith(const FString& suffix, ESearchCase searchCase) const
{
    // A suffix longer than the text gives a negative position, which MatchesAt rejects.
    return MatchesAt(Data, Len() - suffix.Len(), suffix.Data, searchCase);
}

bool FString::Contains(const FString& sub, ESearchCase searchCase, ESearchDir searchDir) const
{
    return Find(sub, searchCase, searchDir) != INDEX_NONE;
}

int32 FString::Find(const FString& sub, ESearchCase searchCase, ESearchDir searchDir,
                    int32 startPosition) const
{
    // Negative when `sub` is longer than the text, in which case neither loop below runs.
    const int32 lastStart = Len() - sub.Len();
    if (searchDir == ESearchDir::FromStart)
    {
        const int32 first = startPosition == INDEX_NONE ? 0 : std::max(startPosition, 0);
        for (int32 position = first; position <= lastStart; ++position)
        {
            if (MatchesAt(Data, position, sub.Data, searchCase))
            {
                return position;
            }
        }
        return INDEX_NONE;
    }
    // A match must begin before startPosition but may run past it: "ab" in "abab" with
    // startPosition 2 is tried at 1, then found at 0. A startPosition of 0 finds nothing.
    const int32 last = startPosition == INDEX_NONE ? lastStart : std::min(startPosition - 1, lastStart);
    for (int32 position = last; position >= 0; --position)
    {
        if (MatchesAt(Data, position, sub.Data, searchCase))
        {
            return position;
        }
    }
    return INDEX_NONE;
}

bool FString::FindChar(char c, int32& outIndex) const
{
    const size_t found = Data.find(c);
    outIndex = found == std::string::npos ? INDEX_NONE : static_cast<int32>(found);
    return outIndex != INDEX_NONE;
}

bool FString::FindLastChar(char c, int32& outIndex) const
{
    const size_t found = Data.rfind(c);
    outIndex = found == std::string::npos ? INDEX_NONE : static_cast<int32>(found);
    return outIndex != INDEX_NONE;
}

FString FString::Left(int32 count) const
{
    return Mid(0, count);
}

FString FString::Right(int32 count) const
{
    // Clamping before subtracting keeps the start in range: Right(10) of "abc" becomes Mid(0, 3).
    const int32 kept = ClampCount(count, Len());
    return Mid(Len() - kept, kept);
}

FString FString::Mid(int32 start, int32 count) const
{
    const int32 first = ClampCount(start, Len());
    // Limits the count to what follows `first`, so the default MAX_int32 means "to the end" and
    // start + count is never computed. Mid(3, 10) of "hello" keeps 2 characters, "lo".
    const int32 kept = ClampCount(count, Len() - first);
    return FString(Data.substr(static_cast<size_t>(first), static_cast<size_t>(kept)));
}

FString FString::LeftChop(int32 count) const
{
    // A negative count removes nothing, and one beyond the length removes everything.
    return Left(Len() - ClampCount(count, Len()));
}

FString FString::RightChop(int32 count) const
{
    return Mid(ClampCount(count, Len()));
}

bool FString::Split(const FString& delimiter, FString* outLeft, FString* outRight, ESearchCase searchCase,
                    ESearchDir searchDir) const
{
    // "a=b=c" split at "=" gives "a" and "b=c" from the start, but "a=b" and "c" from the end.
    const int32 position = Find(delimiter, searchCase, searchDir);
    if (position == INDEX_NONE)
    {
        return false;
    }
    // Read everything before writing: an output may alias this string.
    FString left = Left(position);
    FString right = Mid(position + delimiter.Len());
    if (outLeft != nullptr)
    {
        *outLeft = std::move(left);
    }
    if (outRight != nullptr)
    {
        *outRight = std::move(right);
    }
    return true;
}

int32 FString::ParseIntoArray(TArray<FString>& out, const char* delimiter, bool bCullEmpty) const
{
    out.Reset();
    const std::string_view separator = delimiter != nullptr ? delimiter : "";
    // An empty separator would be found at pieceStart again and again without advancing, so the
    // whole string becomes the only piece.
    if (separator.empty())
    {
        if (!(bCullEmpty && IsEmpty()))
        {
            out.Add(*this);
        }
        return out.Num();
    }
    size_t pieceStart = 0;
    // The <= lets a trailing delimiter produce a last empty piece: "a," gives "a" and "" unless
    // empty pieces are culled. It also gives an empty string one empty piece.
    while (pieceStart <= Data.size())
    {
        const size_t found = Data.find(separator, pieceStart);
        const size_t pieceEnd = found == std::string::npos ? Data.size() : found;
        if (!(bCullEmpty && pieceEnd == pieceStart))
        {
            out.Add(FString(Data.substr(pieceStart, pieceEnd - pieceStart)));
        }
        if (found == std::string::npos)
        {
            break;
        }
        pieceStart = found + separator.size();
    }
    return out.Num();
}

FString FString::Replace(const FString& from, const FString& to, ESearchCase searchCase) const
{
    FString result = *this;
    result.ReplaceInline(from, to, searchCase);
    return result;
}

int32 FString::ReplaceInline(const FString& from, const FString& to, ESearchCase searchCase)
{
    // An empty `from` matches everywhere and would never move the search forward.
    if (from.IsEmpty())
    {
        return 0;
    }
    std::string result;
    int32 replaced = 0;
    int32 copyFrom = 0;
    // The search runs over the unchanged Data and resumes behind each match, so inserted text is
    // not searched again and matches do not overlap: replacing "aa" with "b" in "aaa" gives "ba".
    for (int32 found = Find(from, searchCase); found != INDEX_NONE;
         found = Find(from, searchCase, ESearchDir::FromStart, found + from.Len()))
    {
        result.append(Data, static_cast<size_t>(copyFrom), static_cast<size_t>(found - copyFrom));
        result += to.Data;
        copyFrom = found + from.Len();
        ++replaced;
    }
    result.append(Data, static_cast<size_t>(copyFrom));
    // Data changes only here, which keeps the offsets valid during the loop and lets `from` or
    // `to` be this very string.
    Data = std::move(result);
    return replaced;
}

FString FString::TrimStart() const
{
    const auto first = std::find_if_not(Data.begin(), Data.end(), &FChar::IsWhitespace);
    return FString(std::string(first, Data.end()));
}

FString FString::TrimEnd() const
{
    const auto last = std::find_if_not(Data.rbegin(), Data.rend(), &FChar::IsWhitespace);
    // base() points just past the last character kept; for text that is all whitespace it equals
    // begin(), giving an empty string.
    return FString(std::string(Data.begin(), last.base()));
}

FString FString::TrimStartAndEnd() const
{
    return TrimStart().TrimEnd();
}

void FString::TrimStartAndEndInline()
{
    *this = TrimStartAndEnd();
}

bool FString::IsNumeric() const
{
    std::string_view rest = Data;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-'))
    {
        rest.remove_prefix(1);
    }
    bool bSeenDot = false;
    bool bSeenDigit = false;
    for (const char c : rest)
    {
        // A second dot fails this test and then the digit test, so "1.2.3" is rejected.
        if (c == '.' && !bSeenDot)
        {
            bSeenDot = true;
        }
        else if (FChar::IsDigit(c))
        {
            bSeenDigit = true;
        }
        else
        {
            return false;
        }
    }
    // Rejects "", "-" and ".", which pass the loop without a digit.
    return bSeenDigit;
}

FString operator+(const FString& a, const FString& b)
{
    FString result = a;
    result += b;
    return result;
}

FString operator+(const FString& a, const char* b)
{
    FString result = a;
    result += b;
    return result;
}

FString operator+(const char* a, const FString& b)
{
    // Going through the constructor makes a null `a` count as empty.
    return FString(a) + b;
}

FString operator+(const FString& a, char b)
{
    FString result = a;
    result += b;
    return result;
}

FString operator+(char a, const FString& b)
{
    return FString::Chr(a) + b;
}

std::ostream& operator<<(std::ostream& stream, const FString& text)
{
    return stream << text.View();
}

uint32 GetTypeHash(const FString& text)
{
    // Strings equal under == must hash alike, so "Key" and "KEY" need the same value; a
    // case-sensitive hash would make hashed containers miss equal keys.
    return FCString::HashIgnoreCase(text.View());
}

FString LexToString(int32 value)
{
    return FString::FromInt(value);
}

FString LexToString(int64 value)
{
    return FString::FromInt(value);
}

FString LexToString(float value)
{
    // Widening to double is exact, and the six decimals of SanitizeFloat hide float noise: 0.1f
    // prints as "0.1".
    return FString::SanitizeFloat(value);
}

FString LexToString(double value)
{
    return FString::SanitizeFloat(value);
}

FString LexToString(bool value)
{
    return FString(value ? "true" : "false");
}

FString LexToString(const FString& value)
{
    return value;
}

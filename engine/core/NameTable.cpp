/*
 * Stores each distinct plain name once, in order of first arrival, and finds it again without
 * regard to case. FindOrAdd looks in Indices and adds on a miss; GetPlainName reads Spellings by
 * index. Nothing here removes an entry, so an index stays valid once given out.
 */
#include "engine/core/NameTable.h"

#include "engine/core/CString.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace
{
struct FIgnoreCaseHash
{
    std::size_t operator()(std::string_view text) const { return FCString::HashIgnoreCase(text); }
};

struct FIgnoreCaseEqual
{
    bool operator()(std::string_view a, std::string_view b) const { return FCString::Stricmp(a, b) == 0; }
};

struct FTable
{
    // A deque never moves its strings, so the views used as lookup keys stay valid.
    std::deque<std::string> Spellings;
    // Hash and equality must both ignore case, or "door" could miss "Door".
    std::unordered_map<std::string_view, int32, FIgnoreCaseHash, FIgnoreCaseEqual> Indices;

    // Runs before any other Add so that "None" gets index 0, which FName::Init uses for empty
    // text.
    FTable() { Add("None"); }

    int32 Add(std::string_view plainName)
    {
        const auto index = static_cast<int32>(Spellings.size());
        Spellings.emplace_back(plainName);
        // The key must view the stored copy, as the caller's text may not outlive this call.
        Indices.emplace(Spellings.back(), index);
        return index;
    }
};

FTable& GetTable()
{
    static FTable table;
    return table;
}
} // namespace

int32 NameTable::FindOrAdd(std::string_view plainName)
{
    FTable& table = GetTable();
    const auto found = table.Indices.find(plainName);
    return found != table.Indices.end() ? found->second : table.Add(plainName);
}

std::string_view NameTable::GetPlainName(int32 index)
{
    BQ_CHECK(IsValidIndex(index), "FName index out of range");
    return GetTable().Spellings[static_cast<size_t>(index)];
}

bool NameTable::IsValidIndex(int32 index)
{
    return index >= 0 && static_cast<size_t>(index) < GetTable().Spellings.size();
}

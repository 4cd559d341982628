#include "engine/content/ContentJson.h"

#include "engine/content/ContentReader.h"
#include "engine/core/TextEscape.h"

#include <unordered_set>
#include <vector>

namespace
{
using FJson = nlohmann::ordered_json;

// Builds the document from the parser's events, as the library's own builder does, with the checks that
// need to know where in the document the parser is.
class FContentJsonBuilder
{
public:
    explicit FContentJsonBuilder(FJson& InRoot) : Root(InRoot) {}

    const FContentJsonError& GetError() const { return Error; }

    bool null() { return Add(FJson(nullptr)); }
    bool boolean(bool Value) { return Add(FJson(Value)); }
    bool number_integer(FJson::number_integer_t Value) { return Add(FJson(Value)); }
    bool number_unsigned(FJson::number_unsigned_t Value) { return Add(FJson(Value)); }
    bool number_float(FJson::number_float_t Value, const FJson::string_t& /*Text*/)
    {
        return Add(FJson(Value));
    }
    bool string(FJson::string_t& Value) { return Add(FJson(std::move(Value))); }
    bool binary(FJson::binary_t& Value) { return Add(FJson::binary(std::move(Value))); }

    bool start_object(std::size_t /*Elements*/) { return Open(FJson::object()); }
    bool start_array(std::size_t /*Elements*/) { return Open(FJson::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(FJson::string_t& Key)
    {
        FLevel& Object = Levels.back();
        Object.Key = Key;
        if (!Object.Keys.insert(Key).second)
        {
            return Fail(FieldOfNextValue(), "repeated key");
        }
        return true;
    }

    bool parse_error(std::size_t /*Position*/, const std::string& Token,
                     const nlohmann::detail::exception& Exception)
    {
        // The library reports a number that overflows a double as an error of its own kind.
        constexpr int NumberOverflow = 406;
        if (Exception.id == NumberOverflow)
        {
            constexpr size_t Shown = 40;
            const std::string Number = Token.size() > Shown ? Token.substr(0, Shown) + "..." : Token;
            return Fail(FieldOfNextValue(), EscapeText(Number) + " is out of range for a double");
        }
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ...": the text after the tag.
        const std::string_view What = Exception.what();
        const size_t Start = What.find("] ");
        return Fail(FString(), EscapeText(Start == std::string_view::npos ? What : What.substr(Start + 2)));
    }

private:
    struct FLevel
    {
        FJson* Value;
        // Of an object: the keys met so far, and the key of the member being read.
        std::unordered_set<std::string> Keys;
        std::string Key;
    };

    bool Fail(FString Field, FString Message)
    {
        Error = {std::move(Field), std::move(Message)};
        return false;
    }

    // "Actors[2].Properties.HP": where the value that the parser reads next goes.
    FString FieldOfNextValue() const
    {
        FString Field;
        for (size_t Depth = 0; Depth < Levels.size(); ++Depth)
        {
            const FLevel& Level = Levels[Depth];
            if (Level.Value->is_object())
            {
                Field = JoinField(Field, FString(Level.Key));
            }
            else
            {
                // A deeper level is an element already added; the next value of the innermost is not yet.
                const size_t Added = Depth + 1 < Levels.size() ? 1 : 0;
                Field += FString::Printf("[%zu]", Level.Value->size() - Added);
            }
        }
        return Field;
    }

    // Places the value in the innermost array or object (members go in file order; the key check has made
    // sure that the key is new) and returns where it now is.
    FJson* Place(FJson&& Value)
    {
        if (Levels.empty())
        {
            Root = std::move(Value);
            return &Root;
        }
        FLevel& Level = Levels.back();
        if (Level.Value->is_array())
        {
            Level.Value->get_ref<FJson::array_t&>().push_back(std::move(Value));
            return &Level.Value->back();
        }
        auto& Members = Level.Value->get_ref<FJson::object_t&>();
        Members.emplace_back(Level.Key, std::move(Value));
        return &Members.back().second;
    }

    bool Add(FJson&& Value)
    {
        Place(std::move(Value));
        return true;
    }

    bool Open(FJson&& Container)
    {
        if (Levels.size() >= size_t(MaxContentNestingDepth))
        {
            return Fail(FieldOfNextValue(),
                        FString::Printf("nested more than %d levels deep", MaxContentNestingDepth));
        }
        Levels.push_back(FLevel{Place(std::move(Container)), {}, {}});
        return true;
    }

    bool Close()
    {
        Levels.pop_back();
        return true;
    }

    FJson& Root;
    std::vector<FLevel> Levels;
    FContentJsonError Error;
};
} // namespace

bool ParseContentJson(std::string_view Text, nlohmann::ordered_json& Out, FContentJsonError& OutError)
{
    FJson Document;
    FContentJsonBuilder Builder(Document);
    if (!FJson::sax_parse(Text, &Builder))
    {
        OutError = Builder.GetError();
        return false;
    }
    Out = std::move(Document);
    return true;
}

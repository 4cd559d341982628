#include "engine/content/ContentReader.h"

#include <filesystem>
#include <fstream>

bool FContentReader::Fail(const FString& Field, const FString& Message)
{
    Errors.Add(FileName + ": " + (Field.IsEmpty() ? Message : Field + ": " + Message));
    return false;
}

FString FContentReader::GetErrorText() const
{
    FString Text;
    for (const FString& Error : Errors)
    {
        Text += (Text.IsEmpty() ? FString() : FString("\n")) + Error;
    }
    return Text;
}

bool FContentReader::ImportValue(const FPropertyType& Type, void* Out, const nlohmann::json& Value,
                                 const FString& Field)
{
    FPropertyImportContext Context{Resolver, Field, FString()};
    if (Type.ImportValue(Out, Value, Context))
    {
        return true;
    }
    Errors.Add(FileName + ": " + Context.Error);
    return false;
}

bool FContentReader::ExpectObject(const nlohmann::json& Value, const FString& Field)
{
    if (Value.is_object())
    {
        return true;
    }
    return Fail(Field, "expected an object, got " + DescribeJsonType(Value));
}

bool FContentReader::ExpectFields(const nlohmann::json& Value, const FString& Field,
                                  const TArray<const char*>& Known)
{
    if (!ExpectObject(Value, Field))
    {
        return false;
    }
    bool bAllKnown = true;
    for (auto It = Value.begin(); It != Value.end(); ++It)
    {
        const bool bKnown = std::find_if(Known.begin(), Known.end(),
                                         [&It](const char* Name) { return It.key() == Name; }) != Known.end();
        if (!bKnown)
        {
            bAllKnown = Fail(JoinField(Field, FString(It.key())), "unknown field");
        }
    }
    return bAllKnown;
}

const nlohmann::json* FContentReader::Require(const nlohmann::json& Object, const FString& Field,
                                              const char* Member)
{
    const auto Found = Object.find(Member);
    if (Found == Object.end())
    {
        Fail(JoinField(Field, Member), "missing");
        return nullptr;
    }
    return &*Found;
}

FString JoinField(const FString& Parent, const FString& Child)
{
    return Parent.IsEmpty() ? Child : Parent + "." + Child;
}

bool ReadJsonFile(const FString& FilePath, nlohmann::json& Out, FString& OutError)
{
    std::error_code Ignored;
    std::ifstream Stream;
    if (std::filesystem::is_regular_file(FilePath.ToStd(), Ignored))
    {
        Stream.open(FilePath.ToStd());
    }
    if (!Stream.is_open())
    {
        OutError = "no such file";
        return false;
    }
    try
    {
        Out = nlohmann::json::parse(Stream);
    }
    catch (const nlohmann::json::parse_error& Error)
    {
        // The parser's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        const FString What = Error.what();
        const int32 Start = What.Find("] ");
        OutError = Start == INDEX_NONE ? What : What.RightChop(Start + 2);
        return false;
    }
    return true;
}

/*
 * Reads one content file into JSON and checks its shape and values, collecting errors instead of
 * stopping at the first. The checks return false or null after recording what went wrong, so a
 * loader can go on to other fields and the whole list comes out at the end through GetErrorText.
 */
#include "engine/content/ContentReader.h"

#include "engine/content/ContentJson.h"
#include "engine/core/TextEscape.h"

#include <filesystem>
#include <fstream>

bool FContentReader::Fail(const FString& Field, const FString& Message)
{
    Errors.Add(EscapeText(FileName.View()) + ": " + (Field.IsEmpty() ? Message : Field + ": " + Message));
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

bool FContentReader::ImportValue(const FPropertyType& Type, void* Out, const nlohmann::ordered_json& Value,
                                 const FString& Field)
{
    FPropertyImportContext Context{Resolver, Field, FString()};
    if (Type.ImportValue(Out, Value, Context))
    {
        return true;
    }
    // Only the file name is put in front here, because the field was handed to the import through
    // its context.
    Errors.Add(EscapeText(FileName.View()) + ": " + Context.Error);
    return false;
}

bool FContentReader::ExpectObject(const nlohmann::ordered_json& Value, const FString& Field)
{
    if (Value.is_object())
    {
        return true;
    }
    return Fail(Field, "expected an object, got " + DescribeJsonType(Value));
}

bool FContentReader::ExpectFields(const nlohmann::ordered_json& Value, const FString& Field,
                                  const TArray<const char*>& Known)
{
    if (!ExpectObject(Value, Field))
    {
        return false;
    }
    bool bAllKnown = true;
    // The loop runs on after an unknown key, so one pass reports them all.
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

const nlohmann::ordered_json* FContentReader::Require(const nlohmann::ordered_json& Object,
                                                      const FString& Field, const char* Member)
{
    // On a value that is not an object, find gives end() and the error says "missing"; call
    // ExpectObject first for a truer message.
    const auto Found = Object.find(Member);
    if (Found == Object.end())
    {
        Fail(JoinField(Field, Member), "missing");
        return nullptr;
    }
    // Points into Object, so it is good only while that document lives unchanged.
    return &*Found;
}

FString JoinField(const FString& Parent, const FString& Child)
{
    // Only the child is escaped: the parent is a path already joined, and a second pass could
    // escape it twice.
    const FString Shown = EscapeText(Child.View());
    return Parent.IsEmpty() ? Shown : Parent + "." + Shown;
}

bool FContentReader::ReadFile(const FString& FilePath, nlohmann::ordered_json& Out)
{
    // With an error code the query does not throw; a status that cannot be determined counts as no
    // such file.
    std::error_code Ignored;
    const std::filesystem::file_status Status = std::filesystem::status(FilePath.ToStd(), Ignored);
    if (!std::filesystem::exists(Status))
    {
        return Fail(FString(), "no such file");
    }
    if (!std::filesystem::is_regular_file(Status))
    {
        return Fail(FString(), "not a regular file");
    }
    std::ifstream Stream(FilePath.ToStd(), std::ios::binary);
    const std::string Text((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
    // Checked after the read, since bad() can only tell of a failure once reading was tried. An
    // empty file passes here and is refused by the parser.
    if (!Stream.is_open() || Stream.bad())
    {
        return Fail(FString(), "cannot be read");
    }
    FContentJsonError Error;
    return ParseContentJson(Text, Out, Error) || Fail(Error.Field, Error.Message);
}

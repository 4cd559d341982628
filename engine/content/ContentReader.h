#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/object/CoreTypeProperties.h"

#include <nlohmann/json.hpp>

// One content file being read: the name its errors carry ("content/Maps/Test.json"), who resolves the
// paths it holds, and every error met so far, each naming the field ("Actors[2].Properties.HP").
class FContentReader
{
public:
    FContentReader(FString InFileName, IContentObjectResolver* InResolver)
        : FileName(std::move(InFileName)), Resolver(InResolver)
    {
    }

    const FString& GetFileName() const { return FileName; }
    IContentObjectResolver* GetResolver() const { return Resolver; }
    void SetResolver(IContentObjectResolver* InResolver) { Resolver = InResolver; }

    // Reads and parses the JSON file at FilePath (see ParseContentJson); a file that is missing, is not a
    // regular file or does not parse is an error of the reader, naming the field where the parsing stopped.
    bool ReadFile(const FString& FilePath, nlohmann::ordered_json& Out);

    // Records "<file>: <field>: <message>" and returns false, so that callers can return it.
    bool Fail(const FString& Field, const FString& Message);
    bool HasErrors() const { return !Errors.IsEmpty(); }
    // Every error met, one a line.
    FString GetErrorText() const;

    // Sets the value from JSON through its reflected type, leaving it unchanged on an error.
    bool ImportValue(const FPropertyType& Type, void* Out, const nlohmann::ordered_json& Value,
                     const FString& Field);
    template <class T> bool Import(const nlohmann::ordered_json& Value, const FString& Field, T& Out)
    {
        return ImportValue(PropertyTypeOf<T>(), &Out, Value, Field);
    }

    // The value is a JSON object whose keys are all among the known ones.
    bool ExpectFields(const nlohmann::ordered_json& Value, const FString& Field,
                      const TArray<const char*>& Known);
    bool ExpectObject(const nlohmann::ordered_json& Value, const FString& Field);
    // The object's member of that name; null, with an error, when it has none.
    const nlohmann::ordered_json* Require(const nlohmann::ordered_json& Object, const FString& Field,
                                          const char* Member);

    // Content is read as ordered JSON. A nlohmann::json would convert to it silently, as a copy that loses
    // the file's order and that a returned member pointer would outlive, so these do not compile with one.
    bool ImportValue(const FPropertyType&, void*, const nlohmann::json&, const FString&) = delete;
    template <class T> bool Import(const nlohmann::json&, const FString&, T&) = delete;
    bool ExpectFields(const nlohmann::json&, const FString&, const TArray<const char*>&) = delete;
    bool ExpectObject(const nlohmann::json&, const FString&) = delete;
    const nlohmann::ordered_json* Require(const nlohmann::json&, const FString&, const char*) = delete;

private:
    FString FileName;
    IContentObjectResolver* Resolver;
    TArray<FString> Errors;
};

// "Actors[2]" and "Name" -> "Actors[2].Name"; a field of the document itself has no parent. The child is a
// key of the document and is shown escaped.
FString JoinField(const FString& Parent, const FString& Child);

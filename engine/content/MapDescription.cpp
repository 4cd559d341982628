/*
 * Turns a map's JSON into a checked FMapDescription without creating any actor. LoadMap,
 * registered for the kind Map, checks the top-level fields and has FMapReader fill one description
 * with the game mode, actors and streaming levels. Actors take two passes: the first settles
 * class, name and transform, the second reads values through a resolver that knows the names found
 * by the first. Errors collect in the reader, and a single one makes the load return false.
 * LoadMapDescription gets the result back through the registry and casts it to a map.
 */
#include "engine/content/MapDescription.h"

#include "engine/content/ContentPath.h"
#include "engine/content/ContentReader.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapActorResolver.h"
#include "engine/content/PropertyValueImport.h"
#include "engine/framework/GameModeBase.h"
#include "engine/world/Actor.h"

namespace
{
// Reads a map's sections into its description; every error goes to the reader, and the reading goes on so
// that one load reports all of them.
class FMapReader
{
public:
    FMapReader(FContentReader& InReader, FMapDescription& InMap) : Reader(InReader), Map(InMap) {}

    void ReadGameMode(const nlohmann::ordered_json& Value)
    {
        TSubclassOf<AGameModeBase> GameMode;
        if (Reader.Import(Value, "GameMode", GameMode))
        {
            Map.GameModeClass = GameMode;
        }
    }

    // Every actor's class and name first, so that values can name any actor of the map.
    void ReadActors(const nlohmann::ordered_json& Value)
    {
        if (!Value.is_array())
        {
            Reader.Fail("Actors", "expected an array, got " + DescribeJsonType(Value));
            return;
        }
        // The reader must already have a resolver: it is dereferenced here and still serves every
        // path that starts with a slash.
        FMapActorResolver Resolver(*Reader.GetResolver());
        TArray<FString> Fields;
        for (size_t Index = 0; Index < Value.size(); ++Index)
        {
            Fields.Add(FString::Printf("Actors[%zu]", Index));
            // An entry is added even for an actor that turns out invalid, so one index means the
            // same actor in Value, Fields and Map.Actors during the second pass.
            ReadPlacement(Value[Index], Fields.Last(), Map.Actors.Emplace_GetRef(), Resolver);
        }
        IContentObjectResolver* Content = Reader.GetResolver();
        Reader.SetResolver(&Resolver);
        for (int32 Index = 0; Index < Map.Actors.Num(); ++Index)
        {
            // Without a class there are no properties to match the values against, and the first
            // pass has already reported why it is missing.
            if (Map.Actors[Index].Class)
            {
                ReadValues(Value[size_t(Index)], Fields[Index], Map.Actors[Index], Resolver);
            }
        }
        // The map's resolver lives on this stack frame, so the reader must get its former one back
        // before the function returns.
        Reader.SetResolver(Content);
    }

    void ReadStreamingLevels(const nlohmann::ordered_json& Value)
    {
        if (!Value.is_array())
        {
            Reader.Fail("StreamingLevels", "expected an array, got " + DescribeJsonType(Value));
            return;
        }
        for (size_t Index = 0; Index < Value.size(); ++Index)
        {
            ReadStreamingLevel(Value[Index], FString::Printf("StreamingLevels[%zu]", Index));
        }
    }

private:
    void ReadStreamingLevel(const nlohmann::ordered_json& Level, const FString& Field)
    {
        Reader.ExpectFields(Level, Field, {"Map", "Location", "Rotation", "Scale", "Loaded", "Visible"});
        if (!Level.is_object())
        {
            return;
        }
        // Kept even when it has errors, which fail the whole map, so that indices stay those of the file.
        FMapStreamingLevelDescription& Out = Map.StreamingLevels.Emplace_GetRef();
        // The result is ignored on purpose of reporting: a bad "Map" is already with the reader,
        // and the remaining fields are still checked.
        ReadStreamingMap(Level, Field, Out);
        Out.Transform = ReadTransform(Level, Field);
        ReadOptional(Level, Field, "Loaded", Out.bLoaded);
        ReadOptional(Level, Field, "Visible", Out.bVisible);
    }

    // The sub-map's path and the short name that no other streaming level of the map may have.
    bool ReadStreamingMap(const nlohmann::ordered_json& Level, const FString& Field,
                          FMapStreamingLevelDescription& Out)
    {
        const nlohmann::ordered_json* Value = Reader.Require(Level, Field, "Map");
        const FString MapField = JoinField(Field, "Map");
        FString MapPath;
        FContentPath Path;
        FString Error;
        if (!Value || !Reader.Import(*Value, MapField, MapPath))
        {
            return false;
        }
        if (!FContentPath::Parse(MapPath, Path, Error))
        {
            return Reader.Fail(MapField, Error);
        }
        const FName LevelName(Path.AssetName);
        // Out is already in the array, so it is excluded by address. With "/Game/Maps/Hall" at
        // index 0 and "/Game/Old/Hall" at index 1, both short names are "Hall", and the second
        // entry fails with a pointer to StreamingLevels[0].
        const int32 Existing = Map.StreamingLevels.IndexOfByPredicate(
            [LevelName, &Out](const FMapStreamingLevelDescription& Other)
            { return &Other != &Out && Other.LevelName == LevelName; });
        if (Existing != INDEX_NONE)
        {
            return Reader.Fail(MapField,
                               FString::Printf("a streaming level named '%s' is StreamingLevels[%d] "
                                               "already",
                                               *Path.AssetName, Existing));
        }
        // The package path drops an asset suffix, so "/Game/Maps/Hall.Hall" and "/Game/Maps/Hall"
        // are both kept as the latter.
        Out.MapPath = Path.PackagePath;
        Out.LevelName = LevelName;
        return true;
    }

    // "Location", "Rotation" and "Scale", each optional.
    FTransform ReadTransform(const nlohmann::ordered_json& Object, const FString& Field)
    {
        // These defaults form the identity transform, so an entry that gives only "Location" is
        // moved but neither turned nor scaled.
        FVector Location = FVector::ZeroVector;
        FRotator Rotation = FRotator::ZeroRotator;
        FVector Scale = FVector::OneVector;
        ReadOptional(Object, Field, "Location", Location);
        ReadOptional(Object, Field, "Rotation", Rotation);
        ReadOptional(Object, Field, "Scale", Scale);
        return FTransform(Rotation, Location, Scale);
    }

    // First pass for one actor. It reads no property values, because those may name actors further
    // down the file that are not registered yet.
    void ReadPlacement(const nlohmann::ordered_json& Actor, const FString& Field, FMapActorDescription& Out,
                       FMapActorResolver& Resolver)
    {
        Reader.ExpectFields(Actor, Field,
                            {"Class", "Name", "Location", "Rotation", "Scale", "Properties", "Components"});
        if (!Actor.is_object())
        {
            return;
        }
        ReadClass(Actor, Field, Out);
        ReadName(Actor, Field, Out);
        Out.Transform = ReadTransform(Actor, Field);
        // Only an actor with both a class and a name can be referred to; one that the world will
        // name has nothing the file could use.
        if (Out.Class && !Out.Name.IsNone())
        {
            // While the map is checked, a name stands for its class's default object, which has its type.
            Resolver.AddActor(Out.Name, Out.Class->GetDefaultObject());
        }
    }

    // Out.Class is assigned only after every check has passed. Null therefore means a reported
    // error, and ReadActors relies on that to skip the actor's values.
    void ReadClass(const nlohmann::ordered_json& Actor, const FString& Field, FMapActorDescription& Out)
    {
        const nlohmann::ordered_json* Value = Reader.Require(Actor, Field, "Class");
        TSubclassOf<AActor> Class;
        const FString ClassField = JoinField(Field, "Class");
        if (!Value || !Reader.Import(*Value, ClassField, Class))
        {
            return;
        }
        if (!Class)
        {
            Reader.Fail(ClassField, "an actor needs a class");
        }
        else if (Class->HasAnyClassFlags(CLASS_NotPlaceable))
        {
            Reader.Fail(ClassField, "class " + Class->GetName() + " cannot be placed in a map");
        }
        else if (!Class->GetDefaultObject())
        {
            Reader.Fail(ClassField, "class " + Class->GetName() + " is abstract");
        }
        else
        {
            Out.Class = Class;
        }
    }

    // The name is optional, so leaving it out is no error. A name that fails a check also leaves
    // Out.Name at None, but with an error recorded.
    void ReadName(const nlohmann::ordered_json& Actor, const FString& Field, FMapActorDescription& Out)
    {
        const FString NameField = JoinField(Field, "Name");
        FString Name;
        FString Reason;
        if (!Actor.contains("Name") || !Reader.Import(Actor["Name"], NameField, Name))
        {
            return;
        }
        if (!IsValidContentName(Name, Reason))
        {
            Reader.Fail(NameField, Reason);
            return;
        }
        // Out is itself in the array, so its name must be assigned only after this search, or it
        // would be found as its own duplicate. If Actors[0] and Actors[3] are both "Door_2", the
        // error is reported at the second and names Actors[0].
        const int32 Existing = Map.Actors.IndexOfByPredicate([&Name](const FMapActorDescription& Other)
                                                             { return Other.Name == FName(Name); });
        if (Existing != INDEX_NONE)
        {
            Reader.Fail(NameField,
                        FString::Printf("'%s' is the name of Actors[%d] already", *Name, Existing));
            return;
        }
        Out.Name = FName(Name);
    }

    // When the member is absent, Out keeps the value the caller put there, so callers must
    // initialise it to the default they want.
    template <class T>
    void ReadOptional(const nlohmann::ordered_json& Actor, const FString& Field, const char* Member, T& Out)
    {
        if (Actor.contains(Member))
        {
            Reader.Import(Actor[Member], JoinField(Field, Member), Out);
        }
    }

    // Values that name actors of the map wait until every actor exists; the others are set at construction.
    void ReadValues(const nlohmann::ordered_json& Actor, const FString& Field, FMapActorDescription& Out,
                    FMapActorResolver& Resolver)
    {
        // The callback sorts each imported value by the resolver's flag, and taking the flag also
        // clears it for the next value. One actor name is enough to defer a value, even if its
        // other references are content paths.
        const FPropertyValueImport Import(
            Reader, EPropertyEditContext::Instance,
            [&Out, &Resolver, Collect = FPropertyValueImport::CollectInto(Out.Values)](
                FPropertyValueImport::FImportedValue&& Imported)
            {
                if (Resolver.TakeNamedActor())
                {
                    // The JSON is kept instead of the imported value, which refers to a class's
                    // default object at this point. PlaceActors imports the source again when the
                    // name stands for the spawned actor.
                    Out.ActorReferences.Add(FMapActorReference{
                        Imported.SubobjectName, Imported.Value.Property, Imported.Source, Imported.Field});
                }
                else
                {
                    Collect(std::move(Imported));
                }
            });
        if (Actor.contains("Properties"))
        {
            Import.ImportProperties(*Out.Class, Actor["Properties"], JoinField(Field, "Properties"));
        }
        if (Actor.contains("Components"))
        {
            // Component entries are matched against the class's default object, since no instance
            // exists yet. ReadClass has made sure that there is one.
            Import.ImportComponents(*Out.Class->GetDefaultObject(), Actor["Components"],
                                    JoinField(Field, "Components"));
        }
    }

    FContentReader& Reader;
    FMapDescription& Map;
};

bool LoadMap(FContentReader& Reader, const FContentPath& Path, const nlohmann::ordered_json& Document,
             FLoadedPackage& Out)
{
    auto Map = std::make_shared<FMapDescription>();
    Map->MapName = FName(Path.AssetName);
    Map->FileName = Reader.GetFileName();
    FMapReader MapReader(Reader, *Map);
    Reader.ExpectFields(Document, FString(), {"Kind", "GameMode", "Actors", "StreamingLevels"});
    if (Document.contains("GameMode"))
    {
        MapReader.ReadGameMode(Document["GameMode"]);
    }
    if (Document.contains("Actors"))
    {
        MapReader.ReadActors(Document["Actors"]);
    }
    if (Document.contains("StreamingLevels"))
    {
        MapReader.ReadStreamingLevels(Document["StreamingLevels"]);
    }
    // The description is handed over even when errors were found; the return value is what tells
    // the caller that it must not be used.
    Out.Data = Map;
    return !Reader.HasErrors();
}
} // namespace

IMPLEMENT_CONTENT_LOADER(Map, &LoadMap)

const FMapDescription* LoadMapDescription(FContentRegistry& Registry, const FString& MapPath,
                                          FString& OutError)
{
    // The result points into data that the registry's package owns, so callers must not free it.
    FContentPath Path;
    const FLoadedPackage* Package =
        FContentPath::Parse(MapPath, Path, OutError) ? Registry.LoadPackage(Path, OutError) : nullptr;
    const auto* Map = Package ? dynamic_cast<const FMapDescription*>(Package->Data.get()) : nullptr;
    // A null package already has its reason in OutError, from the path parser or the registry.
    // Only a package that loaded but holds something else needs a message here.
    if (Package && !Map)
    {
        OutError = FString::Printf("'%s' is a %s, not a Map", *MapPath, *Package->Kind.ToString());
    }
    return Map;
}

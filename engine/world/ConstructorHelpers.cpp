/*
 * Finds classes and objects in the running engine's content on behalf of constructors. A lookup
 * first checks that a constructor is running, then completes a short path, loads through the
 * engine's content registry and records an error when nothing comes back.
 */
#include "engine/world/ConstructorHelpers.h"

#include "engine/content/ContentRegistry.h"
#include "engine/log/EventLog.h"
#include "engine/world/Engine.h"

namespace
{
// Appends ".<last element><Suffix>" to a path without a full stop.
FString CompletePath(const FString& Path, const char* Suffix)
{
    int32 FullStop = INDEX_NONE;
    int32 LastSlash = INDEX_NONE;
    // A full stop anywhere marks the path as complete, and a path without a slash has no last
    // element to repeat; both are returned as given. LastSlash is set only when the first test
    // finds no full stop.
    if (Path.FindChar('.', FullStop) || !Path.FindLastChar('/', LastSlash))
    {
        return Path;
    }
    // In "/Game/Dir/Name" the last slash is at index 9, so Mid(10) gives "Name".
    return Path + "." + Path.Mid(LastSlash + 1) + Suffix;
}

bool CheckIfIsInConstructor(const FString& ObjectToFind)
{
    if (!FObjectInitializer::IsInConstructor())
    {
        FEventLog::Get().Error("FObjectFinders can't be used outside of constructors to find " +
                               ObjectToFind);
        return false;
    }
    return true;
}

void FailedToFind(const FString& ObjectToFind)
{
    // The object is used without a null test, so callers must have passed CheckIfIsInConstructor
    // first.
    const UObject* Constructing = FObjectInitializer::GetConstructingObject();
    FEventLog::Get().Error(FString::Printf("CDO Constructor (%s): Failed to find %s\n",
                                           *Constructing->GetClass()->GetName(), *ObjectToFind));
}

// Null before the engine is made and when it was started without content. Both lookups then report
// a failed find.
FContentRegistry* GetContent()
{
    return GEngine ? GEngine->GetContent() : nullptr;
}
} // namespace

namespace ConstructorHelpers
{
FString CompleteClassPath(const FString& Path)
{
    return CompletePath(Path, "_C");
}

FString CompleteObjectPath(const FString& Path)
{
    return CompletePath(Path, "");
}

UClass* FindClass(const FString& ClassToFind, const UClass* BaseClass)
{
    if (!CheckIfIsInConstructor(ClassToFind))
    {
        return nullptr;
    }
    const FString ClassPath = CompleteClassPath(ClassToFind);
    FString Error;
    UClass* Class = GetContent() ? GetContent()->LoadClass(ClassPath, BaseClass, Error) : nullptr;
    if (!Class)
    {
        FailedToFind(ClassPath);
    }
    return Class;
}

UObject* FindObject(const FString& ObjectToFind, const UClass* ObjectClass)
{
    if (!CheckIfIsInConstructor(ObjectToFind))
    {
        return nullptr;
    }
    FString Error;
    UObject* Object = GetContent()
                          ? GetContent()->LoadObject(CompleteObjectPath(ObjectToFind), ObjectClass, Error)
                          : nullptr;
    if (!Object)
    {
        FailedToFind(ObjectToFind);
    }
    return Object;
}
} // namespace ConstructorHelpers

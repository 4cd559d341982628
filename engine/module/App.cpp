#include "engine/module/App.h"

#include "engine/module/ModuleManager.h"

FString FApp::GetProjectName()
{
    // The buffer holds ASCII; each wide character narrows to one byte.
    std::string Name;
    for (int32 Index = 0; Index < ProjectNameBufferLength && GInternalProjectName[Index]; ++Index)
    {
        Name += char(GInternalProjectName[Index]);
    }
    return FString(Name);
}

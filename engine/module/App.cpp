#include "engine/module/App.h"

#include "engine/module/ModuleManager.h"

FString FApp::GetProjectName()
{
    // The buffer holds ASCII; each wide character narrows to one byte.
    const wchar_t* Buffer = FModuleManager::Get().GetProjectNameBuffer();
    std::string Name;
    for (int32 Index = 0; Buffer && Index < ProjectNameBufferLength && Buffer[Index]; ++Index)
    {
        Name += char(Buffer[Index]);
    }
    return FString(Name);
}

/*
 * Checks the game module as the module manager presents it: its name, its single instance, its
 * answers about itself and the project name. The manager is a process-wide object, so a module
 * loaded by one test is still loaded for the next.
 */
#include "engine/module/App.h"
#include "engine/module/ModuleManager.h"
#include "game/BQ_00.h"

#include <gtest/gtest.h>

TEST(GameModule, IsThePrimaryGameModuleAndAnswersAsADefaultGameModule)
{
    FModuleManager& Manager = FModuleManager::Get();
    EXPECT_EQ(Manager.GetPrimaryGameModuleName(), FName("BQ_00"));
    IModuleInterface* Module = Manager.LoadModule(FName("BQ_00"));
    ASSERT_NE(Module, nullptr);
    EXPECT_EQ(Manager.LoadModule(FName("BQ_00")), Module) << "the initializer runs once";
    // Asks twice to show that the answers do not change with being asked.
    for (int Ask = 0; Ask < 2; ++Ask)
    {
        EXPECT_TRUE(Module->IsGameModule());
        EXPECT_TRUE(Module->SupportsDynamicReloading());
        EXPECT_TRUE(Module->SupportsAutomaticShutdown());
    }
    // Calls the life-cycle hooks directly and not through the manager, so the module stays loaded
    // and must still answer afterwards.
    Module->StartupModule();
    Module->PreUnloadCallback();
    Module->PostLoadCallback();
    Module->ShutdownModule();
    EXPECT_TRUE(Module->IsGameModule());
}

TEST(GameModule, SuppliesTheProjectName)
{
    EXPECT_TRUE(FApp::GetProjectName().Equals("BQ_00"));
    EXPECT_NE(GForeignEngineDir, nullptr);
}

TEST(GameModule, UnknownModulesDoNotLoad)
{
    // An unknown name yields null, which callers of LoadModule must be ready for.
    EXPECT_EQ(FModuleManager::Get().LoadModule(FName("NoSuchModule")), nullptr);
}

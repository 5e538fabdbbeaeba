// The dock the settings pages work on, for a whole test program: one application object
// with its options read from a test program folder (PAGES_APP_FOLDER, holding a copy of
// the built Tolvane.exe and the English language library under "lang/"), the language
// library as the resource instance and a real dock window. Include it in one source file.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "engine/CZTDockApp.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ZTDockOptions.h"

class DockAppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        app = new CZTDockApp();
        ZTDockOptions* options = app->GetOptions();
        options->appFolder = PAGES_APP_FOLDER;
        ASSERT_TRUE(options->Load()) << static_cast<const wchar_t*>(options->GetErrorText());
        ASSERT_TRUE(app->LoadLanguage());
        app->CreateDockWindow(options);
        ASSERT_NE(app->GetDockWindow(), nullptr);
        ASSERT_TRUE(app->GetDockWindow()->IsWindow());
    }
    void TearDown() override
    {
        delete app;
        app = nullptr;
    }

    static ZTDockWnd& Dock() { return *CZTDockApp::Instance()->GetDockWindow(); }
    static ZTDockOptions& Options() { return *CZTDockApp::Instance()->GetOptions(); }

private:
    CZTDockApp* app = nullptr;
};

inline const auto* const dockAppEnvironment = ::testing::AddGlobalTestEnvironment(new DockAppEnvironment);

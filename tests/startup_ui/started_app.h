#pragma once
// The program's real application for a start-up test: its message boxes watched, and its
// frame closed at the end with No to the question about the project, so that nothing is
// saved into the test's folder.
#include <gtest/gtest.h>

#include "shell/main_frame.h"
#include "shell/orva_gui_app.h"
#include "tests/startup_ui/box_watcher.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_test_support.h"

class StartedAppTest : public testing::Test {
protected:
    void SetUp() override { app = &static_cast<CORVA_GUIApp&>(*wxTheApp); }
    void TearDown() override
    {
        if (CMainFrame* frame = app->Frame()) {
            watcher.answer = wxID_NO;
            frame->Close(true);
            orva::test::PumpEvents();
        }
    }

    CORVA_GUIApp* app = nullptr;
    orva::test::TempFolder folder;
    BoxWatcher watcher;
};

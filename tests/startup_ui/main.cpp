// Test entry of the start-up tests: the program's own application object, whose start-up
// the tests run, with a settings store kept in memory so that nothing touches the user's
// own file.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "platform/large_array.h"
#include "platform/settings.h"
#include "shell/orva_gui_app.h"
#include "tests/support/build_paths.h"

int main(int argc, char** argv)
{
    orva::SetAllocatorForLargeArrays();
    testing::InitGoogleTest(&argc, argv);
    CORVA_GUIApp::SetResourceFallback(orva::test::SourceDir() + "/resources");
    // The framework owns the application object and deletes it at its cleanup.
    wxApp::SetInstance(new CORVA_GUIApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    orva::SettingsStore memoryOnly;
    orva::SetSettingsStore(&memoryOnly);
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    orva::SetSettingsStore(nullptr);
    wxEntryCleanup();
    return result;
}

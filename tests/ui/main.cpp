// Test entry of the user-interface tests: wxWidgets is started once for all of them,
// and the settings store is kept in memory so no test touches the user's own file.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>

#include "platform/settings.h"
#include "platform/wx/wx_command_ids.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    orva::AllowResourceCommandIds();
    orva::SettingsStore memoryOnly;
    orva::SetSettingsStore(&memoryOnly);
    const int result = RUN_ALL_TESTS();
    orva::SetSettingsStore(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

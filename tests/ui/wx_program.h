#pragma once
// wxWidgets started for a program that makes its windows itself (the ui tests, the ui
// benchmarks): the image handlers, the resource command ids, and a settings store kept in
// memory so that nothing touches the user's own file.
#include <wx/app.h>
#include <wx/image.h>

#include "platform/settings.h"
#include "platform/wx/wx_command_ids.h"
#include "platform/wx/wx_user_actions.h"

namespace orva::test {

class WxProgram {
public:
    WxProgram(int& argc, char** argv)
    {
        // The framework owns the application object and deletes it at its cleanup.
        wxApp::SetInstance(new App);
        m_started = wxEntryStart(argc, argv);
        if (!m_started)
            return;
        wxTheApp->CallOnInit();
        wxInitAllImageHandlers();
        orva::AllowResourceCommandIds();
        orva::SetSettingsStore(&m_memoryOnly);
    }
    ~WxProgram()
    {
        if (!m_started)
            return;
        orva::SetSettingsStore(nullptr);
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    WxProgram(const WxProgram&) = delete;
    WxProgram& operator=(const WxProgram&) = delete;

    bool Started() const { return m_started; }

private:
    class App : public orva::UserActionApp {
    public:
        bool OnInit() override { return true; }
    };
    orva::SettingsStore m_memoryOnly;
    bool m_started = false;
};

}  // namespace orva::test

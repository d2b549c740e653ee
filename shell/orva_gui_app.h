#pragma once
// The application: installs the user-interface seams, loads the resources and the
// recent-file list, creates the document and the main frame, opens the file named on
// the command line and answers the application's commands (About, Open, recent files,
// Print Setup, Exit).
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/weakref.h>

#include "platform/wx/wx_seams.h"
#include "platform/wx/wx_user_actions.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/recent_file_list.h"

class CORVA_GUIApp : public orva::UserActionApp {
public:
    static constexpr int kCmdNew = 57600;
    static constexpr int kCmdOpen = 57601;
    static constexpr int kCmdPrintSetup = 57606;
    static constexpr int kCmdAbout = 57664;
    static constexpr int kCmdExit = 57665;
    // Filter of the document template's open dialog.
    static constexpr const wchar_t* kOpenFilter = L"ORVA_GUI GEO Files (*.geo)|*.geo|All Files (*.*)|*.*||";

    CORVA_GUIApp();
    ~CORVA_GUIApp() override;

    bool OnInit() override;
    int OnExit() override;
    // Start-up; false ends the program before a window is shown. A first argument naming a
    // project file (".orva") opens as File > Open Project File opens it.
    bool InitInstance(const std::vector<std::wstring>& arguments);
    // The command-line arguments the start-up takes: a leading "--" (the second instance's
    // end of options) is dropped, so the file name after it is opened as it stands.
    static std::vector<std::wstring> StartupArguments(std::vector<std::wstring> arguments);
    // The program's command line as its bytes (main keeps them: the toolkit drops a name
    // that is not UTF-8 and would take an argument like "--display" for its own).
    static void SetCommandLine(std::vector<std::string> arguments);
    // Start-up on the command line's bytes: every name as it stands; a name that is not
    // UTF-8 text ends the start with a box that names it and says why.
    bool StartWith(const std::vector<std::string>& arguments);
    // Opens through the document, as Open and the recent-file list do.
    bool OpenDocumentFile(const std::wstring& path);
    // Before another file is opened: the open project's questions answered (false: cancelled).
    bool MayLeaveProject();
    // A file given to the program (a drop): a project file (".orva") opens as File > Open
    // Project File opens it, any other through the document.
    bool OpenGivenFile(const std::wstring& path);

    // Where the resources are when neither $ORVA_RESOURCE_DIR nor the program's folder
    // has them.
    static void SetResourceFallback(const std::string& folder);

    CMainFrame* Frame() const { return m_frame; }
    CORVA_GUIDoc& Document() { return m_document; }
    CRecentFileList& RecentFiles() { return m_recentFiles; }

private:
    // Whether a project file given to the program is there; else says so, as the document's
    // open does.
    static bool ProjectFileOpens(const std::wstring& path);
    void OnAppAbout(wxCommandEvent& event);
    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnFilePrintSetup(wxCommandEvent& event);
    void OnAppExit(wxCommandEvent& event);

    std::unique_ptr<orva::WxSeamsInstaller> m_seams;
    void InstallSeams();
    CORVA_GUIDoc m_document;
    CRecentFileList m_recentFiles;
    wxWeakRef<CMainFrame> m_frame;  // the frame destroys itself when closed
};

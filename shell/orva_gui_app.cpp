#include "shell/orva_gui_app.h"

#include <wx/dnd.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/printdlg.h>

#include <optional>

#include "boundary/ui/boundary_dialogs.h"
#include "datastore/geo_mesh_read_ahead.h"
#include "datastore/path_functions.h"
#include "datastore/progress_bar.h"
#include "gis/ui/dlg_input.h"
#include "gis/ui/shape_dialogs.h"
#include "platform/command_line.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/path_resolution.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/wx/wx_command_ids.h"
#include "platform/wx/wx_shown_window.h"
#include "parameters/ui/parameter_dialogs.h"
#include "playback/ui/result_choosers.h"
#include "render/builtin_textures.h"
#include "shell/about_dlg.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/shell_dialogs.h"
#include "shell/ui_resources.h"
#include "shell/wx_picture_loader.h"

namespace {

std::string& ResourceFallback()
{
    static std::string folder = "resources";
    return folder;
}

// Files dropped on the main window open as from the File menu (a project file as from Open
// Project File).
class DropTarget : public wxFileDropTarget {
public:
    explicit DropTarget(CORVA_GUIApp& app) : m_app(app) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override
    {
        if (files.empty())
            return false;
        m_app.OpenGivenFile(files[0].ToStdWstring());
        return true;
    }

private:
    CORVA_GUIApp& m_app;
};

// The bar of an open, from the read of the file to its drawn view (the document's open,
// then the view's initial update, each moving it on).
constexpr int kOpenSteps = 2;

std::wstring OpeningText(const std::wstring& path)
{
    return L"Opening " + orva::Widen(orva::AbsolutePath(orva::Narrow(path))) + L"...";
}

}

std::vector<std::wstring> CORVA_GUIApp::StartupArguments(std::vector<std::wstring> arguments)
{
    // "--" ends the options: what follows is a file name, even one that starts with '-'.
    if (!arguments.empty() && arguments.front() == L"--")
        arguments.erase(arguments.begin());
    return arguments;
}

CORVA_GUIApp::CORVA_GUIApp() = default;
CORVA_GUIApp::~CORVA_GUIApp() = default;

void CORVA_GUIApp::SetResourceFallback(const std::string& folder)
{
    ResourceFallback() = folder;
}

namespace {

std::optional<std::vector<std::string>>& CommandLine()
{
    static std::optional<std::vector<std::string>> arguments;
    return arguments;
}

}

void CORVA_GUIApp::SetCommandLine(std::vector<std::string> arguments)
{
    CommandLine() = std::move(arguments);
}

bool CORVA_GUIApp::OnInit()
{
    if (CommandLine())
        return StartWith(*CommandLine());
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i].utf8_string());
    return StartWith(arguments);
}

bool CORVA_GUIApp::StartWith(const std::vector<std::string>& arguments)
{
    std::vector<orva::CommandLineName> given;
    std::vector<std::wstring> names;
    for (const std::string& argument : arguments) {
        given.push_back(orva::NameOfArgument(argument));
        names.push_back(given.back().name);
    }
    names = StartupArguments(names);
    // The name that opens, after a "--" that was dropped: one the program cannot hold ends
    // the start as a file that cannot be opened does.
    if (const orva::CommandLineName* first = names.empty() ? nullptr : &given[given.size() - names.size()];
        first && !first->refusal.empty()) {
        // Before any window: the box needs the program's seams all the same.
        InstallSeams();
        orva::ShowMessage(orva::WriteFailureText(L"Failed to open document.", first->name, first->refusal), L"ORVA_GUI",
                          orva::MessageIcon::Warning);
        return false;
    }
    return InitInstance(names);
}

void CORVA_GUIApp::InstallSeams()
{
    // An installer restores the seams it found when it goes: the last one goes first.
    m_seams.reset();
    m_seams = std::make_unique<orva::WxSeamsInstaller>();
}

int CORVA_GUIApp::OnExit()
{
    m_seams.reset();
    return wxApp::OnExit();
}

bool CORVA_GUIApp::InitInstance(const std::vector<std::wstring>& arguments)
{
    // A mesh file named to open is read while the frame is built; its open takes the parse.
    bool readAhead = false;
    if (!arguments.empty()) {
        const std::string given = orva::AbsolutePath(orva::Narrow(arguments[0]));
        readAhead = given.size() > 4 && given.compare(given.size() - 4, 4, ".geo") == 0 && orva::IsRegularFile(given);
        if (readAhead)
            StartGeoMeshReadAhead(given);
    }
    // The view's default textures are made while the frame is built and the file is read.
    PrepareDefaultTextures();
    orva::AllowResourceCommandIds();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    static CWxPictureLoader pictures;
    SetPictureLoader(&pictures);
    SetAppName("ORVA_GUI");
    InstallSeams();
    InstallShellDialogs();
    InstallParameterDialogs();
    InstallBoundaryDialogs();
    InstallPlaybackDialogs();
    InstallGisDialogs();
    InstallCellSizeDialog();
    if (!LoadUiResources(FindResourceFolder(ResourceFallback()))) {
        orva::ShowMessage(L"The program's resources (menus and dialogs) cannot be found.", L"ORVA_GUI",
                          orva::MessageIcon::Error);
        return false;
    }
    m_recentFiles.Load();

    m_frame = new CMainFrame;
    if (!m_frame->Create()) {
        m_frame->Destroy();
        m_frame = nullptr;
        return false;
    }
    SetTopWindow(m_frame);
    m_seams->AttachStatusBar(m_frame->GetStatusBar());
    m_seams->SetOwner(m_frame->View());
    // File dialogs open in the open project's folder.
    m_seams->SetDefaultFolder([this] {
        std::wstring folder;
        if (m_frame && m_frame->View() && !m_frame->View()->Global().m_projectKey.empty())
            SplitPath(m_frame->View()->Global().m_projectKey, folder, 0);
        return folder;
    });
    // Save dialogs start with the project's name and their extension.
    m_seams->SetDefaultStem([this] {
        std::wstring stem;
        if (m_frame && m_frame->View() && !m_frame->View()->Global().m_projectKey.empty())
            SplitPath(m_frame->View()->Global().m_projectKey, stem, 1);
        return stem;
    });
    m_frame->View()->SetDocument(&m_document);
    m_document.SetPathNamedObserver([this](const std::wstring& path) { m_recentFiles.Add(path); });
    if (wxMenuBar* menu = m_frame->GetMenuBar()) {
        const int recent = menu->FindMenuItem("File", "Recent Files");
        if (wxMenuItem* item = recent != wxNOT_FOUND ? menu->FindItem(recent) : nullptr; item && item->GetSubMenu())
            m_recentFiles.ShowIn(item->GetSubMenu());
    }
    // The recent files' menu goes with the frame.
    m_frame->Bind(wxEVT_DESTROY, [this, frame = m_frame.get()](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame)
            m_recentFiles.ShowIn(nullptr);
        event.Skip();
    });

    // A project file opens as File > Open Project File opens it, on the empty document.
    std::wstring projectFile;
    if (!arguments.empty() && orva::IsProjectFileName(orva::Narrow(arguments[0])))
        projectFile = arguments[0];
    // The open's bar is up before the frame first shows: its first paint is already the
    // busy window's, not one more of every bar before they are drawn disabled. The work
    // disables the windows shown when it begins; the frame is disabled with them by hand.
    std::optional<CProgressBar> progress;
    if (projectFile.empty() && !arguments.empty()) {
        progress.emplace(OpeningText(arguments[0]), kOpenSteps);
        m_frame->Disable();
    }
    const auto endProgress = [&] {
        if (progress) {
            progress.reset();
            m_frame->Enable();
        }
    };
    // The frame is on screen before the project opens, so a message the open shows has the
    // frame as its parent (a hidden frame cannot be one) and stands over it.
    // With a file read beside, its open waits for the read while the window manager's last
    // steps come; anything the open shows, and the first picture, wait for those steps.
    if (readAhead)
        orva::ShowOnScreenSettlingLater(*m_frame);
    else
        orva::ShowOnScreen(*m_frame);
    bool withFile = false;
    const bool opened = projectFile.empty() ? m_document.OpenAtStartup(arguments, withFile)
                                            : ProjectFileOpens(projectFile) && m_document.OpenAtStartup({}, withFile);
    // A read the open did not take (the file was renamed or another one opened) goes.
    DropGeoMeshReadAhead();
    if (!opened) {
        orva::SettleShownWindow();
        endProgress();
        m_seams->AttachStatusBar(nullptr);
        m_frame->Destroy();
        m_frame = nullptr;
        return false;
    }
    if (withFile)
        m_recentFiles.Add(m_document.GetPathName());
    if (progress)
        progress->StepIt();
    // The case is built while the window manager's last steps come: the view's first draw
    // waits for them, as a box the build raises does.
    m_frame->View()->OnInitialUpdate();
    orva::SettleShownWindow();
    if (progress && withFile) {
        progress->StepIt();
        progress->SetClosingText(L"Opened " + m_document.GetPathName());
    }
    endProgress();
    if (!projectFile.empty())
        m_frame->View()->OpenProjectFile(orva::Widen(orva::AbsolutePath(orva::Narrow(projectFile))));

    Bind(wxEVT_MENU, &CORVA_GUIApp::OnAppAbout, this, kCmdAbout);
    Bind(wxEVT_MENU, &CORVA_GUIApp::OnFileNew, this, kCmdNew);
    Bind(wxEVT_MENU, &CORVA_GUIApp::OnFileOpen, this, kCmdOpen);
    Bind(wxEVT_MENU, &CORVA_GUIApp::OnFilePrintSetup, this, kCmdPrintSetup);
    Bind(wxEVT_MENU, &CORVA_GUIApp::OnAppExit, this, kCmdExit);
    Bind(wxEVT_MENU, &CORVA_GUIApp::OnRecentFile, this, CRecentFileList::kFirstCommand,
         CRecentFileList::kFirstCommand + CRecentFileList::kSize - 1);

    m_frame->Update();
    m_frame->SetDropTarget(new DropTarget(*this));
    return true;
}

bool CORVA_GUIApp::ProjectFileOpens(const std::wstring& path)
{
    // As the framework's own open: the file has to be there.
    return CORVA_GUIDoc::FileOpens(orva::Widen(orva::AbsolutePath(orva::Narrow(path))));
}

bool CORVA_GUIApp::OpenGivenFile(const std::wstring& path)
{
    if (!orva::IsProjectFileName(orva::Narrow(path)))
        return MayLeaveProject() && OpenDocumentFile(path);
    if (!ProjectFileOpens(path) || !m_frame)
        return false;
    m_frame->View()->OpenProjectFile(orva::Widen(orva::AbsolutePath(orva::Narrow(path))));
    return true;
}

bool CORVA_GUIApp::MayLeaveProject()
{
    // The open project's questions (its edits, its project file) come before the new file
    // is read; Cancel keeps it open.
    return !m_frame || !m_frame->View() || m_frame->View()->SaveBeforeLeavingProject(false);
}

bool CORVA_GUIApp::OpenDocumentFile(const std::wstring& path)
{
    // One bar over the whole open: the parse, the case's build and the first drawn view;
    // the status bar then says what was opened.
    CProgressBar progress(OpeningText(path), kOpenSteps);
    if (!m_document.OnOpenDocument(path))
        return false;
    m_recentFiles.Add(m_document.GetPathName());
    progress.StepIt();
    if (m_frame)
        m_frame->View()->OnInitialUpdate();
    progress.StepIt();
    progress.SetClosingText(L"Opened " + m_document.GetPathName());
    return true;
}

void CORVA_GUIApp::OnAppAbout(wxCommandEvent&)
{
    CAboutDlg dialog(m_frame);
    dialog.ShowModal();
}

void CORVA_GUIApp::OnFileNew(wxCommandEvent&)
{
    if (m_document.OnNewDocument() && m_frame)
        m_frame->View()->OnInitialUpdate();
}

void CORVA_GUIApp::OnFileOpen(wxCommandEvent&)
{
    orva::FileChooserRequest request;
    request.filter = kOpenFilter;
    request.defaultExtension = L"geo";
    std::vector<std::wstring> paths;
    if (orva::FileChooserSeam().Choose(request, paths) && !paths.empty() && MayLeaveProject())
        OpenDocumentFile(paths[0]);
}

void CORVA_GUIApp::OnRecentFile(wxCommandEvent& event)
{
    const int index = event.GetId() - CRecentFileList::kFirstCommand;
    const std::wstring path = m_recentFiles.Path(index);
    // An entry that no longer opens leaves the list.
    if (!path.empty() && MayLeaveProject() && !OpenDocumentFile(path))
        m_recentFiles.Remove(index);
}

void CORVA_GUIApp::OnFilePrintSetup(wxCommandEvent&)
{
    wxPrintDialogData data(CORVA_GUIView::PrintSettings());
    wxPrintDialog dialog(m_frame, &data);
    if (dialog.ShowModal() == wxID_OK)
        CORVA_GUIView::PrintSettings() = dialog.GetPrintDialogData().GetPrintData();
}

void CORVA_GUIApp::OnAppExit(wxCommandEvent&)
{
    if (m_frame)
        m_frame->Close();
}

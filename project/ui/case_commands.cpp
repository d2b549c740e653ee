// The case commands of the project tree's menus: New, Clone, Delete (of a case or of one
// run's results), Refresh and Properties of the picked case.
#include <filesystem>

#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/run_outcomes.h"
#include "datastore/case_layout.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/progress_bar.h"
#include "datastore/run_table.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "playback/geometry_load.h"
#include "project/case_info_model.h"
#include "project/ui/case_info_dialog.h"
#include "shell/project_seams.h"
#include "project/case_management.h"
#include "shell/orva_gui_view.h"
#include "tools/ui/pending_edit_guard.h"

namespace {

constexpr int kCmdCaseClone = 32971;
constexpr int kCmdCaseDelete = 32972;
constexpr int kCmdCaseNew = 32973;
constexpr int kCmdCaseLoad = 32975;
constexpr int kCmdCaseRefresh = 33015;
constexpr int kCmdCaseProperties = 32974;
constexpr int kCmdRunProperties = 32967;
// Under this kind DeletePickedRun accepts only results whose path names a 3D file.
constexpr int kModelKind3D = 6;

const wchar_t* const kQuestion = L"ORVA-GUI-Question";

// Only Yes counts as consent; every other answer makes the calling command stop before it changes
// anything.
bool AskYesNo(const std::wstring& text)
{
    return orva::ShowMessage(text, kQuestion, orva::MessageIcon::Question, orva::MessageButtons::YesNo) ==
           orva::kAnswerYes;
}

void ReportNoFreeNumber()
{
    orva::ShowMessage(L"No new case can be made: case numbers end at " + std::to_wstring(kHighestCaseNumber) + L".",
                      L"ORVA_GUI-New Case Open Error", orva::MessageIcon::Warning);
}

// Removes the case folder once its own files are gone; anything else left in it (a
// subfolder, a link) keeps it, and the user hears so.
void RemoveCaseFolder(const std::string& folder)
{
    std::error_code ec;
    // Looks at the entry itself without following a link, so a link in the folder's place is
    // reported and not removed. A folder that is already gone needs no message.
    const auto type = std::filesystem::symlink_status(folder, ec).type();
    if (type == std::filesystem::file_type::not_found)
        return;
    // std::filesystem::remove takes only an empty directory, so leftover entries make it fail and
    // lead to the message below. The error code form keeps that failure from throwing.
    if (type == std::filesystem::file_type::directory && std::filesystem::remove(folder, ec) && !ec)
        return;
    orva::ShowMessage(L"The folder " + orva::Widen(folder) +
                          L" could not be removed: it holds entries that are not files of the case.",
                      L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
}

}

void CORVA_GUIView::BindCaseCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCaseNew(); }, kCmdCaseNew);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCaseClone(); }, kCmdCaseClone);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCaseDelete(); }, kCmdCaseDelete);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCaseLoad(); }, kCmdCaseLoad);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCaseRefresh(); }, kCmdCaseRefresh);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCaseProperties(); }, kCmdCaseProperties);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRunProperties(); }, kCmdRunProperties);
    // A dialog runner installed earlier is kept, so binding the commands again does not replace
    // it.
    if (!orva::DialogSeam<CCaseInfoModel>::Installed())
        orva::InstallDialog<CCaseInfoModel>(RunCaseInfoDialog);
}

// Returns null until a geometry is loaded, which turns the commands that begin with this call into
// no-ops.
CFFOrva2d_eem* CORVA_GUIView::CaseCommandManager()
{
    return Global().m_geometryLoaded != 0 ? CaseManager() : nullptr;
}

// Brings the view's and the shared count in line with the manager's. Call it after
// UpdateCaseInProjectTree, as the handlers here do, so that the count reflects the change.
void CORVA_GUIView::UpdateCaseCount(CFFOrva2d_eem& manager)
{
    m_caseCount = Global().m_caseCount = manager.m_runSetCount;
}

// Nothing is made until a number is found and the user agrees; the folder and mesh are then put in
// place before the tree is told of the case.
void CORVA_GUIView::OnCaseNew()
{
    CFFOrva2d_eem* manager = CaseCommandManager();
    if (!manager)
        return;
    const std::wstring& key = Global().m_projectKey;
    // The larger of the view's and the manager's counts is passed on. An empty result means no
    // number is left.
    const auto n = case_files::NextFreeCaseNumber(key, std::max(m_caseCount, manager->m_runSetCount));
    if (!n) {
        ReportNoFreeNumber();
        return;
    }
    if (!AskYesNo(L"Are you sure you want to create a new Case (" + CaseName(*n) + L")?"))
        return;
    const std::wstring folder = CaseFolderPath(key, *n);
    // Without its folder the case has nowhere to hold a mesh, so a failure stops here, before the
    // tree or the counts change.
    if (std::string reason; !orva::MakeDirectories(orva::Narrow(folder), &reason)) {
        orva::ShowMessage(orva::WriteFailureText(L"The case folder could not be made.", folder, reason),
                          L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
        return;
    }
    // The new case starts from the current case's mesh as it is on disk (a generated or
    // edited one), or the project's where the case has none of its own.
    const std::wstring current = Global().LoadedCaseFolder() + L"/" + m_projectName + L".geo";
    const std::wstring source = orva::IsRegularFile(orva::Narrow(current)) ? current : key + L".geo";
    orva::CopyFileOrTell(orva::Narrow(source), orva::Narrow(CasePath(folder, m_projectName + L".geo")));
    // The second argument says what changed: 1 for a new or cloned case, 2 for a deleted case, 3
    // and 4 for deleted flow and sediment results, 0 for a plain refresh.
    manager->UpdateCaseInProjectTree(*n, 1);
    UpdateCaseCount(*manager);
}

// Works on the case picked in the tree, which need not be the loaded one. A picked name that holds
// no case number ends the command.
void CORVA_GUIView::OnCaseClone()
{
    CFFOrva2d_eem* manager = CaseCommandManager();
    CGlobalData& g = Global();
    if (!manager || !case_files::CaseNumberOfName(g.m_pickedCaseName))
        return;
    // A copy rather than a reference, because the name is needed again for the note after the tree
    // update.
    const std::wstring source = g.m_pickedCaseName;
    const auto n = case_files::NextFreeCaseNumber(g.m_projectKey, std::max(m_caseCount, manager->m_runSetCount));
    if (!n) {
        ReportNoFreeNumber();
        return;
    }
    if (!AskYesNo(L"Are you sure you want to clone " + source + L" to " + CaseName(*n) + L"?"))
        return;

    orva::WaitCursorScope wait;
    const std::string from = orva::Narrow(g.PickedCaseFolder());
    const std::string to = orva::Narrow(CaseFolderPath(g.m_projectKey, *n));
    orva::MakeDirectories(to);
    {
        CProgressBar progress(L"Cloning " + source + L" to " + CaseName(*n) + L"...",
                              static_cast<int>(orva::ListFolder(from, {}, {}, orva::ListKind::Files).size()));
        // Any rule other than AskFlowHistory gets the sediment question, so a new kind of question
        // needs its own branch here.
        const auto askHistory = [](case_files::CloneRule rule) {
            return AskYesNo(rule == case_files::CloneRule::AskFlowHistory
                                ? L"A flow history file was found. Do you want to clone this History File?"
                                : L"A sediment history file was found. Do you want to clone this History File?");
        };
        case_files::CloneCaseFiles(from, to, orva::Narrow(m_projectName), askHistory, [&] { progress.StepIt(); });
    }
    manager->UpdateCaseInProjectTree(*n, 1);
    UpdateCaseCount(*manager);
    // Looked up only after the tree update, under the new case's name; without such a table the
    // clone simply carries no note.
    if (CRMRunSet* table = manager->GetRunSetByName(CaseName(*n)))
        table->m_notes = CaseName(*n) + L": Cloned from " + source;
}

void CORVA_GUIView::OnCaseDelete()
{
    CFFOrva2d_eem* manager = CaseCommandManager();
    CGlobalData& g = Global();
    if (!manager || !case_files::CaseNumberOfName(g.m_pickedCaseName))
        return;
    // Kind 8 deletes the whole case, 9 a run's flow results and 10 its sediment results; other
    // kinds do nothing.
    switch (g.m_requestKind) {
    case 8:
        DeletePickedCase(*manager);
        break;
    case 9:
    case 10:
        DeletePickedRun(*manager, g.m_requestKind == 9);
        break;
    default:
        break;
    }
}

// Deletes the case's files, then its folder, then updates the tree. If the loaded case was the one
// deleted, another is loaded in its place.
void CORVA_GUIView::DeletePickedCase(CFFOrva2d_eem& manager)
{
    CGlobalData& g = Global();
    const std::wstring caseName = g.m_pickedCaseName;
    if (!orva::AskBeforeDeleting(L"Are you sure you want to delete " + caseName + L"?", kQuestion))
        return;
    // Decided up front, because the indexes it compares are overwritten further down and the
    // answer is needed both before and after the deletion.
    const bool current = g.m_pickedCaseIndex == g.m_caseIndex;
    // The edits in force go with their case: the case loaded after it is not asked to take them.
    if (current)
        GiveUpEdits();
    // The key is the project's path without extension: "/work/river" becomes "/work/river.geo",
    // whose parent is "/work".
    const std::string projectFolder = orva::ParentFolder(orva::Narrow(g.m_projectKey + L".geo"));
    for (const std::string& path :
         case_files::CaseFilesToDelete(projectFolder, orva::Narrow(m_projectName), orva::Narrow(caseName)))
        orva::RemoveFile(path);
    // Comes after the files, since the folder can be removed only once it is empty.
    RemoveCaseFolder(orva::Narrow(g.PickedCaseFolder()));

    manager.UpdateCaseInProjectTree(g.m_pickedCaseIndex, 2);
    UpdateCaseCount(manager);
    if (!current)
        return;
    // With no case left the scan makes Case-1 again.
    const int number = std::max(m_caseCount, 1);
    // The number is the count left after the update: 3 cases left give 3, none gives 1. The
    // current and picked case are set to the same number and name before OnCaseLoad runs.
    g.m_caseIndex = g.m_pickedCaseIndex = number;
    g.m_caseName = g.m_pickedCaseName = CaseName(number);
    OnCaseLoad();
}

// Removes one result file and the run's copies of the case files. The flag selects flow or
// sediment for the path, the run name, the wording and the tree update alike.
void CORVA_GUIView::DeletePickedRun(CFFOrva2d_eem& manager, bool flow)
{
    CGlobalData& g = Global();
    const std::wstring& result = flow ? g.m_pickedRunA : g.m_pickedRunB;
    const std::wstring& runName = flow ? g.m_pickedFlowRun : g.m_pickedSedimentRun;
    // With the 3D kind a picked 2D result, such as a ".flw" file, is left alone without a message.
    if (g.m_modelKind == kModelKind3D && result.find(flow ? L".flw3d" : L".sdm3d") == std::wstring::npos)
        return;
    const std::wstring what = flow ? L"flow" : L"sediment";
    if (!orva::AskBeforeDeleting(L"Are you sure you want to delete the selected " + what + L" results of " +
                                     g.m_pickedCaseName + L"_" + runName + L" ?",
                                 kQuestion))
        return;
    const std::string caseFolder = orva::Narrow(g.PickedCaseFolder());
    const std::string resultPath = orva::Narrow(result);
    // The path comes from the shared state, so it is checked against the picked case's folder
    // before the first file is removed; a mismatch leaves the copies in place too.
    if (!case_files::IsRegularFileDirectlyIn(resultPath, caseFolder)) {
        orva::ShowMessage(L"The file " + result + L" is not a file of " + g.m_pickedCaseName + L" and was not deleted.",
                          L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
        return;
    }
    orva::RemoveFile(resultPath);
    // RunCopies gives names without a folder, so each is joined to the case folder before it is
    // removed.
    for (const std::string& name : case_files::RunCopies(caseFolder, orva::Narrow(m_projectName),
                                                         orva::Narrow(runName), case_files::RunCopyMarkers()))
        orva::RemoveFile(orva::JoinPath(caseFolder, name));
    manager.UpdateCaseInProjectTree(g.m_pickedCaseIndex, flow ? 3 : 4);
}

// Rereads the picked case; the counts are taken over afterwards in case the update changed them.
void CORVA_GUIView::OnCaseRefresh()
{
    CFFOrva2d_eem* manager = CaseCommandManager();
    if (!manager)
        return;
    manager->UpdateCaseInProjectTree(Global().m_pickedCaseIndex, 0);
    UpdateCaseCount(*manager);
}

// Shows the case picked in the tree, whereas OnRunProperties shows the loaded one.
void CORVA_GUIView::OnCaseProperties()
{
    if (Global().m_geometryLoaded != 0)
        ShowCaseInfo(Global().m_pickedCaseIndex);
}

void CORVA_GUIView::OnRunProperties()
{
    if (Global().m_geometryLoaded != 0)
        ShowCaseInfo(Global().m_caseIndex);
}

// Brings the run states up to date, gives the model its three callbacks and only then runs the
// dialog, which needs them for its buttons' work in other parts of the program.
void CORVA_GUIView::ShowCaseInfo(int caseNumber)
{
    // The runs as they stand now: a run started earlier may have ended since.
    if (CFFOrva2d_eem* manager = CaseManager())
        RefreshRunStatuses(*manager, caseNumber);
    CCaseInfoModel model(CaseManager(), Global().m_projectKey, m_projectName, m_wareHouse.get(), caseNumber);
    // The run's strings and parameters are written back into the case: for the mesh on disk.
    model.openBoundaryList = [this](CWHBndNodeStringSet& set, const std::wstring& caseName) -> int {
        // Unsettled mesh edits count as a cancelled list, as does having no list to open, so the
        // model gets the same answer for both.
        if (!SettlePendingMeshEdits(*this))
            return orva::kDialogCancel;
        return ProjectSeams().openBoundaryList ? ProjectSeams().openBoundaryList(*this, set, caseName)
                                               : orva::kDialogCancel;
    };
    model.openParameterSheet = [this](const std::wstring& title, const std::wstring& caseName, int mode,
                                      CFFOrva2d_parameters& record) {
        // The opener is tested first so that the user is not asked about pending edits when no
        // sheet could follow.
        if (ProjectSeams().openParameterSheet && SettlePendingMeshEdits(*this))
            ProjectSeams().openParameterSheet(*this, title, caseName, mode, record);
    };
    // After a run's strings replaced a case's: the loaded case's strings as its files now
    // hold them, drawn again.
    model.restoreCaseStrings = [this] {
        const std::wstring nsg = CaseFiles::Of(Global()).Path(L".nsg");
        // Without a file the strings in memory are cleared, or those of the former state would
        // still be drawn.
        if (!orva::IsRegularFile(orva::Narrow(nsg)))
            if (CFFOrva2d_eem* manager = CaseManager(); manager && manager->m_boundaryStrings)
                manager->m_boundaryStrings->Clear();
        int read = 1;
        LoadBoundaryConditions(nsg, read);
        Refresh();
    };
    orva::RunDialog(model);
}

// "Run Simulation..." (32901): the compiled boundary inputs, the Run Simulation dialog,
// the launch of the model program and the view's refresh for the new run.
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "platform/wx/wx_work_in_progress.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "project/model_launch.h"
#include "project/run_simulation_model.h"
#include "project/ui/run_simulation_dialog.h"
#include "shell/bar_controls.h"
#include "shell/dgraph2dqor_64.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "shell/xy_plot_bar.h"

namespace {

constexpr int kCmdRunSimulation = 32901;
constexpr int kFlowHydrograph = 1;  // entry of the XY-plot type list

// The dialog's calls of other subsystems, through the view's seams; an empty seam stays empty.
RunSimulationCallees CalleesOf(CORVA_GUIView& view)
{
    const CViewServices& s = ViewServices();
    RunSimulationCallees c;
    auto bindPath = [&view](const std::function<void(CORVA_GUIView&, const std::wstring&)>& f) {
        return f ? std::function<void(const std::wstring&)>([&view, f](const std::wstring& p) { f(view, p); })
                 : std::function<void(const std::wstring&)>();
    };
    c.writeOneLineDikeFile = bindPath(s.writeOneLineDikeFile);
    if (s.readPointDischargeFile)
        c.readPointDischargeFile = [&view, f = s.readPointDischargeFile](const std::wstring& p) { return f(view, p); };
    c.writePointDischargeFile = bindPath(s.writePointDischargeFile);
    c.writeWeirAndCulvertFiles = bindPath(s.writeWeirAndCulvertFiles);
    c.resetFlowResultsTime = bindPath(s.resetFlowResultsTime);
    c.resetFlow3DResultsTime = bindPath(s.resetFlow3DResultsTime);
    c.loadSedimentResults = bindPath(s.loadSedimentResultFile);
    if (s.saveSedimentResultFile)
        c.saveSedimentResults = [&view, f = s.saveSedimentResultFile](const std::wstring& key, int reset) {
            f(view, key, reset);
        };
    return c;
}

void Run(const CViewServices::Step& step, CORVA_GUIView& view)
{
    if (step)
        step(view);
}

// While a started model runs, the names in its case folder are looked at every second; a
// file come or gone refreshes the case's items of the project tree, so the results the run
// writes show there without Case > Refresh. A last look follows the run's end and rescans
// the case, so its run reads "Succeeded" or failed.
class RunFilesWatcher : public wxTimer {
public:
    RunFilesWatcher(CORVA_GUIView& view, std::string caseFolder, int caseNumber)
        : m_view(&view), m_caseFolder(std::move(caseFolder)), m_case(caseNumber), m_seen(Names())
    {
        Start(kPeriodMs);
    }

    void Notify() override
    {
        // Not in the middle of long work, whose data may be half made: the next look comes.
        if (orva::WorkInProgress::Active())
            return;
        const bool running = LaunchStillRunning(m_caseFolder);
        CORVA_GUIView* view = m_view.get();
        if (view) {
            std::set<std::string> now = Names();
            // The last look always rescans: the run's status follows its end.
            if (now != m_seen || !running) {
                m_seen = std::move(now);
                if (CFFOrva2d_eem* manager = view->CaseManager())
                    manager->UpdateCaseInProjectTree(m_case, 0);
            }
        }
        if (running && view)
            return;
        Stop();
        // Not from inside its own notification.
        if (wxTheApp)
            wxTheApp->CallAfter([watcher = this] { delete watcher; });
    }

private:
    static constexpr int kPeriodMs = 1000;

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        std::error_code error;
        for (std::filesystem::directory_iterator it(m_caseFolder, error), end; !error && it != end; it.increment(error))
            names.insert(it->path().filename().string());
        return names;
    }

    wxWeakRef<CORVA_GUIView> m_view;
    std::string m_caseFolder;
    int m_case;
    std::set<std::string> m_seen;
};

}

void CORVA_GUIView::BindRunSimulationCommand()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRunSimulation(); }, kCmdRunSimulation);
    InstallRunSimulationDialog();
}

void CORVA_GUIView::OnRunSimulation()
{
    CGlobalData& g = Global();
    CFFOrva2d_eem* manager = CaseManager();
    if (!manager)
        return;
    const std::wstring stem = g.LoadedCaseFolder() + L"/" + m_projectName;

    // The run compiles from the strings it copies: a ".nsg" another program changed is
    // either replaced by the window's strings with the compile, or read again and nothing
    // runs.
    const std::wstring nsg = stem + L".nsg";
    const CaseFilesCheck check = manager->CheckCaseFiles({nsg});
    if (check == CaseFilesCheck::KeepTheirs)
        return;

    // The model's inputs are written all or none: a write that fails puts the case folder
    // back as it was before the command.
    CaseFolderRestorePoint caseFolder(manager->m_caseFileStamps, orva::Narrow(g.LoadedCaseFolder()));
    if (check == CaseFilesCheck::Replace && manager->m_boundaryStrings &&
        !manager->WriteBoundaryStrings(*manager->m_boundaryStrings, nsg)) {
        caseFolder.Restore();
        return;
    }
    if (const int compiled = manager->CompileBoundaryInputs(stem + L".bnd"); compiled != 1) {
        caseFolder.Restore();
        // A write that failed has been said with its file and reason: nothing is missing.
        if (compiled == 0)
            orva::ShowMessage(L"Bnd file couldn't be found.", kRunErrorCaption);
        return;
    }

    CRunSimulationModel dialog(m_projectName, manager, CalleesOf(*this));
    dialog.OnInitDialog();
    if (orva::RunDialog(dialog) != orva::kDialogOk) {
        dialog.OnCancel();
        // Closed after a refused Start: nothing of this command stays, the compile's files
        // included.
        if (dialog.Failed())
            caseFolder.Restore();
        return;
    }

    // Changed while the dialog was open: the strings that run are the window's, written and
    // compiled again, or the other program's, which it compiled as it wrote them.
    switch (manager->CheckCaseFiles({nsg})) {
    case CaseFilesCheck::KeepTheirs:
        return;
    case CaseFilesCheck::Replace:
        if (!manager->WriteBoundaryConditions(nsg)) {
            caseFolder.Restore();
            return;
        }
        break;
    case CaseFilesCheck::Unchanged:
        break;
    }
    const ModelLaunchRequest request =
        MakeLaunchRequest(m_projectName, dialog.NewRunNumber(), dialog.RunOptionCode(), manager, g);
    const ModelLaunchOutcome outcome = LaunchModelRun(request, g);
    if (!outcome.controlFileWritten) {
        caseFolder.Restore();
        return;
    }
    if (outcome.leveeClosure)
        m_sandbagPlacementCount = 0;
    if (outcome.started)
        new RunFilesWatcher(*this, orva::Narrow(g.LoadedCaseFolder()), g.m_caseIndex);

    // The refresh for the new run, started or not.
    g.m_firstCaseConverted = 0;
    if (ViewServices().loadBoundaryConditions) {
        int readStrings = 1;
        ViewServices().loadBoundaryConditions(*this, nsg, readStrings);
    }
    Run(ViewServices().fillXYPlotTypes, *this);
    if (g_xyDataTypeCombo && static_cast<int>(g_xyDataTypeCombo->GetCount()) > kFlowHydrograph)
        g_xyDataTypeCombo->SetSelection(kFlowHydrograph);
    m_xyPlotType = g_xyDataTypeCombo ? g_xyDataTypeCombo->GetSelection() : kFlowHydrograph;
    if (m_mainFrame && m_mainFrame->XYPlotBar())
        m_mainFrame->XYPlotBar()->Graph().SetTimeMarker(-100.0);
    if (g_xySlider)
        g_xySlider->Disable();
    Run(ViewServices().changeXYPlotSection, *this);
    manager->UpdateCaseInProjectTree(g.m_caseIndex, 0);
    g.DropResultsOfTheNewRun();
    manager->RebuildDataTree();
    // Every plane bound again: the dry area and arrows of the results just dropped go from
    // all of them, also from the planes of the 3D kind that the bed below is not shown on.
    BindCasePlanes(false);
    g.m_scalarVariable = L"Initial Bed Elevation";
    ApplyDisplayVariable();
}

// The Visualization menu's history, editor and intermediate commands of the modules: each
// finds the current case's file by its extension, loads it through the load hub and, for a
// history, opens the player on it.
#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/path_functions.h"
#include "platform/dialog_seam.h"
#include "platform/seams.h"
#include "playback/input_file_checker.h"
#include "playback/module_history_files.h"
#include "playback/open_request.h"
#include "playback/result_chooser_model.h"
#include "playback/ui/result_command_steps.h"
#include "results_flow/history_window.h"
#include "shell/orva_gui_view.h"
#include "shell/shown_data.h"
#include "shell/view_services.h"

namespace {

constexpr int kFlowHistoryFile = 32777, kSedimentHistoryFile = 32781, kWaterQualityIntermediate = 33019,
              kChemicalIntermediate = 33029, kExtractSelectedPoints = 33141;

}

void CORVA_GUIView::OnFlowHistoryFile()
{
    CGlobalData& g = Global();
    const CShownData before(*this);
    const std::wstring stem = CaseStem(*this);
    std::wstring caseFolder;
    SplitPath(stem, caseFolder, 0);
    // The 3D flow history belongs to the 3D results family, which sets the kind once its
    // history is taken: a refused one leaves the kind of the history on show.
    if (g.m_modelKind == 6) {
        if (ViewServices().flow3DHistoryFile)
            ViewServices().flow3DHistoryFile(*this);
        return;
    }
    m_currentHistoryKind = kFlowHistory;
    if (CountSubdomainHistories(caseFolder, m_projectName, L".his") > 0) {
        CResultChooserModel chooser(CResultChooserModel::Kind::Flow, CResultChooserModel::kHistories, g);
        if (orva::RunDialog(chooser) == orva::kDialogOk && !chooser.m_selectedPath.empty()) {
            const std::wstring& path = chooser.m_selectedPath;
            g.m_sedimentTransportMode = 0;
            g.m_sedimentResultState = 0;
            if (!LoadTaken(*this, history_window::NamesSubdomainHistory(path) ? 15 : 2, path, 4)) {
                before.Restore();
                return;
            }
            SplitPath(path, m_projectFolder, 0);
        }
    } else {
        const std::wstring path = stem + L".his";
        // A missing or empty history (told) changes nothing: the history on show plays on.
        if (CInputFileChecker().CheckFlowResultFile(4, path) != 4) {
            before.Restore();
            CloseHistoryOfRefusedFile(path);
            return;
        }
        g.m_sedimentTransportMode = 0;
        g.m_sedimentResultState = 0;
        if (!LoadTaken(*this, 2, path, 4)) {
            before.Restore();
            return;
        }
        SplitPath(path, m_projectFolder, 0);
    }
    OpenHistoryPlayer(HistoryFrameCount(*this, kFlowHistory));
}

void CORVA_GUIView::OnSedimentHistoryFile()
{
    CGlobalData& g = Global();
    if (g.m_modelKind == 6) {
        if (ViewServices().sediment3DHistoryFile)
            ViewServices().sediment3DHistoryFile(*this);
        return;
    }
    const std::wstring stem = CaseStem(*this);
    std::wstring caseFolder;
    SplitPath(stem, caseFolder, 0);
    CFFOrva2d_eem* manager = CaseManager();
    const CShownData before(*this);
    // The history of `family` read; a refused one (told) leaves everything as it was, the
    // history on show playing on.
    auto load = [&](int family, const std::wstring& path) {
        m_currentHistoryKind = kSedimentHistory;
        g.m_sedimentTransportMode = CInputFileChecker().CheckSedimentResultFile(3, path);
        g.m_sedimentResultState = 3;
        if (g.m_sedimentTransportMode == 0 || !LoadTaken(*this, family, path, 3)) {
            before.Restore();
            CloseHistoryOfRefusedFile(path);
            return false;
        }
        SplitPath(path, m_projectFolder, 0);
        return true;
    };
    // The flow history beside a sediment history gives its frames their water levels.
    // It may make the flow fields anew: the first frame is read again with its flow frame,
    // so that a flow variable shown stands at that frame's time, and the view is bound
    // again.
    auto openFlowBeside = [&] {
        if (manager && CaseFileExists(stem + L".his")) {
            if (manager->OpenFlowHistory(stem + L".his", g.m_projectKey))
                manager->ReadSedimentHistoryFrame(0, 1, L"", m_historyRangeMode, m_displayRangeMin, m_displayRangeMax);
            else
                manager->CloseFlowHistory();
            ShowData(*this);
        }
    };
    if (CountSubdomainHistories(caseFolder, m_projectName, L".sed") > 0) {
        CResultChooserModel chooser(CResultChooserModel::Kind::Sediment, CResultChooserModel::kHistories, g);
        if (orva::RunDialog(chooser) == orva::kDialogOk && !chooser.m_selectedPath.empty()) {
            const std::wstring& path = chooser.m_selectedPath;
            const bool subdomain = history_window::NamesSubdomainHistory(path);
            if (!load(subdomain ? 16 : 3, path))
                return;
            if (!subdomain)
                openFlowBeside();
        }
    } else {
        if (!load(3, stem + L".sed"))
            return;
        openFlowBeside();
    }
    OpenHistoryPlayer(HistoryFrameCount(*this, kSedimentHistory));
}

void CORVA_GUIView::OnModuleHistoryFile(const ModuleHistoryCommand& command)
{
    CGlobalData& g = Global();
    const std::wstring stem = CaseStem(*this);
    const std::wstring path = stem + command.extension;
    // Every history is the player's kind only once loaded: the bank-erosion kind moves the
    // mesh at each frame the player shows.
    if (!CaseFileExists(path)) {
        ShowFileError(kHistoryMissing);
        return;
    }
    if (command.historyKind == kBankHistory) {
        // Without the bank-erosion history's reader there is nothing to test or load.
        if (!ViewServices().checkBankHistoryNodes)
            return;
        const bool fits = ViewServices().checkBankHistoryNodes(*this, path);
        if (!fits || m_editRecordCount > 0) {
            ShowFileError(kBankHistoryUnfit);
            if (!fits)
                CloseHistoryOfRefusedFile(path);
            return;
        }
        const CShownData before(*this);
        g.*command.state = command.stateValue;
        m_currentHistoryKind = kBankHistory;
        if (!LoadTaken(*this, command.family, path, command.loadSubKind)) {
            before.Restore();
            return;
        }
        SplitPath(path, m_projectFolder, 0);
        OpenHistoryPlayer(HistoryFrameCount(*this, command.historyKind));
        return;
    }
    CloseModeless(m_wizard);
    CloseProbeWindow();
    const CShownData before(*this);
    g.*command.state = command.stateValue;
    if (!LoadTaken(*this, command.family, path, command.loadSubKind)) {
        before.Restore();
        return;
    }
    m_currentHistoryKind = command.historyKind;
    // The coastal sediment history is shown over the waves of the run, read once the history
    // is taken: a refused or missing one loads nothing.
    if (command.historyKind == kCoastSedimentHistory && g.m_waveResultState == 0)
        OnWaveIntermediateFile();
    // The flow history beside may make the flow fields anew: the view is bound again.
    if (command.historyKind == kChemicalHistory)
        if (CFFOrva2d_eem* manager = CaseManager(); manager && CaseFileExists(stem + L".his")) {
            if (!manager->OpenFlowHistory(stem + L".his", g.m_projectKey))
                manager->CloseFlowHistory();
            ShowData(*this);
        }
    OpenHistoryPlayer(HistoryFrameCount(*this, command.historyKind));
    Refresh();
}

void CORVA_GUIView::OnModuleHistoryEditor(const ModuleHistoryCommand& command)
{
    if (!CaseFileExists(CaseStem(*this) + command.extension)) {
        ShowFileError(kHistoryMissing);
        return;
    }
    m_currentHistoryKind = command.historyKind;
    OpenHistoryPlayer(HistoryFrameCount(*this, command.historyKind));
    if (command.historyKind != kBankHistory)
        Refresh();
}

void CORVA_GUIView::OnWaterQualityIntermediateFile()
{
    LoadIntermediateFile(L".wq_mdw", 4);
}

void CORVA_GUIView::OnChemicalIntermediateFile()
{
    LoadIntermediateFile(L".ch_mdw", 5);
}

void CORVA_GUIView::LoadIntermediateFile(const wchar_t* extension, int family)
{
    const std::wstring path = CaseStem(*this) + extension;
    if (!CaseFileExists(path)) {
        ShowFileError(kIntermediateMissing);
        return;
    }
    LoadDataFile(family, path, 1);
    RebuildVariableTree(*this);
    RemoveContourLabels(*this);
    ApplyDisplayVariable();
}

void CORVA_GUIView::OnExtractSelectedPointsFromSedimentHistory()
{
    std::wstring path;
    if (!ChooseTextExportFile(path))
        return;
    orva::WaitCursorScope wait;
    if (ViewServices().extractSedimentHistoryPoints)
        ViewServices().extractSedimentHistoryPoints(*this, path);
}

void CORVA_GUIView::BindModuleHistoryCommands()
{
    auto bind = [this](int id, std::function<void()> handler) {
        Bind(wxEVT_MENU, [handler = std::move(handler)](wxCommandEvent&) { handler(); }, id);
    };
    bind(kFlowHistoryFile, [this] { OnFlowHistoryFile(); });
    bind(kSedimentHistoryFile, [this] { OnSedimentHistoryFile(); });
    bind(kWaterQualityIntermediate, [this] { OnWaterQualityIntermediateFile(); });
    bind(kChemicalIntermediate, [this] { OnChemicalIntermediateFile(); });
    bind(kExtractSelectedPoints, [this] { OnExtractSelectedPointsFromSedimentHistory(); });
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(Global().m_sedimentResultState == 3); },
         kExtractSelectedPoints);
    for (const ModuleHistoryCommand* c = ModuleHistoryCommandsBegin(); c != ModuleHistoryCommandsEnd(); ++c) {
        bind(c->historyId, [this, c] { OnModuleHistoryFile(*c); });
        bind(c->editorId, [this, c] { OnModuleHistoryEditor(*c); });
        // The bank-erosion editor is always offered; the others while their history is loaded.
        if (c->historyKind != kBankHistory)
            Bind(wxEVT_UPDATE_UI, [this, c](wxUpdateUIEvent& event) {
                event.Enable(Global().*c->state == c->stateValue);
            }, c->editorId);
    }
}

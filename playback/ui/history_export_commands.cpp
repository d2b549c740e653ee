// The Visualization menu's history exports: the loaded history written into a text file the
// user names, and the monitor-point series taken from the case folder's flow history. The
// writers report their own failures; the commands only choose the file and enable.
#include <wx/event.h>

#include <functional>

#include "datastore/global_data.h"
#include "platform/seams.h"
#include "playback/ui/result_command_steps.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

constexpr int kExportFlowHistory = 33037, kExtractMonitorPoints = 33097, kExportSedimentHistory = 33038,
              kExportBankHistory = 33039, kExportWaterQualityHistory = 33040, kExportChemicalHistory = 33041;

using Writer = std::function<bool(CORVA_GUIView&, const std::wstring&)>;

void ExportInto(CORVA_GUIView& view, const Writer& writer)
{
    std::wstring path;
    if (!ChooseTextExportFile(path))
        return;
    orva::WaitCursorScope wait;
    // A writer whose result family is not built yet is left out.
    if (writer)
        writer(view, path);
}

}

void CORVA_GUIView::OnExportFlowHistory()
{
    ExportInto(*this, ViewServices().exportFlowHistory);
}

void CORVA_GUIView::OnExtractMonitorPoints()
{
    orva::WaitCursorScope wait;
    // Always the case folder's history, whichever flow history is on screen.
    const std::wstring path = Global().m_projectKey + L"_" + Global().m_caseName + L"/" + m_projectName + L".his";
    if (ViewServices().extractMonitorPoints)
        ViewServices().extractMonitorPoints(*this, path);
}

void CORVA_GUIView::OnExportSedimentHistory()
{
    ExportInto(*this, ViewServices().exportSedimentHistory);
}

void CORVA_GUIView::OnExportBankHistory()
{
    ExportInto(*this, ViewServices().exportBankHistory);
}

void CORVA_GUIView::OnExportWaterQualityHistory()
{
    ExportInto(*this, ViewServices().exportWaterQualityHistory);
}

void CORVA_GUIView::OnExportChemicalHistory()
{
    ExportInto(*this, ViewServices().exportChemicalHistory);
}

void CORVA_GUIView::BindHistoryExportCommands()
{
    // Each command is offered while its history is the one loaded.
    const struct {
        int id;
        void (CORVA_GUIView::*handler)();
        int CGlobalData::*state;
        int loaded;
    } commands[] = {
        {kExportFlowHistory, &CORVA_GUIView::OnExportFlowHistory, &CGlobalData::m_flowResultState, 4},
        {kExtractMonitorPoints, &CORVA_GUIView::OnExtractMonitorPoints, &CGlobalData::m_flowResultState, 4},
        {kExportSedimentHistory, &CORVA_GUIView::OnExportSedimentHistory, &CGlobalData::m_sedimentResultState, 3},
        {kExportBankHistory, &CORVA_GUIView::OnExportBankHistory, &CGlobalData::m_sedimentResultState, 4},
        {kExportWaterQualityHistory, &CORVA_GUIView::OnExportWaterQualityHistory, &CGlobalData::m_wqResultState, 3},
        {kExportChemicalHistory, &CORVA_GUIView::OnExportChemicalHistory, &CGlobalData::m_chemicalResultState, 3},
    };
    for (const auto& c : commands) {
        Bind(wxEVT_MENU, [this, handler = c.handler](wxCommandEvent&) { (this->*handler)(); }, c.id);
        Bind(wxEVT_UPDATE_UI, [this, state = c.state, loaded = c.loaded](wxUpdateUIEvent& event) {
            event.Enable(Global().*state == loaded);
        }, c.id);
    }
}

// The Visualization menu's history exports: the loaded history written into a text file the
// user names, and the monitor-point series taken from the case folder's flow history. The
// writers report their own failures; the commands only choose the file and enable.
#include <wx/event.h>

#include <functional>
#include <string>
#include <vector>

#include "datastore/file_scan.h"
#include "datastore/global_data.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "playback/ui/result_command_steps.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "shell/written_files.h"

namespace {

constexpr int kExportFlowHistory = 33037, kExtractMonitorPoints = 33097, kExportSedimentHistory = 33038,
              kExportBankHistory = 33039, kExportWaterQualityHistory = 33040, kExportChemicalHistory = 33041;

using Writer = std::function<bool(CORVA_GUIView&, const std::wstring&)>;

void ExportInto(CORVA_GUIView& view, const Writer& writer)
{
    std::wstring path;
    if (!ChooseTextExportFile(path))
        return;
    bool written = false;
    {
        orva::WaitCursorScope wait;
        // A writer whose result family is not built yet is left out.
        if (writer)
            written = writer(view, path);
    }
    if (written) {
        orva::ShowStatus(orva::WrittenFilesText({path}, L"history table", L"history tables"));
        ShowWrittenFilesInTree(view, {path});
    }
}

// The series files an extraction of the case's monitor points wrote: one per point of the
// case's ".mon" file, "<project>.mnt_<n>" beside it.
std::vector<std::wstring> MonitorSeriesFiles(const std::wstring& historyPath, const std::wstring& projectKey)
{
    const std::string folder = orva::ParentFolder(orva::Narrow(historyPath));
    const std::string base = orva::FileNamePart(orva::Narrow(projectKey));
    std::string text;
    long long count = 0;
    if (orva::ReadWholeFile(orva::JoinPath(folder, base + ".mon"), text)) {
        orva::TokenScanner scan(text);
        if (!file_scan::Int64(scan, count) || count < 0)
            count = 0;
    }
    std::vector<std::wstring> files;
    for (long long k = 1; k <= count; ++k) {
        const std::string path = orva::JoinPath(folder, base + ".mnt_" + std::to_string(k));
        if (!orva::IsRegularFile(path))
            break;
        files.push_back(orva::Widen(path));
    }
    return files;
}

}

void CORVA_GUIView::OnExportFlowHistory()
{
    ExportInto(*this, ViewServices().exportFlowHistory);
}

void CORVA_GUIView::OnExtractMonitorPoints()
{
    // Always the case folder's history, whichever flow history is on screen.
    const std::wstring path = Global().LoadedCaseFolder() + L"/" + m_projectName + L".his";
    bool extracted = false;
    {
        orva::WaitCursorScope wait;
        if (ViewServices().extractMonitorPoints)
            extracted = ViewServices().extractMonitorPoints(*this, path);
    }
    if (!extracted)
        return;  // the extraction told why
    const std::vector<std::wstring> series = MonitorSeriesFiles(path, Global().m_projectKey);
    orva::ShowStatus(series.empty() ? std::wstring(L"No monitor point series written: the case has no monitor points.")
                                    : orva::WrittenFilesText(series, L"monitor point series", L"monitor point series"));
    ShowWrittenFilesInTree(*this, series);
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

// The view's parameter commands of the Simulation menu: each "Set ... Parameters..." opens
// the parameter sheet in its module's mode on the case's record; "Set Rain..." edits the
// record's rain series; the chemical-properties import fills the chemical record.
#include <algorithm>

#include <wx/dialog.h>
#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_sheet_request.h"
#include "parameters/series_columns.h"
#include "parameters/series_container.h"
#include "parameters/ui/ps_set_parameters.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/seams.h"
#include "playback/geometry_load.h"
#include "render/mesh_plane.h"
#include "render/plane_set.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/project_seams.h"
#include "shell/view_services.h"

namespace {

constexpr int kSetFlowParameters = 32903, kSetSedimentParameters = 32910, kSetWaterQualityParameters = 33017,
              kSetChemicalParameters = 33025, kSetCoastalParameters = 33125, kSetRain = 33175,
              kImportChemicalProperties = 33066, kSetCohesiveParameters = 33176;
// These modes pick the sheet's set of pages. 3D flow is a mode of its own, so the one flow command
// serves two different sheets.
constexpr int kFlowMode = 0, kSedimentMode = 1, kWaterQualityMode = 2, kChemicalMode = 3, kCohesiveMode = 4,
              k3dFlowMode = 5, kCoastalMode = 6;
// The model kind under which the chemical, coastal and import commands stay disabled.
constexpr int kReducedKind = 7;
constexpr int kRainRowsWhenMissing = 2;

// Tests a path by really opening it, so a file that exists but cannot be opened counts as
// unreadable; the handle closes on return.
bool Readable(const std::wstring& path)
{
    orva::RegularFileInput in(orva::Narrow(path));
    return in.good();
}

}

// Ties the menu ids to their handlers, installs the runner the sheets need, and sets the rules for
// greying the commands out. The update handlers run whenever wxWidgets refreshes its menus, so
// they read the model kind afresh each time instead of capturing it here.
void CORVA_GUIView::BindParameterCommands()
{
    // RunDialog finds the sheet's window through this runner, so it is installed before a command
    // can ask for a sheet.
    InstallParameterSheet();
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSetFlowParameters(); }, kSetFlowParameters);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSetSedimentParameters(); }, kSetSedimentParameters);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSetWaterQualityParameters(); }, kSetWaterQualityParameters);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSetChemicalParameters(); }, kSetChemicalParameters);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSetCohesiveParameters(); }, kSetCohesiveParameters);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSetCoastalParameters(); }, kSetCoastalParameters);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSetRain(); }, kSetRain);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnImportChemicalProperties(); }, kImportChemicalProperties);
    // "Case Properties" shows a run's parameters on the run's own record, read from its copies.
    ProjectSeams().openParameterSheet = [](CORVA_GUIView& view, const std::wstring& title, const std::wstring& caseName,
                                           int mode, CFFOrva2d_parameters& record) {
        ParameterSheetRequest request{title, caseName, mode, &record, view.Global().m_modelKind};
        orva::RunDialog(request);
    };

    // A module's sheet is offered once every page of its mode is built.
    const auto sheetUpdate = [this](int mode, bool notReduced) {
        // The returned handler copies the mode and the flag, because sheetUpdate and its arguments
        // are gone by the time it runs. OnUpdateNeedsData decides first; the test after it can
        // only disable, so it does not turn on a command that lacks data.
        return [this, mode, notReduced](wxUpdateUIEvent& e) {
            OnUpdateNeedsData(e);
            const CGlobalData& g = Global();
            if ((notReduced && g.m_modelKind == kReducedKind) || !IsParameterModeOffered(mode, g.m_modelKind))
                e.Enable(false);
        };
    };
    Bind(wxEVT_UPDATE_UI, sheetUpdate(kSedimentMode, false), kSetSedimentParameters);
    Bind(wxEVT_UPDATE_UI, sheetUpdate(kWaterQualityMode, false), kSetWaterQualityParameters);
    Bind(wxEVT_UPDATE_UI, sheetUpdate(kChemicalMode, true), kSetChemicalParameters);
    Bind(wxEVT_UPDATE_UI, sheetUpdate(kCohesiveMode, false), kSetCohesiveParameters);
    Bind(wxEVT_UPDATE_UI, sheetUpdate(kCoastalMode, true), kSetCoastalParameters);
    // The import opens no sheet, so no page set is tested here, only the data and the model kind.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        OnUpdateNeedsData(e);
        if (Global().m_modelKind == kReducedKind)
            e.Enable(false);
    }, kImportChemicalProperties);
}

// The common first step of the sheet commands: it points the case's record at the current case and
// returns it, or returns null when there is no manager, no record, or a page of the mode cannot be
// built. Callers must stop on null and otherwise read the module's files into the record before
// running the sheet. The name is passed by reference to a member or global string, so a default
// filled in here outlasts the call.
CFFOrva2d_parameters* CORVA_GUIView::PrepareParameterSheet(int mode, std::wstring& sheetCaseName)
{
    CGlobalData& g = Global();
    CFFOrva2d_eem* manager = CaseManager();
    if (!manager || !manager->m_parameters || !IsParameterModeOffered(mode, g.m_modelKind))
        return nullptr;
    // Only an empty name is replaced, by the current case's; a name already held stays as the one
    // shown in the caption.
    if (sheetCaseName.empty())
        sheetCaseName = g.m_caseName;
    const CaseFiles files = CaseFiles::Of(g);
    m_projectFolder = files.folder;
    CFFOrva2d_parameters& record = *manager->m_parameters;
    // The folder and stem are set before the record is handed back, since each caller goes on at
    // once to read files through it.
    record.m_caseFolder = m_projectFolder;
    record.m_fileStem = m_projectName;
    return &record;
}

// Runs the sheet modally on a record the caller has already read, and returns true only when it
// closed with OK. For a case named "a" the flow caption becomes "Set Flow Parameters (a)". Work
// that must follow an accepted sheet hangs on this result; the project tree and the wizard are
// brought up to date here, and after Cancel neither is touched.
bool CORVA_GUIView::RunParameterSheet(int mode, const std::wstring& title, const std::wstring& sheetCaseName,
                                      CFFOrva2d_parameters& record)
{
    CGlobalData& g = Global();
    ParameterSheetRequest request{title + L" (" + sheetCaseName + L")", sheetCaseName, mode, &record,
                                  g.m_modelKind};
    if (orva::RunDialog(request) != orva::kDialogOk)
        return false;
    if (CFFOrva2d_eem* manager = CaseManager())
        manager->UpdateCaseInProjectTree(g.m_caseIndex, 0);
    // The 3D flow sheet leaves the wizard's steps as they are.
    if (mode != k3dFlowMode && m_wizard) {
        m_wizard->SetFocus();
        if (ViewServices().updateWizardStepList)
            ViewServices().updateWizardStepList(*this);
    }
    return true;
}

void CORVA_GUIView::RewriteGeometryIfConverted(CFFOrva2d_parameters& record)
{
    // A conversion Apply asked for is done also after Cancel; the writer clears the flag.
    CFFOrva2d_eem* manager = CaseManager();
    // Callers run this after the sheet has closed, whatever its answer. With no geometry loaded
    // nothing is written and the flag stays set, since the mesh would be written from data that is
    // not there.
    if (manager && record.m_convertRoughnessInGeo == 1 && Global().m_geometryLoaded != 0)
        manager->WriteGeoMesh(CaseFiles::Of(Global()).Path(L".geo"));
}

void CORVA_GUIView::OnSetFlowParameters()
{
    // The mode follows the model kind at the time of the click, and it decides below whether the
    // 3D parameters are read too.
    const int mode = Global().m_modelKind == k3DModelKind ? k3dFlowMode : kFlowMode;
    CFFOrva2d_parameters* record = PrepareParameterSheet(mode, m_flowSheetCaseName);
    if (!record)
        return;
    record->ReadFlowParameters();
    if (mode == k3dFlowMode)
        record->Read3DParameters();
    // The result is not needed: the step after it has its own flag to go by and must run after
    // Cancel as well.
    RunParameterSheet(mode, L"Set Flow Parameters", m_flowSheetCaseName, *record);
    RewriteGeometryIfConverted(*record);
}

void CORVA_GUIView::OnSetSedimentParameters()
{
    CFFOrva2d_parameters* record = PrepareParameterSheet(kSedimentMode, m_sedimentSheetCaseName);
    if (!record)
        return;
    record->ReadSedimentParameters();
    // The bed file is saved only after OK, whereas the roughness conversion below is checked in
    // both cases.
    if (RunParameterSheet(kSedimentMode, L"Set Sediment Parameters", m_sedimentSheetCaseName, *record)) {
        if (CFFOrva2d_eem* manager = CaseManager())
            manager->SaveBedFile(CaseFiles::Of(Global()).Path(L".bed"), Global().m_projectKey);
    }
    RewriteGeometryIfConverted(*record);
}

// Opens the sheet only when the case has a flow history file. The record is read before that test,
// so it has been reloaded even when the command ends with the message.
void CORVA_GUIView::OnSetWaterQualityParameters()
{
    CGlobalData& g = Global();
    CFFOrva2d_parameters* record = PrepareParameterSheet(kWaterQualityMode, g.m_pickedCaseName);
    if (!record)
        return;
    record->ReadWaterQualityFiles();
    {
        // The inner block ends the wait cursor before the modal sheet opens.
        orva::WaitCursorScope wait;
        // The water-quality run reads its flow from the case's flow history.
        const std::wstring history = CaseFiles::Of(g).Path(L".his");
        if (!orva::PathExists(orva::Narrow(history))) {
            orva::ShowMessage(L"The Flow history file cannot be found!", L"ORVA_GUI-Error",
                              orva::MessageIcon::Warning);
            return;
        }
        // A history that exists but does not open is closed again and the sheet still appears;
        // only a missing file stops the command.
        if (CFFOrva2d_eem* manager = CaseManager(); manager && !manager->OpenFlowHistory(history, g.m_projectKey))
            manager->CloseFlowHistory();
    }
    RunParameterSheet(kWaterQualityMode, L"Set Water Quality Parameters", g.m_pickedCaseName, *record);
}

void CORVA_GUIView::OnSetChemicalParameters()
{
    CGlobalData& g = Global();
    CFFOrva2d_parameters* record = PrepareParameterSheet(kChemicalMode, g.m_pickedCaseName);
    if (!record)
        return;
    record->ReadChemicalFiles();
    // Cancel ends the command here, so the two sample files are rewritten only from accepted
    // values.
    if (!RunParameterSheet(kChemicalMode, L"Set Chemical Parameters", g.m_pickedCaseName, *record))
        return;
    const CaseFiles files = CaseFiles::Of(g);
    if (CFFOrva2d_eem* manager = CaseManager())
        manager->WriteChemicalSamples(files.Path(L".ch_bed"), files.Path(L".ch_ini"));
}

void CORVA_GUIView::OnSetCohesiveParameters()
{
    // The cohesive sheet shares its case name with the sediment sheet, so whichever is opened
    // first fills it for both.
    CFFOrva2d_parameters* record = PrepareParameterSheet(kCohesiveMode, m_sedimentSheetCaseName);
    if (!record)
        return;
    record->ReadCohesiveFiles();
    RunParameterSheet(kCohesiveMode, L"Set Cohesive Sediment Parameters", m_sedimentSheetCaseName, *record);
}

void CORVA_GUIView::OnSetCoastalParameters()
{
    CGlobalData& g = Global();
    CFFOrva2d_parameters* record = PrepareParameterSheet(kCoastalMode, g.m_pickedCaseName);
    if (!record)
        return;
    // Reading the files makes the track series anew and the sheet edits them: no plane
    // draws them meanwhile, and afterwards the current plane draws the new ones.
    m_trackSeriesEdited = true;
    // The planes are bound again with the flag already set and before the read below, which
    // replaces the series they would otherwise still refer to.
    BindPlanes();
    record->ReadCoastalFiles();
    RunParameterSheet(kCoastalMode, L"Set Coastal Parameters", g.m_pickedCaseName, *record);
    m_trackSeriesEdited = false;
    // This runs after Cancel too, because the read has already replaced the series whatever the
    // user answered. The flag is cleared first so that the last BindPlanes sees the editing as
    // over.
    if (CGLStructuredMeshPlane* plane = NodeStringPlane())
        plane->m_sources.stormTrack = true;
    BindPlanes();
}

// Edits the rain series in place, creating what is missing so that the editor gets two series. It
// needs no sheet and reads no file; without a manager, a record or a rain set it does nothing.
void CORVA_GUIView::OnSetRain()
{
    CFFOrva2d_eem* manager = CaseManager();
    if (!manager || !manager->m_parameters || !manager->m_parameters->m_rainSeries)
        return;
    // The record's own rain series are the ones the rain file is written from.
    CWHFieldSet& set = *manager->m_parameters->m_rainSeries;
    CWHScalarField* time = parameter_io::FindSeries(set, L"Rain_Time");
    CWHScalarField* intensity = parameter_io::FindSeries(set, L"Rain_Intensity");
    // The time series sets the row count. If it has 10 values and the intensity is missing, the
    // new intensity gets 10 rows; if time is missing, the count is 2.
    int rows = time ? time->GetValueCount() : kRainRowsWhenMissing;
    // The editor needs both series: a missing one starts as zeros.
    if (!time)
        time = parameter_io::RecreateSeries(set, L"Rain_Time", rows);
    if (!intensity)
        intensity = parameter_io::RecreateSeries(set, L"Rain_Intensity", rows);
    int columns = 2;
    // The editor receives the addresses of rows and columns, so both are declared before it and
    // outlive it.
    CDLGContainer editor(&rows, &columns, L"Rain Intensity", L"Time (sec)", L"Intensity (m/s)", time, intensity);
}

// Fills the record from one chosen text file. A cancelled chooser, an empty selection or an
// unreadable file returns before the record is touched, and only the first path is used.
void CORVA_GUIView::OnImportChemicalProperties()
{
    CFFOrva2d_eem* manager = CaseManager();
    if (!manager || !manager->m_parameters)
        return;
    orva::FileChooserRequest request;
    request.caption = L"Import Chemical properties";
    request.filter = L"Chemical Properties Files (*.txt)|*.txt||";
    request.defaultExtension = L"txt";
    std::vector<std::wstring> paths;
    if (!orva::FileChooserSeam().Choose(request, paths) || paths.empty())
        return;
    // A table that cannot be opened changes nothing and rewrites nothing.
    if (!Readable(paths.front()))
        return;
    manager->m_parameters->ImportChemicalProperties(paths.front());
}

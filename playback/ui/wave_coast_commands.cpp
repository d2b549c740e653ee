// The Visualization menu's wave, coastal sediment, maxima, thermal and 3D concentration
// commands, the sediment history editor, and the tool bar's toggles of the wave, sediment
// transport and maximum wave directions and of the bank-erosion planes.
#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/warehouse.h"
#include "playback/module_history_files.h"
#include "playback/ui/result_command_steps.h"
#include "render/plot_axes.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/shown_data.h"

namespace {

namespace dn = display_name;

// Menu and tool bar ids, bound in BindWaveAndCoastCommands. kThermalHistoryFile gets only its
// enabling rule there, the others a handler as well.
enum Command : int {
    kConcentration3DHistoryFile = 33118,
    kSedimentHistoryFileEditor = 32782,
    kShowBankErosionHistory = 33014,
    kWaveIntermediateFile = 33127,
    kShowWaveDirection = 33130,
    kThermalIntermediateFile = 33153,
    kThermalHistoryFile = 33157,
    kCoastSedimentIntermediateFile = 33164,
    kShowSedimentTransportDirection = 33170,
    kMaxVariables = 33172,
    kShowMaxWaveDirection = 33173,
};

// The values kept in m_vectorOverlay. It holds one kind at a time, so turning on one set of
// directions replaces another.
enum VectorKind : int { kWaveVectors = 2, kSedimentTransportVectors = 3, kMaxWaveVectors = 4 };

// The current plane is the first plane of the first set. This is why the bank-erosion code moves
// set 0 back to the front after adding its own set: otherwise the direction toggles would act on a
// bank outline. Null when there is no renderer, set or plane.
CGLStructuredMeshPlane* CurrentPlane(CORVA_GUIView& view)
{
    CGLPlaneSet* set = view.m_renderer ? view.m_renderer->GetFirstPlaneSet() : nullptr;
    return set ? set->GetFirstPlane() : nullptr;
}

// The common end of the three coastal commands, called once after all their files so that the tree
// and the display are refreshed a single time here.
void ShowLoadedResults(CORVA_GUIView& view)
{
    RebuildVariableTree(view);
    RemoveContourLabels(view);
    view.ApplyDisplayVariable();
}

// The coastal files of a case: the wave, coastal sediment and maxima results.
struct CoastFiles {
    // For a case stem ending in "bay" the names end in "bay.wave_mdw", "bay.sed_mdw" and
    // "bay_MAXVars.dat". Only the names are built; each command tests for the files itself.
    explicit CoastFiles(CORVA_GUIView& view)
        : waves(CaseStem(view) + L".wave_mdw"), sediment(CaseStem(view) + L".sed_mdw"),
          maxima(CaseStem(view) + L"_MAXVars.dat")
    {
    }
    std::wstring waves, sediment, maxima;
};

}

void CORVA_GUIView::OnConcentration3DHistoryFile()
{
    const std::wstring path = CaseStem(*this) + L".con3d_his";
    if (!CaseFileExists(path)) {
        ShowFileError(kConcentration3DHistoryMissing);
        return;
    }
    // A refused history opens no player and leaves what was shown.
    const CShownData before(*this);
    if (!LoadTaken(*this, 8, path, 4)) {
        before.Restore();
        return;
    }
    Global().m_flow3dResultState = 4;
    RebuildVariableTree(*this);
    TimeMarker(*this);
    RemoveContourLabels(*this);
    // The player opens after the kind is set and the history is loaded, since its length is the
    // frame count of that history.
    m_currentHistoryKind = kConcentration3DHistory;
    OpenHistoryPlayer(HistoryFrameCount(*this, kConcentration3DHistory));
    ApplyDisplayVariable();
}

// The update rule below enables this command only while one of the three sediment states is 3,
// that is, with a history loaded.
void CORVA_GUIView::OnSedimentHistoryFileEditor()
{
    // Every kind but the 2D sediment history takes the 3D suspended-load history's count.
    const int kind = m_currentHistoryKind == kSedimentHistory ? kSedimentHistory : kSuspendedLoad3DHistory;
    OpenHistoryPlayer(HistoryFrameCount(*this, kind));
}

void CORVA_GUIView::OnWaveIntermediateFile()
{
    const CoastFiles files(*this);
    if (!CaseFileExists(files.waves)) {
        ShowFileError(kIntermediateMissing);
        return;
    }
    CGlobalData& g = Global();
    // The wave file is read again on every call, even if its results are loaded. The sediment and
    // maxima files are optional companions, read only if they exist and their state is still 0, so
    // results or a history already loaded there are kept.
    LoadDataFile(10, files.waves, 1);
    if (CaseFileExists(files.sediment) && g.m_coastSedimentResultState == 0)
        LoadDataFile(18, files.sediment, 1);
    if (CaseFileExists(files.maxima) && g.m_coastMaximaResultState == 0)
        LoadDataFile(19, files.maxima, 1);
    ShowLoadedResults(*this);
}

void CORVA_GUIView::OnCoastSedimentIntermediateFile()
{
    CGlobalData& g = Global();
    // The wave command runs before the sediment file is looked for, so it can load waves, or
    // report a missing wave file, even when this command then stops. It may also load the
    // companion files, which is why the states are tested afresh below.
    if (g.m_waveResultState == 0)
        OnWaveIntermediateFile();
    const CoastFiles files(*this);
    if (!CaseFileExists(files.sediment)) {
        ShowFileError(kIntermediateMissing);
        return;
    }
    // Reached with state 0 only if the wave command above left no wave results.
    if (CaseFileExists(files.waves) && g.m_waveResultState == 0)
        LoadDataFile(10, files.waves, 1);
    LoadDataFile(18, files.sediment, 1);
    if (CaseFileExists(files.maxima) && g.m_coastMaximaResultState == 0)
        LoadDataFile(19, files.maxima, 1);
    ShowLoadedResults(*this);
}

// Only the maxima file is required. Waves and coastal sediment are added when present and not yet
// loaded, and the requested file is read last, on every call.
void CORVA_GUIView::OnMaxVariables()
{
    const CoastFiles files(*this);
    if (!CaseFileExists(files.maxima)) {
        ShowFileError(kFileMissing);
        return;
    }
    CGlobalData& g = Global();
    if (CaseFileExists(files.waves) && g.m_waveResultState == 0)
        LoadDataFile(10, files.waves, 1);
    if (CaseFileExists(files.sediment) && g.m_coastSedimentResultState == 0)
        LoadDataFile(18, files.sediment, 1);
    LoadDataFile(19, files.maxima, 1);
    ShowLoadedResults(*this);
}

void CORVA_GUIView::OnThermalIntermediateFile()
{
    LoadIntermediateFile(L".thermal_mdw", 17);
}

void CORVA_GUIView::ToggleDirectionVectors(const wchar_t* xField, const wchar_t* yField, int kind)
{
    CGLStructuredMeshPlane* plane = CurrentPlane(*this);
    if (!plane)
        return;
    // Reads as (shown and same kind) ? 0 : 1. With wave vectors (2) on, asking for sediment
    // transport (3) keeps the arrows on and changes their fields; asking for 3 again turns them
    // off.
    plane->m_showVectors = plane->m_showVectors && m_vectorOverlay == kind ? 0 : 1;
    // m_renderer needs no test here, because CurrentPlane finds a plane only through it.
    if (CGLPlotXYZAxis* axes = m_renderer->Axes())
        axes->SetPanOffset(0, 0);
    const PlaneStore store = CasePlaneStore();
    CWHFieldSet* fields = store.Fields();
    CWHScalarField* x = fields ? fields->GetScalarField(xField) : nullptr;
    CWHScalarField* y = fields ? fields->GetScalarField(yField) : nullptr;
    // Both components need a value for every node of the plane; a shorter field would leave nodes
    // without a vector, so it is not bound.
    if (x && y && x->GetValueCount() >= plane->m_nodeCount && y->GetValueCount() >= plane->m_nodeCount) {
        // The sources name the fields, and BindPlane then connects the plane to them, so the names
        // must be set first. The kind is recorded only once the fields are bound.
        plane->m_sources.SetVectors(xField, yField);
        BindPlane(*plane, store);
        m_vectorOverlay = kind;
    }
    Refresh();
}

bool CORVA_GUIView::DirectionVectorsShown(int kind)
{
    const CGLStructuredMeshPlane* plane = CurrentPlane(*this);
    // m_vectorOverlay keeps its kind after the arrows are hidden, so the plane's own flag has to
    // be tested too.
    return plane && plane->m_showVectors && m_vectorOverlay == kind;
}

void CORVA_GUIView::OnShowWaveDirection()
{
    ToggleDirectionVectors(dn::kXSignificantWaveHeight, dn::kYSignificantWaveHeight, kWaveVectors);
}

void CORVA_GUIView::OnShowSedimentTransportDirection()
{
    ToggleDirectionVectors(dn::kXSedimentTransportRate, dn::kYSedimentTransportRate, kSedimentTransportVectors);
}

void CORVA_GUIView::OnShowMaxWaveDirection()
{
    ToggleDirectionVectors(dn::kXMaxSignificantWaveHeight, dn::kYMaxSignificantWaveHeight, kMaxWaveVectors);
}

// BuildBankPlanes numbers its planes from -1 downwards and sets this flag to 1, so the first use
// of the command after that turns it off.
void CORVA_GUIView::OnShowBankErosionHistory()
{
    if (m_renderer)
        m_renderer->m_showNegativePlanes = m_renderer->m_showNegativePlanes ? 0 : 1;
    Refresh();
}

void CORVA_GUIView::BindWaveAndCoastCommands()
{
    const struct {
        int id;
        void (CORVA_GUIView::*handler)();
    } commands[] = {
        {kConcentration3DHistoryFile, &CORVA_GUIView::OnConcentration3DHistoryFile},
        {kSedimentHistoryFileEditor, &CORVA_GUIView::OnSedimentHistoryFileEditor},
        {kShowBankErosionHistory, &CORVA_GUIView::OnShowBankErosionHistory},
        {kWaveIntermediateFile, &CORVA_GUIView::OnWaveIntermediateFile},
        {kShowWaveDirection, &CORVA_GUIView::OnShowWaveDirection},
        {kThermalIntermediateFile, &CORVA_GUIView::OnThermalIntermediateFile},
        {kCoastSedimentIntermediateFile, &CORVA_GUIView::OnCoastSedimentIntermediateFile},
        {kShowSedimentTransportDirection, &CORVA_GUIView::OnShowSedimentTransportDirection},
        {kMaxVariables, &CORVA_GUIView::OnMaxVariables},
        {kShowMaxWaveDirection, &CORVA_GUIView::OnShowMaxWaveDirection},
    };
    // The handler is copied into the lambda because the commands array ends with this function,
    // while the binding lives on.
    for (const auto& c : commands)
        Bind(wxEVT_MENU, [this, handler = c.handler](wxCommandEvent&) { (this->*handler)(); }, c.id);

    // The rule is moved into the bound lambda for the same reason: it must outlast this call.
    // Rules run at each update event, so they see the current states.
    auto update = [this](int id, std::function<void(wxUpdateUIEvent&)> rule) {
        Bind(wxEVT_UPDATE_UI, [rule = std::move(rule)](wxUpdateUIEvent& event) { rule(event); }, id);
    };
    // 3 is the sub-kind of a history, as in the load hub's families, and loading stores the
    // sub-kind as the state. Intermediate results alone do not enable the editor.
    update(kSedimentHistoryFileEditor, [this](wxUpdateUIEvent& event) {
        const CGlobalData& g = Global();
        event.Enable(g.m_sedimentResultState == 3 || g.m_sediment3dResultState == 3 || g.m_fractionResultState == 3);
    });
    for (int id : {kThermalIntermediateFile, kThermalHistoryFile})
        update(id, [this](wxUpdateUIEvent& event) { event.Enable(Global().DataLoaded()); });
    // Without a renderer the item is shown unchecked.
    update(kShowBankErosionHistory, [this](wxUpdateUIEvent& event) {
        event.Enable(Global().DataLoaded());
        event.Check(m_renderer && m_renderer->m_showNegativePlanes != 0);
    });
    const struct {
        int id;
        int CGlobalData::*state;
        int kind;
    } toggles[] = {
        {kShowWaveDirection, &CGlobalData::m_waveResultState, kWaveVectors},
        {kShowSedimentTransportDirection, &CGlobalData::m_coastSedimentResultState, kSedimentTransportVectors},
        {kShowMaxWaveDirection, &CGlobalData::m_coastMaximaResultState, kMaxWaveVectors},
    };
    // The pointer to member is resolved at each event, so a toggle becomes available as soon as
    // its results are loaded. As there is one overlay kind, at most one of the three is checked.
    for (const auto& t : toggles)
        update(t.id, [this, state = t.state, kind = t.kind](wxUpdateUIEvent& event) {
            event.Enable(Global().*state != 0);
            event.Check(DirectionVectorsShown(kind));
        });
}

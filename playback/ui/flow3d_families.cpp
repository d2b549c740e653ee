// The 3D plane procedure of the load hub: the reader of the family fills the plane fields,
// the variable is attached to the 3D planes of the current orientation, and the title time
// follows the horizontal plane at the current level whatever orientation is shown.
#include "playback/ui/flow3d_families.h"

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/vector_field.h"
#include "datastore/warehouse.h"
#include "playback/display_variable_rules.h"
#include "playback/history_frame_readers.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

namespace dn = display_name;

enum Family : int { kFlow3D = 7, kConcentration3D = 8, kSuspendedLoad3D = 9, kFractions = 11, kThermal3D = 17 };

bool IsResultsFile(int subKind) { return subKind == 1 || subKind == 2; }

// Runs the family's reader; false when it did not take the file (missing, or refused and
// told), the fields then as they were, and the load stops at once.
bool RunReader(CORVA_GUIView& view, CFFOrva2d_eem& m, int family, const std::wstring& path, int subKind)
{
    // A history refused leaves the kind of history shown as it was.
    auto history = [&](int kind, bool opened) {
        if (opened)
            view.m_currentHistoryKind = kind;
        return opened;
    };
    switch (family) {
    case kFlow3D:
        return IsResultsFile(subKind) ? m.LoadFlow3DResults(path)
                                      : history(kFlow3DHistory, m.OpenFlow3DHistory(path));
    case kConcentration3D:
        return history(kConcentration3DHistory, m.OpenConcentration3DHistory(path));
    case kSuspendedLoad3D:
        return IsResultsFile(subKind) ? m.LoadSuspendedLoad3DResults(path)
                                      : history(kSuspendedLoad3DHistory, m.OpenSuspendedLoad3DHistory(path));
    case kFractions:
        // The sediment readers, whose refusal stops the load at once.
        return IsResultsFile(subKind) ? m.LoadSedimentResults(path) != 0
                                      : history(kSedimentHistory, m.OpenSedimentHistory(path, view.Global().m_projectKey) != 0);
    case kThermal3D:
        return IsResultsFile(subKind) ? m.LoadThermal3DResults(path)
                                      : history(kThermal3DHistory, m.OpenThermal3DHistory(path));
    default:
        return true;
    }
}

// The field whose time titles the scene: the horizontal plane at the current level.
const CWHScalarField* TimeField(CWHFieldSet& fields, int family, int level)
{
    const std::wstring k = std::to_wstring(level);
    switch (family) {
    case kFlow3D:
        return fields.GetScalarField(std::wstring(dn::kVelocityMagnitude) + L"_IJ_" + k);
    case kConcentration3D:
        return fields.GetScalarField(std::wstring(dn::kConcentration) + L"_IJ_" + k);
    case kThermal3D:
        return fields.GetScalarField(L"Water Temperature_IJ_" + k);
    case kSuspendedLoad3D:
        if (CWHVectorField* v = fields.GetVectorField(L"Suspended Load Fractional Concentration_IJ_" + k))
            return v->GetComponentAt(0);
        return nullptr;
    case kFractions:
        if (CWHVectorField* v = fields.GetVectorField(L"Bed Load Fractional Transport Rate"))
            return v->GetComponentAt(0);
        return nullptr;
    default:
        return nullptr;
    }
}

// The family that alone writes the variable: the concentration, the water temperature and
// the two sediment class vectors; -1 for the flow variables.
int OwningFamily(const std::wstring& var, const std::wstring& vec)
{
    if (var == dn::kConcentration)
        return kConcentration3D;
    if (var == L"Water Temperature")
        return kThermal3D;
    if (vec == L"Suspended Load Fractional Concentration")
        return kSuspendedLoad3D;
    if (vec == L"Bed Load Fractional Transport Rate")
        return kFractions;
    return -1;
}

// Whether the shown variable is one of the loaded results: neither empty, nor an input of
// the case (every geometry load shows the initial bed), nor texts the project tree left,
// nor a variable that only another family writes (its field holds nothing of this load).
bool ShowsResult(const CGlobalData& g, CWHFieldSet* fields, int family)
{
    const std::wstring& var = g.m_scalarVariable;
    const std::wstring& vec = g.m_vectorVariable;
    if (var.empty() || !fields || display_rules::IsCaseInput(var, vec))
        return false;
    if (const int owner = OwningFamily(var, vec); owner >= 0 && owner != family)
        return false;
    const std::wstring slice = display_rules::SliceSuffix(0, 0);
    return fields->GetScalarField(var) || fields->GetScalarField(var + slice) || fields->GetVectorField(vec) ||
           fields->GetVectorField(vec + slice);
}

// A result opens on its family's variable unless another result is shown. A thermal or
// concentration history always does: its player's frames change no other variable.
void SetDefaultVariable(CGlobalData& g, CWHFieldSet* fields, int family, int subKind)
{
    const bool moduleHistory = !IsResultsFile(subKind) && (family == kThermal3D || family == kConcentration3D);
    if (!moduleHistory && ShowsResult(g, fields, family))
        return;
    g.m_vectorVariable.clear();
    switch (family) {
    case kFlow3D: g.m_scalarVariable = dn::kVelocityMagnitude; break;
    case kConcentration3D: g.m_scalarVariable = dn::kConcentration; break;
    case kThermal3D: g.m_scalarVariable = L"Water Temperature"; break;
    case kSuspendedLoad3D:
        g.m_vectorVariable = L"Suspended Load Fractional Concentration";
        g.m_scalarVariable = dn::ClassItem(1);
        break;
    case kFractions:
        g.m_vectorVariable = L"Bed Load Fractional Transport Rate";
        g.m_scalarVariable = dn::ClassItem(1);
        break;
    default: break;
    }
}

bool Load3D(CORVA_GUIView& view, const std::wstring& path, int family, int subKind)
{
    CGlobalData& g = view.Global();
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!manager)
        return true;
    if (!RunReader(view, *manager, family, path, subKind))
        return false;
    if (family == kSuspendedLoad3D || family == kFractions)
        view.m_sedimentFilePath = path;
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    CWHFieldSet* fields = data ? data->GetFieldSet(g.m_projectKey) : nullptr;
    SetDefaultVariable(g, fields, family, subKind);
    // The reader made the family's fields anew: the case plane takes the water depth.
    view.BindPlanes();

    CGLRenderer* renderer = view.m_renderer.get();
    std::wstring setName, planeName;
    if (renderer)
        if (CGLPlaneSet* set = renderer->GetFirstPlaneSet()) {
            setName = set->GetName();
            if (CGLStructuredMeshPlane* plane = set->GetFirstPlane())
                planeName = plane->GetName();
        }
    if (ViewServices().updatePlaneFields)
        ViewServices().updatePlaneFields(view, g.m_scalarVariable);

    if (renderer && !setName.empty())
        if (CGLPlaneSet* set = renderer->FindPlaneSet(setName); set && !planeName.empty())
            set->MovePlaneToFront(planeName);

    CGLTextSet* titles = renderer ? renderer->FindTextSet(L"Title") : nullptr;
    if (titles)
        if (CGLText* name = titles->FindText(0))
            name->SetText(g.m_scalarVariable);
    if (const CWHScalarField* timed = fields ? TimeField(*fields, family, view.m_planePositionIJ - 1) : nullptr) {
        view.m_currentTime = timed->m_time;
        if (titles)
            if (CGLText* time = titles->FindText(1)) {
                std::wstring text;
                renderer->SetTimeTitle(view.m_currentTime, text);
                time->SetText(text);
            }
    }

    switch (family) {
    case kFlow3D: g.m_flow3dResultState = subKind; break;
    case kConcentration3D: g.m_flow3dResultState = 4; break;
    case kSuspendedLoad3D: g.m_sediment3dResultState = subKind; break;
    case kFractions: g.m_fractionResultState = subKind; break;
    case kThermal3D: g.m_thermalResultState = subKind; break;
    default: break;
    }
    manager->RebuildDataTree();
    if (family == kFlow3D)
        view.m_flowFilePath = path;
    return true;
}

CViewServices::FamilyLoad Family3D(int family)
{
    return [family](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return Load3D(view, path, family, subKind);
    };
}

}

void InstallFlow3DFamilies(CViewServices& services)
{
    services.loadFlow3DResults = Family3D(kFlow3D);
    services.loadConcentration3DHistory = Family3D(kConcentration3D);
    services.loadSuspendedLoad3DResults = Family3D(kSuspendedLoad3D);
    services.loadBedLoadFractions = Family3D(kFractions);
    services.loadThermal3DResults = Family3D(kThermal3D);
    // "Flow Intermediate File" reads the case's concentrations straight into their planes; a
    // missing ".con3d" is no error there.
    services.loadConcentration3DResults = [](CORVA_GUIView& view, const std::wstring& path) {
        if (CFFOrva2d_eem* manager = view.CaseManager())
            manager->LoadConcentration3DResults(path);
    };
    // The player, the frame export and the movies read the 3D histories through the table.
    HistoryFrameReaders().Install(kFlow3DHistory, FrameReaderOf(&CFFOrva2d_eem::ReadFlow3DHistoryFrame));
    HistoryFrameReaders().Install(kConcentration3DHistory,
                                  FrameReaderOf(&CFFOrva2d_eem::ReadConcentration3DHistoryFrame));
    HistoryFrameReaders().Install(kSuspendedLoad3DHistory,
                                  FrameReaderOf(&CFFOrva2d_eem::ReadSuspendedLoad3DHistoryFrame));
    HistoryFrameReaders().Install(kThermal3DHistory, FrameReaderOf(&CFFOrva2d_eem::ReadThermal3DHistoryFrame));
    services.resetFlow3DResultsTime = [](CORVA_GUIView& view, const std::wstring& path) {
        if (CFFOrva2d_eem* manager = view.CaseManager())
            manager->ResetFlow3DResultsTime(path);
    };
}

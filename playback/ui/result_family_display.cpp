/*
 * Decides what the scene shows after a 2D result family has loaded. A loader looks up its row by
 * family and sub-kind with FindResultFamilyRow and passes it to ShowFamilyVariable, which settles
 * the variable, binds the plane and writes the titles. The choice lives in the global data's
 * scalar and vector variable, so it carries over from one load to the next unless a rule of the
 * row replaces it.
 */
#include "playback/ui/result_family_display.h"

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/variable_item.h"
#include "datastore/vector_field.h"
#include "datastore/warehouse.h"
#include "playback/display_variable_rules.h"
#include "playback/ui/wave_coast_families.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

namespace dn = display_name;

// The flow results' surface, velocity and depth; bound with the rest of the scene.
void BindFlow(CGLStructuredMeshPlane& plane, CWHFieldSet&)
{
    plane.m_sources.z = PlaneField::Scalar(dn::kWaterSurface, dn::kInitialWaterSurface);
    plane.m_sources.SetVectors(dn::kUVelocity, dn::kVVelocity);
    plane.m_sources.depth = PlaneField::Scalar(dn::kWaterDepth);
}

// As the flow results, with the reference vector at the middle of the speeds of the
// history.
void BindFlowHistory(CGLStructuredMeshPlane& plane, CWHFieldSet& fields)
{
    BindFlow(plane, fields);
    // Speeds from 0 to 3 over the history give a reference of 1.5. The cumulative range spans the
    // frames, so the arrows keep one scale while the history plays; without the field the
    // reference stays as it was.
    if (const CWHScalarField* speed = fields.GetScalarField(dn::kVelocityMagnitude))
        plane.m_vectorReference = (speed->m_cumulativeMin + speed->m_cumulativeMax) / 2;
}

void InterpolateMeasuredCrossSections(CORVA_GUIView& view)
{
    if (ViewServices().interpolateMeasuredCrossSections)
        ViewServices().interpolateMeasuredCrossSections(view);
}

constexpr int kSedimentGroup = CFFOrva2d_eem::kSedimentGroup, kFlowGroup = CFFOrva2d_eem::kFlowGroup;

// The values follow the order of the members of ResultFamilyRow, and those left out take its
// defaults: no step, no giving way, no own groups. One family may have several rows, told apart by
// their sub-kinds, and the first match wins, so a sub-kind should stand in one row of its family
// only.
const ResultFamilyRow kRows[] = {
    {2, {2, 3}, dn::kWaterSurface, true, BindFlow, nullptr, nullptr, true},
    {2, {4}, dn::kWaterSurface, true, BindFlowHistory, dn::kVelocityMagnitude, nullptr, true},
    {15, {4}, dn::kWaterSurface, false, BindFlowHistory, nullptr, nullptr, true},
    {3, {1, 2}, dn::kBedElevation, true, nullptr, nullptr, InterpolateMeasuredCrossSections},
    // The sediment frames read the flow history's frames beside them.
    {3, {3}, dn::kBedElevation, true, nullptr, nullptr, nullptr, false, {kSedimentGroup, kFlowGroup}},
    {16, {3}, dn::kBedElevation, false, nullptr, nullptr},
    {4, {1}, dn::kAmmoniaNitrogen, false, nullptr, nullptr},
    {4, {3}, dn::kAmmoniaNitrogen, false, nullptr, nullptr, nullptr, false, {CFFOrva2d_eem::kWaterQualityGroup, -1}},
    {5, {1}, dn::kConcentrationWater, false, nullptr, nullptr},
    {5, {3}, dn::kConcentrationWater, false, nullptr, nullptr, nullptr, false, {CFFOrva2d_eem::kChemicalGroup, -1}},
    {6, {1, 3}, dn::kCohesiveTotalConcentration, false, nullptr, nullptr},
    {3, {4}, dn::kWaterSurface, false, nullptr, dn::kWaterSurface, BindBankHistoryPlanes},
    {10, {1}, dn::kSignificantWaveHeight, false, nullptr, nullptr},
    {10, {3}, dn::kSignificantWaveHeight, false, nullptr, nullptr, nullptr, false, {CFFOrva2d_eem::kWaveGroup, -1}},
    {18, {1}, dn::kBedChanges, false, nullptr, nullptr},
    {18, {3}, dn::kBedChanges, false, nullptr, nullptr, nullptr, false, {CFFOrva2d_eem::kCoastSedimentGroup, -1}},
    {19, {1}, dn::kMaxWaterSurface, false, nullptr, nullptr},
};

// Whether the variable tree, rebuilt on the state just loaded, lists the shown variable in
// one of the row's own groups; true where there is no tree to tell.
bool ListedInOwnGroups(CORVA_GUIView& view, const ResultFamilyRow& row)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!manager || !manager->m_dataTree)
        return true;
    manager->RebuildDataTree();
    const orva::ITreeControl& tree = *manager->m_dataTree;
    const CGlobalData& g = view.Global();
    // Climbs from the variable's item towards the root, so a component nested under its vector
    // still reaches the group. A variable the tree does not list gives no item, the loop is not
    // entered and the answer is false.
    for (orva::TreeItem item = FindVariableItem(tree, g.m_scalarVariable, g.m_vectorVariable);
         item != orva::kTreeNone && item != orva::kTreeRoot; item = tree.GetParent(item))
        for (int group : row.ownGroups)
            if (group >= 0 && item == manager->m_dataGroups[static_cast<std::size_t>(group)].item)
                return true;
    return false;
}

}

const ResultFamilyRow* FindResultFamilyRow(int family, int subKind)
{
    for (const ResultFamilyRow& row : kRows) {
        if (row.family != family)
            continue;
        for (int k : row.subKinds) {
            // Entries left out of the list are 0, so {2, 3} is read as 2, 3, end. A sub-kind of 0
            // therefore matches no row.
            if (k == 0)
                break;
            if (k == subKind)
                return &row;
        }
    }
    return nullptr;
}

// The variable is settled in steps: an empty choice or a case input gives way, then one outside
// the history's groups, then one missing from the data. Only after that are the planes bound and
// the titles written, since both depend on the final name. The warehouse, the fields and the plane
// may each be absent.
void ShowFamilyVariable(CORVA_GUIView& view, const ResultFamilyRow& row)
{
    CGlobalData& g = view.Global();
    const std::wstring& key = g.m_projectKey;
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    CWHFieldSet* fields = data ? data->GetFieldSet(key) : nullptr;
    CGLPlaneSet* set = view.m_renderer ? view.m_renderer->GetFirstPlaneSet() : nullptr;
    CGLStructuredMeshPlane* plane = set ? set->GetFirstPlane() : nullptr;
    view.m_currentFieldSet = fields;

    // An input of the case shown is no value of the flow results: the family's default is
    // shown, at the results' time.
    if (g.m_scalarVariable.empty() ||
        (row.inputGivesWay && display_rules::IsCaseInput(g.m_scalarVariable, g.m_vectorVariable))) {
        // The vector is cleared along with the scalar, because it belonged to the variable just
        // replaced.
        g.m_scalarVariable = row.defaultVariable;
        g.m_vectorVariable.clear();
    }
    // A variable the history's frames do not change would stand still while the player
    // plays, under another time.
    if (row.ownGroups[0] >= 0 && g.m_scalarVariable != row.defaultVariable && !ListedInOwnGroups(view, row)) {
        // Reached only by rows with own groups. The default itself is not looked up, which also
        // spares a rebuild of the tree when it is already shown.
        g.m_scalarVariable = row.defaultVariable;
        g.m_vectorVariable.clear();
    }
    CWHScalarField* shown = fields ? fields->GetScalarField(g.m_scalarVariable) : nullptr;
    // The scalar name may be a component of the chosen vector and so not be found among the scalar
    // fields. If the vector lacks that name too, its first component supplies the time, while the
    // chosen name stays.
    if (!shown && fields && row.vectorFallback && g.m_scalarVariable != g.m_vectorVariable)
        if (CWHVectorField* vector = fields->GetVectorField(g.m_vectorVariable);
            vector && vector->GetComponentCount() > 0) {
            shown = vector->GetComponent(g.m_scalarVariable);
            if (!shown)
                shown = vector->GetComponentAt(0);
        }
    // The last resort. The default may be missing as well, and shown then stays null.
    if (!shown) {
        g.m_scalarVariable = row.defaultVariable;
        shown = fields ? fields->GetScalarField(g.m_scalarVariable) : nullptr;
        if (plane)
            plane->m_sources.values = PlaneField::Scalar(g.m_scalarVariable);
    }
    // Names the plane's sources, which has to be done before BindPlanes below binds the scene.
    if (plane && fields && row.bindPlane)
        row.bindPlane(*plane, *fields);
    if (row.afterDefault)
        row.afterDefault(view);
    // The reader made the family's fields anew.
    view.BindPlanes();

    // A row with a time field takes the time from there whatever variable is shown: the flow
    // history reads it from the velocity magnitude. If that field is absent, the current time and
    // its title stay as they were.
    const CWHScalarField* timed = row.timeField ? (fields ? fields->GetScalarField(row.timeField) : nullptr) : shown;
    CGLTextSet* titles = view.m_renderer ? view.m_renderer->FindTextSet(L"Title") : nullptr;
    if (titles)
        if (CGLText* name = titles->FindText(0))
            name->SetText(g.m_scalarVariable);
    if (timed) {
        // Set even when there are no titles, because TimeMarker reads it for the XY plot.
        view.m_currentTime = timed->m_time;
        if (titles)
            if (CGLText* time = titles->FindText(1)) {
                std::wstring text;
                view.m_renderer->SetTimeTitle(view.m_currentTime, text);
                time->SetText(text);
            }
    }
}

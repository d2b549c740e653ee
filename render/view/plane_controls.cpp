/*
 * Decides which slice of which field each 3D plane draws and carries out the plot bar's commands
 * on the planes. For an orientation, one index stands for the same plane in the position list, the
 * number list, the slot array and the bar's list, and index 0 is the sliding plane. Handlers
 * change these records first, then bind the plane to its slice, then bind the field it shows, and
 * last ask the host to draw. Selecting an entry runs through the same path as moving the slider,
 * with planeSelecting telling the two apart. Positions count from 1, slice suffixes from 0.
 */
#include "render/view/plane_controls.h"

#include <algorithm>

#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "playback/display_variable_rules.h"
#include "render/renderer.h"
#include "render/view/displayed_variable.h"
#include "render/view/plane_sources.h"

using display_rules::SliceMeshName;
using display_rules::SliceSuffix;

namespace {

// Indexed by orientation, 0 IJ, 1 JK, 2 KI. The names must match the renderer's plane sets, which
// are looked up by them.
const wchar_t* const kSetNames[3] = {L"Plane_IJ", L"Plane_JK", L"Plane_KI"};

// The name a plane is created under: orientation 1 and slot 2 give "Plane_JK_2". OnAddPlane
// renames the plane to its variable once a field is found.
std::wstring PlaneName(int o, int slot)
{
    return std::wstring(kSetNames[o]) + L"_" + std::to_wstring(slot);
}

bool In(const std::wstring& v, std::initializer_list<const wchar_t*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const wchar_t* n) { return v == n; });
}

// The flow variables a new IJ plane shows as the 2D field, and that a vertical plane
// replaces by the bed slice (the first eleven).
bool TwoDOnNewPlane(const std::wstring& v)
{
    return In(v, {L"Water Surface", L"Water Depth", L"X Shear Stress", L"Y Shear Stress", L"Z Shear Stress",
                  L"Total Shear Stress", L"Flw Bed Elevation", L"Bed Elevation", L"Bed Change",
                  L"D50 Distribution", L"Bed Load Transport Rate", L"Initial Bed Elevation"});
}

bool BedOnNewVerticalPlane(const std::wstring& v)
{
    return TwoDOnNewPlane(v) && v != L"Initial Bed Elevation";
}

// Variables that a horizontal plane looks up without a slice suffix when a deletion shifts it down
// a slot. Names not listed are looked up with the suffix.
bool TwoDOnShiftedPlane(const std::wstring& v)
{
    return In(v, {L"Water Surface", L"Water Depth", L"X Shear Stress", L"Y Shear Stress", L"Z Shear Stress",
                  L"Total Shear Stress", L"Flw Bed Elevation"});
}

// The same choice for UpdatePlaneFields: on an IJ plane these names are looked up as they stand,
// the others with the slice suffix.
bool TwoDOnUpdatedPlane(const std::wstring& v)
{
    return In(v, {L"Water Surface", L"Water Depth", L"X Shear Stress", L"Y Shear Stress", L"Z Shear Stress",
                  L"Total Shear Stress", L"Bed Temperature", L"Internal Bank Line", L"Flw Bed Elevation",
                  L"Bed Elevation", L"Bed Change", L"D50 Distribution", L"Bed Load Transport Rate"});
}

// The boundary colour entry of a 3D variable, -1 for none.
int VariableColorEntry(const std::wstring& v, int o)
{
    static const wchar_t* const kNames[14] = {L"Water Surface", L"Water Depth", L"U Velocity (x)",
                                              L"V Velocity (y)", L"W Velocity (z)", L"Velocity Magnitude",
                                              L"X Shear Stress", L"Y Shear Stress", L"Z Shear Stress",
                                              L"Total Shear Stress", L"Eddy Viscosity", L"Pressure",
                                              L"Concentration", L"Suspended Load Concentration"};
    // The index found is the column of m_variableColors that OnSelchangePlane reads, so the order
    // of the names must not change.
    for (int k = 0; k < 14; ++k)
        if (v == kNames[k])
            return k;
    // These variables have no entry of their own and share the last one, on horizontal planes
    // only.
    if (o == 0 && In(v, {L"Flw Bed Elevation", L"3D Bed Level", L"Bed Temperature", L"Internal Bank Line"}))
        return 13;
    return -1;
}

// Replaces one entry by rebuilding the list. It uses Append because two planes may stand at the
// same position and both entries must survive. A position outside the list changes nothing, so the
// list never grows here.
void SetListEntry(CWHSubRegion& list, int position, int value)
{
    if (position < 0 || position >= list.GetCount())
        return;
    std::vector<int> entries = list.Indices();
    entries[static_cast<std::size_t>(position)] = value;
    list.Clear();
    for (int e : entries)
        list.Append(e);
}

}

CWHSubRegion& PlaneState::PositionList(int o)
{
    auto& list = subRegions[static_cast<std::size_t>(o)];
    if (!list)
        list = std::make_unique<CWHSubRegion>();
    return *list;
}

// Number lists sit three places after the position lists: the one for JK (1) is element 4.
CWHSubRegion& PlaneState::NumberList(int o)
{
    auto& list = subRegions[static_cast<std::size_t>(o + 3)];
    if (!list)
        list = std::make_unique<CWHSubRegion>();
    return *list;
}

PlaneStateStorage::PlaneStateStorage()
{
    for (auto& list : subRegions)
        list = std::make_unique<CWHSubRegion>();
}

// Defined here, where CWHSubRegion is a complete type, since the header only declares it and
// unique_ptr needs the full type to delete it.
PlaneStateStorage::~PlaneStateStorage() = default;

// The result holds pointers and references into this object, so the storage must outlive every
// PlaneState taken from it and must stay at the same address.
PlaneState PlaneStateStorage::State()
{
    return PlaneState{orientation,
                      {&positions[0], &positions[1], &positions[2]},
                      {&slots[0], &slots[1], &slots[2]},
                      subRegions,
                      {&sliding[0], &sliding[1], &sliding[2]},
                      current2dPlane,
                      planeSelecting,
                      planeListRebuilt,
                      planeMoved,
                      vectorOverlay,
                      defaults,
                      projectName};
}

// m_state is a copy, but a copy of references and pointers, so the handlers write straight into
// the holder's members. All the arguments passed by reference must outlive this object.
C3DPlaneControls::C3DPlaneControls(CGlobalData& global, CWareHouse& wareHouse, CGLRenderer& renderer,
                                   PlaneState state, IPlaneBar& bar, IPlaneHost& host)
    : m_global(global), m_wareHouse(wareHouse), m_renderer(renderer), m_state(state), m_bar(bar), m_host(host)
{
}

bool C3DPlaneControls::Loaded() const
{
    return m_global.m_geometryLoaded != 0;
}

std::wstring C3DPlaneControls::VerticalFilePath() const
{
    return m_global.LoadedCaseFolder() + L"/" + m_state.projectName + L".fuz";
}

bool C3DPlaneControls::PlaneCommandsEnabled() const
{
    return Loaded() && m_global.m_modelKind == 6;
}

// Looks for the level file on disk at each call, so the answer follows the file appearing or
// disappearing while a case is loaded.
bool C3DPlaneControls::PlaneControlsEnabled() const
{
    return PlaneCommandsEnabled() && orva::IsRegularFile(orva::Narrow(VerticalFilePath()));
}

// Null when nothing is selected, when the selection lies past the slot array or when the slot
// itself is empty, so callers must test the result.
CGLStructuredMeshPlane* C3DPlaneControls::SelectedPlane()
{
    const int k = m_bar.PlaneSelection();
    auto& slots = m_state.Slots(m_state.orientation);
    return k >= 0 && static_cast<std::size_t>(k) < slots.size() ? slots[static_cast<std::size_t>(k)] : nullptr;
}

// Built anew for each bind, so a plane is bound to the data set and project key of that moment
// rather than to remembered ones.
PlaneStore C3DPlaneControls::Store() const
{
    PlaneStore store;
    store.data = m_wareHouse.GetDataSet(0);
    store.fieldSet = m_global.m_projectKey;
    store.flowResultsLoaded = FlowFieldsLoaded(m_global);
    return store;
}

void C3DPlaneControls::BindSlice(CGLStructuredMeshPlane& plane, int o, int position)
{
    plane_sources::SetSlice(plane.m_sources, o, position, false);
    BindPlane(plane, Store());
}

// Adds the velocity slices to the plane's sources, but only if the U velocity of that slice
// exists; otherwise the sources stay as they were. Position 3 asks for the field with the suffix
// of index 2.
void C3DPlaneControls::BindVelocitySlices(CGLStructuredMeshPlane& plane, int o, int position)
{
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    CWHFieldSet* fields = data ? data->GetFieldSet(m_global.m_projectKey) : nullptr;
    if (!fields || !fields->GetScalarField(L"U Velocity (x)" + SliceSuffix(o, position - 1)))
        return;
    plane_sources::SetSlice(plane.m_sources, o, position, true);
    BindPlane(plane, Store());
}

// The plane shows `field`, a field of the case's field set, or a component of `vector`.
void C3DPlaneControls::ShowField(CGLStructuredMeshPlane& plane, const CWHScalarField& field, const std::wstring& vector)
{
    // The source is kept as a name, or as a vector name with a component index, and not as a
    // pointer to the field. An empty `vector` selects the scalar form.
    plane.m_sources.values = vector.empty() ? PlaneField::Scalar(field.GetName())
                                            : PlaneField::Component(vector, L"", ComponentIndex(vector, field));
    BindPlane(plane, Store());
}

// Finds the component by address, not by name. The result 0 stands for the first component and
// also for a missing vector or a field that is not among its components.
int C3DPlaneControls::ComponentIndex(const std::wstring& vector, const CWHScalarField& field)
{
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    CWHFieldSet* fields = data ? data->GetFieldSet(m_global.m_projectKey) : nullptr;
    CWHVectorField* v = fields ? fields->GetVectorField(vector) : nullptr;
    for (int c = 0; v && c < v->GetComponentCount(); ++c)
        if (v->GetComponentAt(c) == &field)
            return c;
    return 0;
}

// Sets the bar's controls from the plane. Contours are looked at after shading, so they decide the
// entry when both are on; with neither on, the plot-type selection stays as it was.
void C3DPlaneControls::BarFollowsPlane(const CGLStructuredMeshPlane& plane)
{
    m_bar.SetVectorCheck(plane.m_showVectors && m_state.vectorOverlay == 0);
    m_bar.SetMeshCheck(plane.m_showMesh != 0);
    if (plane.m_showShading)
        m_bar.SelectPlotType(0);
    if (plane.m_showContours) {
        // The plane's contour kinds and the list entries differ in one case: kinds 1 and 2 are
        // entries 1 and 2, but kind 0, lines alone, is entry 3. Kind -1 matches no entry.
        if (plane.m_contourPlotType == 1)
            m_bar.SelectPlotType(1);
        else if (plane.m_contourPlotType == 2)
            m_bar.SelectPlotType(2);
        else if (plane.m_contourPlotType == 0)
            m_bar.SelectPlotType(3);
    }
}

// Makes `o` the current orientation and brings slider, list, sliding plane and outlines into line
// with it. The orientation is stored first because FillPlaneList, OnAddPlane and the other
// handlers called below read it from the state.
void C3DPlaneControls::OnPlaneOrientation(int o)
{
    if (o < 0 || o > 2)
        return;
    m_state.orientation = o;
    const int maximum = o == 0 ? m_global.m_levelCount : o == 1 ? m_global.m_meshImax : m_global.m_meshJmax;
    m_bar.SetSliderRange(1, maximum, o == 0 ? 1 : 5);
    // A count made smaller (a level or line deleted, an Undo) leaves no position past it.
    const int before = m_state.Position(o);
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs; with no slices at all
    // the position is 1. Position 12 with a maximum of 10 becomes 10 and counts as clamped.
    m_state.Position(o) = std::clamp(m_state.Position(o), 1, std::max(maximum, 1));
    const bool clamped = m_state.Position(o) != before;
    m_bar.SetSliderPosition(m_state.Position(o));
    m_bar.SetPositionText(std::to_wstring(m_state.Position(o)));
    m_bar.CheckOrientation(o);
    // The other orientations' sliding planes and the outlines of their planes go with them.
    for (int other = 0; other < 3; ++other) {
        if (other == o)
            continue;
        for (CGLStructuredMeshPlane* plane : m_state.Slots(other))
            if (plane)
                plane->m_showBoundary = 0;
        if (CGLStructuredMeshPlane* sliding = *m_state.sliding[static_cast<std::size_t>(other)])
            sliding->m_visible = 0;
    }
    // Comes before the tests below, which rely on the entry count and selection of the new
    // orientation.
    FillPlaneList();
    if (o == 0) {
        m_renderer.MovePlaneSetToFront(kSetNames[0]);
    } else if (m_bar.PlaneEntryCount() == 0) {
        // A vertical orientation with no planes gets its first one at slice 1, which is then
        // selected so that it is bound and shown.
        m_state.Position(o) = 1;
        OnAddPlane();
        OnSelchangePlane();
    }
    if (m_global.m_modelKind == 6)
        if (CGLStructuredMeshPlane* plane = SelectedPlane())
            BarFollowsPlane(*plane);
    // Slot 0 may have been made just above, so the sliding pointer is taken from the slot array
    // only now; an empty array gives null.
    auto& slots = m_state.Slots(o);
    *m_state.sliding[static_cast<std::size_t>(o)] = slots.empty() ? nullptr : slots[0];
    // The plane the list selects stands where the slider says, as a move of the slider puts
    // it: a position the count took away, or a slot a level edit pointed elsewhere, leaves it
    // on another slice's nodes and elevations under the slider's values.
    const int k = m_bar.PlaneSelection();
    const CWHSubRegion& positions = m_state.PositionList(o);
    const bool elsewhere = k >= 0 && k < positions.GetCount() && positions.GetAt(k) != m_state.Position(o);
    if ((clamped || elsewhere) && Loaded()) {
        // This also writes the slider's position into the selected list entry, which ends the
        // mismatch found above.
        UpdatePlaneFields(m_global.m_scalarVariable);
        if (o == 0)
            m_host.SetProbeLayer(m_state.Position(0));
    }
}

// Rebuilds the bar's list from the position list. With positions 4, 7, 2 and entry 1 selected it
// reads "Sliding", "7_A", "2": the sliding plane's position is not listed, and the suffix marks
// the entry that was selected on entering.
void C3DPlaneControls::FillPlaneList()
{
    if (!Loaded())
        return;
    const int o = m_state.orientation;
    // Read before the list is cleared, because the selection is needed afterwards for the mark and
    // to select the entry again.
    const int s = std::max(m_bar.PlaneSelection(), 0);
    m_bar.ClearPlaneList();
    const CWHSubRegion& positions = m_state.PositionList(o);
    const int n = positions.GetCount();
    if (n > 0)
        m_bar.AddPlaneEntry(L"Sliding");
    for (int slot = 1; slot < n; ++slot)
        m_bar.AddPlaneEntry(std::to_wstring(positions.GetAt(slot)) + (slot == s ? L"_A" : L""));
    const int count = m_bar.PlaneEntryCount();
    // After an add or a delete the last entry is selected, which is -1, none, for an empty list.
    // Otherwise the old selection is kept, or entry 0 if it no longer exists.
    if (m_state.planeListRebuilt)
        m_bar.SelectPlaneEntry(count - 1);
    else
        m_bar.SelectPlaneEntry(s < count ? s : 0);
    // The sliding plane is drawn only while "Sliding" is the entry the list now selects.
    auto& slots = m_state.Slots(o);
    if (n > 0 && !slots.empty() && slots[0])
        slots[0]->m_visible = m_bar.PlaneSelection() == 0 ? 1 : 0;
}

// Adds a plane at the current position of the current orientation. The old count `n` is the new
// plane's index everywhere: with two planes present the new one takes slot 2, number 3 and the
// name suffix "_2". The first plane of an orientation is therefore its sliding plane.
void C3DPlaneControls::OnAddPlane()
{
    const int o = m_state.orientation;
    const int P = m_state.Position(o);
    CWHSubRegion& positions = m_state.PositionList(o);
    const int n = positions.GetCount();
    if (CGLPlaneSet* base = m_renderer.FindPlaneSetByIndex(0))
        base->FindPlane(m_global.m_projectKey);
    // Tested before the lists are touched, so a missing set leaves them unchanged.
    CGLPlaneSet* set = m_renderer.FindPlaneSet(kSetNames[o]);
    if (!set)
        return;
    positions.Append(P);
    m_state.NumberList(o).AddUnique(n + 1);
    // The template is the last slice plane used: the horizontal set also holds the case's
    // bed, which is drawn textured and unshaded, and a slice copying it would show no colour.
    CGLStructuredMeshPlane* templ = nullptr;
    for (CGLStructuredMeshPlane& candidate : set->Planes())
        if (candidate.GetId() != kCaseBedPlaneId) {
            templ = &candidate;
            break;
        }

    // A slot whose drawable outlived its list entry (a vertical orientation emptied by
    // Delete) takes it back rather than leave it drawn beside a new one.
    auto& slots = m_state.Slots(o);
    const std::wstring name = PlaneName(o, n);
    // Membership in the set is checked by pointer before the slot's drawable is used again. If
    // that fails, the name is tried, and only then is a new plane made.
    CGLStructuredMeshPlane* plane = static_cast<std::size_t>(n) < slots.size() &&
                                            set->Planes().Contains(slots[static_cast<std::size_t>(n)])
                                        ? slots[static_cast<std::size_t>(n)]
                                        : set->FindPlane(name);
    if (!plane) {
        plane = set->AddPlane(name, n);
        if (!plane)
            return;
        plane->Initialize(name, 0, n);
    }
    // Skipped slots are filled with null, which is why readers of the slot array test each
    // pointer.
    if (slots.size() <= static_cast<std::size_t>(n))
        slots.resize(static_cast<std::size_t>(n) + 1, nullptr);
    slots[static_cast<std::size_t>(n)] = plane;
    BindSlice(*plane, o, P);

    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    CWHFieldSet* fields = data ? data->GetFieldSet(m_global.m_projectKey) : nullptr;
    const std::wstring suffix = SliceSuffix(o, P - 1);
    CWHScalarField* field = nullptr;
    if (fields) {
        // A reference to the global variable: replacing it by the bed slice below changes the
        // variable for the whole view, and the plane is named after the replaced value.
        std::wstring& var = m_global.m_scalarVariable;
        if (o == 0) {
            field = TwoDOnNewPlane(var) ? fields->GetScalarField(var) : fields->GetScalarField(var + suffix);
        } else if (BedOnNewVerticalPlane(var)) {
            var = L"Initial Bed Elevation";
            field = fields->GetScalarField(var + suffix);
        } else {
            field = fields->GetScalarField(var + suffix);
        }
    }
    // Without a field the plane keeps its name and values, though it is already bound to its
    // slice.
    if (field) {
        plane->SetName(m_global.m_scalarVariable);
        ShowField(*plane, *field, L"");
    }
    // Taken after the binds above, so that the range starts from the limits of the data now on the
    // plane.
    plane->m_rangeMin = plane->m_dataMin;
    plane->m_rangeMax = plane->m_dataMax;

    // Also a reference: the template's vector settings are stored in the view's defaults, and a
    // later plane that finds no template starts from them.
    PlaneVectorDefaults& d = m_state.defaults;
    // A plane taken back from its slot may itself be the template found, and then there is nothing
    // to copy.
    if (templ && templ != plane) {
        // Positional initialisation: the values must stay in the order in which
        // PlaneVectorDefaults declares its members.
        d = {templ->m_headAngle,     templ->m_headLength, templ->m_vectorLineWidth, templ->m_vectorScale,
             templ->m_vectorSkipI,   templ->m_vectorSkipJ, templ->m_headType,       templ->m_vectorType,
             templ->m_vectorColorType, templ->m_vectorColor};
        plane->m_showShading = templ->m_showShading;
        plane->m_showMesh = templ->m_showMesh;
        plane->m_meshColor = templ->m_meshColor;
        plane->m_meshColorType = templ->m_meshColorType;
        plane->m_meshLineWidth = templ->m_meshLineWidth;
        plane->m_showContours = templ->m_showContours;
        plane->m_contourColorType = templ->m_contourColorType;
        plane->m_contourPlotType = templ->m_contourPlotType;
        plane->m_showVectors = templ->m_showVectors;
    }
    plane->m_headAngle = d.headAngle;
    plane->m_headLength = d.headLength;
    plane->m_vectorLineWidth = d.lineWidth;
    plane->m_vectorScale = d.scale;
    plane->m_vectorSkipI = d.skipI;
    plane->m_vectorSkipJ = d.skipJ;
    plane->m_headType = d.headType;
    plane->m_vectorType = d.scaleToVelocity;
    plane->m_vectorColorType = d.colorType;
    plane->m_vectorColor = static_cast<COLORREF>(d.color);

    // Raised only around the refill, so that this fill selects the new last entry while later ones
    // keep the user's selection.
    m_state.planeListRebuilt = 1;
    FillPlaneList();
    m_state.planeListRebuilt = 0;
}

// Removes entry k from both lists but keeps the drawables in their slots: each later plane's
// position and variable move down one slot, and the last drawable is discarded. With positions 1,
// 5, 8, 9 and k = 1, slot 1 takes 8 with slot 2's variable, slot 2 takes 9 with slot 3's, and slot
// 3 goes.
void C3DPlaneControls::OnDeletePlane()
{
    const int k = m_bar.PlaneSelection();
    if (k < 0)
        return;
    const int o = m_state.orientation;
    CWHSubRegion& positions = m_state.PositionList(o);
    CWHSubRegion& numbers = m_state.NumberList(o);
    const int N = positions.GetCount();
    if (o == 0 && N <= 1)
        return;  // the horizontal sliding plane stays
    if (k >= N)
        return;
    // The plane's number counts from 1, so the shift starts at slot d - 1. An entry that is not
    // positive falls back to k + 1.
    const int d = numbers.GetAt(k) > 0 ? numbers.GetAt(k) : k + 1;
    positions.RemoveAt(k);
    numbers.RemoveAt(k);

    auto& slots = m_state.Slots(o);
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    CWHFieldSet* fields = data ? data->GetFieldSet(m_global.m_projectKey) : nullptr;
    std::vector<int> renumbered = numbers.Indices();
    for (int i = std::max(d - 1, 0); i <= N - 2; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at + 1 >= slots.size() || !slots[at] || !slots[at + 1])
            continue;
        CGLStructuredMeshPlane& plane = *slots[at];
        const int position = positions.GetAt(i);
        BindSlice(plane, o, position);
        // The next slot's name is its variable. The loop must run upwards, so that this name is
        // read before that slot is itself overwritten.
        const std::wstring var = slots[at + 1]->GetName();
        plane.SetName(var);
        CWHScalarField* field = nullptr;
        if (fields)
            field = o == 0 && TwoDOnShiftedPlane(var) ? fields->GetScalarField(var)
                                                      : fields->GetScalarField(var + SliceSuffix(o, position - 1));
        if (field)
            ShowField(plane, *field, L"");
        // Numbers close up again: 1, 2, 3, 4 without its second entry is 1, 3, 4 and becomes 1, 2,
        // 3.
        if (at < renumbered.size())
            renumbered[at] = i + 1;
    }
    numbers.Clear();
    for (int e : renumbered)
        numbers.Append(e);

    // When a vertical orientation loses its only plane this part is skipped: the lists are empty,
    // but the drawable stays in slot 0, where OnAddPlane finds it again.
    if (o == 0 || N >= 2) {
        const auto last = static_cast<std::size_t>(N - 1);
        CGLStructuredMeshPlane* gone = last < slots.size() ? slots[last] : nullptr;
        if (gone) {
            // The view's pointers to the drawable are cleared before the set removes it, since
            // they would otherwise point to a plane that is gone.
            if (m_state.current2dPlane == gone)
                m_state.current2dPlane = nullptr;
            for (CGLStructuredMeshPlane** sliding : m_state.sliding)
                if (*sliding == gone)
                    *sliding = nullptr;
            // By the drawable itself: its name is the variable it shows, which another
            // plane may show too.
            if (CGLPlaneSet* set = m_renderer.FindPlaneSet(kSetNames[o]))
                set->Planes().Remove(gone);
        }
        if (last < slots.size())
            slots.resize(last);
    }
    m_state.planeListRebuilt = 1;
    FillPlaneList();
    m_state.planeListRebuilt = 0;
}

// Serves both a move of the slider and, through OnSelchangePlane, a choice in the list. Without
// the level file it warns and returns before any position, list or plane changes.
void C3DPlaneControls::OnChangePlanePosition()
{
    const std::wstring fuz = VerticalFilePath();
    if (!orva::IsRegularFile(orva::Narrow(fuz))) {
        orva::ShowMessage(L"Warning: The vertical distribution file \n" + fuz + L" can't be found! ",
                          L"ORVA-GUI-Error", orva::MessageIcon::Warning);
        return;
    }
    const int o = m_state.orientation;
    // On a slider move the slider gives the position, which goes into the selected entry, and the
    // list is relabelled. During a selection the position already came from the list, so the
    // slider is not read.
    if (!m_state.planeSelecting) {
        m_state.Position(o) = m_bar.SliderPosition();
        SetListEntry(m_state.PositionList(o), m_bar.PlaneSelection(), m_state.Position(o));
        FillPlaneList();
    }
    UpdatePlaneFields(m_global.m_scalarVariable);

    const bool slidingChosen = m_bar.PlaneSelection() == 0;
    for (int s = 0; s < 3; ++s) {
        CGLStructuredMeshPlane* plane = *m_state.sliding[static_cast<std::size_t>(s)];
        if (!plane)
            continue;
        // At most one sliding plane is drawn and outlined: that of the current orientation, and
        // only while "Sliding" is the selected entry.
        const bool show = s == o && slidingChosen;
        plane->m_visible = show ? 1 : 0;
        plane->m_showBoundary = show ? 1 : 0;
    }
    if (o == 0)
        m_host.SetProbeLayer(m_state.Position(0));
    m_state.planeMoved = 1;
    m_host.ApplyDisplayVariable();
}

// Takes position and variable from the chosen plane, shows them in the bar and then runs the
// slider's handler to bind and draw. An entry without a drawable still moves the position, but the
// outline, colour and bar steps are left out.
void C3DPlaneControls::OnSelchangePlane()
{
    if (!Loaded())
        return;
    const int k = m_bar.PlaneSelection();
    const int o = m_state.orientation;
    const CWHSubRegion& positions = m_state.PositionList(o);
    if (k < 0 || k >= positions.GetCount())
        return;
    m_state.Position(o) = positions.GetAt(k);
    m_state.planeMoved = 0;
    // Must be set before OnChangePlanePosition is called and cleared after it, or that handler
    // would take the position from the slider and rewrite the list.
    m_state.planeSelecting = 1;
    CGLStructuredMeshPlane* plane = SelectedPlane();
    if (plane) {
        // The global variable follows the plane, so UpdatePlaneFields binds the variable this
        // plane was showing. Only the text in the box is shortened for the flow bed elevation.
        m_global.m_scalarVariable = plane->GetName();
        m_bar.SetVariableBox(plane->GetName() == L"Flw Bed Elevation" ? L"Bed Elevation" : plane->GetName());
    }
    m_bar.SetPositionText(std::to_wstring(m_state.Position(o)));
    m_bar.SetSliderPosition(m_state.Position(o));
    OnChangePlanePosition();
    m_state.planeSelecting = 0;
    m_renderer.MovePlaneSetToFront(kSetNames[o]);
    if (!plane)
        return;
    // The handler above outlines only a sliding plane, so a numbered plane gets its outline here.
    plane->m_showBoundary = 1;
    if (m_global.m_flow3dResultState)
        BindVelocitySlices(*plane, o, m_state.Position(o));
    const int entry = VariableColorEntry(plane->GetName(), o);
    if (entry >= 0) {
        const auto& c = m_global.m_variableColors;
        const auto e = static_cast<std::size_t>(entry);
        // The colour table is indexed by channel, then by entry, and is packed with red in the
        // lowest byte as COLORREF expects: 255, 128, 0 gives 0x0080FF.
        plane->m_boundaryColor = static_cast<COLORREF>((c[0][e] & 0xFF) | (c[1][e] & 0xFF) << 8 | (c[2][e] & 0xFF) << 16);
    }
    BarFollowsPlane(*plane);
    // The display was already applied inside OnChangePlanePosition, but before the outline and its
    // colour were set.
    m_host.ApplyDisplayVariable();
}

// Uses the selection path when the list has a valid entry; an emptied vertical list has no plane
// to select and is only redrawn.
void C3DPlaneControls::ShowSelectedPlane()
{
    if (!Loaded())
        return;
    const int k = m_bar.PlaneSelection();
    if (k >= 0 && k < m_state.PositionList(m_state.orientation).GetCount()) {
        OnSelchangePlane();
        return;
    }
    // An emptied vertical list: nothing of that orientation is drawn any more.
    m_host.Redraw();
}

void C3DPlaneControls::ShowOrientationPlanes()
{
    if (Loaded())
        m_host.ApplyDisplayVariable();
}

// Applies the chosen plot type to the selected plane. The entries also act as switches, since each
// case compares the choice with the plane's present state and may turn the drawing off.
void C3DPlaneControls::OnSelchangePlotType()
{
    if (!Loaded())
        return;
    CGLStructuredMeshPlane* plane = m_global.m_modelKind == 6 ? SelectedPlane() : nullptr;
    if (!plane)
        return;
    CGLStructuredMeshPlane& p = *plane;
    switch (m_bar.PlotTypeSelection()) {
    case 0:  // "Color Shading"
        if (p.m_showShading) {
            p.m_showShading = 0;
        } else {
            p.m_showShading = 1;
            p.m_showContours = 0;
        }
        break;
    case 1:  // "Contour Flood"
    case 2:  // "Contour Flood + Lines"
    {
        const int style = m_bar.PlotTypeSelection();
        if (p.m_contourPlotType == style) {
            p.m_showContours = 0;
            // -1 stands for no contour kind, so the next choice of any contour entry differs from
            // it and turns contours on.
            p.m_contourPlotType = -1;
        } else {
            // A flood replaces shading, so one is switched off with the other on. Contour lines
            // alone, below, leave the shading as it is and can be drawn together with it.
            p.m_contourPlotType = style;
            p.m_showShading = 0;
            p.m_showContours = 1;
            if (style == 2)
                p.m_contourColorType = 0;
        }
        break;
    }
    case 3:  // "Contour Lines"
        if (p.m_contourPlotType != 0) {
            p.m_contourPlotType = 0;
            p.m_showContours = 1;
        } else {
            p.m_showContours = 0;
            p.m_contourPlotType = -1;
        }
        break;
    default: break;
    }
    m_host.Redraw();
}

void C3DPlaneControls::FillPlanePlotTypes()
{
    if (!Loaded())
        return;
    m_bar.FillPlotTypes();
    m_bar.SelectPlotType(0);
}

void C3DPlaneControls::OnProjectedVector()
{
    if (m_global.m_modelKind != 6)
        return;
    CGLStructuredMeshPlane* plane = SelectedPlane();
    if (!plane)
        return;
    CGLPlaneSet* set = m_renderer.FindPlaneSet(kSetNames[m_state.orientation]);
    CGLStructuredMeshPlane* head = set ? set->GetFirstPlane() : nullptr;
    plane->m_vectorColorType = plane->m_vectorColorType == 0 ? 1 : 0;
    // The first plane of the set has its own flag flipped too. The comparison matters: if it is
    // the selected plane, two flips would cancel out.
    if (head && head != plane)
        head->m_vectorsOnSurface = head->m_vectorsOnSurface == 0 ? 1 : 0;
    plane->m_vectorsOnSurface = plane->m_vectorsOnSurface == 0 ? 1 : 0;
    m_host.Redraw();
}

// Returns enabled, then checked. Outside model kind 6 the renderer's current plane answers for the
// slice selected in the bar. The check mark does not depend on the first value, so a disabled
// command may still be ticked.
std::pair<bool, bool> C3DPlaneControls::ProjectedVectorState()
{
    CGLStructuredMeshPlane* plane = m_global.m_modelKind == 6 ? SelectedPlane() : m_renderer.CurrentPlane();
    const bool enabled = Loaded() && plane && plane->m_showVectors;
    return {enabled, plane && plane->m_vectorsOnSurface != 0};
}

// Binds the selected plane to the slice at the current position and to the field that the global
// variables name. `variable` only picks the class of a fractional vector; the scalar branches use
// the global scalar variable.
void C3DPlaneControls::UpdatePlaneFields(const std::wstring& variable)
{
    const int k = m_bar.PlaneSelection();
    if (m_bar.PlaneEntryCount() == 0 || k < 0)
        return;
    const int o = m_state.orientation;
    const std::wstring& vec = m_global.m_vectorVariable;
    int c = 0;
    std::wstring className = variable;
    // A class vector needs a class to show, so a variable that names none counts as "Class 1". The
    // number is used by the suspended load branch only; the bed branch looks the component up by
    // name.
    if (display_rules::IsClassVector(vec)) {
        if (className.find(L"Class") == std::wstring::npos)
            className = L"Class 1";
        c = display_rules::ClassNumber(className);
    }
    m_renderer.MovePlaneSetToFront(kSetNames[o]);
    const int position = m_state.Position(o);
    const std::wstring suffix = SliceSuffix(o, position - 1);
    SetListEntry(m_state.PositionList(o), k, position);

    auto& slots = m_state.Slots(o);
    CGLStructuredMeshPlane* plane =
        static_cast<std::size_t>(k) < slots.size() ? slots[static_cast<std::size_t>(k)] : nullptr;
    if (!plane)
        return;
    // The plane moves to its slice even if no field is found below.
    BindSlice(*plane, o, position);

    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    CWHFieldSet* fields = data ? data->GetFieldSet(m_global.m_projectKey) : nullptr;
    if (!fields)
        return;
    const std::wstring& var = m_global.m_scalarVariable;
    CWHScalarField* field = nullptr;
    std::wstring vector;
    if (vec == L"Suspended Load Fractional Concentration" && m_global.m_sediment3dResultState) {
        // This vector is stored once per slice, so the slice suffix is part of its name, for the
        // lookup and for the plane's source alike.
        if (CWHVectorField* slice = fields->GetVectorField(vec + suffix)) {
            field = slice->GetComponentAt(c);
            vector = vec + suffix;
        }
    } else if ((vec == L"Bed Load Fractional Transport Rate" || vec == L"Fractional Bed Changes") &&
               m_global.m_fractionResultState) {
        // These vectors have no slices: the same one serves every position. A variable that is not
        // among its components shows the first one.
        if (CWHVectorField* vv = fields->GetVectorField(vec)) {
            field = vv->GetComponent(variable);
            if (!field)
                field = vv->GetComponentAt(0);
            vector = vec;
        }
    } else if (o == 0 && TwoDOnUpdatedPlane(var)) {
        field = fields->GetScalarField(var);
    } else {
        field = fields->GetScalarField(var + suffix);
    }
    // Without a field, the plane's values and range and the legend stay as they were.
    if (field) {
        ShowField(*plane, *field, vector);
        CGLPlotLegend* legend = m_renderer.Legend();
        // A plane that keeps its range leaves the legend's range alone as well, so that the two go
        // on agreeing.
        if (!plane->m_keepRange) {
            plane->m_rangeMin = field->m_displayMin;
            plane->m_rangeMax = field->m_displayMax;
            if (legend) {
                legend->SetValueRange(field->m_displayMin, field->m_displayMax);
                legend->m_title = var;
            }
        }
        // On JK planes the title follows the variable even when the range is kept.
        if (o == 1 && legend)
            legend->m_title = var;
    }
    if (m_global.m_flow3dResultState)
        BindVelocitySlices(*plane, o, position);
}

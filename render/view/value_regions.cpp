/*
 * Turns a finished rectangle, a polygon, a click point or the whole domain into one edit of the
 * displayed variable. DialogMode picks the form of the value dialog and ChangeFlag the case flag
 * that goes with the variable. Field edits pass through RecordValueEdit, which opens a history
 * record, lets a callback change the values through the plane and stores what differs; node types
 * live in the mesh and get their own branch in EditRange. The state is in the caller's Target, and
 * the steps do not consult the In...List functions themselves, so that check is left to the
 * caller.
 */
#include "render/view/value_regions.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "boundary/input_value_model.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "datastore/node_string.h"
#include "datastore/vertical_levels.h"
#include "platform/number_format.h"
#include "platform/dialog_seam.h"
#include "render/mesh_plane.h"
#include "tools/edit_history.h"

namespace value_regions {

namespace {

// A list entry tested against the vector variable (the parent of a layered variable).
struct Entry {
    const wchar_t* name;
    bool parent = false;
};

// An entry with parent set is compared with the vector name, so {L"Layer Thickness", true} matches
// whichever component of that vector is displayed.
bool Matches(const CGlobalData& g, std::initializer_list<Entry> list)
{
    for (const Entry& e : list)
        if ((e.parent ? g.m_vectorVariable : g.m_scalarVariable) == e.name)
            return true;
    return false;
}

bool IsParent(const CGlobalData& g, const wchar_t* name) { return g.m_vectorVariable == name; }

// Node types are integers in the mesh nodes, not a field, so EditedField is no use for them and
// EditRange tests this first.
bool IsNodeTypes(const CGlobalData& g) { return g.m_scalarVariable == L"Nodal Boundary ID"; }

std::wstring Caption(const CGlobalData& g) { return L"Set Values for " + g.m_scalarVariable; }

// Shows the value dialog; false on Cancel.
bool AskValue(int mode, const CGlobalData& g, double& value, int& operation)
{
    CInputValueModel model(Caption(g), mode);
    model.Initialise();
    if (orva::RunDialog(model) != orva::kDialogOk)
        return false;
    value = model.m_value;
    // The operator is taken from the dialog in mode 0 only; the other modes hand back operation 0.
    // On Cancel both outputs keep the caller's values.
    operation = mode == 0 ? model.m_operator : 0;
    return true;
}

void RaiseChangeFlag(CGlobalData& g)
{
    // The flag is an index into m_caseFileChanged, so -1 has to be caught before it is used.
    const int flag = ChangeFlag(g);
    if (flag >= 0)
        g.m_caseFileChanged[flag] = 1;
}

// Edits the bound field's values inside one record of `kind`; false without a field or mesh.
// `beforeClose` runs after the change, before the record is closed.
template <class Change>
bool RecordValueEdit(Target& t, int kind, bool bindValues, bool widenDisplay, Change change,
                     const std::function<void()>& beforeClose = nullptr)
{
    CWHScalarField* field = EditedField(t);
    // A field with fewer values than the plane has nodes is refused here, before BeginEdit, so a
    // failed check leaves the history as it was.
    if (!field || !field->GetValues() || field->GetValueCount() < t.plane.m_nodeCount)
        return false;
    // No return stands between this check and EndEdit: a new early exit below would leave the
    // record open.
    CWHEditRecorder* record = t.history.BeginEdit(kind);
    if (!record)
        return false;
    // The record keeps the nodes the change reached, not two copies of the field.
    const std::vector<double> before = field->Values();
    // change() writes through the plane while the record compares the field's array, so the plane
    // must point at that same array. It is bound again when it points elsewhere, even if the
    // caller did not ask for it.
    if (bindValues || t.plane.m_values != field->GetValues())
        BindEditedPlane(t, true);
    change();
    // Has to follow change() and precede EndEdit, as it compares the copy taken above with the
    // field as it is now.
    record->StoreChangedValues(before, field->GetValues(), field->GetValueCount(), t.global.m_scalarVariable,
                               t.global.m_vectorVariable);
    if (widenDisplay) {
        // Both display ranges go into the record. The second pair is read back from the field, so
        // it holds what SetDisplayRange really left there.
        record->m_keepsDisplayRange = true;
        record->m_displayBefore = {field->m_displayMin, field->m_displayMax};
        field->SetDisplayRange(t.plane.m_rangeMin, t.plane.m_rangeMax);
        record->m_displayAfter = {field->m_displayMin, field->m_displayMax};
    }
    if (beforeClose)
        beforeClose();
    t.history.EndEdit(false);
    return true;
}

}

// Wider than the polygon list by four names: "Internal Bank Line", "3D Bed Level", "Coastal
// Structure Index" and "Nodal Boundary ID".
bool InRectangleList(const CGlobalData& g)
{
    return Matches(g, {{L"Water Surface"}, {L"Bed Change"}, {L"Chemical Bed Sample", true},
                       {L"Chemical Water Sample"}, {L"Bed Temperature"}, {L"Internal Bank Line"},
                       {L"3D Bed Level"}, {L"Coastal Structure Index"}, {L"Initial Water Surface"},
                       {L"Bed Roughness"}, {L"Initial Bed Elevation"}, {L"Nodal Boundary ID"},
                       {L"Bed Erodibility"}, {L"Bed Rock Erodibility"}, {L"Maximum Deposition Thickness"},
                       {L"Maximum Erosion Thickness"}, {L"Layer Thickness", true}, {L"Layer Sample", true}});
}

// "Nodal Boundary ID" cannot simply be added here: the polygon steps know only the field path of
// RecordValueEdit and have no branch for node types.
bool InPolygonList(const CGlobalData& g)
{
    return Matches(g, {{L"Water Surface"}, {L"Bed Change"}, {L"Chemical Bed Sample", true},
                       {L"Chemical Water Sample"}, {L"Bed Temperature"}, {L"Initial Water Surface"},
                       {L"Bed Roughness"}, {L"Initial Bed Elevation"}, {L"Bed Erodibility"},
                       {L"Bed Rock Erodibility"}, {L"Maximum Deposition Thickness"},
                       {L"Maximum Erosion Thickness"}, {L"Layer Thickness", true}, {L"Layer Sample", true}});
}

bool InInterpolationList(const CGlobalData& g)
{
    return Matches(g, {{L"Initial Water Surface"}, {L"Bed Roughness"}, {L"Initial Bed Elevation"},
                       {L"Bed Rock Erodibility"}, {L"Maximum Deposition Thickness"},
                       {L"Maximum Erosion Thickness"}, {L"Layer Thickness", true}});
}

// The two parents are tested first because the displayed scalar name is then that of a component,
// which does not tell which vector it belongs to.
int DialogMode(const CGlobalData& g)
{
    if (IsParent(g, L"Layer Sample"))
        return 1;
    if (IsParent(g, L"Chemical Bed Sample"))
        return 5;
    // The parent-tested names never come from the displayed scalar name.
    const int mode = CInputValueModel::ModeOfVariable(g.m_scalarVariable);
    // Modes 1 and 5 belong to the parents handled above, so a scalar name that yields one of them
    // is asked as 0, a free value with an operator.
    return mode == 1 || mode == 5 ? 0 : mode;
}

// "Bed Roughness" gives 1 and any component of "Layer Sample" gives 7, while a name in neither
// list, such as "Water Surface", gives -1.
int ChangeFlag(const CGlobalData& g)
{
    if (Matches(g, {{L"Initial Water Surface"}, {L"Bed Roughness"}, {L"Initial Bed Elevation"}}))
        return 1;
    if (Matches(g, {{L"Bed Erodibility"}, {L"Bed Rock Erodibility"}, {L"Maximum Deposition Thickness"},
                    {L"Maximum Erosion Thickness"}, {L"Layer Thickness", true}, {L"Layer Sample", true}}))
        return 7;
    return -1;
}

CWHScalarField* EditedField(Target& t)
{
    CWHFieldSet* fields = t.history.Fields();
    if (!fields)
        return nullptr;
    // A scalar field wins over a vector component of the same name. BindEditedPlane repeats this
    // order and must change together with it.
    if (CWHScalarField* f = fields->GetScalarField(t.global.m_scalarVariable))
        return f;
    CWHVectorField* vector = fields->GetVectorField(t.global.m_vectorVariable);
    return vector ? vector->GetComponent(t.global.m_scalarVariable) : nullptr;
}

void BindEditedPlane(Target& t, bool showEdited)
{
    if (showEdited) {
        CWHFieldSet* fields = t.history.Fields();
        // The source is chosen as in EditedField, so the plane shows the array that the record
        // compares. Without a field set the component form is used.
        t.plane.m_sources.values = fields && fields->GetScalarField(t.global.m_scalarVariable)
                                       ? PlaneField::Scalar(t.global.m_scalarVariable)
                                       : PlaneField::Component(t.global.m_vectorVariable, t.global.m_scalarVariable);
    }
    BindPlane(t.plane, PlaneStore{&t.history.Data(), t.history.ProjectKey()}, true);
}

namespace {

// A "3D Bed Level" rectangle: the range as a new "3D_EDS" string, the stretching from the
// case's ".given.fuz" (as it was when the file is missing or unreadable), and the case's
// ".given.fu3" written anew from every string made so far.
void WriteBedLevelFiles(Target& t, int i1, int i2, int j1, int j2)
{
    BedLevelFiles& files = t.bedLevels;
    CWHDataSet& data = t.history.Data();
    // SetIndexRange takes both first indexes and then both last ones, unlike the parameters here.
    // The string is added even when the steps below are skipped.
    if (CWHBndNodeStringSet* strings = data.GetNodeStringSet(L"3D_EDS"))
        strings->AddString()->SetIndexRange(i1, j1, i2, j2);
    double* E = files.stretching[0];
    double* D = files.stretching[1];
    double* S = files.stretching[2];
    if (!E || !D || !S)
        return;
    // Read into a local first, so the view's three values change only after a successful read.
    StretchingParameters given;
    if (!files.givenPath.empty() && ReadStretchingParameters(orva::Narrow(files.givenPath), t.global.m_levelCount, given)) {
        *E = given.exponent;
        *D = given.deviation;
        *S = given.scale;
    }
    // Uses the view's values, whether just read or kept from before; the exponent is passed as a
    // whole number with its fraction cut off.
    if (files.manager && !files.distributionPath.empty())
        files.manager->WriteBedLevelDistribution(files.distributionPath, static_cast<int>(*E), *D, *S);
}

// The value dialog over an index range, then the node types or the values of the range in
// one record; `flag` is the change flag the edit raises (-1 none). A rectangle of bed
// levels also writes their files.
Outcome EditRange(Target& t, int i1, int i2, int j1, int j2, int flag, bool rectangle)
{
    CGlobalData& g = t.global;
    double value = 0;
    int operation = 0;
    // The dialog runs before any record is opened, so Cancel leaves nothing in the history.
    if (!AskValue(DialogMode(g), g, value, operation))
        return Outcome::Cancelled;
    bool edited = false;
    if (IsNodeTypes(g)) {
        CWHStructuredMesh* mesh = t.history.Mesh();
        CWHEditRecorder* record = mesh ? t.history.BeginEdit(EditNodeTypes) : nullptr;
        if (record) {
            // The old types of all nodes are copied before the change, because
            // StoreChangedNodeTypes needs them to find which nodes differ.
            std::vector<int> types(static_cast<std::size_t>(mesh->GetNodeCount()));
            for (int k = 0; k < mesh->GetNodeCount(); ++k)
                types[static_cast<std::size_t>(k)] = mesh->GetNodes()[k].m_type;
            // The range is 1-based and the mesh call 0-based: columns 3 to 5 go in as 2 to 4.
            mesh->SetNodeTypeInRange(i1 - 1, j1 - 1, i2 - 1, j2 - 1, static_cast<int>(value));
            record->StoreChangedNodeTypes(types, mesh->GetNodes(), mesh->GetNodeCount());
            BindEditedPlane(t, false);
            t.history.EndEdit(false);
            edited = true;
        }
    } else {
        // The change flags come before the files of the bed levels, inside the record.
        auto closing = [&] {
            if (flag >= 0)
                g.m_caseFileChanged[flag] = 1;
            if (rectangle && g.m_scalarVariable == L"3D Bed Level")
                WriteBedLevelFiles(t, i1, i2, j1, j2);
        };
        // ModifyValuesInRange gets no indexes: it relies on the range that ShowRange set on the
        // plane, so ShowRange must run before EditRange.
        edited = RecordValueEdit(
            t, EditValues, true, true, [&] { t.plane.ModifyValuesInRange(operation, value); }, closing);
        return edited ? Outcome::Edited : Outcome::Nothing;
    }
    if (!edited)
        return Outcome::Nothing;
    if (flag >= 0)
        g.m_caseFileChanged[flag] = 1;
    return Outcome::Edited;
}

}

namespace {

// The range marked on the plane while a tool works on it.
void ShowRange(Target& t, int i1, int i2, int j1, int j2)
{
    // The markers stay on until the calling step sets m_showPointMarkers back to 0, which each of
    // them does after its edit whatever the outcome.
    t.plane.SetIJRange(i1, i2, j1, j2);
    t.plane.m_showPointMarkers = 1;
}

void Redraw(Target& t)
{
    // Calling an empty std::function throws, and Target leaves redraw empty by default.
    if (t.redraw)
        t.redraw();
}

}

Outcome ApplyToRectangle(Target& t, int i1, int i2, int j1, int j2)
{
    // A bank line must lie along one grid line: I 3 to 3 with J 1 to 9 passes, I 3 to 5 with J 1
    // to 9 is refused before anything is marked or saved.
    if (t.global.m_scalarVariable == L"Internal Bank Line" && i2 > i1 && j2 > j1)
        return Outcome::Refused;
    ShowRange(t, i1, i2, j1, j2);
    if (!t.selectedPointsPath.empty())
        t.plane.SaveNodesInPolygon(t.selectedPointsPath, 0);
    Redraw(t);
    const Outcome outcome = EditRange(t, i1, i2, j1, j2, ChangeFlag(t.global), true);
    t.plane.m_showPointMarkers = 0;
    return outcome;
}

// Leaves out four names of the rectangle list: "Water Surface", "Bed Change", "Internal Bank Line"
// and "3D Bed Level". The last fits the call below, which passes rectangle as false and so writes
// no bed level files.
bool InWholeDomainList(const CGlobalData& g)
{
    return Matches(g, {{L"Initial Water Surface"}, {L"Bed Roughness"}, {L"Initial Bed Elevation"},
                       {L"Nodal Boundary ID"}, {L"Chemical Bed Sample", true}, {L"Chemical Water Sample"},
                       {L"Coastal Structure Index"}, {L"Bed Temperature"}, {L"Bed Erodibility"},
                       {L"Bed Rock Erodibility"}, {L"Maximum Deposition Thickness"},
                       {L"Maximum Erosion Thickness"}, {L"Layer Thickness", true}, {L"Layer Sample", true}});
}

Outcome ApplyToWholeDomain(Target& t)
{
    CWHStructuredMesh* mesh = t.history.Mesh();
    if (!mesh)
        return Outcome::Nothing;
    const int I = mesh->GetI(), J = mesh->GetJ();
    ShowRange(t, 1, I, 1, J);
    // Over the whole domain the chemical samples count as bed material too.
    int flag = ChangeFlag(t.global);
    // ChangeFlag gives -1 for these two, so without this step a change of all their nodes would
    // raise no flag.
    if (Matches(t.global, {{L"Chemical Bed Sample", true}, {L"Chemical Water Sample"}}))
        flag = 7;
    const Outcome outcome = EditRange(t, 1, I, 1, J, flag, false);
    t.plane.m_showPointMarkers = 0;
    return outcome;
}

Outcome ApplyToClosedPolygon(Target& t, double volumes[3])
{
    CGlobalData& g = t.global;
    if (!t.selectedPointsPath.empty())
        t.plane.SaveNodesInPolygon(t.selectedPointsPath, 1);
    // Volumes are only read: no record is opened and the polygon stays on the plane, since
    // DeleteFirstPolygon is not reached.
    if (g.m_scalarVariable == L"Bed Change") {
        t.plane.ComputePolygonVolumes(volumes[0], volumes[1], volumes[2]);
        return Outcome::Volumes;
    }
    const int tableMode = DialogMode(g);
    // A table mode outside 1, 2, 5 and 6, say 4, is asked as 0.
    const int mode = tableMode == 2 || tableMode == 1 || tableMode == 5 || tableMode == 6 ? tableMode : 0;
    double value = 0;
    int operation = 0;
    const bool ok = AskValue(mode, g, value, operation);
    bool edited = false;
    if (ok)
        edited = RecordValueEdit(t, EditPolygonValues, false, true,
                                 [&] { t.plane.ModifyValuesInPolygon(operation, value); });
    else
        t.plane.m_showNodeMarks = 0;
    // Comes after the edit, which still needs the polygon, and before the returns, so the polygon
    // goes on Cancel and on a failed edit too.
    t.plane.DeleteFirstPolygon();
    if (!ok)
        return Outcome::Cancelled;
    if (!edited)
        return Outcome::Nothing;
    RaiseChangeFlag(g);
    return Outcome::Edited;
}

Outcome ApplyToSelectedPolygon(Target& t, double x, double y, double volumes[3])
{
    CGlobalData& g = t.global;
    if (!t.plane.FirstPolygon())
        return Outcome::Nothing;
    if (g.m_scalarVariable == L"Bed Change") {
        // A click outside every polygon shows nothing: there are no volumes to show.
        return t.plane.GetPolygonValuesAt(x, y, volumes[0], volumes[1], volumes[2]) ? Outcome::Volumes
                                                                                      : Outcome::Nothing;
    }
    // A click outside every polygon selects none: the head polygon is not a default target.
    if (!t.plane.SelectPolygonAt(x, y))
        return Outcome::Nothing;
    const int tableMode = DialogMode(g);
    // Narrower than for a closed polygon: here only 1 and 2 are kept, and 5 and 6 are asked as 0.
    const int mode = tableMode == 2 || tableMode == 1 ? tableMode : 0;
    double value = 0;
    int operation = 0;
    if (!AskValue(mode, g, value, operation)) {
        // The change callback below clears the marks after an edit; on Cancel it never runs, so
        // they are cleared here.
        t.plane.m_showNodeMarks = 0;
        return Outcome::Cancelled;
    }
    // Unlike a freshly closed polygon, this one is kept after the edit and the field's display
    // range is left alone.
    const bool edited = RecordValueEdit(t, EditPolygonValues, true, false, [&] {
        t.plane.ModifyValuesInPolygon(operation, value);
        t.plane.m_showNodeMarks = 0;
    });
    return edited ? Outcome::Edited : Outcome::Nothing;
}

// The values come from the plane itself, so no dialog is run and there is no Cancelled outcome.
// The range must be set first, as InterpolateInRange is given only the direction.
Outcome InterpolateRange(Target& t, int i1, int i2, int j1, int j2, int direction)
{
    ShowRange(t, i1, i2, j1, j2);
    Redraw(t);
    const bool edited =
        RecordValueEdit(t, EditValues, false, false, [&] { t.plane.InterpolateInRange(direction); });
    t.plane.m_showPointMarkers = 0;
    return edited ? Outcome::Edited : Outcome::Nothing;
}

}

/*
 * Keeps the undo history of the edits to one project's mesh, fields and boundary strings. An edit
 * runs between BeginEdit, which numbers a record n and snapshots the strings under n, and EndEdit,
 * which can snapshot the result under n + 1. Undo and Restore then play the record backward or
 * forward on mesh and fields, while the strings are put back from a snapshot and not recomputed.
 * All of this hangs on the shared counters: undoIndex is the last record in force, recordCount the
 * last one kept and redoIndex the one Restore takes next. Line numbers in a record hold only for
 * the mesh as it stood at that edit, so records must be replayed strictly in order.
 */
#include "tools/edit_history.h"

#include <memory>
#include <utility>
#include <vector>

#include "datastore/data_set.h"
#include "datastore/edit_record.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "tools/grid_line_access.h"

using grid_line::ColumnKey;
using grid_line::CopyFieldLine;
using grid_line::FieldIndex;
using grid_line::FieldLineLength;
using grid_line::ForEachFieldColumn;
using grid_line::HoldsLine;
using grid_line::LineLength;
using grid_line::NodeOfLine;

namespace {

// One name serves both the edit record and the base of its string snapshots, so record 3 is
// "Edit_3" and its water-quality strings are "Edit_3_WQ". Changing the format here changes every
// lookup together.
std::wstring RecordName(int n)
{
    return L"Edit_" + std::to_wstring(n);
}

// The range test leans on the order of the enumerators: a new kind placed between EditILineInsert
// and EditKLineDelete would count as a change of mesh size, and Replay would also hand it to the
// 3D stack when one is set.
bool ResizesMesh(int kind)
{
    return (kind >= EditILineInsert && kind <= EditKLineDelete) || kind == EditMeshExtension;
}

// What a grid-line record keeps of the click.
void SetPick(CWHEditRecorder& record, int nearest, double ratio, double otherRatio, double x, double y, double z)
{
    // The ratio runs along the index being edited and the other ratio across it. Redoing an
    // insertion needs m_ratio to put the new line at the same place inside its element.
    record.m_nodeIndex = nearest;
    record.m_ratio = ratio;
    record.m_ratio2 = otherRatio;
    record.m_xAfter = x;
    record.m_yAfter = y;
    record.m_zAfter = z;
}

}

// The 3D sub-domain windows follow too: a case saved from the edits writes them for its mesh.
const CEditHistory::FollowingSet CEditHistory::kFollowingSets[9] = {
    {nullptr, L"", false},           {L"OneLineDike", L"_ONELINEDIKE", false},
    {L"WQBNDSTRING", L"_WQ", false}, {L"CHBNDSTRING", L"_CH", false},
    {L"THBNDSTRING", L"_TH", false}, {L"CSBNDSTRING", L"_CS", false},
    {L"POINTDISCHARGE", L"_POINTDIS", false}, {L"3D_EDS", L"_3DEDS", true},
    {L"3D_MESH", L"_3DMESH", true},
};

// Makes the target an independent copy of the source, in the same order, dropping whatever the
// target held. Both directions use it: working set to snapshot when an edit is recorded, snapshot
// to working set on Undo and Restore. A field added to the string type must be added here too, or
// it is lost by the first Undo.
void CopyNodeStringsExactly(const CWHBndNodeStringSet& from, CWHBndNodeStringSet& to)
{
    // Without this test a set copied onto itself would be emptied by Clear before it is read.
    if (&from == &to)
        return;
    to.Clear();
    const auto& strings = from.GetStrings();
    // AddString puts each new string at the head: copy from the tail to keep the order.
    for (auto it = strings.rbegin(); it != strings.rend(); ++it) {
        const CWHBndNodeString& s = **it;
        CWHBndNodeString& c = *to.AddString();
        c.m_layerLow = s.m_layerLow;
        c.m_layerHigh = s.m_layerHigh;
        c.m_kind = s.m_kind;
        c.m_flowType = s.m_flowType;
        c.m_sedimentType = s.m_sedimentType;
        c.m_i1 = s.m_i1;
        c.m_j1 = s.m_j1;
        c.m_i2 = s.m_i2;
        c.m_j2 = s.m_j2;
        c.m_linkI1 = s.m_linkI1;
        c.m_linkJ1 = s.m_linkJ1;
        c.m_linkI2 = s.m_linkI2;
        c.m_linkJ2 = s.m_linkJ2;
        c.m_inletSeriesFile = s.m_inletSeriesFile;
        c.m_suspendedLoadFile = s.m_suspendedLoadFile;
        c.m_bedLoadFile = s.m_bedLoadFile;
        c.m_outletSeriesFile = s.m_outletSeriesFile;
        c.m_x1 = s.m_x1;
        c.m_y1 = s.m_y1;
        c.m_x2 = s.m_x2;
        c.m_y2 = s.m_y2;
        c.m_angle = s.m_angle;
        c.m_value = s.m_value;
        c.m_option = s.m_option;
        // The series is owned by its string, so it is rebuilt with the same dimensions and filled,
        // never shared: a later change to the working string must not reach into a snapshot. A
        // source without a series leaves the copy without one.
        c.m_series.reset();
        if (s.m_series) {
            c.m_series = std::make_unique<CWHFieldSet>();
            c.m_series->Setup(s.m_series->GetName(), s.m_series->GetId(), s.m_series->GetI(), s.m_series->GetJ(),
                              s.m_series->GetK());
            c.m_series->CopyFrom(*s.m_series);
        }
        c.m_nodeList = s.m_nodeList;
    }
}

CEditHistory::CEditHistory(CWHDataSet& data, std::wstring projectKey, EditCounters counters,
                           std::function<void(int, int)> monitorPoints)
    : m_data(data), m_projectKey(std::move(projectKey)), m_counters(counters), m_monitorPoints(std::move(monitorPoints))
{
}

// One replay function shared by all histories, returned by reference so that the extension tool
// can assign it. As a local static it is constructed on first use, which lets it be installed
// during static initialisation. While it is empty, Replay returns false for an extension record.
std::function<bool(CEditHistory&, CWHEditRecorder&, bool)>& CEditHistory::MeshExtensionReplay()
{
    static std::function<bool(CEditHistory&, CWHEditRecorder&, bool)> replay;
    return replay;
}

// Looked up by key on each call instead of being cached; the result can be null, so callers that
// start an edit or a replay test it first.
CWHStructuredMesh* CEditHistory::Mesh()
{
    return m_data.GetStructuredMesh(m_projectKey);
}

CWHFieldSet* CEditHistory::Fields()
{
    return m_data.GetFieldSet(m_projectKey);
}

// The entry without a name stands for the main string set, which is found by id 0; the others are
// found by name. Snapshots get negative ids, so they do not collide with that 0.
CWHBndNodeStringSet* CEditHistory::WorkingSet(const FollowingSet& set)
{
    return set.name ? m_data.GetNodeStringSet(set.name) : m_data.GetNodeStringSetById(0);
}

// Stores the present strings under number n. A set that is missing but not marked onlyWhenPresent
// gets an empty snapshot; a missing onlyWhenPresent set gets none.
void CEditHistory::SnapshotNodeStrings(int n)
{
    for (const FollowingSet& set : kFollowingSets) {
        CWHBndNodeStringSet* working = WorkingSet(set);
        if (set.onlyWhenPresent && !working)
            continue;
        const std::wstring name = RecordName(n) + set.suffix;
        m_data.AddNodeStringSet(name, -n);
        if (CWHBndNodeStringSet* snapshot = m_data.GetNodeStringSet(name)) {
            if (working)
                CopyNodeStringsExactly(*working, *snapshot);
            else
                snapshot->Clear();
        }
    }
}

// Needs both sides: a set with no snapshot under n keeps its present strings, and a snapshot whose
// working set is gone is ignored, so no working set is created here.
void CEditHistory::RestoreNodeStrings(int n)
{
    for (const FollowingSet& set : kFollowingSets) {
        CWHBndNodeStringSet* working = WorkingSet(set);
        CWHBndNodeStringSet* snapshot = m_data.GetNodeStringSet(RecordName(n) + set.suffix);
        if (working && snapshot)
            CopyNodeStringsExactly(*snapshot, *working);
    }
}

// Opens a new record and returns it for the caller to fill, or null without a mesh. Call it before
// anything is changed, because the snapshot it takes is the state Undo goes back to. It also
// discards the undone records, so callers do their own checks on the input first: a click that
// misses the mesh must not cost the user the redo steps.
CWHEditRecorder* CEditHistory::BeginEdit(int kind)
{
    if (!Mesh())
        return nullptr;
    // Records that were undone can never be replayed once a new edit is in force.
    if (m_counters.recordCount > m_counters.undoIndex) {
        // With 5 records and 2 undone, undoIndex is 3: records 4 and 5 go, with snapshots 5 and 6.
        // Snapshot 4 stays because the new edit becomes number 4 and SnapshotNodeStrings refills
        // it just below.
        for (int n = m_counters.undoIndex + 1; n <= m_counters.recordCount; ++n) {
            m_data.RemoveEditRecordById(n);
            for (const FollowingSet& set : kFollowingSets)
                m_data.RemoveNodeStringSet(RecordName(n + 1) + set.suffix);
        }
        m_counters.recordCount = m_counters.undoIndex;
        m_counters.redoIndex = 0;
    }
    const int n = ++m_counters.recordCount;
    m_counters.undoIndex = n;
    SnapshotNodeStrings(n);
    m_data.AddEditRecord(RecordName(n), n, kind);
    return m_data.GetEditRecord(RecordName(n));
}

// Closes the edit once the strings have been shifted. The flag is only ever raised here; lowering
// it is left to FollowMeshSize, since an edit that keeps the size says nothing about earlier ones.
// Snapshot n + 1 is both the state after edit n and the state before edit n + 1.
void CEditHistory::EndEdit(bool meshSizeChanged, bool snapshotAfter)
{
    if (meshSizeChanged)
        m_counters.meshSizeChanged = 1;
    if (snapshotAfter)
        SnapshotNodeStrings(m_counters.recordCount + 1);
}

void CEditHistory::FollowMonitorPoints(int operation, int line)
{
    if (m_monitorPoints)
        m_monitorPoints(operation, line);
}

// Lists the size changes from the oldest record to undoIndex, leaving undone ones out. The order
// matters because each line number refers to the mesh left by the edits before it. An insertion
// carries the element it split, so InsertI with 3 means the new line is 4, while a deletion
// carries the line itself. K-line records add nothing.
std::vector<GridLineEdit> CEditHistory::LineEditsInForce()
{
    std::vector<GridLineEdit> edits;
    for (int n = 1; n <= m_counters.undoIndex; ++n) {
        const CWHEditRecorder* record = m_data.GetEditRecord(RecordName(n));
        if (!record)
            continue;
        switch (record->GetKind()) {
        case EditILineInsert: edits.push_back({GridLineEdit::InsertI, record->m_lineI}); break;
        case EditILineDelete: edits.push_back({GridLineEdit::DeleteI, record->m_lineI}); break;
        case EditJLineInsert: edits.push_back({GridLineEdit::InsertJ, record->m_lineJ}); break;
        case EditJLineDelete: edits.push_back({GridLineEdit::DeleteJ, record->m_lineJ}); break;
        case EditMeshExtension:
            // The record keeps the end in its I line and the lines added in its J line.
            if (record->m_lineJ > 0)
                edits.push_back({record->m_lineI == 0 ? GridLineEdit::ExtendUpstream : GridLineEdit::ExtendDownstream,
                                 record->m_lineJ});
            break;
        default: break;
        }
    }
    return edits;
}

// Moves the strings of every following set with an inserted or deleted line. Only a fresh edit
// needs it: Undo and Restore bring the strings back from snapshots, which also revives strings
// that were removed here.
void CEditHistory::ShiftStrings(bool alongI, bool inserted, int line)
{
    for (const FollowingSet& set : kFollowingSets) {
        CWHBndNodeStringSet* s = WorkingSet(set);
        if (!s || (set.onlyWhenPresent && s->GetStringCount() == 0))
            continue;
        if (alongI)
            inserted ? s->ShiftForInsertedILine(line) : s->ShiftForDeletedILine(line);
        else
            inserted ? s->ShiftForInsertedJLine(line) : s->ShiftForDeletedJLine(line);
        if (inserted)
            continue;
        // A string on line 0 when it was deleted fell off the mesh: it goes as a collapsed one.
        std::vector<const CWHBndNodeString*> gone;
        for (const auto& string : s->GetStrings())
            if (string->m_i1 < 0 || string->m_i2 < 0 || string->m_j1 < 0 || string->m_j2 < 0)
                gone.push_back(string.get());
        // The strings to drop are gathered first and removed in a second pass, because
        // RemoveString changes the list that the first loop walks.
        for (const CWHBndNodeString* string : gone)
            s->RemoveString(string);
    }
}

bool CEditHistory::InsertILineAt(double x, double y, double z) { return InsertLineAt(true, x, y, z); }
bool CEditHistory::InsertJLineAt(double x, double y, double z) { return InsertLineAt(false, x, y, z); }
bool CEditHistory::DeleteILineAt(double x, double y, double z) { return DeleteLineAt(true, x, y, z); }
bool CEditHistory::DeleteJLineAt(double x, double y, double z) { return DeleteLineAt(false, x, y, z); }

bool CEditHistory::InsertLineAt(bool alongI, double x, double y, double z)
{
    CWHStructuredMesh* mesh = Mesh();
    if (!mesh || !mesh->LocatePoint(x, y))
        return false;
    const int element = alongI ? mesh->GetElementI() : mesh->GetElementJ();
    const double ratio = alongI ? mesh->GetFractionI() : mesh->GetFractionJ();
    const int nearest = mesh->GetNearestNode();
    const int otherElement = alongI ? mesh->GetElementJ() : mesh->GetElementI();
    const double otherRatio = alongI ? mesh->GetFractionJ() : mesh->GetFractionI();
    // The two lines beside the new one: the insertion may change their node types.
    std::vector<CWHMeshNode> beside;
    // Taken before the insertion, first the whole of line element, then the whole of line element
    // + 1. The undo in Replay indexes the list in this order.
    for (int line : {element, element + 1})
        for (int k = 0; k < LineLength(*mesh, alongI); ++k)
            beside.push_back(*mesh->GetNode(NodeOfLine(*mesh, alongI, line, k)));

    CWHEditRecorder* record = BeginEdit(alongI ? EditILineInsert : EditJLineInsert);
    if (!record)
        return false;
    // The mesh call takes no arguments: it works from the element and fraction that LocatePoint
    // left in the mesh, so nothing between the two may move the pick. The fields are given the
    // same element and ratio explicitly.
    alongI ? mesh->InsertILine() : mesh->InsertJLine();
    (alongI ? record->m_lineI : record->m_lineJ) = element;
    (alongI ? record->m_lineJ : record->m_lineI) = otherElement;
    SetPick(*record, nearest, ratio, otherRatio, x, y, z);
    record->m_nodesBefore = std::move(beside);
    if (CWHFieldSet* fields = Fields())
        alongI ? fields->InsertILine(element, ratio) : fields->InsertJLine(element, ratio);
    ShiftStrings(alongI, true, element);
    if (m_monitorPoints)
        m_monitorPoints(alongI ? 0 : 2, element);
    // Comes after ShiftStrings, so that a snapshot taken by EndEdit holds the shifted strings.
    EndEdit(true);
    return true;
}

// Deletes the line nearest to the point, not the element around it, after storing all that
// PutLineBack needs. Everything is read from mesh and fields before either shrinks, because the
// values of the line cannot be derived from its neighbours afterwards.
bool CEditHistory::DeleteLineAt(bool alongI, double x, double y, double z)
{
    CWHStructuredMesh* mesh = Mesh();
    // A mesh keeps two lines each way: with one there is no cell to put a line back into.
    if (!mesh || (alongI ? mesh->GetI() : mesh->GetJ()) < 3 || !mesh->LocatePoint(x, y))
        return false;
    const int line = alongI ? mesh->GetNearestI() : mesh->GetNearestJ();
    const double ratio = alongI ? mesh->GetFractionI() : mesh->GetFractionJ();
    const double otherRatio = alongI ? mesh->GetFractionJ() : mesh->GetFractionI();
    const int nearest = mesh->GetNearestNode();

    CWHEditRecorder* record = BeginEdit(alongI ? EditILineDelete : EditJLineDelete);
    if (!record)
        return false;
    // The line itself, the node types of the lines beside it (the deletion may change
    // them) and its values, per field by name.
    const int length = LineLength(*mesh, alongI);
    record->m_nodesBefore.clear();
    for (int k = 0; k < length; ++k)
        record->m_nodesBefore.push_back(*mesh->GetNode(NodeOfLine(*mesh, alongI, line, k)));
    const int lineCount = alongI ? mesh->GetI() : mesh->GetJ();
    record->m_valuesBefore.clear();
    for (int beside : {line - 1, line + 1})
        if (beside >= 0 && beside < lineCount)
            for (int k = 0; k < length; ++k)
                record->m_valuesBefore.push_back(mesh->GetNode(NodeOfLine(*mesh, alongI, beside, k))->m_type);
    record->m_fieldSetBefore = std::make_unique<CWHFieldSet>();
    if (CWHFieldSet* fields = Fields()) {
        int id = 0;
        // Each scalar field and each vector component is kept as a flat series of one line under
        // its ColumnKey, the key PutLineBack looks up. Fields that do not reach this line are left
        // out and stay untouched on undo.
        ForEachFieldColumn(*fields, [&](const std::wstring& name, int component, CWHScalarField& f) {
            if (!HoldsLine(f, alongI, line))
                return;
            const std::wstring key = ColumnKey(name, component);
            CWHScalarField* kept = record->m_fieldSetBefore->AddScalarSeries(key, id++, FieldLineLength(f, alongI));
            if (!kept)
                return;
            for (int k = 0; k < FieldLineLength(f, alongI); ++k)
                kept->SetValue(k, f.GetValue(FieldIndex(f, alongI, line, k)));
        });
    }

    alongI ? mesh->DeleteILine() : mesh->DeleteJLine();
    (alongI ? record->m_lineI : record->m_lineJ) = line;
    SetPick(*record, nearest, ratio, otherRatio, x, y, z);
    if (CWHFieldSet* fields = Fields())
        alongI ? fields->DeleteILine(line) : fields->DeleteJLine(line);
    ShiftStrings(alongI, false, line);
    if (m_monitorPoints)
        m_monitorPoints(alongI ? 1 : 3, line);
    EndEdit(true);
    return true;
}

// Repeats an insertion without a click: only the element and fraction along the edited index are
// replaced in the pick state, the rest is passed back as it was. Strings are not shifted here,
// since the caller restores them from a snapshot. Needs a mesh, which Replay has checked.
void CEditHistory::ReplayInsert(bool alongI, int element, double ratio)
{
    CWHStructuredMesh* mesh = Mesh();
    if (alongI)
        mesh->SetPickState(mesh->GetNearestI(), mesh->GetNearestJ(), mesh->GetNearestNode(), -1, element,
                           mesh->GetElementJ(), ratio, mesh->GetFractionJ());
    else
        mesh->SetPickState(mesh->GetNearestI(), mesh->GetNearestJ(), mesh->GetNearestNode(), -1,
                           mesh->GetElementI(), element, mesh->GetFractionI(), ratio);
    alongI ? mesh->InsertILine() : mesh->InsertJLine();
    if (CWHFieldSet* fields = Fields())
        alongI ? fields->InsertILine(element, ratio) : fields->InsertJLine(element, ratio);
    if (m_monitorPoints)
        m_monitorPoints(alongI ? 0 : 2, element);
}

void CEditHistory::ReplayDelete(bool alongI, int line)
{
    CWHStructuredMesh* mesh = Mesh();
    mesh->SetPickState(alongI ? line : mesh->GetNearestI(), alongI ? mesh->GetNearestJ() : line,
                       mesh->GetNearestNode(), -1, mesh->GetElementI(), mesh->GetElementJ(), mesh->GetFractionI(),
                       mesh->GetFractionJ());
    alongI ? mesh->DeleteILine() : mesh->DeleteJLine();
    if (CWHFieldSet* fields = Fields())
        alongI ? fields->DeleteILine(line) : fields->DeleteJLine(line);
    if (m_monitorPoints)
        m_monitorPoints(alongI ? 1 : 3, line);
}

void CEditHistory::PutLineBack(bool alongI, const CWHEditRecorder& record)
{
    CWHStructuredMesh* mesh = Mesh();
    const int line = alongI ? record.m_lineI : record.m_lineJ;
    const int count = alongI ? mesh->GetI() : mesh->GetJ();
    if (line < 0 || line > count || count < 2)
        return;
    // A new line at the index, then its neighbour copied where the insertion had to be
    // made beside it: the first and the last line have no cell on their outer side.
    int inserted = line, copyFrom = -1;
    if (line == 0) {
        ReplayInsert(alongI, 0, 0.0);  // the new line 1 ...
        inserted = 1;
        copyFrom = 0;  // ... becomes the old line 0, now at 1
    } else if (line == count) {
        ReplayInsert(alongI, line - 2, 1.0);  // the new line count - 1 ...
        inserted = line - 1;
        copyFrom = line;  // ... becomes the old last line
    } else {
        ReplayInsert(alongI, line - 1, 0.5);
    }
    CWHFieldSet* fields = Fields();
    const int length = LineLength(*mesh, alongI);
    auto setNode = [&](int lineTo, int k, const CWHMeshNode& node) {
        mesh->SetNode(NodeOfLine(*mesh, alongI, lineTo, k), node);
    };
    // This copy must come before the recorded nodes are written, because the line copied from is
    // the one they overwrite.
    if (copyFrom >= 0) {
        for (int k = 0; k < length; ++k)
            setNode(inserted, k, *mesh->GetNode(NodeOfLine(*mesh, alongI, copyFrom, k)));
        if (fields)
            ForEachFieldColumn(*fields, [&](const std::wstring&, int, CWHScalarField& f) {
                CopyFieldLine(f, f, alongI, copyFrom, inserted);
            });
    }
    for (int k = 0; k < length && k < static_cast<int>(record.m_nodesBefore.size()); ++k)
        setNode(line, k, record.m_nodesBefore[static_cast<std::size_t>(k)]);
    // The node types the deletion changed beside the line.
    std::size_t t = 0;
    // The bound is count + 1 because the mesh has its line back by now; it matches the line count
    // DeleteLineAt saw.
    for (int beside : {line - 1, line + 1})
        if (beside >= 0 && beside < count + 1)
            for (int k = 0; k < length && t < record.m_valuesBefore.size(); ++k, ++t)
                mesh->SetNodeType(NodeOfLine(*mesh, alongI, beside, k), static_cast<int>(record.m_valuesBefore[t]));
    // Elements are rebuilt only after coordinates and node types are all in place.
    mesh->BuildElements();
    if (fields && record.m_fieldSetBefore) {
        ForEachFieldColumn(*fields, [&](const std::wstring& name, int component, CWHScalarField& f) {
            const std::wstring key = ColumnKey(name, component);
            const CWHScalarField* kept = record.m_fieldSetBefore->GetScalarField(key);
            if (!kept || !HoldsLine(f, alongI, line))
                return;
            for (int k = 0; k < FieldLineLength(f, alongI); ++k)
                f.SetValue(FieldIndex(f, alongI, line, k), kept->GetValue(k));
        });
    }
}

// Applies one record to mesh and fields, forward for Restore and backward for Undo. It moves no
// counter and restores no strings; those are left to its callers. False means nothing could be
// replayed, for example without a mesh or with a kind that has no handler.
bool CEditHistory::Replay(CWHEditRecorder& record, bool forward)
{
    CWHStructuredMesh* mesh = Mesh();
    CWHFieldSet* fields = Fields();
    if (!mesh)
        return false;
    const int kind = record.GetKind();
    const bool alongI = kind == EditILineInsert || kind == EditILineDelete;
    // The 3D stack replays its grid-line and level records itself.
    if (m_stackReplay && kind >= EditILineInsert && kind <= EditKLineDelete)
        return m_stackReplay(record, forward);
    switch (kind) {
    case EditNodeMove:
        // A move restores only the coordinates: the node keeps the type it has now.
        if (forward)
            mesh->SetNode(record.m_nodeIndex, record.m_xAfter, record.m_yAfter, record.m_zAfter,
                          mesh->GetNode(record.m_nodeIndex) ? mesh->GetNode(record.m_nodeIndex)->m_type : 0);
        else
            mesh->SetNode(record.m_nodeIndex, record.m_xBefore, record.m_yBefore, record.m_zBefore,
                          mesh->GetNode(record.m_nodeIndex) ? mesh->GetNode(record.m_nodeIndex)->m_type : 0);
        return true;
    case EditILineMove:
    case EditJLineMove:
        return ReplayLineMove(record, forward);
    case EditILineInsert:
    case EditJLineInsert: {
        const int element = alongI ? record.m_lineI : record.m_lineJ;
        if (forward) {
            ReplayInsert(alongI, element, record.m_ratio);
            return true;
        }
        // The insertion split element e, so its line is e + 1; deleting that brings the old line e
        // + 1 back to its number.
        ReplayDelete(alongI, element + 1);
        // The node types the insertion changed on the lines beside it.
        const int length = LineLength(*mesh, alongI);
        // The types are put back only when the record holds exactly two full lines. With 10 nodes
        // to a line, node 7 of the second line is entry 17.
        if (static_cast<int>(record.m_nodesBefore.size()) == 2 * length) {
            for (int side = 0; side < 2; ++side)
                for (int k = 0; k < length; ++k)
                    mesh->SetNodeType(NodeOfLine(*mesh, alongI, element + side, k),
                                      record.m_nodesBefore[static_cast<std::size_t>(side * length + k)].m_type);
            mesh->BuildElements();
        }
        return true;
    }
    case EditILineDelete:
    case EditJLineDelete:
        if (forward)
            ReplayDelete(alongI, alongI ? record.m_lineI : record.m_lineJ);
        else
            PutLineBack(alongI, record);
        return true;
    case EditValues:
    case EditPolygonValues: {
        if (!fields)
            return false;
        // The name is tried as a scalar field first and then as a component of the recorded
        // vector.
        CWHScalarField* field = fields->GetScalarField(record.m_scalarName);
        if (!field)
            if (CWHVectorField* vector = fields->GetVectorField(record.m_vectorName))
                field = vector->GetComponent(record.m_scalarName);
        const std::vector<double>& values = forward ? record.m_valuesAfter : record.m_valuesBefore;
        if (!field || values.empty())
            return false;
        if (record.m_keepsDisplayRange) {
            const CWHEditRecorder::DisplayRange& range = forward ? record.m_displayAfter : record.m_displayBefore;
            field->SetDisplayRange(range.minimum, range.maximum);
        }
        // An empty node list means the record holds the values of the whole field; otherwise the
        // values belong to the listed nodes and the rest keep theirs.
        if (record.m_changedNodes.empty()) {
            field->SetValues(values.data(), static_cast<int>(values.size()));
            return true;
        }
        field->SetValuesAt(record.m_changedNodes, values);
        return true;
    }
    case EditNodeTypes: {
        const std::vector<CWHMeshNode>& nodes = forward ? record.m_nodesAfter : record.m_nodesBefore;
        if (nodes.empty())
            return false;
        // Without a node list the nodes are replaced whole, coordinates included. With one, only
        // the types are set, pairing the two lists up to the shorter and skipping indices outside
        // the mesh.
        if (record.m_changedNodes.empty()) {
            mesh->SetNodes(nodes.data(), static_cast<int>(nodes.size()));
        } else {
            const std::size_t n = std::min(nodes.size(), record.m_changedNodes.size());
            for (std::size_t k = 0; k < n; ++k)
                if (const int node = record.m_changedNodes[k]; node >= 0 && node < mesh->GetNodeCount())
                    mesh->SetNodeType(node, nodes[k].m_type);
        }
        mesh->BuildElements();
        return true;
    }
    case EditMeshExtension:
        // The mesh-extension tool records and replays its own kind.
        return MeshExtensionReplay() && MeshExtensionReplay()(*this, record, forward);
    default:
        return false;
    }
}

// Takes back record u: the mesh and fields through Replay, the strings from snapshot u, the state
// before that edit. The counters step back even if the replay returned false. With nothing in
// force they stay at 0 and the result is false.
bool CEditHistory::Undo()
{
    const int u = m_counters.undoIndex;
    bool replayed = false;
    if (u > 0) {
        if (CWHEditRecorder* record = m_data.GetEditRecord(RecordName(u)))
            replayed = Replay(*record, false);
        RestoreNodeStrings(u);
    }
    m_counters.redoIndex = u;
    m_counters.undoIndex = u - 1 < 0 ? 0 : u - 1;
    FollowMeshSize();
    return replayed;
}

// Works the flag out afresh from the records in force. It goes by kind, not by line count, so an
// insertion followed by a deletion still counts as a changed size.
void CEditHistory::FollowMeshSize()
{
    // The mesh has its saved size again once every line edit is undone: its results fit.
    m_counters.meshSizeChanged = 0;
    for (int n = 1; n <= m_counters.undoIndex; ++n)
        if (const CWHEditRecorder* record = m_data.GetEditRecord(RecordName(n)); record && ResizesMesh(record->GetKind()))
            m_counters.meshSizeChanged = 1;
}

// Redoes record r and takes the strings from snapshot r + 1, the state after that edit. Restoring
// record 2 reads snapshot 3 and leaves undoIndex at 2 and redoIndex at 3.
bool CEditHistory::Restore()
{
    const int r = m_counters.redoIndex;
    if (r < 1 || r > m_counters.recordCount)
        return false;
    bool replayed = false;
    if (CWHEditRecorder* record = m_data.GetEditRecord(RecordName(r)))
        replayed = Replay(*record, true);
    RestoreNodeStrings(r + 1);
    m_counters.undoIndex = r;
    m_counters.redoIndex = r + 1;
    FollowMeshSize();
    return replayed;
}

// Goes from the newest record to the oldest, the only order in which the recorded line numbers fit
// the mesh.
void CEditHistory::UndoAll()
{
    while (CanUndo())
        Undo();
}

// Forgets the records and snapshots but leaves the mesh, fields and working strings as they are.
// The present state becomes the new starting point, with a size that counts as unchanged.
void CEditHistory::DropAll()
{
    // Record n has its before-snapshot n and its after-snapshot n + 1.
    for (int n = 1; n <= m_counters.recordCount + 1; ++n) {
        if (n <= m_counters.recordCount)
            m_data.RemoveEditRecordById(n);
        for (const FollowingSet& set : kFollowingSets)
            m_data.RemoveNodeStringSet(RecordName(n) + set.suffix);
    }
    m_counters.recordCount = m_counters.undoIndex = m_counters.redoIndex = 0;
    m_counters.meshSizeChanged = 0;
}

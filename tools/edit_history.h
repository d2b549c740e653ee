#pragma once
// The numbered edit records of the case mesh and the node-string snapshots around them,
// the grid-line edits in I and J and the line and node moves that record themselves, and
// Undo and Restore Previous Undo, which replay one record each.
//
// Replays go by the recorded line index, never by locating the click again: after other
// edits the nearest node of the click may lie on a neighbouring line. A deletion keeps the
// deleted line (its nodes, and per field by name its values) so that Undo puts back exactly
// what was there; the snapshots copy the node-string sets exactly, empty ones included.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/index_shift.h"

class CWHBndNodeStringSet;
class CWHDataSet;
class CWHEditRecorder;
class CWHFieldSet;
class CWHStructuredMesh;

enum EditRecordKind : int {
    EditNodeMove = 0,
    EditILineMove = 1,
    EditJLineMove = 2,
    EditILineInsert = 4,
    EditILineDelete = 5,
    EditJLineInsert = 6,
    EditJLineDelete = 7,
    EditKLineInsert = 8,
    EditKLineDelete = 9,
    EditValues = 10,
    EditPolygonValues = 11,
    EditNodeTypes = 12,
    EditMeshExtension = 13,
};

// The view's counters (the view owns them).
struct EditCounters {
    int& recordCount;  // highest record number in use
    int& undoIndex;    // the record Undo replays next, 0 for none
    int& redoIndex;    // the record Restore Previous Undo replays next
    int& meshSizeChanged;
};

// Copies every string of `from` into `to` as it is (order, ranges, values, series, node
// list); `to` is emptied first, so an empty source gives an empty copy.
void CopyNodeStringsExactly(const CWHBndNodeStringSet& from, CWHBndNodeStringSet& to);

class CEditHistory {
public:
    // `monitorPoints` re-indexes the monitor points after a line edit (operation 0 I line
    // inserted, 1 I line deleted, 2 J line inserted, 3 J line deleted, with the line);
    // null leaves them.
    CEditHistory(CWHDataSet& data, std::wstring projectKey, EditCounters counters,
                 std::function<void(int operation, int line)> monitorPoints = nullptr);

    CWHStructuredMesh* Mesh();
    CWHFieldSet* Fields();
    CWHDataSet& Data() { return m_data; }
    const std::wstring& ProjectKey() const { return m_projectKey; }

    // The recording protocol: records above the undo index are dropped first (they were
    // undone and will never be replayed), then the counters step, the before-edit snapshot
    // is taken and the record made; null without a case mesh.
    CWHEditRecorder* BeginEdit(int kind);
    // After the edit: the mesh-size flag and the after-edit snapshot.
    void EndEdit(bool meshSizeChanged, bool snapshotAfter = true);

    // The snapshot sets of record n: the working sets copied, and back.
    void SnapshotNodeStrings(int n);
    void RestoreNodeStrings(int n);

    // The four grid-line tools at a point in stored mesh coordinates; false (and nothing
    // recorded) when the point lies in no element.
    bool InsertILineAt(double x, double y, double z);
    bool InsertJLineAt(double x, double y, double z);
    bool DeleteILineAt(double x, double y, double z);
    bool DeleteJLineAt(double x, double y, double z);

    // The move tools, between two points in stored mesh coordinates (x, y, z). A line move
    // takes the line through the node nearest `from`, which must lie in a cell, out and puts
    // it into the cell that holds `to` (in the mesh without it); the values of every field
    // of the mesh's I x J layout move with their nodes. Its record (kind 1 or 2) keeps the
    // moved line in the line index of its direction, the inserted line's index in the
    // other, and the nodes of every line the move changed, from line m_lineK on, before and
    // after, with the field values of the lines between the two places. False (nothing
    // changed or recorded) when either point lies in no cell.
    bool MoveILine(const std::array<double, 3>& from, const std::array<double, 3>& to);
    bool MoveJLine(const std::array<double, 3>& from, const std::array<double, 3>& to);
    // The node nearest `from` (of all nodes with `nearestOfAll`, else by LocatePoint, in or
    // out of a cell) takes the x and y of `to`; its record (kind 0) keeps that node alone.
    // False for a mesh without nodes.
    bool MoveNode(const std::array<double, 3>& from, const std::array<double, 3>& to, bool nearestOfAll);

    bool CanUndo() const { return m_counters.undoIndex > 0; }
    bool CanRestore() const { return m_counters.redoIndex >= 1 && m_counters.redoIndex <= m_counters.recordCount; }
    // One step back or forward; false when there was nothing to replay (the counters then
    // move as the commands define).
    bool Undo();
    bool Restore();
    // Undo until nothing is left to undo: the case as it was before the first edit.
    void UndoAll();
    // Removes every record and snapshot set and sets the counters to 0 (after a commit).
    void DropAll();

    // In a 3D case the stack replays the grid-line and level records (kinds 4 to 9)
    // forward or back; unset, the case mesh and its fields do.
    using StackReplay = std::function<bool(CWHEditRecorder&, bool forward)>;
    void SetStackReplay(StackReplay replay) { m_stackReplay = std::move(replay); }

    // The mesh-size flag from the records in force (1 to the undo index): set while one of
    // them inserted, deleted or added lines. Undo and Restore keep it so.
    void FollowMeshSize();

    // The edits in force that changed the mesh's size (records 1 to the undo index), in
    // order: what turns the mesh on disk into the current one.
    std::vector<GridLineEdit> LineEditsInForce();

    // Shifts the node strings that follow edits for an inserted or deleted line; strings
    // that fell off the mesh go.
    void ShiftStrings(bool alongI, bool inserted, int line);

    // The monitor points shown re-indexed for one line edit (the operations of the
    // constructor's `monitorPoints`); nothing without that callback.
    void FollowMonitorPoints(int operation, int line);

    // Seam of the mesh-extension tool: replays a record of kind 13 forward or back; empty
    // until that tool is built, and such records cannot exist before.
    static std::function<bool(CEditHistory&, CWHEditRecorder&, bool forward)>& MeshExtensionReplay();

    // The working node-string sets that follow edits, and their snapshot suffixes.
    struct FollowingSet {
        const wchar_t* name;  // null: the boundary-condition set (id 0)
        const wchar_t* suffix;
        bool onlyWhenPresent;
    };
    static const FollowingSet kFollowingSets[9];
    // The working set of an entry, or null when the case has none.
    CWHBndNodeStringSet* WorkingSet(const FollowingSet& set);

private:
    bool InsertLineAt(bool alongI, double x, double y, double z);
    bool MoveLine(bool alongI, const std::array<double, 3>& from, const std::array<double, 3>& to);
    // Writes the lines a move record keeps back into mesh and fields.
    bool ReplayLineMove(CWHEditRecorder& record, bool forward);
    bool DeleteLineAt(bool alongI, double x, double y, double z);
    // Replays record n forward (true) or back.
    bool Replay(CWHEditRecorder& record, bool forward);
    void ReplayInsert(bool alongI, int element, double ratio);
    void ReplayDelete(bool alongI, int line);
    // Puts a deleted line back at its index from the record.
    void PutLineBack(bool alongI, const CWHEditRecorder& record);

    CWHDataSet& m_data;
    std::wstring m_projectKey;
    EditCounters m_counters;
    std::function<void(int, int)> m_monitorPoints;
    StackReplay m_stackReplay;
};

#pragma once
// The 3D mesh stack of a case (model kind 6) and its grid-line and level edits on meshes
// and fields: the case mesh and the level meshes "Mesh_IJ_" + k (I x J), the sections
// "Mesh_JK_" + i (levels x J) and "Mesh_KI_" + j (levels x I), and the fields of the
// case set. A field named by a base, "_IJ_", "_JK_" or "_KI_" and a number belongs to
// that level or section; every other field of the I x J layout is horizontal. All
// lookups go by name.
//
// An edit along I changes every I x J mesh and field and every KI section by one I line
// and adds or discards one JK section, renumbering the ones behind it; along J likewise
// with the JK sections and one KI section; a level edit changes every section by one
// level (the first index of a section mesh), shifts the bed levels and adds or discards
// one level mesh with its level fields. The drawables are not touched here: each edit
// answers which family of sections it added to or discarded from, for the view to follow.
//
// For the undo an edit keeps in its record what cannot be computed back: the node types
// that the cell rebuilds changed and, for a deletion, every deleted line, the discarded
// section or level with its fields and, for a level, the bed levels. Nothing else of the
// stack is copied, and the meshes and fields keep no working copy of an edit.
#include <string>

class CWHDataSet;
class CWHEditRecorder;

namespace grid_stack {

// The section families: levels (IJ), sections across I lines (JK) and across J lines (KI).
enum Family : int { kLevels = 0, kAlongI = 1, kAlongJ = 2 };

inline constexpr int kNoPlane = -2147483647 - 1;

struct Counts {
    int levels = 0;
    int I = 0;
    int J = 0;
};

struct Change {
    bool done = false;  // false: nothing was changed
    int family = kLevels;
    bool inserted = false;
    // An insertion adds section line + 1; a deletion discards section line.
    int line = -1;
    // A deletion by the user or its redo points the family's displayed slots at the
    // section before the deleted one; the undo of an insertion leaves them.
    bool repointSlots = false;
    Counts before;
    // The undo of a deletion: the index of the plane named by the put-back section that
    // the deletion discarded, to be made again; kNoPlane for none.
    int keptPlane = kNoPlane;
};

// The plane the view discarded with a deleted section, kept in the deletion's record
// (kNoPlane: none, which forgets an earlier one), and read back.
void KeepDiscardedPlane(CWHEditRecorder& record, int index);
int DiscardedPlaneOf(const CWHEditRecorder& record);

// "Mesh_IJ_" + n and its siblings; "_IJ_" and its siblings.
std::wstring MeshName(int family, int n);
const wchar_t* FamilyTag(int family);
// Splits "base_JK_12" into base, family and number; false for any other name.
bool SplitSectionName(const std::wstring& name, std::wstring& base, int& family, int& number);
// The id the mesh reader gives a section field: -(n + 1) for the bed elevation, else n.
int SectionFieldId(const std::wstring& base, int n);

}

class CGridStack {
public:
    CGridStack(CWHDataSet& data, std::wstring projectKey, grid_stack::Counts counts);

    // Empty when the case mesh and every level and section mesh are there with the
    // dimensions the counts give; otherwise the refusal text.
    std::wstring Damage();

    // Line edits along I (true) or J: insertion after `element` at `ratio`, deletion of a
    // line. `keep` (may be null) receives what the undo needs. A deletion needs three
    // lines at least.
    grid_stack::Change InsertLine(bool alongI, int element, double ratio, CWHEditRecorder* keep);
    grid_stack::Change DeleteLine(bool alongI, int line, CWHEditRecorder* keep);
    // The undo of each, from what its record kept.
    grid_stack::Change TakeOutInsertedLine(bool alongI, int element, const CWHEditRecorder& kept);
    grid_stack::Change PutLineBack(bool alongI, int line, const CWHEditRecorder& kept);

    // Level edits: a level after level k at `ratio` of the way to level k + 1, or level k
    // deleted; and their undo.
    grid_stack::Change InsertLevel(int k, double ratio, CWHEditRecorder* keep);
    grid_stack::Change DeleteLevel(int k, CWHEditRecorder* keep);
    grid_stack::Change TakeOutInsertedLevel(int k, const CWHEditRecorder& kept);
    grid_stack::Change PutLevelBack(int k, const CWHEditRecorder& kept);

private:
    enum class Op { AlongI, AlongJ, Levels };
    struct Parts;
    Parts Gather();
    grid_stack::Change Edit(Op op, bool insert, int line, double ratio, CWHEditRecorder* keep,
                            const CWHEditRecorder* typesBefore);
    grid_stack::Change PutBack(Op op, int line, const CWHEditRecorder& kept);
    int FamilyCount(int family) const;

    CWHDataSet& m_data;
    std::wstring m_projectKey;
    grid_stack::Counts m_counts;
};

#pragma once
// Node indices kept in case files for the mesh on disk, carried over to the mesh that the
// grid-line edits made of it: a node keeps its place in the grid and moves with the lines
// inserted or deleted before it; a node on a deleted line is gone.
#include <string>
#include <string_view>
#include <vector>

class CWHMeshNode;

struct GridLineEdit {
    enum Kind { InsertI, DeleteI, InsertJ, DeleteJ, ExtendUpstream, ExtendDownstream };
    Kind kind;
    // Insert: the cell the new line splits (the new line is line + 1); delete: the line;
    // an extension: the number of lines it added.
    int line;
};

class CIndexShift {
public:
    // `edits` in the order they were made, `iAfter` x `jAfter` the size they left.
    CIndexShift(std::vector<GridLineEdit> edits, int iAfter, int jAfter);

    int IBefore() const { return m_iBefore; }
    int JBefore() const { return m_jBefore; }
    int IAfter() const { return m_iAfter; }
    int JAfter() const { return m_jAfter; }

    // Node (i, j) of the mesh before, 0-based, to its place in the mesh after; false for a
    // node outside the mesh before or on a deleted line.
    bool Node(int& i, int& j) const;
    // The same, but a node on a deleted line takes the line before it (the first line
    // stays): the monitor points' rule, so that a point is never lost to an edit.
    bool NodeOrLineBefore(int& i, int& j) const;
    // A node index i + j * I of the mesh before to its index in the mesh after, or -1.
    long long NodeIndex(long long n) const;

private:
    bool Walk(int& i, int& j, bool keepOnDeletedLine) const;

    std::vector<GridLineEdit> m_edits;
    int m_iAfter, m_jAfter;
    int m_iBefore, m_jBefore;
};

// The selected-points file (a count, then as many 0-based node indices) of the mesh
// before, written for the mesh after; the nodes that are gone leave it. False, `out` left,
// when the text is no such file.
bool ShiftSelectedPoints(std::string_view text, const CIndexShift& shift, std::string& out);

// The monitor-point file (a count, then as many 1-based "I J" pairs) of the mesh before,
// written for the mesh after as the view writes it; pairs outside the mesh before leave
// it. False, `out` left, when the text is no such file.
bool ShiftMonitorPoints(std::string_view text, const CIndexShift& shift, std::string& out);

// The level file of the mesh before (a block of `levels` levels for each node that is not
// inactive), written for the mesh after, whose nodes, bed and water surface are given: a
// node the edits kept keeps its block, any other node that is not inactive gets a fresh
// block from its bed and surface. False, `out` left, when the text is no such file.
bool ShiftLevelFile(std::string_view text, const CIndexShift& shift, int levels, const CWHMeshNode* nodes,
                    const double* bed, const double* surface, std::string& out);

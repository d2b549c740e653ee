#pragma once
// Extending the case mesh by whole J lines before its first line (upstream) or after its
// last (downstream), with its fields and node strings following, recorded as one edit
// record of kind EditMeshExtension that Undo and Restore Previous Undo replay.
//
// The record keeps only what the replay needs: the new lines and the old end line as the
// extension left them, and the node types of the old end line before it. The fields are
// lengthened again (each new line repeats the end line) or trimmed by the line count.
class CEditHistory;
class CWHEditRecorder;
class CWHStructuredMesh;

namespace mesh_extension {

enum class Outcome {
    Extended,         // recorded (a count of 0 records and changes nothing else)
    NoMesh,           // no case mesh: nothing to do
    NegativeCount,    // refused, nothing changed
    NoActiveEndLine,  // refused: every node of the end line is inactive (or J < 2)
    TooLarge,         // refused: the mesh would exceed mesh_limits::kMaxNodes
};

// Whether an extension of `mesh` at that end by n lines can be made.
Outcome Check(const CWHStructuredMesh& mesh, bool upstream, int n);

// The user's extension by n lines with the bed slope s; refusals change nothing and
// record nothing. The caller shows the message of a refusal and redraws.
Outcome Extend(CEditHistory& history, bool upstream, int n, double slope);

// The replay of a kind-13 record forward (Restore Previous Undo) or back (Undo); false
// when the case no longer has the mesh the record was made on.
bool Replay(CEditHistory& history, CWHEditRecorder& record, bool forward);

// Puts Replay into CEditHistory::MeshExtensionReplay().
void InstallReplay();

}

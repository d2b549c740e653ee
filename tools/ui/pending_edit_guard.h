#pragma once
// The question about the edits of the mesh or its values that the window holds unsaved.
// Where the window writes the case's mesh (the mesh writer's seam, installed on the case's
// manager) it asks to save them to the current run or to a new case, or to cancel; where it
// reads the case's files or makes a mesh in place of them (a case's load, a generated mesh)
// it asks to save them, to drop them or to cancel. Commands that write files depending on
// the mesh, or launch a model, work on the mesh that is on disk: they ask before they start.
#include <string>

class CORVA_GUIView;

// Saves or keeps the pending edits as the user answers; true when no edit is pending any
// more and the command may go on. `newCase`, when given, takes the number of
// the case the edits were saved as (0 when they went to the current case or nowhere).
bool SettlePendingMeshEdits(CORVA_GUIView& view, int* newCase = nullptr);

// Saves, drops (at once: the window goes back on the saved case) or keeps the pending edits
// as the user answers before something takes their place; `instead` says what, in a
// sentence. True when nothing is pending any more and the command may go on.
bool SettleEditsBeforeReplacing(CORVA_GUIView& view, const std::wstring& instead);
// The same before the case `loaded` is read into the window in place of them.
bool SettleEditsBeforeLoad(CORVA_GUIView& view, const std::wstring& loaded);

// A case's load, which reads the case in place of the edits: No ("drop the changes") leaves
// them in force until the load reads the case, which drops them, so a load that is refused
// after all keeps them as they were; while the load lasts nothing asks about them again.
class CaseLoadEdits {
public:
    explicit CaseLoadEdits(CORVA_GUIView& view) : m_view(view) {}
    ~CaseLoadEdits();
    CaseLoadEdits(const CaseLoadEdits&) = delete;
    CaseLoadEdits& operator=(const CaseLoadEdits&) = delete;
    // Asks as SettleEditsBeforeLoad does; true when the load may go on.
    bool Settle(const std::wstring& loaded);

private:
    CORVA_GUIView& m_view;
    bool m_droppedByLoad = false;
};

// Whether edits of the mesh or its values are in force and not saved (the question above
// would be asked).
bool MeshEditsUnsaved(const CORVA_GUIView& view);

// The guard of the view's commands: pushed on the view's handlers at its creation, removed
// (and deleted) before the view goes.
void InstallPendingEditGuard(CORVA_GUIView& view);
void RemovePendingEditGuard(CORVA_GUIView& view);

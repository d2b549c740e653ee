#pragma once
// Commands that write files depending on the mesh, or launch a model, work on the mesh that
// is on disk: while edits of the mesh or its values are not saved, such a command first asks
// to save them (to the current run or to a new run) or to cancel; "Load" of a case asks to
// save them, to drop them or to cancel.
#include <string>

class CORVA_GUIView;

// Saves or keeps the pending edits as the user answers; true when no edit is pending any
// more and the command may go on. `newCase`, when given, takes the number of
// the case the edits were saved as (0 when they went to the current case or nowhere).
bool SettlePendingMeshEdits(CORVA_GUIView& view, int* newCase = nullptr);

// Saves, drops or keeps the pending edits as the user answers before the case `loaded` is read
// into the window in place of them ("Load" of the case's menu, its mesh item in the File
// View); true when the load may go on.
bool SettleEditsBeforeLoad(CORVA_GUIView& view, const std::wstring& loaded);

// Whether edits of the mesh or its values are in force and not saved (the question above
// would be asked).
bool MeshEditsUnsaved(const CORVA_GUIView& view);

// The guard of the view's commands: pushed on the view's handlers at its creation, removed
// (and deleted) before the view goes.
void InstallPendingEditGuard(CORVA_GUIView& view);
void RemovePendingEditGuard(CORVA_GUIView& view);

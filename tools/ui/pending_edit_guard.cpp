#include "tools/ui/pending_edit_guard.h"

#include <memory>

#include <wx/event.h>

#include "datastore/global_data.h"
#include "platform/seams.h"
#include "shell/orva_gui_view.h"
#include "tools/edit_commit.h"

namespace {

// The commands whose files hold node indices or mesh values, and the launch: the run, the
// flow, sediment and chemical parameters (the last two write the bed and the chemical
// samples per node), the boundary strings, the structures, the point discharges, the
// monitor points, the local meshes (and their refinement), and the sandbag tools, whose
// placements name nodes and go to the running model. They ask before the user starts their
// work. What writes or reads the case's mesh itself asks where it does so, whichever command
// leads there (the mesh writer's seam, the case's load); what reaches these files without a
// command (the project tree's file items, the case properties' buttons) settles the edits
// itself.
constexpr int kRunSimulation = 32901;
constexpr int kGuardedCommands[] = {32901, 32903, 32910, 33025, 32904, 32905, 32907, 32908, 33007, 33008, 33119,
                                    33043, 33044, 33045, 32913, 32963, 33139, 33140, 33094, 33095, 33096, 33148};

bool MeshSizeEditsPending(const CORVA_GUIView& view)
{
    return view.m_editsPending != 0 && view.m_editRecordCount > 0;
}

// Edits that were all undone leave the case as its files hold it.
bool EditsInForce(const CORVA_GUIView& view)
{
    return view.m_editRecordCount > 0 && view.m_undoIndex > 0;
}

bool EditsPending(const CORVA_GUIView& view)
{
    // A load under way that the user let drop them asks nothing more about them.
    if (view.m_editsDroppedByLoad)
        return false;
    return MeshSizeEditsPending(view) || EditsInForce(view);
}

// Both Yes and No write or drop something: Enter, Escape and the close box do nothing.
int AskAboutEdits(const std::wstring& text)
{
    return orva::ShowMessage(text, edit_commit::kCaption, orva::MessageIcon::Question,
                             orva::MessageButtons::YesNoCancelDefaultCancel);
}

class CPendingEditGuard : public wxEvtHandler {
public:
    explicit CPendingEditGuard(CORVA_GUIView& view) : m_view(view)
    {
        for (int id : kGuardedCommands)
            Bind(wxEVT_MENU, &CPendingEditGuard::OnCommand, this, id);
    }

private:
    void OnCommand(wxCommandEvent& event)
    {
        // Skipped, the command goes on to the view; handled here, it is not run.
        int newCase = 0;
        if (!SettlePendingMeshEdits(m_view, &newCase))
            return;
        // The run is made in the current case, which the commit into a new case left on the
        // mesh as it was saved: the user knows before the Run dialog.
        if (event.GetId() == kRunSimulation && newCase > 0) {
            const std::wstring edited = L"Case-" + std::to_wstring(newCase);
            const std::wstring& current = m_view.Global().m_caseName;
            if (orva::ShowMessage(L"The edits were saved as " + edited + L". Run Simulation runs " + current +
                                      L" without them; load " + edited + L" to run the edited mesh.",
                                  edit_commit::kCaption, orva::MessageIcon::Information,
                                  orva::MessageButtons::OkCancel) != orva::kAnswerOk)
                return;
        }
        event.Skip();
    }

    CORVA_GUIView& m_view;
};

}

bool SettlePendingMeshEdits(CORVA_GUIView& view, int* newCase)
{
    if (newCase)
        *newCase = 0;
    if (!EditsPending(view))
        return true;
    // One question for one decision: its Yes is the mesh-size warning's Yes, so the save to
    // the current run is not asked about a second time.
    const std::wstring& caseName = view.Global().m_caseName;
    const std::wstring toNewCase =
        L"No: save the changes to a new case (Case-" + std::to_wstring(view.NewCaseNumber()) + L").";
    const int answer = AskAboutEdits(
        MeshSizeEditsPending(view)
            ? L"The mesh size (Imax * Jmax) was changed and the changes are not saved. The case's files must be "
              L"written for the mesh that is saved.\n\nYes: save the changes to the current run; this DELETES all "
              L"the results of " + caseName + L".\n" + toNewCase + L"\nCancel: do nothing now."
            : L"The changes to " + caseName + L" are not saved: its files hold the mesh and the values as they "
              L"were saved.\n\nYes: save the changes to the current run.\n" + toNewCase + L"\nCancel: do nothing now.");
    if (answer == orva::kAnswerYes)
        view.SaveEditsToCurrentCase();
    else if (answer == orva::kAnswerNo) {
        const int made = view.OnSaveChangesToNewRun();
        if (newCase)
            *newCase = made;
    }
    else
        return false;
    return !EditsPending(view);
}

namespace {

enum class EditsAnswer { NoneLeft, Drop, Keep };

EditsAnswer AskBeforeReplacing(CORVA_GUIView& view, const std::wstring& instead)
{
    if (!EditsPending(view))
        return EditsAnswer::NoneLeft;
    const std::wstring& caseName = view.Global().m_caseName;
    const std::wstring deletes =
        MeshSizeEditsPending(view) ? L"; this DELETES all the results of " + caseName : std::wstring();
    const int answer = AskAboutEdits(L"The changes to " + caseName + L" are not saved. " + instead +
                                     L"\n\nYes: save the changes to the current run" + deletes +
                                     L".\nNo: drop the changes.\nCancel: do nothing now.");
    if (answer == orva::kAnswerNo)
        return EditsAnswer::Drop;
    if (answer != orva::kAnswerYes)
        return EditsAnswer::Keep;
    view.SaveEditsToCurrentCase();
    return EditsPending(view) ? EditsAnswer::Keep : EditsAnswer::NoneLeft;
}

std::wstring LoadSentence(const std::wstring& loaded)
{
    return L"Loading " + loaded + L" reads its files in place of them.";
}

}

bool SettleEditsBeforeReplacing(CORVA_GUIView& view, const std::wstring& instead)
{
    const EditsAnswer answer = AskBeforeReplacing(view, instead);
    // Given up at once, whatever follows: a read that is refused after all leaves the window
    // on the case as saved, and nothing after asks about them again.
    if (answer == EditsAnswer::Drop)
        view.GiveUpEdits();
    return answer != EditsAnswer::Keep;
}

bool SettleEditsBeforeLoad(CORVA_GUIView& view, const std::wstring& loaded)
{
    return SettleEditsBeforeReplacing(view, LoadSentence(loaded));
}

bool CaseLoadEdits::Settle(const std::wstring& loaded)
{
    const EditsAnswer answer = AskBeforeReplacing(m_view, LoadSentence(loaded));
    if (answer == EditsAnswer::Drop)
        m_view.m_editsDroppedByLoad = m_droppedByLoad = true;
    return answer != EditsAnswer::Keep;
}

CaseLoadEdits::~CaseLoadEdits()
{
    if (m_droppedByLoad)
        m_view.m_editsDroppedByLoad = false;
}

void InstallPendingEditGuard(CORVA_GUIView& view)
{
    auto guard = std::make_unique<CPendingEditGuard>(view);
    view.PushEventHandler(guard.release());  // the window's handler stack owns it from here
}

void RemovePendingEditGuard(CORVA_GUIView& view)
{
    if (dynamic_cast<CPendingEditGuard*>(view.GetEventHandler()))
        view.PopEventHandler(true);
}

bool MeshEditsUnsaved(const CORVA_GUIView& view)
{
    return EditsPending(view);
}

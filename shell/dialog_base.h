#pragma once
// Base of the program's modal dialogs. How a dialog is built (every dialog follows it):
//
// 1. Layout: resources/<what_it_holds>.xrc holds one wxDialog object named by its
//    template id ("387"); each control is named by its numeric id ("1594"), which
//    becomes its window id; OK and Cancel are "wxID_OK" and "wxID_CANCEL". Texts as the
//    program shows them; positions and sizes in dialog units ("7,7d") where the layout
//    is known, else sizers with the same ids. A grid or graph window is an
//    <object class="unknown" name="1596"/> placeholder; AttachControl puts the real
//    window there and it keeps the id. tests/ui/xrc_resources_test.cpp lists every
//    template with its ids: add a row for a new one.
// 2. Logic: a window-free model class (core when its data are core): its members, the
//    load from and the store into the objects it edits (store returns 1, or 0 after its
//    message), the button rules and messages through the message-box seam, and
//    Exchange(orva::DataExchange&) naming each control once (platform/data_exchange.h).
//    It is tested without a window.
// 3. Window: a class derived from CDialogBase that holds a reference to the model,
//    calls CreateFromResource(parent, templateId), attaches its grid or graph, loads the
//    controls with orva::LoadControls(model, Controls()), and forwards each button to the
//    model after orva::FetchControls(model, Controls()) where the button reads them.
//    It ends with EndDialog(wxID_OK or wxID_CANCEL). Escape and the close box end it
//    without OK (CreateFromResource sees to it; a close handler of its own says how).
//    A dialog or page with an editable grid keeps its cells in a CCellTable of its model
//    and shows them in a CSheetGrid (shell/sheet_grid.h); a table editor over series derives from CSheetEditorDialog
//    and CSheetEditorModel (CDLGXYPLOTTEST and CDLGSheetB are the examples).
// 4. Opening: the command builds the model and calls orva::RunDialog(model)
//    (platform/dialog_seam.h); the subsystem's dialog installer (InstallShellDialogs in
//    shell/shell_dialogs.cpp, InstallParameterDialogs in parameters/ui/, called at
//    start-up by CORVA_GUIApp) registers the runner that shows the window, so command
//    tests script the user on the model with orva::ScriptedDialog and need no window.
// 5. Tests: the model's rules in a core test with orva::ScopedScriptedSeams (message
//    answers queued, the clipboard's text set) and orva::ScriptedControls for the
//    controls; one ui test opens the real window once (shown modeless, buttons pressed
//    by wxEVT_BUTTON, keys by orva::test::PressKey), as tests/ui/spread_sheet_dialogs_test.cpp.
#include <memory>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "platform/dialog_seam.h"
#include "platform/wx/wx_dialog_controls.h"

// Ends a modal run with `result`; shown modeless (ui tests) the dialog is hidden and keeps
// the result as its return code.
void EndModalOrHide(wxDialog& dialog, int result);

// The parent of a dialog a runner opens: the dialog or sheet shown on top at the moment (so
// an editor opened by a page belongs to its sheet), else the application's top window.
wxWindow* ModalParent();

class CDialogBase : public wxDialog {
public:
    CDialogBase() : m_controls(this) {}

    // Loads the dialog template `templateId` from the loaded resources (shell/ui_resources.h)
    // as this window. False when the template is missing.
    bool CreateFromResource(wxWindow* parent, int templateId);
    // True once the template was loaded; a runner shows nothing otherwise.
    bool Loaded() const { return m_loaded; }
    // Puts `control` (made with this dialog as parent) in place of the placeholder of that
    // id; the control takes the id and the placeholder's place and size.
    bool AttachControl(int id, wxWindow* control);

    orva::IDialogControls& Controls() { return m_controls; }

    // Ends a modal run with `result`; a dialog shown modeless (ui tests) is hidden and
    // keeps the result as its return code.
    void EndDialog(int result) { EndModalOrHide(*this, result); }

private:
    // Escape and the close box close the dialog without OK, with or without a Cancel button.
    void CloseWithoutOkOnEscape();
    // A control that has the focus and is then disabled or hidden (a tool button once its
    // pick is made) hands the focus on as Tab would: else the toolkit leaves no control
    // focused, and no key reaches the dialog, Escape and Enter included.
    void KeepAControlFocused();

    orva::WxDialogControls m_controls;
    bool m_loaded = false;
    wxWeakRef<wxWindow> m_focused;
};

// What a runner hands back to RunDialog for ShowModal's value.
inline int DialogResultFromWx(int wxResult)
{
    return wxResult == wxID_OK ? orva::kDialogOk : orva::kDialogCancel;
}

#pragma once
// The window side shared by the "Spread Sheet" dialogs over a CSheetEditorModel
// (datastore/sheet_editor_model.h): the grid in place of its placeholder, Copy, Paste,
// Create and OK forwarded to the grid and the model, the Edit commands and the Enter and
// Escape rule of the grid.
#include "datastore/sheet_editor_model.h"
#include "shell/dialog_base.h"
#include "shell/sheet_grid.h"

class CSheetEditorDialog : public CDialogBase {
public:
    CSheetGrid* Grid() const { return m_grid; }

    void OnCreate();
    void OnOK();

protected:
    explicit CSheetEditorDialog(CSheetEditorModel& model) : m_model(model) {}

    struct SheetIds {
        int grid, create, copy, paste;
    };
    // After CreateFromResource: attaches the grid, binds the buttons and fills the grid.
    void SetUpSheet(const SheetIds& ids, unsigned cellColour);

    CSheetEditorModel& m_model;
    CSheetGrid* m_grid = nullptr;
};

#pragma once
// The "Add Text" window (template 102) on its model: the lists filled and selected, the
// radios and enabling shown, each edit, choice and radio handed to the model at once, and
// Enter swallowed so it never closes the dialog.
#include "render/view/text_dialog_model.h"
#include "shell/dialog_base.h"

class CDLGText : public CDialogBase {
public:
    // The model is initialised here.
    CDLGText(wxWindow* parent, CTextDialogModel& model);

private:
    void ShowState();
    void OnCharHook(wxKeyEvent& event);

    CTextDialogModel& m_model;
};

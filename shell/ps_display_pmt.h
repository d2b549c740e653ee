#pragma once
// The modal "Display Options" sheet: its eight pages over their window-free models
// (render/view/display_options.h), Apply storing the active page and then telling the view,
// OK storing every page in sheet order. Cancel undoes nothing Apply or the rotation sliders
// already wrote.
#include "render/view/display_options.h"
#include "shell/sheet_base.h"

class CPSDisplayPmt : public CSheetBase {
public:
    CPSDisplayPmt(wxWindow* parent, const DisplayOptionsRequest& request);

protected:
    // Apply stores the active page whatever the model kind (the Vector page too).
    void AfterApply(CPageBase& page) override;

private:
    IDisplayOptionsHost* m_host;
};

// Installs the dialog-seam runner that shows the sheet modally.
void InstallDisplayOptionsSheet();

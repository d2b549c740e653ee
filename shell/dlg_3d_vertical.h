#pragma once
// The "Vertical Distribution" window (template 312) on its model: the preview painted in
// place of frame 1428, clicks in the dialog handed to the model's pick, the action buttons
// showing the chosen action, the cursor of the mode.
#include <wx/bitmap.h>

#include "render/view/vertical_distribution_model.h"
#include "shell/dialog_base.h"

class wxDC;

class CDLG3DVertical : public CDialogBase {
public:
    // The model is initialised here and laid out in the frame.
    CDLG3DVertical(wxWindow* parent, CVerticalDistributionModel& model);

    const CVerticalDistributionModel& Model() const { return m_model; }
    // The preview as the frame shows it.
    wxBitmap PreviewPicture();
    // A left click at a point of the dialog's client area.
    void OnClick(int y);

private:
    void ShowState();
    void DrawPreview(wxDC& dc);
    void Press(int id);

    CVerticalDistributionModel& m_model;
    wxWindow* m_canvas = nullptr;
};

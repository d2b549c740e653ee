#pragma once
// The modeless "Sand Bag Inventory" dialog (325) of the view: bag types created, edited and
// checked out for the sandbag add tool, with a sketch of one placement. It asks the view
// for the inventory set and its file at each use, since a geometry load replaces both.
#include <wx/event.h>

#include "boundary/levee_closure_model.h"
#include "shell/dialog_base.h"

class CORVA_GUIView;

class CDLGLeveeClosure : public CDialogBase {
public:
    explicit CDLGLeveeClosure(CORVA_GUIView& view);
    bool Create();

    // Reads the view's inventory file into its set and shows the selected entry: when the
    // dialog opens and after every geometry load.
    void ReadInventory();

    CLeveeClosureModel& Model() { return m_model; }
    // What the last paint drew.
    const SandbagPreview& Preview() const { return m_preview; }

private:
    void FillBagTypes();
    // The members into the controls, and back (false after the framework's message).
    void ShowMembers();
    bool ReadMembers();
    void Repaint();
    void OnSlider(wxCommandEvent& event);
    void OnBagType(wxCommandEvent& event);
    void OnShape(wxCommandEvent& event);
    void OnCreateNew(wxCommandEvent& event);
    void OnCheckOut(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    CORVA_GUIView& m_view;
    CLeveeClosureModel m_model;
    SandbagPreviewRect m_previewRect;
    SandbagPreview m_preview;
};

/*
 * Runs the wizard window over its model: a list of steps with drawn icons, an instruction text and
 * the buttons that move through or perform the steps. User events go to the model first, then
 * ShowModel copies its state back to the controls; a change of kind rebuilds the list as well.
 * Performing a step is left to the view, which reads the kind and step from the model, so the
 * model must be up to date before OnWizardStep is called.
 */
#include "project/ui/wizard_dialog.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>

#include "datastore/global_data.h"
#include "platform/data_exchange.h"
#include "shell/orva_gui_view.h"

namespace {

constexpr int kIconSize = 16;

// The paper is slightly off white on purpose of the mask: pure white becomes transparent in the
// image list, while this colour stays visible.
const wxColour kWater(30, 110, 220), kSand(190, 140, 60), kDark(60, 60, 60), kRun(20, 150, 40),
    kSpill(200, 30, 30), kPaper(250, 250, 235);

// A sheet of paper with a folded corner, as the file steps show.
void DrawPage(wxDC& dc)
{
    const wxPoint outline[] = {{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}};
    dc.SetPen(wxPen(kDark));
    dc.SetBrush(wxBrush(kPaper));
    dc.DrawPolygon(5, outline);
    dc.DrawLine(10, 1, 10, 4);
    dc.DrawLine(10, 4, 13, 4);
}

// Draws a zigzag around y, four pixels a tooth. For y = 5 the first runs from (1, 6) up to (3, 4)
// and down to (5, 6); the last starts at x = 13 and is cut off by the bitmap's edge.
void DrawWave(wxDC& dc, int y, const wxColour& colour)
{
    dc.SetPen(wxPen(colour, 2));
    for (int x = 1; x < 14; x += 4) {
        dc.DrawLine(x, y + 1, x + 2, y - 1);
        dc.DrawLine(x + 2, y - 1, x + 4, y + 1);
    }
}

// The index is the image's place in the list and the icon number of a step row, so the cases must
// keep their order. An index without a case gets the flow result picture.
void DrawIcon(wxDC& dc, int index)
{
    switch (index) {
    case 0:  // initial conditions: water over the bed
        DrawWave(dc, 5, kWater);
        dc.SetPen(wxPen(kSand));
        dc.SetBrush(wxBrush(kSand));
        dc.DrawRectangle(1, 10, 14, 5);
        break;
    case 1:  // flow parameters: a page with a wave
        DrawPage(dc);
        DrawWave(dc, 9, kWater);
        break;
    case 2:  // sediment parameters: a page with grains
        DrawPage(dc);
        dc.SetPen(wxPen(kSand));
        dc.SetBrush(wxBrush(kSand));
        for (const wxPoint& p : {wxPoint(6, 7), wxPoint(10, 8), wxPoint(7, 11), wxPoint(10, 12)})
            dc.DrawCircle(p, 1);
        break;
    case 3:  // boundary files: a page with lines
        DrawPage(dc);
        dc.SetPen(wxPen(kDark));
        for (int y = 6; y <= 12; y += 2)
            dc.DrawLine(5, y, 12, y);
        break;
    case 4:  // inlet or outlet: a node string between two nodes
        dc.SetPen(wxPen(kWater, 2));
        dc.DrawLine(3, 12, 12, 3);
        dc.SetPen(wxPen(kDark));
        dc.SetBrush(wxBrush(kDark));
        dc.DrawRectangle(1, 10, 4, 4);
        dc.DrawRectangle(10, 1, 4, 4);
        break;
    case 5: {  // chemical spill: a drop
        const wxPoint drop[] = {{8, 1}, {12, 8}, {12, 11}, {10, 14}, {6, 14}, {4, 11}, {4, 8}};
        dc.SetPen(wxPen(kSpill));
        dc.SetBrush(wxBrush(kSpill));
        dc.DrawPolygon(7, drop);
        break;
    }
    case 6:  // bed material: layers
        // Three bands of height 4 that touch at y = 3, 7 and 11, each darker than the one above:
        // red goes 190, 150, 110.
        for (int k = 0; k < 3; ++k) {
            const wxColour colour(190 - 40 * k, 140 - 30 * k, 60 - 10 * k);
            dc.SetPen(wxPen(colour));
            dc.SetBrush(wxBrush(colour));
            dc.DrawRectangle(1, 3 + 4 * k, 14, 4);
        }
        break;
    case 7: {  // run: a play sign
        const wxPoint play[] = {{4, 2}, {13, 8}, {4, 14}};
        dc.SetPen(wxPen(kRun));
        dc.SetBrush(wxBrush(kRun));
        dc.DrawPolygon(3, play);
        break;
    }
    default:  // a flow result: a page with a blue band
        DrawPage(dc);
        dc.SetPen(wxPen(kWater));
        dc.SetBrush(wxBrush(kWater));
        dc.DrawRectangle(5, 8, 7, 4);
        break;
    }
}

wxBitmap StepIcon(int index)
{
    wxBitmap bitmap(kIconSize, kIconSize, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    DrawIcon(dc, index);
    // The bitmap has to be released from the DC before it is returned and used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void EnableControl(wxWindow* parent, int id, bool enable)
{
    if (wxWindow* w = parent->FindWindow(id))
        w->Enable(enable);
}

}

// The caller owns the returned list and has to delete it or hand it over.
wxImageList* CreateWizardStepImages()
{
    auto* images = new wxImageList(kIconSize, kIconSize, true, 1);
    // Added in index order, with white as the mask colour, so the white background of each icon
    // does not show.
    for (int k = 0; k < wizard::kIconCount; ++k)
        images->Add(StepIcon(k), *wxWHITE);
    return images;
}

// Builds the controls, binds the handlers and fills the window. The model's counts should be set
// before this call, because it ends by building the first step list; false means no handler was
// bound.
bool CDLGORVA2DWizard::Create(wxWindow* parent)
{
    if (!CreateFromResource(parent, CWizardModel::kTemplateId))
        return false;
    m_list = dynamic_cast<wxListCtrl*>(FindWindow(CWizardModel::kStepList));
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnKindChange(); }, CWizardModel::kKindCombo);
    if (m_list) {
        // A click reaches the wizard as the change of the selection it makes.
        m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnStepClick(); });
        // Bound too, so that clearing the selection reaches the model as an empty set of rows.
        m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnStepClick(); });
        m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnStepDblClk(); });
    }
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBack(); }, CWizardModel::kBack);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNext(); }, CWizardModel::kNext);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    Bind(wxEVT_CHAR_HOOK, &CDLGORVA2DWizard::OnCharHook, this);
    OnInitDialog();
    return true;
}

// Columns are inserted before the rows, which write their text and status into columns 1 and 2.
// The kind is shown from the model, so a kind set earlier is kept.
void CDLGORVA2DWizard::OnInitDialog()
{
    if (m_list) {
        // AssignImageList gives the images to the control, which deletes them; SetImageList would
        // leave them to this class.
        m_list->AssignImageList(CreateWizardStepImages(), wxIMAGE_LIST_SMALL);
        int c = 0;
        for (const CWizardModel::Column& column : CWizardModel::Columns())
            m_list->InsertColumn(c++, column.title, column.centred ? wxLIST_FORMAT_CENTRE : wxLIST_FORMAT_LEFT,
                                 column.width);
    }
    Controls().SetItems(CWizardModel::kKindCombo, wizard::KindNames());
    Controls().SetState(CWizardModel::kKindCombo, m_model.m_kind);
    m_model.OnInitDialog();
    UpdateStepList();
}

// Rebuilds all rows from the case data and the model's counts. It is also called from outside when
// the case's data change, so it must work at any time after Create.
void CDLGORVA2DWizard::UpdateStepList()
{
    // Without a view the shared data serve; with neither, the window stays as it is.
    const CGlobalData* g = m_view ? &m_view->Global() : g_pGlobalData;
    if (!g)
        return;
    const std::vector<CWizardModel::Row> rows = m_model.UpdateStepList(*g);
    if (m_list) {
        // Deleting and inserting rows can send selection events. While this is set OnStepClick
        // ignores them, so that a half filled list does not change the model's step.
        m_filling = true;
        m_list->DeleteAllItems();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // The texts go to the index the control returns, which is the row's real place.
            const long item = m_list->InsertItem(static_cast<long>(r), rows[r].number, rows[r].icon);
            m_list->SetItem(item, 1, rows[r].text);
            m_list->SetItem(item, 2, rows[r].status);
        }
        m_filling = false;
    }
    ShowModel();
}

void CDLGORVA2DWizard::ShowInstruction()
{
    m_model.ShowInstruction();
    ShowModel();
}

// Copies the model to the controls without rebuilding the list. The button states come from the
// model alone, so a handler that changes the step has to call this afterwards.
void CDLGORVA2DWizard::ShowModel()
{
    if (auto* frame = dynamic_cast<wxStaticBox*>(FindWindow(CWizardModel::kInstructionFrame)))
        frame->SetLabel(m_model.m_instructionCaption);
    orva::LoadControls(m_model, Controls());
    EnableControl(this, CWizardModel::kBack, m_model.m_buttons.back);
    EnableControl(this, CWizardModel::kNext, m_model.m_buttons.next);
    EnableControl(this, wxID_OK, m_model.m_buttons.execute);
}

// Row indexes in ascending order, counted from 0; empty when nothing is selected or there is no
// list.
std::vector<int> CDLGORVA2DWizard::SelectedRows() const
{
    std::vector<int> rows;
    if (!m_list)
        return rows;
    // Starting at -1 includes row 0 in the search.
    for (long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = m_list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(item));
    return rows;
}

// Another kind has other steps, so the rows are rebuilt and not just the texts.
void CDLGORVA2DWizard::OnKindChange()
{
    m_model.OnKindChange(Controls().GetState(CWizardModel::kKindCombo));
    UpdateStepList();
}

void CDLGORVA2DWizard::OnStepClick()
{
    if (m_filling)
        return;
    m_model.OnStepClick(SelectedRows());
    ShowModel();
}

// The model decides whether the rows name a step to perform. The window is brought up to date
// before the view acts, since the step's command may open a window of its own.
void CDLGORVA2DWizard::OnStepDblClk()
{
    const bool perform = m_model.OnStepDblClk(SelectedRows());
    ShowModel();
    if (perform && m_view)
        m_view->OnWizardStep(CWizardModel::kFromStepList);
}

void CDLGORVA2DWizard::OnNext()
{
    m_model.OnNext();
    ShowModel();
}

void CDLGORVA2DWizard::OnBack()
{
    m_model.OnBack();
    ShowModel();
}

// Performs the model's current step and leaves the wizard open for the next one.
void CDLGORVA2DWizard::OnOK()
{
    if (m_view)
        m_view->OnWizardStep(CWizardModel::kFromExecute);
}

void CDLGORVA2DWizard::OnCancel()
{
    EndDialog(wxID_CANCEL);
}

// Enter is consumed here by not calling Skip, so it neither presses the default button nor
// activates a row; other keys pass on as usual.
void CDLGORVA2DWizard::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
        return;
    event.Skip();
}

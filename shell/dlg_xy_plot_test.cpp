/*
 * Builds a sheet dialog that can unfold a graph of its data. The constructor creates the graph,
 * puts it in the dialog's placeholder and folds that part away. The button then runs OnPlot, which
 * flips the fold state, reads the model's plot data and fills the graph again from nothing.
 */
#include "shell/dlg_xy_plot_test.h"

#include <wx/button.h>
#include <wx/sizer.h>

CDLGXYPLOTTEST::CDLGXYPLOTTEST(wxWindow* parent, CSpreadSheetModel& model)
    : CSheetEditorDialog(model), m_spread(model)
{
    // On failure m_graph stays null and the button is not bound, so OnPlot must not be called on
    // such a dialog.
    if (!CreateFromResource(parent, CSpreadSheetModel::kTemplateId))
        return;
    SetTitle(wxString(m_spread.Caption()));
    m_graph = new CDGraph2DQOR_64;
    m_graph->Create("", "", 0, wxRect(0, 0, 300, 250), this, wxID_ANY);
    AttachControl(CSpreadSheetModel::kGraph, m_graph);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPlot(); }, CSpreadSheetModel::kPlot);
    SetUpSheet({CSpreadSheetModel::kGrid, CSpreadSheetModel::kCreate, CSpreadSheetModel::kCopy,
                CSpreadSheetModel::kPaste},
               0xFFFFFF);
    ShowPlotPart(false);
    CentreOnParent();
}

void CDLGXYPLOTTEST::ShowPlotPart(bool shown)
{
    // The layout leaves 12 pixels right of the group box under the grid, so the dialog
    // fitted without the graph is the narrow one.
    m_plotShown = shown;
    FindWindow(CSpreadSheetModel::kPlot)->SetLabel(shown ? "Close Plot <<" : "Plot >>");
    m_graph->GetParent()->Show(shown);  // the placeholder that holds the graph
    SetMinSize(wxDefaultSize);
    // Comes after the Show above, because the sizer leaves hidden windows out of the size it fits.
    GetSizer()->SetSizeHints(this);
    Layout();
}

void CDLGXYPLOTTEST::OnPlot()
{
    ShowPlotPart(!m_plotShown);
    bool countChanged = false;
    const CSpreadSheetModel::PlotData data = m_spread.ReadPlotData(countChanged);
    if (countChanged)
        orva::LoadControls(m_model, Controls());
    const int n = static_cast<int>(data.x.size());
    // Cleared first, so that a Value-2 drawn earlier does not remain when the sheet now has two
    // columns: 2 gives Value-1 alone, 3 gives both.
    m_graph->RemoveAllSeries();
    m_graph->SetSeriesData(L"Value-1", 0, n, data.x.data(), data.y1.data());
    if (m_spread.DataColumns() > 2)
        m_graph->SetSeriesData(L"Value-2", 1, n, data.x.data(), data.y2.data());
    m_graph->SetTitle(m_spread.Caption());
    m_graph->SetXAxisTitle(m_spread.XLabel());
    m_graph->SetYAxisTitle(m_spread.YLabel());
    m_graph->SetY2AxisTitle(L"");
    m_graph->SetSeriesStyle(0, 0);
    m_graph->SetSeriesLineColor(0, 0xFF0000);  // blue, as a Windows RGB value
    m_graph->SetPlotSwitch1(1);
    m_graph->SetPlotSwitch2(1);
    m_graph->SetPlotSwitch3(1);
    m_graph->SetPlotSwitch4(1);
    m_graph->SetPlotSwitch5(1);
    m_graph->SetPlotSwitch6(1);
    m_graph->SetPlotSwitch7(2);
    m_graph->Redraw();
}

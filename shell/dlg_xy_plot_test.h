#pragma once
// The "Spread Sheet" time-series editor (dialog 387) over a CSpreadSheetModel: the grid,
// the count box, Copy, Paste, Create, "Plot >>" with the graph beside the grid, OK.
// Commands open it through orva::RunDialog(model) (installed by InstallShellDialogs).
#include "datastore/spread_sheet_model.h"
#include "shell/dgraph2dqor_64.h"
#include "shell/sheet_editor_dialog.h"

class CDLGXYPLOTTEST : public CSheetEditorDialog {
public:
    CDLGXYPLOTTEST(wxWindow* parent, CSpreadSheetModel& model);

    CDGraph2DQOR_64* Graph() const { return m_graph; }
    bool PlotShown() const { return m_plotShown; }

    void OnPlot();

private:
    void ShowPlotPart(bool shown);

    CSpreadSheetModel& m_spread;
    CDGraph2DQOR_64* m_graph = nullptr;
    bool m_plotShown = true;
};

// The view's side of showing the current variable: the view's state handed to the
// displayed-variable operation, the XY plot as its cross-section plot, and the redraw.
#include "datastore/case_data.h"
#include "playback/ui/history_player_dialog.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "render/view/displayed_variable.h"

#include "shell/bar_controls.h"
#include "shell/dgraph2dqor_64.h"
#include "shell/graph_section_plot.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/slider_tool_bar.h"
#include "shell/xy_plot_bar.h"

void CORVA_GUIView::ApplyDisplayVariable()
{
    if (!m_renderer)
        return;
    // A flow history shown under the Global range needs its history-wide ranges.
    if (m_historyRangeMode == 1 && Global().m_flowResultState == 4)
        if (CFFOrva2d_eem* manager = CaseManager())
            manager->ScanFlowHistoryRanges();
    DisplayVariableView state;
    state.historyRangeMode = m_historyRangeMode;
    state.xyPlotType = m_xyPlotType;
    state.sectionDirection = m_sectionDirection;
    state.xAxisDistance = m_xAxisDistance;
    state.planeOrientation = m_planeOrientation;
    state.planePositions = {m_planePositionIJ, m_planePositionJK, m_planePositionKI};
    state.planeSlots = {&m_planeIJ, &m_planeJK, &m_planeKI};
    state.planeSelection = g_planeCombo ? g_planeCombo->GetSelection() : -1;

    DisplayedField shown{m_current2dPlane, m_displayedField, m_currentValues, m_displayedMin, m_displayedMax};
    std::unique_ptr<GraphSectionPlot> plot;
    if (m_mainFrame && m_mainFrame->XYPlotBar())
        plot = std::make_unique<GraphSectionPlot>(m_mainFrame->XYPlotBar()->Graph());
    const DisplayVariableResult result =
        ::ApplyDisplayVariable(Global(), *m_wareHouse, *m_renderer, state, plot.get(), shown);
    m_current2dPlane = shown.current2dPlane;
    m_displayedField = shown.field;
    m_currentValues = shown.values;
    m_displayedMin = shown.min;
    m_displayedMax = shown.max;
    // The range a new history player starts from.
    m_displayRangeMin = shown.min;
    m_displayRangeMax = shown.max;
    ShowLegendRangeInPlayer();
    if (result.variableBoxSet && g_legendTitleEdit) {
        g_legendTitleEdit->ChangeValue(result.variableBox);
        FitSliderBarOf(g_legendTitleEdit);
    }
    if (result.redraw)
        OnDraw();
    RefreshXYPlotSection();
    RefreshPointInfo();
}

void CORVA_GUIView::ShowLegendRangeInPlayer()
{
    // An open player's Min and Max say what the legend spans now: a frame's own range or
    // the history's, for whatever variable the frame, the radio or the tree put on show.
    if (CDLGHistoryEditor* player = HistoryPlayer())
        if (const CGLPlotLegend* legend = m_renderer ? m_renderer->Legend() : nullptr)
            player->Model().ShowRange(legend->m_minimum, legend->m_maximum);
}

void CORVA_GUIView::TakeTypedRangeIntoPlayer(double minimum, double maximum)
{
    if (CDLGHistoryEditor* player = HistoryPlayer(); player && minimum <= maximum) {
        player->Model().TakeCustomizedRange(minimum, maximum);
        m_historyRangeMode = player->Model().m_rangeMode;
        m_displayRangeMin = minimum;
        m_displayRangeMax = maximum;
    }
}

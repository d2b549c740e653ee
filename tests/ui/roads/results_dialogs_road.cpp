// The road of the windows a user opens over a run's results, on a copy of the example
// through the real frame: the chooser of Flow Final File, every page of the "Display
// Options" sheet, "Tabular Data", the probe on a node, the history player, the shape
// exporter, the cell size of a grid export and the XY plot's bars. Each shows every label, each list's chosen entry and each read-only box's value
// whole, and no button over another, as the toolkit draws them at its default font.
#include <gtest/gtest.h>

#include <string>

#include "gis/cell_size_model.h"
#include "gis/shape_exporter_model.h"
#include "gis/ui/dlg_input.h"
#include "gis/ui/shape_dialogs.h"
#include "platform/paths.h"
#include "playback/result_chooser_model.h"
#include "playback/ui/result_choosers.h"
#include "playback/ui/table_data_dialog.h"
#include "shell/slider_tool_bar.h"
#include "shell/xy_plot_bar.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_texts.h"

namespace {

constexpr int kFlowFinalFile = 32776, kTabularData = 32845, kProbe = 32966, kXYPlotView = 32853,
              kExportShapes = 33098, kExportAsciiGrid = 33122;

using ResultsDialogsRoad = WindowTextChecks<RoadRunTest>;

}

TEST_F(ResultsDialogsRoad, EveryWindowOverTheResultsShowsItsTextsWhole)
{
    Step("final result from the tree", [&] { OpenRunResultFromTheTree(); });
    Step("the chooser of Flow Final File", [&] {
        ExpectDialogTextsWhole<CResultChooserModel>(kFlowFinalFile, "the chooser", [&](CResultChooserModel& m) {
            return new CSelectFlowResults(frame, m);
        });
    });
    Step("every page of the Display Options sheet", [&] { ExpectDisplayOptionsTextsWhole(); });
    Step("Tabular Data", [&] { ExpectModalTextsWhole(kTabularData, "Tabular Data"); });
    Step("a node probed", [&] {
        Command(kProbe);
        ASSERT_NE(view->m_probeDialog, nullptr);
        Click(10, 80);
        ExpectTextsWhole(*view->m_probeDialog, "the probe");
    });
    Step("the history from the tree, in its player", [&] {
        OpenHistoryFromTheTree();
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        ExpectTextsWhole(*view->HistoryPlayer(), "the player");
    });
    Step("the shape exporter and the cell size of a grid export", [&] {
        ASSERT_TRUE(orva::MakeDirectories(folder / "shapes"));
        seams.fileChooser.QueueResult({orva::Widen(folder / "shapes/reach.SHP")});
        ExpectDialogTextsWhole<CShapeExporterModel>(kExportShapes, "the shape exporter", [&](CShapeExporterModel& m) {
            return new CDLGShapeExporter(frame, m);
        });
        ShowVariable(L"Water Depth");
        seams.fileChooser.QueueResult({orva::Widen(folder / "depth.asc")});
        ExpectDialogTextsWhole<CCellSizeModel>(kExportAsciiGrid, "the cell size",
                                               [&](CCellSizeModel& m) { return new CDLGInput(frame, m); });
    });
    Step("the XY plot's bars", [&] {
        Command(kXYPlotView);
        ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kXYPlotBar));
        ExpectTextsWhole(*frame->XYPlotBar(), "the XY plot");
        ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kXYPlotSliderBar));
        ExpectTextsWhole(*frame->XYPlotSliderBar(), "the XY plot's slider bar");
    });
}

// The road of the windows a user opens over a run's results, on a copy of the example
// through the real frame: the chooser of Flow Final File, every page of the "Display
// Options" sheet, "Tabular Data", the probe on a node, the history player and the XY plot's
// bars. Each shows every label, each list's chosen entry and each read-only box's value
// whole, and no button over another, as the toolkit draws them at its default font.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "playback/result_chooser_model.h"
#include "playback/ui/result_choosers.h"
#include "playback/ui/table_data_dialog.h"
#include "shell/ps_display_pmt.h"
#include "shell/slider_tool_bar.h"
#include "shell/xy_plot_bar.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/whole_texts.h"

namespace {

constexpr int kFlowFinalFile = 32776, kTabularData = 32845, kDisplayOptions = 32960, kProbe = 32966,
              kXYPlotView = 32853;

class ResultsDialogsRoad : public RoadRunTest {
protected:
    // `window` as the screen shows it: no text of it is cut.
    static void ExpectTextsWhole(wxWindow& window, const std::string& what)
    {
        orva::test::PumpEvents(2);
        std::vector<std::string> faults;
        orva::test::CutTextFaults(window, faults);
        orva::test::OverlappingButtonFaults(window, faults);
        for (const std::string& fault : faults)
            ADD_FAILURE() << what << ": " << fault;
    }
    // The window `make` makes of the dialog `command` asks for, shown as the user sees it.
    template <class Model>
    void ExpectDialogTextsWhole(int command, const std::string& what, const std::function<wxDialog*(Model&)>& make,
                                const std::function<void(wxDialog&)>& look = {})
    {
        orva::ScriptedDialog<Model> user([&](Model& model) {
            wxDialog* window = make(model);
            window->Show();
            orva::test::PumpEvents(2);
            if (look)
                look(*window);
            else
                ExpectTextsWhole(*window, what);
            window->Destroy();
            orva::test::PumpEvents(1);
            return orva::kDialogCancel;
        });
        Command(command);
        EXPECT_EQ(user.Runs(), 1) << what;
    }
    // The modal dialog `command` opens, looked at while it is shown and closed.
    void ExpectModalTextsWhole(int command, const std::string& what)
    {
        bool shown = false;
        wxTheApp->CallAfter([&] {
            for (wxWindow* top : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal()) {
                    shown = true;
                    ExpectTextsWhole(*dialog, what);
                    dialog->EndModal(wxID_CANCEL);
                    return;
                }
        });
        Command(command);
        EXPECT_TRUE(shown) << what << " was not shown";
    }
};

}

TEST_F(ResultsDialogsRoad, EveryWindowOverTheResultsShowsItsTextsWhole)
{
    Step("final result from the tree", [&] { OpenRunResultFromTheTree(); });
    Step("the chooser of Flow Final File", [&] {
        ExpectDialogTextsWhole<CResultChooserModel>(kFlowFinalFile, "the chooser", [&](CResultChooserModel& m) {
            return new CSelectFlowResults(frame, m);
        });
    });
    Step("every page of the Display Options sheet", [&] {
        ExpectDialogTextsWhole<DisplayOptionsRequest>(
            kDisplayOptions, "Display Options",
            [&](DisplayOptionsRequest& request) { return new CPSDisplayPmt(frame, request); },
            [](wxDialog& window) {
                auto& sheet = dynamic_cast<CPSDisplayPmt&>(window);
                for (int i = 0; i < sheet.PageCount(); ++i) {
                    ASSERT_TRUE(sheet.SetActivePage(i));
                    ExpectTextsWhole(*sheet.Page(i), "the page " + sheet.Page(i)->Caption().utf8_string());
                }
            });
    });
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
    Step("the XY plot's bars", [&] {
        Command(kXYPlotView);
        ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kXYPlotBar));
        ExpectTextsWhole(*frame->XYPlotBar(), "the XY plot");
        ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kXYPlotSliderBar));
        ExpectTextsWhole(*frame->XYPlotSliderBar(), "the XY plot's slider bar");
    });
}

// The "XY Plot" bar driven through the real window: the example opened sets up sections of
// constant I, the slider, the radios, the plot-type combo and the menu commands redraw the
// plot widget.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "datastore/case_data.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "render/mesh_plane.h"
#include "shell/bar_controls.h"
#include "shell/slider_tool_bar.h"
#include "shell/my_tree.h"
#include "shell/tree_view_bar.h"
#include "shell/whole_text.h"
#include "shell/xy_plot_bar.h"
#include "shell/xy_plot_ctrl.h"
#include "playback/history_player_model.h"
#include "playback/ui/history_player_dialog.h"
#include "tests/support/result_files.h"
#include "tests/support/tree_search.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_player_steps.h"

namespace {

// What the plot shows, read back as pixels: the plot painted into a bitmap of its size.
int PixelsOfColour(const XYPlotCtrl& plot, std::uint32_t bgr)
{
    const wxSize size(600, 300);
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        plot.Render(dc, size);
    }
    const wxImage image = bitmap.ConvertToImage();
    const int r = bgr & 0xFF, g = bgr >> 8 & 0xFF, b = bgr >> 16 & 0xFF;
    int count = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            count += image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
    return count;
}

class XYPlotBarTest : public ExampleViewTest {
protected:
    const XYPlotModel& Plot() { return frame->XYPlotBar()->Graph().Model(); }
    // A series by name, the base series (the section at the slider) aside.
    const XYPlotSeries* Named(const std::wstring& name)
    {
        for (const XYPlotSeries& s : Plot().Series())
            if (!s.base && s.name == name)
                return &s;
        return nullptr;
    }
    // The plot shows one section, `name`, with a value at each of its `points` nodes.
    void ExpectOneSection(const std::wstring& name, int points)
    {
        ASSERT_EQ(Plot().Series().size(), 1u) << "only the section at the slider is drawn";
        const XYPlotSeries& shown = Plot().Series()[0];
        EXPECT_EQ(shown.name, name);
        ASSERT_EQ(shown.y.size(), static_cast<std::size_t>(points));
        for (double y : shown.y)
            EXPECT_TRUE(std::isfinite(y)) << name;
    }
    // `series` draws line I = n of what the view shows now: its values, and along X the node
    // number or the distance along the line.
    void ExpectLineOfTheShownValues(const XYPlotSeries* series, int n, const std::string& when)
    {
        ASSERT_NE(series, nullptr) << when;
        const CWHStructuredMesh* mesh =
            view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(view->Global().m_projectKey);
        const int I = mesh->GetI(), J = mesh->GetJ();
        ASSERT_EQ(series->y.size(), static_cast<std::size_t>(J)) << when;
        double along = 0;
        for (int j = 0; j < J; ++j) {
            const int node = (n - 1) + j * I;
            if (j > 0 && view->m_xAxisDistance == 1) {
                const CWHMeshNode* a = mesh->GetNode(node - I);
                const CWHMeshNode* b = mesh->GetNode(node);
                along += std::hypot(b->m_x - a->m_x, b->m_y - a->m_y);
            }
            const auto at = static_cast<std::size_t>(j);
            EXPECT_DOUBLE_EQ(series->y[at], view->m_currentValues[node]) << when << ", " << series->name << ", j " << j;
            EXPECT_NEAR(series->x[at], view->m_xAxisDistance == 1 ? along : j, 1e-9) << when << ", j " << j;
        }
    }
    void Notify(wxControl* control, wxEventType type, int value)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(value);
        control->GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(2);
    }
};

TEST_F(XYPlotBarTest, SectionsHydrographsAndMessagesThroughTheBar)
{
    CWHStructuredMesh* mesh = view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(view->Global().m_projectKey);
    ASSERT_NE(mesh, nullptr);
    const int I = mesh->GetI(), J = mesh->GetJ();

    // The project open set up the sections of constant I and drew section 1 alone.
    ASSERT_EQ(g_xyDataTypeCombo->GetCount(), 14u);
    EXPECT_EQ(g_xyDataTypeCombo->GetString(1), "Flow Hydrograph");
    EXPECT_EQ(g_xySlider->GetMax(), I);
    EXPECT_TRUE(g_xyIRadio->GetValue());
    EXPECT_EQ(g_xyPositionEdit->GetValue(), "1");
    ExpectOneSection(L"CS I = 1", J);
    EXPECT_EQ(Named(L"CS I = " + std::to_wstring(I)), nullptr);
    EXPECT_EQ(Plot().Title(), view->Global().m_scalarVariable + L" in I Direction: CS I = 1");
    const int redraws = view->m_crossSectionCount;
    EXPECT_GE(redraws, 1);
    EXPECT_TRUE(Enabled(32856));
    EXPECT_TRUE(Enabled(32860));
    EXPECT_TRUE(Enabled(32879));
    EXPECT_FALSE(Checked(32879));
    EXPECT_EQ(g_xyIRadio->GetToolTipText(), "Select I Cross Section");
    EXPECT_EQ(g_xyMcsRadio->GetToolTipText(), "Select K Cross Section");

    // A slider move replaces the section, through the position edit.
    g_xySlider->SetValue(5);
    Notify(g_xySlider, wxEVT_SLIDER, 5);
    EXPECT_EQ(g_xyPositionEdit->GetValue(), "5");
    ExpectOneSection(L"CS I = 5", J);
    EXPECT_EQ(frame->XYPlotSliderBar()->m_sliderPosition, 5);
    EXPECT_EQ(view->m_crossSectionCount, redraws + 1);
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->m_rangeI1, 5);
    EXPECT_EQ(plane->m_rangeJ2, J);
    EXPECT_EQ(plane->m_showPointMarkers, 0);  // on only while the view drew

    // Add and delete the fixed section at the slider; the X-axis toggle.
    Command(32860);
    ASSERT_NE(Named(L"CS I = 5"), nullptr);
    Command(32861);
    EXPECT_EQ(Named(L"CS I = 5"), nullptr);
    Command(32860);
    ASSERT_NE(Named(L"CS I = 5"), nullptr);
    Command(32879);
    EXPECT_TRUE(Checked(32879));
    EXPECT_DOUBLE_EQ(Plot().Series()[0].x.back(), [&] {
        double d = 0;
        for (int j = 1; j < J; ++j) {
            const CWHMeshNode* a = mesh->GetNode(4 + (j - 1) * I);
            const CWHMeshNode* b = mesh->GetNode(4 + j * I);
            d += std::hypot(b->m_x - a->m_x, b->m_y - a->m_y);
        }
        return d;
    }());
    Command(32879);

    // The "J" radio sets up the other direction: the I sections, the fixed one too, go.
    g_xyJRadio->SetValue(true);
    Notify(g_xyJRadio, wxEVT_RADIOBUTTON, 1);
    EXPECT_EQ(g_xySlider->GetMax(), J);
    ExpectOneSection(L"CS J = 1", I);
    EXPECT_EQ(Plot().XAxisTitle(), L"Node Number in I Direction");
    g_xySlider->SetValue(3);
    Notify(g_xySlider, wxEVT_SLIDER, 3);
    ExpectOneSection(L"CS J = 3", I);
    // And back to I: one I section again, none of the J ones.
    g_xyIRadio->SetValue(true);
    Notify(g_xyIRadio, wxEVT_RADIOBUTTON, 1);
    ExpectOneSection(L"CS I = 1", J);
    g_xyJRadio->SetValue(true);
    Notify(g_xyJRadio, wxEVT_RADIOBUTTON, 1);
    ExpectOneSection(L"CS J = 1", I);

    // A flow hydrograph while no boundary string has one: the plot empties and says why.
    view->FillXYPlotTypes();
    ASSERT_EQ(view->m_hydrographStringCount, 0);
    g_xyDataTypeCombo->SetSelection(1);
    Notify(g_xyDataTypeCombo, wxEVT_CHOICE, 1);
    EXPECT_EQ(seams.messageBox.Texts(),
              std::vector<std::wstring>{L"No flow hydrograph is available!\nNo boundary string is an inlet, or an "
                                        L"outlet with a water level or a stage hydrograph."});
    EXPECT_TRUE(Plot().Series().empty());
    seams.messageBox.Clear();
    g_xyDataTypeCombo->SetSelection(0);
    Notify(g_xyDataTypeCombo, wxEVT_CHOICE, 0);
    g_xyJRadio->SetValue(true);
    Notify(g_xyJRadio, wxEVT_RADIOBUTTON, 1);

    // Flow hydrographs of a constant inlet, with the time marker at the shown result.
    CWHBndNodeStringSet* strings = view->m_wareHouse->GetDataSet(0)->GetNodeStringSetById(0);
    ASSERT_NE(strings, nullptr);
    CWHBndNodeString* inlet = strings->AddString();
    inlet->m_kind = 1;
    inlet->m_flowType = 2;
    inlet->m_value = 42.0;
    view->FillXYPlotTypes();
    EXPECT_EQ(view->m_hydrographStringCount, 1);
    g_xyDataTypeCombo->SetSelection(1);
    Notify(g_xyDataTypeCombo, wxEVT_CHOICE, 1);
    EXPECT_FALSE(g_xySlider->IsEnabled());
    const XYPlotSeries* flow = Named(L"Discharge Hydrograph");
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->y, (std::vector<double>{42.0, 42.0}));
    EXPECT_EQ(Plot().Title(), L"Hydrograph");
    EXPECT_EQ(Plot().TimeMarker(), view->m_currentTime);
    EXPECT_FALSE(Enabled(32856));

    // No chemical strings: the message, and the plot keeps nothing new.
    const int before = view->m_crossSectionCount;
    g_xyDataTypeCombo->SetSelection(3);
    Notify(g_xyDataTypeCombo, wxEVT_CHOICE, 3);
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{L"No chemical hydrograph is available!"});
    EXPECT_EQ(view->m_crossSectionCount, before);

    // Back to cross sections: I sections again, the slider on.
    g_xyDataTypeCombo->SetSelection(0);
    Notify(g_xyDataTypeCombo, wxEVT_CHOICE, 0);
    EXPECT_TRUE(g_xySlider->IsEnabled());
    EXPECT_TRUE(g_xyIRadio->GetValue());
    EXPECT_EQ(Plot().Series()[0].name, L"CS I = 1");
}

// View > XY Plot View shows the slider's section with its line at once; a kept section
// takes the palette's next colour and the legend and title name both; Delete says what it
// did; a typed number moves the slider; the axes carry their units; a variable clicked in
// the tree is plotted at once.
TEST_F(XYPlotBarTest, TheFirstPictureHasItsLineAndKeptSectionsTheirOwnColours)
{
    CWHStructuredMesh* mesh = view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(view->Global().m_projectKey);
    ASSERT_NE(mesh, nullptr);
    const int J = mesh->GetJ();
    const XYPlotCtrl& plot = *frame->XYPlotBar()->Graph().Plot();
    constexpr std::uint32_t kBlue = 0xFF0000, kRed = 0x0000FF;

    Command(CMainFrame::kCmdXYPlotView);
    ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kXYPlotBar));
    // Its window beside the view, not over the mesh.
    ASSERT_NE(frame->Aui().GetPane("XYPlot").frame, nullptr);
    orva::test::ExpectBesideTheView(*view, *frame->Aui().GetPane("XYPlot").frame);
    ExpectOneSection(L"CS I = 1", J);
    EXPECT_GT(PixelsOfColour(plot, kBlue), 50) << "the section's line is drawn";
    EXPECT_EQ(Plot().XAxisTitle(), L"Node Number in J Direction");
    EXPECT_NE(Plot().YAxisTitle().find(L"(m)"), std::wstring::npos) << orva::Narrow(Plot().YAxisTitle());

    // Section 5 kept, the slider on to 9: two lines of two colours, both in the legend.
    g_xySlider->SetValue(5);
    Notify(g_xySlider, wxEVT_SLIDER, 5);
    Command(32860);
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"CS I = 5 kept in the plot");
    g_xySlider->SetValue(9);
    Notify(g_xySlider, wxEVT_SLIDER, 9);
    const XYPlotSeries* kept = Named(L"CS I = 5");
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(Plot().Series()[0].lineColourSet);
    EXPECT_EQ(Plot().Series()[0].lineColour, kBlue);
    EXPECT_EQ(kept->lineColour, kRed);
    EXPECT_EQ(Plot().GetSwitch(XYPlotModel::kLegend), 1);
    EXPECT_EQ(Plot().Title(), view->Global().m_scalarVariable + L" in I Direction: CS I = 9; kept CS I = 5");
    EXPECT_GT(PixelsOfColour(plot, kBlue), 50);
    EXPECT_GT(PixelsOfColour(plot, kRed), 50);

    // Delete on a section not kept says so; on the kept one takes it out.
    Command(32861);
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"CS I = 9 is not kept in the plot: nothing to delete");
    ASSERT_NE(Named(L"CS I = 5"), nullptr);

    // A number typed into the box and Enter: the slider goes there.
    g_xyPositionEdit->SetValue("5");
    orva::test::PumpEvents(1);
    EXPECT_EQ(g_xySlider->GetValue(), 9) << "not before Enter";
    wxCommandEvent enter(wxEVT_TEXT_ENTER, g_xyPositionEdit->GetId());
    enter.SetEventObject(g_xyPositionEdit);
    g_xyPositionEdit->GetEventHandler()->ProcessEvent(enter);
    orva::test::PumpEvents(2);
    EXPECT_EQ(g_xySlider->GetValue(), 5);
    EXPECT_EQ(Plot().Series()[0].name, L"CS I = 5");
    Command(32861);
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"CS I = 5 taken out of the plot");
    EXPECT_EQ(Named(L"CS I = 5"), nullptr);
    EXPECT_EQ(Plot().Title(), view->Global().m_scalarVariable + L" in I Direction: CS I = 5");
    g_xyPositionEdit->SetValue("400");
    g_xyPositionEdit->GetEventHandler()->ProcessEvent(enter);
    orva::test::PumpEvents(2);
    EXPECT_EQ(g_xySlider->GetValue(), g_xySlider->GetMax()) << "kept in the slider's range";

    // Another variable clicked in the tree: the plot shows it at once.
    CMyTree& variables = frame->VariableViewBar()->Tree();
    const orva::TreeItem item = orva::test::FindTreeItem(variables.Control(), L"Initial Water Surface");
    ASSERT_NE(item, orva::kTreeNone);
    variables.ClickLabel(orva::WxTreeControl::Id(item));
    orva::test::PumpEvents(2);
    ASSERT_EQ(view->Global().m_scalarVariable, L"Initial Water Surface");
    const int I = mesh->GetI(), n = g_xySlider->GetValue();
    const XYPlotSeries& shown = Plot().Series()[0];
    ASSERT_EQ(shown.y.size(), static_cast<std::size_t>(J));
    for (int j = 0; j < J; ++j)
        EXPECT_DOUBLE_EQ(shown.y[static_cast<std::size_t>(j)], view->m_currentValues[(n - 1) + j * I]) << j;
    EXPECT_EQ(Plot().Title().rfind(L"Initial Water Surface in I Direction", 0), 0u);
}


// The slider bar stands whole when it is shown: its plot-type list as wide as its longest
// entry and every control in the bar's room, whether the project was opened while the bar
// was hidden (at the start) or while it showed.
TEST_F(XYPlotBarTest, TheShownSliderBarStandsWhole)
{
    CSliderToolBarForXYPlot* bar = frame->XYPlotSliderBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->IsShown()) << "the bar is hidden while the project opens at the start";
    const struct {
        const char* when;
        bool reopen;
    } cases[] = {{"shown after the open", false}, {"open again while shown", true}};
    for (const auto& c : cases) {
        if (c.reopen)
            ASSERT_TRUE(OpenThroughTheDocument(ProjectGeometry()));
        else
            Command(CMainFrame::kCmdXYPlotView);
        orva::test::PumpEvents(2);
        ASSERT_TRUE(bar->IsShownOnScreen()) << c.when;
        ASSERT_EQ(g_xyDataTypeCombo->GetCount(), 14u) << c.when;
        EXPECT_GE(g_xyDataTypeCombo->GetSize().x, WholeTextSize(*g_xyDataTypeCombo).x) << c.when;
        const wxRect room(wxPoint(0, 0), bar->GetClientSize());
        const std::pair<const char*, wxWindow*> controls[] = {
            {"type list", g_xyDataTypeCombo}, {"I", g_xyIRadio},     {"J", g_xyJRadio},
            {"MCS", g_xyMcsRadio},            {"slider", g_xySlider}, {"position", g_xyPositionEdit}};
        for (const auto& [name, control] : controls) {
            EXPECT_TRUE(control->IsShown()) << c.when << ": " << name;
            EXPECT_TRUE(room.Contains(control->GetRect())) << c.when << ": " << name << " lies outside the bar";
        }
    }
}

// A kept section shows the frame on screen, as the section at the slider does: after every
// step of the history player, a play, a load and a variable clicked in the tree, and on the
// X axis in force.
TEST_F(XYPlotBarTest, KeptSectionsShowTheFrameOnScreen)
{
    namespace r = orva::test::results;
    auto writeHistory = [&](float rise) {
        r::FlowHistory history;
        history.nodes = MeshNodeTypes();
        history.window = r::Window::Whole(history.nodes);
        history.values = [rise](int f, int i, int j) {
            return r::FlowValues{0.1f * float(f), 0.1f, 0.01f, 3.0f + rise * float(f) + 0.01f * float(i + j), 1.0f,
                                 0.2f, 0.3f, 0};
        };
        r::WriteFrames(CaseFile(".his"), 4, [&](int f) { return history.Frame(f); });
    };
    writeHistory(0.25f);
    view->LoadDataFile(2, orva::Widen(CaseFile(".his")), 4);
    Command(32778);
    CDLGHistoryEditor* player = view->HistoryPlayer();
    ASSERT_NE(player, nullptr);
    Command(CMainFrame::kCmdXYPlotView);

    g_xySlider->SetValue(5);
    Notify(g_xySlider, wxEVT_SLIDER, 5);
    Command(32860);
    g_xySlider->SetValue(9);
    Notify(g_xySlider, wxEVT_SLIDER, 9);
    auto expectShownFrame = [&](const std::string& when) {
        EXPECT_EQ(Plot().Series()[0].name, L"CS I = 9") << when;
        ExpectLineOfTheShownValues(&Plot().Series()[0], 9, when);
        ExpectLineOfTheShownValues(Named(L"CS I = 5"), 5, when);
        EXPECT_NE(Plot().Title().find(L"CS I = 9; kept CS I = 5"), std::wstring::npos) << when;
    };
    expectShownFrame("frame 1");
    const double first = view->m_currentValues[4];

    struct Step {
        const char* when;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"Next", [&] { orva::test::PressPlayerTool(*player, CHistoryPlayerModel::kNextFrame); }},
        {"Play to the last frame", [&] { orva::test::PressPlayerTool(*player, CHistoryPlayerModel::kPlayFrame); }},
        {"First", [&] { orva::test::PressPlayerTool(*player, CHistoryPlayerModel::kFirstFrame); }},
        {"Next again", [&] { orva::test::PressPlayerTool(*player, CHistoryPlayerModel::kNextFrame); }},
        {"another history loaded", [&] {
             writeHistory(-0.5f);
             view->LoadDataFile(2, orva::Widen(CaseFile(".his")), 4);
         }},
        {"the distance along the line on X", [&] { Command(32879); }},
        {"Next on the distance axis", [&] { orva::test::PressPlayerTool(*player, CHistoryPlayerModel::kNextFrame); }},
        {"another variable clicked", [&] { ShowVariable(L"Initial Water Surface"); }},
    };
    std::vector<double> seen{first};
    for (const Step& step : steps) {
        step.act();
        seen.push_back(view->m_currentValues[4]);
        expectShownFrame(step.when);
    }
    // The steps did show other values each time, so a section kept from an earlier frame
    // would have been seen.
    EXPECT_NE(seen[1], seen[0]);
    EXPECT_NE(seen[2], seen[1]);
    EXPECT_NE(seen[3], seen[2]);
    EXPECT_NE(seen[5], seen[4]);
    EXPECT_EQ(view->m_xAxisDistance, 1);
}

}

// The road of a user on a screen at any scale (this road runs at scale 1 and, with GDK_SCALE=2,
// on a screen twice as large, so the window's logical size is the same): the real pointer
// moved and clicked over nodes of the example names the node under it in the status bar's
// readout, in the Probe window and as the ends of a node string, a pan drag carries the
// node under the pointer along and a zoom box ends at the nodes it was drawn between; the
// view's texts (title, time, legend and axis labels) stand as tall beside the window's menus
// at both scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>
#include <regex>
#include <string>
#include <utility>

#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "boundary/boundary_sheet_request.h"
#include "playback/result_chooser_model.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "render/gl_text.h"
#include "render/plot_axes.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "shell/main_status_bar.h"
#include "tests/support/example_run.h"
#include "tests/ui/roads/road_frame_sizes.h"
#include "tests/ui/roads/road_view.h"

namespace {

constexpr int kProbe = 32966, kAddNodeString = 32904, kDeleteNodeString = 32907, kZoomBox = 32771, kPanTool = 32772,
              kZoomFull = 32773;
constexpr int kProbeIBox = 1856, kProbeJBox = 1857;

struct Node {
    int i = -1, j = -1;  // 1-based, as the program names them
    bool operator==(const Node&) const = default;
};

std::string Named(const Node& n)
{
    return "I = " + std::to_string(n.i) + ", J = " + std::to_string(n.j);
}

class DesktopScaleRoad : public RoadViewTest {
protected:
    void SetUp() override
    {
        RoadViewTest::SetUp();
        if (HasFatalFailure())
            return;
        scale = view->GetContentScaleFactor();
        std::printf("content scale factor %.2f, screen %d x %d (logical)\n", scale, wxGetDisplaySize().GetWidth(),
                    wxGetDisplaySize().GetHeight());
        // The same logical size at every scale: the same logical point lies over the same node.
        const wxSize size(1400, 1000);
        if (frame->IsMaximized()) {
            frame->Maximize(false);
            ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return !frame->IsMaximized(); }));
        }
        frame->SetSize(size);
        ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return frame->GetSize() == size; }))
            << "size " << frame->GetSize().GetWidth() << " x " << frame->GetSize().GetHeight();
    }

    // Where the user sees node (i, j) (0-based): the view's logical client point of its pixel.
    wxPoint LogicalPointOf(int i, int j)
    {
        const wxPoint pixel = NodePixel(i, j);
        return wxPoint(static_cast<int>(std::lround(pixel.x / scale)), static_cast<int>(std::lround(pixel.y / scale)));
    }
    // The real pointer moved over the view's logical point `p`, and its events handled.
    void PointAt(const wxPoint& p)
    {
        const wxPoint screen = view->ClientToScreen(p);
        ASSERT_EQ(wxFindWindowAtPoint(screen), view) << "another window stands over the point";
        wxUIActionSimulator().MouseMove(screen);
        for (int k = 0; k < 100 && wxGetMouseState().GetPosition() != screen; ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(5);
        }
        ASSERT_EQ(wxGetMouseState().GetPosition(), screen) << "the pointer did not reach the point";
        for (int k = 0; k < 5; ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(5);
        }
    }
    // The left button pressed at `from`, the pointer moved in steps to `to` and released there.
    void DragBetween(const wxPoint& from, const wxPoint& to)
    {
        PointAt(from);
        wxUIActionSimulator user;
        user.MouseDown();
        orva::test::PumpEvents(1);
        for (int s = 1; s <= 4; ++s)
            PointAt(from + wxPoint((to.x - from.x) * s / 4, (to.y - from.y) * s / 4));
        user.MouseUp();
        for (int k = 0; k < 10; ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(5);
        }
    }
    void ClickAtPoint(const wxPoint& p)
    {
        PointAt(p);
        wxUIActionSimulator().MouseClick();
        for (int k = 0; k < 10; ++k) {
            orva::test::PumpEvents(1);
            wxMilliSleep(5);
        }
    }
    // The node the status bar's readout names.
    Node Readout()
    {
        const std::string text =
            frame->GetStatusBar()->GetStatusText(CMainStatusBar::kPointInfoPane).ToStdString();
        std::smatch m;
        static const std::regex ij("I = ([0-9]+)  J = ([0-9]+)");
        if (!std::regex_search(text, m, ij))
            return {};
        return {std::stoi(m[1]), std::stoi(m[2])};
    }
    // The node the Probe window lists.
    Node Probed()
    {
        auto* i = dynamic_cast<wxTextCtrl*>(view->m_probeDialog ? view->m_probeDialog->FindWindow(kProbeIBox) : nullptr);
        auto* j = dynamic_cast<wxTextCtrl*>(view->m_probeDialog ? view->m_probeDialog->FindWindow(kProbeJBox) : nullptr);
        if (!i || !j)
            return {};
        long a = -1, b = -1;
        if (!i->GetValue().ToLong(&a) || !j->GetValue().ToLong(&b))
            return {};
        return {static_cast<int>(a), static_cast<int>(b)};
    }

    // A box of the view's pixels, y upwards.
    struct Box {
        double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
    };
    static Box BoxOf(const CGLText& text)
    {
        Box box;
        for (int k = 0; k < 4; ++k) {
            box.left = std::min(box.left, text.m_boxX[k]);
            box.right = std::max(box.right, text.m_boxX[k]);
            box.bottom = std::min(box.bottom, text.m_boxY[k]);
            box.top = std::max(box.top, text.m_boxY[k]);
        }
        return box;
    }
    // The box of `text` drawn in `font` from the baseline point (x, y).
    Box BoxAt(double x, double y, const CGLFontSpec& font, const std::wstring& text)
    {
        CGLGlyphDevice* device = view->GlyphDevice();
        int ascent = 0, descent = 0;
        double width = 0, height = 0;
        if (!device || !device->FontMetrics(font, ascent, descent) || !device->MeasureText(font, text, width, height))
            return {};
        return {x, y - descent, x + width, y + ascent};
    }
    // Rows of the drawn picture `pixels` (the view's own, from the bottom) that hold dark
    // pixels inside `box`.
    static int InkRows(const std::vector<unsigned char>& pixels, int width, int height, const Box& box)
    {
        int first = -1, last = -1;
        for (int y = std::max(0, static_cast<int>(box.bottom)); y < std::min(height, static_cast<int>(box.top) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(width, static_cast<int>(box.right) + 1); ++x) {
                const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
                if (p[0] < 96 && p[1] < 96 && p[2] < 96) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
            }
        return first < 0 ? 0 : last - first + 1;
    }

    double scale = 1.0;
};

// The nodes the user points at: the outlet's two ends and the middle of the reach, 0-based.
struct Target {
    const char* name;
    int i, j;
};
const Target kTargets[] = {
    {"the outlet's right end", 20, 160},
    {"the outlet's left end", 0, 160},
    {"the middle of the reach", 10, 80},
};

TEST_F(DesktopScaleRoad, ThePointerNamesTheNodeUnderIt)
{
    Step("the readout of the node under the pointer", [&] {
        for (const Target& t : kTargets) {
            SCOPED_TRACE(t.name);
            const wxPoint p = LogicalPointOf(t.i, t.j);
            PointAt(p);
            const Node named = Readout();
            std::printf("scale %.0f: pointer at (%d, %d) over %s: readout %s\n", scale, p.x, p.y, t.name,
                        Named(named).c_str());
            EXPECT_EQ(named, (Node{t.i + 1, t.j + 1})) << Named(named);
        }
    });
    Step("a pan drag carries the node under the pointer along", [&] {
        // Pan is the tool the view starts with (its command would put it off).
        ASSERT_EQ(view->m_interactionMode, 2);
        const wxPoint from = LogicalPointOf(10, 80), to = from + wxPoint(-150, 60);
        DragBetween(from, to);
        const wxPoint now = LogicalPointOf(10, 80);
        std::printf("scale %.0f: a pan drag from (%d, %d) to (%d, %d) moves the node to (%d, %d)\n", scale, from.x,
                    from.y, to.x, to.y, now.x, now.y);
        EXPECT_NEAR(now.x, to.x, 1);
        EXPECT_NEAR(now.y, to.y, 1);
        DragBetween(to, from);
    });
    Step("a zoom box drawn from node to node fills the view with them", [&] {
        Command(kZoomBox);
        const CWHMeshNode* a = Mesh().GetNode(0, 60);
        const CWHMeshNode* b = Mesh().GetNode(20, 100);
        ASSERT_TRUE(a && b);
        // Two logical pixels of the view before the zoom, in world units.
        const double pixel =
            2 * scale * (view->m_viewExtent[1] - view->m_viewExtent[0]) / view->Global().m_viewportWidth;
        DragBetween(LogicalPointOf(0, 60), LogicalPointOf(20, 100));
        Command(kPanTool);
        const std::array<double, 6>& box = view->m_viewExtent;
        const double ox = view->Global().m_originX, oy = view->Global().m_originY;
        EXPECT_NEAR(box[0], std::min(a->m_x, b->m_x) - ox, pixel);
        EXPECT_NEAR(box[1], std::max(a->m_x, b->m_x) - ox, pixel);
        EXPECT_NEAR(box[2], std::min(a->m_y, b->m_y) - oy, pixel);
        EXPECT_NEAR(box[3], std::max(a->m_y, b->m_y) - oy, pixel);
        Command(kZoomFull);
    });
    Step("Data > Probe..., a click on each node", [&] {
        Command(kProbe);
        ASSERT_NE(view->m_probeDialog, nullptr);
        // Off the reach, as the user moves it to see the nodes.
        const wxRect reach = view->GetScreenRect();
        view->m_probeDialog->Move(reach.GetLeft(), reach.GetTop());
        orva::test::PumpEvents(2);
        for (const Target& t : kTargets) {
            SCOPED_TRACE(t.name);
            ClickAtPoint(LogicalPointOf(t.i, t.j));
            const Node probed = Probed();
            std::printf("scale %.0f: Probe click on %s lists %s\n", scale, t.name, Named(probed).c_str());
            EXPECT_EQ(probed, (Node{t.i + 1, t.j + 1})) << Named(probed);
        }
        view->CloseProbeWindow();
        Command(kPan);
    });
    Step("the outlet deleted, then drawn again from its two end nodes", [&] {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kDeleteNodeString);
        ClickAtPoint(LogicalPointOf(10, 160));
        Command(kPan);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        seams.messageBox.Clear();

        orva::ScriptedDialog<CSelectBoundaryKindModel> kind([](CSelectBoundaryKindModel& m) {
            m.OnRadio(CSelectBoundaryKindModel::kOutletRadio);
            return orva::kDialogOk;
        });
        std::pair<Node, Node> ends;
        orva::ScriptedDialog<BoundarySheetRequest> sheet([&](BoundarySheetRequest& request) {
            ends = {{request.string->m_i1 + 1, request.string->m_j1 + 1}, {request.string->m_i2 + 1, request.string->m_j2 + 1}};
            return orva::kDialogOk;
        });
        Command(kAddNodeString);
        ClickAtPoint(LogicalPointOf(20, 160));
        ClickAtPoint(LogicalPointOf(0, 160));
        Command(kPan);
        for (const auto& call : seams.messageBox.Calls())
            ADD_FAILURE() << "refused: " << orva::Narrow(call.text);
        ASSERT_EQ(sheet.Runs(), 1);
        std::printf("scale %.0f: Add Node String on the outlet's ends takes %s and %s\n", scale,
                    Named(ends.first).c_str(), Named(ends.second).c_str());
        // In the order the string keeps them.
        EXPECT_EQ(ends.first, (Node{1, 161}));
        EXPECT_EQ(ends.second, (Node{21, 161}));
    });
}

TEST_F(DesktopScaleRoad, TheViewsTextsStandAsTallAsTheMenus)
{
    constexpr int kShowAxes = 32843;
    Command(kShowAxes);
    ASSERT_EQ(view->Global().m_showAxes, 1);
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = orva::test::ViewPixels(*view, width, height);
    ASSERT_FALSE(pixels.empty());
    CGLTextSet* titles = view->m_renderer->FindTextSet(L"Title");
    ASSERT_NE(titles, nullptr);
    ASSERT_NE(titles->FindText(0), nullptr);
    ASSERT_NE(titles->FindText(1), nullptr);
    const CGLPlotLegend* legend = view->m_renderer->Legend();
    ASSERT_NE(legend, nullptr);
    ASSERT_FALSE(legend->m_labelX.empty());
    // An X axis label under the axis, where the axes draw it.
    CGLPlotXYZAxis* axes = view->m_renderer->Axes();
    ASSERT_NE(axes, nullptr);
    const double px = view->Global().m_pixelScale;
    const CGLText* tick = nullptr;
    CGLTextSet* xLabels = axes->LabelSet(0);
    ASSERT_NE(xLabels, nullptr);
    for (int k = 0; k < 100 && !tick; ++k)
        if (const CGLText* t = xLabels->FindText(k); t && t->m_x > width / 3.0 && t->m_x < width * 2 / 3.0)
            tick = t;
    ASSERT_NE(tick, nullptr);
    const std::wstring tickText = tick->GetText();
    const std::pair<std::string, Box> texts[] = {
        {"the title", BoxOf(*titles->FindText(0))},
        {"the time", BoxOf(*titles->FindText(1))},
        {"the legend's first label",
         BoxAt(legend->m_labelX[0] + 8 * px, legend->m_labelY[0] - 5 * px, {L"HELVETICA", legend->m_fontSize, 700},
               legend->LevelLabel(0))},
        {"an X axis label", BoxAt(tick->m_x - 4 * px * static_cast<double>(tickText.size()), tick->m_y,
                                  {view->Global().m_fontFace, 16, 100}, tickText)},
    };
    // The window's own text height, in the view's pixels.
    const double menu = frame->GetCharHeight() * scale;
    for (const auto& [name, box] : texts) {
        const int ink = InkRows(pixels, width, height, box);
        std::printf("scale %.0f: %s drawn %d pixels tall, the menus' text %.0f\n", scale, name.c_str(), ink, menu);
        // At scale 1 the view's letters are some 0.6 to 0.8 of the menu font's line.
        EXPECT_GT(ink, 0.45 * menu) << name;
        EXPECT_LT(ink, 0.95 * menu) << name;
    }
}

// The example with its finished run, as run.sh makes it: its project file keeps the legend
// 260 pixels tall at a corner of its own, with 12 levels.
class DesktopScaleProjectRoad : public DesktopScaleRoad {
protected:
    void WriteProject() override
    {
        std::string error;
        ASSERT_TRUE(orva::test::MakeExampleWithRun(folder.Path(), error)) << error;
    }
};

// At every scale the legend the project keeps stands as tall beside the window's menus, and
// every one of its labels is drawn; saved again, the project keeps the legend's height and
// place as it read them.
TEST_F(DesktopScaleProjectRoad, TheLegendStandsAsTallWithAllItsLabelsAtEveryScale)
{
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = orva::test::ViewPixels(*view, width, height);
    ASSERT_FALSE(pixels.empty());
    const CGLPlotLegend* legend = view->m_renderer->Legend();
    ASSERT_NE(legend, nullptr);
    ASSERT_TRUE(legend->m_visible);
    const int levels = static_cast<int>(legend->m_labelX.size());
    ASSERT_EQ(levels, 12) << "the example's contour levels";
    // The labels drawn: the lines of text down the labels' column, each a run of rows with
    // dark pixels, blank rows between.
    const double px = view->Global().m_pixelScale;
    const CGLFontSpec font{L"HELVETICA", legend->m_fontSize, 700};
    Box column = BoxAt(legend->m_labelX[0] + 8 * px, legend->m_labelY[0] - 5 * px, font, legend->LevelLabel(0));
    column.bottom = BoxAt(0, legend->m_labelY.back() - 5 * px, font, legend->LevelLabel(levels - 1)).bottom;
    int drawn = 0;
    bool inLine = false;
    for (int y = static_cast<int>(column.top); y >= static_cast<int>(column.bottom) && y >= 0; --y) {
        Box row = column;
        row.bottom = row.top = y;
        const bool ink = y < height && InkRows(pixels, width, height, row) > 0;
        drawn += ink && !inLine;
        inLine = ink;
    }
    std::printf("scale %.0f: %d of the legend's %d labels drawn\n", scale, drawn, levels);
    EXPECT_EQ(drawn, levels);
    // The bar's colours down the middle of its cells, from its upper cap to its lower one, in
    // the window's own pixels.
    const int x = static_cast<int>(legend->m_labelX[0] - 0.1 * legend->m_width);
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
        const bool coloured = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
        if (coloured) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    ASSERT_GE(first, 0) << "no colour bar at x = " << x;
    const double tall = (last - first + 1) / scale;
    std::printf("scale %.0f: the colour bar %d pixels tall, %.0f in the window's own\n", scale, last - first + 1, tall);
    EXPECT_NEAR(tall, 260.0, 260.0 * 0.1) << "the project's height, in the window's pixels";

    // Saved again, the project keeps the legend as it read it, whatever the scale.
    constexpr int kSaveProject = 57603;
    Command(kSaveProject);
    std::ifstream in(folder / "river_reach/river_reach.orva", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("<Draw Property=\"Legend Height\" Value=\"260\"/>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Draw Property=\"Legend Coord\" X=\"20\" Y=\"420\"/>"), std::string::npos) << saved;
}

}

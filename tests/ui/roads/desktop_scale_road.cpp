// The road of a user on a screen at any scale (this road runs at scale 1 and, with GDK_SCALE=2,
// on a screen twice as large, so the window's logical size is the same): the real pointer
// moved and clicked over nodes of the example names the node under it in the status bar's
// readout, in the Probe window and as the ends of a node string, and the view's texts stand
// as tall beside the window's menus at both scales.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
#include "render/renderer.h"
#include "shell/main_status_bar.h"
#include "tests/ui/roads/road_frame_sizes.h"
#include "tests/ui/roads/road_view.h"

namespace {

constexpr int kProbe = 32966, kAddNodeString = 32904, kDeleteNodeString = 32907;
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

    // Rows of the drawn view (its own pixels) that hold dark pixels inside the text's box.
    int InkRows(const CGLText& text)
    {
        int width = 0, height = 0;
        const std::vector<unsigned char> pixels = orva::test::ViewPixels(*view, width, height);
        double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
        for (int k = 0; k < 4; ++k) {
            left = std::min(left, text.m_boxX[k]);
            right = std::max(right, text.m_boxX[k]);
            bottom = std::min(bottom, text.m_boxY[k]);
            top = std::max(top, text.m_boxY[k]);
        }
        int first = -1, last = -1;
        for (int y = std::max(0, static_cast<int>(bottom)); y < std::min(height, static_cast<int>(top) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(left)); x < std::min(width, static_cast<int>(right) + 1); ++x) {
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
    CGLTextSet* titles = view->m_renderer->FindTextSet(L"Title");
    ASSERT_NE(titles, nullptr);
    // The window's own text height, in the view's pixels.
    const double menu = frame->GetCharHeight() * scale;
    for (int k : {0, 1}) {
        CGLText* text = titles->FindText(k);
        ASSERT_NE(text, nullptr);
        const int ink = InkRows(*text);
        std::printf("scale %.0f: \"%s\" drawn %d pixels tall, the menus' text %.0f\n", scale,
                    orva::Narrow(text->GetText()).c_str(), ink, menu);
        // At scale 1 a title's letters are some 0.6 of the menu font's line.
        EXPECT_GT(ink, 0.45 * menu) << orva::Narrow(text->GetText());
        EXPECT_LT(ink, 0.9 * menu) << orva::Narrow(text->GetText());
    }
}

}

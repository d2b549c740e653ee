// The road of a user who makes a large mesh in the real frame, on a copy of the example with
// a DEM over it: "Generate Rectangular Mesh" of some 4 million nodes shows the progress bar
// with its message in the status bar and steps it; the view is painted again meanwhile (a
// window that covered it and closed as the work began leaves no trace); a click made as it
// began is dropped, not carried out afterwards. A first open of a large mesh file moves the
// one bar on through every stage, the case's build after the check of its copied mesh too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "datastore/data_set.h"
#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/wx/wx_status_bar.h"
#include "render/polygon_xy.h"
#include "tests/support/ascii_grid_files.h"
#include "tests/ui/example_view.h"
#include "tests/ui/repaint_watch.h"
#include "tests/ui/roads/road_screen.h"
#include "tests/ui/shown_text.h"
#include "tools/mesh_generation.h"
#include "tools/mesh_tool_dialogs.h"

namespace {

// The status bar the progress bars use while this lives; the seams as they were after.
class StatusBarInUse {
public:
    explicit StatusBarInUse(orva::IStatusBar& bar) : m_saved(orva::Seams()) { orva::Seams().statusBar = &bar; }
    ~StatusBarInUse() { orva::Seams() = m_saved; }
    StatusBarInUse(const StatusBarInUse&) = delete;
    StatusBarInUse& operator=(const StatusBarInUse&) = delete;

private:
    orva::UserSeams m_saved;
};

class LongWorkRoad : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        if (HasFatalFailure())
            return;
        view->Global().m_modelKind = 3;
        // A DEM over the example reach, 10 m cells.
        const std::string asc = orva::test::AsciiGridText(
            {221, 81, -200, -400, 10}, [](int c, int) { return 100.0 + 0.01 * (-200 + 10 * c); });
        view->CaseManager()->ReadDemGrid(orva::Widen(folder.WriteFile("reach.asc", asc)));
        ASSERT_NE(view->m_wareHouse->GetDataSet(0)->GetStructuredMeshById(mesh_generation::kDemMeshId), nullptr);
    }
    CWHStructuredMesh& Mesh() { return *view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(view->Global().m_projectKey); }
};

}

// Long work in the real frame: "Generate Rectangular Mesh" of about 4 million nodes shows
// the progress bar with its message in the status bar and steps it; the view is painted
// again meanwhile (a window that covered it and closed as the work began leaves no trace);
// a click made as it began is dropped, not carried out afterwards.
TEST_F(LongWorkRoad, ALargeMeshShowsItsProgressKeepsTheViewPaintedAndDropsInput)
{
    wxStatusBar* status = frame->GetStatusBar();
    orva::WxStatusBar bar(status);
    const StatusBarInUse inUse(bar);

    // The cell length that gives some 4 million nodes over the rectangle the command makes.
    double xs[4], ys[4];
    ASSERT_TRUE(mesh_generation::CornerLoop(Mesh(), xs, ys));
    CGLPolygonXY rectangle;
    for (int k = 0; k < 4; ++k)
        rectangle.AddVertex(k, xs[k], ys[k]);
    rectangle.MakeSquare();
    const double a = std::hypot(rectangle.m_x[1] - rectangle.m_x[0], rectangle.m_y[1] - rectangle.m_y[0]);
    const double b = std::hypot(rectangle.m_x[3] - rectangle.m_x[0], rectangle.m_y[3] - rectangle.m_y[0]);
    const double cell = std::sqrt(a * b / 4.0e6);

    // What the user sees: the view's middle on the screen before, a window over it.
    view->DrawScene();
    orva::test::PumpEvents();
    const wxRect onScreen(view->GetScreenPosition(), view->GetClientSize());
    const wxRect middle(onScreen.GetX() + onScreen.GetWidth() / 2 - 60, onScreen.GetY() + onScreen.GetHeight() / 2 - 40, 120,
                        80);
    auto* cover = new wxFrame(nullptr, wxID_ANY, "cover", middle.GetPosition(), middle.GetSize(), wxBORDER_NONE);
    orva::test::DestroyAtExit coverGone(cover);
    cover->SetBackgroundColour(*wxRED);
    cover->Show();
    for (int k = 0; k < 10; ++k) {
        orva::test::PumpEvents(1);
        wxMilliSleep(10);
    }
    const auto redIn = [](const wxImage& picture) {
        int red = 0;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                red += picture.GetRed(x, y) > 200 && picture.GetGreen(x, y) < 60 && picture.GetBlue(x, y) < 60;
        return red;
    };
    ASSERT_GT(redIn(orva::test::ScreenPicture(middle)), middle.GetWidth() * middle.GetHeight() / 2) << "the cover is up";

    // Samples taken at every repaint of a small window of the test's own, away from the
    // frame, which asks to be painted again each time.
    struct Sample {
        bool bar = false;
        std::wstring message;
        int red = 0;
        int filled = 0;  // columns of the bar drawn as its fill on the screen
    };
    // The columns of the bar's picture that show the theme's selection colour: its fill, as
    // far as the user sees it.
    const wxColour fill = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const auto filledIn = [&fill](const wxImage& picture) {
        const auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
        int filled = 0;
        for (int x = 0; x < picture.GetWidth(); ++x)
            for (int y = 0; y < picture.GetHeight(); ++y)
                if (near(picture.GetRed(x, y), fill.Red()) && near(picture.GetGreen(x, y), fill.Green()) &&
                    near(picture.GetBlue(x, y), fill.Blue())) {
                    ++filled;
                    break;
                }
        return filled;
    };
    int barWidth = 0;
    std::vector<Sample> samples;
    std::map<wxGauge*, std::vector<int>> stepsOf;
    orva::test::RepaintWatch watch([&] {
        Sample s;
        for (wxWindow* child : status->GetChildren())
            if (auto* gauge = dynamic_cast<wxGauge*>(child); gauge && gauge->IsShown()) {
                s.bar = true;
                std::vector<int>& steps = stepsOf[gauge];
                if (steps.empty() || gauge->GetValue() > steps.back())
                    steps.push_back(gauge->GetValue());
                barWidth = gauge->GetSize().GetWidth();
                s.filled = filledIn(orva::test::ScreenPicture(wxRect(gauge->GetScreenPosition(), gauge->GetSize())));
            }
        s.message = status->GetStatusText(0).ToStdWstring();
        if (s.bar)
            s.red = redIn(orva::test::ScreenPicture(middle));
        samples.push_back(s);
    });
    watch.Show();
    orva::test::PumpEvents();

    int downs = 0;
    view->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        ++downs;
        event.Skip();
    });
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    orva::ScriptedDialog<CGenOptModel> options([&](CGenOptModel& m) {
        m.m_cellLengthX = cell;
        m.m_cellLengthY = cell;
        return orva::kDialogOk;
    });
    // The cover closes and a click lands on the view as the work begins.
    cover->Hide();
    wxUIActionSimulator user;
    user.MouseMove(onScreen.GetPosition() + wxPoint(20, 20));
    user.MouseClick();
    Command(33074);
    for (int k = 0; k < 10; ++k) {
        orva::test::PumpEvents(1);
        wxMilliSleep(10);
    }
    watch.Show(false);

    ASSERT_EQ(options.Runs(), 1);
    EXPECT_GT(static_cast<double>(Mesh().GetI()) * Mesh().GetJ(), 3.5e6);
    bool repainted = false, told = false;
    int mostFilled = 0;
    for (const Sample& s : samples)
        if (s.bar) {
            mostFilled = std::max(mostFilled, s.filled);
            told = told || orva::test::ShowsText(s.message, L"Generating the mesh...");
            repainted = repainted || s.red == 0;
            // The interpolation and the mesh's write inside the work show their own texts,
            // then give the work's back.
            EXPECT_TRUE(orva::test::ShowsText(s.message, L"Generating the mesh...") ||
                        orva::test::ShowsText(s.message, L"Interpolating...") ||
                        orva::test::ShowsText(s.message, L"Saving Mesh..."))
                << orva::Narrow(s.message);
        }
    std::size_t mostSteps = 0;
    for (const auto& [gauge, steps] : stepsOf)
        mostSteps = std::max(mostSteps, steps.size());
    EXPECT_TRUE(told) << "the work's message beside the bar";
    EXPECT_GE(mostSteps, 2u) << "the progress bar shown and stepped";
    EXPECT_EQ(stepsOf.size(), 1u) << "one bar over the whole work";
    // The windows are disabled while the work runs; the bar's fill still shows how far it got.
    EXPECT_GT(mostFilled, barWidth / 4) << "the bar's fill drawn on the screen as it steps";
    EXPECT_TRUE(repainted) << "the view painted again while the mesh was made";
    EXPECT_EQ(downs, 0) << "the click made during the work was carried out";
    EXPECT_TRUE(orva::test::ShowsText(status->GetStatusText(0), L"Ready"));
}

namespace {

// The real status bar, with every place the open puts its bar at noted beside the text
// pane 0 showed then.
class NotedStatusBar : public orva::IStatusBar {
public:
    struct Place {
        std::wstring message;
        int position = 0;
    };
    explicit NotedStatusBar(wxStatusBar* bar) : m_bar(bar) {}

    int PaneCount() const override { return m_bar.PaneCount(); }
    std::wstring GetPaneText(int pane) const override { return m_bar.GetPaneText(pane); }
    void SetPaneText(int pane, const std::wstring& text) override { m_bar.SetPaneText(pane, text); }
    orva::PixelRect PaneRect(int pane) const override { return m_bar.PaneRect(pane); }
    int TextWidth(const std::wstring& text) const override { return m_bar.TextWidth(text); }
    std::wstring ShownPaneText(int pane) const override { return m_bar.ShownPaneText(pane); }
    void RepaintNow() override { m_bar.RepaintNow(); }
    std::unique_ptr<orva::IProgressControl> CreateProgressControl(bool smooth, const orva::PixelRect& rect) override
    {
        return std::make_unique<NotedControl>(*this, m_bar.CreateProgressControl(smooth, rect));
    }

    std::vector<Place> places;

private:
    class NotedControl : public orva::IProgressControl {
    public:
        NotedControl(NotedStatusBar& bar, std::unique_ptr<orva::IProgressControl> control)
            : m_bar(bar), m_control(std::move(control))
        {
        }
        void SetRange(int minimum, int maximum) override { m_control->SetRange(minimum, maximum); }
        void SetStep(int step) override { m_control->SetStep(step); }
        void StepIt() override
        {
            m_control->StepIt();
            Note();
        }
        void SetPosition(int position) override
        {
            m_control->SetPosition(position);
            Note();
        }
        int Position() const override { return m_control->Position(); }
        void Show(bool visible) override { m_control->Show(visible); }
        bool IsVisible() const override { return m_control->IsVisible(); }
        void Move(const orva::PixelRect& rect) override { m_control->Move(rect); }

    private:
        void Note() { m_bar.places.push_back({m_bar.GetPaneText(0), m_control->Position()}); }
        NotedStatusBar& m_bar;
        std::unique_ptr<orva::IProgressControl> m_control;
    };

    orva::WxStatusBar m_bar;
};

// A first open of a mesh file large enough that its copy into the case folder and the
// check of the copy against the parse show their progress.
class LargeOpenRoad : public MainFrameTest {
protected:
    void WriteProject() override
    {
        constexpr int kSide = 1000;
        std::string text = std::to_string(kSide) + "\t" + std::to_string(kSide) + "\r\n";
        text.reserve(std::size_t{80} * kSide * kSide);
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                for (const double value : {512345.0 + 2.5 * i, 4123456.0 + 2.5 * j, 101.5 - 0.0001 * j,
                                           98.0 + 0.001 * ((i * 7 + j * 3) % 1000)}) {
                    orva::AppendFixed(text, value, 8);
                    text += '\t';
                }
                text += i == 0 || j == 0 ? "-20000\t0.03200000\r\n" : "0\t0.03200000\r\n";
            }
        std::filesystem::create_directories(folder / "large");
        path = orva::Widen(folder.WriteFile("large/large.geo", text));
    }
    std::wstring path;
};

}

// The open's one bar keeps moving through every stage of a large mesh's first open: the
// case's build and its scene after the check of the copied mesh move it on from where the
// check left it, never stand behind it while the message says the mesh is loading.
TEST_F(LargeOpenRoad, TheBarMovesThroughEveryStageOfTheOpen)
{
    NotedStatusBar bar(frame->GetStatusBar());
    const StatusBarInUse inUse(bar);

    {
        CProgressBar open(L"Opening large.geo...", 2);
        ASSERT_TRUE(document.OnOpenDocument(path));
        open.StepIt();
        view->OnInitialUpdate();
        open.StepIt();
    }
    orva::test::PumpEvents();
    ASSERT_NE(view->m_currentMesh, nullptr);
    EXPECT_EQ(view->m_currentMesh->GetI() * view->m_currentMesh->GetJ(), 1000 * 1000);

    // The stretches of one message in turn, each with the places its bar took.
    std::vector<std::pair<std::wstring, std::vector<int>>> stretches;
    for (const NotedStatusBar::Place& place : bar.places) {
        if (stretches.empty() || stretches.back().first != place.message)
            stretches.push_back({place.message, {}});
        stretches.back().second.push_back(place.position);
    }
    int loads = 0;
    for (const auto& [message, positions] : stretches) {
        if (!orva::test::ShowsText(message, L"Loading Mesh..."))
            continue;
        ++loads;
        EXPECT_GT(positions.back(), positions.front()) << "the bar stood still through a stretch of the load's "
                                                       << positions.size() << " steps";
    }
    // The parse, then the case's build.
    EXPECT_EQ(loads, 2);
}

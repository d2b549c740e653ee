// Opening a large mesh in the real program: one progress bar runs from the read of the file
// through the case's build to the drawn view, the window painted meanwhile, its text the
// open's or the mesh load's and never "Ready" before the end; the status line then says what
// was opened. The same for a reopen from the recent-file list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/gauge.h>
#include <wx/statusbr.h>

#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "shell/main_frame.h"
#include "shell/my_tree.h"
#include "shell/orva_gui_app.h"
#include "shell/orva_gui_view.h"
#include "shell/recent_file_list.h"
#include "shell/tree_view_bar.h"
#include "tests/startup_ui/started_app.h"
#include "tests/support/tree_search.h"
#include "tests/ui/repaint_watch.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Large enough that the parse, the case's build and the draw each take a good part of a
// second in the test build.
constexpr int kSide = 1400;

// What a user sees of the status bar at each repaint while the open runs.
struct Sample {
    bool bar = false;
    int value = 0;
    std::wstring message;
    bool enabled = true;  // the window takes input
};

class LargeOpen : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        std::filesystem::create_directories(folder / "large");
        geometry = folder / "large/large.geo";
        std::ofstream out(geometry, std::ios::binary);
        out << kSide << "\t" << kSide << "\r\n";
        std::string line;
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                const bool rim = i == 0 || j == 0 || i == kSide - 1 || j == kSide - 1;
                line = orva::FormatFixed(2.5 * i, 8) + "\t" + orva::FormatFixed(2.5 * j, 8) + "\t101.5\t" +
                       orva::FormatFixed(98.0 + 0.001 * ((7 * i + 3 * j) % 1000), 8) +
                       (rim ? "\t-20000\t" : "\t0\t") + "0.032\r\n";
                out << line;
            }
        out.close();
        ASSERT_TRUE(app->InitInstance({}));
        orva::test::PumpEvents();
        status = app->Frame()->GetStatusBar();
    }

    // The status bar as the user sees it now.
    static Sample SampleOf(wxStatusBar& bar)
    {
        Sample s;
        for (wxWindow* child : bar.GetChildren())
            if (auto* gauge = dynamic_cast<wxGauge*>(child); gauge && gauge->IsShown()) {
                s.bar = true;
                s.value = gauge->GetRange() > 0 ? 1000 * gauge->GetValue() / gauge->GetRange() : 0;
            }
        s.message = bar.GetStatusText(0).ToStdWstring();
        return s;
    }

    // The status bar as the user sees it at every repaint while `work` runs.
    template <class Work>
    std::vector<Sample> Watch(Work work)
    {
        std::vector<Sample> samples;
        orva::test::RepaintWatch watch([&] { samples.push_back(SampleOf(*status)); });
        watch.Show();
        orva::test::PumpEvents();
        samples.clear();
        work();
        watch.Show(false);
        return samples;
    }

    // The open as the user saw it: the bar up from the first repaint, its text the open's
    // or the mesh load's, its steps in order over both phases, no "Ready" meanwhile; then
    // the view, title, tree and status bar on the opened case. Whether the mesh load's text
    // was seen (a quick parse may not last till a repaint).
    bool ExpectOneBarOverTheOpen(const std::vector<Sample>& samples, const char* what)
    {
        SCOPED_TRACE(what);
        const std::wstring opening = L"Opening " + orva::Widen(geometry) + L"...";
        std::vector<Sample> shown;
        for (const Sample& s : samples)
            if (s.bar)
                shown.push_back(s);
        EXPECT_GE(shown.size(), 3u) << "the window painted while the open ran";
        if (shown.empty())
            return false;
        EXPECT_TRUE(orva::test::ShowsText(shown.front().message, opening));
        std::vector<std::wstring> texts;
        std::vector<int> values;
        for (const Sample& s : shown) {
            EXPECT_TRUE(orva::test::ShowsText(s.message, opening) || orva::test::ShowsText(s.message, L"Loading Mesh..."))
                << orva::Narrow(s.message);
            if (texts.empty() || texts.back() != s.message)
                texts.push_back(s.message);
            values.push_back(s.value);
        }
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << "the bar never runs back";
        EXPECT_GT(values.back(), values.front()) << "the bar stepped";
        // Once the bar is gone it does not come back, and "Ready" is not said.
        const auto last = std::find_if(samples.rbegin(), samples.rend(), [](const Sample& s) { return s.bar; });
        for (auto after = last.base(); after != samples.end(); ++after) {
            EXPECT_FALSE(after->bar);
            EXPECT_FALSE(orva::test::ShowsText(after->message, L"Ready"));
        }

        CMainFrame* frame = app->Frame();
        CORVA_GUIView* view = frame->View();
        const std::wstring key = orva::Widen(folder / "large/large");
        EXPECT_EQ(view->Global().m_projectKey, key);
        EXPECT_EQ(view->Global().m_geometryLoaded, 1);
        EXPECT_TRUE(view->m_currentMesh && view->m_currentMesh->GetI() == kSide && view->m_currentMesh->GetJ() == kSide);
        EXPECT_EQ(frame->GetTitle().ToStdWstring(), key + L"  (64_bit) - ORVA_GUI");
        orva::ITreeControl& tree = frame->FileViewBar()->Tree().Control();
        EXPECT_NE(orva::test::FindTreeItem(tree, L"Case-1"), orva::kTreeNone) << "the project tree on the case";
        EXPECT_TRUE(orva::test::ShowsText(status->GetStatusText(0), L"Opened " + orva::Widen(geometry)));
        for (wxWindow* child : status->GetChildren())
            EXPECT_FALSE(dynamic_cast<wxGauge*>(child) && child->IsShown()) << "the bar gone";
        return std::any_of(texts.begin(), texts.end(),
                           [](const std::wstring& text) { return orva::test::ShowsText(text, L"Loading Mesh..."); });
    }

    // What a user sees of the status bar of the window the start makes, at every repaint
    // while the start runs once the window is on the screen.
    std::vector<Sample> WatchTheStart(const std::string& file)
    {
        if (CMainFrame* frame = app->Frame()) {
            frame->Close(true);
            orva::test::PumpEvents();
        }
        std::vector<Sample> samples;
        orva::test::RepaintWatch watch([&] {
            CMainFrame* frame = app->Frame();
            wxStatusBar* bar = frame && frame->IsShownOnScreen() ? frame->GetStatusBar() : nullptr;
            if (!bar)
                return;
            Sample s = SampleOf(*bar);
            s.enabled = frame->IsEnabled();
            samples.push_back(s);
        });
        watch.Show();
        orva::test::PumpEvents();
        EXPECT_TRUE(app->InitInstance({orva::Widen(file)}));
        watch.Show(false);
        status = app->Frame() ? app->Frame()->GetStatusBar() : nullptr;
        return samples;
    }

    std::string geometry;
    wxStatusBar* status = nullptr;
};

}

TEST_F(LargeOpen, OneBarRunsFromTheReadToTheDrawnViewForAnOpenAndAReopen)
{
    const std::vector<Sample> opened = Watch([&] { ASSERT_TRUE(app->OpenDocumentFile(orva::Widen(geometry))); });
    const bool loadSeen = ExpectOneBarOverTheOpen(opened, "open");
    ASSERT_EQ(app->RecentFiles().Path(0), orva::Widen(geometry));

    // The recent-file list's first entry, as its menu item sends it.
    const std::vector<Sample> reopened = Watch([&] {
        wxCommandEvent command(wxEVT_MENU, CRecentFileList::kFirstCommand);
        command.SetEventObject(app->Frame());
        app->Frame()->GetEventHandler()->ProcessEvent(command);
    });
    for (const SeenBox& box : watcher.boxes)
        ADD_FAILURE() << box.caption.utf8_string() << ": " << box.message.utf8_string();
    const bool reloadSeen = ExpectOneBarOverTheOpen(reopened, "reopen");
    EXPECT_TRUE(loadSeen || reloadSeen) << "the mesh load's text beside the bar";
}

// A mesh file named at the start: from the window's first paint on, its status bar shows the
// open's bar and text (never the idle window before them), one bar to the drawn view, and
// the window takes no input until the bar is gone.
TEST_F(LargeOpen, AFileNamedAtTheStartShowsItsBarFromTheWindowsFirstPaint)
{
    const std::vector<Sample> started = WatchTheStart(geometry);
    ASSERT_NE(status, nullptr);
    ASSERT_FALSE(started.empty()) << "the window painted while the start ran";
    EXPECT_TRUE(started.front().bar) << "first painted with \"" << orva::Narrow(started.front().message) << "\"";
    const auto firstIdle = std::find_if(started.begin(), started.end(), [](const Sample& s) { return !s.bar; });
    const auto lastBar = std::find_if(started.rbegin(), started.rend(), [](const Sample& s) { return s.bar; });
    EXPECT_TRUE(firstIdle == started.end() || firstIdle >= lastBar.base()) << "the bar went and came back";
    for (const Sample& s : started)
        EXPECT_FALSE(s.bar && s.enabled) << "input taken while the bar shows";
    EXPECT_TRUE(app->Frame()->IsEnabled()) << "input refused after the start";
    ExpectOneBarOverTheOpen(started, "start");
    for (const SeenBox& box : watcher.boxes)
        ADD_FAILURE() << box.caption.utf8_string() << ": " << box.message.utf8_string();
}

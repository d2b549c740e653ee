// The road of a user who starts the program from a terminal under a window manager (this
// road runs on a display of its own with openbox) and works it through sizes with the
// 3D bar and the XY plot up: nothing the toolkit prints goes to the terminal, neither at the
// start nor at any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "tests/ui/roads/road_frame_sizes.h"
#include "tests/ui/roads/road_run.h"

namespace {

// What the process writes to its standard error while it lives, kept in a file; the text
// is written to the real standard error again at the end, so that nothing is lost.
class StandardErrorCapture {
public:
    explicit StandardErrorCapture(std::string path) : m_path(std::move(path))
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int file = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (m_saved >= 0 && file >= 0)
            dup2(file, STDERR_FILENO);
        if (file >= 0)
            close(file);
    }
    ~StandardErrorCapture()
    {
        const std::string text = Text();
        Restore();
        std::fputs(text.c_str(), stderr);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    std::string Text() const
    {
        std::fflush(stderr);
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The lines of the toolkit's complaints: criticals and warnings of GTK, GLib and GDK.
    std::string ToolkitLines() const
    {
        std::istringstream lines(Text());
        std::string line, found;
        while (std::getline(lines, line))
            for (const char* kind : {"Gtk-CRITICAL", "Gtk-WARNING", "GLib-CRITICAL", "GLib-GObject-CRITICAL",
                                     "GLib-GObject-WARNING", "Gdk-CRITICAL", "Gdk-WARNING"})
                if (line.find(kind) != std::string::npos) {
                    found += line + "\n";
                    break;
                }
        return found;
    }

private:
    void Restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    std::string m_path;
    int m_saved = -1;
};

class DesktopConsoleRoad : public RoadRunTest {
protected:
    void SetUp() override
    {
        // From before the frame is made: the start's own messages count.
        capture = std::make_unique<StandardErrorCapture>(folder / "stderr.txt");
        RoadRunTest::SetUp();
    }
    void TearDown() override
    {
        RoadRunTest::TearDown();
        capture.reset();
    }
    // Nothing new since the last look.
    void ExpectNothingPrinted()
    {
        const std::string lines = capture->ToolkitLines();
        const std::string fresh = lines.substr(std::min(seen.size(), lines.size()));
        seen = lines;
        EXPECT_TRUE(fresh.empty()) << fresh;
    }
    void SizeTo(const wxSize& size)
    {
        if (frame->IsMaximized()) {
            frame->Maximize(false);
            ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return !frame->IsMaximized(); }));
        }
        frame->SetSize(size);
        ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return frame->GetSize() == size; }))
            << frame->GetSize().x << " x " << frame->GetSize().y;
    }
    void Maximise()
    {
        frame->Maximize(true);
        ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return frame->IsMaximized(); }));
    }

    std::unique_ptr<StandardErrorCapture> capture;
    std::string seen;
};

TEST_F(DesktopConsoleRoad, TheToolkitPrintsNothingAtTheStartAndAtAnySize)
{
    Step("started, the project open", [&] {
        ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return frame->IsMaximized(); }));
        ExpectNothingPrinted();
    });
    Step("a 3D case with the XY plot shown", [&] {
        OpenRunResultFromTheTree();
        MakeThreeDimensional();
        Command(CMainFrame::kCmdXYPlotView);
        ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kXYPlotBar));
        ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kPlotControl3DBar));
        ExpectNothingPrinted();
    });
    // The narrower sizes leave the 3D bar and the XY plot's bar less room than their controls.
    for (const wxSize& size : {wxSize(1280, 800), wxSize(800, 600), wxSize(700, 700), wxSize(650, 600),
                               wxSize(500, 500)})
        Step(std::to_string(size.x) + " x " + std::to_string(size.y), [&] {
            SizeTo(size);
            ExpectNothingPrinted();
        });
    Step("maximised", [&] {
        Maximise();
        ExpectNothingPrinted();
    });
    Step("800 x 600 again, then maximised", [&] {
        SizeTo(wxSize(800, 600));
        Maximise();
        ExpectNothingPrinted();
    });
    Step("started again on the 3D case", [&] {
        StartAgainOnTheExample(false);
        ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return frame->IsMaximized(); }));
        ASSERT_TRUE(frame->IsBarVisible(CMainFrame::kPlotControl3DBar));
        SizeTo(wxSize(800, 600));
        Maximise();
        ExpectNothingPrinted();
    });
}

}

// The road of a user who starts the program from a terminal under a window manager (this
// road runs on a display of its own with openbox) and works it through sizes with the
// 3D bar and the XY plot up, and who saves a 3D project with a module history's variable
// shown and opens it again: nothing the toolkit prints goes to the terminal, neither at the
// start, at any size nor at the reopen, whose note in the status bar is drawn on the
// frame's own bar as the program draws it.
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

#include "shell/bar_controls.h"
#include "tests/ui/mesh_edit_steps.h"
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

class DesktopConsoleRoad : public MeshEditSteps<RoadRunTest> {
protected:
    void SetUp() override
    {
        // From before the frame is made: the start's own messages count.
        capture = std::make_unique<StandardErrorCapture>(folder / "stderr.txt");
        MeshEditSteps<RoadRunTest>::SetUp();
        // The program's messages drawn on its own status bar, as the program draws them.
        if (!HasFatalFailure())
            TellThroughTheStatusBar();
    }
    void TearDown() override
    {
        MeshEditSteps<RoadRunTest>::TearDown();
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
    Step("its planes, sliders and the history player", [&] {
        constexpr int kAddPlane = 33081;
        ChooseOrientation(g_planeKIRadio);
        MovePlaneSlider(3);
        Command(kAddPlane);
        ChooseOrientation(g_planeJKRadio);
        MovePlaneSlider(5);
        Command(kAddPlane);
        ChooseOrientation(g_planeIJRadio);
        MovePlaneSlider(2);
        ASSERT_NE(g_xySlider, nullptr);
        g_xySlider->SetValue(4);
        wxCommandEvent slide(wxEVT_SLIDER, g_xySlider->GetId());
        slide.SetEventObject(g_xySlider);
        g_xySlider->GetEventHandler()->ProcessEvent(slide);
        // The case's 3D flow history, as the model writes it, from the menu.
        namespace r = orva::test::results;
        r::Flow3DHistory history;
        history.nodes = MeshNodeTypes();
        history.levels = 3;
        history.level = [](int f, int i, int, int k) {
            return r::Level3D{0, static_cast<float>(0.5 + 0.01 * i + 0.1 * f), 0.25f, static_cast<float>(0.01 * k), 0.1f, 0};
        };
        history.trailer = [](int, int i, int) { return r::Trailer3D{12.0f + 0.01f * float(i), 10, 0.5f, 0.5f, 0}; };
        r::WriteFrames(CaseFile(".flw3d_his"), 4, [&](int f) { return history.Frame(f); });
        constexpr int kFlowHistoryFile = 32777;
        Command(kFlowHistoryFile);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        Play(1, 4);
        ExpectNothingPrinted();
    });
    Step("every bar hidden and shown again", [&] {
        for (int toggle : {int(CMainFrame::kCmdMeshEditing), int(CMainFrame::kCmdSimulation), int(CMainFrame::kCmdView),
                           int(CMainFrame::kCmdViewTool), int(CMainFrame::kCmdImageEditing), int(CMainFrame::kCmdPlotControl3D),
                           int(CMainFrame::kStandardBar), int(CMainFrame::kCmdXYPlotView), int(CMainFrame::kCmdVariableView)})
            for (int k = 0; k < 2; ++k) {
                Command(toggle);
                for (int n = 0; n < 5; ++n) {
                    orva::test::PumpEvents(1);
                    wxMilliSleep(10);
                }
            }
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
    // The project file keeps no entry for a module history: the reopen shows the run and
    // says so in the status bar, drawn while the 3D bar is laid out anew.
    for (const ModuleHistory3D& h : kModuleHistories3D)
        Step(std::string("the ") + h.name + " history's variable shown, the project saved and opened again", [&] {
            ShowModuleHistory(h, view->Global().m_levelCount);
            ASSERT_FALSE(HasFatalFailure());
            constexpr int kSaveProject = 57603;
            Command(kSaveProject);
            StartAgainOnTheExample(false);
            ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return frame->IsMaximized(); }));
            EXPECT_NE(StatusShown().find(L" is not shown again"), std::wstring::npos) << orva::Narrow(StatusShown());
            ExpectNothingPrinted();
        });
}

}

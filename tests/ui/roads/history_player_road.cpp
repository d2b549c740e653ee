// The road of the history player, on a copy of the example through the real frame: the
// run's 20-frame flow history, in which a scatter of nodes falls dry from frame to frame
// (their water surface ever further below the bed), is walked with every command of the
// player under the three range modes, after streamlines were traced on the final result.
// After every step the slider and the frame box show the frame the view shows, the view
// shows that frame's values, and the legend and the Min and Max boxes span the mode's
// range: the frame's own or the whole history's over the wet nodes, or the user's.
// Streamlines traced on other values are never drawn over a new frame or result, in the
// view or in the exported pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/utils.h>

#include "platform/dialog_seam.h"
#include "render/plot_legend.h"
#include "render/view/display_options.h"
#include "shell/ps_display_pmt.h"
#include "shell/sheet_base.h"
#include "tests/ui/roads/road_pictures.h"
#include "tests/ui/roads/road_screen.h"
#include "tests/ui/roads/road_run.h"

namespace r = orva::test::results;

namespace {

constexpr int kDisplayOptions = 32960, kSelectTool = 32850, kContourMin = 1118, kContourMax = 1119, kStreamlines = 33112, kLocalRadio = 1056, kGlobalRadio = 1057, kCustomizedRadio = 1058,
              kMinBox = 1329, kMaxBox = 1330, kLast = 32934, kPrevious = 32933;

// Nodes of the scatter fall dry in turn: a dry node's water surface lies below its bed,
// further each frame, so a range that took dry nodes in would widen frame by frame.
bool Dry(int frame, int i, int j)
{
    return (i + 2 * j + frame) % 9 == 0;
}

struct Range {
    double minimum = 1e300, maximum = -1e300;
    void Widen(double v)
    {
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
};

class HistoryPlayerRoad : public RoadRunTest {
protected:
    void SetUp() override
    {
        RoadRunTest::SetUp();
        if (HasFatalFailure())
            return;
        nodes = MeshNodeTypes();
        r::FlowHistory history;
        history.nodes = nodes;
        history.window = r::Window::Whole(nodes);
        history.header = [](int f) { return r::FrameHeader{kFrameSeconds * f, 0.5}; };
        history.values = [this](int f, int i, int j) { return Values(f, i, j); };
        r::WriteFrames(CaseFile(".his"), kRunFrames, [&](int f) { return history.Frame(f); });
    }

    r::FlowValues Values(int frame, int i, int j)
    {
        r::FlowValues v;
        v.u = 0.5f;
        v.v = 0.1f;
        v.bed = static_cast<float>(Node(i, j).m_z);
        v.surface = Dry(frame, i, j) ? v.bed - 2.0f - 0.5f * static_cast<float>(frame)
                                     : static_cast<float>(SurfaceAt(frame, i, j));
        return v;
    }
    // What the file holds for a node, as the model's 4-byte values give it.
    double FileSurface(int frame, int i, int j) { return Values(frame, i, j).surface; }
    double FileDepth(int frame, int i, int j)
    {
        const r::FlowValues v = Values(frame, i, j);
        return static_cast<double>(v.surface - v.bed);
    }
    // The range of the water surface or depth over the wet record nodes of `frames`.
    Range WetRange(bool depth, int firstFrame, int lastFrame)
    {
        Range range;
        for (int f = firstFrame; f <= lastFrame; ++f)
            for (int j = 0; j < nodes.nj; ++j)
                for (int i = 0; i < nodes.ni; ++i)
                    if (nodes.IsRecord(i, j) && FileDepth(f, i, j) > 0)
                        range.Widen(depth ? FileDepth(f, i, j) : FileSurface(f, i, j));
        return range;
    }
    Range HistoryRange(bool depth) { return WetRange(depth, 1, kRunFrames); }
    Range FrameRange(bool depth, int frame) { return WetRange(depth, frame, frame); }

    CDLGHistoryEditor& Player() { return *view->HistoryPlayer(); }
    int ViewPixelCount() { return view->Global().m_viewportWidth * view->Global().m_viewportHeight; }
    const CGLPlotLegend& Legend() { return *view->m_renderer->Legend(); }
    void Radio(int id) { orva::test::SendControlEvent(Player(), wxEVT_RADIOBUTTON, id); }
    bool RadioOn(int id)
    {
        auto* radio = dynamic_cast<wxRadioButton*>(Player().FindWindow(id));
        return radio && radio->GetValue();
    }
    // The slider moved by the user to `position`.
    void Slide(int position)
    {
        wxSlider* slider = Player().Slider();
        slider->SetValue(position);
        wxCommandEvent scroll(wxEVT_SLIDER, slider->GetId());
        scroll.SetEventObject(slider);
        scroll.SetInt(position);
        slider->GetEventHandler()->ProcessEvent(scroll);
        orva::test::PumpEvents(2);
    }
    double BoxNumber(int id) { return std::strtod(Box(id).c_str(), nullptr); }
    // Where the screen shows the slider's thumb: the right end of the trough's highlight,
    // which fills the trough up to the thumb (-1 when none is drawn).
    int ThumbOnScreen()
    {
        for (int k = 0; k < 4; ++k) {  // GTK draws on its frame clock
            orva::test::PumpEvents(1);
            wxMilliSleep(15);
        }
        // The player's picture, cut to the slider's place in it.
        const wxImage whole = orva::test::ScreenPicture(Player().GetScreenRect());
        const wxRect place = Player().Slider()->GetRect().Intersect(wxRect(wxPoint(0, 0), whole.GetSize()));
        const wxImage shot = whole.IsOk() && !place.IsEmpty() ? whole.GetSubImage(place) : wxImage();
        int right = -1;
        for (int y = 0; shot.IsOk() && y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                if (shot.GetBlue(x, y) > 150 && shot.GetRed(x, y) < 100)
                    right = std::max(right, x);
        return right;
    }
    // The thumb lies where the frame puts it on the line through the places of frames 2
    // and 20 (at frame 1 the highlight is empty).
    void ExpectThumbAt(int frame)
    {
        const int x = ThumbOnScreen();
        if (thumbSecond < 0 || thumbLast <= thumbSecond)
            return;
        if (frame == 1) {
            EXPECT_LT(x, thumbSecond) << "the thumb is not drawn on frame 1";
            return;
        }
        const double expected = thumbSecond + (thumbLast - thumbSecond) * double(frame - 2) / (kRunFrames - 2);
        EXPECT_NEAR(x, expected, 3.0) << "the thumb is not drawn on frame " << frame;
    }
    int thumbSecond = -1, thumbLast = -1;

    // What the user sees of frame `frame`: the slider and the frame box on it, its time
    // and its values in the view, its water surface at a wet and at a dry node.
    void ExpectFrameShown(int frame)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        EXPECT_EQ(Player().Slider()->GetValue(), frame);
        EXPECT_EQ(Box(kCurrentFrameBox), std::to_string(frame));
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds * frame));
        for (auto [i, j] : {std::pair{3, 12}, std::pair{10, 80}, std::pair{16, 150}}) {
            if (nodes.IsRecord(i, j)) {
                const bool depth = view->Global().m_scalarVariable == L"Water Depth";
                EXPECT_NEAR(Shown(i, j), depth ? FileDepth(frame, i, j) : FileSurface(frame, i, j), 1e-4)
                    << i << "," << j;
            }
        }
    }
    // The legend, and the player's Min and Max (as the boxes show them, with the legend's digits), span `range`.
    void ExpectRange(const Range& range, bool boxesToo = true)
    {
        EXPECT_NEAR(Legend().m_minimum, range.minimum, 1e-5);
        EXPECT_NEAR(Legend().m_maximum, range.maximum, 1e-5);
        if (boxesToo) {
            EXPECT_NEAR(BoxNumber(kMinBox), range.minimum, 1e-3 * std::max(1.0, std::abs(range.minimum)));
            EXPECT_NEAR(BoxNumber(kMaxBox), range.maximum, 1e-3 * std::max(1.0, std::abs(range.maximum)));
        }
    }
    // Pixels of the streamline colour (0, 0, 192) in RGB rows.
    static int StreamlinePixels(const unsigned char* rgb, std::size_t pixels)
    {
        int count = 0;
        for (std::size_t k = 0; k < pixels; ++k)
            count += rgb[3 * k] < 8 && rgb[3 * k + 1] < 8 && std::abs(rgb[3 * k + 2] - 192) < 8;
        return count;
    }
    int StreamlinePixelsInView()
    {
        const std::vector<unsigned char> rgb = Pixels();
        return StreamlinePixels(rgb.data(), rgb.size() / 3);
    }

    r::NodeTypes nodes;
};

}

TEST_F(HistoryPlayerRoad, EveryPlayerCommandShowsItsFrameWithTheModesRangeAndNoStaleStreamlines)
{
    int noStreamlines = 0;
    Step("final result from the tree, streamlines traced on it", [&] {
        OpenRunResultFromTheTree();
        ShowVariable(L"Water Surface");
        noStreamlines = StreamlinePixelsInView();
        Command(kStreamlines);
        EXPECT_TRUE(Checked(kStreamlines));
        EXPECT_GT(StreamlinePixelsInView(), noStreamlines + 40) << "the streamlines are drawn";
    });

    Step("history from the tree: frame 1, the final result's streamlines gone", [&] {
        OpenHistoryFromTheTree();
        ShowVariable(L"Water Surface");
        ExpectFrameShown(1);
        EXPECT_FALSE(Checked(kStreamlines));
        EXPECT_LE(StreamlinePixelsInView(), noStreamlines + 5);
    });

    // Global: the history's wet range, the same whatever frame is read, in legend and boxes.
    const Range surface = HistoryRange(false);
    Step("Global", [&] {
        Radio(kGlobalRadio);
        ExpectFrameShown(1);
        ExpectRange(surface);
    });
    const struct {
        const char* what;
        std::function<void()> command;
        int frame;
    } commands[] = {
        {"Last", [&] { Tool(kLast); }, kRunFrames},
        {"First", [&] { Tool(kFirst); }, 1},
        {"Next", [&] { Tool(kNext); }, 2},
        {"Next again", [&] { Tool(kNext); }, 3},
        {"Previous", [&] { Tool(kPrevious); }, 2},
        {"slider", [&] { Slide(15); }, 15},
        {"Play 5 to 12", [&] { Play(5, 12); }, 12},
        {"Next after Play", [&] { Tool(kNext); }, 13},
        {"Play 2 to 9 by 3", [&] {
             Type(kFromBox, "2");
             Type(kToBox, "9");
             Type(kSkipBox, "2");
             Tool(kPlay);
         }, 8},
    };
    wxImage shownBefore = orva::test::ClientOnScreen(*view);
    for (const auto& c : commands)
        Step(std::string("Global: ") + c.what, [&] {
            c.command();
            EXPECT_TRUE(seams.messageBox.Calls().empty());
            ExpectFrameShown(c.frame);
            // The view shows the frame right away: a draw made anew shows the same picture.
            const wxImage shown = orva::test::ClientOnScreen(*view);
            EXPECT_GT(orva::test::PixelsUnlike(shown, shownBefore), 0) << "the view still shows the frame before";
            view->DrawScene();
            EXPECT_EQ(orva::test::PixelsUnlike(orva::test::ClientOnScreen(*view), shown), 0)
                << "the view shows a picture other than the frame's";
            shownBefore = shown;
            ExpectRange(surface);
            // The screen's thumb too, drawn for this command, not the one before: Last
            // and the first Next give the line the others lie on.
            if (c.frame == kRunFrames && thumbLast < 0)
                thumbLast = ThumbOnScreen();
            else if (c.frame == 2 && thumbSecond < 0)
                thumbSecond = ThumbOnScreen();
            else
                ExpectThumbAt(c.frame);
        });
    Step("the thumb's line", [&] {
        EXPECT_GT(thumbSecond, 0) << "no thumb drawn for frame 2";
        EXPECT_GT(thumbLast, thumbSecond + 100) << "the thumb does not follow the frames";
    });

    // The "Display Options" sheet over the player: its window shown as the user sees it,
    // worked by `user`, which ends it with a button.
    auto overThePlayer = [&](const std::function<void(CPSDisplayPmt&)>& user, bool fromTheLegend = false) {
        orva::ScriptedDialog<DisplayOptionsRequest> sheet([&](DisplayOptionsRequest& request) {
            auto* window = new CPSDisplayPmt(frame, request);
            window->Show();
            orva::test::PumpEvents(2);
            user(*window);
            const bool ok = !window->IsShown() && window->GetReturnCode() == wxID_OK;
            window->Destroy();
            orva::test::PumpEvents(1);
            return ok ? orva::kDialogOk : orva::kDialogCancel;
        });
        if (fromTheLegend) {
            // The legend double-clicked with the Select tool.
            Command(kSelectTool);
            const CGLPlotLegend& legend = Legend();
            Mouse(wxEVT_LEFT_DCLICK, static_cast<int>(legend.m_x + legend.m_width / 2),
                  view->Global().m_viewportHeight - static_cast<int>(legend.m_y - legend.m_height / 2), false);
            orva::test::PumpEvents(2);
            Command(kPan);
        } else {
            Command(kDisplayOptions);
        }
        EXPECT_EQ(sheet.Runs(), 1);
    };
    Step("Global, frame 6: the display options sheet over the player, cancelled", [&] {
        Slide(6);
        const std::vector<unsigned char> picture = Pixels();
        overThePlayer([&](CPSDisplayPmt& sheet) {
            // What the view repaints under the sheet.
            orva::test::ExpectSamePicture(picture, Pixels(), ViewPixelCount(), "the view under the sheet");
            ExpectRange(surface);
            Press(sheet, wxID_CANCEL);
        });
        ExpectFrameShown(6);
        ExpectRange(surface);
        orva::test::ExpectSamePicture(picture, Pixels(), ViewPixelCount(), "the view after the sheet");
    });
    // A range typed on the sheet's Contour page (applied first, or only by OK): the view,
    // the legend and Min and Max show it, on the next frames too, the player saying
    // "Customized"; the mode chosen again shows its own range again.
    const Range typed{std::round(surface.minimum * 100) / 100 + 0.25, std::round(surface.maximum * 100) / 100 - 0.25};
    const struct {
        const char* what;
        int radio;
        bool apply, fromTheLegend;
        std::function<Range(int)> range;
    } typings[] = {
        {"Local, Options...", kLocalRadio, false, false, [&](int frame) { return FrameRange(false, frame); }},
        {"Local, the legend's double click", kLocalRadio, false, true,
         [&](int frame) { return FrameRange(false, frame); }},
        {"Global, Options..., applied", kGlobalRadio, true, false, [&](int) { return surface; }},
    };
    for (const auto& t : typings)
        Step(std::string(t.what) + ", frame 6: a range typed on the sheet's Contour page", [&] {
            Radio(t.radio);
            Slide(6);
            ExpectRange(t.range(6));
            const std::vector<unsigned char> picture = Pixels();
            overThePlayer([&](CPSDisplayPmt& sheet) {
                ASSERT_TRUE(sheet.SetActivePage(static_cast<int>(DisplayPage::Contour)));
                auto* lo = dynamic_cast<wxTextCtrl*>(sheet.ActivePage()->FindWindow(kContourMin));
                auto* hi = dynamic_cast<wxTextCtrl*>(sheet.ActivePage()->FindWindow(kContourMax));
                ASSERT_TRUE(lo && hi);
                lo->SetValue(wxString::FromCDouble(typed.minimum, 2));
                hi->SetValue(wxString::FromCDouble(typed.maximum, 2));
                if (t.apply) {
                    Press(sheet, CSheetBase::kApplyId);
                    ExpectRange(typed);
                    EXPECT_GT(orva::test::Differing(picture, Pixels(), orva::test::kPictureTolerance), 100)
                        << "the view shows the typed range";
                }
                Press(sheet, wxID_OK);
            }, t.fromTheLegend);
            ExpectFrameShown(6);
            ExpectRange(typed);
            EXPECT_TRUE(RadioOn(kCustomizedRadio));
            const std::vector<unsigned char> typedPicture = Pixels();
            EXPECT_GT(orva::test::Differing(picture, typedPicture, orva::test::kPictureTolerance), 100);
            Tool(kNext);
            ExpectFrameShown(7);
            ExpectRange(typed);
            // The mode chosen again shows its range at once: radio and legend agree.
            Radio(t.radio);
            ExpectFrameShown(7);
            ExpectRange(t.range(7));
            Tool(kPrevious);
            ExpectFrameShown(6);
            ExpectRange(t.range(6));
            orva::test::ExpectSamePicture(picture, Pixels(), ViewPixelCount(), "frame 6 in its mode again");
        });

    Step("Global water depth: never below 0, the same on every frame", [&] {
        ShowVariable(L"Water Depth");
        const Range depth = HistoryRange(true);
        ASSERT_GT(depth.minimum, 0.0);
        ExpectRange(depth);
        Tool(kLast);
        ExpectFrameShown(kRunFrames);
        ExpectRange(depth);
        Tool(kFirst);
        ExpectRange(depth);
    });

    Step("Local: each frame's own wet range", [&] {
        Radio(kLocalRadio);
        ExpectFrameShown(1);
        ExpectRange(FrameRange(true, 1));
        for (int frame : {2, 3}) {
            Tool(kNext);
            ExpectFrameShown(frame);
            ExpectRange(FrameRange(true, frame));
        }
        // Play (Delay 0) ends on its last frame, in that frame's own range.
        Play(4, 9);
        ExpectFrameShown(9);
        ExpectRange(FrameRange(true, 9));
        Slide(17);
        ExpectFrameShown(17);
        ExpectRange(FrameRange(true, 17));
    });

    Step("Customized: the user's Min and Max at once and on the next frames; Local again at once", [&] {
        Type(kMinBox, "0.5");
        Type(kMaxBox, "4");
        const std::vector<unsigned char> local = Pixels();
        Radio(kCustomizedRadio);
        ExpectFrameShown(17);
        ExpectRange({0.5, 4.0});
        EXPECT_GT(orva::test::Differing(local, Pixels(), orva::test::kPictureTolerance), 100)
            << "the view shows the customized range";
        Tool(kPrevious);
        ExpectFrameShown(16);
        ExpectRange({0.5, 4.0});
        Play(5, 8);
        ExpectFrameShown(8);
        ExpectRange({0.5, 4.0});
        Tool(kLast);
        ExpectFrameShown(kRunFrames);
        ExpectRange({0.5, 4.0});
        Radio(kLocalRadio);
        ExpectFrameShown(kRunFrames);
        ExpectRange(FrameRange(true, kRunFrames));
        Radio(kGlobalRadio);
        ExpectRange(HistoryRange(true));
        Radio(kLocalRadio);
        ExpectRange(FrameRange(true, kRunFrames));
    });

    Step("streamlines on a frame, then the next frame", [&] {
        ShowVariable(L"Water Surface");
        Tool(kFirst);
        const int before = StreamlinePixelsInView();
        Command(kStreamlines);
        EXPECT_TRUE(Checked(kStreamlines));
        EXPECT_GT(StreamlinePixelsInView(), before + 40);
        Tool(kNext);
        ExpectFrameShown(2);
        EXPECT_FALSE(Checked(kStreamlines));
        EXPECT_LE(StreamlinePixelsInView(), before + 5);
        // Shown again, they follow the frame now shown.
        Command(kStreamlines);
        EXPECT_TRUE(Checked(kStreamlines));
        EXPECT_GT(StreamlinePixelsInView(), before + 40);
    });

    Step("exported pictures carry no streamlines of another frame", [&] {
        Type(kFromBox, "3");
        Type(kToBox, "4");
        Type(kSkipBox, "0");
        ASSERT_TRUE(Checked(kStreamlines));
        Tool(kExportImage);
        ASSERT_TRUE(seams.messageBox.Calls().empty());
        for (int f : {3, 4}) {
            char name[48];
            std::snprintf(name, sizeof name, "river_reach/river_reach-%05d.BMP", f);
            wxImage picture;
            wxLogNull quiet;  // a missing picture fails here, not in a log window
            ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(std::string(folder / name)), wxBITMAP_TYPE_BMP)) << name;
            EXPECT_LE(StreamlinePixels(picture.GetData(), std::size_t(picture.GetWidth()) * picture.GetHeight()),
                      noStreamlines + 5)
                << name;
        }
        EXPECT_FALSE(Checked(kStreamlines));
    });
}


#pragma once
// What a road's user sees of the shown data besides the picture (the variable tree, the
// title and time texts, the status pane, the legend's range, the menu ticks, the player),
// compared whole before and after a refused file; whether legend, title and time stand
// where a fresh start puts them and are drawn; the program restarted on the project; no
// case file written by a refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <wx/slider.h>
#include <wx/statusbr.h>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "playback/ui/history_player_dialog.h"
#include "render/gl_text.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "render/view/annotation_layout.h"
#include "shell/main_frame.h"
#include "shell/my_tree.h"
#include "shell/tree_view_bar.h"
#include "tests/ui/roads/road_files.h"
#include "tests/ui/roads/road_pictures.h"
#include "tests/ui/ui_test_support.h"

namespace orva::test {

// Everything the user sees of the shown data, apart from the picture.
struct Seen {
    std::vector<std::wstring> tree;  // the variable tree's items, depth first
    std::wstring highlighted, title, time, status;
    double legendMin = 0, legendMax = 0;
    bool finalTicked = false, intermediateTicked = false, player = false;
    int frames = 0, frame = 0;  // the player's slider: its end and its thumb

    bool operator==(const Seen&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    out << "highlighted '" << orva::Narrow(s.highlighted) << "' title '" << orva::Narrow(s.title) << "' time '"
        << orva::Narrow(s.time) << "' status '" << orva::Narrow(s.status) << "' legend " << s.legendMin << ".."
        << s.legendMax << " ticks " << s.finalTicked << s.intermediateTicked << " player " << s.player << " at "
        << s.frame << "/" << s.frames << " tree";
    for (const std::wstring& item : s.tree)
        out << " '" << orva::Narrow(item) << "'";
    return out;
}

inline void Walk(orva::ITreeControl& tree, orva::TreeItem under, std::vector<std::wstring>& texts)
{
    for (orva::TreeItem item = tree.GetFirstChild(under); item != orva::kTreeNone; item = tree.GetNextSibling(item)) {
        texts.push_back(tree.GetItemText(item));
        Walk(tree, item, texts);
    }
}

}  // namespace orva::test

template <class Base>
class ShownDataChecks : public Base {
protected:
    using Seen = orva::test::Seen;
    static constexpr int kFlowIntermediate = 32775, kFlowFinalFile = 32776, kShowLegend = 32840, kShowTitle = 32841,
                         kShowTime = 32849;

    orva::ITreeControl& VariableTree() { return this->frame->VariableViewBar()->Tree().Control(); }
    std::wstring CaseRunText() { return this->frame->GetStatusBar()->GetStatusText(CMainFrame::kCaseRunPane).ToStdWstring(); }

    Seen Now()
    {
        Seen s;
        orva::ITreeControl& tree = VariableTree();
        orva::test::Walk(tree, orva::kTreeRoot, s.tree);
        const orva::TreeItem selected = tree.GetSelection();
        s.highlighted = selected != orva::kTreeNone ? tree.GetItemText(selected) : L"<none>";
        s.title = this->Title(0);
        s.time = this->Title(1);
        s.status = CaseRunText();
        if (CGLPlotLegend* legend = this->view->m_renderer->Legend()) {
            s.legendMin = legend->m_minimum;
            s.legendMax = legend->m_maximum;
        }
        s.finalTicked = this->Checked(kFlowFinalFile);
        s.intermediateTicked = this->Checked(kFlowIntermediate);
        s.player = this->view->HistoryPlayer() != nullptr && this->view->HistoryPlayer()->IsShown();
        s.frames = s.player ? this->view->HistoryPlayer()->Slider()->GetMax() : 0;
        s.frame = s.player ? this->view->HistoryPlayer()->Slider()->GetValue() : 0;
        return s;
    }

    // The program quit and started again, its window `size`, and the project's ".geo" opened
    // the way the framework opens it; `withoutProjectFile`: the project file the close saved
    // removed first.
    void RestartAndOpen(const wxSize& size, bool withoutProjectFile)
    {
        this->frame->Close(true);
        orva::test::PumpEvents();
        if (withoutProjectFile)
            std::remove((orva::Narrow(this->ExampleKey()) + ".orva").c_str());
        this->OpenFrame();
        ASSERT_FALSE(this->HasFatalFailure());
        this->steps->SetFrame(*this->frame);
        this->frame->SetSize(size);
        orva::test::PumpEvents();
        ASSERT_TRUE(this->document.OnOpenDocument(this->ProjectGeometry()));
        this->view->OnInitialUpdate();
        orva::test::PumpEvents();
    }

    // Pixels of the view in the box (pixels, y upwards) that change when View > `toggle`
    // hides what it names; the box must lie on the view.
    int DrawnIn(int toggle, double x0, double y0, double x1, double y1)
    {
        const int width = this->view->Global().m_viewportWidth, height = this->view->Global().m_viewportHeight;
        // A text's box reaches a twentieth of its size beyond its glyphs.
        EXPECT_GE(x0, -4);
        EXPECT_GE(y0, -4);
        EXPECT_LE(x1, width + 4);
        EXPECT_LE(y1, height + 4);
        const Toggled t = Toggle(toggle);
        if (t.on.size() != t.off.size() || t.on.empty())
            return -1;
        int changed = 0;
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height, static_cast<int>(y1)); ++y)
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(width, static_cast<int>(x1)); ++x)
                changed += t.Changed(x, y, width);
        return changed;
    }
    // The view's pixels with View > `toggle` on and off; the toggle is left on.
    struct Toggled {
        std::vector<unsigned char> on, off;
        bool Changed(int x, int y, int width) const
        {
            const std::size_t k = (static_cast<std::size_t>(y) * width + x) * 3;
            return on[k] != off[k] || on[k + 1] != off[k + 1] || on[k + 2] != off[k + 2];
        }
    };
    Toggled Toggle(int toggle)
    {
        Toggled t;
        EXPECT_TRUE(this->Checked(toggle));
        t.on = this->Pixels();
        this->Command(toggle);
        EXPECT_FALSE(this->Checked(toggle));
        t.off = this->Pixels();
        this->Command(toggle);
        return t;
    }
    // The width and height of the legend's title in its font.
    static std::pair<double, double> LegendTitleSize(CGLPlotLegend& legend)
    {
        double w = 0, h = 0;
        if (legend.m_device)
            legend.m_device->MeasureText(CGLFontSpec{L"HELVETICA", legend.m_fontSize, 700}, legend.m_title, w, h);
        return {w, h};
    }
    // A 3D case's legend draws its title over its box: all of it is on the view, as wide as
    // its text.
    void ExpectLegendTitleWhole(CGLPlotLegend& legend)
    {
        const int width = this->view->Global().m_viewportWidth, height = this->view->Global().m_viewportHeight;
        const auto [textWidth, textHeight] = LegendTitleSize(legend);
        const Toggled t = Toggle(kShowLegend);
        ASSERT_EQ(t.on.size(), t.off.size());
        int left = width, right = -1;
        // The title stands on a line 10 pixels over the box's top.
        for (int y = static_cast<int>(legend.m_y) + 2; y < std::min(height, static_cast<int>(legend.m_y + 12 + textHeight));
             ++y)
            for (int x = 0; x < width; ++x)
                if (t.Changed(x, y, width)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GE(right - left + 1, textWidth - 4) << "the legend's title '" << orva::Narrow(legend.m_title)
                                                   << "' is cut: drawn from " << left << " to " << right << " of "
                                                   << width << ", " << textWidth << " pixels wide";
    }
    // Legend, title and time stand where a fresh start puts them in a view of this size,
    // whole on the view and drawn.
    void ExpectAnnotationsLaidOutAndDrawn()
    {
        const CGlobalData& g = this->view->Global();
        const AnnotationLayout expected = DefaultAnnotationLayout(g.m_viewportWidth, g.m_viewportHeight, g.m_marginLeft,
                                                                  g.m_marginRight, g.m_marginTop, g.m_marginBottom);
        CGLPlotLegend* legend = this->view->m_renderer->Legend();
        ASSERT_NE(legend, nullptr);
        // A legend drawn fits its width to its labels and keeps its right side on the view,
        // in a 3D case with the title it draws over its box.
        const double drawnWidth =
            std::max(legend->m_width, g.m_modelKind == 6 ? LegendTitleSize(*legend).first : 0.0);
        EXPECT_NEAR(legend->m_x, std::min(expected.legendX, g.m_viewportWidth - drawnWidth), 0.5 * legend->m_width);
        EXPECT_DOUBLE_EQ(legend->m_y, expected.legendY);
        EXPECT_DOUBLE_EQ(legend->m_height, expected.legendHeight);
        // Its width grows to its labels' at each draw, the view keeping its right side.
        EXPECT_GT(DrawnIn(kShowLegend, legend->m_x, legend->m_y - legend->m_height,
                          std::min(legend->m_x + legend->m_width, static_cast<double>(g.m_viewportWidth)),
                          legend->m_y),
                  0)
            << "legend";
        if (g.m_modelKind == 6)
            ExpectLegendTitleWhole(*legend);
        const struct {
            int index, toggle;
            double x, y;
        } texts[] = {{0, kShowTitle, expected.titleX, expected.titleY}, {1, kShowTime, expected.timeX, expected.timeY}};
        for (const auto& t : texts) {
            CGLText* text = this->view->m_renderer->FindTextSet(L"Title")->FindText(t.index);
            ASSERT_NE(text, nullptr);
            // A text drawn is kept on the view with its box, which reaches a twentieth of its
            // width beyond it.
            const double margin = 0.05 * text->m_textWidth;
            EXPECT_DOUBLE_EQ(text->m_x, std::max(margin, std::min(t.x, g.m_viewportWidth - text->m_textWidth - margin)))
                << t.index;
            EXPECT_DOUBLE_EQ(text->m_y, std::min(t.y, g.m_viewportHeight - text->m_textHeight)) << t.index;
            const auto [x0, x1] = std::minmax_element(std::begin(text->m_boxX), std::end(text->m_boxX));
            const auto [y0, y1] = std::minmax_element(std::begin(text->m_boxY), std::end(text->m_boxY));
            EXPECT_GT(DrawnIn(t.toggle, *x0, *y0, *x1, *y1), 0) << t.index;
        }
    }

    // The view's pixels once its draws agree: a vertical legend's width moves towards its
    // labels' at every draw, so a picture taken right after a new variable is not yet the
    // one the next draws give.
    std::vector<unsigned char> SettledPixels()
    {
        std::vector<unsigned char> picture = this->Pixels();
        for (int draw = 0; draw < 40; ++draw) {
            std::vector<unsigned char> next = this->Pixels();
            if (next == picture)
                break;
            picture = std::move(next);
        }
        return picture;
    }
    // Everything the user sees, the picture too, is as `before` and `picture`.
    void ExpectUnchanged(const Seen& before, const std::vector<unsigned char>& picture)
    {
        EXPECT_EQ(Now(), before);
        orva::test::ExpectSamePicture(picture, this->Pixels(),
                                      this->view->Global().m_viewportWidth * this->view->Global().m_viewportHeight,
                                      "the view as before");
    }
    // The history `path` written anew by `write` for another mesh, as a run of another case
    // leaves it (a new file in its place), and opened again by `open`: refused with a message
    // holding `told`, and nothing the user sees changes; the history on show goes on playing.
    void RefuseRewrittenHistory(const std::string& path, const std::function<void()>& open,
                                const std::function<void(const std::string&)>& write,
                                const std::wstring& told = L"holds no whole frame for the current mesh.")
    {
        const Seen before = Now();
        const std::vector<unsigned char> picture = SettledPixels();
        write(path + ".new");
        std::filesystem::rename(path + ".new", path);
        const orva::test::FileHashes files = CaseFiles();
        open();
        ExpectOneMessage(told);
        ExpectUnchanged(before, picture);
        EXPECT_EQ(orva::test::ChangedFiles(files, CaseFiles()), std::vector<std::string>{}) << "a refusal wrote a case file";
    }
    // Every file of every case folder of the example, a run's copies among them.
    orva::test::FileHashes CaseFiles() const { return orva::test::CaseFilesOf(this->folder / "river_reach", "river_reach"); }

    // The open history's own file `path` written anew by `write` (for another mesh, say)
    // and opened again by `open`: refused with a message holding `told`, and then that
    // history closes with its player, said with the file's name. The variable tree no
    // longer offers a group whose text starts with `group`, and the view draws what the
    // tree highlights (in the 2D kind on the current plane), under its title.
    void ExpectOwnHistoryClosed(const std::string& path, const std::function<void()>& open,
                                const std::function<void(const std::string&)>& write, const std::wstring& group,
                                const std::wstring& told = L"holds no whole frame for the current mesh.")
    {
        ASSERT_NE(this->view->HistoryPlayer(), nullptr);
        write(path + ".new");
        std::filesystem::rename(path + ".new", path);
        const orva::test::FileHashes files = CaseFiles();
        open();
        EXPECT_EQ(orva::test::ChangedFiles(files, CaseFiles()), std::vector<std::string>{}) << "the close wrote a case file";
        const auto& calls = this->seams.messageBox.Calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_NE(calls[0].text.find(told), std::wstring::npos) << orva::Narrow(calls[0].text);
        EXPECT_NE(calls[1].text.find(orva::Widen(path)), std::wstring::npos) << orva::Narrow(calls[1].text);
        EXPECT_NE(calls[1].text.find(L"the history and its player are closed"), std::wstring::npos)
            << orva::Narrow(calls[1].text);
        this->seams.messageBox.Clear();
        EXPECT_EQ(this->view->HistoryPlayer(), nullptr);
        const Seen s = Now();
        EXPECT_FALSE(s.player);
        for (const std::wstring& item : s.tree)
            EXPECT_NE(item.rfind(group, 0), 0u) << orva::Narrow(item);
        EXPECT_NE(s.highlighted, L"<none>") << s;
        EXPECT_EQ(s.title.rfind(s.highlighted, 0), 0u) << s;
        ASSERT_NE(this->view->m_displayedField, nullptr);
        EXPECT_EQ(this->view->m_displayedField->GetName(), s.highlighted);
        // The 3D kind draws it on the plane its bar shows, which the 3D road checks.
        if (this->view->Global().m_modelKind != 6) {
            EXPECT_EQ(this->view->m_renderer->CurrentPlane()->m_values, this->view->m_displayedField->GetValues());
        }
    }

    // One message was shown, holding `text`; the messages are cleared.
    void ExpectOneMessage(const std::wstring& text)
    {
        ASSERT_EQ(this->seams.messageBox.Calls().size(), 1u);
        EXPECT_NE(this->seams.messageBox.Calls()[0].text.find(text), std::wstring::npos)
            << orva::Narrow(this->seams.messageBox.Calls()[0].text);
        this->seams.messageBox.Clear();
    }
};

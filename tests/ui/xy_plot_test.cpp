/*
 * Checks the XY plot at four levels: XYPlotGeometry's ranges, ticks and pixel mapping,
 * XYPlotModel's series bookkeeping, what XYPlotPainter draws, and the CDGraph2DQOR_64 window
 * around them. Data flows from the model through Paint, which returns the geometry it drew with,
 * so expectations are worked out from that geometry instead of fixed pixels. A recording canvas
 * stands in for a device context and keeps each line with the pen in force at that moment. The
 * window tests build a real frame and pump its events before looking at sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "shell/dgraph2dqor_64.h"
#include "shell/xy_plot_geometry.h"
#include "shell/xy_plot_painter.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Remembers every drawing call; text is 7 pixels a character and 12 high.
class RecordingCanvas : public IXYPlotCanvas {
public:
    // Copied into each recorded line and polyline, so a later SetPen does not change what was
    // already drawn.
    struct Pen {
        std::uint32_t colour = 0;
        int width = 1;
        LineStyle style = LineStyle::Solid;
    };
    struct Text {
        std::wstring text;
        int x, y;
        double degrees;
    };
    struct Line {
        XYPlotPoint from, to;
        Pen pen;
    };
    struct Polyline {
        std::vector<XYPlotPoint> points;
        Pen pen;
    };

    void Clear(std::uint32_t colour) override { ++clears; background = colour; }
    void SetPen(std::uint32_t colour, int width, LineStyle style) override { pen = {colour, width, style}; }
    // Brush and text colours are dropped, so no expectation can rest on them.
    void SetBrush(std::uint32_t, bool) override {}
    void SetTextColour(std::uint32_t) override {}
    void DrawLine(int x1, int y1, int x2, int y2) override { lines.push_back({{x1, y1}, {x2, y2}, pen}); }
    void DrawLines(const std::vector<XYPlotPoint>& points) override { polylines.push_back({points, pen}); }
    // PixelRect holds edges, not a size: x 10, y 20, width 30, height 40 is kept as {10, 20, 40,
    // 60}.
    void DrawRectangle(int x, int y, int width, int height) override { rectangles.push_back({x, y, x + width, y + height}); }
    void DrawText(const std::wstring& text, int x, int y) override { texts.push_back({text, x, y, 0.0}); }
    void DrawRotatedText(const std::wstring& text, int x, int y, double degrees) override
    {
        texts.push_back({text, x, y, degrees});
    }
    // Fixed metrics keep the layout independent of installed fonts: "Hydrograph" with its 10
    // characters is 70 wide everywhere.
    void TextExtent(const std::wstring& text, int& width, int& height) const override
    {
        width = 7 * static_cast<int>(text.size());
        height = 12;
    }
    void SetClip(const orva::PixelRect& rect) override { clip = rect; }
    void ResetClip() override {}

    // The first match in drawing order, or null. The pointer leads into `texts`, so drawing more
    // text on this canvas can leave it dangling.
    const Text* FindText(const std::wstring& text) const
    {
        for (const auto& entry : texts)
            if (entry.text == text)
                return &entry;
        return nullptr;
    }

    int clears = 0;
    std::uint32_t background = 0;
    Pen pen;
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Polyline> polylines;
    std::vector<orva::PixelRect> rectangles;
    orva::PixelRect clip;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}

// Expected steps are 1, 2 or 5 times a power of ten, and ticks start at the first multiple inside
// the range, such as -2 for -3..7.
TEST(XYPlotGeometryTest, TicksAreRoundStepsInsideTheRange)
{
    struct Case {
        XYPlotRange range;
        int maxTicks;
        std::vector<double> ticks;
    };
    // maxTicks limits the steps, not the tick count: 0..10 with 5 gives 10 / 5 = 2 and six ticks.
    // 0..1 with 4 gives 0.25, which goes up to the next round step, 0.5.
    const Case cases[] = {
        {{0, 10}, 5, {0, 2, 4, 6, 8, 10}},
        {{0, 1}, 4, {0, 0.5, 1}},
        {{-3, 7}, 5, {-2, 0, 2, 4, 6}},
        {{95, 105}, 4, {95, 100, 105}},
        {{0, 3600}, 6, {0, 1000, 2000, 3000}},
        {{-0.3, 0.3}, 6, {-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3}},
        {{5, 5}, 4, {4.5, 5, 5.5}},            // zero width: widened by 10 %
        {{10, 0}, 5, {0, 2, 4, 6, 8, 10}},     // inverted: swapped
    };
    for (const auto& c : cases) {
        const auto ticks = XYPlotGeometry::Ticks(c.range, c.maxTicks);
        // Fatal on a different count, because the loop below indexes both vectors by the same i.
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.range.minimum << ".." << c.range.maximum;
        // Steps such as 0.1 have no exact binary form, hence the tolerance.
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
    // Ten percent of zero would still be an empty range, so 0..0 becomes -1..1; a range with a NaN
    // end falls back to 0..1.
    EXPECT_EQ(XYPlotGeometry::Drawable({0, 0}), (XYPlotRange{-1, 1}));
    EXPECT_EQ(XYPlotGeometry::Drawable({kNaN, 3}), (XYPlotRange{0, 1}));
    EXPECT_EQ(XYPlotGeometry::Ticks({0, 1e300}, 5).size(), 6u);  // huge ranges stay bounded
}

TEST(XYPlotGeometryTest, DataToPixelOnBothValueAxes)
{
    // The area is 400 by 200 pixels, so X has 4 pixels a unit and the left axis 200 / 20 = 10.
    // Pixel rows grow downwards, so the minimum sits at the bottom, 220. On the right axis 0.25
    // lies at 220 - 0.25 * 200 = 170.
    const XYPlotGeometry geometry({0, 100}, {-10, 10}, {0, 1}, orva::PixelRect{50, 20, 450, 220});
    EXPECT_DOUBLE_EQ(geometry.PixelX(0), 50);
    EXPECT_DOUBLE_EQ(geometry.PixelX(25), 150);
    EXPECT_DOUBLE_EQ(geometry.PixelX(100), 450);
    EXPECT_DOUBLE_EQ(geometry.PixelY(-10), 220);
    EXPECT_DOUBLE_EQ(geometry.PixelY(0), 120);
    EXPECT_DOUBLE_EQ(geometry.PixelY(10), 20);
    EXPECT_DOUBLE_EQ(geometry.PixelY(0.25, 1), 170);
    EXPECT_FALSE(geometry.InsideX(-100));
}

TEST(XYPlotGeometryTest, SetRangesStandAndOthersFitTheData)
{
    XYPlotModel model;
    const double x[] = {0, 10, 20};
    const double y[] = {1, 3, 2};
    const double stage[] = {100, 104, 102};
    model.SetSeriesData(L"Discharge Hydrograph", 0, 3, x, y);
    model.SetSeriesData(L"Stage Hydrograph", 1, 3, x, stage);
    model.SetSeriesAxis(1, 1);
    model.ShowY2Axis(true);
    // Only the left range is set, so it stands exactly, without a margin. X and the right axis are
    // fitted: stage spans 100 to 104, and 5 % of 4 is 0.2 on either side.
    model.SetYRange(0, 5);
    const auto geometry = XYPlotGeometry::FromModel(model, orva::PixelRect{0, 0, 100, 100});
    EXPECT_EQ(geometry.Y(), (XYPlotRange{0, 5}));
    EXPECT_NEAR(geometry.X().minimum, -1, 1e-9);  // 5 % of the data width either side
    EXPECT_NEAR(geometry.X().maximum, 21, 1e-9);
    EXPECT_NEAR(geometry.Y2().minimum, 99.8, 1e-9);
    EXPECT_NEAR(geometry.Y2().maximum, 104.2, 1e-9);
    // Without the right axis the stage series counts on the left one.
    model.ShowY2Axis(false);
    // Removing the series also drops the range set above, so YRange() is empty again.
    model.RemoveAllSeries();
    EXPECT_FALSE(model.YRange());
}

// Hydrographs with only stage series hand over the left range left empty (+1e20 to -1e20)
// and an X range from the series; the empty one is fitted, the set one stands.
TEST(XYPlotGeometryTest, InvertedRangeFitsTheData)
{
    XYPlotModel model;
    const double x[] = {0, 3600};
    const double stage[] = {5, 5};
    model.SetSeriesData(L"Stage Hydrograph", 0, 2, x, stage);
    // Unlike Ticks, which swaps an inverted range, FromModel takes one as not set. Swapping here
    // would stretch the axis over 2e20 and flatten the data.
    model.SetAxisRanges(0, 3600, 1e20, -1e20);
    const auto geometry = XYPlotGeometry::FromModel(model, orva::PixelRect{0, 0, 100, 100});
    EXPECT_EQ(geometry.X(), (XYPlotRange{0, 3600}));
    EXPECT_NEAR(geometry.Y().minimum, 4.5, 1e-9);  // a single level widened by 10 %
    EXPECT_NEAR(geometry.Y().maximum, 5.5, 1e-9);
    model.RemoveAllSeries();
    // With no series left there is nothing to fit the inverted range to, so the axis falls back to
    // 0..1.
    model.SetY2Range(1e20, -1e20);
    EXPECT_EQ(XYPlotGeometry::FromModel(model, orva::PixelRect{0, 0, 100, 100}).Y2(), (XYPlotRange{0, 1}));
}

// The steps build on each other: each block starts from the series and entries the previous one
// left, so moving or removing a call changes the counts expected further down.
TEST(XYPlotModelTest, CrossSectionSetUpAsTheViewDrivesIt)
{
    XYPlotModel model;
    model.SetBaseSeries(L"CS I", 0);
    ASSERT_EQ(model.SeriesCount(), 1);
    // The point count comes first, since SetPoint fills existing places and refuses an index
    // outside the series.
    ASSERT_TRUE(model.SetSeriesPointCount(0, 4));
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(model.SetPoint(0, j, j, 10.0 + j));
    EXPECT_DOUBLE_EQ(model.SeriesYMax(0), 13.0);

    // Sections not plotted are entries; plotted ones are series.
    model.AddSectionEntry(L"CS J = 1", 1);
    model.AddSectionEntry(L"CS J = 2", 2);
    ASSERT_TRUE(model.CreateSeries(L"CS I = 1", 1, 4));
    EXPECT_EQ(model.SeriesCount(), 2);
    EXPECT_DOUBLE_EQ(model.SeriesYMin(1), 0.0);  // nothing set yet
    // Points 1 and 3 stay unset; the extremes come from points 0 and 2, which hold Y 5 and -1 at X
    // 0 and 2.
    model.SetPoint(1, 0, 0, 5);
    model.SetPoint(1, 2, 2, -1);
    EXPECT_DOUBLE_EQ(model.SeriesYMin(1), -1);
    EXPECT_DOUBLE_EQ(model.SeriesXMax(1), 2);
    EXPECT_TRUE(model.SeriesExists(L"CS I = 1"));
    EXPECT_FALSE(model.SeriesExists(L"CS J = 1"));

    // Deleting a section makes it an entry again; adding it back plots it.
    model.DeleteSeries(L"CS I = 1");
    model.AddSectionEntry(L"CS I = 1", 1);
    EXPECT_FALSE(model.SeriesExists(L"CS I = 1"));
    EXPECT_EQ(model.SectionEntries().count(L"CS I = 1"), 1u);
    model.RenameSeries(L"CS I = 1", 1);  // no series 1: nothing to rename
    // Creating the series takes its name out of the entries, so a section is listed once; the two
    // J entries remain.
    model.CreateSeries(L"CS I = 1", 1, 4);
    EXPECT_EQ(model.SectionEntries().count(L"CS I = 1"), 0u);
    EXPECT_EQ(model.SectionEntries().size(), 2u);

    // Refusals: no allocation from a wrong count, no write outside a series.
    EXPECT_FALSE(model.CreateSeries(L"bad", 5, -1));
    EXPECT_FALSE(model.SetSeriesData(L"bad", 5, 3, nullptr, nullptr));
    EXPECT_FALSE(model.SetPoint(9, 0, 0, 0));
    EXPECT_FALSE(model.SetPoint(1, -1, 0, 0));
    EXPECT_EQ(model.SeriesCount(), 2);

    // Sections of constant I and J share their numbers; calls by number reach the newest.
    model.CreateSeries(L"CS J = 1", 1, 2);
    model.SetPoint(1, 1, 1, 42);
    EXPECT_TRUE(model.SeriesExists(L"CS I = 1"));
    EXPECT_TRUE(model.SeriesExists(L"CS J = 1"));
    EXPECT_DOUBLE_EQ(model.SeriesYMax(1), 42);
    EXPECT_EQ(model.SeriesCount(), 3);
    // Adding I section 1 again (after its deletion) leaves J section 1 as it is.
    model.DeleteSeries(L"CS I = 1");
    model.AddSectionEntry(L"CS I = 1", 1);
    // Number 1 now belongs to section J alone. The rename must not touch it, or J would take
    // section I's name and its values would be lost to the CreateSeries that follows.
    model.RenameSeries(L"CS I = 1", 1);
    model.CreateSeries(L"CS I = 1", 1, 4);
    EXPECT_EQ(model.SeriesCount(), 3);
    const auto j1 = std::find_if(model.Series().begin(), model.Series().end(),
                                 [](const XYPlotSeries& s) { return s.name == L"CS J = 1"; });
    ASSERT_NE(j1, model.Series().end());
    EXPECT_EQ(j1->y[1], 42);

    // The base series shows the chosen section under its name but is no section itself.
    model.SetSeriesName(0, L"CS J = 1");
    model.DeleteSeries(L"CS J = 1");
    EXPECT_EQ(model.SeriesCount(), 2);
    EXPECT_FALSE(model.SeriesExists(L"CS J = 1"));
    ASSERT_NE(model.FindSeries(0), nullptr);
    EXPECT_EQ(model.FindSeries(0)->name, L"CS J = 1");

    // Set to values other than the defaults, so that Reset has something to clear.
    model.SetSwitch(XYPlotModel::kLegend, 1);
    model.SetTimeMarker(3.5);
    model.Reset();
    EXPECT_EQ(model.SeriesCount(), 0);
    EXPECT_TRUE(model.SectionEntries().empty());
    EXPECT_FALSE(model.TimeMarker());
    EXPECT_EQ(model.GetSwitch(XYPlotModel::kLegend), 0);
}

TEST(XYPlotPainterTest, DrawsTitlesSeriesAndTheTimeMarker)
{
    XYPlotModel model;
    const double x[] = {0, 1000, 2000, 3000};
    const double y[] = {10, 40, kNaN, 20};  // the unset third point breaks the line
    model.SetSeriesData(L"Discharge Hydrograph", 0, 4, x, y);
    // Blue is in the high byte: 0xFF0000 is blue, as the bitmap test below sees it, and the
    // marker's 0x0000FF is red.
    model.SetSeriesLineColour(0, 0xFF0000);
    // A set range gets no margin, so the first point, x = 0, falls exactly on the left edge of the
    // plot area.
    model.SetAxisRanges(0, 3000, 0, 50);
    model.SetTitle(L"Hydrograph");
    model.SetXAxisTitle(L"Time (sec)");
    model.SetYAxisTitle(L"Discharge (m^3/s)");
    model.SetTimeMarker(1500);

    RecordingCanvas canvas;
    const XYPlotGeometry geometry = XYPlotPainter::Paint(model, canvas, 600, 300);
    EXPECT_EQ(canvas.clears, 1);
    EXPECT_EQ(canvas.background, 0xFFFFFFu);

    const auto* title = canvas.FindText(L"Hydrograph");
    ASSERT_NE(title, nullptr);
    // Centred on the whole canvas, not on the plot area: (600 - 70) / 2 = 265.
    EXPECT_EQ(title->x, (600 - 7 * 10) / 2);
    ASSERT_NE(canvas.FindText(L"Time (sec)"), nullptr);
    const auto* yTitle = canvas.FindText(L"Discharge (m^3/s)");
    ASSERT_NE(yTitle, nullptr);
    EXPECT_EQ(yTitle->degrees, 90.0);
    for (const wchar_t* label : {L"0", L"1000", L"2000", L"3000", L"50"})
        EXPECT_NE(canvas.FindText(label), nullptr) << label;
    EXPECT_EQ(canvas.FindText(L"Water Level (m)"), nullptr);

    const orva::PixelRect& area = geometry.PlotArea();
    // Turned by 90 degrees, the title takes its text height, 12, across the page; 7 * 2 is the
    // width of a two-character label such as "50".
    EXPECT_GE(area.left, yTitle->x + 12 + 7 * 2);  // room for the rotated title and the labels
    EXPECT_EQ(canvas.clip.left, area.left);
    // The NaN ends the run after two points, and the lone fourth point is no line, so a single
    // polyline is left.
    ASSERT_EQ(canvas.polylines.size(), 1u);
    const auto& line = canvas.polylines[0];
    EXPECT_EQ(line.pen.colour, 0xFF0000u);
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_EQ(line.points[0], (XYPlotPoint{area.left, static_cast<int>(std::lround(geometry.PixelY(10)))}));
    EXPECT_EQ(line.points[1].x, static_cast<int>(std::lround(geometry.PixelX(1000))));

    // 1500 lies between the labelled ticks 1000 and 2000, so a grid line at a tick is not mistaken
    // for the marker.
    const int markerX = static_cast<int>(std::lround(geometry.PixelX(1500)));
    bool marker = false;
    for (const auto& l : canvas.lines)
        if (l.from.x == markerX && l.to.x == markerX && l.from.y == area.top && l.to.y == area.bottom)
            marker = l.pen.style == IXYPlotCanvas::LineStyle::Dashed && l.pen.colour == 0x0000FF;
    EXPECT_TRUE(marker);

    // Moved out of the range (as -100 before a run), the marker is not drawn.
    model.SetTimeMarker(-100);
    // A fresh canvas, since the first one still holds the marker drawn before.
    RecordingCanvas hidden;
    XYPlotPainter::Paint(model, hidden, 600, 300);
    for (const auto& l : hidden.lines)
        EXPECT_NE(l.pen.colour, 0x0000FFu);
}

// Series are told apart by number as well as name: number 1 under the same name is a second
// series, while number 0 given again replaces its data in place.
TEST(XYPlotModelTest, SeriesOfOneNameByNumber)
{
    XYPlotModel model;
    const double x[] = {1, 2};
    const double first[] = {10, 11};
    const double second[] = {20, 21};
    model.SetSeriesData(L"Rating Curve", 0, 2, x, first);
    model.SetSeriesData(L"Rating Curve", 1, 2, x, second);
    ASSERT_EQ(model.SeriesCount(), 2);
    EXPECT_DOUBLE_EQ(model.SeriesYMax(0), 11);
    EXPECT_DOUBLE_EQ(model.SeriesYMax(1), 21);
    model.SetSeriesData(L"Rating Curve", 0, 2, x, second);  // the same series again
    EXPECT_EQ(model.SeriesCount(), 2);
    EXPECT_DOUBLE_EQ(model.SeriesYMax(0), 21);
}

TEST(XYPlotPainterTest, RightAxisLegendAndSwitches)
{
    XYPlotModel model;
    const double x[] = {0, 10};
    const double q[] = {1, 2};
    const double h[] = {100, 102};
    model.SetSeriesData(L"Discharge Hydrograph", 0, 2, x, q);
    model.SetSeriesData(L"Stage Hydrograph", 1, 2, x, h);
    model.SetSeriesAxisByName(L"Stage Hydrograph", 1);
    model.ShowY2Axis(true);
    model.SetY2Range(99, 104);
    model.SetY2AxisTitle(L"Water Level (m)");
    model.SetSwitch(XYPlotModel::kLegend, 1);
    model.SetSwitch(XYPlotModel::kPointMarkers, 1);
    model.SetSwitch(XYPlotModel::kLineWidth, 2);

    RecordingCanvas canvas;
    const XYPlotGeometry geometry = XYPlotPainter::Paint(model, canvas, 500, 300);
    const auto* y2Title = canvas.FindText(L"Water Level (m)");
    ASSERT_NE(y2Title, nullptr);
    EXPECT_GT(y2Title->x, geometry.PlotArea().right);
    EXPECT_NE(canvas.FindText(L"104"), nullptr);  // a right-axis label
    ASSERT_EQ(canvas.polylines.size(), 2u);
    // The second stage value, 102, is 2 of the 5 units below the top of 99..104, hence two fifths
    // of the height. Against the left axis it would lie far off the plot.
    EXPECT_EQ(canvas.polylines[1].points[1].y, geometry.PlotArea().top + static_cast<int>(std::lround(geometry.PlotArea().Height() * 2.0 / 5.0)));
    EXPECT_EQ(canvas.polylines[0].pen.width, 2);
    EXPECT_NE(canvas.FindText(L"Discharge Hydrograph"), nullptr);  // legend
    EXPECT_NE(canvas.FindText(L"Stage Hydrograph"), nullptr);
    EXPECT_GE(canvas.rectangles.size(), 1u + 4u + 1u);  // frame, four markers, legend box
}

// Gives each test a live graph window inside a shown frame.
class GraphControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "graph", wxDefaultPosition, wxSize(700, 500));
        graph = new CDGraph2DQOR_64;
        // A fatal failure here skips the test body, but TearDown still runs, and the frame already
        // exists by then.
        ASSERT_TRUE(graph->Create("", "graph", 0, wxRect(0, 0, 400, 300), frame, 123));
        frame->Show();
        orva::test::PumpEvents();
    }
    void TearDown() override
    {
        // Destroying the frame deletes the graph, its child, so the graph is never deleted by
        // hand. A top-level window is deleted only when events are processed, hence the pumping.
        frame->Destroy();
        orva::test::PumpEvents(2);
    }
    wxFrame* frame = nullptr;
    CDGraph2DQOR_64* graph = nullptr;
};

TEST_F(GraphControlTest, SpreadsheetPreviewDrawsItsSeriesInTheLineColour)
{
    EXPECT_EQ(graph->GetId(), 123);
    EXPECT_EQ(graph->Plot()->GetParent(), graph);
    const double x[] = {0, 10, 20, 30};
    const double y[] = {5, 7, 6, 9};
    graph->RemoveAllSeries();
    graph->SetSeriesData(L"Value-1", 0, 4, x, y);
    graph->SetTitle(L"Discharge Hydrograph");
    graph->SetXAxisTitle(L"Time (sec)");
    graph->SetYAxisTitle(L"Discharge (cms)");
    graph->SetY2AxisTitle(L"");
    graph->SetSeriesStyle(0, 0);
    graph->SetSeriesLineColor(0, 0xFF0000);
    graph->SetPlotSwitch1(1);
    graph->SetPlotSwitch2(1);
    graph->SetPlotSwitch3(1);
    graph->SetPlotSwitch4(1);
    graph->SetPlotSwitch5(1);
    graph->SetPlotSwitch6(1);
    graph->SetPlotSwitch7(2);
    graph->Redraw();

    EXPECT_EQ(graph->GetSeriesCount(), 1);
    EXPECT_EQ(graph->SeriesExists(L"Value-1"), 1);
    EXPECT_EQ(graph->SeriesExists(L"Value-2"), 0);
    EXPECT_DOUBLE_EQ(graph->GetSeriesXMax(0), 30);
    EXPECT_DOUBLE_EQ(graph->GetSeriesYMin(0), 5);
    EXPECT_EQ(graph->Model().Title(), L"Discharge Hydrograph");

    // Painted into a bitmap, the line between the first two points is blue.
    const wxSize size(400, 300);
    wxBitmap bitmap(size);
    {
        // The bitmap stays selected into the DC as long as the DC lives; the inner scope ends it
        // before the bitmap is converted.
        wxMemoryDC dc(bitmap);
        graph->Plot()->Render(dc, size);
    }
    RecordingCanvas record;
    // Paints the same model at the same size to learn where the line should be. This canvas
    // measures text with its own fixed sizes, so the plot area can differ a little from the
    // bitmap's; the search 3 pixels up and down allows for that.
    const XYPlotGeometry geometry = XYPlotPainter::Paint(graph->Model(), record, size.x, size.y);
    const wxImage image = bitmap.ConvertToImage();
    int blue = 0;
    // Walks the first segment, from (0, 5) to (10, 7): t = 0.5 looks at x = 5, y = 6. The ends are
    // left out.
    for (double t = 0.2; t < 0.8; t += 0.1) {
        const int px = static_cast<int>(std::lround(geometry.PixelX(10 * t)));
        const double py = geometry.PixelY(5 + 2 * t);
        for (int dy = -3; dy <= 3; ++dy) {
            const int yy = static_cast<int>(std::lround(py)) + dy;
            if (image.GetRed(px, yy) < 60 && image.GetGreen(px, yy) < 60 && image.GetBlue(px, yy) > 200) {
                // One hit a column is enough; leaving the loop keeps a thick line from being
                // counted several times.
                ++blue;
                break;
            }
        }
    }
    EXPECT_GE(blue, 5);
    EXPECT_EQ(image.GetRed(2, 2), 255);  // white background
}

TEST_F(GraphControlTest, ProjectOpenResetAndBaseSeries)
{
    // Fills in what the reset has to clear: ranges, a section, the time marker and the right axis.
    graph->SetAxisRanges(0, 10, 0, 1);
    graph->CreateSeries(L"CS I = 1", 1, 3);
    graph->SetTimeMarker(5);
    graph->ShowY2Axis(1);
    graph->RemoveAllSeries();
    graph->ResetAfterRemoveAll();
    // Label number 0 makes the base series anew, which is why one series is counted after
    // everything was removed.
    graph->SetLabelNumber(L"Base", 0);
    EXPECT_EQ(graph->GetSeriesCount(), 1);
    EXPECT_EQ(graph->Model().FindSeries(0)->name, L"Base");
    EXPECT_FALSE(graph->Model().TimeMarker());
    EXPECT_FALSE(graph->Model().Y2AxisShown());
    EXPECT_FALSE(graph->Model().XRange());

    graph->SetSectionPointCount(0, 5);
    graph->SetSeriesName(0, L"CS I = 3");
    for (short j = 0; j < 5; ++j)
        graph->SetPoint(0, j, j, j * j);
    EXPECT_DOUBLE_EQ(graph->GetSeriesYMax(0), 16);
    // The second argument is the axis in both calls: SetSeriesOption finds the series by number
    // and moves it to the right axis, SetSeriesLabel finds it by name and moves it back.
    graph->SetSeriesOption(0, 1);
    EXPECT_EQ(graph->Model().FindSeries(0)->axis, 1);
    graph->SetSeriesLabel(L"CS I = 3", 0);
    EXPECT_EQ(graph->Model().FindSeries(0)->axis, 0);
    graph->AddSectionEntry(L"CS J = 1", 1);
    graph->DeleteSeries(L"CS I = 3");  // the base series stays
    EXPECT_EQ(graph->GetSeriesCount(), 1);
    EXPECT_EQ(graph->SeriesExists(L"CS I = 3"), 0);
    EXPECT_EQ(graph->Model().SectionEntries().size(), 1u);

    // The window follows its parent's size, the plot fills it.
    graph->SetSize(320, 200);
    // The plot takes its new size while the size events are handled, so they have to run before
    // the comparison.
    orva::test::PumpEvents();
    EXPECT_EQ(graph->Plot()->GetSize(), graph->GetClientSize());
}

// The profile chart drawn on a recording canvas: the profile and its markers per level,
// the upright Y title, and ticks only inside the plot box.
#include <gtest/gtest.h>

#include "probe/ui/profile_chart_painter.h"

namespace {

// Draws the profile chart onto a canvas that keeps the calls as data, then compares them with the
// pixel geometry the chart itself holds. Pen and brush are state: the setters store them and the
// draw calls copy them into what they record, so lines can be picked out by colour and width
// afterwards. Text has a fixed size per character, which makes title and label positions exact.
// Chart() builds the input for both tests, and a drawing needs a fresh canvas because Clear leaves
// the lists as they are.
class RecordingCanvas : public IXYPlotCanvas {
public:
    struct Line {
        int x1, y1, x2, y2, width;
        std::uint32_t colour;
        LineStyle style;
    };
    struct Text {
        std::wstring text;
        int x, y;
        double degrees;
    };
    void Clear(std::uint32_t) override {}
    void SetPen(std::uint32_t colour, int width, LineStyle style) override
    {
        m_colour = colour;
        m_width = width;
        m_style = style;
    }
    // An unfilled brush is kept as 0xFFFFFFFF, which no 24-bit colour can equal.
    void SetBrush(std::uint32_t colour, bool filled) override { brush = filled ? colour : 0xFFFFFFFF; }
    void SetTextColour(std::uint32_t) override {}
    void DrawLine(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2, m_width, m_colour, m_style}); }
    void DrawLines(const std::vector<XYPlotPoint>&) override {}
    // Width and height become right and bottom edges, to compare with a PixelRect: (10, 20, 30,
    // 40) is kept as 10, 20, 40, 60.
    void DrawRectangle(int x, int y, int width, int height) override { rectangles.push_back({x, y, x + width, y + height}); }
    void DrawPolygon(const std::vector<XYPlotPoint>& points) override
    {
        polygons.push_back(points);
        polygonBrushes.push_back(brush);
    }
    void SetFont(const std::wstring& face, int pixelHeight, int) override { fonts.emplace_back(face, pixelHeight); }
    void DrawText(const std::wstring& text, int x, int y) override { texts.push_back({text, x, y, 0}); }
    void DrawRotatedText(const std::wstring& text, int x, int y, double degrees) override
    {
        texts.push_back({text, x, y, degrees});
    }
    void TextExtent(const std::wstring& text, int& width, int& height) const override
    {
        // Six pixels a character: the 8 characters of "Node = 1" are 48 wide, so a centred title
        // starts 24 left of the middle.
        width = 6 * static_cast<int>(text.size());
        height = 10;
    }
    void SetClip(const orva::PixelRect&) override {}
    void ResetClip() override {}

    std::vector<Line> Lines(std::uint32_t colour, int width) const
    {
        std::vector<Line> out;
        for (const Line& l : lines)
            if (l.colour == colour && l.width == width)
                out.push_back(l);
        return out;
    }
    // Returns the first exact match or null; the pointer goes into the vector and holds until
    // another text is recorded.
    const Text* Find(const std::wstring& text) const
    {
        for (const Text& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

    std::vector<Line> lines;
    std::vector<orva::PixelRect> rectangles;
    std::vector<std::vector<XYPlotPoint>> polygons;
    std::vector<std::uint32_t> polygonBrushes;
    std::vector<std::pair<std::wstring, int>> fonts;
    std::vector<Text> texts;
    std::uint32_t brush = 0;

private:
    std::uint32_t m_colour = 0;
    int m_width = 1;
    LineStyle m_style = LineStyle::Solid;
};

// Three levels give the points (0, -10), (0.1, -5) and (0.2, 0). The axis limits leave a margin
// around them, so the whole profile lies inside the plot box.
probe::ProfileChart Chart(int levels)
{
    probe::ProfileChart c;
    c.SetGeometry(300, 400, 500);
    c.SetLevelCount(levels);
    for (int i = 0; i < levels; ++i) {
        c.m_profileValues[static_cast<std::size_t>(i)] = 0.1 * i;
        c.m_profileElevations[static_cast<std::size_t>(i)] = -10.0 + 5 * i;
    }
    c.m_xMin = -0.1, c.m_xMax = 0.3, c.m_yMin = -11, c.m_yMax = 1;
    c.SetChartScale(c.m_xMin, c.m_yMin, c.m_xMax, c.m_yMax);
    return c;
}

}

TEST(ProfileChartPainter, ProfileMarkersTitlesAndTicksInsideThePlotBox)
{
    probe::ProfileChart c = Chart(3);
    RecordingCanvas canvas;
    probe::DrawProfileChart(canvas, c);
    ASSERT_FALSE(canvas.rectangles.empty());
    EXPECT_EQ(canvas.rectangles[0], c.m_chartFrame);

    // Two segments of the 3-pixel orange pen, two apex-down triangles per segment.
    const auto profile = canvas.Lines(0x0064C8, 3);
    ASSERT_EQ(profile.size(), 2u);
    double px = 0, py = 0;
    // The first segment ends at the middle level, (0.1, -5); its pixel is cut to an int, not
    // rounded.
    c.ValueToPixel(0.1, -5, px, py);
    EXPECT_EQ(profile[0].x2, static_cast<int>(px));
    EXPECT_EQ(profile[0].y2, static_cast<int>(py));
    ASSERT_EQ(canvas.polygons.size(), 4u);
    EXPECT_EQ(canvas.polygons[1], canvas.polygons[2]);  // the inner level twice
    const auto& marker = canvas.polygons[1];
    ASSERT_EQ(marker.size(), 3u);
    EXPECT_EQ(marker[1].y, static_cast<int>(py + 2));
    EXPECT_EQ(marker[0].y, static_cast<int>(py - 2));
    EXPECT_EQ(canvas.polygonBrushes[0], 0xC80000u);

    // The titles: the Y title turned upright left of the box, the others centred.
    const auto* y = canvas.Find(L"Elevation (m)");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->degrees, 90.0);
    EXPECT_EQ(y->x, c.m_plotLeft - 40 - 10);
    const auto* title = canvas.Find(L"Node = 1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, (c.m_plotLeft + c.m_plotRight) / 2 - 6 * 8 / 2);
    EXPECT_EQ(title->y, c.m_plotTop - 10 - 10);
    EXPECT_EQ(canvas.fonts.front(), std::make_pair(std::wstring(L"HELVETICA"), 12));

    // Labels and ticks only inside the box: the y tick of index 52 lies at B, below the
    // base line, and is not drawn.
    const int L = c.m_plotLeft, R = c.m_plotRight, T = c.m_plotTop, Yb = c.BaseLine();
    int xLabels = 0;
    for (const auto& t : canvas.texts)
        if (t.degrees == 0 && t.y == Yb + 20 - 10) {  // x labels: bottom centre at Yb + 20
            // Recovers the middle from the left edge, at half of the six pixels a character takes.
            const int centre = t.x + 3 * static_cast<int>(t.text.size());
            EXPECT_TRUE(centre >= L && centre <= R) << centre;
            ++xLabels;
        }
    // Labels 47 to 52 make the six; 53 already lies outside the box.
    EXPECT_EQ(xLabels, 6);
    EXPECT_NE(canvas.Find(c.m_xTickLabels[47]), nullptr);
    EXPECT_NE(canvas.Find(c.m_xTickLabels[52]), nullptr);
    EXPECT_EQ(canvas.Find(c.m_xTickLabels[53]), nullptr);
    EXPECT_EQ(canvas.Find(c.m_yTickLabels[52]), nullptr);
    int majorX = 0;
    for (const auto& l : canvas.Lines(0x000000, 2)) {
        if (l.y1 == Yb && l.y2 == Yb - 15) {
            ++majorX;
            EXPECT_TRUE(l.x1 >= L && l.x1 <= R);
        }
        // T + Yb - position mirrors a tick within the box, since pixel y grows downward; no line
        // of this pen may start at tick 52's height.
        EXPECT_NE(l.y1, T + Yb - c.m_yTickPos[52]);
    }
    EXPECT_EQ(majorX, 6);
    int minor = 0;
    for (const auto& l : canvas.Lines(0x000000, 1))
        if (l.y1 == Yb && l.y2 == Yb - 7)
            ++minor;
    // Six major ticks leave five gaps with four minor ticks in each.
    EXPECT_EQ(minor, 5 * 4);
    bool dotted = false;
    for (const auto& l : canvas.lines)
        dotted = dotted || (l.colour == 0x646464 && l.style == IXYPlotCanvas::LineStyle::Dotted);
    EXPECT_TRUE(dotted);
}

TEST(ProfileChartPainter, OneLevelDrawsNoProfileButTheAxes)
{
    // A segment needs two levels and the markers come with the segments, so neither count gives a
    // profile line or a triangle, while the axes and the Y title are still drawn.
    for (int levels : {0, 1}) {
        probe::ProfileChart c = Chart(levels);
        RecordingCanvas canvas;
        probe::DrawProfileChart(canvas, c);
        EXPECT_TRUE(canvas.Lines(0x0064C8, 3).empty());
        EXPECT_TRUE(canvas.polygons.empty());
        EXPECT_NE(canvas.Find(L"Elevation (m)"), nullptr);
        EXPECT_FALSE(canvas.Lines(0x000000, 2).empty());
    }
}

/*
 * Paints a profile chart onto a plot canvas from back to front: the white frame, the profile line
 * with its markers, the plot box, the titles and tick labels, the ticks, and last the dotted grid.
 * The canvas keeps its pen, brush, font and text colour from one call to the next, so each block
 * selects what it needs before it draws. Tick positions and label texts are worked out on the
 * chart before the drawing loops read them. Vertical tick positions are mirrored between the top
 * of the plot and the base line when they are drawn.
 */
#include "probe/ui/profile_chart_painter.h"

#include <algorithm>

namespace probe {

namespace {

// Colours are 0x00BBGGRR.
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGrid = 0x646464;
constexpr std::uint32_t kProfileLine = 0x0064C8;   // (200, 100, 0)
constexpr std::uint32_t kMarkerPen = 0xC8C800;     // (0, 200, 200)
constexpr std::uint32_t kMarkerBrush = 0xC80000;   // (0, 0, 200)
using Style = IXYPlotCanvas::LineStyle;

// Text placed by the middle of its bottom edge, as the chart's texts are.
void BottomCentre(IXYPlotCanvas& canvas, const std::wstring& text, int x, int y)
{
    // The extent is that of the font now selected, so the font must be set before this is called.
    // A text 40 wide and 12 high placed at (100, 50) is drawn from (80, 38).
    int w = 0, h = 0;
    canvas.TextExtent(text, w, h);
    canvas.DrawText(text, x - w / 2, y - h);
}

// A small triangle with its point down, as y grows downwards on the canvas. The offset is added
// before the cast: a cx of 10.7 gives corners at 8, 10 and 12.
void Marker(IXYPlotCanvas& canvas, double cx, double cy)
{
    canvas.DrawPolygon({{static_cast<int>(cx - 2), static_cast<int>(cy - 2)},
                        {static_cast<int>(cx), static_cast<int>(cy + 2)},
                        {static_cast<int>(cx + 2), static_cast<int>(cy - 2)}});
}

// The upright title: the font's size given in tenths of a point (six per pixel of the
// chart font), taken at 96 dots per inch.
void DrawYAxisTitle(IXYPlotCanvas& canvas, const ProfileChart& c)
{
    const int L = c.m_plotLeft, T = c.m_plotTop, B = c.m_plotBottom, W = c.m_chartWidth, H = c.m_chartHeight;
    // Adding 360, half the divisor, rounds to the nearest: a font height of 12 gives (6912 + 360)
    // / 720 = 10.
    canvas.SetFont(c.m_fontFace, (6 * c.m_fontHeight * 96 + 360) / 720, c.m_fontWeight);
    const int x = L - static_cast<int>(0.1 * W);
    // The middle of the plot, raised by a fortieth of the chart height: with T = 50, B = 450 and H
    // = 500 it is 237 instead of 250.
    const int y = static_cast<int>((B + T - static_cast<int>(0.05 * H)) * 0.5);
    int w = 0, h = 0;
    canvas.TextExtent(c.m_axisTitles[1], w, h);
    // Turned a quarter counter-clockwise about its top-left corner, the text's bottom
    // centre lies at (x, y).
    canvas.DrawRotatedText(c.m_axisTitles[1], x - h, y + w / 2, 90);
    // The tick labels and other titles follow in the chart's normal font, so it is put back here.
    canvas.SetFont(c.m_fontFace, c.m_fontHeight, c.m_fontWeight);
}

}

void DrawProfile(IXYPlotCanvas& canvas, const ProfileChart& c)
{
    if (c.m_profileValues.empty() || c.m_profileElevations.empty())
        return;
    // The stated level count may exceed the values held; the smaller of the two bounds both loops.
    const int levels = std::min<int>(c.m_levelCount, static_cast<int>(c.m_profileValues.size()));
    auto pixel = [&](int i, double& px, double& py) {
        c.ValueToPixel(c.m_profileValues[static_cast<std::size_t>(i)], c.m_profileElevations[static_cast<std::size_t>(i)],
                       px, py);
    };
    canvas.SetPen(kProfileLine, 3, Style::Solid);
    // Levels are taken in pairs, so a single level draws neither a line nor a marker.
    for (int i = 0; i + 1 < levels; ++i) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        pixel(i, x0, y0);
        pixel(i + 1, x1, y1);
        canvas.DrawLine(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1));
    }
    canvas.SetPen(kMarkerPen, 2, Style::Solid);
    canvas.SetBrush(kMarkerBrush, true);
    // A second pass, so that the markers lie over the lines and no later segment crosses them.
    // Inner levels are marked twice at the same spot: 4 levels give 3 pairs and 6 markers.
    for (int i = 0; i + 1 < levels; ++i) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        pixel(i, x0, y0);
        pixel(i + 1, x1, y1);
        Marker(canvas, x0, y0);
        Marker(canvas, x1, y1);
    }
}

void DrawProfileChart(IXYPlotCanvas& canvas, ProfileChart& c)
{
    canvas.SetPen(kBlack, 1, Style::Solid);
    canvas.SetBrush(kWhite, true);
    canvas.DrawRectangle(c.m_chartFrame.left, c.m_chartFrame.top, c.m_chartFrame.Width(), c.m_chartFrame.Height());

    // Must come before the label, tick and grid loops, which read the positions and texts it
    // leaves in the chart.
    c.LayoutTicks(0, 0);
    c.FormatTickLabels();
    DrawProfile(canvas, c);

    const int L = c.m_plotLeft, R = c.m_plotRight, T = c.m_plotTop, Yb = c.BaseLine();
    canvas.SetPen(kBlack, 2, Style::Solid);
    canvas.DrawLine(L, Yb, R, Yb);
    canvas.DrawLine(L, T, R, T);
    canvas.DrawLine(L, T, L, Yb);
    canvas.DrawLine(R, T, R, Yb);

    canvas.SetFont(c.m_fontFace, c.m_fontHeight, c.m_fontWeight);
    canvas.SetTextColour(kBlack);
    DrawYAxisTitle(canvas, c);
    const int middle = static_cast<int>((L + R) * 0.5);
    BottomCentre(canvas, c.m_axisTitles[0], middle, Yb + 35);
    BottomCentre(canvas, c.m_axisTitles[2], middle, T - 10);

    auto xInside = [&](int x) { return L <= x && x <= R; };
    auto yInside = [&](int y) { return T <= y && y <= Yb; };
    const auto& xs = c.m_xTickPos;
    const auto& ys = c.m_yTickPos;
    // The step is held at 1 or more, since a step of 0 would never end the loop. A step of 2
    // labels ticks 0, 2, 4 and so on.
    for (int k = 0; k < ProfileChart::kTickCount; k += std::max(c.m_xLabelStep, 1))
        if (xInside(xs[static_cast<std::size_t>(k)]))
            BottomCentre(canvas, c.m_xTickLabels[static_cast<std::size_t>(k)], xs[static_cast<std::size_t>(k)], Yb + 20);
    // The height is mirrored: with T = 50 and Yb = 450 a tick at 130 is drawn at 370. The extra 7
    // pixels lower the text's bottom edge so that the label stands beside its tick.
    for (int k = 0; k < ProfileChart::kTickCount; k += std::max(c.m_yLabelStep, 1))
        if (yInside(ys[static_cast<std::size_t>(k)]))
            BottomCentre(canvas, c.m_yTickLabels[static_cast<std::size_t>(k)], L - 30,
                         T + Yb - ys[static_cast<std::size_t>(k)] + 7);

    for (int k = 0; k < ProfileChart::kTickCount; ++k) {
        const int x = xs[static_cast<std::size_t>(k)], y = ys[static_cast<std::size_t>(k)];
        if (xInside(x))
            canvas.DrawLine(x, Yb, x, Yb - 15);
        if (yInside(y))
            canvas.DrawLine(L, T + Yb - y, L + 15, T + Yb - y);
    }
    canvas.SetPen(kBlack, 1, Style::Solid);
    for (int k = 0; k + 1 < ProfileChart::kTickCount; ++k)
        for (int j = 1; j <= 4; ++j) {
            const std::size_t a = static_cast<std::size_t>(k), b = a + 1;
            // Four minor ticks split each gap into fifths. Multiplying before dividing keeps them
            // even: a gap of 52 gives offsets 10, 20, 31 and 41. Each one is tested by itself, so
            // minor ticks appear up to the edge even when the next major tick lies outside.
            const int xm = xs[a] + (xs[b] - xs[a]) * j / 5;
            const int ym = ys[a] + (ys[b] - ys[a]) * j / 5;
            if (xInside(xm))
                canvas.DrawLine(xm, Yb, xm, Yb - 7);
            if (yInside(ym))
                canvas.DrawLine(L, T + Yb - ym, L + 7, T + Yb - ym);
        }
    canvas.SetPen(kGrid, 1, Style::Dotted);
    for (int k = 0; k < ProfileChart::kTickCount; ++k) {
        const int x = xs[static_cast<std::size_t>(k)], y = ys[static_cast<std::size_t>(k)];
        if (xInside(x))
            canvas.DrawLine(x, Yb, x, T);
        if (yInside(y))
            canvas.DrawLine(L, T + Yb - y, R, T + Yb - y);
    }
    // Leaves a plain black pen instead of the dotted grid pen for whatever is drawn next.
    canvas.SetPen(kBlack, 1, Style::Solid);
    canvas.SetBrush(kWhite, false);
    canvas.SetTextColour(kBlack);
}

}

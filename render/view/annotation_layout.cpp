/*
 * Computes where the title, the time and the legend belong in a viewport, puts them there and
 * reports the boxes they cover. A layout is a plain value, so a resize can compare the positions
 * with the old layout and move only what still matches it. The comparison uses the placed
 * position, not the drawn one, because drawing may shift an item to keep it in view. Missing items
 * are skipped throughout.
 */
#include "render/view/annotation_layout.h"

#include <algorithm>
#include <cmath>

#include "render/gl_text.h"
#include "render/plot_legend.h"
#include "render/renderer.h"

namespace {

// Positions are computed in floating point, so a millionth of a pixel is allowed for rounding.
bool Same(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

// Index 0 is the title and index 1 the time. The result is null when the set or the text does not
// exist, which Place accepts.
CGLText* TitleText(CGLRenderer& renderer, int index)
{
    CGLTextSet* titles = renderer.FindTextSet(L"Title");
    return titles ? titles->FindText(index) : nullptr;
}

// Where `layout` put the text (a draw keeps it on the view without moving where it was put).
bool PutBy(const CGLText& text, double x, double y)
{
    return Same(text.m_placedX, x) && Same(text.m_placedY, y);
}

void Place(CGLText* text, double x, double y)
{
    if (text)
        text->SetPosition(x, y, 0.0);
}

}

AnnotationLayout DefaultAnnotationLayout(double width, double height, double left, double right, double top,
                                         double bottom)
{
    AnnotationLayout layout;
    layout.width = width;
    layout.height = height;
    // For 1000 x 800 pixels with margins left 100, right 50, top 40 and bottom 60, the title goes
    // to (450, 740), the time to (750, 80) and the legend to (840, 640). The legend is 100 wide
    // and so ends 10 pixels before the right margin.
    layout.titleX = (width - left) * 0.5;
    layout.titleY = height - bottom;
    layout.timeX = 0.65 * width + left;
    layout.timeY = bottom + 20;
    layout.legendWidth = 0.1 * width;
    layout.legendHeight = 0.3 * height;
    layout.legendX = width - right - 0.11 * width;
    layout.legendY = height - top - 0.15 * height;
    return layout;
}

void ApplyAnnotationLayout(CGLRenderer& renderer, const AnnotationLayout& layout)
{
    Place(TitleText(renderer, 0), layout.titleX, layout.titleY);
    Place(TitleText(renderer, 1), layout.timeX, layout.timeY);
    if (CGLPlotLegend* legend = renderer.Legend()) {
        legend->SetWidth(layout.legendWidth);
        legend->SetHeight(layout.legendHeight);
        legend->SetPosition(layout.legendX, layout.legendY);
    }
}

// Each item is judged on its own, so a dragged title stays while the time and the legend still
// follow.
void FollowAnnotationLayout(CGLRenderer& renderer, const AnnotationLayout& from, const AnnotationLayout& to)
{
    if (CGLText* title = TitleText(renderer, 0); title && PutBy(*title, from.titleX, from.titleY))
        Place(title, to.titleX, to.titleY);
    if (CGLText* time = TitleText(renderer, 1); time && PutBy(*time, from.timeX, from.timeY))
        Place(time, to.timeX, to.timeY);
    // A legend drawn fits its width to its labels, so where it was put and its height tell
    // whether the layout put it.
    CGLPlotLegend* legend = renderer.Legend();
    if (!legend || !Same(legend->m_height, from.legendHeight) || !Same(legend->m_placedX, from.legendX) ||
        !Same(legend->m_placedY, from.legendY))
        return;
    legend->SetPosition(to.legendX, to.legendY);
    legend->SetWidth(to.legendWidth);
    legend->SetHeight(to.legendHeight);
}

std::vector<PixelBox> AnnotationBoxes(CGLRenderer& renderer, double width, double height)
{
    std::vector<PixelBox> boxes;
    for (int index : {0, 1}) {
        const CGLText* text = TitleText(renderer, index);
        if (!text || !text->m_visible || text->GetText().empty())
            continue;
        // The box corners date from the last draw. A text drawn at x = 100 and since placed at 120
        // has its box moved by 20.
        const double dx = text->m_placedX - text->m_x, dy = text->m_placedY - text->m_y;
        // The corners may belong to a turned text, so the upright box is taken from the extremes
        // of all four.
        PixelBox box{text->m_boxX[0], text->m_boxY[0], text->m_boxX[0], text->m_boxY[0]};
        for (int k = 1; k < 4; ++k) {
            box.left = std::min(box.left, text->m_boxX[k]);
            box.right = std::max(box.right, text->m_boxX[k]);
            box.bottom = std::min(box.bottom, text->m_boxY[k]);
            box.top = std::max(box.top, text->m_boxY[k]);
        }
        boxes.push_back({box.left + dx, box.bottom + dy, box.right + dx, box.top + dy});
    }
    if (const CGLPlotLegend* legend = renderer.Legend(); legend && legend->m_visible) {
        const double x = legend->KeptLeft(legend->m_placedX, width), y = legend->KeptTop(legend->m_placedY, height);
        // The position is the legend's top, and a vertical legend is given 5 percent more below: a
        // height of 200 reaches down 210.
        const double below = legend->m_horizontal ? legend->m_height : 1.05 * legend->m_height;
        boxes.push_back({x + legend->m_reachLeft, y - below, x + legend->m_reachRight, y + legend->m_reachAbove});
    }
    return boxes;
}

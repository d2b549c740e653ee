#pragma once
// Where a fresh start puts the scene's variable title, its time and the legend: fractions
// of the viewport and its margins, in pixels with y upwards. The renderer lays them out so
// when it is made; when the view's size changes, those still where the layout put them
// (not dragged by the user, not placed by a project file) follow it, so a scene made while
// the window had no size yet is laid out as after a fresh start.
#include <vector>

class CGLRenderer;

struct AnnotationLayout {
    double width = 0, height = 0;  // of the viewport: what is drawn is kept on it
    double titleX = 0, titleY = 0;
    double timeX = 0, timeY = 0;
    double legendX = 0, legendY = 0, legendWidth = 0, legendHeight = 0;
};

// The layout of a viewport of `width` x `height` pixels with its left, right, top and
// bottom margins.
AnnotationLayout DefaultAnnotationLayout(double width, double height, double left, double right, double top,
                                         double bottom);
// The renderer's title, time and legend put where `layout` says.
void ApplyAnnotationLayout(CGLRenderer& renderer, const AnnotationLayout& layout);
// Those of the title, time and legend that stand where `from` put them moved to where `to`
// puts them; the others stay.
void FollowAnnotationLayout(CGLRenderer& renderer, const AnnotationLayout& from, const AnnotationLayout& to);

// A box in the viewport's pixels, y upwards.
struct PixelBox {
    double left = 0, bottom = 0, right = 0, top = 0;
};
// The boxes of the title, the time and the legend that are shown, as the next draw puts
// them: where the last draw drew them, moved as far as they were put anew since, kept in
// the viewport `width` x `height` pixels.
std::vector<PixelBox> AnnotationBoxes(CGLRenderer& renderer, double width, double height);

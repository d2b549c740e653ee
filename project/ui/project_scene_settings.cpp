/*
 * Copies display state between the live drawing objects and the plain structs of a project. The
 * capture reads the renderer, its texts, picture and legend and one plane into a single struct;
 * two separate calls put it back, one for the plane and one for the rest. Objects that are absent
 * are passed over in both directions. Plane fields are copied one for one, so a field added to the
 * capture needs its line in ApplyPlaneSettings as well.
 */
#include "project/ui/project_scene_settings.h"

#include "render/renderer.h"

namespace {

// Text 0 of "Title" is the title, text 1 the time line.
CGLText* TitleText(CGLRenderer& renderer, int index)
{
    // Looked up afresh at each call and null when the set is missing, so callers test the result
    // before use.
    CGLTextSet* set = renderer.FindTextSet(L"Title");
    return set ? set->FindText(index) : nullptr;
}

}

// Fills a fresh struct field by field. A picture, text or legend the renderer lacks is stored as
// not shown (0), and without a legend the legend part keeps the defaults of its struct.
ProjectDisplaySettings CaptureDisplaySettings(CGLRenderer& renderer, const CGLStructuredMeshPlane& plane,
                                              double pixelScale)
{
    // A scale of zero or less would divide by zero or turn the sizes negative below, so it counts
    // as 1.
    const double px = pixelScale > 0 ? pixelScale : 1.0;
    ProjectDisplaySettings d;
    d.light = renderer.m_lightOn;
    d.frame = renderer.m_frameOn;
    d.texture = renderer.m_texturesOn;
    d.scatterPoints = renderer.m_scatterVisible;
    d.image = renderer.Image() ? renderer.Image()->m_shown : 0;
    const CGLText* time = TitleText(renderer, 1);
    const CGLText* title = TitleText(renderer, 0);
    d.timeShown = time ? time->m_visible : 0;
    d.titleShown = title ? title->m_visible : 0;
    d.legendShown = renderer.Legend() ? renderer.Legend()->m_visible : 0;
    d.view2D = renderer.m_view2D;
    d.mapping = renderer.m_imageMapping;

    ProjectPlaneSettings& p = d.plane;
    p.showMesh = plane.m_showMesh;
    p.showBoundary = plane.m_showBoundary;
    p.showVectors = plane.m_showVectors;
    p.showShading = plane.m_showShading;
    p.showContours = plane.m_showContours;
    p.showPolygons = plane.m_showPolygons;
    p.meshLineWidth = plane.m_meshLineWidth;
    p.boundaryLineWidth = plane.m_boundaryLineWidth;
    p.meshColorType = plane.m_meshColorType;
    p.meshColor = plane.m_meshColor;
    p.boundaryColor = plane.m_boundaryColor;
    p.frameColor = plane.m_frameColor;
    // Two ranges that must not be mixed up: the plane's data range goes to the original pair, its
    // m_range pair to the contour limits. ApplyPlaneSettings pairs them the same way.
    p.originalMin = plane.m_dataMin;
    p.originalMax = plane.m_dataMax;
    p.contourMin = plane.m_rangeMin;
    p.contourMax = plane.m_rangeMax;
    p.contourStep = plane.m_contourStep;
    p.contourCount = plane.m_contourCount;
    p.contourLineWidth = plane.m_contourLineWidth;
    p.contourPlotType = plane.m_contourPlotType;
    p.contourSetType = plane.m_contourSetType;
    p.contourColorType = plane.m_contourColorType;
    p.contourColor = plane.m_contourColor;
    p.vectorColor = plane.m_vectorColor;
    p.headAngle = plane.m_headAngle;
    p.headLength = plane.m_headLength;
    p.vectorLineWidth = plane.m_vectorLineWidth;
    p.vectorScale = plane.m_vectorScale;
    p.skipI = plane.m_vectorSkipI;
    p.skipJ = plane.m_vectorSkipJ;
    p.headType = plane.m_headType;
    p.vectorType = plane.m_vectorType;
    p.vectorColorType = plane.m_vectorColorType;

    if (const CGLPlotLegend* legend = renderer.Legend()) {
        ProjectLegendSettings& l = d.legend;
        l.fillColor = legend->m_fillColor;
        // Dividing makes the size independent of the view's scale: 300 view pixels at scale 2 are
        // kept as 150, and applying them at scale 1.5 gives 225.
        l.height = legend->m_height / px;
        l.width = legend->m_width / px;
        l.precision = legend->m_decimals;
        l.horizontal = legend->m_horizontal;
        l.colorType = legend->m_colorType;
        l.boxStyle = legend->m_boxStyle;
        // Where it was put: a draw in a small view keeps it on the view without moving it.
        l.x = legend->m_placedX / px;
        l.y = legend->m_placedY / px;
    }
    return d;
}

// Assigns the fields directly and calls no method of the plane, so nothing is redrawn or rebuilt
// here.
void ApplyPlaneSettings(const ProjectPlaneSettings& p, CGLStructuredMeshPlane& plane)
{
    plane.m_showMesh = p.showMesh;
    plane.m_showBoundary = p.showBoundary;
    plane.m_showVectors = p.showVectors;
    plane.m_showShading = p.showShading;
    plane.m_showContours = p.showContours;
    plane.m_showPolygons = p.showPolygons;
    // The four line widths are narrowed to float explicitly; the other fields are assigned as they
    // are.
    plane.m_meshLineWidth = static_cast<float>(p.meshLineWidth);
    plane.m_boundaryLineWidth = static_cast<float>(p.boundaryLineWidth);
    plane.m_meshColorType = p.meshColorType;
    plane.m_meshColor = p.meshColor;
    plane.m_boundaryColor = p.boundaryColor;
    plane.m_frameColor = p.frameColor;
    plane.m_dataMin = p.originalMin;
    plane.m_dataMax = p.originalMax;
    plane.m_rangeMin = p.contourMin;
    plane.m_rangeMax = p.contourMax;
    plane.m_contourStep = p.contourStep;
    plane.m_contourCount = p.contourCount;
    plane.m_contourLineWidth = static_cast<float>(p.contourLineWidth);
    plane.m_contourPlotType = p.contourPlotType;
    plane.m_contourSetType = p.contourSetType;
    plane.m_contourColorType = p.contourColorType;
    plane.m_contourColor = p.contourColor;
    plane.m_vectorColor = p.vectorColor;
    plane.m_headAngle = p.headAngle;
    plane.m_headLength = p.headLength;
    plane.m_vectorLineWidth = static_cast<float>(p.vectorLineWidth);
    plane.m_vectorScale = p.vectorScale;
    plane.m_vectorSkipI = p.skipI;
    plane.m_vectorSkipJ = p.skipJ;
    plane.m_headType = p.headType;
    plane.m_vectorType = p.vectorType;
    plane.m_vectorColorType = p.vectorColorType;
}

// Leaves the plane part of the struct alone, so a full restore needs ApplyPlaneSettings too.
void ApplyRendererSettings(const ProjectDisplaySettings& d, CGLRenderer& renderer, double pixelScale)
{
    // The same fallback as in the capture, so that a zero scale does not shrink the legend to
    // nothing.
    const double px = pixelScale > 0 ? pixelScale : 1.0;
    renderer.SetLighting(&d.light);
    renderer.SetFrame(&d.frame);
    renderer.SetTextures(&d.texture);
    renderer.SetScatterPointsVisible(&d.scatterPoints);
    // A stored flag for a picture or text the renderer does not have now is dropped; no object is
    // made for it.
    if (CGLBitmapImage* image = renderer.Image())
        image->SetVisible(d.image);
    if (CGLText* time = TitleText(renderer, 1))
        time->SetVisible(d.timeShown);
    if (CGLText* title = TitleText(renderer, 0))
        title->SetVisible(d.titleShown);
    renderer.Set2DView(&d.view2D);
    renderer.m_imageMapping = d.mapping;

    // The legend comes last because its absence ends the function: a setting that does not concern
    // it has to be applied above this point.
    CGLPlotLegend* legend = renderer.Legend();
    if (!legend)
        return;
    legend->SetVisible(d.legendShown);
    const ProjectLegendSettings& l = d.legend;
    legend->SetFillColor(l.fillColor);
    legend->SetHeight(l.height * px);
    legend->SetWidth(l.width * px);
    legend->SetPrecision(l.precision);
    legend->SetHorizontal(l.horizontal);
    legend->SetColorType(l.colorType);
    legend->SetBoxStyle(l.boxStyle);
    // Without a stored position the legend stays where it is instead of moving to whatever x and y
    // hold.
    if (l.positionRead)
        legend->SetPosition(l.x * px, l.y * px);
}

/*
 * Holds the plane sets and text sets of a scene and draws them in a fixed order of passes.
 * FitToMesh scans the nodes for the extents and passes them to the current plane; SetProjection
 * uses the scene z range stored there, so it belongs after the fit. Draw then goes from the axes
 * and planes to the shapes, labels, titles and legend, each pass relying on the GL state the
 * earlier ones left. Viewport, margins, model kind and font lists come from g_pGlobalData, without
 * which Draw and DrawHint do nothing.
 */
#include "render/renderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "datastore/global_data.h"
#include "platform/main_thread.h"
#include "platform/number_format.h"
#include "render/view/annotation_layout.h"

// Initialize and Draw look these sets up by name and skip a missing one, so both must exist from
// the start.
CGLRenderer::CGLRenderer()
{
    DeleteTextSet(L"Title");
    AddTextSet(L"Title");
    DeleteTextSet(L"Text");
    AddTextSet(L"Text");
}

CGLRenderer::~CGLRenderer()
{
    m_planeSets.Clear();
    m_textSets.Clear();
}

void CGLRenderer::Initialize(CGLGlyphDevice* dc)
{
    m_dc = dc;
    // The shared state takes precedence over the renderer's own sizes; its margins go through
    // Pixels, while the members are used as they are.
    const double W = g_pGlobalData ? g_pGlobalData->m_viewportWidth : m_viewportWidth;
    const double H = g_pGlobalData ? g_pGlobalData->m_viewportHeight : m_viewportHeight;
    const double L = g_pGlobalData ? g_pGlobalData->Pixels(g_pGlobalData->m_marginLeft) : m_marginLeft;
    const double R = g_pGlobalData ? g_pGlobalData->Pixels(g_pGlobalData->m_marginRight) : m_marginRight;
    const double T = g_pGlobalData ? g_pGlobalData->Pixels(g_pGlobalData->m_marginTop) : m_marginTop;
    const double B = g_pGlobalData ? g_pGlobalData->Pixels(g_pGlobalData->m_marginBottom) : m_marginBottom;
    if (CGLTextSet* titles = FindTextSet(L"Title")) {
        // Ids 0 and 1 are freed first, so a repeated Initialize replaces the two titles.
        titles->DeleteText(0);
        titles->DeleteText(1);
        CGLText* variable = titles->AddText(dc, L"Initial Bed Elevation", 0);
        CGLText* time = titles->AddText(dc, L"Time", 1);
        for (CGLText* t : {variable, time}) {
            t->SetBoxStyle(2);
            t->SetFrameColor(0xFFFFFF);
        }
    }
    m_legend = std::make_unique<CGLPlotLegend>();
    m_legend->Initialize(dc);
    ApplyAnnotationLayout(*this, DefaultAnnotationLayout(W, H, L, R, T, B));
    m_image = std::make_unique<CGLBitmapImage>();
}

// The margins come in the order left, right, bottom, top. All are plain ints, so the compiler
// accepts a swapped pair.
void CGLRenderer::SetViewport(int width, int height, int left, int right, int bottom, int top)
{
    m_viewportWidth = width;
    m_viewportHeight = height;
    m_marginLeft = left;
    m_marginRight = right;
    m_marginBottom = bottom;
    m_marginTop = top;
}

// Fits the range into the viewport at one scale for both axes. The shorter side is first raised to
// the longer, which leaves room for a quarter turn about z, then one side grows to the viewport's
// aspect. A 200 by 100 range in an 800 by 400 area becomes 200 by 200, then 400 by 200: half a
// unit per pixel both ways.
void CGLRenderer::SetProjection(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax)
{
    if (m_viewportWidth == 0)
        m_viewportWidth = 1;
    if (m_viewportHeight == 0)
        m_viewportHeight = 1;
    // Margins wider than the view would give a zero or negative size, which the aspect and
    // glViewport cannot take.
    int w = m_viewportWidth - m_marginRight - m_marginLeft;
    int h = m_viewportHeight - m_marginTop - m_marginBottom;
    if (w <= 0)
        w = 1;
    if (h <= 0)
        h = 1;
    glViewport(m_marginLeft, m_marginBottom, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    const double cx = (xMin + xMax) / 2, cy = (yMin + yMax) / 2;
    double sx = xMax - xMin, sy = yMax - yMin;
    if (sx > sy)
        sy = sx;
    else if (sy > sx)
        sx = sy;
    // A range without any extent skips the division by sy.
    if (sx > 0 && sy > 0) {
        const double r = sx / sy, a = static_cast<double>(w) / h;
        if (r > a)
            sy *= r / a;
        else if (r < a)
            sx *= a / r;
    }
    xMin = cx - sx / 2;
    xMax = cx + sx / 2;
    yMin = cy - sy / 2;
    yMax = cy + sy / 2;

    const double c = (m_sceneZMin + m_sceneZMax) / 2;
    double extentX = 0, extentY = 0;
    if (g_pGlobalData) {
        extentX = g_pGlobalData->m_extentXMax - g_pGlobalData->m_extentXMin;
        extentY = g_pGlobalData->m_extentYMax - g_pGlobalData->m_extentYMin;
    }
    // The clip range reaches ten times the largest extent to either side, so a rotated or
    // z-stretched model has room: extents of 200 and 100 with a z range of 10 give 2000.
    const double depth = 10 * std::max({extentX, extentY, zMax - zMin});
    glOrtho(xMin, xMax, yMin, yMax, c - depth, c + depth);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double cz = (zMin + zMax) / 2;
    // GL applies these calls to a vertex from the last to the first: centre to the origin, z
    // stretch, turns about z, y and x, then back. Scaling after the turns would shear a rotated
    // model.
    glTranslated(cx, cy, cz);
    glRotated(m_rotationX, 1, 0, 0);
    glRotated(m_rotationY, 0, 1, 0);
    glRotated(m_rotationZ, 0, 0, 1);
    glScaled(1, 1, m_zScale);
    glTranslated(-cx, -cy, -cz);
    if (g_pGlobalData)
        g_pGlobalData->m_projectionWidth = std::max(xMax - xMin, yMax - yMin);
}

// Takes the extents of the active nodes and resets whatever depends on them. The x and y ranges
// stay in world coordinates, whereas the scene z range is relative to the shared origin. The node
// array is not copied here: its pointer is stored and passed on to the plane.
void CGLRenderer::FitToMesh(const CWHMeshNode* nodes, int nI, int nJ, int nK)
{
    m_meshNodes = nodes;
    // Reversed limits, so that the first active node sets both ends.
    m_xMin = m_yMin = m_sceneZMin = 1e20;
    m_xMax = m_yMax = m_sceneZMax = -1e20;
    m_meshI = nI;
    m_meshJ = nJ;
    // Widened before multiplying, as the product of three ints could overflow an int.
    const long long count = static_cast<long long>(nI) * nJ * nK;
    if (nodes && nI > 0 && nJ > 0 && nK > 0) {
        for (long long n = 0; n < count; ++n) {
            const CWHMeshNode& node = nodes[n];
            if (node.m_type == m_inactiveNodeCode)
                continue;
            m_xMin = std::min(m_xMin, node.m_x);
            m_xMax = std::max(m_xMax, node.m_x);
            m_yMin = std::min(m_yMin, node.m_y);
            m_yMax = std::max(m_yMax, node.m_y);
            m_sceneZMin = std::min(m_sceneZMin, node.m_z);
            m_sceneZMax = std::max(m_sceneZMax, node.m_z);
        }
    }
    const double originZ = g_pGlobalData ? g_pGlobalData->m_originZ : 0.0;
    m_sceneZMin -= originZ;
    m_sceneZMax -= originZ;
    m_fitXMin = m_xMin;
    m_fitXMax = m_xMax;
    m_fitYMin = m_yMin;
    m_fitYMax = m_yMax;
    m_meshZMin = m_sceneZMin;
    m_meshZMax = m_sceneZMax;
    const int kind = g_pGlobalData ? g_pGlobalData->m_modelKind : 0;
    // A rough node spacing: 1000 by 500 units over 100 by 50 nodes give 1500 / 150 = 10. Kind 7
    // divides by the square root of the sum instead. With no nodes the former size stays.
    const double d = kind == 7 ? std::sqrt(static_cast<double>(nI + nJ)) : static_cast<double>(nI + nJ);
    if (d > 0)
        m_cellSize = ((m_xMax - m_xMin) + (m_yMax - m_yMin)) / d;

    // Without a plane the fit ends here: the extents are stored, but the axes stay as an earlier
    // fit left them.
    CGLStructuredMeshPlane* plane = CurrentPlane();
    if (!plane)
        return;
    plane->SetNodes(nodes, nI, nJ, nK);
    plane->m_vectorReference = m_cellSize;
    // The plane's z range is in world z, like the values SetZValues widens it with and the
    // heights its passes take the origin from.
    plane->m_zMax = m_sceneZMax + originZ;
    plane->m_zMin = m_sceneZMin + originZ;
    // The old labels go first, so a refit does not pile up a second set.
    if (CGLTextSet* ijk = plane->IJKLabels()) {
        for (int k = 0; k < 3; ++k)
            ijk->DeleteText(k);
        ijk->AddText(m_dc, L"I", 0);
        ijk->AddText(m_dc, L"J", 1);
        ijk->AddText(m_dc, L"K", 2);
    }
    m_axes = std::make_unique<CGLPlotXYZAxis>();
    m_axes->SetDeviceContext(m_dc);
    m_axes->BuildLabels(100);
}

CGLStructuredMeshPlane* CGLRenderer::CurrentPlane()
{
    CGLPlaneSet* set = m_planeSets.Head();
    return set ? set->GetFirstPlane() : nullptr;
}

// Draws one half of a set, the world-anchored texts or the others, because Draw needs them at
// different points of the frame. A missing set or a fast draw gives nothing.
void CGLRenderer::DrawTextsOfSet(const std::wstring& setName, bool worldAnchored)
{
    CGLTextSet* texts = FindTextSet(setName);
    CGLGlyphBatch batch;
    for (int i = 0; texts && i < texts->Count(); ++i) {
        CGLText* t = texts->FindText(i);
        if (t && (t->m_worldAnchored != 0) == worldAnchored && !m_fastDraw)
            t->Draw();
    }
}

void CGLRenderer::Draw()
{
    // The GL library reads the arrays of the scene, made on other threads too, as it draws.
    orva::ExpectMainThread("The scene's draw");
    if (m_planeSets.Count() < 1 || !g_pGlobalData)
        return;
    CGlobalData& global = *g_pGlobalData;
    const int kind = global.m_modelKind;
    const bool is3D = m_view2D == 0;

    if (m_axes && is3D)
        m_axes->Draw3D();
    if (m_scatterVisible && m_scatterCount >= 1)
        DrawScatterPoints();

    // The legend's Draw refills this same list base at its own font size, so each frame has to set
    // the global height again.
    if (m_dc)
        m_dc->UseFontBitmaps(CGLFontSpec{L"HELVETICA", global.m_fontHeight, 700}, global.m_fontListBase);

    if (is3D && m_lightOn) {
        SetupLighting();
    } else {
        // GL keeps its state between frames, so lighting from an earlier 3D frame must be turned
        // off explicitly.
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
    }
    // From here on, the order of drawing alone decides what covers what in the 2D view.
    if (!is3D)
        glDisable(GL_DEPTH_TEST);
    if (is3D) {
        if (m_sandbagsVisible && m_sandbags)
            DrawSandbags();
        if (!m_fastDraw)
            DrawGrid(m_imageMapping);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (kind == 6) {
        CGLPlaneSet* set = FindPlaneSetByIndex(0);
        CGLStructuredMeshPlane* bed = set ? set->FindPlaneByIndex(kCaseBedPlaneId) : nullptr;
        // The lit bed goes first, so that the blended planes drawn later mix with its colours;
        // those planes are drawn unlit.
        if (m_frameOn && bed) {
            m_lightOn = 1;
            SetupLighting();
            bed->DrawShading(1, m_bedTextureOn, m_imageMapping);
            m_lightOn = 0;
            glDisable(GL_LIGHTING);
        }
    }

    for (CGLPlaneSet& set : m_planeSets) {
        for (CGLStructuredMeshPlane& plane : set.Planes()) {
            if (!plane.m_visible)
                continue;
            plane.m_zScale = m_zScale;
            if (plane.m_index >= 0) {
                // Kind 6 is left out because its bed has its own shading pass above; in the loop
                // that bed adds just its markers.
                if (is3D && kind != 6 && !m_fastDraw)
                    plane.DrawShading(0, m_bedTextureOn, m_imageMapping);
                if (kind == 6) {
                    if (plane.m_index == kCaseBedPlaneId)
                        plane.DrawMarkers();
                    else
                        plane.Draw(m_view2D, 0, m_texturesOn, m_fastDraw, m_vectorAnimation, m_streamlineAnimation,
                                   m_waterTextureOn);
                } else {
                    plane.Draw(m_view2D, m_frameOn, m_texturesOn, m_fastDraw, m_vectorAnimation,
                               m_streamlineAnimation, m_waterTextureOn);
                }
            } else if (m_showNegativePlanes) {
                plane.Draw(m_view2D, m_frameOn, m_texturesOn, m_fastDraw, m_vectorAnimation, m_streamlineAnimation,
                           m_waterTextureOn);
            }
        }
    }
    glDisable(GL_DEPTH_TEST);
    // Shape layers lie over the shading and the scatter points, or the shading would hide
    // them; drawn unlit, as before any plane.
    if (m_shapesLoaded) {
        // Saves the enable flags, so that turning lighting off lasts for the shapes alone.
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        DrawShapes();
        glPopAttrib();
    }

    // A separate loop after all planes, so that no plane's shading covers another plane's labels.
    if (!m_fastDraw) {
        CGLGlyphBatch batch;
        for (CGLPlaneSet& set : m_planeSets)
            for (CGLStructuredMeshPlane& plane : set.Planes()) {
                CGLTextSet* labels = plane.ContourLabels();
                if (!plane.m_visible || !labels || !plane.m_showContours)
                    continue;
                for (int i = 0; i < labels->Count(); ++i)
                    if (CGLText* t = labels->FindText(i))
                        t->Draw();
            }
    }
    if (global.m_sedimentResultState == 4)
        MovePlaneSetToFrontByIndex(0);
    // In 2D the sandbags come after the planes, which would otherwise paint over them; in 3D they
    // were drawn before.
    if (!is3D && m_sandbagsVisible && m_sandbags)
        DrawSandbags();
    // Texturing left on by a plane would also apply to the lines and glyphs that follow.
    glDisable(GL_TEXTURE_2D);

    // World-anchored texts must come before the legend, whose Draw replaces the viewport and both
    // matrices and does not restore them.
    DrawTextsOfSet(L"Text", true);
    if (m_axes && !is3D)
        m_axes->Draw2D();

    if (CGLTextSet* titles = FindTextSet(L"Title")) {
        CGLText* variable = titles->FindText(0);
        CGLText* time = titles->FindText(1);
        for (CGLText* t : {variable, time}) {
            if (!t)
                continue;
            // Set again each frame, since the shared list base and font height may have changed
            // since the titles were made.
            t->SetGlyphListBase(global.m_fontListBase);
            t->SetFontHeight(global.m_fontHeight);
        }
        // The 3D kind draws the variable's title too: its legend's title is cut at the
        // view's side when the legend stands at the right.
        if (time)
            time->Draw();
        if (variable)
            variable->Draw();
    }

    if (global.m_showAxes && !is3D) {
        CGLStructuredMeshPlane* plane = CurrentPlane();
        CGLTextSet* ijk = plane ? plane->IJKLabels() : nullptr;
        if (ijk && ijk->Count() >= 2) {
            plane->DrawIJIndicator();
            const int count = ijk->Count();
            // Stops one short of the count: of the labels I, J and K made by FitToMesh, ids 0 and
            // 1 are drawn and K is left out of the 2D view.
            for (int i = 0; i <= count - 2; ++i)
                if (CGLText* t = ijk->FindText(i)) {
                    t->SetGlyphListBase(global.m_fontListBase);
                    t->Draw();
                }
        }
    }
    if (kind == 6)
        glDisable(GL_DEPTH_TEST);
    if (m_legend)
        m_legend->Draw();
    DrawTextsOfSet(L"Text", false);
    if (kind == 6)
        glEnable(GL_DEPTH_TEST);
}

// Splits the seconds into days, hours, minutes and a rest that keeps its fraction. For 93784 s
// there are 1563 whole minutes and 4 s left; 26 hours leave 3 minutes, and 1 day leaves 2 hours.
// Below 60 everything stays in the seconds.
void CGLRenderer::SetTimeTitle(double seconds, std::wstring& text) const
{
    const double s = seconds;
    int days = 0, hours = 0, minutes = 0;
    double rest = s;
    // A whole minute, hour or day carries into the next unit: one hour reads "1(h): 0(m)".
    if (s >= 60) {
        minutes = static_cast<int>(s / 60);
        // Taken while minutes still holds the total, before the whole hours are removed from it.
        rest = s - 60.0 * minutes;
        if (minutes >= 60) {
            hours = static_cast<int>(s / 3600);
            minutes -= 60 * hours;
            if (hours >= 24) {
                days = static_cast<int>(s / 24 / 3600);
                hours -= 24 * days;
            }
        }
    }
    text = L"Time = " + std::to_wstring(days) + L"(d): " + std::to_wstring(hours) + L"(h): " +
           std::to_wstring(minutes) + L"(m): " + orva::Widen(orva::FormatDefault(rest)) + L"(s)";
}

// The list takes ownership; the returned pointer must not be used once the set is removed.
CGLPlaneSet* CGLRenderer::AddPlaneSet(const std::wstring& name, const int& index)
{
    auto set = std::make_unique<CGLPlaneSet>();
    set->m_name = name;
    set->m_index = index;
    return m_planeSets.Add(std::move(set));
}

void CGLRenderer::DeletePlaneSetByIndex(const int& index) { m_planeSets.RemoveById(index); }

// Draws a text centred in the viewport. Its set is made at the first hint, and the text is rebuilt
// when the wording or font height changes, so repeating a hint reuses it.
void CGLRenderer::DrawHint(CGLGlyphDevice* device, const std::wstring& text)
{
    if (!device || !g_pGlobalData)
        return;
    CGLTextSet* set = FindTextSet(L"Hint");
    if (!set)
        set = AddTextSet(L"Hint");
    CGLText* hint = set->FindText(0);
    if (!hint || hint->GetText() != text || hint->m_fontHeight != g_pGlobalData->m_fontHeight) {
        set->DeleteText(0);
        hint = set->AddText(device, text, 0);
        hint->SetFontHeight(g_pGlobalData->m_fontHeight);
        hint->CreateGLFont();
        hint->SetMakeFont(0);
    }
    // Recomputed on each call, as the viewport may have been resized: a text 200 wide in a view of
    // 800 starts at 300.
    hint->SetPosition((g_pGlobalData->m_viewportWidth - hint->m_textWidth) / 2,
                      (g_pGlobalData->m_viewportHeight - hint->m_textHeight) / 2, 0.0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    hint->Draw();
}

// Does not look for a set of the same name; the constructor deletes one first and DrawHint
// searches before adding.
CGLTextSet* CGLRenderer::AddTextSet(const std::wstring& name)
{
    auto set = std::make_unique<CGLTextSet>();
    set->SetName(name);
    return m_textSets.Add(std::move(set));
}

void CGLRenderer::DeleteTextSet(const std::wstring& name)
{
    CGLTextSet* set = FindTextSet(name);
    if (!set)
        return;
    // Read once before the loop, because the set's count can fall as its texts are deleted.
    const int count = set->Count();
    for (int i = 0; i < count; ++i)
        set->DeleteText(i);
    m_textSets.Remove(set);
}

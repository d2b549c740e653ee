/*
 * Moves the scene's visibility switches, surface opacity and font height between the drawing
 * objects and a dialog page. Init copies them into members and fills the controls, OnControl keeps
 * the members in step with the user's clicks, and Store writes them back. The members are a
 * working copy, so this page changes nothing in the scene before Store. With no renderer both Init
 * and Store leave the scene alone, and a missing plane or global data object only drops its own
 * settings.
 */
#include "render/view/display_general_page.h"

#include <string>
#include <vector>

#include "datastore/global_data.h"
#include "render/renderer.h"

namespace {

// The ids from kMesh to kFrame run without a gap because CheckMember uses the distance from kMesh
// as an index. kTransparency, kFontSize and kDryArea lie outside that run and have their own cases
// in OnControl.
constexpr int kMesh = 1102, kBoundary = 1103, kFlood = 1104, kVectors = 1105, kContours = 1106, kScatter = 1107,
              kImage = 1108, kLegend = 1109, kTitle = 1110, kTime = 1111, kPolygons = 1112, kAxes = 1113,
              kTextures = 1114, kLighting = 1115, kFrame = 1116, kTransparency = 1374, kFontSize = 1460,
              kDryArea = 1462;

// Text 0 of the set is the title and text 1 the time. The result can be null, so callers test it
// before use.
CGLText* TitleText(CGLRenderer& renderer, int index)
{
    CGLTextSet* titles = renderer.FindTextSet(L"Title");
    return titles ? titles->FindText(index) : nullptr;
}

}

void CDisplayGeneralPmtModel::Init(orva::IDialogControls& controls)
{
    if (m_renderer) {
        CGLRenderer& r = *m_renderer;
        if (m_plane) {
            m_mesh = m_plane->m_showMesh;
            m_boundary = m_plane->m_showBoundary;
            m_flood = m_plane->m_showShading;
            m_vectors = m_plane->m_showVectors;
            m_contours = m_plane->m_showContours;
            m_polygons = m_plane->m_showPolygons;
            m_transparency = m_plane->m_opacity;
            m_dryAreaTransparent = m_plane->m_transparentDryArea;
        }
        m_scatterPoints = r.m_scatterVisible;
        // A missing image or legend shows as an unchecked box, while a missing title or time text
        // leaves the member at its default.
        m_bitmapImage = r.Image() ? r.Image()->m_shown : 0;
        m_legend = r.Legend() ? r.Legend()->m_visible : 0;
        if (CGLText* title = TitleText(r, 0))
            m_title = title->m_visible;
        if (CGLText* time = TitleText(r, 1))
            m_time = time->m_visible;
        m_textures = r.m_texturesOn;
        m_lighting = r.m_lightOn;
        m_frame = r.m_frameOn;
        if (m_global) {
            m_axes = m_global->m_showAxes;
            m_fontHeight = m_global->m_fontHeight;
        }
    }
    std::vector<std::wstring> sizes;
    for (int k = 0; k < kFontSizes; ++k)
        sizes.push_back(std::to_wstring(8 + 2 * k));
    controls.SetItems(kFontSize, sizes);
    // Integer division: 9 shows "8"; a height above 28 (or below 8) shows none.
    const int entry = (m_fontHeight - 8) / 2;
    // The height itself is tested against 8 because division truncates towards zero: 7 gives -1 /
    // 2 = 0 and would otherwise show "8". A height of 30 gives entry 11, which is past the list.
    controls.SetState(kFontSize, m_fontHeight >= 8 && entry < kFontSizes ? entry : -1);
    Load(controls);
}

void CDisplayGeneralPmtModel::Exchange(orva::DataExchange& dx)
{
    dx.Check(kMesh, m_mesh);
    dx.Check(kBoundary, m_boundary);
    dx.Check(kFlood, m_flood);
    dx.Check(kVectors, m_vectors);
    dx.Check(kContours, m_contours);
    dx.Check(kScatter, m_scatterPoints);
    dx.Check(kImage, m_bitmapImage);
    dx.Check(kLegend, m_legend);
    dx.Check(kTitle, m_title);
    dx.Check(kTime, m_time);
    dx.Check(kPolygons, m_polygons);
    dx.Check(kAxes, m_axes);
    dx.Check(kTextures, m_textures);
    dx.Check(kLighting, m_lighting);
    dx.Check(kFrame, m_frame);
    // The value is the plane's opacity, so 1 is the most opaque setting. The font size is not
    // exchanged here; Init and OnControl handle its list.
    dx.Float(kTransparency, m_transparency, 0.0f, 1.0f);
    dx.Check(kDryArea, m_dryAreaTransparent);
}

bool CDisplayGeneralPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kFontSize:
        // Without a valid entry the height stays as it was, so a height of 9, shown as "8",
        // remains 9 until the user picks from the list.
        if (const int entry = controls.GetState(kFontSize); entry >= 0 && entry < kFontSizes) {
            m_fontHeight = 8 + 2 * entry;
            return true;
        }
        return false;
    case kDryArea:
        m_dryAreaTransparent = controls.GetState(kDryArea) != 0;
        return false;
    case kTransparency:
        return true;
    default:
        if (int* member = CheckMember(id)) {
            *member = controls.GetState(id) != 0;
            return true;
        }
        return false;
    }
}

int* CDisplayGeneralPmtModel::CheckMember(int id)
{
    // The order must follow the control ids: kFlood is 1104, so 1104 - 1102 = 2 selects m_flood. A
    // new box needs its member at the matching place.
    int* const members[] = {&m_mesh,   &m_boundary, &m_flood, &m_vectors,  &m_contours, &m_scatterPoints,
                            &m_bitmapImage, &m_legend, &m_title, &m_time,     &m_polygons, &m_axes,
                            &m_textures, &m_lighting, &m_frame};
    return id >= kMesh && id <= kFrame ? members[id - kMesh] : nullptr;
}

int CDisplayGeneralPmtModel::Store()
{
    // Without a renderer the plane and the global data are not written either, matching Init,
    // which did not read them.
    if (!m_renderer)
        return 1;
    CGLRenderer& r = *m_renderer;
    r.SetLighting(&m_lighting);
    r.SetFrame(&m_frame);
    r.SetTextures(&m_textures);
    if (m_plane) {
        m_plane->m_showMesh = m_mesh;
        m_plane->m_showBoundary = m_boundary;
        m_plane->m_showVectors = m_vectors;
        m_plane->m_showShading = m_flood;
        m_plane->m_showContours = m_contours;
    }
    r.SetScatterPointsVisible(&m_scatterPoints);
    if (r.Image())
        r.Image()->SetVisible(m_bitmapImage);
    if (m_plane)
        m_plane->m_showPolygons = m_polygons;
    if (CGLText* time = TitleText(r, 1))
        time->SetVisible(m_time);
    if (r.Legend())
        r.Legend()->SetVisible(m_legend);
    if (CGLText* title = TitleText(r, 0))
        title->SetVisible(m_title);
    if (m_global)
        m_global->m_showAxes = m_axes;
    if (m_plane) {
        m_plane->m_opacity = m_transparency;
        m_plane->m_transparentDryArea = m_dryAreaTransparent;
    }
    if (m_global)
        m_global->m_fontHeight = m_fontHeight;
    return 1;
}

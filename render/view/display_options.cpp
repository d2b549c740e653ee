/*
 * Carries the display settings around the options sheet. PrepareDisplayOptions chooses the plane
 * to edit and loads its keep flag; the models from MakeDisplayPageModel work on the objects named
 * in the request; FinishDisplayOptions then passes the edited plane's range and settings on to the
 * target field, the legend and, for model kind 6, the other planes. TakeAppliedDisplayOptions is
 * the shorter route for Apply. The planes returned by the first step have to be handed to the
 * last.
 */
#include "render/view/display_options.h"

#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "render/renderer.h"
#include "render/view/display_contour_page.h"
#include "render/view/display_general_page.h"
#include "render/view/display_legend_page.h"
#include "render/view/display_light_page.h"
#include "render/view/display_mesh_vector_pages.h"
#include "render/view/display_rotation_texture_pages.h"
#include "render/view/plane_controls.h"

namespace {

// What the 3D kind copies from the edited plane onto the other planes; the skips and the
// single vector colour only where asked.
void CopyPlaneSettings(const CGLStructuredMeshPlane& from, CGLStructuredMeshPlane& to, const CGLPlotLegend* legend,
                       double rangeMin, double rangeMax, bool skips, bool vectorColor)
{
    to.m_headAngle = from.m_headAngle;
    to.m_headLength = from.m_headLength;
    to.m_vectorLineWidth = from.m_vectorLineWidth;
    to.m_vectorScale = from.m_vectorScale;
    if (skips) {
        to.m_vectorSkipI = from.m_vectorSkipI;
        to.m_vectorSkipJ = from.m_vectorSkipJ;
    }
    to.m_headType = from.m_headType;
    to.m_vectorType = from.m_vectorType;
    to.m_vectorColorType = from.m_vectorColorType;
    if (vectorColor)
        to.m_vectorColor = from.m_vectorColor;
    to.m_contourStep = from.m_contourStep;
    to.m_contourCount = from.m_contourCount;
    to.m_contourPlotType = from.m_contourPlotType;
    to.m_contourSetType = from.m_contourSetType;
    to.m_contourColorType = from.m_contourColorType;
    to.m_contourLabelDigits = from.m_contourLabelDigits;
    // Without a legend the target keeps its own colour scheme; the edited plane's scheme is not
    // used instead.
    if (legend) {
        to.m_colorScheme = legend->m_colorScheme;
        to.m_colorInvert = legend->m_invert;
    }
    // The range comes from the caller, not from the source plane: FinishDisplayOptions passes the
    // renderer's contour range.
    to.m_rangeMin = rangeMin;
    to.m_rangeMax = rangeMax;
}

}

// The entries must stay in the order of the DisplayPage enumerators, because DisplayStartPageIndex
// returns an enumerator's value as the index into this list.
const std::array<DisplayPageInfo, 8>& DisplayPages()
{
    static const std::array<DisplayPageInfo, 8> pages = {{
        {DisplayPage::General, CDisplayGeneralPmtModel::kTemplateId, L"General"},
        {DisplayPage::MeshAndBoundary, CDisplayMeshBndPmtModel::kTemplateId, L"Mesh and Boundary"},
        {DisplayPage::Contour, CDisplayContourPmtModel::kTemplateId, L"Contour"},
        {DisplayPage::Vector, CDisplayVectorPmtModel::kTemplateId, L"Vector"},
        {DisplayPage::Legend, CDisplayLegendPmtModel::kTemplateId, L"Legend"},
        {DisplayPage::Rotation3D, CDisplay3DPmtModel::kTemplateId, L"3D Rotation"},
        {DisplayPage::Textures, CDisplayTexturePmtModel::kTemplateId, L"Textures"},
        {DisplayPage::Light, CDisplayLightModel::kTemplateId, L"Light"},
    }};
    return pages;
}

int DisplayStartPageIndex(int startPage)
{
    static const DisplayPage starts[] = {DisplayPage::General, DisplayPage::Contour,    DisplayPage::MeshAndBoundary,
                                         DisplayPage::Vector,  DisplayPage::Legend,     DisplayPage::Rotation3D,
                                         DisplayPage::Light};
    // Start values number the pages differently from the sheet: 1 selects Contour, whose
    // enumerator is 2, and 6 selects Light, whose enumerator is 7. A negative value, or 7 and
    // above, falls back to General at index 0.
    if (startPage < 0 || startPage >= static_cast<int>(std::size(starts)))
        return 0;
    return static_cast<int>(starts[startPage]);
}

std::unique_ptr<IParameterPageModel> MakeDisplayPageModel(DisplayPage page, const DisplayOptionsRequest& r)
{
    switch (page) {
    case DisplayPage::General: return std::make_unique<CDisplayGeneralPmtModel>(r.renderer, r.plane, r.global);
    case DisplayPage::MeshAndBoundary: return std::make_unique<CDisplayMeshBndPmtModel>(r.plane);
    case DisplayPage::Contour: return std::make_unique<CDisplayContourPmtModel>(r.renderer, r.plane);
    case DisplayPage::Vector: return std::make_unique<CDisplayVectorPmtModel>(r.plane);
    case DisplayPage::Legend:
        return std::make_unique<CDisplayLegendPmtModel>(r.renderer ? r.renderer->Legend() : nullptr);
    case DisplayPage::Rotation3D: return std::make_unique<CDisplay3DPmtModel>(r.renderer, r.host);
    case DisplayPage::Textures: return std::make_unique<CDisplayTexturePmtModel>(r.renderer, r.host);
    case DisplayPage::Light: return std::make_unique<CDisplayLightModel>(r.renderer, r.host);
    }
    return nullptr;
}

DisplayTarget FindDisplayTarget(CWareHouse& wareHouse, const CGlobalData& global)
{
    CWHDataSet* data = wareHouse.GetDataSet(0);
    CWHFieldSet* fields = data ? data->GetFieldSet(global.m_projectKey) : nullptr;
    if (!fields)
        return {};
    if (CWHScalarField* field = fields->GetScalarField(global.m_scalarVariable))
        return {field, true};
    // The vector field is found by its own name, and the scalar variable then names the component
    // within it. The false flag keeps FinishDisplayOptions from updating the plane's z range copy
    // for a component.
    if (global.m_scalarVariable != global.m_vectorVariable)
        if (CWHVectorField* vector = fields->GetVectorField(global.m_vectorVariable))
            return {vector->GetComponent(global.m_scalarVariable), false};
    return {};
}

DisplayOptionsPlanes PrepareDisplayOptions(CGlobalData& global, CGLRenderer& renderer, const DisplayOptionsView& view)
{
    DisplayOptionsPlanes planes{view.current2dPlane, nullptr};
    const int o = view.planeOrientation;
    // Kind 6 edits the slice picked in the plane list: orientation 1 with entry 2 gives the third
    // plane of planeSlots[1]. A negative or too large entry, a missing list or an empty slot
    // leaves the 2D plane as the edited one, while the set's head plane is still looked up.
    if (global.m_modelKind == 6 && o >= 0 && o <= 2) {
        const std::vector<CGLStructuredMeshPlane*>* slots = view.planeSlots[static_cast<std::size_t>(o)];
        const int entry = view.planeListSelection;
        if (slots && entry >= 0 && entry < static_cast<int>(slots->size()) && (*slots)[static_cast<std::size_t>(entry)])
            planes.edited = (*slots)[static_cast<std::size_t>(entry)];
        static const wchar_t* const sets[3] = {L"Plane_IJ", L"Plane_JK", L"Plane_KI"};
        if (CGLPlaneSet* set = renderer.FindPlaneSet(sets[o]))
            planes.setHead = set->GetFirstPlane();
    }
    // Overwrites whatever flag the plane carried from earlier editing with that of the field now
    // shown.
    if (view.displayedField && planes.edited)
        planes.edited->m_keepRange = view.displayedField->m_fixedRange;
    return planes;
}

void FinishDisplayOptions(CGlobalData& global, CWareHouse& wareHouse, CGLRenderer& renderer,
                          const DisplayOptionsView& view, const DisplayOptionsPlanes& planes)
{
    CGLStructuredMeshPlane* plane = planes.edited;
    if (!plane)
        return;
    // Read before any copying, because the slice loop below can include the edited plane and then
    // replaces its range.
    const double a = plane->m_rangeMin, b = plane->m_rangeMax;
    if (plane->m_keepRange)
        global.m_previousScalarVariable = global.m_scalarVariable;

    const DisplayTarget target = FindDisplayTarget(wareHouse, global);
    if (CWHScalarField* field = target.field) {
        // The history-wide range stays the one its scan found ("Global" shows the data).
        field->SetDisplayRange(a, b);
        field->m_fixedRange = plane->m_keepRange;
        // Without the keep flag only the display range changes and the field's cumulative range
        // stays as it was.
        if (plane->m_keepRange) {
            field->m_cumulativeMin = a;
            field->m_cumulativeMax = b;
        }
    }
    CGLPlotLegend* legend = renderer.Legend();
    if (legend)
        legend->SetValueRange(a, b);
    if (target.field && target.scalar && global.m_scalarVariable == L"Initial Bed Elevation") {
        plane->m_zRangeCopyMin = a;
        plane->m_zRangeCopyMax = b;
    }
    if (legend) {
        plane->m_colorScheme = legend->m_colorScheme;
        plane->m_colorInvert = legend->m_invert;
        legend->SetLevelCount(plane->m_contourCount);
    }

    if (global.m_modelKind != 6)
        return;
    // From here on the renderer's contour range takes the place of a and b: it goes to the copied
    // planes and, at the end, replaces the range the legend was given above.
    const double d = renderer.m_contourMin, e = renderer.m_contourMax;
    // The initialiser is positional, so its order has to follow the members of
    // PlaneVectorDefaults.
    if (PlaneVectorDefaults* v = view.vectorDefaults)
        *v = {plane->m_headAngle,     plane->m_headLength,  plane->m_vectorLineWidth, plane->m_vectorScale,
              plane->m_vectorSkipI,   plane->m_vectorSkipJ, plane->m_headType,        plane->m_vectorType,
              plane->m_vectorColorType, plane->m_vectorColor};
    if (planes.setHead && planes.setHead != plane)
        CopyPlaneSettings(*plane, *planes.setHead, legend, d, e, true, true);
    // Slices of orientation 0 also take the skips; the other two orientations keep their own, and
    // no slice takes the single vector colour. When the edited plane is itself in a list, the copy
    // onto itself changes only its range, to d and e.
    for (std::size_t o = 0; o < view.planeSlots.size(); ++o) {
        if (!view.planeSlots[o])
            continue;
        for (CGLStructuredMeshPlane* slice : *view.planeSlots[o])
            if (slice)
                CopyPlaneSettings(*plane, *slice, legend, d, e, o == 0, false);
    }
    if (legend)
        legend->SetValueRange(d, e);
    if (plane->m_keepRange) {
        plane->m_dataMin = d;
        plane->m_dataMax = e;
    }
}

// The plane read here is the head of the first plane set, which need not be the edited one. Unlike
// the step after OK, this leaves the field's fixed flag, its cumulative range and the other planes
// unchanged.
void TakeAppliedDisplayOptions(CGlobalData& global, CWareHouse& wareHouse, CGLRenderer& renderer)
{
    CGLPlaneSet* set = renderer.GetFirstPlaneSet();
    CGLStructuredMeshPlane* plane = set ? set->GetFirstPlane() : nullptr;
    if (!plane)
        return;
    if (CWHScalarField* field = FindDisplayTarget(wareHouse, global).field)
        field->SetDisplayRange(plane->m_rangeMin, plane->m_rangeMax);
    if (CGLPlotLegend* legend = renderer.Legend()) {
        legend->SetValueRange(plane->m_rangeMin, plane->m_rangeMax);
        legend->SetLevelCount(plane->m_contourCount);
    }
}

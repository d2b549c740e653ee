/*
 * Puts the scalar named in the shared state on the drawn plane and brings the legend, titles, time
 * and cross-section plot into step with it. ApplyDisplayVariable resolves the name to a field, one
 * way for 2D models and another for the slices of model kind 6, and describes the same source as a
 * PlaneField for BindPlane. A 2D name found just as a component of the shown vector goes to
 * ShowVectorComponent, which finishes the job itself. Value ranges are written in stages, a later
 * one overriding an earlier one, so the section plot is set up after them.
 */
#include "render/view/displayed_variable.h"

#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "playback/display_variable_rules.h"
#include "render/plane_binding.h"
#include "render/renderer.h"

using namespace display_rules;

namespace {

const wchar_t* const kPlaneSetNames[3] = {L"Plane_IJ", L"Plane_JK", L"Plane_KI"};

// The flow state counts with 4 alone, while the sediment state counts with 3 or 4. Waves count
// only when the caller asks: the scalar path does, the component path does not.
bool ShowingHistory(const CGlobalData& g, bool withWaves)
{
    return g.m_flowResultState == 4 || g.m_sedimentResultState == 3 || g.m_sedimentResultState == 4 ||
           g.m_wqResultState == 3 || g.m_chemicalResultState == 3 || (withWaves && g.m_waveResultState == 3);
}

// Whether a history gave the field a range: a field no history holds (an initial
// condition shown under a player's "Global") keeps its own.
bool HasHistoryRange(const CWHScalarField& field)
{
    // Equal bounds still count as a range, so a field that stayed constant over the history
    // passes; a minimum above the maximum means there is none.
    return field.m_cumulativeMin <= field.m_cumulativeMax;
}

void SetPlaneRange(CGLStructuredMeshPlane& plane, double lo, double hi)
{
    plane.m_rangeMin = lo;
    plane.m_rangeMax = hi;
}

void SetLegendRange(CGLRenderer& renderer, double lo, double hi)
{
    if (CGLPlotLegend* legend = renderer.Legend())
        legend->SetValueRange(lo, hi);
}

// Does nothing when the set or the item is missing. In the "Title" set, item 0 takes the
// variable's title and item 1 the time.
void SetTitleText(CGLRenderer& renderer, int index, const std::wstring& text)
{
    if (CGLTextSet* titles = renderer.FindTextSet(L"Title"))
        if (CGLText* item = titles->FindText(index))
            item->SetText(text);
}

void SetTimeText(CGLRenderer& renderer, double seconds)
{
    std::wstring text;
    renderer.SetTimeTitle(seconds, text);
    SetTitleText(renderer, 1, text);
}

// Prepares titles, axis ranges and point count for a section along a grid line; the curve's values
// are not set here. The base series is created even when the rest is skipped for another plot type
// or a missing mesh.
void SetUpSectionPlot(IXYSectionPlot* plot, const DisplayVariableView& view, const CWHStructuredMesh* mesh,
                      const std::wstring& chartName, const std::wstring& axisName, double lo, double hi)
{
    if (!plot)
        return;
    if (plot->GetSeriesCount() < 1)
        plot->SetBaseSeries(L"CS", 0);
    if (view.xyPlotType != 0 || !mesh)
        return;
    const wchar_t* direction;
    double xMax;
    int points;
    if (view.sectionDirection == 0) {
        direction = L"I";
        xMax = view.xAxisDistance ? mesh->GetLongestILineLength() : mesh->GetJ();
        points = mesh->GetJ();
    } else if (view.sectionDirection == 1) {
        direction = L"J";
        xMax = view.xAxisDistance ? mesh->GetLongestJLineLength() : mesh->GetI();
        points = mesh->GetI();
    } else {
        // Measured sections (direction 2) leave the titles and axes as they are.
        return;
    }
    plot->SetTitle(chartName + L" in " + direction + L" Direction");
    plot->SetYAxisTitle(axisName);
    plot->SetY2AxisTitle(axisName);
    plot->SetXAxisTitle(display_rules::SectionAxisTitle(view.sectionDirection, view.xAxisDistance != 0));
    plot->SetAxisRanges(0, xMax, lo, hi);
    plot->SetSectionPointCount(0, points);
}

// The field of a component of a vector: the component of that name, else the first.
CWHScalarField* ComponentOf(CWHVectorField* vector, const std::wstring& name)
{
    if (!vector)
        return nullptr;
    CWHScalarField* comp = vector->GetComponent(name);
    return comp ? comp : vector->GetComponentAt(0);
}

// Data set 0 and the case's field set; the storm track stays as the view bound it.
PlaneStore StoreOf(CWareHouse& wareHouse, const CGlobalData& g)
{
    // Built anew on every call, so the loaded flag follows the result states of that moment.
    PlaneStore store;
    store.data = wareHouse.GetDataSet(0);
    store.fieldSet = g.m_projectKey;
    store.flowResultsLoaded = FlowFieldsLoaded(g);
    return store;
}

// The plane shows `source`.
void ShowOn(CGLStructuredMeshPlane& plane, const PlaneField& source, const PlaneStore& store)
{
    // The source has to be in place before the binding, which works from the plane's sources.
    plane.m_sources.values = source;
    BindPlane(plane, store);
}

// The component's place in its vector.
int ComponentIndex(CWHVectorField* vector, const CWHScalarField* component)
{
    // The null test sits in the loop condition, so a null vector gives 0, as does a component that
    // is not found. ComponentOf falls back to the same index.
    for (int c = 0; vector && c < vector->GetComponentCount(); ++c)
        if (vector->GetComponentAt(c) == component)
            return c;
    return 0;
}

// A scalar name that exists only as a component of the shown vector (2D kind).
void ShowVectorComponent(CGlobalData& g, CGLRenderer& renderer, CWHFieldSet& fields, const CWHStructuredMesh* mesh,
                         const DisplayVariableView& view, IXYSectionPlot* plot, DisplayedField& shown,
                         const std::wstring& var, const std::wstring& vec, const PlaneStore& store)
{
    // Without a vector or component it returns before anything is changed, so the plane, the
    // legend and `shown` keep their state.
    CWHVectorField* vector = fields.GetVectorField(vec);
    CWHScalarField* comp = ComponentOf(vector, var);
    if (!comp)
        return;
    CGLStructuredMeshPlane* plane = renderer.CurrentPlane();
    if (plane) {
        // The index is taken from the component really found, not from the name: if `var` names
        // none, ComponentOf gave the first one and the plane is bound to index 0.
        ShowOn(*plane, PlaneField::Component(vec, L"", ComponentIndex(vector, comp)), store);
        SetPlaneRange(*plane, comp->m_displayMin, comp->m_displayMax);
    }
    SetLegendRange(renderer, comp->m_displayMin, comp->m_displayMax);
    shown.values = comp->GetValues();
    shown.field = comp;
    // When the plane keeps its range and the variable is unchanged, `shown` holds on to its
    // earlier bounds.
    if (plane && !(plane->m_keepRange && g.m_scalarVariable == g.m_previousScalarVariable)) {
        shown.min = plane->m_rangeMin;
        shown.max = plane->m_rangeMax;
    }
    if (ShowingHistory(g, false) && view.historyRangeMode == 1 && HasHistoryRange(*comp)) {
        shown.min = comp->m_cumulativeMin;
        shown.max = comp->m_cumulativeMax;
        if (plane)
            SetPlaneRange(*plane, shown.min, shown.max);
        SetLegendRange(renderer, shown.min, shown.max);
    }
    if (comp->m_fixedRange) {
        shown.min = comp->m_cumulativeMin;
        shown.max = comp->m_cumulativeMax;
        SetLegendRange(renderer, shown.min, shown.max);
    }
    SetUpSectionPlot(plot, view, mesh, g.m_scalarVariable, g.m_vectorVariable, shown.min, shown.max);
    SetTimeText(renderer, comp->m_time);
    SetTitleText(renderer, 0, ComponentTitle(var, vec));
}

}

// One nonzero state is enough. The wave and coast maxima states are not among them, so on their
// own they do not make the flow fields count as loaded.
bool FlowFieldsLoaded(const CGlobalData& g)
{
    return g.m_flowResultState != 0 || g.m_sedimentResultState != 0 || g.m_wqResultState != 0 ||
           g.m_chemicalResultState != 0 || g.m_cohesiveResultState != 0 || g.m_flow3dResultState != 0 ||
           g.m_sediment3dResultState != 0 || g.m_fractionResultState != 0 || g.m_thermalResultState != 0;
}

DisplayVariableResult ApplyDisplayVariable(CGlobalData& g, CWareHouse& wareHouse, CGLRenderer& renderer,
                                           const DisplayVariableView& view, IXYSectionPlot* plot,
                                           DisplayedField& shown)
{
    DisplayVariableResult result;
    std::wstring var = g.m_scalarVariable;
    const std::wstring vec = g.m_vectorVariable;
    // The new name is also written to the shared state, because the range test against the
    // previous variable and the section plot's titles read it from there.
    if (var == L"Bed Elevation") {
        var = L"Flw Bed Elevation";
        g.m_scalarVariable = var;
    }
    // A missing data set, mesh or field set passes down as null; the branches below test for it
    // instead of failing here.
    CWHDataSet* data = wareHouse.GetDataSet(0);
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(g.m_projectKey) : nullptr;
    CWHFieldSet* fields = data ? data->GetFieldSet(g.m_projectKey) : nullptr;
    CWHScalarField* field = fields ? fields->GetScalarField(var) : nullptr;
    const bool is3D = g.m_modelKind == 6;
    const CWHStructuredMesh* plotMesh = mesh;
    const PlaneStore store = StoreOf(wareHouse, g);
    // The source of `field` as the plane binds it: a scalar by its name, or a component.
    PlaneField source = PlaneField::Scalar(var);

    if (!is3D) {
        if (CGLPlaneSet* set = renderer.GetFirstPlaneSet())
            shown.current2dPlane = set->GetFirstPlane();
        if (CGLStructuredMeshPlane* plane = shown.current2dPlane) {
            // Initial conditions are not drawn on the surface; other variables are, with shading
            // and mesh switched together.
            const int onSurface = IsInitialCondition(var) ? 0 : 1;
            plane->m_shadeOnSurface = onSurface;
            plane->m_meshOnSurface = onSurface;
            plane->m_notWaterSurface = var == L"Water Surface" ? 0 : 1;
            // The store binds the depth only while flow results are loaded.
            const wchar_t* depthName =
                g.m_coastMaximaResultState != 0 && IsMaxima(var) ? L"Max Water Depth" : L"Water Depth";
            plane->m_sources.depth = PlaneField::Scalar(depthName);
            BindPlane(*plane, store);
        }
        // Set before the field is looked up, so the early returns of the 2D branch still ask for a
        // redraw: the surface flags and the depth have already changed.
        result.redraw = true;
        // A scalar of that name takes precedence; the component path is tried only when there is
        // none and the name is not the vector's own.
        if (!field && fields && var != vec && fields->GetVectorField(vec)) {
            ShowVectorComponent(g, renderer, *fields, mesh, view, plot, shown, var, vec, store);
            return result;
        }
        // A variable without values of its own (the node types, which the value tools set on
        // the mesh's nodes): the plane goes on drawing what it draws, with that field's
        // range, title and time, so a frame shown meanwhile is told as it is.
        if (!field) {
            CGLStructuredMeshPlane* plane = shown.current2dPlane;
            field = plane && fields ? ResolvePlaneField(plane->m_sources.values, fields) : nullptr;
            if (!field)
                return result;
            // Only the local name changes. The shared state keeps the chosen variable, while
            // source, title and time below follow the field that is drawn.
            var = field->GetName();
            source = plane->m_sources.values;
        }
    } else {
        const int k = view.planeSelection;
        // Without a plane selection nothing is touched and no redraw is asked for.
        if (k < 0)
            return result;
        int c = 0;
        // Class vectors need a class name to pick a component. Any other scalar name becomes
        // "Class 1", also in the shared state.
        if (IsClassVector(vec)) {
            if (var.find(L"Class") == std::wstring::npos) {
                var = L"Class 1";
                g.m_scalarVariable = var;
            }
            c = ClassNumber(var);
        }
        // An orientation outside 0 to 2 is treated as IJ, which keeps the array accesses below in
        // range.
        const int o = view.planeOrientation >= 0 && view.planeOrientation < 3 ? view.planeOrientation : 0;
        // Positions are 1-based, the slice index 0-based: position 1 gives p = 0.
        const int p = view.planePositions[static_cast<std::size_t>(o)] - 1;
        const std::wstring suffix = SliceSuffix(o, p);
        // The section plot takes its point count and lengths from the slice's own mesh, not from
        // the 2D mesh.
        plotMesh = data ? data->GetStructuredMesh(SliceMeshName(o, p)) : nullptr;

        // This vector is stored per slice, under its name plus the suffix; those of the next
        // branch are stored once, under the plain name. If the vector is not found, `field` is
        // still the plain scalar looked up above, or null.
        if (vec == L"Suspended Load Fractional Concentration" && g.m_sediment3dResultState) {
            if (CWHVectorField* slice = fields ? fields->GetVectorField(vec + suffix) : nullptr) {
                field = slice->GetComponentAt(c);
                source = PlaneField::Component(vec + suffix, L"", c);
            }
        } else if (((vec == L"Bed Load Fractional Transport Rate" || vec == L"Fractional Bed Changes") &&
                    g.m_fractionResultState) ||
                   vec == L"Layer Thickness" || vec == L"Layer Sample") {
            if (CWHVectorField* vector = fields ? fields->GetVectorField(vec) : nullptr) {
                field = ComponentOf(vector, var);
                source = PlaneField::Component(vec, L"", ComponentIndex(vector, field));
            }
        } else if (o == 0) {
            // On IJ slices a 2D quantity is found by its plain name, anything else by the name
            // with the slice's suffix.
            field = !fields ? nullptr : ShowsTwoDOnIJ(var) ? fields->GetScalarField(var)
                                                           : fields->GetScalarField(var + suffix);
        } else {
            field = !fields ? nullptr
                    : ShowsBedOnVertical(var) ? fields->GetScalarField(L"Initial Bed Elevation" + suffix)
                                              : fields->GetScalarField(var + suffix);
        }
        // The field found may carry a suffix or another name than `var`, so the source takes the
        // field's own. A component source already names its vector and is left alone.
        if (field && source.vector.empty())
            source = PlaneField::Scalar(field->GetName());

        // Happens before the field is checked, so the chosen orientation's set comes to the front
        // even if nothing can be shown on it.
        renderer.MovePlaneSetToFront(kPlaneSetNames[o]);
        CGLStructuredMeshPlane* plane = nullptr;
        if (field) {
            // A missing slot array or a selection past its end gives no plane, and the call ends
            // below without a redraw.
            const auto* slots = view.planeSlots[static_cast<std::size_t>(o)];
            plane = slots && static_cast<std::size_t>(k) < slots->size() ? (*slots)[static_cast<std::size_t>(k)]
                                                                         : nullptr;
            // A per-node quantity of the 2D mesh is shorter than a vertical slice with more
            // levels than columns; bound, the plane would read past its values.
            if (plane && field->GetValueCount() < plane->m_nodeCount)
                return result;
            shown.current2dPlane = plane;
            if (plane) {
                ShowOn(*plane, source, store);
                // A bare class name would not tell which quantity is shown, so the plane takes the
                // vector's name and the box both, as in "Bed Load Fractional Transport Rate_Class
                // 2".
                const bool namedByVector = vec == L"Suspended Load Fractional Concentration" ||
                                           vec == L"Bed Load Fractional Transport Rate" ||
                                           (o == 2 && vec == L"Fractional Bed Changes");
                plane->SetName(namedByVector ? vec : var);
                result.variableBoxSet = true;
                result.variableBox = namedByVector ? vec + L"_" + var : var;
            }
        }
        if (!field || !plane)
            return result;
        result.redraw = true;
    }

    CGLStructuredMeshPlane* plane = shown.current2dPlane;
    // In 2D the plane was bound above for the depth; this second binding brings in the values.
    // Slices were bound in their own branch.
    if (!is3D && plane)
        ShowOn(*plane, source, store);
    double lo = field->m_displayMin, hi = field->m_displayMax;
    // Depth is never scaled from below zero: a range of -0.2 to 3.5 becomes 0 to 3.5.
    if (var == L"Water Depth" && lo < 0)
        lo = 0;
    // A kept range holds only while the variable stays the same; after a change, plane and legend
    // take the new field's range.
    if (!(plane && plane->m_keepRange && g.m_scalarVariable == g.m_previousScalarVariable)) {
        if (plane)
            SetPlaneRange(*plane, lo, hi);
        SetLegendRange(renderer, lo, hi);
    }
    shown.values = field->GetValues();
    shown.field = field;
    if (plane) {
        shown.min = plane->m_dataMin;
        shown.max = plane->m_dataMax;
    }
    // Under "Global" the history's range replaces even a range the plane was told to keep.
    if (ShowingHistory(g, true) && view.historyRangeMode == 1 && HasHistoryRange(*field)) {
        shown.min = field->m_cumulativeMin;
        shown.max = field->m_cumulativeMax;
        if (plane)
            SetPlaneRange(*plane, shown.min, shown.max);
        SetLegendRange(renderer, shown.min, shown.max);
    }
    // The plane is not null here, as the slice branch returned without one. Plane and legend go
    // back to the display range, while `shown` keeps the bounds set above for the section plot.
    if (is3D) {
        SetPlaneRange(*plane, lo, hi);
        SetLegendRange(renderer, lo, hi);
    }
    // Comes last so that a fixed range wins over the stages before it.
    if (field->m_fixedRange) {
        shown.min = field->m_cumulativeMin;
        shown.max = field->m_cumulativeMax;
        SetLegendRange(renderer, shown.min, shown.max);
        if (plane)
            SetPlaneRange(*plane, shown.min, shown.max);
    }

    SetUpSectionPlot(plot, view, plotMesh, g.m_scalarVariable, g.m_scalarVariable, shown.min, shown.max);

    SetTimeText(renderer, field->m_time);
    const TitleText titles = ScalarTitle(var, vec, is3D);
    // An empty legend title leaves the legend's present one standing.
    if (is3D && !titles.legendTitle.empty())
        if (CGLPlotLegend* legend = renderer.Legend())
            legend->m_title = titles.legendTitle;
    SetTitleText(renderer, 0, titles.title);
    return result;
}

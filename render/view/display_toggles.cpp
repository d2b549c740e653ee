/*
 * Carries out the display switches and reports their enabled and checked state. ApplyPlaneSwitch
 * sends a command to the current plane or, for kind 6, to the selected plane and then the base
 * plane, with Change altering the flags of each; the returned BarFollow tells the caller what its
 * bars should show. PlaneSwitchState reads the same flags back without changing them. Dry area and
 * the scene's points, legend, texts and axes have their own functions.
 */
#include "render/view/display_toggles.h"

#include <vector>

#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "render/plane_binding.h"
#include "render/renderer.h"
#include "tools/view_navigation.h"

namespace toggles {
namespace {

// Folds any non-zero value to 0, so a flag holding 2 goes off first and comes back as 1.
int Flip(int v)
{
    return v == 0 ? 1 : 0;
}

// The flag changes of one switch on one plane; true when the switch turned its plot on.
bool Change(int command, CGLStructuredMeshPlane& p, bool kind6, bool isBase, int vectorOverlay)
{
    switch (command) {
    case kBoundary: p.m_showBoundary = Flip(p.m_showBoundary); return false;
    case kMesh: p.m_showMesh = Flip(p.m_showMesh); return p.m_showMesh != 0;
    case kMeshColors: p.m_meshColorType = Flip(p.m_meshColorType); return false;
    case kUniformVectors: p.m_vectorType = Flip(p.m_vectorType); return false;
    case kVectorColors: p.m_vectorColorType = Flip(p.m_vectorColorType); return false;
    case kContourColors: p.m_contourColorType = Flip(p.m_contourColorType); return false;
    case kVectors:
        // While vectorOverlay is non-zero a press leaves vectors that are already shown on instead
        // of hiding them; otherwise this is a plain toggle.
        p.m_showVectors = p.m_showVectors == 0 || vectorOverlay != 0 ? 1 : 0;
        return p.m_showVectors != 0;
    case kShading:
        if (kind6 && isBase) {  // the base plane's shading alone, its contours untouched
            p.m_showShading = Flip(p.m_showShading);
            return false;
        }
        if (p.m_showShading) {
            p.m_showShading = 0;
            return false;
        }
        p.m_showShading = 1;
        // Outside kind 6, turning shading on takes the contours off; a kind 6 plane keeps its
        // contour flag.
        if (!kind6)
            p.m_showContours = 0;
        return true;
    case kContourLines:
        // Plot type 0 is lines, 1 flooded and 2 both, with -1 set when contours are switched off.
        // From type 2 a press gives lines alone, and a second press gives -1 with the contours
        // hidden.
        if (p.m_contourPlotType != 0) {
            p.m_showContours = 1;
            p.m_contourPlotType = 0;
            return true;
        }
        p.m_showContours = 0;
        p.m_contourPlotType = -1;
        return false;
    case kFloodedContour:
        if (p.m_showContours == 1) {
            p.m_showContours = 0;
            p.m_contourPlotType = -1;
            return false;
        }
        p.m_showContours = 1;
        p.m_contourPlotType = 1;
        p.m_showShading = 0;
        return true;
    case kFloodAndLines:
        if (p.m_contourPlotType == 2) {
            p.m_showContours = 0;
            p.m_contourPlotType = -1;
            return false;
        }
        p.m_showContours = 1;
        p.m_contourPlotType = 2;
        p.m_showShading = 0;
        // Reset each time this plot is turned on, so an earlier kContourColors choice does not
        // persist.
        p.m_contourColorType = 0;
        return true;
    default: return false;
    }
}

}

BarFollow ApplyPlaneSwitch(int command, const Targets& t, const PlaneStore& store, IViewAxes* axes,
                           int& vectorOverlay)
{
    BarFollow follow;
    // The boundary is switched on the current plane for every kind, so kind 6 takes this branch
    // for it too. PlaneSwitchState splits the same way, and the two conditions must stay in step.
    if (!t.kind6 || command == kBoundary) {
        if (!t.current)
            return follow;
        Change(command, *t.current, false, false, vectorOverlay);
        // Runs after the flag change, whether the press showed or hid the vectors. Both velocity
        // components must exist before the plane is bound again; otherwise its sources and the
        // overlay flag stay as they are.
        if (command == kVectors && !t.kind6) {
            if (axes)
                axes->SetPanOffset(0, 0);
            CWHFieldSet* fields = store.Fields();
            if (fields && fields->GetScalarField(L"U Velocity (x)") && fields->GetScalarField(L"V Velocity (y)")) {
                t.current->m_sources.SetVectors(L"U Velocity (x)", L"V Velocity (y)");
                BindPlane(*t.current, store);
                vectorOverlay = 0;
            }
        }
        return follow;
    }

    const CGLStructuredMeshPlane* last = nullptr;
    if (t.selected) {
        // True only when the switch turned a plot on, so switching off leaves follow.plotType at
        // its initial value. The bar's numbers differ from m_contourPlotType: lines are 3 here and
        // 0 there, because 0 here is shading.
        const bool on = Change(command, *t.selected, true, false, vectorOverlay);
        last = t.selected;
        if (on) {
            if (command == kShading)
                follow.plotType = 0;
            else if (command == kContourLines)
                follow.plotType = 3;
            else if (command == kFloodedContour)
                follow.plotType = 1;
            else if (command == kFloodAndLines)
                follow.plotType = 2;
        }
    }
    // The base plane flips its own flag, independently of the selected one. If both are the same
    // plane, a second Change would undo the first. Mesh colours are left to the selected plane.
    if (t.base && t.base != t.selected && command != kMeshColors) {
        Change(command, *t.base, true, true, vectorOverlay);
        last = t.base;
    }
    // Cleared only after both planes were changed, since each Change reads the flag.
    if (command == kVectors) {
        if (axes)
            axes->SetPanOffset(0, 0);
        // The velocity vectors are what is shown now, so the next press hides them.
        vectorOverlay = 0;
    }
    if (last && command == kMesh)
        follow.meshCheck = last->m_showMesh != 0;
    if (last && command == kVectors)
        follow.vectorCheck = last->m_showVectors != 0;
    return follow;
}

UpdateState PlaneSwitchState(int command, const Targets& t, bool loaded, const CGLStructuredMeshPlane* project2D)
{
    UpdateState u;
    if (!t.kind6 || command == kBoundary) {
        const CGLStructuredMeshPlane* p = t.current;
        u.enabled = loaded;
        if (!p)
            return u;
        switch (command) {
        case kBoundary: u.checked = p->m_showBoundary != 0; break;
        case kMesh: u.checked = p->m_showMesh != 0; break;
        case kMeshColors:
            // Colouring is offered only while the plot it applies to is drawn; the vector and
            // contour items below follow the same rule.
            u.enabled = loaded && p->m_showMesh;
            u.checked = p->m_meshColorType != 0;
            break;
        case kVectors: u.checked = p->m_showVectors != 0; break;
        case kUniformVectors:
            u.enabled = loaded && p->m_showVectors;
            // Checked at type 0, the reverse of the colour items, so a toggle from 0 to 1 clears
            // the check.
            u.checked = p->m_vectorType == 0;
            break;
        case kVectorColors:
            u.enabled = loaded && p->m_showVectors;
            u.checked = p->m_vectorColorType != 0;
            break;
        case kShading: u.checked = p->m_showShading != 0; break;
        // A contour item is checked only while its contours are drawn: the plot type alone
        // stays 1 on a fresh plane that shows shading.
        case kContourLines: u.checked = p->m_contourPlotType == 0 && p->m_showContours; break;
        case kFloodedContour: u.checked = p->m_contourPlotType == 1 && p->m_showContours; break;
        case kFloodAndLines: u.checked = p->m_contourPlotType == 2 && p->m_showContours; break;
        case kContourColors:
            u.enabled = loaded && p->m_showContours;
            u.checked = p->m_contourColorType != 0;
            break;
        case kDryArea: u.checked = p->m_showDryArea != 0; break;
        default: break;
        }
        return u;
    }
    const CGLStructuredMeshPlane* s = t.selected;
    switch (command) {
    // For mesh and vectors, either the selected or the base plane sets the check, and the item is
    // enabled without a selection. The items after them, except dry area, need a selected plane.
    case kMesh:
        u.enabled = loaded;
        u.checked = (s && s->m_showMesh) || (t.base && t.base->m_showMesh);
        break;
    case kVectors:
        u.enabled = loaded;
        u.checked = (s && s->m_showVectors) || (t.base && t.base->m_showVectors);
        break;
    case kMeshColors:
        u.enabled = loaded && s;
        u.checked = s && s->m_meshColorType;
        break;
    case kUniformVectors:
        u.enabled = loaded && s && s->m_showVectors;
        u.checked = s && s->m_vectorType == 0;
        break;
    case kVectorColors:
        u.enabled = loaded && s && s->m_showVectors;
        u.checked = s && s->m_vectorColorType;
        break;
    case kShading:
        u.enabled = loaded && s;
        u.checked = s && s->m_showShading;
        break;
    case kContourLines:
        u.enabled = loaded && s;
        u.checked = s && s->m_contourPlotType == 0 && s->m_showContours;
        break;
    case kFloodedContour:
        u.enabled = loaded && s;
        u.checked = s && s->m_contourPlotType == 1 && s->m_showContours;
        break;
    case kFloodAndLines:
        u.enabled = loaded && s;
        u.checked = s && s->m_contourPlotType == 2 && s->m_showContours;
        break;
    case kContourColors:
        u.enabled = loaded && s && s->m_showContours;
        u.checked = s && s->m_contourColorType;
        break;
    case kDryArea:
        u.enabled = loaded;
        u.checked = project2D && project2D->m_showDryArea;
        break;
    default: break;
    }
    return u;
}

void ApplyDryArea(CGLStructuredMeshPlane* current, CGLStructuredMeshPlane* project2D,
                  CGLStructuredMeshPlane* const* ijPlanes, int ijCount)
{
    if (!current)
        return;
    // The new value is derived once from the current plane and then assigned, so planes that
    // disagreed before end up equal; flipping each one would keep them apart.
    const int value = Flip(current->m_showDryArea);
    if (project2D)
        project2D->m_showDryArea = value;
    current->m_showDryArea = value;
    for (int k = 0; ijPlanes && k < ijCount; ++k)
        if (ijPlanes[k])
            ijPlanes[k]->m_showDryArea = value;
}

void ApplySceneSwitch(int command, CGLRenderer& renderer, CGlobalData& g)
{
    // Only 1 counts as visible; a text with any other value is shown by the press. A missing set
    // or text makes the switch do nothing.
    auto flipText = [&](int index) {
        if (CGLTextSet* titles = renderer.FindTextSet(L"Title"))
            if (CGLText* text = titles->FindText(index))
                text->SetVisible(Flip(text->m_visible == 1 ? 1 : 0));
    };
    switch (command) {
    case kPoints: {
        const int on = Flip(renderer.m_scatterVisible);
        renderer.SetScatterPointsVisible(&on);
        break;
    }
    case kLegend:
        if (CGLPlotLegend* legend = renderer.Legend())
            legend->SetVisible(legend->m_visible == 1 ? 0 : 1);
        break;
    case kTitle: flipText(0); break;
    case kTime: flipText(1); break;
    case kAxes:
        g.m_marginTop = 50;
        g.m_marginRight = 10;
        g.m_showAxes = Flip(g.m_showAxes);
        // Decided on the flag after its flip: switching the axes on in a 2D view gives margins of
        // 50 at the bottom and 100 at the left, while axes off or a 3D view gives 10 for both.
        if (!renderer.m_view2D || !g.m_showAxes) {
            g.m_marginBottom = 10;
            g.m_marginLeft = 10;
        } else {
            g.m_marginBottom = 50;
            g.m_marginLeft = 100;
        }
        break;
    default: break;
    }
}

// The legend and the texts are tested for exactly 1, as in ApplySceneSwitch, so a checked item is
// one that the next press hides.
bool SceneSwitchChecked(int command, CGLRenderer& renderer, const CGlobalData& g)
{
    auto textVisible = [&](int index) {
        CGLTextSet* titles = renderer.FindTextSet(L"Title");
        CGLText* text = titles ? titles->FindText(index) : nullptr;
        return text && text->m_visible == 1;
    };
    switch (command) {
    case kPoints: return renderer.m_scatterVisible != 0;
    case kLegend: return renderer.Legend() && renderer.Legend()->m_visible == 1;
    case kTitle: return textVisible(0);
    case kTime: return textVisible(1);
    case kAxes: return g.m_showAxes == 1;
    default: return false;
    }
}

}

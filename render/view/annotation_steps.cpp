/*
 * Turns mouse and key steps into changes of the legend, the titles, the free texts and the contour
 * labels. A button-down hit-tests the items and records their drag start; the drag then moves
 * whatever is selected, measured from the down point. Texts carry both a screen and a world
 * position, so steps that place one set both and then refresh its world box. The host supplies the
 * coordinate conversion, the dialogs and the redraws.
 */
#include "render/view/annotation_steps.h"

#include <vector>

#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "render/renderer.h"
#include "render/view/display_options.h"


// Converts between client y and upward y: in a viewport 600 high, y = 0 becomes 600.
double CAnnotationSteps::Flip(int y) const
{
    return m_global.m_viewportHeight - y;
}

// The box corners have y upwards while ScreenToWorld takes client pixels, so y is flipped back
// before the conversion. It has to run after each move, since HitText tests anchored texts in
// world coordinates.
void CAnnotationSteps::UpdateWorldBox(CGLText& text)
{
    for (int k = 0; k < 4; ++k) {
        double wx = 0, wy = 0, wz = 0;
        m_host.ScreenToWorld(text.m_boxX[k], m_global.m_viewportHeight - text.m_boxY[k], wx, wy, wz);
        text.SetWorldBoxCorner(k, wx, wy);
    }
}

// A world-anchored text is tested in world coordinates, other texts in upward pixels. The drag
// start is recorded hit or miss; SelectDrag looks at the selection before using it.
void CAnnotationSteps::HitText(CGLText& text, int x, int y)
{
    if (text.m_worldAnchored) {
        double wx = 0, wy = 0, wz = 0;
        m_host.ScreenToWorld(x, y, wx, wy, wz);
        text.HitTest(wx, wy);
    } else {
        text.HitTest(x, Flip(y));
    }
    text.BeginDrag();
}

// The search does not stop at the first hit, so overlapping items can be selected together and
// then move together. The shape pick runs in every case.
void CAnnotationSteps::SelectDown(int x, int y)
{
    if (CGLPlotLegend* legend = m_renderer.Legend()) {
        legend->HitTest(x, Flip(y));
        legend->BeginDrag();
    }
    if (CGLTextSet* titles = m_renderer.FindTextSet(L"Title"))
        for (int k = 0; k < 2; ++k)
            if (CGLText* text = titles->FindText(k)) {
                text->HitTest(x, Flip(y));
                text->BeginDrag();
            }
    if (CGLTextSet* texts = m_renderer.FindTextSet(L"Text"))
        for (CGLText* text : texts->TextsByIndex())
            HitText(*text, x, y);
    m_host.PickShape(0, x, y);
}

void CAnnotationSteps::SelectDrag(int x, int y, const std::array<int, 2>& down, std::array<int, 2>& last)
{
    // The offset is taken from the down point and added to the recorded start, so moves do not add
    // up. From (100, 200) to (130, 180) it is 30 right and 20 up.
    const double dx = x - down[0], dy = down[1] - y;
    if (CGLPlotLegend* legend = m_renderer.Legend(); legend && legend->m_selected) {
        legend->SetPosition(legend->m_dragX + dx, legend->m_dragY + dy);
        m_host.SetFastDraw(true);
        m_host.Redraw();
    }
    if (CGLTextSet* titles = m_renderer.FindTextSet(L"Title"))
        for (int k = 0; k < 2; ++k)
            if (CGLText* text = titles->FindText(k); text && text->m_selected) {
                text->SetPosition(text->m_dragScreenX + dx, text->m_dragScreenY + dy, 0);
                m_host.Redraw();
            }
    CGLTextSet* texts = m_renderer.FindTextSet(L"Text");
    if (!texts)
        return;
    // The world shift is the difference between the two converted points. The text keeps its grip
    // under the mouse this way, while its z comes from the down point.
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    m_host.ScreenToWorld(down[0], down[1], ax, ay, az);
    m_host.ScreenToWorld(x, y, bx, by, bz);
    for (CGLText* text : texts->TextsByIndex()) {
        if (!text->m_selected)
            continue;
        // The caller's last point advances only when a free text moves, not for the legend or the
        // titles.
        last = {x, y};
        text->SetPosition(text->m_dragScreenX + dx, text->m_dragScreenY + dy, 0);
        text->SetWorldPosition(text->m_dragWorldX + bx - ax, text->m_dragWorldY + by - ay, az);
        UpdateWorldBox(*text);
        m_host.Redraw();
    }
}

void CAnnotationSteps::SelectDoubleClick(int x, int y)
{
    CGLPlotLegend* legend = m_renderer.Legend();
    if (legend && legend->HitTest(x, Flip(y))) {
        legend->BeginDrag();
        // The plane's range is read only after OK, and then goes to the displayed field as well as
        // the legend so that the three agree.
        if (m_host.EditLegend()) {
            CGLStructuredMeshPlane* plane = m_renderer.CurrentPlane();
            if (plane) {
                if (CWHScalarField* field = FindDisplayTarget(m_wareHouse, m_global).field)
                    field->SetDisplayRange(plane->m_rangeMin, plane->m_rangeMax);
                // The legend labels the colours the plane now draws.
                legend->SetValueRange(plane->m_rangeMin, plane->m_rangeMax);
                legend->SetLevelCount(plane->m_contourCount);
            }
            m_host.Redraw();
        }
    }
    // The texts are not hit-tested here; the dialog opens for each one that is already selected.
    if (CGLTextSet* texts = m_renderer.FindTextSet(L"Text"))
        for (CGLText* text : texts->TextsByIndex())
            if (text->m_selected)
                m_host.EditText(*text);
}

void CAnnotationSteps::AddTextRelease(int x, int y, const std::array<int, 2>& last)
{
    CGLTextSet* texts = m_renderer.FindTextSet(L"Text");
    if (!texts)
        return;
    // The count before the insertion is the new text's index, which is needed again to delete it.
    const int n = texts->Count();
    CGLText* text = texts->AddText(m_host.Device(), L"", n);
    if (!text)
        return;
    double wx = 0, wy = 0, wz = 0;
    m_host.ScreenToWorld(last[0], last[1], wx, wy, wz);
    // The world position comes from the down point and the screen position from the release point.
    text->SetWorldPosition(wx, wy, wz);
    text->SetPosition(x, Flip(y), 0);
    // The text must exist before the dialog can edit it, so Cancel or an empty text takes it out
    // again.
    if (m_host.EditText(*text) && !text->GetText().empty())
        UpdateWorldBox(*text);
    else
        texts->DeleteText(n);
}

void CAnnotationSteps::TextChanged()
{
    CGLTextSet* texts = m_renderer.FindTextSet(L"Text");
    if (!texts || texts->Count() == 0)
        return;
    // AddTextRelease adds at the index equal to the count, so the newest text is found at count -
    // 1.
    if (CGLText* text = texts->FindText(texts->Count() - 1))
        UpdateWorldBox(*text);
    m_host.Redraw();
}

void CAnnotationSteps::AddContourLabel(int x, int y)
{
    double wx = 0, wy = 0, wz = 0;
    m_host.ScreenToWorld(x, y, wx, wy, wz);
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(m_global.m_projectKey) : nullptr;
    CGLStructuredMeshPlane* plane = m_renderer.CurrentPlane();
    if (!mesh || !plane || !plane->ContourLabels())
        return;
    // ScreenToWorld gives coordinates relative to the origin, but the mesh and the plane are asked
    // in full world coordinates. The origin is added here and subtracted again when the label is
    // placed.
    const double sx = wx + m_global.m_originX, sy = wy + m_global.m_originY;
    // This must come before GetPickedElement, which hands the element found here to the label
    // search.
    mesh->LocatePoint(sx, sy);
    double level = 0, angle = 0, lx = 0, ly = 0, lz = 0;
    if (!plane->GetContourLabelAt(mesh->GetPickedElement(), sx, sy, level, angle, lx, ly, lz))
        return;
    CGLTextSet& labels = *plane->ContourLabels();
    CGLText* label = labels.AddText(m_host.Device(), L"", labels.Count());
    if (!label)
        return;
    label->SetText(orva::Widen(orva::FormatFixed(level, plane->m_contourLabelDigits)));
    label->SetBoxStyle(2);
    label->SetAngle(angle);
    label->SetMakeFont(1);
    label->SetFrameColor(0xFFFFFF);
    // The label is anchored at the point returned by the plane, not at the click itself.
    label->SetWorldPosition(lx - m_global.m_originX, ly - m_global.m_originY, lz - m_global.m_originZ);
    label->SetPosition(x, Flip(y), 0);
    UpdateWorldBox(*label);
    label->SetScale(1.0);
    label->SetWorldAnchored(1);
    label->SetOutlineFont(1);
    m_host.Redraw();
}

// Labels are hidden and stay in the set, so the indices of the others do not change. Every label
// under the point is hidden, not just the first.
void CAnnotationSteps::DeleteContourLabels(int x, int y)
{
    CGLStructuredMeshPlane* plane = m_renderer.CurrentPlane();
    if (plane && plane->ContourLabels()) {
        double wx = 0, wy = 0, wz = 0;
        m_host.ScreenToWorld(x, y, wx, wy, wz);
        for (CGLText* label : plane->ContourLabels()->TextsByIndex())
            if (label->m_worldAnchored ? label->HitTest(wx, wy) : label->HitTest(x, Flip(y)))
                label->SetVisible(0);
    }
    m_host.Redraw();
}

void CAnnotationSteps::DeleteKey()
{
    // The question comes once for each selected text; a No keeps that text and goes on to the
    // next.
    if (CGLTextSet* texts = m_renderer.FindTextSet(L"Text"))
        for (CGLText* text : texts->TextsByIndex())
            if (text->m_selected &&
                orva::AskBeforeDeleting(L"Are you sure you want to delete the selected text?", L"ORVA-GUI-Question"))
                text->SetVisible(0);
    m_host.Redraw();
}

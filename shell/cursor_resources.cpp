/*
 * Paints the mode cursors in code. A resource id selects a painter, a text mark and a hot spot;
 * Draw runs the painter on a white 32 by 32 bitmap and turns the result into an image with white
 * as its mask. CursorResource answers three ids with stock cursors and builds the rest from
 * CursorResourceImage.
 */
#include "shell/cursor_resources.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

struct Mark {
    int id;
    const char* text;
};

constexpr Mark kMarks[] = {
    {164, "T+"}, {167, "I+"}, {165, "J+"}, {175, "K+"}, {168, "I-"}, {166, "J-"}, {176, "K-"}, {173, "I>"},
    {172, "J>"}, {178, "K>"}, {169, "P/"}, {214, "L+"}, {213, "L-"}, {221, "m+"}, {222, "m-"}, {208, "P+"},
    {317, "S+"}, {318, "S-"}, {195, "+1"}, {196, "+2"}, {179, "@"},
};

// The nullptr for an id without a mark makes PaintArrow leave out the text, which gives the bare
// arrow.
const char* MarkOf(int id)
{
    for (const auto& mark : kMarks)
        if (mark.id == id)
            return mark.text;
    return nullptr;
}

using Painter = void (*)(wxDC&, const char*, wxPoint);

// Draws black on white; white becomes transparent, the near-white outline stays.
wxImage Draw(Painter paint, const char* text, wxPoint hotSpot)
{
    wxBitmap bitmap(32, 32, 24);
    {
        // The DC lives in its own scope so that the bitmap is released from it before
        // ConvertToImage reads the pixels.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        paint(dc, text, hotSpot);
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(255, 255, 255);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotSpot.x);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotSpot.y);
    return image;
}

// An arrow with its tip at `tip` and the mark to its lower right.
void PaintArrow(wxDC& dc, const char* text, wxPoint tip)
{
    const wxPoint arrow[] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}};
    // One step off the mask's 255, so the outline stays opaque and the black arrow shows on dark
    // backgrounds.
    dc.SetPen(wxPen(wxColour(254, 254, 254)));
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(7, arrow, tip.x, tip.y);
    if (text) {
        dc.SetTextForeground(*wxBLACK);
        dc.SetFont(wxFontInfo(7).Family(wxFONTFAMILY_SWISS).Bold());
        dc.DrawText(text, tip.x + 11, tip.y + 12);
    }
}

void PaintMagnifier(wxDC& dc, const char*, wxPoint centre)
{
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawCircle(centre, 6);
    // DrawLine leaves out its end point, so the cross below covers -3 to +3 around the centre.
    dc.DrawLine(centre.x + 4, centre.y + 4, centre.x + 11, centre.y + 11);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawLine(centre.x - 3, centre.y, centre.x + 4, centre.y);
    dc.DrawLine(centre.x, centre.y - 3, centre.x, centre.y + 4);
}

}

wxImage CursorResourceImage(int id)
{
    switch (id) {
    case 171: return Draw(PaintMagnifier, nullptr, wxPoint(9, 8));
    case 195:
    case 196: return Draw(PaintArrow, MarkOf(id), wxPoint(14, 14));
    default: return Draw(PaintArrow, MarkOf(id), wxPoint(0, 0));
    }
}

wxCursor CursorResource(int id)
{
    switch (id) {
    case 138: return wxCursor(wxCURSOR_HAND);
    case 252: return wxCursor(wxCURSOR_SIZING);
    case 180: return wxCursor(wxCURSOR_ARROW);
    default: return wxCursor(CursorResourceImage(id));
    }
}

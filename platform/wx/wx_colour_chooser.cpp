/*
 * Shows a modal colour dialog and converts between packed integers and wxColour on the way in and
 * out; a cancelled dialog leaves chosenRgb as it was.
 */
#include "platform/wx/wx_colour_chooser.h"

#include <wx/colordlg.h>

#include "platform/wx/wx_dialog_owner.h"

namespace orva {

wxColour WxColourFromRgb(int rgb)
{
    return wxColour(static_cast<unsigned char>(rgb & 0xFF), static_cast<unsigned char>((rgb >> 8) & 0xFF),
                    static_cast<unsigned char>((rgb >> 16) & 0xFF));
}

int RgbFromWxColour(const wxColour& colour)
{
    // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
    return colour.Red() | (colour.Green() << 8) | (colour.Blue() << 16);
}

bool WxColourChooser::Choose(int initialRgb, int& chosenRgb)
{
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(WxColourFromRgb(initialRgb));
    wxColourDialog dialog(DialogOwner(m_owner), &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    chosenRgb = RgbFromWxColour(dialog.GetColourData().GetColour());
    return true;
}

}

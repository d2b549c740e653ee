#pragma once
// The colour chooser through wxColourDialog; colours cross the seam as Windows RGB
// values (red in the low byte).
#include <wx/colour.h>
#include <wx/window.h>
#include <wx/weakref.h>

#include "platform/seams.h"

namespace orva {

wxColour WxColourFromRgb(int rgb);
int RgbFromWxColour(const wxColour& colour);

class WxColourChooser : public IColourChooser {
public:
    bool Choose(int initialRgb, int& chosenRgb) override;
    void SetOwner(wxWindow* owner) { m_owner = owner; }

private:
    wxWeakRef<wxWindow> m_owner;
};

}

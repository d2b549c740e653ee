#pragma once
#include <wx/dialog.h>

namespace quadrel {

// "About Quadrel Control": an icon, two lines and OK.
class AboutDialog final : public wxDialog {
 public:
  explicit AboutDialog(wxWindow* parent);
};

}  // namespace quadrel

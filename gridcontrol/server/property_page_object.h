#pragma once
#include <type_traits>  // before wx/weakref.h, which uses std::is_base_of
#include <wx/weakref.h>
#include <wx/panel.h>

#include "gridcontrol/dispatch/interfaces.h"
#include "gridcontrol/dispatch/ref_counted.h"

namespace quadrel {

// The control's one property page, "General"; no control on it is bound to a property.
class PropertyPageObject final : public od::PropertyPage {
 public:
  PropertyPageObject();
  ~PropertyPageObject();

  od::Status QueryInterface(const od::Guid& iid, void** out) override;
  std::uint32_t AddRef() override { return refs_.Increment(); }
  std::uint32_t Release() override { return refs_.Decrement(this); }

  od::Status GetCaption(std::wstring* caption) override;
  od::Status Activate(wxWindow* parent) override;
  od::Status Deactivate() override;

 private:
  od::RefCount<PropertyPageObject> refs_;
  wxWeakRef<wxPanel> panel_;
};

}  // namespace quadrel

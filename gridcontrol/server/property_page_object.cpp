/*
 * Implements a page object that owns at most one panel: activating builds it under the caller's
 * window, while deactivating, activating again or destroying the object removes it. The panel is
 * held by a weak reference, which turns null if the parent window destroys it first, so it is not
 * destroyed twice.
 */
#include "gridcontrol/server/property_page_object.h"

#include "gridcontrol/server/module_state.h"
#include "gridcontrol/server/quadrel_type_library.h"

namespace quadrel {

PropertyPageObject::PropertyPageObject() { ObjectCreated(); }

PropertyPageObject::~PropertyPageObject() {
  Deactivate();
  ObjectDestroyed();
}

od::Status PropertyPageObject::QueryInterface(const od::Guid& iid, void** out) {
  if (out == nullptr) return od::kPointer;
  *out = nullptr;
  if (iid != od::kIidUnknown && iid != od::kIidPropertyPage) return od::kNoInterface;
  *out = static_cast<od::PropertyPage*>(this);
  // The caller receives its own reference and must release it.
  AddRef();
  return od::kOk;
}

od::Status PropertyPageObject::GetCaption(std::wstring* caption) {
  if (caption == nullptr) return od::kPointer;
  const std::string text = kPropPageCaptionString;
  caption->assign(text.begin(), text.end());
  return od::kOk;
}

od::Status PropertyPageObject::Activate(wxWindow* parent) {
  if (parent == nullptr) return od::kInvalidArgument;
  Deactivate();
  panel_ = new wxPanel(parent, 200, wxDefaultPosition, parent->GetClientSize(), wxTAB_TRAVERSAL, kPropPageCaptionString);
  return od::kOk;
}

od::Status PropertyPageObject::Deactivate() {
  if (wxPanel* panel = panel_.get()) panel->Destroy();
  panel_ = nullptr;
  return od::kOk;
}

}  // namespace quadrel

/*
 * Declares the object a container holds: one grid model, the list of event sinks and a weak link
 * to the window, all behind six interfaces that share a single reference count. Dispatch calls
 * pass through Invoke to the private Call, while the embedding calls create, move and close the
 * window. Code inside the program can skip dispatch and work on the model directly.
 */
#pragma once
#include <type_traits>  // before wx/weakref.h, which uses std::is_base_of
#include <wx/weakref.h>

#include "gridcontrol/control/quadrel_ctrl.h"
#include "gridcontrol/dispatch/event_source.h"
#include "gridcontrol/dispatch/interfaces.h"
#include "gridcontrol/dispatch/ref_counted.h"

namespace quadrel {

class QuadrelWindow;

// The control as containers see it: its dispatch interface, its event connection point,
// embedding in a site's window, drawing onto a container's DC, persistence and its page.
class QuadrelObject final : public od::Dispatch,
                            public od::ConnectionPoint,
                            public od::OleObject,
                            public od::ViewObject,
                            public od::PersistState,
                            public od::SpecifyPropertyPages {
 public:
  QuadrelObject();
  ~QuadrelObject();

  od::Status QueryInterface(const od::Guid& iid, void** out) override;
  // This one override answers for all six bases, so a reference taken through one interface may be
  // released through another.
  std::uint32_t AddRef() override { return refs_.Increment(); }
  std::uint32_t Release() override { return refs_.Decrement(this); }

  od::Status GetIDsOfNames(std::span<const std::wstring> names, std::span<od::DispId> ids) override;
  od::Status Invoke(od::DispId id, std::span<od::Variant> arguments, od::Variant* result) override;

  od::Status GetConnectionInterface(od::Guid* iid) override;
  od::Status Advise(od::Dispatch* sink, std::uint32_t* cookie) override { return events_.Advise(sink, cookie); }
  od::Status Unadvise(std::uint32_t cookie) override { return events_.Unadvise(cookie); }

  od::Status SetClientSite(od::ControlSite* site) override;
  od::Status SetObjectRects(int left, int top, int width, int height) override;
  od::Status DoVerbFocus() override;

  od::Status Draw(wxDC* dc, int left, int top, int right, int bottom) override;

  od::Status Save(std::vector<std::uint8_t>& out) override;
  od::Status Load(std::span<const std::uint8_t> in) override;

  od::Status GetPages(std::vector<od::Guid>& pages) override;

  // Changes made through this reference skip the argument checks of Invoke. It is valid only as
  // long as the caller holds a reference to the object.
  CQuadrelCtrl& Control() { return ctrl_; }

 private:
  od::Status Call(od::DispId id, std::span<const od::Variant> args, od::Variant* result);
  void CloseWindow();

  od::RefCount<QuadrelObject> refs_;
  CQuadrelCtrl ctrl_;
  od::EventSource events_;
  // Weak because the parent window owns this one and may destroy it first; the link then reads as
  // null.
  wxWeakRef<QuadrelWindow> window_;
};

}  // namespace quadrel

#pragma once
// The object interfaces a container and a control speak: reference-counted objects found
// by interface id, late-bound calls by dispatch id, connection points for events, a class
// factory, and the few embedding interfaces a visual control needs (site, drawing,
// persistence, property pages). Arguments of Invoke are passed in declaration order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gridcontrol/dispatch/guid.h"
#include "gridcontrol/dispatch/status.h"
#include "gridcontrol/dispatch/variant.h"

class wxWindow;
class wxDC;

namespace od {

using DispId = std::int32_t;

inline constexpr DispId kDispIdUnknown = -1;
inline constexpr DispId kDispIdAboutBox = -552;
inline constexpr DispId kDispIdKeyDown = -602;
inline constexpr DispId kDispIdKeyPress = -603;

// Interface ids of the generic interfaces (the values COM uses where it has one).
inline constexpr Guid kIidUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid kIidDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid kIidClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid kIidConnectionPoint{0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr Guid kIidOleObject{0x00000112, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid kIidViewObject{0x0000010D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid kIidPersistState{0x00000109, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid kIidSpecifyPropertyPages{0xB196B28B, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr Guid kIidPropertyPage{0xB196B28D, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

class Unknown {
 public:
  virtual Status QueryInterface(const Guid& iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~Unknown() = default;
};

class Dispatch : public Unknown {
 public:
  // names[0] is a member, the rest its argument names; ids receives the member's DISPID and
  // each argument's position. Names compare without regard to letter case.
  virtual Status GetIDsOfNames(std::span<const std::wstring> names, std::span<DispId> ids) = 0;
  virtual Status Invoke(DispId id, std::span<Variant> arguments, Variant* result) = 0;

 protected:
  ~Dispatch() = default;
};

class ClassFactory : public Unknown {
 public:
  virtual Status CreateInstance(Unknown* outer, const Guid& iid, void** out) = 0;
  virtual Status LockServer(bool lock) = 0;

 protected:
  ~ClassFactory() = default;
};

// The control's outgoing (event) interface: containers advise a sink of their own.
class ConnectionPoint : public Unknown {
 public:
  virtual Status GetConnectionInterface(Guid* iid) = 0;
  virtual Status Advise(Dispatch* sink, std::uint32_t* cookie) = 0;
  virtual Status Unadvise(std::uint32_t cookie) = 0;

 protected:
  ~ConnectionPoint() = default;
};

// What the container offers the control it embeds: the window to live in.
class ControlSite {
 public:
  virtual wxWindow* ParentWindow() = 0;

 protected:
  ~ControlSite() = default;
};

class OleObject : public Unknown {
 public:
  // Gives the control its site; a visual control creates its window inside the site's window.
  // A null site closes the control's window.
  virtual Status SetClientSite(ControlSite* site) = 0;
  virtual Status SetObjectRects(int left, int top, int width, int height) = 0;
  virtual Status DoVerbFocus() = 0;

 protected:
  ~OleObject() = default;
};

// Draws the control onto a device context of the container (a picture, a printer page).
class ViewObject : public Unknown {
 public:
  virtual Status Draw(wxDC* dc, int left, int top, int right, int bottom) = 0;

 protected:
  ~ViewObject() = default;
};

class PersistState : public Unknown {
 public:
  virtual Status Save(std::vector<std::uint8_t>& out) = 0;
  virtual Status Load(std::span<const std::uint8_t> in) = 0;

 protected:
  ~PersistState() = default;
};

class SpecifyPropertyPages : public Unknown {
 public:
  virtual Status GetPages(std::vector<Guid>& pages) = 0;

 protected:
  ~SpecifyPropertyPages() = default;
};

class PropertyPage : public Unknown {
 public:
  virtual Status GetCaption(std::wstring* caption) = 0;
  // Creates the page's window inside parent; Deactivate destroys it.
  virtual Status Activate(wxWindow* parent) = 0;
  virtual Status Deactivate() = 0;

 protected:
  ~PropertyPage() = default;
};

}  // namespace od

// The entry points an in-process server exports (declared here so containers can look them up).
extern "C" {
using od_register_server_fn = od::Status (*)();
using od_unregister_server_fn = od::Status (*)();
using od_get_class_object_fn = od::Status (*)(const od::Guid* clsid, const od::Guid* iid, void** out);
using od_can_unload_now_fn = od::Status (*)();
}

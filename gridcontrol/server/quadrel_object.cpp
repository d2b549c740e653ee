/*
 * Serves the grid model to a container through several interfaces on one counted object. A
 * dispatch call goes from a name to an id, then through Invoke, which checks the arguments against
 * the type library's table, to Call, which switches on the id and reaches the model. The on-screen
 * window and drawing onto a container's DC both work from that same model, so grid content stays
 * when a window is closed or replaced. Closing the window is shared by the destructor and by every
 * change of site.
 */
#include "gridcontrol/server/quadrel_object.h"

#include <wx/dc.h>

#include "gridcontrol/control/quadrel_painter.h"
#include "gridcontrol/server/module_state.h"
#include "gridcontrol/server/quadrel_type_library.h"
#include "gridcontrol/window/about_dialog.h"
#include "gridcontrol/window/quadrel_window.h"
#include "gridcontrol/window/wx_canvas.h"

namespace quadrel {

namespace {

// Cell texts are 8-bit; a character without a Latin-1 code becomes '?'.
std::string ToLatin1(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  // The lower bound matters where wchar_t is signed: a negative value would otherwise pass the
  // 0xFF test.
  for (wchar_t c : text) out += c >= 0 && c <= 0xFF ? static_cast<char>(c) : '?';
  return out;
}

std::wstring FromLatin1Bytes(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  // Reading the bytes as unsigned char keeps 0xE9 at U+00E9; a signed char would be sign-extended
  // into a different character.
  for (unsigned char c : text) out += static_cast<wchar_t>(c);
  return out;
}

}  // namespace

QuadrelObject::QuadrelObject() { ObjectCreated(); }

QuadrelObject::~QuadrelObject() {
  // The window was built on ctrl_, which is destroyed after this body, so the window has to go
  // while the model still exists.
  CloseWindow();
  ObjectDestroyed();
}

od::Status QuadrelObject::QueryInterface(const od::Guid& iid, void** out) {
  if (out == nullptr) return od::kPointer;
  *out = nullptr;
  // Each base has its own address inside the object, so the pointer must be cast to the requested
  // base before it becomes a void*. A request for the unknown interface always takes the Dispatch
  // base, which gives callers one stable address to compare.
  if (iid == od::kIidUnknown || iid == od::kIidDispatch || iid == kIidDQuadrel)
    *out = static_cast<od::Dispatch*>(this);
  else if (iid == od::kIidConnectionPoint)
    *out = static_cast<od::ConnectionPoint*>(this);
  else if (iid == od::kIidOleObject)
    *out = static_cast<od::OleObject*>(this);
  else if (iid == od::kIidViewObject)
    *out = static_cast<od::ViewObject*>(this);
  else if (iid == od::kIidPersistState)
    *out = static_cast<od::PersistState*>(this);
  else if (iid == od::kIidSpecifyPropertyPages)
    *out = static_cast<od::SpecifyPropertyPages*>(this);
  else
    return od::kNoInterface;
  AddRef();
  return od::kOk;
}

od::Status QuadrelObject::GetIDsOfNames(std::span<const std::wstring> names, std::span<od::DispId> ids) {
  return od::IdsOfNames(DQuadrel(), names, ids);
}

od::Status QuadrelObject::Invoke(od::DispId id, std::span<od::Variant> arguments, od::Variant* result) {
  std::vector<od::Variant> args;
  // Arguments of the wrong number or type return here, before the model is touched. Call can
  // therefore index args by position without checking it again.
  if (const od::Status s = od::PrepareCall(DQuadrel(), id, arguments, args, nullptr); s != od::kOk) return s;
  try {
    return Call(id, args, result);
  } catch (const std::bad_alloc&) {
    return od::kOutOfMemory;
  }
}

// Runs a call whose arguments are already checked. The helpers read them by position, numbers as
// 16-bit values widened to int and strings as Latin-1, and a result is dropped when the caller
// passed no place for it.
od::Status QuadrelObject::Call(od::DispId id, std::span<const od::Variant> a, od::Variant* result) {
  auto s = [&](std::size_t i) { return static_cast<int>(a[i].AsI2()); };
  auto text = [&](std::size_t i) { return ToLatin1(a[i].AsString()); };
  auto give = [&](od::Variant v) {
    if (result != nullptr) *result = std::move(v);
  };
  auto shortOf = [](int v) { return od::Variant::I2(static_cast<std::int16_t>(v)); };
  switch (id) {
    case 1:
      // The declared 16-bit type admits negative numbers, so the sign is tested here. A count the
      // model turns down is reported as out of memory.
      if (s(0) < 0) return od::kInvalidArgument;
      return ctrl_.setRowCount(s(0)) ? od::kOk : od::kOutOfMemory;
    case 2: give(shortOf(ctrl_.getRowCount())); break;
    case 3:
      if (s(0) < 0) return od::kInvalidArgument;
      return ctrl_.setColCount(s(0)) ? od::kOk : od::kOutOfMemory;
    case 4: give(shortOf(ctrl_.getColCount())); break;
    case 5: ctrl_.setCellWidth(s(0)); break;
    case 6: ctrl_.setCellHeight(s(0)); break;
    case 7: give(shortOf(ctrl_.getCellWidth())); break;
    case 8: give(shortOf(ctrl_.getCellHeight())); break;
    case 9: ctrl_.setCellValue(s(0), s(1), text(2)); break;
    case 10: ctrl_.setRowSelect(s(0)); break;
    case 11: ctrl_.setColSelect(s(0)); break;
    case 12: give(od::Variant::String(FromLatin1Bytes(ctrl_.getCellValue(s(0), s(1))))); break;
    case 13: give(shortOf(ctrl_.getColSelect())); break;
    case 14: give(shortOf(ctrl_.getRowSelect())); break;
    case 15: give(od::Variant::I4(ctrl_.getCellLeft(s(0), s(1)))); break;
    case 16: give(od::Variant::I4(ctrl_.getCellRight(s(0), s(1)))); break;
    case 17: give(od::Variant::I4(ctrl_.getCellTop(s(0), s(1)))); break;
    case 18: give(od::Variant::I4(ctrl_.getCellBottom(s(0), s(1)))); break;
    case 19: ctrl_.setCellActive(s(0), s(1), s(2)); break;
    case 20: ctrl_.setCellChange(s(0), s(1), s(2)); break;
    case 21: give(shortOf(ctrl_.getHScrollPos())); break;
    case 22: give(shortOf(ctrl_.getVScrollPos())); break;
    case 23: ctrl_.setHeaderColor(a[0].AsColor()); break;
    case 24: ctrl_.setSelectColor(a[0].AsColor()); break;
    case 25: ctrl_.setInActiveColor(a[0].AsColor()); break;
    // Here and in the next case the column comes before the row, the reverse of the other cell
    // calls.
    case 26: ctrl_.setOneCellWidth(s(0), s(1), s(2)); break;
    case 27: ctrl_.setOneCellHeight(s(0), s(1), s(2)); break;
    case 28: ctrl_.setHeaderValue(s(0), text(1)); break;
    case 29: ctrl_.setRowValue(s(0), text(1)); break;
    case 30: ctrl_.setDrawMode(s(0)); break;
    case 31: ctrl_.setClickable(s(0)); break;
    case 32: ctrl_.setSelectMode(s(0)); break;
    // Ids 33 and 34 are further names for the setters behind 10 and 11, so a change to one pair's
    // behaviour shows in the other.
    case 33: ctrl_.setRowSelect(s(0)); break;
    case 34: ctrl_.setColSelect(s(0)); break;
    case 35: ctrl_.setSelectRowCol(s(0), s(1), s(2), s(3)); break;
    // The call does not return until the dialog is closed. With no window open, the parent passed
    // is null.
    case od::kDispIdAboutBox: {
      AboutDialog about(window_.get());
      about.ShowModal();
      break;
    }
    default: return od::kMemberNotFound;
  }
  return od::kOk;
}

od::Status QuadrelObject::GetConnectionInterface(od::Guid* iid) {
  if (iid == nullptr) return od::kPointer;
  *iid = kIidDQuadrelEvents;
  return od::kOk;
}

void QuadrelObject::CloseWindow() {
  if (QuadrelWindow* window = window_.get()) window->Destroy();
  window_ = nullptr;
}

od::Status QuadrelObject::SetClientSite(od::ControlSite* site) {
  // Any earlier window goes first, whatever the new site is. A null site thus means detach and
  // succeeds, while a site without a parent window fails and leaves the object with no window.
  CloseWindow();
  if (site == nullptr) return od::kOk;
  wxWindow* parent = site->ParentWindow();
  if (parent == nullptr) return od::kInvalidArgument;
  window_ = new QuadrelWindow(parent, ctrl_);
  return od::kOk;
}

od::Status QuadrelObject::SetObjectRects(int left, int top, int width, int height) {
  // Without a window the rectangle is not kept, and the call still succeeds.
  if (QuadrelWindow* window = window_.get()) window->SetSize(left, top, width, height);
  return od::kOk;
}

od::Status QuadrelObject::DoVerbFocus() {
  if (QuadrelWindow* window = window_.get()) window->SetFocus();
  return od::kOk;
}

od::Status QuadrelObject::Draw(wxDC* dc, int left, int top, int right, int bottom) {
  if (dc == nullptr) return od::kPointer;
  if (right <= left || bottom <= top) return od::kInvalidArgument;
  // Drawn straight onto the container's DC (a picture, a printer page), no back buffer.
  const wxPoint origin = dc->GetDeviceOrigin();
  // Shifting the origin lets the painter work from 0,0: a target from 10,20 to 110,70 is painted
  // as a rectangle of 100 by 50. The DC belongs to the container, so its origin is put back
  // afterwards.
  dc->SetDeviceOrigin(origin.x + left, origin.y + top);
  WxQuadrelCanvas canvas(*dc);
  PaintControl(ctrl_, canvas, {0, 0, right - left, bottom - top});
  dc->SetDeviceOrigin(origin.x, origin.y);
  return od::kOk;
}

od::Status QuadrelObject::Save(std::vector<std::uint8_t>& out) {
  // Only the control's version is persisted; no grid content or setting.
  out.clear();
  // The low byte goes first, so 0x10000 is stored as 00 00 01 00 on every platform.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(kPersistVersion >> shift));
  return od::kOk;
}

od::Status QuadrelObject::Load(std::span<const std::uint8_t> in) {
  // Only the length is examined; nothing in the model changes on loading.
  if (in.size() < 4) return od::kFail;
  return od::kOk;
}

od::Status QuadrelObject::GetPages(std::vector<od::Guid>& pages) {
  pages.assign(1, kClsidQuadrelPropPage);
  return od::kOk;
}

}  // namespace quadrel

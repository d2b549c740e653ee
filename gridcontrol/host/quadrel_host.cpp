// The container test host: registers the grid control into a registry folder, finds it by
// its ProgID, loads the library by the registered path, creates the control through its
// class factory and drives it through its dispatch interface only, following a script.
#include <dlfcn.h>
#include <stdlib.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>

#include <atomic>
#include <filesystem>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "gridcontrol/dispatch/interfaces.h"
#include "gridcontrol/dispatch/key_registry.h"
#include "gridcontrol/host/host_script.h"
#include "platform/regular_file.h"

namespace {

namespace fs = std::filesystem;
using quadrel_host::Describe;
using quadrel_host::ParseArgument;

constexpr const char* kProgId = "QUADREL.QuadrelCtrl.1";

// The picture goes to its file as every named file is opened: a FIFO or a device there is
// refused, never waited on.
bool WriteWholeFile(const std::string& file, const wxMemoryOutputStream& data) {
  orva::StdioFile out = orva::OpenRegularFileStream(file, "wb");
  if (!out) return false;
  std::vector<char> bytes(data.GetSize());
  data.CopyTo(bytes.data(), bytes.size());
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
  // fclose flushes what is still buffered, so a full disk may show only there. It stands before
  // written in the condition so that the file is closed even after a short write, and release()
  // keeps the holder from closing it twice.
  return std::fclose(out.release()) == 0 && written;
}

// Lets unique_ptr hold an interface pointer: dropping it gives back one reference through Release
// instead of deleting the object, whose lifetime its own count decides.
template <typename T>
struct Releaser {
  void operator()(T* p) const {
    if (p != nullptr) p->Release();
  }
};
template <typename T>
using Held = std::unique_ptr<T, Releaser<T>>;

// Asks an object for another interface and takes over the reference that a successful
// QueryInterface adds. A null object, or an interface it lacks, gives an empty holder, so callers
// test the result before use. The cast from void* relies on T being the interface that iid names.
template <typename T>
Held<T> Query(od::Unknown* object, const od::Guid& iid) {
  void* out = nullptr;
  if (object == nullptr || object->QueryInterface(iid, &out) != od::kOk) return Held<T>();
  return Held<T>(static_cast<T*>(out));
}

// The container's event sink: counts every call the control makes.
class CountingSink final : public od::Dispatch {
 public:
  od::Status QueryInterface(const od::Guid& iid, void** out) override {
    if (out == nullptr) return od::kPointer;
    *out = nullptr;
    if (iid != od::kIidUnknown && iid != od::kIidDispatch) return od::kNoInterface;
    *out = static_cast<od::Dispatch*>(this);
    AddRef();
    return od::kOk;
  }
  // Owned by the host for its whole run; references only counted for the report.
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override { return --refs_; }
  od::Status GetIDsOfNames(std::span<const std::wstring>, std::span<od::DispId>) override { return od::kUnknownName; }
  od::Status Invoke(od::DispId id, std::span<od::Variant>, od::Variant*) override {
    ++calls_;
    std::cout << "event " << id << '\n';
    return od::kOk;
  }
  int Calls() const { return calls_; }

 private:
  std::atomic<std::uint32_t> refs_{0};
  int calls_ = 0;
};

// The site that Create hands to the control; it lends out the host's panel and doesn't own it.
class PanelSite final : public od::ControlSite {
 public:
  explicit PanelSite(wxWindow* window) : window_(window) {}
  wxWindow* ParentWindow() override { return window_; }

 private:
  wxWindow* window_;
};

// In a scripted run nobody answers a modal dialog: once armed, each dialog the control
// shows is reported by its title and closed with OK.
class DialogDismisser final : public wxEventFilter {
 public:
  void Arm() { armed_ = true; }
  int FilterEvent(wxEvent& event) override {
    if (!armed_ || event.GetEventType() != wxEVT_INIT_DIALOG) return Event_Skip;
    if (auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject())) {
      std::cout << "dialog \"" << dialog->GetTitle().utf8_string() << "\"\n";
      // The event arrives while the dialog is still being set up, before its modal loop runs, so
      // EndModal would come too early here. CallAfter defers it until that loop handles pending
      // events, and IsModal leaves a modeless dialog alone.
      dialog->CallAfter([dialog] {
        if (dialog->IsModal()) dialog->EndModal(wxID_OK);
      });
    }
    return Event_Skip;
  }

 private:
  bool armed_ = false;
};

struct Options {
  std::string library;
  std::string script;
  std::string registry;
  int width = 640;
  int height = 400;
};

// Runs the whole session in order: OnInit loads the library and creates the control, RunScript
// plays the steps once the event loop runs, and Finish releases everything and ends the loop by
// destroying the frame. exitCode_ refers to a variable of main, so it outlives this object, which
// wx deletes: 1 stands for a failed check, 2 for a failed start.
class HostApp final : public wxApp {
 public:
  HostApp(Options options, int& exitCode) : options_(std::move(options)), exitCode_(exitCode) {}

  bool OnInit() override {
    wxInitAllImageHandlers();
    wxEvtHandler::AddFilter(&dismisser_);
    if (!Load()) {
      exitCode_ = 2;
      return false;
    }
    frame_ = new wxFrame(nullptr, wxID_ANY, "Quadrel container", wxDefaultPosition, wxSize(options_.width + 40, options_.height + 60));
    panel_ = new wxPanel(frame_, wxID_ANY, wxPoint(0, 0), wxSize(options_.width, options_.height));
    site_ = std::make_unique<PanelSite>(panel_);
    frame_->Show();
    if (!Create()) {
      exitCode_ = 2;
      frame_->Destroy();
      return true;
    }
    // Deferred so that the script runs inside the main loop, with the frame shown and its windows
    // able to take events.
    CallAfter([this] { RunScript(); });
    return true;
  }

 private:
  // Registers the library through one handle, then finds and loads it again purely from the
  // registry values, so a wrong registration shows up as a failed start. The steps build on each
  // other: the registry folder must be set before reg runs, and reg must run before any value is
  // read.
  bool Load() {
    fs::path registry = options_.registry;
    if (registry.empty()) {
      std::string pattern = (fs::temp_directory_path() / "quadrel_host.XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) return Fail("cannot make a registry folder");
      registry = pattern;
      // Only a folder made here is remembered for removal in Finish; one given by --registry stays
      // on disk.
      temporaryRegistry_ = registry;
    }
    registry_ = std::make_unique<od::KeyRegistry>(registry);
    // The library runs in this process and sees its environment; the variable passes it the folder
    // that registry_ reads, so it must be set before reg is called.
    setenv("ORVA_CONTROL_REGISTRY", registry.c_str(), 1);

    // Register as a setup program would, from the library's own entry point.
    void* setup = dlopen(options_.library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (setup == nullptr) return Fail(std::string("cannot load ") + options_.library + ": " + dlerror());
    auto reg = reinterpret_cast<od_register_server_fn>(dlsym(setup, "DllRegisterServer"));
    // Taken from this first handle, which stays open, so the pointer is still valid when Finish
    // calls it.
    unregister_ = reinterpret_cast<od_unregister_server_fn>(dlsym(setup, "DllUnregisterServer"));
    if (reg == nullptr || unregister_ == nullptr) return Fail("the library has no registration entry points");
    if (const od::Status s = reg(); s != od::kOk) return Fail("DllRegisterServer failed: " + std::to_string(s));

    // From here on only what the registry says.
    const auto clsidText = registry_->ReadValue(std::string("ProgID/") + kProgId, "CLSID");
    const auto clsid = clsidText ? od::Guid::Parse(*clsidText) : std::nullopt;
    if (!clsid) return Fail(std::string("ProgID not registered: ") + kProgId);
    clsid_ = *clsid;
    const auto path = registry_->ReadValue("CLSID/" + clsid->ToString(), "InprocServer32");
    if (!path) return Fail("class has no InprocServer32");
    std::cout << "registered " << kProgId << " " << clsid->ToString() << " at " << *path << '\n';
    // When the registered path is the file loaded above, dlopen gives back the same copy with a
    // higher count, so both handles share the library's globals.
    library_ = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) return Fail("cannot load the registered library: " + std::string(dlerror()));
    getClassObject_ = reinterpret_cast<od_get_class_object_fn>(dlsym(library_, "DllGetClassObject"));
    canUnloadNow_ = reinterpret_cast<od_can_unload_now_fn>(dlsym(library_, "DllCanUnloadNow"));
    if (getClassObject_ == nullptr || canUnloadNow_ == nullptr) return Fail("the library has no class object entry points");
    return true;
  }

  // Goes from class object to factory to control, then gives the control its site and its
  // rectangle. control_ takes over the reference from CreateInstance and keeps it for the script;
  // ole gives its own back on return, or the unload check in Finish would find the control still
  // alive.
  bool Create() {
    void* out = nullptr;
    if (getClassObject_(&clsid_, &od::kIidClassFactory, &out) != od::kOk) return Fail("no class object");
    Held<od::ClassFactory> factory(static_cast<od::ClassFactory*>(out));
    out = nullptr;
    if (factory->CreateInstance(nullptr, od::kIidDispatch, &out) != od::kOk) return Fail("CreateInstance failed");
    control_.reset(static_cast<od::Dispatch*>(out));
    Held<od::OleObject> ole = Query<od::OleObject>(control_.get(), od::kIidOleObject);
    if (!ole || ole->SetClientSite(site_.get()) != od::kOk) return Fail("the control cannot be embedded");
    ole->SetObjectRects(0, 0, options_.width, options_.height);
    return true;
  }

  // Assumes that the control's window is the panel's first child. Null while the panel has none,
  // in which case Send drops the event.
  wxWindow* ControlWindow() const {
    const wxWindowList& children = panel_->GetChildren();
    return children.empty() ? nullptr : children.front();
  }

  bool Fail(const std::string& message) {
    std::cerr << "quadrel_host: " << message << '\n';
    return false;
  }

  // Records a failed step without stopping the script, so one run can report several failures.
  // Being void, it also lets a void method report and leave with return Check(false, ...).
  void Check(bool ok, const std::string& what) {
    if (ok) return;
    std::cerr << "quadrel_host: line " << lineNumber_ << ": " << what << '\n';
    exitCode_ = 1;
  }

  void Send(wxEvent& event) {
    wxWindow* window = ControlWindow();
    if (window == nullptr) return;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
  }

  void Mouse(wxEventType type, int x, int y, bool left) {
    wxMouseEvent e(type);
    e.SetPosition(wxPoint(x, y));
    e.m_leftDown = left;
    Send(e);
  }

  // A key as the system delivers it: the key-down (taken by the char hook), then the character.
  void Key(int keyCode, int character) {
    wxKeyEvent down(wxEVT_CHAR_HOOK);
    down.m_keyCode = keyCode;
    down.m_uniChar = character > 0 ? character : WXK_NONE;
    Send(down);
    // Keys without a character, such as the arrows passed with 0, end here; Back passes 8 and goes
    // on to the character event.
    if (character <= 0) return;
    wxKeyEvent ch(wxEVT_CHAR);
    ch.m_keyCode = keyCode;
    ch.m_uniChar = character;
    Send(ch);
  }

  // Collects the plain longs among the words and checks their count. The list is then padded with
  // zeros or cut to count, so callers can index it even after a failure: click 5 reports an error
  // and still clicks at 5, 0.
  std::vector<int> Numbers(const quadrel_host::ScriptLine& line, std::size_t count) {
    std::vector<int> values;
    for (const std::string& w : line.words) {
      const auto v = ParseArgument(w);
      if (v && v->Type() == od::VarType::I4) values.push_back(v->AsI4());
    }
    Check(values.size() == count, line.command + " takes " + std::to_string(count) + " numbers");
    values.resize(count, 0);
    return values;
  }

  // Runs one dispatch call and keeps its status and result for later status and expect steps. A
  // name is first resolved to its DISPID; a failure there counts as the outcome of the call, so a
  // script can test for an unknown name.
  void Call(const quadrel_host::ScriptLine& line, bool byName) {
    if (line.words.empty()) return Check(false, "no member");
    od::DispId id = 0;
    if (byName) {
      const std::wstring name(line.words[0].begin(), line.words[0].end());
      const std::wstring names[] = {name};
      od::DispId ids[1] = {od::kDispIdUnknown};
      lastStatus_ = control_->GetIDsOfNames(names, ids);
      lastResult_ = od::Variant();
      if (lastStatus_ != od::kOk) {
        std::cout << "  status " << Hex(lastStatus_) << '\n';
        return;
      }
      id = ids[0];
    } else {
      const auto v = ParseArgument(line.words[0]);
      if (!v || v->Type() != od::VarType::I4) return Check(false, "not a DISPID: " + line.words[0]);
      id = v->AsI4();
    }
    std::vector<od::Variant> args;
    for (std::size_t i = 1; i < line.words.size(); ++i) {
      const auto v = ParseArgument(line.words[i]);
      if (!v) return Check(false, "bad argument: " + line.words[i]);
      args.push_back(*v);
    }
    lastResult_ = od::Variant();
    lastStatus_ = control_->Invoke(id, args, &lastResult_);
    std::cout << "  status " << Hex(lastStatus_) << " result " << Describe(lastResult_) << '\n';
  }

  static std::string Hex(od::Status s) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(s));
    return text;
  }

  void Picture(const std::string& file) {
    Held<od::ViewObject> view = Query<od::ViewObject>(control_.get(), od::kIidViewObject);
    if (!view) return Check(false, "the control draws no picture");
    wxBitmap bitmap(options_.width, options_.height, 24);
    {
      // The inner block ends the device context before the bitmap is converted, since a bitmap
      // must not be read while still selected into one.
      wxMemoryDC dc(bitmap);
      // A new bitmap's pixels are undefined, so it is painted white first; whatever the control
      // leaves unpainted then reads as white in pixel steps.
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      Check(view->Draw(&dc, 0, 0, options_.width, options_.height) == od::kOk, "Draw failed");
    }
    picture_ = bitmap.ConvertToImage();
    wxMemoryOutputStream png;
    Check(picture_.SaveFile(png, wxBITMAP_TYPE_PNG) && WriteWholeFile(file, png), "cannot save " + file);
  }

  // Opens the control's first property page in the frame, reports it and closes it.
  void PropertyPage() {
    Held<od::SpecifyPropertyPages> specify = Query<od::SpecifyPropertyPages>(control_.get(), od::kIidSpecifyPropertyPages);
    std::vector<od::Guid> pages;
    if (!specify || specify->GetPages(pages) != od::kOk || pages.empty()) return Check(false, "the control names no property page");
    void* out = nullptr;
    if (getClassObject_(&pages[0], &od::kIidClassFactory, &out) != od::kOk) return Check(false, "no class object for the page");
    Held<od::ClassFactory> factory(static_cast<od::ClassFactory*>(out));
    out = nullptr;
    if (factory->CreateInstance(nullptr, od::kIidPropertyPage, &out) != od::kOk) return Check(false, "the page cannot be created");
    Held<od::PropertyPage> page(static_cast<od::PropertyPage*>(out));
    std::wstring caption;
    page->GetCaption(&caption);
    wxDialog sheet(frame_, wxID_ANY, "Quadrel Control Properties", wxDefaultPosition, wxSize(320, 200));
    Check(page->Activate(&sheet) == od::kOk, "Activate failed");
    const wxWindowList& children = sheet.GetChildren();
    std::cout << "page \"" << std::string(caption.begin(), caption.end()) << "\" window \""
              << (children.empty() ? std::string() : children.front()->GetName().utf8_string()) << "\"\n";
    // The page must remove its window itself: the dialog's destructor would delete leftover
    // children and hide the omission.
    Check(page->Deactivate() == od::kOk && sheet.GetChildren().empty(), "Deactivate left the page's window");
  }

  void Run(const quadrel_host::ScriptLine& line) {
    const std::string& c = line.command;
    if (c == "call" || c == "invoke") {
      Call(line, c == "call");
    } else if (c == "expect") {
      const auto want = line.words.empty() ? std::nullopt : ParseArgument(line.words[0]);
      od::Variant coerced;
      // The literal is converted to the result's type, not the reverse: expect 5 matches a short 5
      // because the long 5 becomes an I2, while expect 70000 against a short fails as it doesn't
      // fit.
      Check(want && want->CoerceTo(lastResult_.Type(), coerced) == od::kOk && coerced == lastResult_,
            "expected " + (line.words.empty() ? std::string() : line.words[0]) + ", got " + Describe(lastResult_));
    } else if (c == "status") {
      const auto want = line.words.empty() ? std::nullopt : ParseArgument(line.words[0]);
      // A status may be written in hex or decimal. 0x80004005 arrives as a colour because of its
      // prefix, and the cast turns it into the negative status with the same bits. A missing word
      // or one of another type becomes -1.
      const od::Status code = !want ? -1 : want->Type() == od::VarType::Color ? static_cast<od::Status>(want->AsColor())
                                    : want->Type() == od::VarType::I4 ? want->AsI4() : -1;
      Check(code == lastStatus_, "expected status " + (line.words.empty() ? std::string() : line.words[0]) + ", got " + Hex(lastStatus_));
    } else if (c == "click") {
      const auto p = Numbers(line, 2);
      Mouse(wxEVT_LEFT_DOWN, p[0], p[1], true);
      Mouse(wxEVT_LEFT_UP, p[0], p[1], false);
    } else if (c == "dblclick") {
      const auto p = Numbers(line, 2);
      Mouse(wxEVT_LEFT_DOWN, p[0], p[1], true);
      Mouse(wxEVT_LEFT_UP, p[0], p[1], false);
      Mouse(wxEVT_LEFT_DCLICK, p[0], p[1], true);
      Mouse(wxEVT_LEFT_UP, p[0], p[1], false);
    } else if (c == "drag") {
      const auto p = Numbers(line, 4);
      Mouse(wxEVT_LEFT_DOWN, p[0], p[1], true);
      // The midway motion makes the control see movement before the end point: drag 10 20 50 40
      // passes through 30, 30 on its way to 50, 40.
      Mouse(wxEVT_MOTION, (p[0] + p[2]) / 2, (p[1] + p[3]) / 2, true);
      Mouse(wxEVT_MOTION, p[2], p[3], true);
      Mouse(wxEVT_LEFT_UP, p[2], p[3], false);
    } else if (c == "rdown") {
      const auto p = Numbers(line, 2);
      wxMouseEvent e(wxEVT_RIGHT_DOWN);
      e.SetPosition(wxPoint(p[0], p[1]));
      e.m_rightDown = true;
      Send(e);
    } else if (c == "menu") {
      const auto p = Numbers(line, 1);
      wxCommandEvent e(wxEVT_MENU, p[0]);
      Send(e);
    } else if (c == "key") {
      const std::string name = line.words.empty() ? "" : line.words[0];
      if (name == "Right") Key(WXK_RIGHT, 0);
      else if (name == "Left") Key(WXK_LEFT, 0);
      else if (name == "Up") Key(WXK_UP, 0);
      else if (name == "Down") Key(WXK_DOWN, 0);
      else if (name == "Delete") Key(WXK_DELETE, 0);
      else if (name == "Back") Key(WXK_BACK, 8);
      else Check(false, "unknown key " + name);
    } else if (c == "type") {
      const std::string text = line.words.empty() ? "" : quadrel_host::Unquoted(line.words[0]);
      // unsigned char keeps bytes above 127 positive; where plain char is signed they would be
      // negative, and Key would treat them as keys without a character.
      for (unsigned char ch : text) Key(ch, ch);
    } else if (c == "advise") {
      Held<od::ConnectionPoint> point = Query<od::ConnectionPoint>(control_.get(), od::kIidConnectionPoint);
      // cookie_ names the connection for Unadvise, and a non-zero value tells Finish that one is
      // still open. sink_ is passed by address, so it must stay alive while connected.
      Check(point && point->Advise(&sink_, &cookie_) == od::kOk, "Advise failed");
    } else if (c == "unadvise") {
      Held<od::ConnectionPoint> point = Query<od::ConnectionPoint>(control_.get(), od::kIidConnectionPoint);
      Check(point && point->Unadvise(cookie_) == od::kOk, "Unadvise failed");
      cookie_ = 0;
    } else if (c == "events") {
      const auto p = Numbers(line, 1);
      Check(sink_.Calls() == p[0], "the sink received " + std::to_string(sink_.Calls()) + " calls");
    } else if (c == "dismiss") {
      dismisser_.Arm();
    } else if (c == "propertypage") {
      PropertyPage();
    } else if (c == "paint") {
      if (wxWindow* window = ControlWindow()) {
        window->Refresh();
        window->Update();
      }
      wxYield();
    } else if (c == "picture") {
      Picture(line.words.empty() ? "quadrel.png" : quadrel_host::Unquoted(line.words[0]));
    } else if (c == "pixel") {
      std::vector<int> p;
      for (std::size_t i = 0; i < 2 && i < line.words.size(); ++i) p.push_back(std::atoi(line.words[i].c_str()));
      const auto colour = line.words.size() == 3 ? ParseArgument(line.words[2]) : std::nullopt;
      if (p.size() != 2 || !colour || colour->Type() != od::VarType::Color || !picture_.IsOk() || p[0] < 0 || p[1] < 0 ||
          p[0] >= picture_.GetWidth() || p[1] >= picture_.GetHeight())
        return Check(false, "pixel X Y 0xBBGGRR on a picture");
      const std::uint32_t want = colour->AsColor();
      const unsigned r = picture_.GetRed(p[0], p[1]), g = picture_.GetGreen(p[0], p[1]), b = picture_.GetBlue(p[0], p[1]);
      // Built in Windows order with red lowest: red 255, green 128 and blue 0 give 0x0080FF, the
      // form the script writes.
      const std::uint32_t got = r | (g << 8) | (b << 16);
      char text[64];
      std::snprintf(text, sizeof text, "pixel %d %d is 0x%06X", p[0], p[1], static_cast<unsigned>(got));
      Check(got == want, text);
    } else {
      Check(false, "unknown command " + c);
    }
  }

  // Plays the script line by line, counting blank and comment lines too so that messages match the
  // file. An unreadable script or a bad line is recorded and Finish still runs, because that is
  // where the control is released and the registration undone.
  void RunScript() {
    orva::RegularFileInput in(options_.script);
    if (!in.is_open()) {
      Check(false, "cannot read the script " + options_.script);
    } else {
      std::string text;
      while (std::getline(in, text)) {
        ++lineNumber_;
        const auto line = quadrel_host::ParseLine(text);
        if (!line) {
          Check(false, "unterminated string");
          continue;
        }
        if (line->command.empty()) continue;
        std::cout << "> " << text << '\n';
        Run(*line);
      }
    }
    Finish();
  }

  // Takes the session down step by step. The event connection and the site go first, while
  // control_ can still be queried; then the host's main reference is dropped, and only after that
  // can DllCanUnloadNow tell whether anything is still alive. Unregistering comes before the
  // temporary folder is removed because the registration lives there.
  void Finish() {
    if (cookie_ != 0) {
      Held<od::ConnectionPoint> point = Query<od::ConnectionPoint>(control_.get(), od::kIidConnectionPoint);
      if (point) point->Unadvise(cookie_);
    }
    if (Held<od::OleObject> ole = Query<od::OleObject>(control_.get(), od::kIidOleObject)) ole->SetClientSite(nullptr);
    control_.reset();
    const bool idle = canUnloadNow_() == od::kOk;
    std::cout << "can unload " << (idle ? "yes" : "no") << '\n';
    Check(idle, "objects still alive after the last release");
    Check(unregister_() == od::kOk, "DllUnregisterServer failed");
    if (!temporaryRegistry_.empty()) {
      std::error_code ec;
      fs::remove_all(temporaryRegistry_, ec);
    }
    wxEvtHandler::RemoveFilter(&dismisser_);
    std::cout.flush();
    // Destroying the only frame is what ends the event loop and lets wxEntry return.
    frame_->Destroy();
  }

  Options options_;
  std::unique_ptr<od::KeyRegistry> registry_;
  fs::path temporaryRegistry_;
  void* library_ = nullptr;
  od::Guid clsid_;
  od_unregister_server_fn unregister_ = nullptr;
  od_get_class_object_fn getClassObject_ = nullptr;
  od_can_unload_now_fn canUnloadNow_ = nullptr;
  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  // Declared before control_, and so destroyed after it: the control is given a raw pointer to
  // this site.
  std::unique_ptr<PanelSite> site_;
  Held<od::Dispatch> control_;
  CountingSink sink_;
  DialogDismisser dismisser_;
  std::uint32_t cookie_ = 0;
  od::Status lastStatus_ = od::kOk;
  od::Variant lastResult_;
  wxImage picture_;
  int lineNumber_ = 0;
  int& exitCode_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--library") options.library = value;
    else if (key == "--script") options.script = value;
    else if (key == "--registry") options.registry = value;
    else if (key == "--size") std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height);
  }
  if (options.library.empty() || options.script.empty()) {
    std::cerr << "usage: quadrel_host --library libquadrel.so --script FILE [--registry DIR] [--size WxH]\n";
    return 2;
  }
  int exitCode = 0;
  // wx owns the application object and deletes it when its loop ends.
  wxApp::SetInstance(new HostApp(options, exitCode));
  // wx sees only the program name, so the host's own options stay out of its command line
  // handling.
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  const int status = wxEntry(wxArgc, wxArgv);
  // A failure inside wx, where the host recorded none, must not pass as success; a code already
  // set is kept.
  if (status != 0 && exitCode == 0) exitCode = 2;
  return exitCode;
}

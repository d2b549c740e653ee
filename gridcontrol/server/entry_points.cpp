// The library's exported entry points: self-registration, the class objects, unloading.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "gridcontrol/dispatch/interfaces.h"
#include "gridcontrol/dispatch/key_registry.h"
#include "gridcontrol/server/class_factory.h"
#include "gridcontrol/server/property_page_object.h"
#include "gridcontrol/server/quadrel_object.h"
#include "gridcontrol/server/quadrel_type_library.h"
#include "gridcontrol/server/registration.h"

#define QUADREL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Asks the loader which file holds this very function, which gives the library's own path however
// it was loaded. canonical makes it absolute, so the registered path doesn't depend on the working
// directory; if that fails, the loader's name is used as it stands.
std::string ThisLibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ThisLibraryPath), &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::string(info.dli_fname) : path.string();
}

// One static factory per class, alive as long as the library. DllGetClassObject hands out pointers
// to them, and their Release frees nothing.
quadrel::ClassFactoryOf<quadrel::QuadrelObject> controlFactory;
quadrel::ClassFactoryOf<quadrel::PropertyPageObject> pageFactory;

}  // namespace

QUADREL_EXPORT od::Status DllRegisterServer() {
  const std::string path = ThisLibraryPath();
  if (path.empty()) return od::kSelfRegClass;
  return quadrel::RegisterServer(od::KeyRegistry(od::KeyRegistry::DefaultRoot()), path);
}

QUADREL_EXPORT od::Status DllUnregisterServer() {
  return quadrel::UnregisterServer(od::KeyRegistry(od::KeyRegistry::DefaultRoot()));
}

QUADREL_EXPORT od::Status DllGetClassObject(const od::Guid* clsid, const od::Guid* iid, void** out) {
  if (out == nullptr) return od::kPointer;
  *out = nullptr;
  if (clsid == nullptr || iid == nullptr) return od::kPointer;
  // Querying the factory rather than returning it lets the caller's iid decide: one it doesn't
  // support gives kNoInterface and a null out.
  if (*clsid == quadrel::kClsidQuadrel) return controlFactory.QueryInterface(*iid, out);
  if (*clsid == quadrel::kClsidQuadrelPropPage) return pageFactory.QueryInterface(*iid, out);
  return od::kClassNotAvailable;
}

QUADREL_EXPORT od::Status DllCanUnloadNow() { return quadrel::ModuleIdle() ? od::kOk : od::kFalse; }

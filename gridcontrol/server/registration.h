#pragma once
#include <string>

#include "gridcontrol/dispatch/key_registry.h"
#include "gridcontrol/dispatch/status.h"

namespace quadrel {

// Writes the type library (its file and key), then the control's and the property page's
// class and ProgID keys naming libraryPath. A type library that cannot be written gives
// SELFREG_E_TYPELIB, a class key SELFREG_E_CLASS; nothing further is registered.
od::Status RegisterServer(const od::KeyRegistry& registry, const std::string& libraryPath);

// Removes exactly the keys and the file RegisterServer writes.
od::Status UnregisterServer(const od::KeyRegistry& registry);

}  // namespace quadrel

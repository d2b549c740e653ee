/*
 * Writes and removes the entries through which containers find the control and its property page.
 * Registration stores the type library first, then the class and ProgID keys, and stops at the
 * first write that fails; the status tells which of the two groups it was. Entries written before
 * a failure stay in place. Both directions build their key names with the same helpers, so a
 * changed name is written and removed alike.
 */
#include "gridcontrol/server/registration.h"

#include <sstream>

#include "gridcontrol/server/quadrel_type_library.h"

namespace quadrel {

namespace {

std::string TypeLibKey() { return "TypeLib/" + kLibId.ToString() + "/1.0"; }
// The file sits beside its key under the same name, with ".tlb" added after the version.
std::string TypeLibFile() { return TypeLibKey() + ".tlb"; }
std::string ClassKey(const od::Guid& clsid) { return "CLSID/" + clsid.ToString(); }
std::string ProgIdKey(const char* progId) { return std::string("ProgID/") + progId; }

std::string Hex(unsigned value) {
  std::ostringstream out;
  // The prefix is written by hand because std::hex prints digits alone: 0x20191 gives "0x20191".
  out << "0x" << std::hex << value;
  return out.str();
}

}  // namespace

od::Status RegisterServer(const od::KeyRegistry& registry, const std::string& libraryPath) {
  std::ostringstream idl;
  od::WriteTypeLibrary(QuadrelTypeLibrary(), idl);
  const od::TypeLibInfo& lib = QuadrelTypeLibrary();
  // The file is written before the key that gives its path, so a failed file write leaves no new
  // key pointing at it.
  if (!registry.WriteFile(TypeLibFile(), idl.str()) ||
      !registry.WriteKey(TypeLibKey(), {{"Name", lib.help},
                                        {"Version", "1.0"},
                                        {"Path", registry.PathOf(TypeLibFile()).string()},
                                        {"HelpFile", lib.helpFile},
                                        {"Server", libraryPath}}))
    return od::kSelfRegTypeLib;

  const std::string clsid = kClsidQuadrel.ToString();
  const std::string pageClsid = kClsidQuadrelPropPage.ToString();
  // The chain stops at the first failure. Each class key names its ProgID and each ProgID key
  // names its class, so both lookups work once all four are written.
  const bool written =
      registry.WriteKey(ClassKey(kClsidQuadrel), {{"TypeName", kTypeNameString},
                                                  {"ProgID", kProgId},
                                                  {"InprocServer32", libraryPath},
                                                  {"ThreadingModel", "Apartment"},
                                                  {"ToolboxBitmap32", libraryPath + ", 1"},
                                                  {"MiscStatus", Hex(kMiscStatus)},
                                                  {"Control", ""},
                                                  {"TypeLib", kLibId.ToString()},
                                                  {"Version", "1.0"}}) &&
      registry.WriteKey(ProgIdKey(kProgId), {{"TypeName", kTypeNameString}, {"CLSID", clsid}}) &&
      registry.WriteKey(ClassKey(kClsidQuadrelPropPage), {{"TypeName", kPropPageTypeNameString},
                                                          {"ProgID", kPropPageProgId},
                                                          {"InprocServer32", libraryPath},
                                                          {"ThreadingModel", "Apartment"}}) &&
      registry.WriteKey(ProgIdKey(kPropPageProgId), {{"TypeName", kPropPageTypeNameString}, {"CLSID", pageClsid}});
  return written ? od::kOk : od::kSelfRegClass;
}

od::Status UnregisterServer(const od::KeyRegistry& registry) {
  // The type library goes first here too, and a failed removal leaves the later entries untouched.
  if (!registry.RemoveKey(TypeLibKey()) || !registry.RemoveKey(TypeLibFile())) return od::kSelfRegTypeLib;
  const bool removed = registry.RemoveKey(ClassKey(kClsidQuadrel)) && registry.RemoveKey(ProgIdKey(kProgId)) &&
                       registry.RemoveKey(ClassKey(kClsidQuadrelPropPage)) && registry.RemoveKey(ProgIdKey(kPropPageProgId));
  return removed ? od::kOk : od::kSelfRegClass;
}

}  // namespace quadrel

// The library as a container meets it: loaded by path, registered into a folder,
// its class objects taken through the exported entry points.
#include <dlfcn.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gridcontrol/dispatch/interfaces.h"
#include "gridcontrol/dispatch/key_registry.h"
#include "gridcontrol/server/quadrel_type_library.h"

namespace {

namespace fs = std::filesystem;

// Loads the library and looks up its four entry points. When loading fails the pointers stay null,
// and SetUp checks them before a test calls through one. The handle is never closed, so the
// pointers stay valid until the process ends.
struct Library {
  Library() {
    // RTLD_NOW resolves the functions the library needs at load time, so a missing one fails here
    // and not in the middle of a test.
    handle = dlopen(QUADREL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return;
    reg = reinterpret_cast<od_register_server_fn>(dlsym(handle, "DllRegisterServer"));
    unreg = reinterpret_cast<od_unregister_server_fn>(dlsym(handle, "DllUnregisterServer"));
    classObject = reinterpret_cast<od_get_class_object_fn>(dlsym(handle, "DllGetClassObject"));
    canUnload = reinterpret_cast<od_can_unload_now_fn>(dlsym(handle, "DllCanUnloadNow"));
  }
  void* handle = nullptr;
  od_register_server_fn reg = nullptr;
  od_unregister_server_fn unreg = nullptr;
  od_get_class_object_fn classObject = nullptr;
  od_can_unload_now_fn canUnload = nullptr;
};

// Built on first use and shared by the tests of this process. Object and lock counts inside the
// library therefore carry over from test to test, and a test must release what it creates or a
// later canUnload check fails.
Library& TheLibrary() {
  static Library library;
  return library;
}

// Lists folders as well as files, relative to the root. Directory iteration has no fixed order, so
// the sort is what makes two listings comparable.
std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) files.push_back(fs::relative(e.path(), root).string());
  std::sort(files.begin(), files.end());
  return files;
}

class QuadrelRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handle is checked first because dlerror explains a failed dlopen only until another dl
    // call replaces its message.
    ASSERT_NE(TheLibrary().handle, nullptr) << dlerror();
    ASSERT_TRUE(TheLibrary().reg && TheLibrary().unreg && TheLibrary().classObject && TheLibrary().canUnload);
    std::string pattern = (fs::temp_directory_path() / "quadrel_reg.XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    UseRegistry(root / "registry");
  }
  void TearDown() override {
    unsetenv("ORVA_CONTROL_REGISTRY");
    fs::remove_all(root);
  }
  // The library takes its registry folder from this environment variable, which keeps the tests
  // out of the user's own registration. The folder need not exist yet.
  void UseRegistry(const fs::path& folder) {
    registry = folder;
    setenv("ORVA_CONTROL_REGISTRY", folder.c_str(), 1);
  }
  fs::path root;
  fs::path registry;
};

TEST_F(QuadrelRegistration, RegistersTheClassesAndTheTypeLibrary) {
  ASSERT_EQ(TheLibrary().reg(), od::kOk);
  const od::KeyRegistry keys(registry);
  const std::string clsid = quadrel::kClsidQuadrel.ToString();
  EXPECT_EQ(keys.ReadValue("ProgID/QUADREL.QuadrelCtrl.1", "CLSID"), clsid);
  const std::string classKey = "CLSID/" + clsid;
  // The registered path is compared in canonical form, absolute and with symbolic links resolved,
  // because a container may load it from another working directory.
  const std::string library = fs::canonical(QUADREL_LIBRARY).string();
  const std::pair<const char*, std::string> values[] = {
      {"TypeName", "Quadrel Control"},   {"ProgID", "QUADREL.QuadrelCtrl.1"},        {"InprocServer32", library},
      {"ThreadingModel", "Apartment"},   {"ToolboxBitmap32", library + ", 1"},      {"MiscStatus", "0x20191"},
      {"TypeLib", quadrel::kLibId.ToString()}, {"Version", "1.0"}};
  for (const auto& [name, value] : values) EXPECT_EQ(keys.ReadValue(classKey, name), value) << name;
  EXPECT_TRUE(fs::path(library).is_absolute());

  const std::string page = quadrel::kClsidQuadrelPropPage.ToString();
  EXPECT_EQ(keys.ReadValue("ProgID/QUADREL.QuadrelPropPage.1", "CLSID"), page);
  EXPECT_EQ(keys.ReadValue("CLSID/" + page, "TypeName"), "Quadrel Property Page");

  const std::string typeLib = "TypeLib/" + quadrel::kLibId.ToString() + "/1.0";
  const auto path = keys.ReadValue(typeLib, "Path");
  ASSERT_TRUE(path.has_value());
  // Follows the registered path to the type library itself, so a key that points to a missing or
  // empty file fails too.
  std::ifstream in(*path);
  const std::string idl((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(idl.find("library QUADRELLib"), std::string::npos);
  // The name is matched letter for letter, so changing its spelling in the library's text alone
  // fails here.
  EXPECT_NE(idl.find("nWdith"), std::string::npos);
}

TEST_F(QuadrelRegistration, UnregisterRemovesExactlyWhatRegisterWrote) {
  fs::create_directories(registry / "CLSID");
  // A key of some other control, present beforehand. Unregistering must leave it and its folder
  // alone.
  std::ofstream(registry / "CLSID" / "{00000000-0000-0000-0000-000000000001}") << "TypeName=Other\n";
  const std::vector<std::string> before = FilesUnder(registry);
  ASSERT_EQ(TheLibrary().reg(), od::kOk);
  // The listing counts folders too, so the new key files and the folders made for them both add to
  // the size.
  EXPECT_GT(FilesUnder(registry).size(), before.size() + 5);
  ASSERT_EQ(TheLibrary().reg(), od::kOk);  // again: the same keys, rewritten
  EXPECT_EQ(TheLibrary().unreg(), od::kOk);
  // Equal listings also prove that the folders created by registration, such as ProgID, are gone
  // again.
  EXPECT_EQ(FilesUnder(registry), before);
  EXPECT_EQ(TheLibrary().unreg(), od::kOk);  // nothing left to remove
}

TEST_F(QuadrelRegistration, UnwritableFolderFailsOnTheTypeLibraryAndWritesNothing) {
  std::ofstream(root / "plain-file") << "x";
  // The parent of this registry path is a plain file, so no folder can be created below it,
  // whatever rights the user running the test has.
  UseRegistry(root / "plain-file" / "registry");
  // This status stands for the type library step; a failure at a class key gives 0x80040201, as
  // the next test shows.
  EXPECT_EQ(TheLibrary().reg(), static_cast<od::Status>(0x80040200u));
  EXPECT_EQ(FilesUnder(root), (std::vector<std::string>{"plain-file"}));
}

// Pins the order of registration: type library, then the control's class, then the property page.
// The failure in the second step leaves the type library key in place, and neither the control's
// ProgID nor the page's class key is written.
TEST_F(QuadrelRegistration, ClassKeyThatCannotBeWrittenStopsTheRegistration) {
  // A folder where the control's class key belongs cannot be replaced by the key file.
  fs::create_directories(registry / "CLSID" / quadrel::kClsidQuadrel.ToString() / "occupied");
  EXPECT_EQ(TheLibrary().reg(), static_cast<od::Status>(0x80040201u));
  const od::KeyRegistry keys(registry);
  EXPECT_TRUE(keys.ReadKey("TypeLib/" + quadrel::kLibId.ToString() + "/1.0").has_value());
  EXPECT_FALSE(keys.ReadKey("ProgID/QUADREL.QuadrelCtrl.1").has_value());
  EXPECT_FALSE(keys.ReadKey("CLSID/" + quadrel::kClsidQuadrelPropPage.ToString()).has_value());
  for (const auto& e : fs::recursive_directory_iterator(registry))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(QuadrelRegistration, KeyThatCannotBeRemovedFailsTheUnregistration) {
  ASSERT_EQ(TheLibrary().reg(), od::kOk);
  const fs::path progId = registry / "ProgID" / "QUADREL.QuadrelCtrl.1";
  // The key file has to go first, since a folder cannot be created where a file of that name
  // stands. The child then keeps the new folder from being removed as if it were empty.
  fs::remove(progId);
  fs::create_directories(progId / "not-ours");
  EXPECT_EQ(TheLibrary().unreg(), static_cast<od::Status>(0x80040201u));
  // Unregistering must not delete recursively: contents it did not write survive.
  EXPECT_TRUE(fs::exists(progId / "not-ours"));
}

TEST_F(QuadrelRegistration, CanUnloadOnlyWithoutLiveObjectsOrLocks) {
  Library& lib = TheLibrary();
  EXPECT_EQ(lib.canUnload(), od::kOk);
  void* out = nullptr;
  ASSERT_EQ(lib.classObject(&quadrel::kClsidQuadrel, &od::kIidClassFactory, &out), od::kOk);
  auto* factory = static_cast<od::ClassFactory*>(out);
  EXPECT_EQ(lib.canUnload(), od::kOk);  // a class object alone keeps nothing alive
  void* control = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, od::kIidDispatch, &control), od::kOk);
  EXPECT_EQ(lib.canUnload(), od::kFalse);
  void* second = nullptr;
  // Asks the same object for a second interface, which adds a reference. After the first Release
  // one is still held, so the library must stay loaded.
  ASSERT_EQ(static_cast<od::Dispatch*>(control)->QueryInterface(od::kIidViewObject, &second), od::kOk);
  static_cast<od::Dispatch*>(control)->Release();
  EXPECT_EQ(lib.canUnload(), od::kFalse);  // one reference is left
  static_cast<od::Unknown*>(second)->Release();
  EXPECT_EQ(lib.canUnload(), od::kOk);

  // A lock keeps the library loaded even with no object alive, and each lock needs its own unlock.
  factory->LockServer(true);
  EXPECT_EQ(lib.canUnload(), od::kFalse);
  factory->LockServer(false);
  EXPECT_EQ(lib.canUnload(), od::kOk);

  // A failed creation leaves no object behind.
  void* none = reinterpret_cast<void*>(1);
  // The pointer starts non-null, so the null check below proves that a failed creation clears it.
  EXPECT_EQ(factory->CreateInstance(nullptr, od::kIidClassFactory, &none), od::kNoInterface);
  EXPECT_EQ(none, nullptr);
  // Any non-null outer object asks for aggregation, which the factory refuses; the cast merely
  // supplies such a pointer.
  EXPECT_EQ(factory->CreateInstance(reinterpret_cast<od::Unknown*>(factory), od::kIidDispatch, &none), od::kNoAggregation);
  EXPECT_EQ(lib.canUnload(), od::kOk);
}

TEST_F(QuadrelRegistration, ClassObjectsForTheControlAndItsPageOnly) {
  Library& lib = TheLibrary();
  void* out = reinterpret_cast<void*>(1);
  // The type library's id is a well-formed id that names no class, so the lookup fails on the
  // class and not on the interface.
  EXPECT_EQ(lib.classObject(&quadrel::kLibId, &od::kIidClassFactory, &out), od::kClassNotAvailable);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(lib.classObject(&quadrel::kClsidQuadrel, &od::kIidDispatch, &out), od::kNoInterface);
  EXPECT_EQ(lib.classObject(&quadrel::kClsidQuadrel, &od::kIidClassFactory, nullptr), od::kPointer);
  ASSERT_EQ(lib.classObject(&quadrel::kClsidQuadrelPropPage, &od::kIidClassFactory, &out), od::kOk);
  void* page = nullptr;
  ASSERT_EQ(static_cast<od::ClassFactory*>(out)->CreateInstance(nullptr, od::kIidPropertyPage, &page), od::kOk);
  std::wstring caption;
  static_cast<od::PropertyPage*>(page)->GetCaption(&caption);
  EXPECT_EQ(caption, L"General");
  // A property page counts as a live object just as the control does.
  EXPECT_EQ(lib.canUnload(), od::kFalse);
  static_cast<od::PropertyPage*>(page)->Release();
  EXPECT_EQ(lib.canUnload(), od::kOk);
}

}  // namespace

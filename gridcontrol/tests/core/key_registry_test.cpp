// The registry's key files against what may lie at a key's name: a key that is a named pipe,
// a folder or a device is none, read at once (a reader waiting on the pipe would hold the
// container that looks the control up); a key written over a pipe or a device replaces it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "gridcontrol/dispatch/key_registry.h"
#include "tests/support/bounded_step.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(KeyRegistry, AKeyThatIsNoRegularFileIsNoneAndWritingItReplacesAPipeOrADevice) {
  for (const orva::test::SpecialFile& kind : orva::test::SpecialFileKinds()) {
    SCOPED_TRACE(kind.what);
    orva::test::TempFolder folder;
    const od::KeyRegistry keys(folder.Path());
    fs::create_directories(keys.PathOf("CLSID"));
    const std::string key = "CLSID/{00000000-0000-0000-0000-000000000001}";
    const std::string path = orva::test::MakeSpecialFile(keys.PathOf(key).string(), kind);
    std::optional<std::string> value;
    bool written = false;
    const orva::test::BoundedStep read =
        orva::test::RunBounded([&] { value = keys.ReadValue(key, "TypeName"); }, std::chrono::seconds(5), path);
    EXPECT_TRUE(read.ended) << read.took.count() << " ms";
    EXPECT_FALSE(value.has_value());
    const orva::test::BoundedStep write = orva::test::RunBounded(
        [&] { written = keys.WriteKey(key, {{"TypeName", "Quadrel"}}); }, std::chrono::seconds(5), path);
    EXPECT_TRUE(write.ended) << write.took.count() << " ms";
    const bool folderThere = std::string(kind.what) == "a folder";
    EXPECT_EQ(written, !folderThere);
    EXPECT_EQ(keys.ReadValue(key, "TypeName"), folderThere ? std::nullopt : std::optional<std::string>("Quadrel"));
    EXPECT_EQ(std::distance(fs::directory_iterator(keys.PathOf("CLSID")), fs::directory_iterator()), 1)
        << "no temporary file is left";
  }
}

}  // namespace

// A library opened at run time: its functions found by name and called, and the loader's
// own words when the library or a function is missing. And the program itself, which must
// not map libgeotiff (nor PROJ, which it brings) at every start: the GeoTIFF export opens it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/shared_library.h"
#include "tests/support/build_paths.h"
#include "tests/support/tool_output.h"

namespace {

TEST(SharedLibrary, FindsAndCallsAFunctionByItsNameAndTellsWhatIsMissing)
{
    orva::SharedLibrary libc("libc.so.6");
    ASSERT_TRUE(libc.IsOpen()) << libc.Error();
    EXPECT_EQ(libc.Error(), "");
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc.Find("strlen", length)) << libc.Error();
    EXPECT_EQ(length("seven!!"), 7u);

    decltype(&std::strlen) missing = &std::strlen;
    EXPECT_FALSE(libc.Find("no_such_function_here", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(libc.Error().find("no_such_function_here"), std::string::npos) << libc.Error();

    // Ownership moves with the object; the one moved from holds nothing.
    orva::SharedLibrary moved = std::move(libc);
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_FALSE(libc.IsOpen());  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(moved.Find("strlen", length));
}

TEST(SharedLibrary, ALibraryThatIsNotThereIsNamedAndGivesNoFunctions)
{
    for (const orva::SharedLibrary::Unload unload : {orva::SharedLibrary::Unload::OnClose,
                                                      orva::SharedLibrary::Unload::Never}) {
        orva::SharedLibrary none("libnot-installed-anywhere.so.3", unload);
        EXPECT_FALSE(none.IsOpen());
        EXPECT_EQ(none.Name(), "libnot-installed-anywhere.so.3");
        EXPECT_NE(none.Error().find("libnot-installed-anywhere.so.3"), std::string::npos) << none.Error();
        EXPECT_EQ(none.Symbol("strlen"), nullptr);
    }
}

TEST(SharedLibrary, TheProgramStartsWithoutLibgeotiffOrProj)
{
    const std::string program = orva::test::ProgramPath();
    int status = -1;
    const std::string needed = orva::test::ToolOutput("readelf -d '" + program + "'", &status);
    ASSERT_EQ(status, 0);
    ASSERT_NE(needed.find("libtiff"), std::string::npos) << "not the program's dynamic section:\n" << needed;
    EXPECT_EQ(needed.find("libgeotiff"), std::string::npos) << needed;
    // Nor through another library it needs.
    const std::string loaded = orva::test::ToolOutput("ldd '" + program + "'", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(loaded.find("libgeotiff"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libproj"), std::string::npos) << loaded;
}

}  // namespace

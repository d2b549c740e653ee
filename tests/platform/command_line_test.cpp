// The program's command line: "--help" and "--version" only as the one argument, answered
// without a display; the folders the usage names, as a built and an installed program find them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/number_format.h"
#include "platform/settings.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_output.h"

using namespace orva;

namespace {

// An environment variable set for one test, its old value restored afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

// The program run with the arguments, without a display; its standard output.
std::string RunWithoutDisplay(const std::string& arguments, int& status)
{
    return test::ToolOutput("env -u DISPLAY -u WAYLAND_DISPLAY '" + test::ProgramPath() + "' " + arguments +
                                " 2>/dev/null",
                            &status);
}

}

TEST(CommandLine, HelpAndVersionCountOnlyAsTheOneArgument)
{
    struct Case {
        std::vector<std::string> arguments;
        StartRequest request;
    };
    const Case cases[] = {
        {{}, StartRequest::Start},
        {{"--help"}, StartRequest::Help},
        {{"--version"}, StartRequest::Version},
        {{"river.geo"}, StartRequest::Start},
        // With anything beside them, or spelled otherwise, they are names of files.
        {{"--help", "river.geo"}, StartRequest::Start},
        {{"river.geo", "--version"}, StartRequest::Start},
        {{"--", "--help"}, StartRequest::Start},
        {{"-h"}, StartRequest::Start},
        {{"--HELP"}, StartRequest::Start},
        {{"--help="}, StartRequest::Start},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments)
            shown += "[" + a + "]";
        EXPECT_EQ(RequestOfArguments(c.arguments), c.request) << shown;
    }
}

TEST(CommandLine, ProjectFilesAreKnownByTheirExtensionInAnyCase)
{
    EXPECT_TRUE(IsProjectFileName("/data/river.orva"));
    EXPECT_TRUE(IsProjectFileName("river.ORVA"));
    EXPECT_FALSE(IsProjectFileName("/data/river.geo"));
    EXPECT_FALSE(IsProjectFileName("/data/river.orva.bak"));
    EXPECT_FALSE(IsProjectFileName("orva"));
}

TEST(CommandLine, TheUsageNamesTheFileKindsTheSettingsTheEnvironmentAndTheReadme)
{
    ProgramFiles files;
    files.settingsFile = "/home/u/.config/orva_gui/settings.ini";
    files.resourceFolder = "/opt/orva/share/orva_gui";
    files.readme = "/opt/orva/share/doc/orva_gui/README.md";
    const std::string usage = UsageText(files);
    for (const char* part : {"Usage: ORVA_GUI_64 [FILE]", "--help", "--version", ".geo", ".lof", ".orva",
                             "File > Open Project File...", "/home/u/.config/orva_gui/settings.ini",
                             "MavotecGUI/path", "ORVA_INSTALL_DIR", "ORVA_RESOURCE_DIR", "/opt/orva/share/orva_gui",
                             "README: /opt/orva/share/doc/orva_gui/README.md"})
        EXPECT_NE(usage.find(part), std::string::npos) << part << "\n" << usage;
    EXPECT_EQ(VersionText(), std::string("ORVA_GUI (64-bit) Version ") + kProgramVersion + "\n");
}

TEST(CommandLine, ResourcesAndReadmeAreFoundBesideABuiltOrAnInstalledProgram)
{
    test::TempFolder folder;
    const ScopedVariable noOverride("ORVA_RESOURCE_DIR", nullptr);
    const std::string fallback = folder / "source/resources";
    const std::string sourceReadme = folder.WriteFile("source/README.md", "# ORVA_GUI\n");

    // An installed program: bin/ beside share/orva_gui and share/doc/orva_gui.
    test::WriteFileAt(folder / "prefix/share/orva_gui/menus.xrc", "<resource/>");
    const std::string installedReadme = folder.WriteFile("prefix/share/doc/orva_gui/README.md", "# ORVA_GUI\n");
    std::filesystem::create_directories(folder / "prefix/bin");
    EXPECT_EQ(FindResourceFolder(folder / "prefix/bin", fallback), folder / "prefix/share/orva_gui");
    EXPECT_EQ(FindReadme(folder / "prefix/bin", sourceReadme), installedReadme);

    // A program beside a "resources" folder takes that; one with neither takes the fallbacks.
    std::filesystem::create_directories(folder / "beside/resources");
    EXPECT_EQ(FindResourceFolder(folder / "beside", fallback), folder / "beside/resources");
    std::filesystem::create_directories(folder / "build");
    EXPECT_EQ(FindResourceFolder(folder / "build", fallback), fallback);
    EXPECT_EQ(FindReadme(folder / "build", sourceReadme), sourceReadme);
    EXPECT_EQ(FindReadme(folder / "build", folder / "source/none.md"), "");

    // The environment comes first.
    const ScopedVariable given("ORVA_RESOURCE_DIR", "/elsewhere/resources");
    EXPECT_EQ(FindResourceFolder(folder / "prefix/bin", fallback), "/elsewhere/resources");
}

TEST(CommandLine, TheProgramAnswersHelpAndVersionWithoutADisplay)
{
    int status = -1;
    const std::string usage = RunWithoutDisplay("--help", status);
    EXPECT_EQ(status, 0) << usage;
    EXPECT_EQ(usage.rfind("Usage: ORVA_GUI_64 [FILE]", 0), 0u) << usage;
    EXPECT_NE(usage.find("Settings: " + SettingsStore::DefaultFilePath()), std::string::npos) << usage;
    EXPECT_NE(usage.find("README: " + test::SourceDir() + "/README.md"), std::string::npos) << usage;
    EXPECT_NE(usage.find("Menus and dialogs: " + test::SourceDir() + "/resources"), std::string::npos) << usage;

    status = -1;
    EXPECT_EQ(RunWithoutDisplay("--version", status), VersionText());
    EXPECT_EQ(status, 0);

    // Beside a file name "--help" is a file: the program goes on to start its window, which
    // it cannot without a display.
    status = 0;
    EXPECT_EQ(RunWithoutDisplay("--help river.geo", status), "");
    EXPECT_NE(status, 0);
}

// A name as the command line gives it, byte for byte: UTF-8 text (a newline, a blank, a
// leading '-' or a non-ASCII letter in it) is taken as it stands; a stray byte, a cut
// sequence, an overlong or a surrogate form is no UTF-8 and is refused, its bytes shown.
TEST(CommandLine, ANameIsTakenAsItsBytesOrRefusedWhenItIsNoUtf8)
{
    struct Case {
        std::string bytes;
        std::wstring name;
        bool refused;
    } cases[] = {
        {"/p/river.geo", L"/p/river.geo", false},
        {"/p/flood\nstudy/river reach.geo", L"/p/flood\nstudy/river reach.geo", false},
        {"-river.geo", L"-river.geo", false},
        {"/p/caf\xC3\xA9.geo", L"/p/caf\u00e9.geo", false},
        {"/p/\xF0\x9F\x8C\x8A.geo", L"/p/\U0001F30A.geo", false},
        {"/p/caf\xE9.geo", L"/p/caf\\xE9.geo", true},
        {"/p/cut\xC3", L"/p/cut\\xC3", true},
        {"/p/\xC0\xAF.geo", L"/p/\\xC0\\xAF.geo", true},
        {"/p/\xED\xA0\x80.geo", L"/p/\\xED\\xA0\\x80.geo", true},
    };
    for (const Case& c : cases) {
        const CommandLineName name = NameOfArgument(c.bytes);
        EXPECT_EQ(name.name, c.name) << c.bytes;
        EXPECT_EQ(name.refusal.empty(), !c.refused) << c.bytes;
        if (!c.refused) {
            EXPECT_EQ(Narrow(name.name), c.bytes) << "the name opens another file";
        }
    }
}

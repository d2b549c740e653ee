// The program installed as a desktop user installs it (cmake --install of the test build into
// a temporary prefix), then started from there on the example under the test's display: it
// finds its menus and dialogs beside itself, not in the checkout, and opens the project.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros (None, Bool, Status) stay in this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text_reader.h"
#include "tests/support/build_paths.h"
#include "tests/support/example_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_output.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

std::string Read(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(orva::ReadWholeFile(path, text)) << path;
    return text;
}

// The names of the top-level windows of the display.
std::vector<std::string> WindowNames()
{
    std::vector<std::string> names;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return names;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned k = 0; k < count; ++k) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(display, children[k], netName, 0, 1024, False, utf8, &type, &format, &items, &after,
                                   &value) == Success &&
                value) {
                names.emplace_back(reinterpret_cast<char*>(value), items);
                XFree(value);
            }
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(display);
    return names;
}

// An environment variable set (or unset, with no value) for the test, restored afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class Installed : public testing::Test {
protected:
    void SetUp() override
    {
        int status = -1;
        const std::string output = orva::test::ToolOutput(
            "cmake --install " + Quoted(orva::test::TestBinaryDir() + "/..") + " --prefix " + Quoted(prefix) + " 2>&1",
            &status);
        ASSERT_EQ(status, 0) << output;
    }
    std::string At(const std::string& relative) const { return fs::path(prefix) / relative; }

    orva::test::TempFolder folder;
    const std::string prefix = folder / "prefix";
};

}

TEST_F(Installed, TheProgramItsResourcesItsReadmeAndItsDesktopFiles)
{
    EXPECT_TRUE(orva::IsExecutableFile(At("bin/ORVA_GUI_64")));
    // Every file the program reads at run time: the menus and dialogs and their pictures.
    const std::string resources = orva::test::SourceDir() + "/resources";
    for (const std::string& name : orva::ListFolder(resources, "", ".xrc", orva::ListKind::Files))
        EXPECT_EQ(Read(At("share/orva_gui/" + name)), Read(resources + "/" + name)) << name;
    for (const std::string& name : orva::ListFolder(resources + "/bitmaps", "", ".png", orva::ListKind::Files))
        EXPECT_TRUE(orva::IsRegularFile(At("share/orva_gui/bitmaps/" + name))) << name;
    EXPECT_TRUE(orva::IsRegularFile(At("share/doc/orva_gui/README.md")));
    EXPECT_TRUE(orva::IsRegularFile(At("share/icons/hicolor/scalable/apps/orva_gui.svg")));

    // The desktop entry starts the installed program on the chosen file, with its icon.
    const std::string entry = At("share/applications/orva_gui.desktop");
    const std::string text = Read(entry);
    for (const std::string& line :
         {std::string("Type=Application\n"), "Exec=\"" + At("bin/ORVA_GUI_64") + "\" %f\n", std::string("Icon=orva_gui\n"),
          std::string("MimeType=application/x-orva-geometry;application/x-orva-lof;application/x-orva-project;\n")})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    if (orva::test::HasTool("desktop-file-validate")) {
        int status = -1;
        const std::string said = orva::test::ToolOutput("desktop-file-validate " + Quoted(entry) + " 2>&1", &status);
        EXPECT_EQ(status, 0) << said;
        EXPECT_EQ(said, "");
    }

    // The file kinds, as the desktop's database takes them: ".geo" weighs less than the
    // default of 50, so another program's type for it wins; nothing names a default program.
    ASSERT_TRUE(orva::test::HasTool("update-mime-database")) << "shared-mime-info is not installed";
    int status = -1;
    const std::string said = orva::test::ToolOutput("update-mime-database " + Quoted(At("share/mime")) + " 2>&1", &status);
    ASSERT_EQ(status, 0) << said;
    const std::string globs = Read(At("share/mime/globs2"));
    for (const char* glob : {"10:application/x-orva-geometry:*.geo\n", "50:application/x-orva-lof:*.lof\n",
                             "50:application/x-orva-project:*.orva\n"})
        EXPECT_NE(globs.find(glob), std::string::npos) << glob << globs;
    EXPECT_FALSE(fs::exists(At("share/applications/mimeapps.list")));
    EXPECT_FALSE(fs::exists(At("share/applications/defaults.list")));
}

TEST_F(Installed, TheInstalledProgramFindsItsFilesBesideItselfAndOpensTheExample)
{
    const ScopedVariable noResources("ORVA_RESOURCE_DIR", std::nullopt);
    const ScopedVariable ownSettings("XDG_CONFIG_HOME", folder / "config");
    const std::string program = At("bin/ORVA_GUI_64");

    // Before any window: where it looks, the installed folders.
    int status = -1;
    const std::string usage = orva::test::ToolOutput("env -u DISPLAY " + Quoted(program) + " --help", &status);
    EXPECT_EQ(status, 0) << usage;
    EXPECT_NE(usage.find("Menus and dialogs: " + At("share/orva_gui") + "\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("README: " + At("share/doc/orva_gui/README.md") + "\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("Settings: " + folder / "config/orva_gui/settings.ini"), std::string::npos) << usage;

    // Started on the example's geometry, as run.sh starts it: the main window names the project.
    std::string error;
    ASSERT_TRUE(orva::MakeDirectories(folder / "work"));
    ASSERT_TRUE(orva::test::MakeExampleWithRun(folder / "work", error)) << error;
    const orva::ProcessStartResult started =
        orva::StartDetachedProcess({program, folder / "work/river_reach/river_reach.geo"}, folder.Path(),
                                   folder / "program.log");
    ASSERT_TRUE(started.started) << started.error;
    // The title names the project by its key.
    const std::string key = folder / "work/river_reach/river_reach";
    std::vector<std::string> names;
    bool opened = false;
    for (int k = 0; k < 600 && !opened && orva::IsProcessGroupAlive(started.pid); ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        names = WindowNames();
        for (const std::string& name : names)
            opened = opened || (name.rfind(key + " ", 0) == 0 && name.find("ORVA_GUI") != std::string::npos);
    }
    const bool alive = orva::IsProcessGroupAlive(started.pid);
    kill(-started.pid, SIGTERM);
    for (int k = 0; k < 200 && orva::IsProcessGroupAlive(started.pid); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(alive) << "the program ended:\n" << Read(folder / "program.log");
    std::string seen;
    for (const std::string& name : names)
        seen += "[" + name + "] ";
    EXPECT_TRUE(opened) << "windows: " << seen << "\n" << Read(folder / "program.log");
}

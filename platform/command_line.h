#pragma once
// What the program's command line asks for before any window opens, and where the program's
// own files are (its menus and dialogs, its README), found from the folder of its executable
// so that a built program and an installed one (bin/ beside share/) both find theirs.
#include <string>
#include <string_view>
#include <vector>

namespace orva {

inline constexpr const char* kProgramVersion = "1.0";

enum class StartRequest {
    Start,    // start the window; an argument is a file to open
    Help,     // print the usage and end
    Version,  // print the version and end
};

// "--help" and "--version" count only as the one argument, so that any other name, even one
// that starts with '-', is a file as it stands.
StartRequest RequestOfArguments(const std::vector<std::string>& arguments);

// A name given on the command line as the program takes it, byte for byte: a name that is
// UTF-8 text (a newline in it included) as that text; one that is not cannot be held by the
// program's paths, which are UTF-8, and is refused: `refusal` says why, and `name` shows
// its bytes readably, each stray one as "\xE9".
struct CommandLineName {
    std::wstring name;
    std::string refusal;  // empty: the name is taken
};
CommandLineName NameOfArgument(std::string_view bytes);

// Whether a name given to the program is a project file (".orva"), which opens as File >
// Open Project File opens it rather than through the geometry open.
bool IsProjectFileName(const std::string& path);

// The folders and files the usage names.
struct ProgramFiles {
    std::string settingsFile;
    std::string resourceFolder;  // empty: none found
    std::string readme;          // empty: none found
};
std::string UsageText(const ProgramFiles& files);
std::string VersionText();

// The folder of the running executable (from /proc/self/exe), or empty.
std::string ExecutableFolder();
// The program's menus and dialogs: $ORVA_RESOURCE_DIR, else "resources" beside the executable,
// else the installed "../share/orva_gui", else `fallback` (the source checkout's).
std::string FindResourceFolder(const std::string& executableFolder, const std::string& fallback);
// The README: the installed "../share/doc/orva_gui/README.md", else `fallback` when it is a
// file; else empty.
std::string FindReadme(const std::string& executableFolder, const std::string& fallback);

}

/*
 * Interprets the start arguments and locates the program's own files, keeping no state between
 * calls. A file name is checked one UTF-8 sequence at a time and comes back either converted or in
 * a readable escaped form with a refusal. The executable's folder is the starting point for
 * finding the resources and the README, and the usage text prints such paths; an empty string
 * stands for "not found" throughout.
 */
#include "platform/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/number_format.h"
#include "platform/paths.h"

namespace orva {

StartRequest RequestOfArguments(const std::vector<std::string>& arguments)
{
    // "--" followed by "--help" makes two arguments and so ends as Start, which leaves "--help"
    // usable as a file name.
    if (arguments.size() != 1)
        return StartRequest::Start;
    if (arguments[0] == "--help")
        return StartRequest::Help;
    if (arguments[0] == "--version")
        return StartRequest::Version;
    return StartRequest::Start;
}

namespace {

// The length of the UTF-8 sequence at `at`, 0 when the byte there starts none (a stray
// byte, a cut, an overlong or a surrogate form): the program's own conversion gives such a
// sequence back unchanged.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    // The high bits of the first byte give the length: 0xE9 is 1110 1001 and announces 3 bytes. A
    // continuation byte (0x80 to 0xBF) matches no pattern and gives 0.
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    const std::string_view sequence = bytes.substr(at, length);
    const std::wstring decoded = Widen(sequence);
    // Anything but exactly one decoded character is mapped to a surrogate value, which the range
    // test below refuses.
    const auto code = decoded.size() == 1 ? static_cast<char32_t>(decoded[0]) : char32_t{0xD800};
    const bool character = code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
    // The character must encode back to the very same bytes, so another spelling of it does not
    // pass.
    return character && Narrow(decoded) == sequence ? length : 0;
}

}

CommandLineName NameOfArgument(std::string_view bytes)
{
    std::string shown;
    bool utf8 = true;
    for (std::size_t at = 0; at < bytes.size();) {
        if (const std::size_t length = Utf8SequenceAt(bytes, at)) {
            shown.append(bytes.substr(at, length));
            at += length;
            continue;
        }
        char escaped[8];
        // The inner cast matters where char is signed: 0xE9 would otherwise widen to 0xFFFFFFE9
        // and print too many digits.
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(bytes[at])));
        shown += escaped;
        utf8 = false;
        // Only one byte is passed over, so the bytes after a stray one are judged afresh: "caf",
        // 0xE9, ".geo" shows as caf\xE9.geo.
        ++at;
    }
    if (utf8)
        return {Widen(bytes), {}};
    return {Widen(shown), "the name is not UTF-8 text"};
}

bool IsProjectFileName(const std::string& path)
{
    return EndsWithNoCase(path, ".orva");
}

std::string UsageText(const ProgramFiles& files)
{
    std::string text =
        "Usage: ORVA_GUI_64 [FILE]\n"
        "       ORVA_GUI_64 --help | --version\n"
        "\n"
        "The graphical pre- and post-processor of the ORVA river, flood and coast models.\n"
        "\n"
        "FILE opens as the File menu opens it:\n"
        "  NAME.geo    a project's mesh (File > Open Geometry File...)\n"
        "  NAME.lof    the project the file names (File > Open Geometry File...)\n"
        "  NAME.orva   a project file (File > Open Project File...); without a readable\n"
        "              project file the project opens from NAME.geo\n"
        "Without FILE the window opens empty.\n"
        "A FILE named \"--help\" or \"--version\" follows \"--\".\n"
        "\n"
        "  --help      print this text and end\n"
        "  --version   print the version and end\n"
        "\n"
        "Settings: " +
        files.settingsFile +
        "\n"
        "  (Recent Files, the window's layout, and \"MavotecGUI/path\": the folder of the\n"
        "  model programs that Simulation > Run Simulation... starts)\n"
        "\n"
        "Environment:\n"
        "  ORVA_INSTALL_DIR   the folder of the model programs, in place of \"MavotecGUI/path\"\n"
        "  ORVA_RESOURCE_DIR  the folder of the program's menus and dialogs, in place of the\n"
        "                     one found beside the program\n"
        "\n"
        "Menus and dialogs: " +
        (files.resourceFolder.empty() ? std::string("none found") : files.resourceFolder) +
        "\n"
        "README: " +
        (files.readme.empty() ? std::string("README.md of the program's source") : files.readme) + "\n";
    return text;
}

std::string VersionText()
{
    // Appended, not joined with +: GCC 12 takes the join for an overflow (its bug 109299).
    return std::string("ORVA_GUI (64-bit) Version ").append(kProgramVersion).append("\n");
}

std::string ExecutableFolder()
{
    std::error_code failed;
    // The error_code form reports failure without throwing; the empty result makes the two
    // searches below skip the places beside the executable.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : executable.parent_path().string();
}

std::string FindResourceFolder(const std::string& executableFolder, const std::string& fallback)
{
    // The variable wins over every other place and is returned without a check that the folder
    // exists; set but empty, it counts as unset.
    if (const char* folder = std::getenv("ORVA_RESOURCE_DIR"); folder && *folder)
        return folder;
    if (!executableFolder.empty()) {
        for (const char* relative : {"resources", "../share/orva_gui"}) {
            const std::string candidate = JoinPath(executableFolder, relative);
            // Normalizing works on the text alone: /opt/orva/bin/../share/orva_gui becomes
            // /opt/orva/share/orva_gui.
            if (IsDirectory(candidate))
                return std::filesystem::path(candidate).lexically_normal().string();
        }
    }
    return fallback;
}

std::string FindReadme(const std::string& executableFolder, const std::string& fallback)
{
    if (!executableFolder.empty()) {
        const std::string installed = JoinPath(executableFolder, "../share/doc/orva_gui/README.md");
        if (IsRegularFile(installed))
            return std::filesystem::path(installed).lexically_normal().string();
    }
    // Unlike the resource folder's fallback, this one is tested, so a non-empty result named a
    // regular file at the time of the call.
    return IsRegularFile(fallback) ? fallback : std::string();
}

}

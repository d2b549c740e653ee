// The program's entry. "--help" and "--version" are answered before the toolkit starts, so
// that they work without a display; anything else starts the window.
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>

#include "platform/command_line.h"
#include "platform/large_array.h"
#include "platform/settings.h"
#include "shell/orva_gui_app.h"

class OrvaGuiProgram : public CORVA_GUIApp {
public:
    OrvaGuiProgram() { SetResourceFallback(ORVA_SOURCE_DIR "/resources"); }
};

wxIMPLEMENT_APP_NO_MAIN(OrvaGuiProgram);

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    switch (orva::RequestOfArguments(arguments)) {
    case orva::StartRequest::Help: {
        const std::string executable = orva::ExecutableFolder();
        orva::ProgramFiles files;
        files.settingsFile = orva::SettingsStore::DefaultFilePath();
        files.resourceFolder = orva::FindResourceFolder(executable, ORVA_SOURCE_DIR "/resources");
        files.readme = orva::FindReadme(executable, ORVA_SOURCE_DIR "/README.md");
        std::fputs(orva::UsageText(files).c_str(), stdout);
        return 0;
    }
    case orva::StartRequest::Version:
        std::fputs(orva::VersionText().c_str(), stdout);
        return 0;
    case orva::StartRequest::Start:
        break;
    }
    // The allocator of the whole process, toolkit and GL library included, set before any
    // thread is made: large blocks reused from the heap, which grows 64 MB at a time.
    orva::SetAllocatorForLargeArrays();
    // The names are the program's, byte for byte: the toolkit sees none of them, so it
    // neither drops one that is not UTF-8 nor takes one for an option of its own.
    CORVA_GUIApp::SetCommandLine(arguments);
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}

#pragma once
// The outside incidents-database program of the model family. Its folder comes from the
// setting "QUELT2DMODEL3/path" (a program path three folders below the family's folder);
// the program is "Venlor/Project1.exe" there, started with an argument vector, no shell,
// in its "Venlor" folder and a new process group, and never waited for.
#include <string>

namespace orva {
class SettingsStore;
}

namespace gis {

struct IncidentsProgram {
    std::string program;        // empty when the setting gives no absolute folder
    std::string workingFolder;
};

// The setting's path cut at its last separator three times ('/' and '\\' both separate).
IncidentsProgram IncidentsProgramOf(const std::string& settingPath);

enum class IncidentsStart { kStarted, kNotInstalled, kFailed };

// kNotInstalled when the program is no executable regular file; kFailed, with the reason
// in `error`, when it could not be started.
IncidentsStart StartIncidentsDatabase(const orva::SettingsStore& settings, std::string& error);

inline constexpr const wchar_t* kIncidentsCaption = L"ORVA_GUI-File Error";
inline constexpr const wchar_t* kIncidentsNotInstalled =
    L"The incidents database was not installed or was not installed in the default directory ! \n Please install "
    L"the database or mannually open the database!";

}

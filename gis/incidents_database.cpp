#include "gis/incidents_database.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/settings.h"

namespace gis {

IncidentsProgram IncidentsProgramOf(const std::string& settingPath)
{
    std::string folder = settingPath;
    for (int cut = 0; cut < 3; ++cut) {
        const std::size_t at = folder.find_last_of("/\\");
        if (at == std::string::npos)
            return {};
        folder.resize(at);
    }
    // A relative folder would be taken from wherever the program happens to run.
    if (folder.empty() || folder[0] != '/')
        return {};
    IncidentsProgram p;
    p.workingFolder = orva::JoinPath(folder, "Venlor");
    p.program = orva::JoinPath(p.workingFolder, "Project1.exe");
    return p;
}

IncidentsStart StartIncidentsDatabase(const orva::SettingsStore& settings, std::string& error)
{
    const IncidentsProgram p = IncidentsProgramOf(settings.GetString(orva::SettingsStore::kIncidentsFolderKey));
    if (p.program.empty() || !orva::IsRegularFile(p.program) || !orva::IsExecutableFile(p.program))
        return IncidentsStart::kNotInstalled;
    const orva::ProcessStartResult started = orva::StartDetachedProcess({p.program}, p.workingFolder);
    if (!started.started) {
        error = started.error;
        return IncidentsStart::kFailed;
    }
    return IncidentsStart::kStarted;
}

}

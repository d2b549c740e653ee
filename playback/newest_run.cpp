/*
 * Picks the results to load in two steps. A scan for one kind of result parses run numbers from
 * file names and keeps the file with the latest write time; ChooseLatestRuns then compares two
 * such scans by run number, not by time. The scan also writes a status into the run table as it
 * goes.
 */
#include "playback/newest_run.h"

#include <filesystem>
#include <system_error>

#include "datastore/run_table.h"
#include "platform/number_format.h"
#include "platform/paths.h"

// For _Run-3(2).flw the digits before the bracket give 3. Reading stops at the first other
// character, so Run-( yields 0, not -1.
int RunNumberOfResultName(const std::wstring& name)
{
    const std::size_t run = name.find(L"Run-");
    if (run == std::wstring::npos)
        return -1;
    const std::size_t open = name.find(L'(', run + 4);
    if (open == std::wstring::npos)
        return -1;
    int number = 0;
    for (std::size_t k = run + 4; k < open && name[k] >= L'0' && name[k] <= L'9'; ++k) {
        // Keeps the next step within int: the largest result is 1000000009.
        if (number > 100000000)
            break;
        number = number * 10 + (name[k] - L'0');
    }
    return number;
}

NewestRunResult FindNewestRun(const std::wstring& folder, const std::wstring& projectName,
                              const std::wstring& extension, const std::wstring& skip, CRMRunSet* runs,
                              int status)
{
    NewestRunResult result;
    const std::string folderUtf8 = orva::Narrow(folder);
    std::filesystem::file_time_type newest{};
    for (const std::string& nameUtf8 :
         orva::ListFolder(folderUtf8, orva::Narrow(projectName), orva::Narrow(extension), orva::ListKind::Files)) {
        const std::wstring name = orva::Widen(nameUtf8);
        if (!skip.empty() && name.find(skip) != std::wstring::npos)
            continue;
        const int number = RunNumberOfResultName(name);
        if (number < 0)
            continue;
        const std::wstring runName = L"Run-" + std::to_wstring(number);
        result.lastRunName = runName;
        std::error_code error;
        const std::string path = orva::JoinPath(folderUtf8, nameUtf8);
        const auto time = std::filesystem::last_write_time(path, error);
        // A file whose time cannot be read is taken only when nothing was found before it, and
        // equal times keep the one listed earlier.
        if (!result.found || (!error && time > newest)) {
            result.found = true;
            result.run = number;
            result.path = orva::Widen(path);
            newest = error ? std::filesystem::file_time_type{} : time;
        }
        if (runs)
            if (CRMRun* record = runs->FindRunByName(runName))
                record->SetStatus(status);
    }
    return result;
}

// A scan that found nothing counts as run 0, so it never outranks one that found a file.
LatestRunChoice ChooseLatestRuns(const NewestRunResult& flow, const NewestRunResult& sediment)
{
    LatestRunChoice choice;
    choice.flow = flow.found && flow.run >= sediment.run;
    choice.sediment = sediment.found && sediment.run >= flow.run;
    return choice;
}

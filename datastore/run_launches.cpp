/*
 * Remembers the last launch noted for each case folder in one map and answers questions about it
 * by asking the platform whether its process group is still alive.
 */
#include "datastore/run_launches.h"

#include <filesystem>
#include <map>

#include "platform/process.h"

namespace run_launches {

namespace {

struct Launch {
    int run = 0;
    int processGroup = -1;
};

std::map<std::string, Launch>& Launches()
{
    static std::map<std::string, Launch> launches;
    return launches;
}

// The same folder written with or without a trailing separator or "." parts is one key.
std::string Key(const std::string& folder)
{
    std::string key = std::filesystem::path(folder).lexically_normal().string();
    // Normalising keeps a trailing slash: "/p/./c1/" becomes "/p/c1/" and is cut to "/p/c1" here,
    // while a lone "/" stays.
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

// The pointer leads into the map, so it must not be kept past Forget.
const Launch* Find(const std::string& caseFolder)
{
    auto it = Launches().find(Key(caseFolder));
    return it == Launches().end() ? nullptr : &it->second;
}

}

void Note(const std::string& caseFolder, int runNumber, int processGroup)
{
    // A later launch in the same folder replaces the earlier one.
    Launches()[Key(caseFolder)] = {runNumber, processGroup};
}

bool StillRunning(const std::string& caseFolder)
{
    const Launch* launch = Find(caseFolder);
    return launch && orva::IsProcessGroupAlive(launch->processGroup);
}

int EndedRun(const std::string& caseFolder)
{
    const Launch* launch = Find(caseFolder);
    return launch && !orva::IsProcessGroupAlive(launch->processGroup) ? launch->run : 0;
}

void Forget()
{
    Launches().clear();
}

}

#pragma once
// What a road's step wrote into the case folders: the hashes of every file of every case
// folder of a project (a run's copies are files of its case folder), compared before and
// after the step with orva::test::ChangedFiles.
#include <filesystem>
#include <iterator>
#include <string>

#include "tests/support/folder_hashes.h"

namespace orva::test {

// The files of every case folder of the project `stem` in `projectFolder` ("<stem>_Case-N"),
// each named with its case folder ("river_reach_Case-1/river_reach.nsg").
inline FileHashes CaseFilesOf(const std::filesystem::path& projectFolder, const std::string& stem)
{
    FileHashes hashes = HashFilesUnder(projectFolder);
    for (auto it = hashes.begin(); it != hashes.end();)
        it = it->first.rfind(stem + "_Case-", 0) == 0 && it->first.find('/') != std::string::npos ? std::next(it)
                                                                                                   : hashes.erase(it);
    return hashes;
}

}  // namespace orva::test

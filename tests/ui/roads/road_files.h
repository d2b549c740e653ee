#pragma once
// What a road's step wrote: a hash of every file under a folder (its sub-folders too), taken
// before and after the step, and the names of the files made, changed or removed between
// the two, which the road compares with the list the step may change.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_reader.h"

namespace orva::test {

using FileHashes = std::map<std::string, std::uint64_t>;

// FNV-1a over the file's bytes: a change of any byte shows.
inline std::uint64_t HashOf(std::string_view bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Every regular file under `folder`, by its path relative to `base` ('/' separated).
inline void AddFileHashes(const std::filesystem::path& folder, const std::filesystem::path& base, FileHashes& hashes)
{
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        std::string text;
        orva::ReadWholeFile(it->path().string(), text);
        hashes[std::filesystem::relative(it->path(), base).generic_string()] = HashOf(text);
    }
}

// The files of one folder, named relative to it.
inline FileHashes FilesOf(const std::filesystem::path& folder)
{
    FileHashes hashes;
    AddFileHashes(folder, folder, hashes);
    return hashes;
}

// The files of every case folder of the project `stem` in `projectFolder` ("<stem>_Case-N"),
// each named with its case folder ("river_reach_Case-1/river_reach.nsg"); a run's copies
// are files of its case folder.
inline FileHashes CaseFilesOf(const std::filesystem::path& projectFolder, const std::string& stem)
{
    FileHashes hashes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(projectFolder, ec))
        if (entry.is_directory() && entry.path().filename().string().rfind(stem + "_Case-", 0) == 0)
            AddFileHashes(entry.path(), projectFolder, hashes);
    return hashes;
}

// The names of the files made, changed or removed between two readings, sorted; a removed
// one carries " (removed)".
inline std::vector<std::string> Changed(const FileHashes& before, const FileHashes& after)
{
    std::vector<std::string> names;
    for (const auto& [name, hash] : after)
        if (!before.count(name) || before.at(name) != hash)
            names.push_back(name);
    for (const auto& [name, hash] : before)
        if (!after.count(name))
            names.push_back(name + " (removed)");
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace orva::test

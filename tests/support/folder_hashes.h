#pragma once
// What a step changed on disk: every regular file under a folder (a project with its case
// folders and the run copies in them) read and hashed, so that a test can compare the set
// of files a step made, changed or removed with the list it expects.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orva::test {

// Paths relative to the folder read, with '/' between their parts.
using FileHashes = std::map<std::string, std::uint64_t>;

// Every regular file under `root`, at any depth, with a hash of its size and bytes.
FileHashes HashFilesUnder(const std::filesystem::path& root);

// The files made or changed between two readings, and the removed ones as
// "<path> (removed)", sorted.
std::vector<std::string> ChangedFiles(const FileHashes& before, const FileHashes& after);

}  // namespace orva::test

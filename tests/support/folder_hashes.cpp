/*
 * Takes a hash of the regular files under a folder and compares two such readings by name.
 * Contents alone decide, so a file rewritten with the same bytes does not count as changed.
 */
#include "tests/support/folder_hashes.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace orva::test {

namespace {

// FNV-1a over the file's bytes, then its size.
std::uint64_t HashOfFile(const std::filesystem::path& path)
{
    std::uint64_t hash = 14695981039346656037ull;
    std::ifstream in(path, std::ios::binary);
    char buffer[1 << 16];
    std::uint64_t size = 0;
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and puts the stream in a failed state, but gcount
        // still tells how many bytes arrived, so they are hashed before the loop ends.
        const std::streamsize got = in.gcount();
        for (std::streamsize k = 0; k < got; ++k) {
            hash ^= static_cast<unsigned char>(buffer[k]);
            hash *= 1099511628211ull;
        }
        size += static_cast<std::uint64_t>(got);
    }
    return hash ^ (size * 0x9e3779b97f4a7c15ull);
}

}

FileHashes HashFilesUnder(const std::filesystem::path& root)
{
    FileHashes hashes;
    std::error_code ec;
    // The error_code forms keep the walk from throwing; a root that cannot be opened gives an
    // empty map.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        hashes[std::filesystem::relative(it->path(), root, ec).generic_string()] = HashOfFile(it->path());
    }
    return hashes;
}

std::vector<std::string> ChangedFiles(const FileHashes& before, const FileHashes& after)
{
    std::vector<std::string> names;
    for (const auto& [name, hash] : after)
        if (auto old = before.find(name); old == before.end() || old->second != hash)
            names.push_back(name);
    for (const auto& [name, hash] : before)
        if (!after.count(name))
            names.push_back(name + " (removed)");
    // The removed names were added after the others, so the joined list needs sorting: {a:1, b:2}
    // against {a:3, c:4} gives a, b (removed), c.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace orva::test

/*
 * Builds the obstacles a reader test puts where a regular file belongs. MakeSpecialFile picks its
 * branch by the text of `what`, so a label changed in a list must change there too.
 */
#include "tests/support/special_files.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

namespace orva::test {

const std::vector<SpecialFile>& SpecialFileKinds()
{
    static const std::vector<SpecialFile> kinds{
        {"a folder", "Is a directory"},
        {"a FIFO", "not a regular file"},
        {"a device", "not a regular file"},
    };
    return kinds;
}

const std::vector<SpecialFile>& UnopenableFileKinds()
{
    // Starts from a copy of the first list, so a kind added there also appears here.
    static const std::vector<SpecialFile> kinds = [] {
        std::vector<SpecialFile> all = SpecialFileKinds();
        all.push_back({"a symbolic-link loop", "Too many levels of symbolic links"});
        all.push_back({"a missing file", "No such file or directory"});
        all.push_back({"a name too long", "File name too long"});
        return all;
    }();
    return kinds;
}

std::string MakeSpecialFile(const std::string& path, const SpecialFile& kind)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Removes a symbolic link itself, not its target, so an earlier link to /dev/zero goes without
    // touching the device.
    fs::remove_all(path, ignored);
    const std::string what = kind.what;
    if (what == "a folder")
        fs::create_directories(path);
    else if (what == "a FIFO")
        ::mkfifo(path.c_str(), 0644);
    else if (what == "a device")
        fs::create_symlink("/dev/zero", path);  // a read of it never ends
    else if (what == "a symbolic-link loop")
        fs::create_symlink(fs::path(path).filename(), path);
    else if (what == "a name too long") {
        const fs::path p(path);
        // Nothing is created: "dir/a.flw" gives "dir/" with 300 n's and ".flw", past the usual
        // limit of 255 bytes.
        return (p.parent_path() / (std::string(300, 'n') + p.extension().string())).string();
    }
    // "a missing file" matches no branch, so the removal above is all it needs.
    return path;
}

}

/*
 * Puts several ways of saving a file behind one signature, so that a test can run the same checks
 * over each. Every entry brings its route's own way of reporting failure down to one string, which
 * is empty on success.
 */
#include "tests/support/atomic_saves.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/atomic_file.h"
#include "tests/support/temp_folder.h"

namespace orva::test {

// The table is built at the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<AtomicSave>& AtomicSaves()
{
    namespace fs = std::filesystem;
    static const std::vector<AtomicSave> saves{
        {"the whole-content save",
         [](const std::string& p, const std::string& content) {
             std::string reason;
             WriteFileAtomically(p, content, nullptr, &reason);
             return reason;
         }},
        {"the save in pieces",
         [](const std::string& p, const std::string& content) {
             AtomicFileWriter w(p);
             const std::size_t half = content.size() / 2;
             // The chain stops at the first failure, so Commit is not reached after a failed
             // Write. Content of 5 bytes goes in pieces of 2 and 3.
             return w.Write(content.substr(0, half)) && w.Write(content.substr(half)) && w.Commit() ? std::string()
                                                                                                   : w.Reason();
         }},
        {"the copy",
         [](const std::string& p, const std::string& content) {
             // The source lies in a folder of its own, so the target's folder holds only what the save leaves.
             TempFolder sources;
             const std::string source = sources.WriteFile("source", content);
             std::string reason;
             CopyFileAtomically(source, p, &reason);
             return reason;
         }},
        {"a library's temporary file",
         [](const std::string& p, const std::string& content) {
             std::string temp, error, reason;
             const int fd = CreateTempFileBeside(p, temp, error);
             if (fd < 0)
                 return std::string(std::strerror(errno));
             // A short write counts as a failure too, and then the rename is not tried.
             const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
             ::close(fd);
             if (written && RenameDurably(temp, p, &reason))
                 return std::string();
             // Reached when the write or the rename failed: the temporary file is removed so that
             // it does not stay beside the target.
             fs::remove(temp);
             return written ? reason : std::string("the temporary file was not written");
         }},
    };
    return saves;
}

}  // namespace orva::test

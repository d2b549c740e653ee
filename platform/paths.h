#pragma once
// Path handling. The native separator is '/', but every path read from a file or typed
// by a user may also use '\\' (projects written on Windows), so the splitting helpers
// accept both. Folder listing compares literal prefixes and suffixes case-insensitively,
// never a pattern built from user text.
#include <string>
#include <string_view>
#include <vector>

namespace orva {

inline constexpr char kPathSeparator = '/';

bool IsPathSeparator(char c);
// Converts every '\\' to '/'.
std::string NormalizeSeparators(std::string_view path);
std::wstring NormalizeSeparators(std::wstring_view path);
// a + '/' + b, without doubling a separator; b absolute is returned as it is.
std::string JoinPath(std::string_view folder, std::string_view name);
// Folder part (before the last separator of either kind) and name part (after it).
std::string ParentFolder(std::string_view path);
std::string FileNamePart(std::string_view path);
// Extension with its dot (".geo"), or empty.
std::string Extension(std::string_view path);
std::string WithoutExtension(std::string_view path);
// Resolves a path stored in a data file: separators normalised, and a relative path
// taken against `baseFolder`.
std::string ResolveAgainst(std::string_view baseFolder, std::string_view storedPath);

bool PathExists(const std::string& path);
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsExecutableFile(const std::string& path);
// False when `path` is no folder afterwards, with the system's reason in `reason` (optional).
bool MakeDirectories(const std::string& path, std::string* reason = nullptr);
bool RemoveFile(const std::string& path);
bool RenamePath(const std::string& from, const std::string& to);
// Without `overwrite` an existing `to` is left alone (false); `to` is written whole through a
// temporary file (CopyFileAtomically), never in place, so a copy that fails leaves nothing.
// False on failure, with the system's reason in `reason` (optional).
bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite, std::string* reason = nullptr);
long long FileSize(const std::string& path);  // -1 when missing
// A file's size, modification time and identity (device and inode), to tell whether someone
// else has written it since it was last read or written here: a rewrite through a temporary
// file and a rename makes a new inode, so one of the same size within one tick of a coarse
// clock (or with its time set back) is still told apart. A missing file has size -1.
struct FileStamp {
    long long size = -1;
    long long modifiedNs = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOfFile(const std::string& path);
// The same of a file open at `descriptor` (what a reader opened is what it read).
FileStamp StampOfDescriptor(int descriptor);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Files: regular files alone (a FIFO or a device is no file the program reads), through a
// symbolic link too.
enum class ListKind { Files, Folders, Both };
// Names (not paths) in `folder` that start with `prefix` and end with `suffix`,
// compared case-insensitively, sorted by name. An unreadable folder gives an empty list.
std::vector<std::string> ListFolder(const std::string& folder, std::string_view prefix = {},
                                    std::string_view suffix = {}, ListKind kind = ListKind::Both);

// Matches a name against a pattern with '*' and '?', case-insensitively; for paths that
// the program itself composes with wildcards (never for text a user typed).
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The user's home folder ($HOME), else the temporary folder.
std::string HomeFolder();
// The user's configuration folder ($XDG_CONFIG_HOME or ~/.config) joined with `app`.
std::string UserConfigFolder(std::string_view app);
std::string TempFolder();

}

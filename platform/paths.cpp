/*
 * Splits, joins and compares path strings as text alone, then asks the file system about the
 * results through calls that report errors as return values. Splitting rests on one search for the
 * last '/' or '\\', and ResolveAgainst builds on it after turning every separator into '/'. The
 * case-insensitive tests share one byte-wise fold, which the folder listing and the wildcard match
 * use too. Renames are told to the file guard when one is set, and copies go through
 * CopyFileAtomically.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <cerrno>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/file_guard.h"

namespace orva {

namespace fs = std::filesystem;

namespace {

// The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
// Folding goes byte by byte, so multi-byte UTF-8 letters are not folded as letters.
char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::size_t LastSeparator(std::string_view path)
{
    return path.find_last_of("/\\");
}

}

bool IsPathSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string NormalizeSeparators(std::string_view path)
{
    std::string s(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::wstring NormalizeSeparators(std::wstring_view path)
{
    std::wstring s(path);
    std::replace(s.begin(), s.end(), L'\\', L'/');
    return s;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    if (folder.empty())
        return std::string(name);
    // An absolute name wins over the folder: "/a" and "/b/c" give "/b/c". Only '/' counts here;
    // leading backslashes are stripped further down.
    if (!name.empty() && name.front() == '/')
        return std::string(name);
    std::string s(folder);
    if (!IsPathSeparator(s.back()))
        s += kPathSeparator;
    while (!name.empty() && IsPathSeparator(name.front()))
        name.remove_prefix(1);
    s += name;
    return s;
}

std::string ParentFolder(std::string_view path)
{
    std::size_t p = LastSeparator(path);
    if (p == std::string_view::npos)
        return {};
    // The root keeps its separator: "/a" gives "/", since an empty result would mean there is no
    // folder part.
    if (p == 0)
        return "/";
    return std::string(path.substr(0, p));
}

std::string FileNamePart(std::string_view path)
{
    std::size_t p = LastSeparator(path);
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string Extension(std::string_view path)
{
    std::string name = FileNamePart(path);
    std::size_t dot = name.find_last_of('.');
    // A dot that opens the name marks a hidden file, not an extension: ".rc" gives nothing, while
    // "a.tar.gz" gives ".gz".
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot);
}

std::string WithoutExtension(std::string_view path)
{
    std::size_t sep = LastSeparator(path);
    std::size_t dot = path.find_last_of('.');
    // The dot must lie in the name and not open it. In "d.v2/file" the dot at 1 comes before the
    // separator at 4, and in "d/.rc" the dot at 2 is sep + 1, so both come back whole.
    if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep) ||
        dot == (sep == std::string_view::npos ? 0 : sep + 1))
        return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string ResolveAgainst(std::string_view baseFolder, std::string_view storedPath)
{
    // Normalising first lets the tests below look for '/' alone: "sub\\a.geo" against "/p" gives
    // "/p/sub/a.geo", and "C:\\x\\a.geo" gives "/p/a.geo".
    std::string p = NormalizeSeparators(storedPath);
    // A Windows drive path ("C:/...") cannot be resolved here; keep only its name so the
    // file is looked for in the base folder.
    if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':')
        return JoinPath(baseFolder, FileNamePart(p));
    if (!p.empty() && p.front() == '/')
        return p;
    return JoinPath(baseFolder, p);
}

bool PathExists(const std::string& path)
{
    // The error code overload keeps a failed query from throwing; it then counts as absent. Links
    // are followed, so a dangling one does not exist here.
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsDirectory(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsExecutableFile(const std::string& path)
{
    // The kind is checked first because a folder's execute bit means it can be searched, and
    // access would accept it.
    return IsRegularFile(path) && access(path.c_str(), X_OK) == 0;
}

bool MakeDirectories(const std::string& path, std::string* reason)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    // Success is judged by the folder being there, not by the call's return value, which is false
    // for a folder that already existed.
    if (IsDirectory(path))
        return true;
    if (reason)
        *reason = ec ? ec.message() : std::generic_category().message(ENOTDIR);
    return false;
}

bool RemoveFile(const std::string& path)
{
    // fs::remove would also delete an empty folder, so anything but a regular file is refused
    // first. For a link to a regular file, the link itself is removed.
    if (!IsRegularFile(path))
        return false;
    std::error_code ec;
    return fs::remove(path, ec);
}

bool RenamePath(const std::string& from, const std::string& to)
{
    std::error_code ec;
    // An existing file at the new name is replaced without asking; a caller who wants to keep it
    // must check before.
    fs::rename(from, to, ec);
    if (ec)
        return false;
    // The file under its new name is the program's own, as a file it wrote.
    if (IFileGuard* guard = FileGuard())
        guard->Replaced(to);
    return true;
}

bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite, std::string* reason)
{
    struct stat info {};
    // lstat looks at the name itself, so even a dangling link at the target counts as existing.
    if (!overwrite && ::lstat(to.c_str(), &info) == 0) {
        if (reason)
            *reason = std::generic_category().message(EEXIST);
        return false;
    }
    return CopyFileAtomically(from, to, reason);
}

long long FileSize(const std::string& path)
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(size);
}

namespace {

FileStamp StampOf(const struct stat& info)
{
    // Anything but a regular file gets the default stamp, size -1, and so compares equal to a
    // missing file.
    if (!S_ISREG(info.st_mode))
        return {};
    // Seconds are widened before scaling to nanoseconds: 1 s and 500000000 ns give 1500000000.
    return {static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
            static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

}

FileStamp StampOfFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? StampOf(info) : FileStamp{};
}

FileStamp StampOfDescriptor(int descriptor)
{
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 ? StampOf(info) : FileStamp{};
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // Equal lengths are what allow the loop to index both views with one counter.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // The size test must come first: with a shorter text the subtraction would wrap and substr
    // would throw.
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::vector<std::string> ListFolder(const std::string& folder, std::string_view prefix, std::string_view suffix,
                                    ListKind kind)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
    if (ec)
        return names;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        // Prefix and suffix may not share characters: "case" and "se1" both fit "case1", but its 5
        // characters are fewer than 7, so it is skipped.
        if (name.size() < prefix.size() + suffix.size())
            continue;
        if (!StartsWithNoCase(name, prefix) || !EndsWithNoCase(name, suffix))
            continue;
        std::error_code typeError;
        const bool isDir = entry.is_directory(typeError);
        // An entry whose type cannot be read is neither file nor folder, so it appears only under
        // ListKind::Both.
        if ((kind == ListKind::Files && !entry.is_regular_file(typeError)) || (kind == ListKind::Folders && !isDir))
            continue;
        names.push_back(std::move(name));
    }
    // Directory order is unspecified, so sorting makes the result repeatable. It compares bytes
    // with case: "B" comes before "a", and "case10" before "case2".
    std::sort(names.begin(), names.end());
    return names;
}

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    // Iterative matching with one backtrack point: linear in practice, no recursion.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching resumes after it.
            // For "a*c" and "abcc" the star first takes nothing, then "b", then "bc", after which
            // the final "c" ends both.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so leftover stars match nothing; any other leftover character makes the
    // match fail.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // A variable set to an empty string counts as unset, as in UserConfigFolder.
    return home && *home ? std::string(home) : TempFolder();
}

std::string UserConfigFolder(std::string_view app)
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = JoinPath(home, ".config");
    else
        base = TempFolder();
    return JoinPath(base, app);
}

std::string TempFolder()
{
    std::error_code ec;
    auto p = fs::temp_directory_path(ec);
    // The library call fails when the folder named by the environment is not a folder, hence the
    // fixed fallback.
    return ec ? std::string("/tmp") : p.string();
}

}

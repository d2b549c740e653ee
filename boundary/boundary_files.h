#pragma once
// Where a case's boundary files lie and how a series-file name kept in ".nsg" is turned
// into a file to open: a bare name lies in the case folder, a name with a separator is
// used only when it leads to a file inside the project folder. Names are taken literally
// (no wildcards).
#include <string>
#include <string_view>
#include <vector>

class CFFOrva2d_eem;

namespace boundary {

inline constexpr const wchar_t* kFileNotFound = L"**File Not Found**";

struct CaseFolders {
    std::string caseFolder;     // project key, "_" and the case name
    std::string projectFolder;  // the folder of the project key
    std::string baseName;       // the project's base name, the stem of every case file
    std::string CaseFile(const std::string& suffix) const;
};

CaseFolders FoldersOf(const CFFOrva2d_eem& manager);

// True when `path` names something inside `folder` (after resolving "..", "." and
// symbolic links of the parts that exist).
bool IsInsideFolder(const std::string& folder, const std::string& path);
// True when the two paths name the same existing file.
bool SameFile(const std::string& a, const std::string& b);

// The file to open for a stored series name, or empty when the name leads nowhere allowed
// or to no regular file.
std::string SeriesFilePath(const CaseFolders& folders, const std::wstring& storedName);

// Copies through a temporary file, so a failed copy leaves the target as it was; a copy
// of a file onto itself changes nothing and succeeds.
bool CopyFileSafely(const std::string& from, const std::string& to);

// The name of a series file copied for a string: the side word ("Inlet" kind 1, "Outlet"
// kind 2, "Coast" otherwise) and the string's 1-based line and range, without extension;
// empty for a string along neither kind of line.
std::wstring SeriesCopyName(int i1, int i2, int j1, int j2, int kind);
// The name a stored series name takes when its string's range changed (a grid line was
// inserted or deleted across it): the copy name of the range it has now, with the stored
// extension, when `stored` is a copy name of the string's side made for another range;
// empty when the name stays (a name the user gave, a path, or the range's own name).
std::wstring FollowedSeriesName(const std::wstring& stored, int i1, int i2, int j1, int j2, int kind);

// The endings, after the project's base name, of the model inputs compiled from ".nsg"
// (".bnd", ".hyd", ...): every write of ".nsg" makes them anew.
const std::vector<std::string_view>& CompiledInputSuffixes();

}

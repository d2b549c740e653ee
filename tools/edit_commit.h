#pragma once
// Writing the edited case into its files: into the current case folder (with or without the
// results that a changed mesh size makes stale) or into a new case beside it.
//
// A commit stops at the first write that fails and says which file it was: the edit
// records, the in-memory case and every result stay, so nothing is lost and the user can
// try again. Every file goes through the atomic writer, so a failed file keeps its old
// content. A new-case commit writes one complete set of files, whichever command asked.
#include <functional>
#include <string>
#include <vector>

#include "tools/index_shift.h"

class CFFOrva2d_eem;
class CGlobalData;

namespace edit_commit {

struct Paths {
    std::wstring projectName;  // the project file name without folder and extension
    std::wstring caseFolder;   // key + "_" + case
    std::wstring stem;         // the current case stem S
    int newCase = 0;           // N, the number of the new case
    std::wstring newFolder;    // D, beside the project file
    std::wstring newStem;      // T
};
Paths MakePaths(const std::wstring& projectKey, const std::wstring& caseName, int caseCount);

// The results a changed mesh size makes stale, by the plain substring tests on a file name.
bool IsResultFileName(const std::string& name);
// Deletes the stale results of the current case: the case folder is listed literally and
// only regular files (no link is followed) named by the project name and then "." or "_"
// are taken; `keep` (a file name) survives. Returns the names deleted.
std::vector<std::string> DeleteResults(const std::wstring& caseFolder, const std::wstring& projectName,
                                       const std::string& keep);

enum class Target {
    CurrentCase,         // the mesh size is unchanged: the results stay
    CurrentCaseResized,  // the mesh size changed: the results will be deleted
    NewCase,
};

// The loaded results a commit writes out again.
struct LoadedResults {
    std::wstring flowResultPath;      // empty: none loaded
    std::wstring sedimentResultPath;  // empty: none loaded
};

// Result writers of the result subsystems, by the path to write (replaceable in tests); a
// step whose writer is empty is left out.
struct ResultWriters {
    std::function<bool(CFFOrva2d_eem&, const std::wstring& path)> saveFlow3DResults;
    std::function<bool(CFFOrva2d_eem&, const std::wstring& path)> saveWaterQualityResults;
    std::function<bool(CFFOrva2d_eem&, const std::wstring& path)> saveChemicalResults;
    std::function<bool(CFFOrva2d_eem&, const std::wstring& path)> saveCohesiveResults;
};
ResultWriters& InstalledResultWriters();

// The manager's current mesh and fields (and their I and J counts) made those of data set 0
// under the project key as they are now; false when the case has none. The edits and their
// Undo change the mesh's size: a commit takes it before it writes, and again once the
// current case is back at what it saved, so that the case's readers fit the mesh.
bool TakeCaseMesh(CFFOrva2d_eem& manager, const CGlobalData& g);

// Writes the edited case (mesh, fields and node strings of data set 0 under the project key)
// into the current case or the new case folder, which it makes. True when every file was
// written; otherwise one message names the file that failed, and a new case folder made
// here is removed again.
// `lineEdits` are the size changes the edits made (CEditHistory::LineEditsInForce): the
// files of node indices that are not written from memory (".sel") are carried over by them.
// `savedEdits` is the number of edits a new case's run table records as its own.
bool WriteCase(CFFOrva2d_eem& manager, const CGlobalData& g, const Paths& paths, Target target,
               const LoadedResults& loaded, const std::vector<GridLineEdit>& lineEdits = {}, int savedEdits = 0);

// The caption of the commit's questions and of its failure message.
inline constexpr wchar_t kCaption[] = L"ORVA-GUI-Save Changes";

}

#pragma once
// The one road every write of the program takes to replace a file, and the bounds of each
// action of the user: a guard installed here (the data side's guard of the loaded case's
// files) is asked before a file is replaced or a program started, told when a file was
// replaced, and told when the action that wrote ends. Without a guard everything goes on.
#include <string>
#include <string_view>

namespace orva {

class IFileGuard {
public:
    virtual ~IFileGuard() = default;
    // Before `temp`, written whole, replaces `path`: empty to go on, else why not (the write
    // then fails with that reason, and the temporary file goes).
    virtual std::string MayReplace(const std::string& path, const std::string& temp) = 0;
    // `path` was just replaced or made by this program.
    virtual void Replaced(const std::string& path) = 0;
    // Before a program is started in `folder`: empty to go on, else why not.
    virtual std::string MayStartIn(const std::string& folder) = 0;
    // The user's action at `depth` (1 the outermost) ended.
    virtual void ActionEnded(int depth) = 0;
};

// The guard in force (null: none); the one installed stays the caller's.
void SetFileGuard(IFileGuard* guard);
IFileGuard* FileGuard();

// The reason a write or a start fails with after the user said not to make it: the user
// knows, so a box that would tell of the failure is not shown (ShowMessage).
extern const char kDeclinedReason[];
bool TellsOfDeclinedWrite(std::wstring_view text);

// One action of the user (the run of one event handler): what a guard asked during it holds
// for the rest of it. Actions nest (a button of a dialog a command opened); only the
// program's event dispatch makes them.
class UserAction {
public:
    UserAction();
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;
    // 0 outside any action.
    static int Depth();
};

// While one lives on this thread, the files written hold no node of any mesh (parameters,
// the case's run table): a guard of a mesh's files lets them be written whatever mesh the
// window holds.
class MeshFreeWrites {
public:
    MeshFreeWrites();
    ~MeshFreeWrites();
    MeshFreeWrites(const MeshFreeWrites&) = delete;
    MeshFreeWrites& operator=(const MeshFreeWrites&) = delete;
    static bool Active();
};

// Whether two regular files hold the same bytes, read past any guard (a comparison is no
// read of the window's).
bool SameFileContent(const std::string& a, const std::string& b);

}

#pragma once
// The guard of the loaded case's files, on the one road every write of the program takes
// (orva::IFileGuard) and at every read (the read hook): whatever command writes a file of
// the case, a file another program changed since this window read or wrote it is replaced
// only when the user says so, asked once for the user's action; and a file naming the nodes
// of the mesh (strings, structures, discharges, monitor points, windows, the run's inputs)
// is written, and a model run, only while the mesh on disk is the one the window holds.
// A No, or a Yes to reading the case again, writes nothing for the rest of the action, and
// what the action had written is put back; the case is read again when the action ends.
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_guard.h"
#include "platform/folder_snapshot.h"
#include "platform/paths.h"

class CFFOrva2d_eem;
enum class CaseFilesCheck;
enum class AfterKeepingTheirs;

class CCaseFileGuard final : public orva::IFileGuard {
public:
    explicit CCaseFileGuard(CFFOrva2d_eem& manager) : m_manager(manager) {}
    ~CCaseFileGuard() override;
    CCaseFileGuard(const CCaseFileGuard&) = delete;
    CCaseFileGuard& operator=(const CCaseFileGuard&) = delete;

    // The window now holds the mesh of `path`, just read whole: its case's files are the
    // ones guarded from here on, and the guard is the one in force.
    void HoldMesh(const std::wstring& path);
    // The check a command makes itself before it changes what the window holds (see
    // CFFOrva2d_eem::CheckCaseFiles).
    CaseFilesCheck Check(const std::vector<std::wstring>& paths, AfterKeepingTheirs after);

    std::string MayReplace(const std::string& path, const std::string& temp) override;
    void Replaced(const std::string& path) override;
    std::string MayStartIn(const std::string& folder) override;
    void ActionEnded(int depth) override;

private:
    // What the user said during one action, and the files it replaced (kept until it ends,
    // so that a declined action puts them back) with this window's stamps of them before.
    struct Level {
        std::map<std::string, orva::FileStamp> accepted;  // to be replaced, as they were when asked
        bool declined = false;      // nothing more is written in this action
        bool meshDeclined = false;  // nothing naming the mesh's nodes is written in this action
        orva::KeptFiles kept;
        std::map<std::string, std::pair<bool, orva::FileStamp>> seenBefore;
    };

    static void OnRead(const std::string& path, int descriptor);
    void Install();
    bool OnMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    // The level of the action in force (depth 0: one of its own for each question).
    Level& Current();
    bool NamesNodes(const std::string& key) const;
    bool AcceptedNow(const std::string& key) const;
    bool ChangedOutside(const std::string& key) const;
    void AcceptEveryChange();
    // Empty while the mesh on disk is the one held (or the action replaces it); else the
    // refusal, after the question when it was not asked in this action.
    std::string MeshRefusal();
    bool AskToReplace(const std::string& key);
    void KeepForUndo(Level& level, const std::string& key);
    void PutBack(Level& level);
    CaseFilesCheck CheckNow(const std::vector<std::wstring>& paths, AfterKeepingTheirs after);
    void ReadAgainWhenDone(bool wholeCase);
    void ReadAgainNow();
    bool EditsUnsaved() const;

    CFFOrva2d_eem& m_manager;
    std::thread::id m_mainThread;
    std::vector<Level> m_levels;  // by depth - 1
    Level m_outside;
    bool m_readCaseAgain = false;
    bool m_readFilesAgain = false;
    std::wstring m_afterReadingAgain;  // the status text once the case is read again
};

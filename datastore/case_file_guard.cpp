#include "datastore/case_file_guard.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/regular_file.h"
#include "platform/seams.h"

namespace {

// The guard the read hook tells, under a lock: a helper thread's read never reaches a guard
// that has gone.
std::mutex g_readersLock;
CCaseFileGuard* g_reading = nullptr;

const wchar_t* const kQuestionCaption = L"ORVA-GUI-Question";

std::wstring Wide(const std::string& key)
{
    return orva::Widen(key);
}

}

CCaseFileGuard::~CCaseFileGuard()
{
    if (orva::FileGuard() == this)
        orva::SetFileGuard(nullptr);
    const std::lock_guard<std::mutex> lock(g_readersLock);
    if (g_reading == this)
        g_reading = nullptr;
}

void CCaseFileGuard::Install()
{
    m_mainThread = std::this_thread::get_id();
    orva::SetFileGuard(this);
    {
        const std::lock_guard<std::mutex> lock(g_readersLock);
        g_reading = this;
    }
    orva::SetReadHook(&CCaseFileGuard::OnRead);
}

void CCaseFileGuard::OnRead(const std::string& path, int descriptor)
{
    const std::lock_guard<std::mutex> lock(g_readersLock);
    if (!g_reading)
        return;
    CCaseFileStamps& stamps = g_reading->m_manager.m_caseFileStamps;
    const std::string key = CCaseFileStamps::Key(path);
    // The mesh's stamp is the one it was loaded with: a look at the file is no load of it.
    if (!stamps.InCase(key) || key == stamps.MeshKey())
        return;
    if (descriptor >= 0)
        stamps.Seen(key, orva::StampOfDescriptor(descriptor));
    else if (struct stat info {}; ::lstat(key.c_str(), &info) != 0 && errno == ENOENT)
        stamps.Seen(key, orva::FileStamp{});  // looked for and not there: a file made since is another's
}

void CCaseFileGuard::HoldMesh(const std::wstring& path)
{
    const std::string key = CCaseFileStamps::Key(path);
    m_manager.m_caseFileStamps.Watch(key);
    m_manager.m_caseFileStamps.Seen(key);
    Install();
}

CCaseFileGuard::Level& CCaseFileGuard::Current()
{
    const int depth = orva::UserAction::Depth();
    if (depth <= 0)
        return m_outside;
    if (m_levels.size() < static_cast<std::size_t>(depth))
        m_levels.resize(static_cast<std::size_t>(depth));
    return m_levels[static_cast<std::size_t>(depth) - 1];
}

bool CCaseFileGuard::NamesNodes(const std::string& key) const
{
    const CCaseFileStamps& stamps = m_manager.m_caseFileStamps;
    const std::string mesh = stamps.MeshKey();
    if (mesh.empty() || key == mesh || orva::MeshFreeWrites::Active() || !stamps.InCase(key))
        return false;
    // The case's own files are named by the mesh file's stem.
    const std::string stem = orva::FileNamePart(mesh.substr(0, mesh.rfind('.')));
    return orva::FileNamePart(key).compare(0, stem.size(), stem) == 0;
}

bool CCaseFileGuard::AcceptedNow(const std::string& key) const
{
    const orva::FileStamp now = orva::StampOfFile(key);
    auto accepts = [&](const Level& level) {
        const auto it = level.accepted.find(key);
        return it != level.accepted.end() && it->second == now;
    };
    return accepts(m_outside) || std::any_of(m_levels.begin(), m_levels.end(), accepts);
}

bool CCaseFileGuard::ChangedOutside(const std::string& key) const
{
    return m_manager.m_caseFileStamps.ChangedOutside(key) && !AcceptedNow(key);
}

void CCaseFileGuard::AcceptEveryChange()
{
    // One question for the action: its Yes takes every file changed outside by now.
    const std::vector<std::string> changed = m_manager.m_caseFileStamps.AllChangedOutside();
    Level& level = Current();
    for (const std::string& key : changed)
        level.accepted[key] = orva::StampOfFile(key);
}

bool CCaseFileGuard::EditsUnsaved() const
{
    return m_manager.m_editsUnsaved && m_manager.m_editsUnsaved();
}

std::string CCaseFileGuard::MeshRefusal()
{
    const std::string mesh = m_manager.m_caseFileStamps.MeshKey();
    if (mesh.empty())
        return {};
    auto declined = [](const Level& level) { return level.meshDeclined; };
    if (Current().meshDeclined || std::any_of(m_levels.begin(), m_levels.end(), declined))
        return orva::kDeclinedReason;
    // Held, or being replaced by this window's own in this action.
    orva::FileStamp held;
    const bool kept = m_manager.m_caseFileStamps.Kept(mesh, held);
    if (!kept || orva::StampOfFile(mesh) == held || AcceptedNow(mesh))
        return {};
    const bool edits = EditsUnsaved();
    const std::wstring caseName = g_pGlobalData ? g_pGlobalData->m_caseName : std::wstring();
    const bool again = orva::ShowMessage(orva::MeshChangedOutsideQuestion(Wide(mesh), edits ? caseName : std::wstring()),
                                         kQuestionCaption, orva::MessageIcon::Question,
                                         orva::MessageButtons::YesNoDefaultNo) == orva::kAnswerYes;
    Level& level = Current();
    level.meshDeclined = level.declined = true;
    if (again) {
        m_afterReadingAgain = L"Read again: " + Wide(mesh) + L" was changed by another program; nothing was written.";
        ReadAgainWhenDone(true);
    } else {
        CProgressBar::ShowStatusPastWork(L"Nothing written: " + Wide(mesh) + L" was changed by another program" +
                                         (edits ? L"; the edits stay unsaved." : L"; the window keeps the mesh it read."));
    }
    return orva::kDeclinedReason;
}

bool CCaseFileGuard::AskToReplace(const std::string& key)
{
    const bool replace = orva::ShowMessage(orva::ChangedOutsideQuestion(L"The file " + Wide(key)), kQuestionCaption,
                                           orva::MessageIcon::Question,
                                           orva::MessageButtons::YesNoDefaultNo) == orva::kAnswerYes;
    if (replace)
        AcceptEveryChange();
    else
        Current().declined = true;
    return replace;
}

void CCaseFileGuard::ReadAgainWhenDone(bool wholeCase)
{
    (wholeCase ? m_readCaseAgain : m_readFilesAgain) = true;
}

void CCaseFileGuard::ReadAgainNow()
{
    const bool wholeCase = m_readCaseAgain, files = m_readFilesAgain;
    m_readCaseAgain = m_readFilesAgain = false;
    if (wholeCase && m_manager.m_readCaseAgain) {
        m_manager.m_readCaseAgain();
        CProgressBar::ShowStatusPastWork(m_afterReadingAgain);
    } else if (files && m_manager.m_readCaseFilesAgain) {
        m_manager.m_readCaseFilesAgain();
    }
}

CaseFilesCheck CCaseFileGuard::Check(const std::vector<std::wstring>& paths, AfterKeepingTheirs after)
{
    if (orva::UserAction::Depth() > 0)
        return CheckNow(paths, after);
    // Outside any action the command asking holds nothing of the case past its check.
    m_outside = Level{};
    const CaseFilesCheck check = CheckNow(paths, after);
    ReadAgainNow();
    return check;
}

CaseFilesCheck CCaseFileGuard::CheckNow(const std::vector<std::wstring>& paths, AfterKeepingTheirs after)
{
    std::vector<std::string> keys;
    for (const std::wstring& path : paths)
        keys.push_back(CCaseFileStamps::Key(path));
    const std::string mesh = m_manager.m_caseFileStamps.MeshKey();
    const bool writesMesh = std::find(keys.begin(), keys.end(), mesh) != keys.end();
    // A command that writes the mesh itself is asked about the mesh file below.
    if (!writesMesh && std::any_of(keys.begin(), keys.end(), [this](const std::string& k) { return NamesNodes(k); }))
        if (!MeshRefusal().empty())
            return CaseFilesCheck::KeepTheirs;
    if (Current().declined)
        return CaseFilesCheck::KeepTheirs;
    const auto changed =
        std::find_if(keys.begin(), keys.end(), [this](const std::string& k) { return ChangedOutside(k); });
    if (changed == keys.end())
        return CaseFilesCheck::Unchanged;
    const std::string key = *changed;
    const bool replace = AskToReplace(key);
    if (!replace && after == AfterKeepingTheirs::KeepEdits) {
        CProgressBar::ShowStatusPastWork(L"Nothing written: " + Wide(key) +
                                         L" was changed by another program; the edits stay unsaved.");
        return CaseFilesCheck::KeepTheirs;
    }
    if (!replace) {
        if (m_manager.m_readCaseFilesAgain)
            m_manager.m_readCaseFilesAgain();
        CProgressBar::ShowStatusPastWork(L"Nothing written: " + Wide(key) +
                                         L" was changed by another program and is shown as it left it.");
    }
    // Either answer takes the files as they now are: the next command asks only about a
    // change made after this one.
    for (const std::string& k : keys)
        m_manager.m_caseFileStamps.Seen(k);
    return replace ? CaseFilesCheck::Replace : CaseFilesCheck::KeepTheirs;
}

CaseFilesCheck CFFOrva2d_eem::CheckCaseFiles(const std::vector<std::wstring>& paths, AfterKeepingTheirs after)
{
    return m_caseFileGuard.Check(paths, after);
}

std::string CCaseFileGuard::MayReplace(const std::string& path, const std::string& temp)
{
    const std::string key = CCaseFileStamps::Key(path);
    if (!OnMainThread() || !m_manager.m_caseFileStamps.InCase(key))
        return {};
    if (orva::UserAction::Depth() == 0)
        m_outside = Level{};
    if (Current().declined)
        return orva::kDeclinedReason;
    if (NamesNodes(key))
        if (std::string refusal = MeshRefusal(); !refusal.empty())
            return refusal;
    // The same bytes as the other program's lose nothing of its.
    if (ChangedOutside(key) && !orva::SameFileContent(temp, key) && !AskToReplace(key)) {
        const bool edits = EditsUnsaved() || key == m_manager.m_caseFileStamps.MeshKey();
        // What the window shows of the file comes back from it when the action is over.
        if (!edits && NamesNodes(key))
            ReadAgainWhenDone(false);
        CProgressBar::ShowStatusPastWork(L"Nothing written: " + Wide(key) + L" was changed by another program" +
                                         (edits ? L"; the edits stay unsaved." : L" and stays as it left it."));
        return orva::kDeclinedReason;
    }
    KeepForUndo(Current(), key);
    return {};
}

void CCaseFileGuard::KeepForUndo(Level& level, const std::string& key)
{
    if (orva::UserAction::Depth() == 0)
        return;  // a single write: nothing else of the action to put back with it
    orva::FileStamp before;
    const bool seen = m_manager.m_caseFileStamps.Kept(key, before);
    if (level.kept.Keep(key))
        level.seenBefore.emplace(key, std::pair{seen, before});
}

void CCaseFileGuard::Replaced(const std::string& path)
{
    const std::string key = CCaseFileStamps::Key(path);
    CCaseFileStamps& stamps = m_manager.m_caseFileStamps;
    if (!stamps.InCase(key))
        return;
    const orva::FileStamp now = orva::StampOfFile(key);
    stamps.Seen(key, now);
    if (!OnMainThread())
        return;
    Current().kept.Replaced(key);
}

std::string CCaseFileGuard::MayStartIn(const std::string& folder)
{
    if (!OnMainThread() || !m_manager.m_caseFileStamps.IsCaseFolder(CCaseFileStamps::Key(folder)))
        return {};
    if (orva::UserAction::Depth() == 0)
        m_outside = Level{};
    if (Current().declined)
        return orva::kDeclinedReason;
    return MeshRefusal();
}

void CCaseFileGuard::PutBack(Level& level)
{
    // This window knows them again as it knew them before the action.
    for (const std::string& key : level.kept.PutBack()) {
        const auto& [seen, before] = level.seenBefore[key];
        m_manager.m_caseFileStamps.Seen(key, seen ? before : orva::StampOfFile(key));
    }
}

void CCaseFileGuard::ActionEnded(int depth)
{
    if (depth < 1)
        return;
    while (m_levels.size() >= static_cast<std::size_t>(depth)) {
        Level level = std::move(m_levels.back());
        m_levels.pop_back();
        if (level.declined)
            PutBack(level);
        // The rest of the command the action was part of writes nothing for the mesh either.
        if (level.meshDeclined && !m_levels.empty())
            m_levels.back().meshDeclined = true;
    }
    // The user's action is over: nothing holds the case's strings or mesh now. What the
    // reading writes is no part of any action of the user's.
    if (depth == 1) {
        ReadAgainNow();
        m_levels.clear();
    }
}

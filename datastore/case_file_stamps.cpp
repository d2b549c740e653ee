#include "datastore/case_file_stamps.h"

#include <filesystem>

#include "datastore/case_data.h"
#include "datastore/progress_bar.h"
#include "platform/message_text.h"
#include "platform/seams.h"

namespace {

// One key for a path however it was put together ("a//b", "a/./b").
std::string Key(const std::wstring& path)
{
    return std::filesystem::path(orva::Narrow(path)).lexically_normal().string();
}

}

void CCaseFileStamps::Seen(const std::wstring& path)
{
    const std::string key = Key(path);
    m_seen[key] = orva::StampOfFile(key);
}

bool CCaseFileStamps::ChangedOutside(const std::wstring& path) const
{
    const std::string key = Key(path);
    const auto seen = m_seen.find(key);
    if (seen == m_seen.end())
        return false;
    const orva::FileStamp now = orva::StampOfFile(key);
    return now.size >= 0 && !(now == seen->second);
}

CaseFilesCheck CFFOrva2d_eem::CheckCaseFiles(const std::vector<std::wstring>& paths, AfterKeepingTheirs after)
{
    const std::wstring* changed = nullptr;
    for (const std::wstring& path : paths)
        if (m_caseFileStamps.ChangedOutside(path)) {
            changed = &path;
            break;
        }
    if (!changed)
        return CaseFilesCheck::Unchanged;
    const bool replace = orva::ShowMessage(orva::ChangedOutsideQuestion(L"The file " + *changed), L"ORVA-GUI-Question",
                                           orva::MessageIcon::Question,
                                           orva::MessageButtons::YesNoDefaultNo) == orva::kAnswerYes;
    if (!replace && after == AfterKeepingTheirs::KeepEdits) {
        CProgressBar::ShowStatusPastWork(L"Nothing written: " + *changed +
                                         L" was changed by another program; the edits stay unsaved.");
        return CaseFilesCheck::KeepTheirs;
    }
    if (!replace) {
        if (m_readCaseFilesAgain)
            m_readCaseFilesAgain();
        CProgressBar::ShowStatusPastWork(L"Nothing written: " + *changed +
                                         L" was changed by another program and is shown as it left it.");
    }
    // Either answer takes the files as they now are: the next command asks only about a
    // change made after this one.
    for (const std::wstring& path : paths)
        m_caseFileStamps.Seen(path);
    return replace ? CaseFilesCheck::Replace : CaseFilesCheck::KeepTheirs;
}

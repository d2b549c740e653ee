/*
 * Works out a case's folders and turns the series names kept in ".nsg" into paths that may be
 * opened. FoldersOf gives the folders and SeriesFilePath measures a stored name against them.
 * SeriesCopyName builds a name from a string's side and range, and FollowedSeriesName recognizes
 * such a name by parsing it piece by piece, so the wording used by the two must stay the same.
 * Failures come back as false or an empty string, without a message.
 */
#include "boundary/boundary_files.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/global_data.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"

namespace fs = std::filesystem;

namespace boundary {

std::string CaseFolders::CaseFile(const std::string& suffix) const
{
    return orva::JoinPath(caseFolder, baseName + suffix);
}

CaseFolders FoldersOf(const CFFOrva2d_eem& manager)
{
    const std::wstring key = g_pGlobalData ? g_pGlobalData->m_projectKey : manager.m_name;
    CaseFolders f;
    const std::string narrowKey = orva::NormalizeSeparators(orva::Narrow(key));
    f.caseFolder = orva::NormalizeSeparators(orva::Narrow(CaseFolderOf(manager)));
    f.projectFolder = orva::ParentFolder(narrowKey);
    // A stem set on the manager wins over the name part of the project key.
    f.baseName = manager.m_caseFileStem.empty() ? orva::FileNamePart(narrowKey) : orva::Narrow(manager.m_caseFileStem);
    return f;
}

bool IsInsideFolder(const std::string& folder, const std::string& path)
{
    if (folder.empty())
        return false;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec)
        return false;
    const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec)
        return false;
    auto b = base.begin(), t = target.begin();
    // Whole path parts are compared, not characters, so "/a/case" does not contain "/a/case2/x".
    // The folder itself counts as inside.
    for (; b != base.end(); ++b, ++t) {
        if (b->empty())
            continue;  // the empty part a trailing separator leaves
        if (t == target.end() || *b != *t)
            return false;
    }
    return true;
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::string SeriesFilePath(const CaseFolders& folders, const std::wstring& storedName)
{
    if (storedName.empty() || storedName == kFileNotFound)
        return {};
    const std::string name = orva::NormalizeSeparators(orva::Narrow(storedName));
    if (name.find('/') == std::string::npos) {
        const std::string path = orva::JoinPath(folders.caseFolder, name);
        return orva::IsRegularFile(path) ? path : std::string();
    }
    // A relative name starts from the case folder, so "../other/x.dhg" can still lead to a file
    // elsewhere in the project folder.
    const std::string path = orva::JoinPath(folders.caseFolder, name);  // an absolute name stays as it is
    if (!IsInsideFolder(folders.projectFolder, path) || !orva::IsRegularFile(path))
        return {};
    return path;
}

bool CopyFileSafely(const std::string& from, const std::string& to)
{
    // Without a target there is no equivalent file, so the copy goes on.
    if (SameFile(from, to))
        return true;
    std::string content;
    if (!orva::IsRegularFile(from) || !orva::ReadWholeFile(from, content))
        return false;
    return orva::WriteFileAtomically(to, content);
}

std::wstring SeriesCopyName(int i1, int i2, int j1, int j2, int kind)
{
    const std::wstring side = kind == 1 ? L"Inlet" : kind == 2 ? L"Outlet" : L"Coast";
    auto n = [](int v) { return std::to_wstring(v + 1); };
    // Indices 0, 0, 4, 9 with kind 1 give "Inlet_J=5_10_At I=1". A single node meets both
    // conditions and takes this form.
    if (i1 == i2)
        return side + L"_J=" + n(j1) + L"_" + n(j2) + L"_At I=" + n(i1);
    if (j1 == j2)
        return side + L"_I=" + n(i1) + L"_" + n(i2) + L"_At J=" + n(j1);
    return {};
}

namespace {

// Takes `word` from the front of `text`.
bool Take(std::wstring_view& text, std::wstring_view word)
{
    if (text.substr(0, word.size()) != word)
        return false;
    text.remove_prefix(word.size());
    return true;
}

// Takes a whole number (a node list's are negative) from the front of `text`.
bool TakeNumber(std::wstring_view& text)
{
    // A lone "-" is no number and leaves the text untouched. For a node list, j1 = -5 was written
    // as -4.
    std::size_t n = !text.empty() && text.front() == L'-' ? 1 : 0;
    const std::size_t first = n;
    while (n < text.size() && text[n] >= L'0' && text[n] <= L'9')
        ++n;
    if (n == first)
        return false;
    text.remove_prefix(n);
    return true;
}

// "I=a_b_At J=c" or "J=a_b_At I=c", the whole of `text`.
bool IsRangePart(std::wstring_view text)
{
    for (const auto& [along, at] : {std::pair{L"I=", L"_At J="}, std::pair{L"J=", L"_At I="}}) {
        // Each form starts from the full text, because a failed attempt may already have taken
        // some pieces.
        std::wstring_view rest = text;
        if (Take(rest, along) && TakeNumber(rest) && Take(rest, L"_") && TakeNumber(rest) && Take(rest, at) &&
            TakeNumber(rest) && rest.empty())
            return true;
    }
    return false;
}

}

std::wstring FollowedSeriesName(const std::wstring& stored, int i1, int i2, int j1, int j2, int kind)
{
    const std::wstring current = SeriesCopyName(i1, i2, j1, j2, kind);
    const std::size_t dot = stored.rfind(L'.');
    if (current.empty() || dot == std::wstring::npos || dot + 1 == stored.size() ||
        stored.find_first_of(L"/\\") != std::wstring::npos)
        return {};
    const std::wstring extension = stored.substr(dot);
    std::wstring_view stem(stored.data(), dot);
    const std::wstring side = current.substr(0, current.find(L'_') + 1);
    // Stored "Inlet_J=5_10_At I=1.dhg" on a string now at i = 1 becomes "Inlet_J=5_10_At I=2.dhg".
    // A name of another side fails at the first piece and stays.
    if (!Take(stem, side) || !IsRangePart(stem) || current + extension == stored)
        return {};
    return current + extension;
}

}

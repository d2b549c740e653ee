#include "datastore/run_table.h"

#include <limits>
#include <memory>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"

std::wstring RunOptionText(int option)
{
    switch (option) {
    case 1: return L"Run flow simulation from rest";
    case 2: return L"Continue flow simulation";
    case 3: return L"Run sediment simulation from flow result";
    case 4: return L"Continue sediment simulation from sediment result";
    case 10: return L"Bank erosion simulation from flow result";
    default: return {};
    }
}

std::wstring RunStatusText(int status)
{
    switch (status) {
    case 1: return L"Running";
    case 2: return L"Succeeded";
    case 3: return L"Falied";
    default: return L"Not Run/Failed";
    }
}

std::wstring RunSourceText(int run)
{
    return run <= 0 ? std::wstring(L"Rest") : L"Run-" + std::to_wstring(run);
}

void CRMRunSet::AddRun(int id, const std::wstring& name)
{
    auto run = std::make_unique<CRMRun>();
    run->SetIdAndName(id, name);
    if (m_runs.Add(std::move(run)))
        ++m_runCount;
}

void CRMRunSet::RemoveAllRuns()
{
    m_runs.Clear();
    m_runCount = 0;
}

namespace {

// The number between "Run-" and the first "(" after it, when the name has both and that
// text is all digits.
bool RunNumberInName(const std::wstring& name, int& number)
{
    std::size_t run = name.find(L"Run-");
    if (run == std::wstring::npos)
        return false;
    std::size_t open = name.find(L'(', run + 4);
    if (open == std::wstring::npos || open == run + 4)
        return false;
    long long value = 0;
    for (std::size_t i = run + 4; i < open; ++i) {
        if (name[i] < L'0' || name[i] > L'9')
            return false;
        value = value * 10 + (name[i] - L'0');
        if (value > std::numeric_limits<int>::max())
            return false;
    }
    number = static_cast<int>(value);
    return true;
}

void AppendPair(std::string& out, int a, int b)
{
    orva::AppendInt(out, a);
    out += '\t';
    orva::AppendInt(out, b);
    out += '\n';
}

}

int CRMRunSet::WriteCaseInfo(const std::wstring& path)
{
    orva::AtomicFileWriter file;
    if (!file.Open(orva::Narrow(path)))
        return 0;

    std::string out;
    AppendPair(out, m_imax, m_jmax);
    AppendPair(out, m_changeA, m_changeB);

    for (const CRMRun& run : m_runs) {
        int number = 0;
        if (RunNumberInName(run.m_name, number) && number > m_runCount)
            m_runCount = number;
    }
    orva::AppendInt(out, m_runCount);
    out += '\n';
    for (int k = 1; k <= m_runCount; ++k) {
        if (const CRMRun* run = FindRunById(k)) {
            AppendPair(out, run->m_fromFlow, run->m_fromSediment);
            AppendPair(out, run->m_option, run->m_status);
        } else {
            AppendPair(out, 0, 0);
            AppendPair(out, 0, 0);
        }
    }
    out += orva::Narrow(m_notes);
    out += '\n';

    if (!file.Write(out))
        return 0;
    return file.Commit() ? 1 : 0;
}

int CRMRunSet::ReadCaseInfo(const std::wstring& path)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return 0;

    RemoveAllRuns();
    orva::TokenScanner scan(text);
    // A value the file does not hold reads as 0, as a failed stream extraction gives.
    auto next = [&scan]() {
        int value = 0;
        if (!scan.Failed() && !scan.ReadInt(value))
            value = 0;
        return value;
    };
    m_imax = next();
    m_jmax = next();
    m_changeA = next();
    m_changeB = next();
    const int count = next();
    // Each run is four numbers of the file, so a count the file cannot hold stops at the
    // end of the file instead of making millions of empty runs.
    for (int k = 1; k <= count && !scan.Failed(); ++k) {
        AddRun(k, L"Run-" + std::to_wstring(k));
        CRMRun* run = FindRunById(k);
        const int fromFlow = next();
        const int fromSediment = next();
        const int option = next();
        const int status = next();
        if (run) {
            run->m_fromFlow = fromFlow;
            run->m_fromSediment = fromSediment;
            run->m_option = option;
            run->m_status = status;
        }
    }

    // The notes are the rest of the file, every line of it: the writer wrote them
    // unchanged, so nothing is cut off that the next write would lose.
    m_notes.clear();
    if (scan.Failed())
        return 1;
    scan.SkipLine();
    orva::LineReader lines(std::string_view(text).substr(scan.Position()));
    std::string notes;
    std::string_view line;
    bool first = true;
    while (lines.Next(line)) {
        if (!first)
            notes += '\n';
        notes.append(line);
        first = false;
    }
    m_notes = orva::Widen(notes);
    return 1;
}

#include "playback/result_chooser_model.h"

#include <locale>
#include <optional>
#include <sstream>

#include "datastore/case_layout.h"
#include "datastore/global_data.h"
#include "platform/data_exchange.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace {

// The text after the last separator of the key, or the whole key.
std::wstring::size_type LastSeparator(const std::wstring& key)
{
    return key.find_last_of(L"/\\");
}

// The run of a results file's name: after its first "Run-" (or "run-" when it has none)
// up to the next "(".
std::optional<int> RunOfName(const std::wstring& name)
{
    if (name.find(L"Run-") != std::wstring::npos)
        return RunNumberFromResultName(name);
    const std::size_t lower = name.find(L"run-");
    if (lower == std::wstring::npos)
        return std::nullopt;
    std::wstring spelled = name;
    spelled.replace(lower, 4, L"Run-");
    return RunNumberFromResultName(spelled);
}

// The first number of a results file's first line, read in the "C" locale; false when the
// file cannot be opened or does not start with a number. Only the head of the line is read.
bool FirstTime(const std::wstring& path, double& time)
{
    orva::RegularFileInput in(orva::Narrow(path));
    if (!in)
        return false;
    std::string head(256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::istringstream line(head.substr(0, head.find_first_of("\r\n")));
    line.imbue(std::locale::classic());
    return static_cast<bool>(line >> time);
}

}

CResultChooserModel::CResultChooserModel(Kind kind, int mode, const CGlobalData& global)
    : m_kind(kind), m_mode(mode), m_projectKey(global.m_projectKey), m_caseIndex(global.m_caseIndex),
      m_modelKind(global.m_modelKind)
{
}

std::wstring CResultChooserModel::CaseFolder() const
{
    const auto separator = LastSeparator(m_projectKey);
    const std::wstring projectName = separator == std::wstring::npos ? m_projectKey : m_projectKey.substr(separator + 1);
    return CaseFolderPath(m_projectDir + projectName, m_caseIndex) + L"/";
}

void CResultChooserModel::OnInitDialog()
{
    const auto separator = LastSeparator(m_projectKey);
    m_projectDir = separator == std::wstring::npos ? m_projectKey : m_projectKey.substr(0, separator + 1);
    ListFiles();
    const bool found = m_fileCount > 0;
    const bool flow = m_kind == Kind::Flow;
    if (m_mode == kResults)
        m_text = flow ? (found ? L"Display Flow Filed at Time" : L"No Flow Results are Available")
                      : (found ? L"Display Sediment Results at Time" : L"No Sediment Results are Available");
    else if (m_mode == kHistories)
        m_text = flow ? (found ? L"Display Flow History" : L"No Flow History Files are Available")
                      : (found ? L"Display Sediment History" : L"No Sediment History Results are Available");
}

void CResultChooserModel::ListFiles()
{
    const auto separator = LastSeparator(m_projectKey);
    const std::wstring projectName = separator == std::wstring::npos ? m_projectKey : m_projectKey.substr(separator + 1);
    const bool flow = m_kind == Kind::Flow;
    const bool history = m_mode == kHistories;
    std::wstring prefix = projectName, suffix;
    if (history) {
        suffix = flow ? L".his" : L".sed";
    } else {
        prefix += L"_Run";
        suffix = m_modelKind == 6 ? (flow ? L".flw3d" : L".sdm3d") : (flow ? L".flw" : L".sdm");
    }
    const std::wstring folder = CaseFolder();
    // Literal, case-insensitive matching in name order, so the list is the same on every run.
    const std::vector<std::string> names =
        orva::ListFolder(orva::Narrow(folder), orva::Narrow(prefix), orva::Narrow(suffix), orva::ListKind::Files);
    m_listEnabled = !names.empty();
    m_fileCount = 0;
    m_runNumbers.clear();
    m_paths.clear();
    m_fileNames.clear();
    m_entries.clear();
    for (const std::string& utf8 : names) {
        const std::wstring name = orva::Widen(utf8);
        if (history) {
            m_paths.push_back(folder + name);
            m_fileNames.push_back(name);
            m_entries.push_back(name);
        } else {
            const std::optional<int> run = RunOfName(name);
            if (!run)
                continue;
            m_paths.push_back(folder + name);
            m_runNumbers.push_back(*run);
            m_entries.push_back(EntryOf(m_paths.back(), *run));
        }
        ++m_fileCount;
    }
    if (m_fileCount > 0) {
        if (!history)
            m_runText = std::to_wstring(m_runNumbers.front());
        m_selection = 0;
        m_selectedPath = m_paths.front();
    }
}

std::wstring CResultChooserModel::EntryOf(const std::wstring& path, int run) const
{
    // A file that cannot be read keeps its place in the list, so list and arrays stay in step.
    double time = 0;
    const std::wstring shown = FirstTime(path, time) ? orva::Widen(orva::FormatDefault(time)) : L"?";
    return shown + L"s (Run-" + std::to_wstring(run) + L")";
}

void CResultChooserModel::OnSelchangeFileList(int index)
{
    if (index < 0 || index >= m_fileCount)
        return;
    m_selection = index;
    m_selectedPath = m_paths[static_cast<std::size_t>(index)];
    if (m_mode == kResults)
        m_runText = std::to_wstring(m_runNumbers[static_cast<std::size_t>(index)]);
}

void CSelect3DSedHisModel::Exchange(orva::DataExchange& dx)
{
    dx.Radio({kSuspendedLoadRadio, kBedLoadRadio}, m_historyChoice);
}

CSelectBoundaryKindModel::CSelectBoundaryKindModel(CGlobalData& global)
    : m_boundaryKind(global.m_lastBoundaryKind), m_global(global)
{
}

void CSelectBoundaryKindModel::Exchange(orva::DataExchange& dx)
{
    // The radios only show the kind; their clicks choose it (OnRadio).
    if (dx.Fetching())
        return;
    int position = m_boundaryKind >= 1 && m_boundaryKind <= 4 ? m_boundaryKind - 1 : -1;
    dx.Radio({kInletRadio, kOutletRadio, kCoastRadio, kThermalRadio}, position);
}

void CSelectBoundaryKindModel::OnRadio(int id)
{
    const int kinds[] = {kInletRadio, kOutletRadio, kCoastRadio, kThermalRadio};
    for (int k = 0; k < 4; ++k)
        if (kinds[k] == id) {
            m_boundaryKind = k + 1;
            m_global.m_lastBoundaryKind = k + 1;
        }
}

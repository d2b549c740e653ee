#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "datastore/case_data.h"
#include "datastore/case_layout.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "datastore/run_launches.h"
#include "datastore/run_outcomes.h"
#include "datastore/run_table.h"
#include "parameters/parameter_record.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace {

// The files of the flat layout copied into the first case folder, in this order.
constexpr const wchar_t* kFlatCaseFiles[] = {
    L".geo", L".bed", L".mon", L".nsg", L".ldk", L".bank", L".sgp", L".flw_pmt", L".sed_pmt", L".his", L".sed",
    L".mdw", L".mds", L".geo_his", L".fuz", L".pmt3d", L".flw3d", L".mdw3d", L".given.fuz", L".sdm3d", L".sdm_mdw3d"};
// The inputs of a run, copied beside each flat run result.
constexpr const wchar_t* kFlatRunInputs[] = {L".nsg", L".flw_pmt", L".sed_pmt", L".ldk", L".bank"};

bool SomethingAt(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Copies the files of a flat project into the new first case folder. A target that was
// there before the conversion is replaced only when the user agrees.
class FlatProjectCopier {
    // A copy of up to this many blocks is over before anyone would see a bar.
    static constexpr long long kBlocksWithoutBar = 32;

public:
    void Copy(const std::wstring& from, const std::wstring& to)
    {
        const std::string source = orva::Narrow(from);
        const std::string target = orva::Narrow(to);
        if (!orva::IsRegularFile(source))
            return;
        if (m_written.count(target) == 0 && SomethingAt(target) &&
            !orva::AskBeforeDeleting(L"The file\n" + to + L"\nalready exists. Do you want to replace it?",
                                     L"ORVA-GUI-Question"))
            return;
        // A large file's copy moves the bar of the work it is part of on (an open).
        const long long blocks = (orva::FileSize(source) + static_cast<long long>(orva::kCopyBlockBytes) - 1) /
                                 static_cast<long long>(orva::kCopyBlockBytes);
        std::optional<CProgressBar> progress;
        if (blocks > kBlocksWithoutBar)
            progress.emplace(std::wstring(), static_cast<int>(std::min<long long>(blocks, INT_MAX)));
        if (orva::CopyFileAtomically(source, target, nullptr, [&progress] {
                if (progress)
                    progress->StepIt();
            }))
            m_written.insert(target);
    }

private:
    std::set<std::string> m_written;  // targets this conversion wrote itself
};

// The project folder as the parameter record and the messages name it: without its last
// separator.
std::wstring FolderWithoutSeparator(std::wstring folder)
{
    if (!folder.empty() && (folder.back() == L'/' || folder.back() == L'\\'))
        folder.pop_back();
    return folder;
}

// Why a project without case folders cannot be taken for a flat one, empty when it can:
// its folder and its flat geometry file must be there. A project whose folder was moved or
// renamed while it was open would otherwise be made again, empty, at the old place.
std::wstring FlatProjectMissing(const CFFOrva2d_eem& manager)
{
    const std::wstring folder = FolderWithoutSeparator(manager.m_projectFolder);
    const std::wstring geometry = manager.m_projectFolder + manager.m_caseFileStem + L".geo";
    std::wstring missing;
    if (!orva::IsDirectory(orva::Narrow(folder)))
        missing = folder;
    else if (!orva::IsRegularFile(orva::Narrow(geometry)))
        missing = geometry;
    else
        return {};
    return missing + L": " + orva::Widen(std::generic_category().message(ENOENT));
}

void ConvertFlatProject(CFFOrva2d_eem& manager)
{
    const std::wstring& folder = manager.m_projectFolder;
    const std::wstring& stem = manager.m_caseFileStem;
    const std::wstring key = folder + stem;
    const std::wstring caseFolder = CaseFolderPath(key, 1);

    if (g_pGlobalData) {
        g_pGlobalData->m_firstCaseConverted = 1;
        g_pGlobalData->m_noCaseFolder = 1;
        g_pGlobalData->m_caseName = CaseName(1);
        g_pGlobalData->m_flowRunName = RunName(1);
        g_pGlobalData->m_sedimentRunName = RunName(1);
    }
    orva::MakeDirectories(orva::Narrow(caseFolder));

    FlatProjectCopier copier;
    for (const wchar_t* extension : kFlatCaseFiles)
        copier.Copy(key + extension, CasePath(caseFolder, stem + extension));

    CFFOrva2d_parameters& parameters = *manager.m_parameters;
    parameters.m_caseFolder = FolderWithoutSeparator(folder);
    parameters.m_fileStem = stem;
    parameters.ReadAllFiles();
    parameters.m_caseFolder = caseFolder;
    int withModules = 0;
    parameters.WriteAllFiles(&withModules);

    for (const wchar_t* resultExtension : {L".flw", L".sdm"}) {
        for (const std::wstring& result : ListRunResults(folder, stem, resultExtension)) {
            // The input copies are named after the whole result name, so two results of
            // one run never share a copy.
            for (const wchar_t* input : kFlatRunInputs)
                copier.Copy(key + input, CasePath(caseFolder, result + input));
            copier.Copy(CasePath(folder, result), CasePath(caseFolder, result));
        }
    }

    const std::vector<std::string> projectFiles =
        orva::ListFolder(orva::Narrow(folder), orva::Narrow(stem), {}, orva::ListKind::Files);
    for (const char* marker : {".wq_", ".ch_"}) {
        for (const std::string& name : projectFiles) {
            if (name.find(marker) != std::string::npos)
                copier.Copy(CasePath(folder, orva::Widen(name)), CasePath(caseFolder, orva::Widen(name)));
        }
    }

    if (g_pGlobalData)
        g_pGlobalData->m_caseIndex = 1;
}

// The first two integers of a geometry file (I and J, or the node and element counts),
// read from its first bytes only.
bool ReadGeometryHeader(const std::wstring& path, int& first, int& second)
{
    orva::RegularFileInput in(orva::Narrow(path));
    if (!in)
        return false;
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    orva::TokenScanner scan(head);
    int a = 0, b = 0;
    if (!scan.ReadInt(a) || !scan.ReadInt(b))
        return false;
    first = a;
    second = b;
    return true;
}

}

void MarkRunOutcomes(CRMRunSet& table, const std::wstring& caseFolder, const std::wstring& stem)
{
    for (const wchar_t* resultExtension : {L".flw", L".sdm"}) {
        for (const std::wstring& result : ListRunResults(caseFolder, stem, resultExtension)) {
            const std::optional<int> run = RunNumberFromResultName(result, stem);
            if (!run)
                continue;
            table.AddRun(*run, RunName(*run));
            if (CRMRun* found = table.FindRunById(*run))
                found->m_status = 2;
        }
    }
    if (const int ended = run_launches::EndedRun(orva::Narrow(caseFolder)); ended > 0) {
        CRMRun* run = table.FindRunById(ended);
        if (run && run->m_status == 1) {
            run->m_status = 3;
            table.WriteCaseInfo(CasePath(caseFolder, stem + L".cif"));
        }
    }
}

void CFFOrva2d_eem::ScanCases()
{
    orva::WaitCursorScope wait;
    if (!m_parameters)
        m_parameters = std::make_unique<CFFOrva2d_parameters>();
    // Without a project name every file would look like a case file.
    if (m_caseFileStem.empty()) {
        ClearRunSets();
        return;
    }

    const std::wstring key = m_projectFolder + m_caseFileStem;
    int highest = HighestCaseHoldingProject(key, m_caseFileStem);
    if (highest == 0) {
        // Nothing is written and the run tables stay as they were.
        if (const std::wstring missing = FlatProjectMissing(*this); !missing.empty()) {
            orva::ShowMessage(missing, L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
            return;
        }
        ConvertFlatProject(*this);
        highest = 1;
    }

    ClearRunSets();
    for (int n = 1; n <= highest; ++n) {
        AddRunSet(n, CaseName(n));
        CRMRunSet* table = GetRunSet(n);
        if (!table)
            continue;
        table->RemoveAllRuns();
        const std::wstring caseFolder = CaseFolderPath(key, n);
        if (!table->ReadCaseInfo(CasePath(caseFolder, m_caseFileStem + L".cif"))) {
            ReadGeometryHeader(CasePath(caseFolder, m_caseFileStem + L".geo"), table->m_imax, table->m_jmax);
            table->m_notes = CaseName(n) + L": Write your note here.";
        }
        MarkRunOutcomes(*table, caseFolder, m_caseFileStem);
    }
    m_runSetCount = highest;
}

void RefreshRunStatuses(CFFOrva2d_eem& manager, int caseNumber)
{
    CRMRunSet* table = manager.GetRunSet(caseNumber);
    if (table && !manager.m_caseFileStem.empty())
        MarkRunOutcomes(*table, CaseFolderPath(manager.m_projectFolder + manager.m_caseFileStem, caseNumber),
                        manager.m_caseFileStem);
}

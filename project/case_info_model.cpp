/*
 * Shows what is recorded for one case of a project and its runs, and lets the user open the
 * boundary conditions and parameters that a run kept. The run table is fetched from the manager by
 * case number; the selected run's name then drives both the information rows and the search for
 * that run's file copies. OnInitDialog fills the members from the table, and OnClose puts the
 * notes back and writes the case information file. Run copies are read into objects separate from
 * the case's own, so looking at a run does not by itself replace the case's files.
 */
#include "project/case_info_model.h"

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/run_table.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "project/case_management.h"

namespace {

const wchar_t* const kOpenError = L"ORVA_GUI-File Open Error";

void ReportMissing(const std::wstring& what, const std::wstring& runName)
{
    orva::ShowMessage(L"The " + what + L" File for " + runName + L" is not found !", kOpenError,
                      orva::MessageIcon::Warning);
}

}

// Case number 3 gives the case name "Case-3", which OnViewEditBC later compares with the name of
// the loaded case.
CCaseInfoModel::CCaseInfoModel(CFFOrva2d_eem* manager, std::wstring projectKey, std::wstring projectName,
                               CWareHouse* warehouse, int caseNumber)
    : m_projectName(std::move(projectName)),
      m_caseNumber(caseNumber),
      m_caseName(L"Case-" + std::to_wstring(caseNumber)),
      m_manager(manager),
      m_projectKey(std::move(projectKey)),
      m_warehouse(warehouse)
{
}

const std::vector<std::wstring>& CCaseInfoModel::Columns()
{
    static const std::vector<std::wstring> columns = {L"Item", L"Infomation"};
    return columns;
}

// Looked up on each call instead of being kept, so callers must handle null, which is also the
// result without a manager.
CRMRunSet* CCaseInfoModel::Table()
{
    return m_manager ? m_manager->GetRunSet(m_caseNumber) : nullptr;
}

bool CCaseInfoModel::HasRunTable()
{
    return Table() != nullptr;
}

void CCaseInfoModel::OnInitDialog()
{
    CRMRunSet* table = Table();
    m_runNames.clear();
    m_rows.clear();
    if (!table)
        return;
    m_imax = table->m_imax;
    m_jmax = table->m_jmax;
    m_changeA = table->m_changeA;
    m_changeB = table->m_changeB;
    m_notes = table->GetNotes();
    for (const CRMRun& run : table->m_runs)
        m_runNames.push_back(run.GetName());
    // The first run is preselected so that the rows have something to show; a table without runs
    // leaves them empty.
    if (!m_runNames.empty())
        m_runName = m_runNames.front();
    ShowRunInformation();
}

void CCaseInfoModel::OnSelchangeRun(const std::wstring& runName)
{
    m_runName = runName;
    ShowRunInformation();
}

void CCaseInfoModel::ShowRunInformation()
{
    CRMRunSet* table = Table();
    const CRMRun* run = table ? table->FindRunByName(m_runName) : nullptr;
    if (!run)
        return;
    const std::wstring option = RunOptionText(run->m_option);
    m_rows = {{L"Run Status", RunStatusText(run->m_status)},
              {L"Run Option", option.empty() ? L"NA" : option},
              {L"From Flow", RunSourceText(run->m_fromFlow)},
              {L"From Sediment", RunSourceText(run->m_fromSediment)}};
}

// The notes must be in the table before the write, because WriteCaseInfo is given only the path.
void CCaseInfoModel::OnClose()
{
    CRMRunSet* table = Table();
    if (!table)
        return;
    table->m_notes = m_notes;
    table->WriteCaseInfo(CaseFolder() + L"/" + m_projectName + L".cif");
}

void CCaseInfoModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kImax, m_imax);
    dx.Int(kJmax, m_jmax);
    dx.Int(kChangeA, m_changeA);
    dx.Int(kChangeB, m_changeB);
    dx.Text(kNotes, m_notes);
}

// Finds the selected run's copy of a case file by its ending, ignoring case, and returns the full
// path of the first match. An empty result means there is no such copy, and callers report it as
// missing.
std::wstring CCaseInfoModel::RunCopy(const char* ending) const
{
    const std::string folder = orva::Narrow(CaseFolder());
    for (const std::string& name :
         case_files::RunCopies(folder, orva::Narrow(m_projectName), orva::Narrow(m_runName), {ending})) {
        if (orva::EndsWithNoCase(name, ending))
            return orva::Widen(orva::JoinPath(folder, name));
    }
    return {};
}

void CCaseInfoModel::OnViewEditBC()
{
    const std::wstring copy = RunCopy(".nsg");
    if (copy.empty() || !m_manager) {
        ReportMissing(L"Boundary Condition", m_runName);
        return;
    }
    // The run's strings are a set of their own: the case's are never touched unless the
    // user has them replaced.
    CWHBndNodeStringSet runStrings;
    runStrings.Setup(m_runName, 0);
    if (!m_manager->ReadRunBoundaryConditions(copy, runStrings))
        return;
    // The question is asked only after the list was closed with OK; without a list callback
    // nothing is replaced.
    if (!openBoundaryList || openBoundaryList(runStrings, m_caseName) != orva::kDialogOk ||
        !orva::AskBeforeDeleting(L"Replace the boundary conditions of " + m_caseName + L" with those of " + m_runName +
                                     L"?",
                                 L"ORVA-GUI-Question"))
        return;
    const std::wstring nsg = CaseFolder() + L"/" + m_projectName + L".nsg";
    // A refusal or a failed write ends here, before the loaded case reads its strings again.
    if (!m_manager->MayReplaceCaseFiles({nsg}) ||
        !m_manager->WriteBoundaryStrings(runStrings, nsg))
        return;
    // The loaded case reads its strings anew; when it is the case replaced, its model inputs
    // are compiled from them as after any string edit (another case's are at its next run).
    if (restoreCaseStrings)
        restoreCaseStrings();
    // The folder is compared as well as the name, since names such as "Case-1" recur from project
    // to project.
    if (g_pGlobalData && g_pGlobalData->m_caseName == m_caseName &&
        g_pGlobalData->LoadedCaseFolder() == CaseFolder())
        m_manager->WriteBoundaryConditions(nsg);
}

void CCaseInfoModel::OnViewEditFlowParameters()
{
    ViewEditParameters(false);
}

void CCaseInfoModel::OnViewEditSedimentParameters()
{
    ViewEditParameters(true);
}

void CCaseInfoModel::ViewEditParameters(bool sediment)
{
    const std::wstring copy = RunCopy(sediment ? ".sed_pmt" : ".flw_pmt");
    CFFOrva2d_parameters* record = m_manager ? m_manager->m_parameters.get() : nullptr;
    if (copy.empty() || !record) {
        ReportMissing(sediment ? L"Sediment Parameters" : L"Flow Parameters", m_runName);
        return;
    }
    // The run's copies are read into a record of their own, which may write only those
    // copies (OK); the case's record never holds them.
    const std::wstring name = orva::Widen(orva::FileNamePart(orva::Narrow(copy)));
    CFFOrva2d_parameters run;
    run.m_caseFolder = CaseFolder();
    // Both endings, ".sed_pmt" and ".flw_pmt", have 8 characters, and RunCopy has matched one of
    // them, so the subtraction cannot underflow: "abc.flw_pmt" has 11 characters and leaves "abc".
    run.m_fileStem = name.substr(0, name.size() - 8);
    if (sediment) {
        run.ReadSedimentParameters();
        run.ReadBankErosionParameters();
        run.m_writableFiles = {run.FilePath(".sed_pmt"), run.FilePath(".bank")};
    } else {
        run.ReadFlowParameters();
        run.m_writableFiles = {run.FilePath(".flw_pmt")};
    }
    if (openParameterSheet)
        openParameterSheet(std::wstring(sediment ? L"Set Sediment Parameters (" : L"Set Flow Parameters (") +
                               m_caseName + L"_" + m_runName + L")",
                           m_caseName, sediment ? 1 : 0, run);
    // The readers shared the run's dry depth and counts: the case's come back from its files.
    if (sediment) {
        record->ReadSedimentParameters();
        record->ReadBankErosionParameters();
    } else {
        record->ReadFlowParameters();
    }
}

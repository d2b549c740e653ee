#pragma once
// The Case Properties dialog's logic, without a window: one case's run-table header
// numbers (shown only), its runs most recent first with the status, option and source
// runs of the chosen one, and the case notes, which closing the dialog (OK or Cancel)
// stores in the run table and its ".cif". Its buttons open the boundary conditions and
// the parameters stored with the chosen run.
#include <functional>
#include <string>
#include <vector>

#include "datastore/case_layout.h"

class CFFOrva2d_eem;
class CFFOrva2d_parameters;
class CRMRunSet;
class CWareHouse;
class CWHBndNodeStringSet;
namespace orva {
class DataExchange;
}

class CCaseInfoModel {
public:
    static constexpr int kTemplate = 400;
    static constexpr int kImax = 1246, kJmax = 1247, kChangeA = 1248, kChangeB = 1249;
    static constexpr int kRunList = 1245, kRunInformation = 1198, kNotes = 1195;
    static constexpr int kViewEditBC = 1187, kViewEditFlowParameters = 1193, kViewEditSedimentParameters = 1194;

    struct Row {
        std::wstring item, information;
        bool operator==(const Row&) const = default;
    };

    CCaseInfoModel(CFFOrva2d_eem* manager, std::wstring projectKey, std::wstring projectName, CWareHouse* warehouse,
                   int caseNumber);

    // Callees of the buttons, each skipped while empty: the boundary-condition list on the
    // run's node strings (kDialogOk or kDialogCancel), the parameter sheet with its title,
    // case name and mode (0 flow, 1 sediment) on the run's own record, and, once the run's
    // strings replaced a case's, the loaded case's strings read back from its own files.
    std::function<int(CWHBndNodeStringSet& set, const std::wstring& caseName)> openBoundaryList;
    std::function<void(const std::wstring& title, const std::wstring& caseName, int mode, CFFOrva2d_parameters& record)>
        openParameterSheet;
    std::function<void()> restoreCaseStrings;

    void OnInitDialog();
    // The run chosen in the run list, then its information.
    void OnSelchangeRun(const std::wstring& runName);
    void ShowRunInformation();
    // OK and Cancel alike: the notes into the run table and its case-info file.
    void OnClose();
    // The run's strings listed in a set of their own; OK replaces the case's ".nsg" with
    // them after Yes to the question (No, like Cancel, changes nothing).
    void OnViewEditBC();
    void OnViewEditFlowParameters();
    void OnViewEditSedimentParameters();
    // The header numbers and the notes.
    void Exchange(orva::DataExchange& dx);

    bool HasRunTable();
    std::wstring CaseFolder() const { return CaseFolderPath(m_projectKey, m_caseName); }
    static const std::vector<std::wstring>& Columns();

    std::wstring m_projectName;
    std::wstring m_runName = L"Run-1";
    int m_caseNumber = 0;
    std::wstring m_caseName;
    int m_imax = 0, m_jmax = 0, m_changeA = 0, m_changeB = 0;
    std::wstring m_notes;
    std::vector<std::wstring> m_runNames;  // most recently used first
    std::vector<Row> m_rows;               // the chosen run's information

private:
    CRMRunSet* Table();
    // The first copy of the chosen run ending in `ending`, or empty.
    std::wstring RunCopy(const char* ending) const;
    void ViewEditParameters(bool sediment);

    CFFOrva2d_eem* m_manager;
    std::wstring m_projectKey;
    CWareHouse* m_warehouse;
};

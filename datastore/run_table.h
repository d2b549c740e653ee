#pragma once
// The run table of one case and its runs, stored in the case's case-info file ".cif".
#include <string>

#include "datastore/keyed_list.h"

class CRMRun {
public:
    CRMRun() = default;
    virtual ~CRMRun() = default;
    CRMRun(const CRMRun&) = delete;
    CRMRun& operator=(const CRMRun&) = delete;

    std::wstring GetName() const { return m_name; }
    int GetId() const { return m_id; }
    void SetIdAndName(int id, const std::wstring& name)
    {
        m_id = id;
        m_name = name;
    }
    void SetFromFlow(int run) { m_fromFlow = run; }
    void SetFromSediment(int run) { m_fromSediment = run; }
    void SetOption(int option) { m_option = option; }
    void SetStatus(int status) { m_status = status; }

    int m_fromFlow = 0;      // flow run this run started from; 0 or less: from rest
    int m_fromSediment = 0;  // sediment run this run started from; 0 or less: from rest
    int m_option = 0;
    int m_status = 0;
    int m_id = -1;
    std::wstring m_name;  // "Run-" and the number, optionally followed by "(" ... ")"
};

// Texts shown for the stored values. An option the table does not know (the Run
// Simulation dialog stores codes of its own) gives an empty text.
std::wstring RunOptionText(int option);
std::wstring RunStatusText(int status);
// "Rest" for 0 or less, else "Run-" and the number.
std::wstring RunSourceText(int run);

class CRMRunSet {
public:
    CRMRunSet() = default;
    virtual ~CRMRunSet() = default;
    CRMRunSet(const CRMRunSet&) = delete;
    CRMRunSet& operator=(const CRMRunSet&) = delete;

    std::wstring GetName() const { return m_caseName; }
    int GetId() const { return m_caseIndex; }
    std::wstring GetNotes() const { return m_notes; }

    // Refused when the table already holds a run of that name and a run of that id.
    void AddRun(int id, const std::wstring& name);
    CRMRun* FindRunById(int id) { return m_runs.FindById(id); }
    CRMRun* FindRunByName(const std::wstring& name) { return m_runs.Find(name); }
    void RemoveAllRuns();

    // 1 on success; 0 when the file cannot be opened (the table is then unchanged) or,
    // for the writer, when it could not be written completely (the old file stays).
    int ReadCaseInfo(const std::wstring& path);
    int WriteCaseInfo(const std::wstring& path);

    int m_caseIndex = -1;
    std::wstring m_caseName;
    KeyedList<CRMRun, KeyedAddPolicy::NameAndId, KeyedLookup::Linear> m_runs;  // most recently used first
    int m_runCount = 0;        // raised by the writer to the highest run number in the names
    int m_imax = 0;
    int m_jmax = 0;
    std::wstring m_notes;
    int m_changeA = 0;
    int m_changeB = 0;
};

#pragma once
// The Run Simulation dialog without its window: the run types of the model kind, the
// case's flow and sediment results, the new run number and labels (copied to the shared
// state after every change), the pre-run checks that write the case's structure and
// parameter files, and the offer to start from time zero. The window (CDLGRunSimulation)
// shows the lists and forwards the choices.
#include <functional>
#include <string>
#include <vector>

#include "project/run_launch.h"

class CFFOrva2d_eem;

// Operations of other subsystems the dialog calls; a step left empty is skipped.
struct RunSimulationCallees {
    std::function<void(const std::wstring& path)> writeOneLineDikeFile;
    std::function<bool(const std::wstring& path)> readPointDischargeFile;
    std::function<void(const std::wstring& path)> writePointDischargeFile;
    std::function<void(const std::wstring& path)> writeWeirAndCulvertFiles;
    std::function<void(const std::wstring& path)> resetFlowResultsTime;
    std::function<void(const std::wstring& path)> resetFlow3DResultsTime;
    // Loads a sediment result; then saves it under the project key with its time reset.
    std::function<void(const std::wstring& path)> loadSedimentResults;
    std::function<void(const std::wstring& projectKey, int resetTime)> saveSedimentResults;
};

class CRunSimulationModel {
public:
    static constexpr int kTemplateId = 390;
    static constexpr int kGroupId = 1608;
    static constexpr int kRunTypeList = 1605;
    static constexpr int kFlowList = 1606;
    static constexpr int kSedimentList = 1607;

    // The shared state (g_pGlobalData) gives the project key, case and model kind.
    CRunSimulationModel(std::wstring projectName, CFFOrva2d_eem* manager, RunSimulationCallees callees = {});

    void OnInitDialog();
    // A choice of list 1605; refused choices show their message and return to the old one.
    void OnSelchangeRunType(int entry);
    void OnSelchangeFlowResult(int entry);
    void OnSelchangeSedimentResult(int entry);
    // True when the pre-run checks passed (failure flag 0).
    bool CheckRunInputs();
    // kDialogOk when the dialog closes; 0 when it stays open (a refused Start: the case
    // folder is put back as it was when Start was pressed, and Failed() holds).
    int OnOK();
    // Restores the model kind the dialog changed; returns kDialogCancel.
    int OnCancel();

    // What the window shows.
    std::wstring Caption() const { return m_caption; }
    std::wstring GroupText() const { return L"Run-" + std::to_wstring(m_newRunNumber); }
    std::vector<std::wstring> RunTypeTexts() const;
    std::vector<std::wstring> FlowTexts() const;
    std::vector<std::wstring> SedimentTexts() const;
    int RunTypeSelection() const { return m_runType; }
    int FlowSelection() const { return m_flowSelection; }
    int SedimentSelection() const { return m_sedimentSelection; }
    bool FlowListEnabled() const { return m_flowEnabled; }
    bool SedimentListEnabled() const { return m_sedimentEnabled; }

    // What the caller reads after OK.
    int NewRunNumber() const { return m_newRunNumber; }
    int RunOptionCode() const { return m_optionCode; }
    const run_launch::RunLabels& Labels() const { return m_labels; }
    const std::vector<run_launch::ResultEntry>& FlowResults() const { return m_flow; }
    const std::vector<run_launch::ResultEntry>& SedimentResults() const { return m_sediment; }
    bool Failed() const { return m_failure != 0; }

private:
    std::string CaseFolder() const;
    std::string CaseStem() const;
    bool CaseFileExists(const char* extension) const;
    bool Available(run_launch::Needs needs) const;
    void ListFlow(bool flow3d);
    void SetFromRest();
    void ApplyFlowResult();
    void ApplySedimentResult();
    void Publish();
    void Fail(const std::wstring& message);
    void RestoreModelKind();
    bool AskStartFromZero(double time);

    std::wstring m_projectName;
    CFFOrva2d_eem* m_manager;  // not owned
    RunSimulationCallees m_callees;

    int m_failure = 0;
    int m_optionCode = 1;
    int m_newRunNumber = 0;
    int m_runType = 0;
    int m_flowSelection = -1;
    int m_sedimentSelection = -1;
    bool m_flowEnabled = false;
    bool m_sedimentEnabled = false;
    bool m_flow3d = false;  // the flow list holds 3D results
    int m_kindBeforeTransient = -1;  // the model kind replaced by 11, or -1
    std::wstring m_caption = L"Run Simulation";
    run_launch::RunLabels m_labels;
    std::vector<run_launch::ResultEntry> m_flow;
    std::vector<run_launch::ResultEntry> m_sediment;
};

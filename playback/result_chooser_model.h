#pragma once
// The two result choosers without a window: the flow and the sediment results of the runs
// of the current case, each listed with the time it holds and its run, or the case's
// history files. The chooser only chooses; its caller loads the chosen file.
#include <string>
#include <vector>

class CGlobalData;

namespace orva {
class DataExchange;
}

class CResultChooserModel {
public:
    enum class Kind { Flow, Sediment };
    enum Mode : int { kResults = 0, kHistories = 1 };
    static constexpr int kTextControl = 1002;
    static constexpr int kFlowTemplate = 132, kSedimentTemplate = 133;
    static constexpr int kFlowList = 1000, kSedimentList = 1001;

    // Reads the project key, the case index and the model kind of the shared state.
    CResultChooserModel(Kind kind, int mode, const CGlobalData& global);

    int TemplateId() const { return m_kind == Kind::Flow ? kFlowTemplate : kSedimentTemplate; }
    int ListControl() const { return m_kind == Kind::Flow ? kFlowList : kSedimentList; }

    // The dialog's initialisation: the project folder, the list, the text above it.
    void OnInitDialog();
    // The list's selection change; -1 (no selection) or a position past the list changes
    // nothing.
    void OnSelchangeFileList(int index);

    // The case folder searched, with its trailing separator.
    std::wstring CaseFolder() const;

    Kind m_kind;
    int m_mode = kResults;
    int m_fileCount = 0;
    std::wstring m_selectedPath;
    std::wstring m_runText;
    std::wstring m_projectDir;  // folder of the project key, with its trailing separator
    std::vector<int> m_runNumbers;
    std::vector<std::wstring> m_paths;
    std::vector<std::wstring> m_fileNames;

    // What the window shows: the list's entries, whether it is enabled, the selected
    // entry (-1 none) and the text of static 1002 (empty: the template's).
    std::vector<std::wstring> m_entries;
    bool m_listEnabled = false;
    int m_selection = -1;
    std::wstring m_text;

private:
    void ListFiles();
    std::wstring EntryOf(const std::wstring& path, int run) const;

    std::wstring m_projectKey;
    int m_caseIndex = 1;
    int m_modelKind = 0;
};

// The 3D sediment-history choice: 0 the suspended-load history, 1 the bed-load history.
class CSelect3DSedHisModel {
public:
    static constexpr int kTemplateId = 432;
    static constexpr int kSuspendedLoadRadio = 1942, kBedLoadRadio = 1943;
    void Exchange(orva::DataExchange& dx);
    int m_historyChoice = 0;
};

// The kind of a boundary node string just drawn: 1 inlet, 2 outlet, 3 coast, 4 thermal
// (never offered). The choice presets the next opening through the shared state.
class CSelectBoundaryKindModel {
public:
    static constexpr int kTemplateId = 106;
    static constexpr int kInletRadio = 1459, kOutletRadio = 1460, kCoastRadio = 1723, kThermalRadio = 1724;
    explicit CSelectBoundaryKindModel(CGlobalData& global);
    void Exchange(orva::DataExchange& dx);
    // A click on a radio: the kind chosen and kept for the next opening.
    void OnRadio(int id);
    int m_boundaryKind = 1;

private:
    CGlobalData& m_global;
};

#pragma once
// What the user sees of the loaded data besides the fields themselves: the result states
// (the variable tree's groups and the Visualization menu's ticks), the run and case names of
// the status pane, the shown variable and history, the files the view names. A command that
// loads takes it first; when its file is refused, Restore gives all of it back, so a refused
// file leaves tree, status, ticks and view as they were (the readers check a file whole
// before any field changes).
#include <string>

class CORVA_GUIView;

class CShownData {
public:
    enum BeforeTreeClick { kBeforeTreeClick };
    explicit CShownData(CORVA_GUIView& view);
    // As it was before the project tree's click that made the current request (the click
    // has already put the item's texts and run name into the shared state).
    CShownData(CORVA_GUIView& view, BeforeTreeClick);
    CShownData(const CShownData&) = delete;
    CShownData& operator=(const CShownData&) = delete;

    // The command's file was refused (by the load hub or a check before it).
    static void Refuse();
    // Whether a file was refused since this was taken.
    bool Refused() const;
    // Everything back as taken, the variable tree rebuilt on it and the old variable shown;
    // then, when the file refused since this was taken is the open history's own, that
    // history closes (CORVA_GUIView::CloseHistoryOfRefusedFile).
    void Restore() const;

private:
    CORVA_GUIView* m_view;
    long long m_refusalsAtStart, m_hubRefusalsAtStart;
    int m_flow = 0, m_sediment = 0, m_sedimentTransportMode = 0, m_flow3d = 0, m_sediment3d = 0, m_fraction = 0,
        m_thermal = 0, m_coastSediment = 0, m_coastMaxima = 0, m_waterQuality = 0, m_chemical = 0, m_wave = 0,
        m_cohesive = 0;
    std::wstring m_flowRunName, m_sedimentRunName, m_caseName;
    std::wstring m_scalarVariable, m_vectorVariable;
    int m_historyKind = 0;
    std::wstring m_flowFilePath, m_sedimentFilePath, m_wqFilePath, m_chemicalFilePath, m_projectFolder;
    std::wstring m_caseRunText;
};

// CORVA_GUIView::LoadDataFile, telling whether the load hub took the file: false when its
// reader refused it (told), which also counts as the command's refusal.
bool LoadTaken(CORVA_GUIView& view, int family, const std::wstring& path, int subKind);
// The note of a file refused by the load hub's reader or by a command's check before it.
void NoteRefusedLoad(const std::wstring& path);

// The view brought to the data as it now is, at the end of every load and refused load: the
// variable tree highlights the variable shown (the view takes the tree's choice when no
// item names it), drawn with its title and units, legend and time.
void ShowData(CORVA_GUIView& view);

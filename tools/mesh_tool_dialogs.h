#pragma once
// The mesh tools' dialogs without their windows: "Extend Mesh" (300), "Mesh Generation"
// (399), "Mesh Size" (308), "Select Local Mesh" (427) and "Refine Local Mesh" (428). Each
// names its controls once in Exchange; OK fetches them (a refused value shows the
// framework's message and keeps the dialog open).
#include <string>
#include <vector>

namespace orva {
class DataExchange;
class IDialogControls;
}

// "Extend Mesh": the bed slope and the number of J lines, plain numbers.
class CExtendMeshModel {
public:
    static constexpr int kTemplateId = 300;
    static constexpr int kBedSlope = 1372, kLineCount = 1373;

    void Exchange(orva::DataExchange& dx);
    bool OnOK(orva::IDialogControls& controls);

    double m_bedSlope = 0.0;
    int m_lineCount = 0;
};

// "Mesh Generation": the cell size shown, the cell lengths in X and Y, and whether the
// mesh is generated over the current mesh's corners (0) or over an area the user clicks
// (1). It has an OK button only.
class CGenOptModel {
public:
    static constexpr int kTemplateId = 399;
    static constexpr int kDirectFromDem = 1743, kUserArea = 1744;
    static constexpr int kCellLengthX = 1745, kCellLengthY = 1746, kCellSize = 1747;

    // The three lengths start at the DEM cell size.
    explicit CGenOptModel(const double* demCellSize);

    // The check marks of the two choices.
    void Initialise(orva::IDialogControls& controls);
    void OnDirectFromDem(orva::IDialogControls& controls);
    void OnUserArea(orva::IDialogControls& controls);
    void Exchange(orva::DataExchange& dx);
    bool OnOK(orva::IDialogControls& controls);
    // The X and Y edits are enabled for the direct generation only.
    bool CellLengthsEnabled() const { return m_option == 0; }

    double m_cellSize;
    double m_cellLengthX;
    double m_cellLengthY;
    int m_option = 0;
};

// "Mesh Size": the rectangle's lines from element lengths (option 0) or given counts (1).
class CGenMeshFromDemModel {
public:
    static constexpr int kTemplateId = 308;
    static constexpr int kLengthI = 1406, kLengthJ = 1407, kImax = 1408, kJmax = 1409;
    static constexpr int kBasedOnElementSize = 1410, kBasedOnLineCount = 1411;

    explicit CGenMeshFromDemModel(const double* demCellSize);

    void Initialise(orva::IDialogControls& controls);
    void OnBasedOnElementSize(orva::IDialogControls& controls);
    void OnBasedOnLineCount(orva::IDialogControls& controls);
    void Exchange(orva::DataExchange& dx);
    bool OnOK(orva::IDialogControls& controls);
    bool LengthsEnabled() const { return m_option == 0; }
    bool CountsEnabled() const { return m_option == 1; }

    double m_lengthI;
    double m_lengthJ;
    int m_imax = 3;
    int m_jmax = 3;
    int m_option = 0;

private:
    void ShowOption(orva::IDialogControls& controls);
};

// "Select Local Mesh": "Subdomain_1" ... one entry per window.
class CSelLOcalMeshModel {
public:
    static constexpr int kTemplateId = 427;
    static constexpr int kWindowList = 1908;

    explicit CSelLOcalMeshModel(const int* windowCount);

    std::vector<std::wstring> Items() const;
    // The list filled, the first entry selected.
    void Initialise(orva::IDialogControls& controls);
    void OnSelchange(int position) { m_selected = position; }
    bool OnOK(orva::IDialogControls& controls);

    int m_selected = 0;
    int m_windowCount;
};

// "Refine Local Mesh": the refinement factors in I and J, 1 to 100.
class CRefineLocalMeshModel {
public:
    static constexpr int kTemplateId = 428;
    static constexpr int kRefineI = 1931, kRefineJ = 1932;

    CRefineLocalMeshModel(const int* factorI, const int* factorJ);

    void Exchange(orva::DataExchange& dx);
    bool OnOK(orva::IDialogControls& controls);

    int m_refineI;
    int m_refineJ;
};

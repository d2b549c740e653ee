/*
 * Carries the values of five mesh dialogs between their controls and plain members that the caller
 * reads after OK. A constructor sets the starting values, with a fallback for a null pointer, and
 * Exchange binds members to controls along with their ranges. OnOK runs that exchange through
 * FetchControls and returns its result, except for the window list, which checks its own
 * selection. The option handlers keep m_option and the check marks in step.
 */
#include "tools/mesh_tool_dialogs.h"

#include "platform/data_exchange.h"

void CExtendMeshModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kBedSlope, m_bedSlope);
    dx.Int(kLineCount, m_lineCount);
}

bool CExtendMeshModel::OnOK(orva::IDialogControls& controls)
{
    return orva::FetchControls(*this, controls);
}

// Without a cell size the lengths start at 30. The X and Y lengths copy m_cellSize, which works
// only while it is declared before them in the class.
CGenOptModel::CGenOptModel(const double* demCellSize)
    : m_cellSize(demCellSize ? *demCellSize : 30.0), m_cellLengthX(m_cellSize), m_cellLengthY(m_cellSize)
{
}

void CGenOptModel::Initialise(orva::IDialogControls& controls)
{
    controls.SetState(kDirectFromDem, 1);
    controls.SetState(kUserArea, 0);
}

// Only the other choice's mark is cleared here; the clicked one is not set.
void CGenOptModel::OnDirectFromDem(orva::IDialogControls& controls)
{
    m_option = 0;
    controls.SetState(kUserArea, 0);
}

void CGenOptModel::OnUserArea(orva::IDialogControls& controls)
{
    m_option = 1;
    controls.SetState(kDirectFromDem, 0);
}

void CGenOptModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kCellSize, m_cellSize);
    dx.Double(kCellLengthX, m_cellLengthX);
    dx.Double(kCellLengthY, m_cellLengthY);
}

bool CGenOptModel::OnOK(orva::IDialogControls& controls)
{
    return orva::FetchControls(*this, controls);
}

// m_lengthJ copies m_lengthI, so m_lengthI must stay declared first.
CGenMeshFromDemModel::CGenMeshFromDemModel(const double* demCellSize)
    : m_lengthI(demCellSize ? *demCellSize : 30.0), m_lengthJ(m_lengthI)
{
}

// Both marks are derived from m_option, so exactly one is set for option 0 or 1.
void CGenMeshFromDemModel::ShowOption(orva::IDialogControls& controls)
{
    controls.SetState(kBasedOnElementSize, m_option == 0 ? 1 : 0);
    controls.SetState(kBasedOnLineCount, m_option == 1 ? 1 : 0);
}

void CGenMeshFromDemModel::Initialise(orva::IDialogControls& controls)
{
    ShowOption(controls);
}

void CGenMeshFromDemModel::OnBasedOnElementSize(orva::IDialogControls& controls)
{
    m_option = 0;
    ShowOption(controls);
}

void CGenMeshFromDemModel::OnBasedOnLineCount(orva::IDialogControls& controls)
{
    m_option = 1;
    ShowOption(controls);
}

void CGenMeshFromDemModel::Exchange(orva::DataExchange& dx)
{
    // All four values are exchanged whichever option is chosen, so the unused pair must be within
    // its range too.
    dx.Double(kLengthI, m_lengthI, 0.0, 1e20);
    dx.Double(kLengthJ, m_lengthJ, 0.0, 1e20);
    dx.Int(kImax, m_imax, 3, 1000000);
    dx.Int(kJmax, m_jmax, 3, 1000000);
}

bool CGenMeshFromDemModel::OnOK(orva::IDialogControls& controls)
{
    return orva::FetchControls(*this, controls);
}

// A null count means no windows, and OnOK then returns false.
CSelLOcalMeshModel::CSelLOcalMeshModel(const int* windowCount) : m_windowCount(windowCount ? *windowCount : 0) {}

std::vector<std::wstring> CSelLOcalMeshModel::Items() const
{
    std::vector<std::wstring> items;
    // The names count from 1 but positions from 0: m_selected = 0 is "Subdomain_1".
    for (int k = 1; k <= m_windowCount; ++k)
        items.push_back(L"Subdomain_" + std::to_wstring(k));
    return items;
}

void CSelLOcalMeshModel::Initialise(orva::IDialogControls& controls)
{
    controls.SetItems(kWindowList, Items());
    m_selected = 0;
    controls.SetState(kWindowList, m_windowCount > 0 ? 0 : -1);
}

bool CSelLOcalMeshModel::OnOK(orva::IDialogControls& controls)
{
    const int position = controls.GetState(kWindowList);
    // A position outside the list, such as -1 for no selection, leaves m_selected as it was; the
    // return then checks that value, since OnSelchange stores positions unchecked.
    if (position >= 0 && position < m_windowCount)
        m_selected = position;
    return m_selected >= 0 && m_selected < m_windowCount;
}

// A missing factor starts at 1, the lowest value Exchange accepts.
CRefineLocalMeshModel::CRefineLocalMeshModel(const int* factorI, const int* factorJ)
    : m_refineI(factorI ? *factorI : 1), m_refineJ(factorJ ? *factorJ : 1)
{
}

void CRefineLocalMeshModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kRefineI, m_refineI, 1, 100);
    dx.Int(kRefineJ, m_refineJ, 1, 100);
}

bool CRefineLocalMeshModel::OnOK(orva::IDialogControls& controls)
{
    return orva::FetchControls(*this, controls);
}

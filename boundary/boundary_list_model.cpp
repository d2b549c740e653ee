/*
 * Builds the text rows of a boundary string set and carries out selection, editing and deletion on
 * the strings behind them. FillList makes two parallel lists, cell texts and string pointers, and
 * SelectRows turns a row number into a string through the second. The pointers are not owned, so
 * the rows must be filled again after the set changes, as editing and deleting do here. Both also
 * raise the changed flag, which this code does not lower again.
 */
#include "boundary/boundary_list_model.h"

#include "boundary/boundary_sheet_request.h"
#include "boundary/node_string_sets.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"

namespace {

// In characters; the constructor cuts the name once, so the title and the sheet's caption show the
// same shortened form.
constexpr int kCaseNameLimit = 19;

// The number counts all strings of the set, not those of one kind: an inlet followed by an outlet
// gives "1. Inlet" and "2. Outlet". Another kind gets an empty label but still uses up its
// position.
std::wstring Label(const CWHBndNodeString& s, int position)
{
    const std::wstring n = std::to_wstring(position + 1);
    return s.m_kind == 1 ? n + L". Inlet" : s.m_kind == 2 ? n + L". Outlet" : std::wstring();
}

// The same flow type number means different things by kind: 3 is a hydrograph on an inlet and a
// rating curve on an outlet.
std::wstring FlowText(const CWHBndNodeString& s)
{
    if (s.m_kind == 1) {
        switch (s.m_flowType) {
        case 1: return L"Specific Discharge";
        case 2: return L"Total Discharge";
        case 3: return L"Hydrograph";
        default: return {};
        }
    }
    if (s.m_kind == 2) {
        switch (s.m_flowType) {
        case 1: return L"Water Level";
        case 2: return L"Open Boundary";
        case 3: return L"Rating Curve";
        case 4: return L"Stage Hydrograph";
        default: return {};
        }
    }
    return {};
}

std::wstring SedimentText(const CWHBndNodeString& s)
{
    if (s.m_kind != 1)
        return {};
    switch (s.m_sedimentType) {
    case 1: return L"Bed Load";
    case 2: return L"Suspended Load";
    case 3: return L"Total Load";
    default: return {};
    }
}

// Shows 0-based indices as 1-based, so 0 and 4 give "(1,5)". The -1 of a node list string appears
// as 0.
std::wstring Pair(int i, int j)
{
    return L"(" + std::to_wstring(i + 1) + L"," + std::to_wstring(j + 1) + L")";
}

}

const std::array<CBoundaryListModel::Column, CBoundaryListModel::kColumnCount>& CBoundaryListModel::Columns()
{
    static const std::array<Column, kColumnCount> columns = {{{L"Bnd Type", 60},
                                                              {L"From (I, J)", 60},
                                                              {L"To (I, J)", 60},
                                                              {L"Flow BC", 80},
                                                              {L"Value", 60},
                                                              {L"Angle", 60},
                                                              {L"Sed BC", 80}}};
    return columns;
}

CBoundaryListModel::CBoundaryListModel(CWHBndNodeStringSet* set, const std::wstring& caseName, const std::wstring&,
                                       CFFOrva2d_eem* manager, CWareHouse* wareHouse)
    : m_caseName(caseName.substr(0, kCaseNameLimit)), m_bndStrings(set), m_caseData(manager), m_wareHouse(wareHouse)
{
}

std::wstring CBoundaryListModel::Title() const
{
    return L"Boundary Conditions (" + m_caseName + L")";
}

CBoundaryListModel::Row CBoundaryListModel::RowOf(const CWHBndNodeString& s, int position)
{
    // The cells follow the order of Columns(); a change to one needs the same change in the other.
    return {Label(s, position),
            Pair(s.m_i1, s.m_j1),
            Pair(s.m_i2, s.m_j2),
            FlowText(s),
            orva::Widen(orva::FormatGeneral(s.m_value, 6)),
            orva::Widen(orva::FormatGeneral(s.m_angle, 6)),
            SedimentText(s)};
}

void CBoundaryListModel::FillList()
{
    // Cleared before the set is looked at, so a caller that wants to keep the selection must save
    // it first.
    m_selected = nullptr;
    if (!m_bndStrings)
        return;
    m_rows.clear();
    m_rowStrings.clear();
    int position = 0;
    for (const auto& s : m_bndStrings->GetStrings()) {
        m_rows.push_back(RowOf(*s, position++));
        m_rowStrings.push_back(s.get());
    }
}

void CBoundaryListModel::SelectRows(const std::vector<int>& rows)
{
    m_selected = nullptr;
    // Rows outside the list are skipped, so with five strings the rows 2 and 9 select row 2.
    for (int row : rows)
        if (row >= 0 && static_cast<std::size_t>(row) < m_rowStrings.size())
            m_selected = m_rowStrings[static_cast<std::size_t>(row)];
}

int CBoundaryListModel::SelectedRow() const
{
    for (std::size_t r = 0; r < m_rowStrings.size(); ++r)
        if (m_selected && m_rowStrings[r] == m_selected)
            return static_cast<int>(r);
    return -1;
}

bool CBoundaryListModel::OnEditBC()
{
    if (!m_selected || (m_selected->m_kind != 1 && m_selected->m_kind != 2))
        return false;
    BoundarySheetRequest request;
    request.side = m_selected->m_kind == 1 ? BoundarySheetRequest::kInlet : BoundarySheetRequest::kOutlet;
    request.caption = BoundarySheetRequest::CaptionOf(request.side, m_caseName);
    request.string = m_selected;
    request.manager = m_caseData;
    request.modelKind = g_pGlobalData ? g_pGlobalData->m_modelKind : 0;
    // Any other answer leaves the rows, the selection and the changed flag as they were.
    if (orva::RunDialog(request) != orva::kDialogOk)
        return false;
    // Kept only to be compared with the new row pointers; if the string is no longer in the set,
    // nothing is selected.
    CWHBndNodeString* kept = m_selected;
    m_changed = true;
    FillList();
    // The edited string stays selected, as its row stays highlighted.
    for (std::size_t r = 0; r < m_rowStrings.size(); ++r)
        if (m_rowStrings[r] == kept)
            m_selected = kept;
    return true;
}

bool CBoundaryListModel::OnDeleteBC()
{
    if (!m_selected || !m_bndStrings)
        return false;
    CWHBndNodeString* s = m_selected;
    // Companions belong to the case's own strings; a run's set listed here has none.
    if (CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
        dataSet && dataSet->GetNodeStringSetById(0) == m_bndStrings)
        boundary::RemoveCompanionStrings(*dataSet, s->m_i1, s->m_j1, s->m_i2, s->m_j2);
    // The manager's current string must be let go before the set drops the string, or it would
    // point to a removed one. The companions are also dealt with first, since they are found by
    // this string's indices.
    if (m_caseData && m_caseData->m_currentString == s)
        m_caseData->m_currentString = nullptr;
    m_bndStrings->RemoveString(s);
    m_changed = true;
    // Drops the removed string's pointer from the rows and clears the selection, so a second
    // delete does nothing until a row is selected again.
    FillList();
    return true;
}

#pragma once
// The "Boundary Conditions" list (template 198) without its window: one row per boundary
// string of the set, the selected row's string, "Edit BC" opening the boundary-condition
// sheet on an inlet or outlet, and "Delete BC" removing the selected string with its
// companions. Rows are tied to their strings by position at the last fill, so the selection
// is the highlighted row's string whatever its kind.
#include <array>
#include <string>
#include <vector>

class CFFOrva2d_eem;
class CWareHouse;
class CWHBndNodeString;
class CWHBndNodeStringSet;

class CBoundaryListModel {
public:
    static constexpr int kTemplateId = 198;
    static constexpr int kList = 1087, kEditBC = 3, kDeleteBC = 5;
    static constexpr int kColumnCount = 7;

    struct Column {
        const wchar_t* heading;
        int width;  // pixels
    };
    static const std::array<Column, kColumnCount>& Columns();

    using Row = std::array<std::wstring, kColumnCount>;

    CBoundaryListModel(CWHBndNodeStringSet* set, const std::wstring& caseName, const std::wstring& runName,
                       CFFOrva2d_eem* manager, CWareHouse* wareHouse);

    // "Boundary Conditions (" + case + ")" when there is a set.
    std::wstring Title() const;
    // Refills the rows from the set, head first, and clears the selection.
    void FillList();
    const std::vector<Row>& Rows() const { return m_rows; }
    // The row of a string and the cells of a string at that position (0-based).
    static Row RowOf(const CWHBndNodeString& string, int position);

    // The highlighted rows changed: the last of them gives the selected string; none clears it.
    void SelectRows(const std::vector<int>& rows);
    CWHBndNodeString* Selected() const { return m_selected; }
    // The row of the selected string, -1 for none.
    int SelectedRow() const;
    // "Edit BC" and "Delete BC" are enabled while a string is selected; "Save BC" also once a
    // string was edited or deleted, so deleting the last string can still be saved.
    bool ButtonsEnabled() const { return m_selected != nullptr; }
    bool SaveEnabled() const { return m_selected != nullptr || m_changed; }

    // Runs the sheet on the selected inlet or outlet; true when it ended with OK (the rows
    // are then refilled).
    bool OnEditBC();
    // Removes the selected string and its companions in the four constituent sets; true when
    // a string was removed (the rows are then refilled).
    bool OnDeleteBC();

private:
    std::wstring m_caseName;
    CWHBndNodeStringSet* m_bndStrings;
    CWHBndNodeString* m_selected = nullptr;
    bool m_changed = false;
    CFFOrva2d_eem* m_caseData;
    CWareHouse* m_wareHouse;
    std::vector<Row> m_rows;
    std::vector<CWHBndNodeString*> m_rowStrings;  // the string of each row at the last fill
};

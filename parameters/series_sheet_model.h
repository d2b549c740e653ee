#pragma once
// The series sheet (dialog 396) without its window: a group of named series of a field
// set, one grid column each, chosen by a table kind (0 storm track, 1 waves, 2 wind,
// 3 thermal, 4 water-quality bed). Values are shown with "%g" on light yellow cells; a
// missing series shows "0". Kinds 0 to 3 bind column c to the series of id c - 1, kind 4
// binds by name ("WQBEDTIME", then "WQBED_0", ...). The caller reads Ordinates() after OK.
#include <string>
#include <vector>

#include "datastore/sheet_editor_model.h"

class CWHFieldSet;

class CSeriesSheetModel : public CSheetEditorModel {
public:
    static constexpr int kTemplateId = 396;
    static constexpr int kGrid = 1717, kOrdinates = 1718, kCreate = 1719, kCopy = 1720, kPaste = 1721;
    static constexpr unsigned kCellColour = 0xE0FFFF;  // light yellow, a Windows RGB value

    // The column count follows the kind: 4 gives 8, or with a set 1 + the number of the
    // series "WQBED_0" to "WQBED_6" it holds; 2 gives 3, 1 gives 6, the others 5.
    CSeriesSheetModel(int kind, int ordinates, std::wstring caption, CWHFieldSet* set);

    int Kind() const { return m_kind; }
    const std::wstring& Caption() const { return m_caption; }
    // The series names of the kind's data columns, in column order.
    std::vector<std::wstring> SeriesNames() const;

protected:
    int OrdinatesControl() const override { return kOrdinates; }
    std::string Header(int column) const override;
    void FillData() override;
    bool HasSeries() const override { return m_set != nullptr; }
    void RemakeSeries(int n) override;
    void StoreSeries(int n) override;
    int SeriesLength() const override;

private:
    CWHScalarField* ColumnSeries(int column) const;

    int m_kind;
    std::wstring m_caption;
    CWHFieldSet* m_set;
};

// A page's table of kind 0 to 3 edited in the series sheet: rows is `count`, or `newRows`
// when `count` is not above 0; a set that holds no series yet first gets the kind's
// columns as zeros (ids 0 up, in column order, as the sheet binds them). Returns the row
// count confirmed with OK, or -1 after Cancel.
int EditSeriesTable(CWHFieldSet& set, int kind, int count, int newRows, std::wstring caption);

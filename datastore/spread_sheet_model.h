#pragma once
// The "Spread Sheet" time-series editor (dialog 387) without its window: a time series
// and one or two value series of the caller, edited in place in a grid of "%f" values,
// with the plot preview's data. The caller reads Ordinates() after OK as the new length.
#include <string>
#include <vector>

#include "datastore/sheet_editor_model.h"

class CWHScalarField;

class CSpreadSheetModel : public CSheetEditorModel {
public:
    static constexpr int kTemplateId = 387;
    static constexpr int kGrid = 1596, kGraph = 1589, kCopy = 1590, kPaste = 1591, kPlot = 1592, kCreate = 1593,
                         kOrdinates = 1594, kGroup = 1597;

    // Counts are copied; the series stay the caller's (value2 may be null).
    CSpreadSheetModel(int ordinates, int columnCount, std::wstring caption, std::wstring xLabel, std::wstring yLabel,
                      CWHScalarField* time, CWHScalarField* value1, CWHScalarField* value2);

    // The first column holds times (every editor of a time series); false for a table of
    // another quantity, such as a rating curve's stages.
    void SetFirstColumnIsTime(bool time) { m_timeColumn = time; }

    const std::wstring& Caption() const { return m_caption; }
    const std::wstring& XLabel() const { return m_xLabel; }
    const std::wstring& YLabel() const { return m_yLabel; }

    // The plot's points: the last filled row becomes the count (true when it changed, so
    // the box is shown again); x of an empty cell is (row - 1) x 10, y of an empty cell 0.
    struct PlotData {
        std::vector<double> x, y1, y2;
    };
    PlotData ReadPlotData(bool& countChanged);

protected:
    int OrdinatesControl() const override { return kOrdinates; }
    std::string Header(int column) const override;
    void FillData() override;
    void RemakeSeries(int n) override;
    void StoreSeries(int n) override;
    int SeriesLength() const override;
    bool RefusesNonNumbers() const override { return true; }
    bool FirstColumnIsTime() const override { return m_timeColumn; }

private:
    CWHScalarField* Series(int column) const;

    std::wstring m_caption, m_xLabel, m_yLabel;
    CWHScalarField* m_time;
    CWHScalarField* m_value1;
    CWHScalarField* m_value2;
    bool m_timeColumn = true;
};

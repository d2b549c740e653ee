#pragma once
// The modal "Tabular Data" dialog (template 206): a virtual grid over CTableDataModel, so
// opening a mesh of any size costs the cells on screen only; the data-source choice, the
// text export and the row click that marks the node in the view.
#include <memory>
#include <string>

#include "playback/table_data_model.h"
#include "shell/dialog_base.h"

class CORVA_GUIView;
class CWHDataSet;
class wxComboBox;
class wxGrid;
class wxGridTableBase;

class CDLGTableData : public CDialogBase {
public:
    // `owner` hears the row clicks (it marks the clicked node); `planePosition` is the 3D
    // kind's IJ plane, 1-based.
    CDLGTableData(CWHDataSet* dataSet, CORVA_GUIView* owner, const int* planePosition);
    ~CDLGTableData() override;

    // Creates the window from template 206 with the owner as parent; false when the
    // template is missing.
    bool Create();

    CTableDataModel& Model() { return m_model; }
    wxGrid* Grid() { return m_grid; }

    void OnSelchangeDataSource();
    // A click on grid row `row` (counted with the two header rows); header rows do nothing.
    void OnGridClick(int row);
    void OnExport();
    // Writes the table to `path`; false after the failure's message.
    bool ExportTable(const std::string& path);
    // The selected cells as clipboard text.
    void Copy();

private:
    void OnInitDialog();
    void BuildGrid();
    void SizeColumns();

    CWHDataSet* m_dataSet = nullptr;      // not owned
    CORVA_GUIView* m_owner = nullptr;     // not owned
    int m_planePosition = 1;
    std::string m_exportPath;
    CTableDataModel m_model;
    wxComboBox* m_sources = nullptr;
    wxGrid* m_grid = nullptr;
    wxGridTableBase* m_table = nullptr;   // owned by the grid
};

// Installs the view's "Table..." window.
void InstallTableDataDialog();

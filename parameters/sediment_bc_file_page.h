#pragma once
// "Boundary Condition File" (286): one sediment boundary series as a table of times, totals
// and class fractions, made new, loaded from the case's own file, imported and saved as
// ".sbc", ".cbc" or ".bbc". The table lives in the page's own series set, one series a
// row; the record is only read, so the page's store changes nothing.
#include <string>
#include <vector>

#include "datastore/cell_table.h"
#include "datastore/field_set.h"
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGSedBCFileModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 286;
    static constexpr int kGrid = 1339, kNew = 4, kImport = 5, kSave = 6, kLoad = 7, kFileKind = 1098,
                         kClasses = 1099, kDataSets = 1100;
    static constexpr int kHeaderRows = 2;
    static constexpr int kMinimumRows = 1000;
    static constexpr int kMaxDataSets = 10000;
    static constexpr int kCoastalSheetMode = 6;
    enum FileKind { kSuspended = 0, kBedLoad = 1 };

    explicit CDLGSedBCFileModel(CFFOrva2d_parameters* record);

    void SetSheetMode(int mode) override { m_mode = mode; }
    // The first call is the page's initialisation, every later one its reset for new size
    // classes, which keeps the rows.
    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return 1; }
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override
    {
        return {{kDataSets, m_dataSetsEnabled}, {kClasses, false}};
    }
    std::vector<std::pair<int, CCellTable*>> Grids() override { return {{kGrid, &m_cells}}; }
    std::vector<ListItems> Lists() const override { return {{kFileKind, &m_kindTexts, m_fileKind}}; }

    void ChangeFileKind(int kind);
    void New(orva::IDialogControls& controls);
    void Load(orva::IDialogControls& controls);
    void Import(orva::IDialogControls& controls);
    // The table into a file the user names; false when nothing was written.
    bool Save(orva::IDialogControls& controls);
    // Every row checked, then written; false (after the rows' messages) with no file touched.
    bool SaveTo(const std::string& path, orva::IDialogControls& controls);
    // False after its message, with the table and the two counts unchanged.
    bool ReadSeriesFile(const std::string& path);
    // The case's own file of the current kind.
    std::string CaseFilePath() const;

    CCellTable& Cells() { return m_cells; }
    CWHFieldSet& Rows() { return m_rows; }
    const std::vector<std::wstring>& KindTexts() const { return m_kindTexts; }

    int m_dataSets = 1;
    int m_classes = 1;
    int m_fileKind = kSuspended;

private:
    int RecordClassCount() const;
    int CoastalSwitch() const;
    bool Coastal() const { return m_mode == kCoastalSheetMode; }
    void RemoveRows();
    void FillGrid();

    CFFOrva2d_parameters* m_record;
    int m_mode = 0;
    bool m_initialised = false;
    bool m_dataSetsEnabled = false;
    std::vector<std::wstring> m_kindTexts;
    CWHFieldSet m_rows;
    CCellTable m_cells;
};

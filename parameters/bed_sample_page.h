#pragma once
// "Bed Samples" (285): the porosity and the size-class fractions of every bed sample, in
// a grid of one row a sample. Nothing reaches the record before the store, and the store
// writes nothing while a sample's fractions do not sum to 1.
#include "datastore/cell_table.h"
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGBedSampleModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 285;
    static constexpr int kGrid = 1164, kReset = 3, kAddSample = 4;
    static constexpr int kHeaderRows = 2;
    static constexpr int kMinimumRows = 100;

    explicit CDLGBedSampleModel(CFFOrva2d_parameters* record) : m_record(record) {}

    // Also the page's reset for a new set of size classes.
    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange&) override {}
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;
    std::vector<std::pair<int, CCellTable*>> Grids() override { return {{kGrid, &m_cells}}; }

    CCellTable& Cells() { return m_cells; }
    // A row of porosity 0.4 and equal fractions; false after the message at the last sample
    // the record can hold.
    bool AddSample();
    // Empties the sample rows; the record has no samples once the page is stored.
    void Reset();

    int m_classCount = 1;
    int m_sampleCount = 0;

private:
    void FillGrid();
    // Gives the grid at least `rows` rows, numbered.
    void EnsureRows(int rows);

    CFFOrva2d_parameters* m_record;
    CCellTable m_cells;
};

#pragma once
// The chemical sheet's "Chemical Samples" page (281): bed samples, each a column block of
// layers (thickness, concentration, porosity, background concentration), and water
// samples, one concentration each, edited in one grid that shows one kind at a time.
// The grid grows to what the record holds: at least 20 bed samples of 18 layers, and at
// least 499 water samples.
#include "datastore/cell_table.h"
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGCHIniModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 281;
    static constexpr int kGrid = 1918, kKind = 1325, kAddSample = 1915, kReset = 1917, kSave = 1919, kLayers = 1329;
    static constexpr int kBedKind = 0, kWaterKind = 1;
    static constexpr int kShownBedSamples = 20, kShownLayers = 18, kShownWaterRows = 500, kMaxLayers = 18;
    static constexpr const wchar_t* kTooManySamples = L"At most 500 samples are allowed.";

    explicit CDLGCHIniModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override { dx.Int(kLayers, m_layers, 1, kMaxLayers); }
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, CCellTable*>> Grids() override { return {{kGrid, &m_cells}}; }

    // Sizes and fills the grid for the kind shown; false after the memory message.
    bool FillGrid();
    void AddSample(orva::IDialogControls& controls);
    void Reset();

    CCellTable& Cells() { return m_cells; }
    const CCellTable& Cells() const { return m_cells; }
    int m_kind = kBedKind;
    int m_bedSamples = 0;
    int m_waterSamples = 0;
    int m_layers = 1;

private:
    int LayersOf(int sample) const;
    void WriteBedHeaders();
    void WriteWaterHeaders();
    // Grows the grid to hold what the kind needs; false after the memory message.
    bool Fit(int rows, int columns);

    CFFOrva2d_parameters* m_record;
    CCellTable m_cells;
};

#pragma once
// "Cohesive Bed Samples" (287): per sample its first layer, the critical shear stress for
// deposition, the suspended concentration and fractions (the sample grid), and per layer
// of the chosen sample its dry density, strength, age, thickness and bed fractions (the
// layer grid). The samples are series of the record's cohesive series set.
#include <string>
#include <vector>

#include "datastore/cell_table.h"
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;
class CWHFieldSet;
class CWHScalarField;
class CWHVectorField;

class CDLGCohesiveSampleModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 287;
    static constexpr int kLayerCount = 1344, kReset = 1346, kAddSample = 1345, kSampleGrid = 1340, kLayerGrid = 1341,
                         kSampleList = 1342;
    static constexpr int kMinimumRows = 100;

    explicit CDLGCohesiveSampleModel(CFFOrva2d_parameters* record) : m_record(record) {}

    // Also the page's reset for a new set of size classes.
    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override
    {
        return {{kAddSample, m_classCount > 0 && m_layerCount > 0}, {kLayerCount, false}};
    }
    std::vector<std::pair<int, CCellTable*>> Grids() override
    {
        return {{kSampleGrid, &m_sampleCells}, {kLayerGrid, &m_layerCells}};
    }
    std::vector<ListItems> Lists() const override { return {{kSampleList, &m_sampleNames, m_chosen}}; }

    CCellTable& SampleCells() { return m_sampleCells; }
    CCellTable& LayerCells() { return m_layerCells; }
    const std::vector<std::wstring>& SampleNames() const { return m_sampleNames; }
    // One more sample in every series (created where missing); false without classes or
    // layers.
    bool AddSample();
    void ChooseSample(int sample);

    int m_classCount = 0;  // n
    int m_layerCount = 0;  // L
    int m_sampleCount = 0;
    int m_chosen = 0;

private:
    struct SampleSeries {
        CWHScalarField* scalars[3] = {};  // NSUR, CRITIC_DEP, SUS_CON
        CWHVectorField* vectors[6] = {};  // SUS_FRACTION, DRY_DENSITY, SHEAR_STRENGTH, LAY_AGE, LAY_THICKNESS, BED_FRACTION
    };
    SampleSeries Lookup() const;
    void FillGrids();
    void StoreSampleGrid();
    void StoreLayerGrid();
    void NameSamples();

    CFFOrva2d_parameters* m_record;
    CCellTable m_sampleCells, m_layerCells;
    std::vector<std::wstring> m_sampleNames;
};

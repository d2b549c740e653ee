#pragma once
// "Sediment Size Classes" (109): the size classes as a sorted list of diameters with a
// density each, the bed layers and, for non-cohesive sediment, the minimum mixing-layer
// thickness. In the cohesive sheet the page edits the cohesive classes ("CS_SGP").
#include <array>
#include <string>
#include <vector>

#include "datastore/cell_table.h"
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGSizeClassModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 109;
    static constexpr int kBedLayers = 1622, kMinThickness = 1626, kDiameter = 1213, kList = 1219, kGrid = 1945,
                         kAdd = 1214, kDelete = 1216, kClearAll = 1220;
    static constexpr int kMaxClasses = 20;
    static constexpr int kDensityRows = 30;
    static constexpr int kCohesiveSheetMode = 4;

    explicit CDLGSizeClassModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void SetSheetMode(int mode) override { m_cohesive = mode == kCohesiveSheetMode; }
    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override { return {{kMinThickness, !m_cohesive}}; }
    std::vector<std::pair<int, CCellTable*>> Grids() override { return {{kGrid, &m_cells}}; }
    std::vector<ListItems> Lists() const override { return {{kList, &m_classTexts}}; }

    CCellTable& Cells() { return m_cells; }
    const std::vector<std::wstring>& ClassTexts() const { return m_classTexts; }
    // The diameter box's class: false when none was added (no number, 0, a duplicate, or
    // the 21st class after its message).
    bool AddSizeClass(orva::IDialogControls& controls);

    bool m_cohesive = false;
    int m_bedLayers = 3;
    double m_diameter = 0;
    double m_minThickness = 0.05;

private:
    void FillGrid();
    // Densities typed in the grid since it was filled.
    void TakeDensities();
    void Insert(const std::wstring& text);

    CFFOrva2d_parameters* m_record;
    std::vector<std::wstring> m_classTexts;  // "%.8f", sorted as texts
    std::vector<double> m_densities;         // one a class, in list order
    CCellTable m_cells;
};

#pragma once
// The coastal sheet's "Sediment" page (391): whether and how sediment transport is computed,
// the grain and sea-water properties, the time control, each side's boundary kind and the
// limits of erosion and deposition. The two display-only boxes are shown and stored back
// but never read, so a value from a file cannot block the page.
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGCoastSedModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 391;
    static constexpr int kComputeSediment = 1612, kModel = 1610, kD50 = 1614, kD90 = 1615, kSpatialD50 = 1953,
                         kPorosity = 1616, kCriticalShields = 1617, kBw = 1618, kCriticalSlope = 1619,
                         kBedToSuspended = 1620, kSuspendedToSheet = 1621, kFieldScale = 1631,
                         kWaterTemperature = 1622, kSalinity = 1624, kEpsilon = 1623, kFeedbackCount = 1625,
                         kTimeIncrement = 1626, kDuration = 1627, kMaxErosion = 1954, kMaxDeposition = 1955,
                         kEast = 1629, kWest = 1628, kSouth = 1630, kNorth = 1632;

    explicit CDLGCoastSedModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override { return {{kFeedbackCount, false}, {kDuration, false}}; }

    int m_computeSediment = 0;
    int m_modelIndex = 0;  // the record's model - 1: "Watanable", "Van Rijn", "Suspended"
    double m_d50 = 0.0002, m_d90 = 0.0004;
    int m_spatialD50 = 0;
    double m_porosity = 0.4, m_criticalShields = 0, m_bw = 3.0, m_criticalSlope = 0.1;
    double m_bedToSuspended = 0.2, m_suspendedToSheet = 0.5;
    int m_fieldScale = 1;
    double m_waterTemperature = 20.0, m_salinity = 35.0, m_epsilon = 10.0;
    int m_feedbackCount = 100;
    double m_timeIncrement = 2.0, m_duration = 300.0;
    double m_maxErosion = -10.0, m_maxDeposition = 10.0;
    int m_east = 1, m_west = 1, m_south = 1, m_north = 1;  // 0 no sediment, 1 sediment flux

private:
    CFFOrva2d_parameters* m_record;
};

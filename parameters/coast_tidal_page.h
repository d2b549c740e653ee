#pragma once
// The coastal sheet's "Tidal" page (393): which flows are computed, the open-boundary
// forcing with its tidal constituents (shown one at a time, taken only through "Set"), the
// wave-current interaction, the offshore side, the wind with its unsteady wind table, the
// output times, and residual-flow and incident-wave values that are shown but not
// editable. Display-only boxes are shown and stored back but never read, so a value from
// a file cannot block the page.
#include <array>

#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGCoastTidalModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 393;
    static constexpr int kFlowType = 1644, kEquationScheme = 1645, kOpenBoundary = 1646, kBottomFriction = 1647,
                         kTimeScale = 1648, kStructureInput = 1650, kAdjustTimeStep = 1651, kWaveCurrent = 1652,
                         kCurrentStartLine = 1654, kFrequency = 1655, kIterations = 1657, kLocation = 1658,
                         kWindField = 1660, kWindVelocity = 1805, kWindFriction = 1661, kWindSpeed = 1662,
                         kWindAngle = 1663, kTotalNum = 1664, kConstituent = 1668, kPeriod = 1665,
                         kAmplitude = 1666, kPhase = 1667, kSet = 1669, kOutputStart = 1670,
                         kLastPeriodInterval = 1671, kResidualStart = 1675, kResidualEnd = 1676, kCheckI = 1677,
                         kCheckJ = 1678, kIncidentAngle = 1672, kStaticDepth = 1673, kReflection = 1674;
    static constexpr int kMaxConstituents = 20;
    static constexpr int kNewWindRows = 50;
    static constexpr int kWindSheetKind = 2;
    // Open-boundary types with a list entry of their own; others show at type - 1.
    static constexpr int kProgressiveWave = 1, kObservedElevations = 4, kTimeScaleBoundary = 6;
    static constexpr int kTidalFlowOnly = 2, kSteadyUniformWind = 1;

    explicit CDLGCoastTidalModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    // "View/Edit Wind Vel...": true when the table was confirmed (the page is then modified).
    bool EditWindVelocity(orva::IDialogControls& controls);

    // The open-boundary list position of a type (-1 when it has none), and back.
    static int IndexOfOpenBoundary(int type);
    static int OpenBoundaryOfIndex(int index);

    // Coded values as the record holds them; the lists' handlers set them.
    int m_flowType = 3, m_equationScheme = 1, m_openBoundaryType = 4, m_location = 2, m_windField = 4;
    double m_bottomFriction = 0, m_timeScale = 1.0;
    int m_structureInput = 0, m_adjustTimeStep = 0, m_waveCurrent = 1;
    int m_currentStartLine = 1;
    double m_frequency = 3600.0;
    int m_iterations = 2;
    double m_windFriction = 0.0015, m_windSpeed = 0, m_windAngle = 0;
    int m_constituentCount = 1;
    int m_chosenConstituent = 0;  // -1 when none is chosen
    // The constituent edits; the arrays take them only through "Set".
    double m_shownPeriod = 44712.0, m_shownAmplitude = 0.2, m_shownPhase = 0;
    std::array<double, kMaxConstituents> m_periods{}, m_amplitudes{}, m_phases{};
    double m_outputStart = 0;
    int m_lastPeriodInterval = 360;
    double m_residualStart = 3108500.0, m_residualEnd = 3112100.0;
    int m_checkI = 100, m_checkJ = 1;
    double m_incidentAngle = 0, m_staticDepth = 10.0, m_reflection = 0;

private:
    bool ConstituentsEnabled() const { return m_openBoundaryType != kObservedElevations; }
    void ShowConstituent(orva::IDialogControls& controls);
    void FillConstituentList(orva::IDialogControls& controls) const;

    CFFOrva2d_parameters* m_record;
};

#pragma once
// The coastal sheet's "Wave" page (394): the directional and frequency ranges and bins of
// the wave spectrum, its shape, steady or unsteady computation, half- or full-plane
// directions (the angles clamped to the plane), breaking, diffraction and eddy viscosity,
// the radiation-stress formula, the transmission coefficient of each structure type
// (taken only through "Set"), wind input and whitecapping, and the offshore wave table
// edited in the series sheet.
#include <array>

#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGCoastWaveModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 394;
    static constexpr int kMinAngle = 1680, kMaxAngle = 1681, kLowFrequency = 1682, kHighFrequency = 1684,
                         kSpectrum = 1685, kOffshore = 1688, kComputation = 1686, kSmax = 1689, kHalfPlane = 1921,
                         kFullPlane = 1922, kOnshore = 1690, kDirectionBins = 1691, kFrequencyBins = 1692,
                         kDryDepth = 1693, kDiffraction = 1694, kBreakingScale = 1695, kEddyViscosity = 1696,
                         kViscosityCoefficient = 1697, kMinViscosity = 1698, kBreakingFormula = 1699,
                         kBreakingGamma = 1700, kTransitionWidth = 1701, kStructureTypes = 1702,
                         kStructureType = 1703, kTransmission = 1705, kSet = 1706, kWindInput = 1707,
                         kWhitecapping = 1709, kWindCoefficient1 = 1710, kWindCoefficient2 = 1711;
    static constexpr int kMaxStructureTypes = 8;
    static constexpr int kNewWaveRows = 50;
    static constexpr int kWaveSheetKind = 1;
    static constexpr int kTma = 3;

    explicit CDLGCoastWaveModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    // "View/Edit Offshore Wave Parameters...": true when the table was confirmed (the page
    // is then modified).
    bool EditOffshoreWaves(orva::IDialogControls& controls);

    double m_minAngle = -180.0, m_maxAngle = 180.0, m_lowFrequency = 0.01, m_highFrequency = 2.0;
    // Coded values as the record holds them; the lists' handlers set them.
    int m_spectrum = 1, m_unsteady = 1, m_eddyViscosityModel = 1, m_breakingFormula = 1;
    int m_fullPlane = 0;
    double m_smax = 10.0;
    int m_onshoreLine = 401, m_directionBins = 31, m_frequencyBins = 11;
    double m_dryDepth = 0.01, m_diffraction = 2.5, m_breakingScale = 1.0;
    double m_viscosityCoefficient = 0.3, m_minViscosity = 0;
    double m_breakingGamma = 0.65, m_transitionWidth = 20.0;
    int m_structureTypeCount = 4;
    int m_chosenType = 0;  // -1 when none is chosen
    double m_shownTransmission = 0;  // the edit; the array takes it only through "Set"
    std::array<double, kMaxStructureTypes> m_transmission{};
    int m_windInput = 1, m_whitecapping = 1;
    double m_windCoefficient1 = 5e-08, m_windCoefficient2 = 1e-05;
    bool m_offshoreEnabled = true;  // enabled at first showing, then only for "TMA"

private:
    // The angles clamped to the plane chosen: -90 to 90 for the half plane, -180 to 180 for
    // the full one.
    void ClampAngles();
    void ChoosePlane(int fullPlane, orva::IDialogControls& controls);

    CFFOrva2d_parameters* m_record;
};

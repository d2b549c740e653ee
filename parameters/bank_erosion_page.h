#pragma once
// "Bank Erosion" (257): which sides of the structured mesh are erodible banks (at most two,
// on opposite sides), each side's bank height and slope, the bank material, the method and
// the bank time stepping.
#include <array>

#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGBankErosionPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 257;
    static constexpr int kSideCount = 4;
    // The sides in list and store order: "I = 1", "J = 1", "J = JMAX", "I = IMAX".
    static constexpr std::array<int, kSideCount> kSideCodes{2, 4, 6, 8};

    explicit CDLGBankErosionPmtModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;

    std::array<int, kSideCount> m_erodible{};
    std::array<double, kSideCount> m_height{};
    std::array<double, kSideCount> m_slope{};
    int m_selectedSide = 0;
    double m_shownHeight = 0, m_shownSlope = 0;
    double m_criticalShearStress = 0;
    double m_specificWeight = 0;
    double m_frictionAngle = 0;
    double m_crackDepth = 0;
    double m_safetyFactor = 0;
    double m_cohesion = 0;
    double m_d50 = 0;
    double m_timeStep = 0;
    int m_historyInterval = 0;
    int m_method = 0;
    int m_bankCount = 0;

private:
    // Whether the selected side may become erodible; false after the refusal's message.
    bool ErodibleAllowed() const;
    void ShowSide(orva::IDialogControls& controls) const;

    CFFOrva2d_parameters* m_record;
};

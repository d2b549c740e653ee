#pragma once
// "Sediment Transport" (112): the transport mode and capacity formula, the capacity
// coefficients, the adaptation length and factor, the diffusivity and the 3D bed load.
#include <array>

#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGSedTransportPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 112;
    static constexpr int kCohesiveMode = 6;  // keeps the cohesive settings

    explicit CDLGSedTransportPmtModel(CFFOrva2d_parameters* record) : m_record(record) {}

    // Also turns the record's old modes 1 and 2 into 4 and 5, and a quasi-steady flow's
    // sediment mode into fast bed changes.
    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    int m_transportMode = 0;  // 3 bed plus suspended, 4 bed, 5 suspended, 6 cohesive
    int m_formula = 0;        // 3 Wu et al. ... 6 SEDTRA
    double m_bedLoadCoefficient = 0, m_suspendedLoadCoefficient = 0;
    int m_lengthOption = 2;  // 1 specified, 2 grid length, 3 dune length
    double m_adaptationLength = 0;
    int m_factorOption = 2;  // 1 specified, 2 Armanini and di Silvio
    double m_adaptationFactor = 0;
    double m_schmidtNumber = 0, m_backgroundDiffusivity = 0;
    int m_simulationMode = 1;  // 1 fast bed changes, 0 slow with steady flow
    int m_bedload3d = 1;
    std::array<double, 7> m_cohesiveSettings{};

private:
    CFFOrva2d_parameters* m_record;
    bool m_quasiSteadyFlow = false;
};

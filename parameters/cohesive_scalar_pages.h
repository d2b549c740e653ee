#pragma once
// The cohesive sheet's "Consolidation" (288) and "Parameters" (297) pages: the bed's
// consolidation constants, and the floc and erosion parameters with the bed-strength method.
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGCoheisveConsldModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 288;

    explicit CDLGCoheisveConsldModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;

    double m_dryDensity = 0;     // Pd
    double m_timeToMaximum = 0;  // too
    double m_strengthCoefficient = 0;    // a
    double m_dryDensityCoefficient = 0;  // b

private:
    CFFOrva2d_parameters* m_record;
};

class CDLGCohesivePmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 297;

    explicit CDLGCohesivePmtModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;

    int m_method = 1;  // 1 sample value, 2 Owen, 3 Thorn and Parsons
    double m_flocSize = 0;
    double m_settlingB1 = 0, m_settlingB2 = 0;
    double m_erosionA0 = 0, m_erosionM = 0, m_erosionN = 0;

private:
    CFFOrva2d_parameters* m_record;
};

#pragma once
// The dispersion pages of the chemical (278 "Dspersion") and water-quality (268
// "Diffusivity") sheets: the calculation method, which enables the ratio of the
// longitudinal to the transversal coefficient, the Schmidt number and the minimum
// coefficient. One model; the two pages differ in their ids and record members.
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

struct DispersionPageLayout {
    int method, ratio, schmidt, minimum;  // control ids
    int CFFOrva2d_parameters::*methodMember;
    double CFFOrva2d_parameters::*ratioMember;
    double CFFOrva2d_parameters::*schmidtMember;
    double CFFOrva2d_parameters::*minimumMember;
};

class CDispersionPageModel : public IParameterPageModel {
public:
    CDispersionPageModel(CFFOrva2d_parameters* record, const DispersionPageLayout& layout)
        : m_record(record), m_layout(layout)
    {
    }

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override { return {{m_layout.ratio, m_method != 0}}; }

    int m_method = 0;
    double m_ratio = 0, m_schmidt = 0, m_minimum = 0;

private:
    CFFOrva2d_parameters* m_record;
    DispersionPageLayout m_layout;
};

class CDLGCHDifModel : public CDispersionPageModel {
public:
    static constexpr int kTemplateId = 278;
    static constexpr int kMethod = 1321, kRatio = 1322, kSchmidt = 1323, kMinimum = 1324;
    explicit CDLGCHDifModel(CFFOrva2d_parameters* record);
};

class CWQDLGDifModel : public CDispersionPageModel {
public:
    static constexpr int kTemplateId = 268;
    static constexpr int kMethod = 1297, kRatio = 1298, kSchmidt = 1299, kMinimum = 1300;
    explicit CWQDLGDifModel(CFFOrva2d_parameters* record);
    int StoreValues() { return StoreParameters(); }
};

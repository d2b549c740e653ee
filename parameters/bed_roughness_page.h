#pragma once
// "Bed Roughness" (108): where the flow takes its roughness from, the kind of the ".geo"
// values, their conversion, and the roughness of the sediment computation.
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CBedRoughnessPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 108;

    explicit CBedRoughnessPmtModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    int m_convert = 0;
    int m_formula = -1;  // -1 the ".geo" values, 3 Wu and Wang, 4 van Rijn
    double m_d16 = 0, m_d50 = 0, m_d90 = 0;
    double m_calibration = 0;
    int m_kindPosition = 0;  // 0 Manning's n (kind 1), 1 roughness height (kind 0)
    int m_method = 0;        // the sediment method 1564 shows

private:
    void UseGeoValues(orva::IDialogControls& controls);
    void UseFormula(orva::IDialogControls& controls, int position);

    CFFOrva2d_parameters* m_record;
};

// "Advanced" (110): the four physical constants.
class CGeneralPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 110;

    explicit CGeneralPmtModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();

    double m_latitude = 0, m_gravity = 0, m_vonKarman = 0, m_viscosity = 0;

private:
    CFFOrva2d_parameters* m_record;
};

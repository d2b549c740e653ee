#pragma once
// "Wind and Rain" (284): the wind kind and its constants, the unsteady wind series and
// the rain series, edited in the "Spread Sheet" editor through CDLGContainer.
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CWindPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 284;
    static constexpr int kMaxOrdinates = 1000000;

    explicit CWindPmtModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreValues(); }
    int StoreValues();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    double m_airDensity = 0, m_airEddyViscosity = 0, m_velocityU = 0, m_velocityV = 0, m_dragCoefficient = 0,
           m_eddyViscosityParameter = 0;
    int m_windOrdinates = 10;
    int m_windMode = 1;
    int m_rainOrdinates = 0;

private:
    // Runs the editor on the wind time series and one component; true after its OK.
    bool EditWind(orva::IDialogControls& controls, const wchar_t* component, const wchar_t* caption);
    bool EditRain(orva::IDialogControls& controls);

    CFFOrva2d_parameters* m_record;
};

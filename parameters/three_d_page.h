#pragma once
// "3D Parameters" (311): the pressure solution, the vertical distribution, the 3D eddy
// viscosity and turbulence model, the lateral boundaries' symmetry and two switches.
#include <array>

#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLG3DPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 311;
    // The turbulence list: position to code, and code to position (-1 for another code).
    static int TurbulenceCode(int position);
    static int TurbulencePosition(int code);

    // The layer count shown comes from the shared vertical level count.
    CDLG3DPmtModel(CFFOrva2d_parameters* record, int levelCount) : m_record(record), m_levelCount(levelCount) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    int m_turbulenceCode = 3;
    int m_distributionPosition = 0;  // the method less one
    int m_pressureMethod = 0;
    std::array<int, 4> m_symmetry{};  // west, north, east, south
    int m_vegetation = 0;
    int m_periodic = 0;
    double m_firstNodeHeight = 0.05;
    int m_baseLevel = 1;
    int m_fixedLevel = 0;
    double m_distributionCoefficient = 1.2;
    double m_eddyViscosityCoefficient = 0;
    int m_iterations = 0;

private:
    CFFOrva2d_parameters* m_record;
    int m_levelCount;
    std::array<bool, 4> m_symmetryEnabled{true, true, true, true};
};

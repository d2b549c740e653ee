#pragma once
// The sediment sheet's "Sediment" (111) and "Soft Rock" (419) pages: two views of one block
// of the record's sediment members, each storing only the members of its own controls.
#include <array>

#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGSedimentParametersModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 111;

    explicit CDLGSedimentParametersModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    double m_specificGravity = 0;
    int m_curvature = 0;
    double m_averageWidth = 0;
    double m_strengthCoefficient = 0;
    int m_simulationMode = 0;  // 1 unsteady, else steady or quasi-steady
    int m_timeAdjust = 0;
    double m_bedChangeLimit = 0;
    double m_convergenceCoefficient = 0;
    double m_reposeAngle = 0;
    int m_slopeEffect = 0;
    int m_sliding = 0;
    double m_scourStrength = 0;
    int m_localScour = 0;

private:
    CFFOrva2d_parameters* m_record;
};

class CDLGSoftRockModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 419;

    explicit CDLGSoftRockModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    int m_bedRock = 0;  // 0 none, 1 shear stress, 2 modified Sklar and Dietrich, 3 both
    double m_erosionCoefficient = 0;
    std::array<double, 3> m_coefficients{};  // a, b, c
    int m_shearStressMethod = 1;
    int m_deposition = 0;  // 1 without, 2 with deposition on rock; 0 none chosen
    double m_slopeEffect = 0;  // r
    double m_slopeScale = 0;   // k
    int m_withTransport = 0;   // drives the controls only

private:
    // The enabled controls and the "With Sediment Transport" mark of a simulation kind.
    void FollowBedRock(orva::IDialogControls& controls, bool setMark);

    CFFOrva2d_parameters* m_record;
    bool m_methodEnabled = false;
    bool m_transportEnabled = false;
};

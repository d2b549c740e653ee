#pragma once
// "Simulation Parameters" (113): time stepping, output intervals, the 2D turbulence
// closure, the quasi-steady option, dry depth, start time and the numerical options.
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CSimulationPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 113;
    // The turbulence list: position to the record's code.
    static int TurbulenceCode(int position);
    static int TurbulencePosition(int code);

    explicit CSimulationPmtModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    // Set by Store when it refuses the time step: the control to focus.
    orva::IDialogControls* m_controls = nullptr;

    double m_simulationTime = 0;
    double m_timeStep = 0;
    int m_useStartTime = 0;
    double m_startTime = 0;
    int m_intermediateSteps = 0;
    int m_historySteps = 0;  // typed as any number, stored truncated
    int m_monitorSteps = 0;
    int m_screenSteps = 0;
    int m_turbulencePosition = -1;
    double m_viscosityCoefficient = 0;
    int m_quasiSteady = 0;
    int m_quasiSteadySteps = 0;
    double m_wallCoefficient = 0;
    double m_dryDepth = 0;
    double m_buildingHeight = 0;
    int m_upstreamChecked = 0;
    int m_iterationPosition = -1;

private:
    void ShowTotalSteps(orva::IDialogControls& controls) const;

    CFFOrva2d_parameters* m_record;
};

/*
 * Moves the simulation settings between the parameter record and the dialog boxes. Init() copies
 * the record into members, turning record codes into list positions and check states, and loads
 * the boxes from them. While the user types, OnControl() refreshes the total step count and the
 * states that Enables() depends on. StoreParameters() works from the members, checks the time step
 * and the step count, and writes to the record after these checks have passed.
 */
#include "parameters/simulation_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "parameters/record_shared_state.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/seams.h"

namespace {

constexpr int kSimulationTime = 1122, kTimeStep = 1123, kTotalSteps = 1607, kUseStartTime = 1939,
              kStartTime = 1940, kIntermediate = 1133, kHistory = 1791, kMonitor = 1135, kScreen = 1134,
              kTurbulence = 1342, kViscosity = 1125, kQuasiSteady = 1343, kQuasiSteps = 1344, kWall = 1124,
              kDryDepth = 1229, kBuilding = 1230, kUpstream = 1943, kIteration = 1280;
// Record codes in the order of the list, so position 2 stands for code 5 and position 3 for code
// 3. TurbulencePosition() spells out the reverse and must be changed along with this table.
constexpr int kTurbulenceCodes[] = {1, 2, 5, 3, 7};
constexpr int kKEpsilonPosition = 2;
// A time step at or below this is refused, which also keeps zero and negative steps out of the
// division.
constexpr double kSmallestTimeStep = 1e-15;

// The box "Total Time Steps" and the question about a fraction of a step show it alike.
std::wstring TotalStepsText(double steps)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", steps);
    return orva::Widen(text);
}

}

// A position outside the list gives position + 1, so an empty selection (-1) becomes code 0.
// TurbulencePosition() turns 0 back into -1.
int CSimulationPmtModel::TurbulenceCode(int position)
{
    return position >= 0 && position < 5 ? kTurbulenceCodes[position] : position + 1;
}

// Codes 1 and 2 take the default branch, to positions 0 and 1; the cases are the codes that break
// the code - 1 pattern.
int CSimulationPmtModel::TurbulencePosition(int code)
{
    switch (code) {
    case 5: return 2;
    case 3: return 3;
    case 7: return 4;
    default: return code - 1;
    }
}

// Without a record the members keep their initial values and the total is not shown. The controls
// pointer is kept for StoreParameters(), which has no controls argument, so the controls must
// still exist when the page is stored.
void CSimulationPmtModel::Init(orva::IDialogControls& controls)
{
    m_controls = &controls;
    if (m_record) {
        const CFFOrva2d_parameters& r = *m_record;
        m_simulationTime = r.m_simulationTime;
        m_timeStep = r.m_timeStep;
        m_useStartTime = r.m_useUserStartTime;
        m_startTime = r.m_userStartTime;
        m_intermediateSteps = r.m_intermediateOutput;
        m_historySteps = r.m_historyOutput;
        m_monitorSteps = r.m_monitorOutput;
        m_screenSteps = r.m_screenOutput;
        m_turbulencePosition = TurbulencePosition(r.m_turbulenceOption);
        m_viscosityCoefficient = r.m_viscosityCoefficient;
        // The record packs the switch and the step count into one number: 0 is off, anything else
        // is on with that many steps. When it is off the count box starts at 1, a usable value
        // should the user switch it on.
        m_quasiSteady = r.m_quasiSteadyOption != 0 ? 1 : 0;
        m_quasiSteadySteps = m_quasiSteady ? r.m_quasiSteadyOption : 1;
        m_wallCoefficient = r.m_wallCoefficient;
        m_dryDepth = r.m_criticalDepth;
        m_buildingHeight = r.m_buildingHeight;
        m_upstreamChecked = r.m_upstreamWaterSurfaceAssignment == 2 ? 1 : 0;
        // The record counts methods from 1 and the list from 0; StoreParameters() adds the 1 back.
        m_iterationPosition = r.m_iterationMethod - 1;
    }
    Load(controls);
    // Comes after Load() because the total is worked out from the text in the boxes.
    if (m_record)
        ShowTotalSteps(controls);
}

void CSimulationPmtModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kSimulationTime, m_simulationTime);
    dx.Double(kTimeStep, m_timeStep);
    dx.Check(kUseStartTime, m_useStartTime);
    dx.Double(kStartTime, m_startTime);
    dx.Int(kIntermediate, m_intermediateSteps);
    dx.TruncatedInt(kHistory, m_historySteps);
    dx.Int(kMonitor, m_monitorSteps);
    dx.Int(kScreen, m_screenSteps);
    dx.Choice(kTurbulence, m_turbulencePosition);
    dx.Double(kViscosity, m_viscosityCoefficient);
    dx.Check(kQuasiSteady, m_quasiSteady);
    dx.Int(kQuasiSteps, m_quasiSteadySteps);
    dx.Double(kWall, m_wallCoefficient);
    dx.Double(kDryDepth, m_dryDepth);
    dx.Double(kBuilding, m_buildingHeight);
    dx.Check(kUpstream, m_upstreamChecked);
    dx.Choice(kIteration, m_iterationPosition);
}

// Works on local copies, so half-typed text never reaches the members; those change through
// Exchange(). A time of 3600 with a step of 0.5 shows 7200.
void CSimulationPmtModel::ShowTotalSteps(orva::IDialogControls& controls) const
{
    double time = m_simulationTime, step = m_timeStep;
    // Typing re-reads quietly: a box being emptied is no reason for a message.
    orva::ParseExchangeDouble(controls.GetText(kSimulationTime), time);
    orva::ParseExchangeDouble(controls.GetText(kTimeStep), step);
    // The earlier total stays on show while the step reads as zero, as it may halfway through
    // typing 0.5.
    if (step == 0)
        return;
    controls.SetText(kTotalSteps, TotalStepsText(time / step));
}

bool CSimulationPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kSimulationTime:
    case kTimeStep:
        ShowTotalSteps(controls);
        return true;
    case kTurbulence:
        // Taken over at once, because Enables() decides from this member whether the viscosity box
        // is open.
        m_turbulencePosition = controls.GetState(kTurbulence);
        return true;
    case kQuasiSteady: {
        m_quasiSteady = controls.GetState(kQuasiSteady) ? 1 : 0;
        int steps = 0;
        // Switching off disables the count box, but Exchange() still reads it. Text that is no
        // number from 1 to 1000000 is therefore replaced by 1 now, since the user could not
        // correct it in a disabled box.
        if (!m_quasiSteady &&
            (!orva::ParseExchangeInt(controls.GetText(kQuasiSteps), steps) || steps < 1 || steps > 1000000))
            controls.SetText(kQuasiSteps, L"1");
        return true;
    }
    case kUseStartTime:
        m_useStartTime = controls.GetState(kUseStartTime) ? 1 : 0;
        return true;
    case kUpstream:
        m_upstreamChecked = controls.GetState(kUpstream) ? 1 : 0;
        return true;
    default:
        return false;
    }
}

// Reads the members and not the controls, so OnControl() has to update them first. The viscosity
// coefficient is closed for the list entry at position 2, code 5.
std::vector<std::pair<int, bool>> CSimulationPmtModel::Enables() const
{
    return {{kViscosity, m_turbulencePosition != kKEpsilonPosition},
            {kQuasiSteps, m_quasiSteady != 0},
            {kStartTime, m_useStartTime != 0}};
}

// Returns 1 when the page may close and 0 when it must stay open. Each refusal comes before the
// first write, so the record is then unchanged, and the focus goes to the time step box if Init()
// has supplied the controls.
int CSimulationPmtModel::StoreParameters()
{
    if (!m_record)
        return 1;
    if (m_timeStep <= kSmallestTimeStep) {
        orva::ShowMessage(L"The time step must be greater than 0.", L"ORVA_GUI-Time Step");
        if (m_controls)
            m_controls->Focus(kTimeStep);
        return 0;
    }
    // The model runs Simulation time / Time step steps: a count no number can hold is
    // refused, and a fraction of a step is asked about (Yes keeps the times, No goes back).
    const double steps = m_simulationTime / m_timeStep;
    // The quotient can overflow even though the step passed the first check: 1e300 / 1e-14 is
    // infinite.
    if (!std::isfinite(steps)) {
        orva::ShowMessage(L"Total Time Steps is not a finite number: please enter a longer time step.",
                          L"ORVA_GUI-Time Step");
        if (m_controls)
            m_controls->Focus(kTimeStep);
        return 0;
    }
    // Within the rounding of the division: 0.3 s in steps of 0.1 s are 3 steps.
    if (std::fabs(steps - std::round(steps)) > 1e-9 * std::max(1.0, steps) &&
        orva::ShowMessage(L"Total Time Steps " + TotalStepsText(steps) +
                              L" is not a whole number of steps.\nKeep the simulation time and the time step?",
                          L"ORVA_GUI-Time Step", orva::MessageIcon::Question,
                          orva::MessageButtons::YesNo) != orva::kAnswerYes) {
        if (m_controls)
            m_controls->Focus(kTimeStep);
        return 0;
    }
    // From here on nothing can refuse, so the record takes the whole page together.
    CFFOrva2d_parameters& r = *m_record;
    r.m_simulationTime = m_simulationTime;
    r.m_timeStep = m_timeStep;
    r.m_wallCoefficient = m_wallCoefficient;
    r.m_viscosityCoefficient = m_viscosityCoefficient;
    r.m_criticalDepth = m_dryDepth;
    r.m_iterationMethod = m_iterationPosition + 1;
    r.m_upstreamWaterSurfaceAssignment = m_upstreamChecked ? 2 : 1;
    r.m_intermediateOutput = m_intermediateSteps;
    r.m_screenOutput = m_screenSteps;
    r.m_monitorOutput = m_monitorSteps;
    r.m_historyOutput = m_historySteps;
    r.m_userStartTime = m_startTime;
    r.m_useUserStartTime = m_useStartTime;
    r.m_buildingHeight = m_buildingHeight;
    r.m_turbulenceOption = TurbulenceCode(m_turbulencePosition);
    // Packs the switch and the count into one number again, the reverse of Init(): off is 0, on is
    // the count.
    r.m_quasiSteadyOption = m_quasiSteady ? m_quasiSteadySteps : 0;
    // The dry depth is also kept outside the record, so both copies have to be set together.
    parameter_io::SetSharedDryDepth(m_dryDepth);
    return 1;
}

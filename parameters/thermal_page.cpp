/*
 * Copies four heat settings from the record to the boxes and back. Init() loads them, Exchange()
 * carries them between boxes and members with their ranges, and StoreValues() writes them to the
 * record.
 */
#include "parameters/thermal_page.h"

#include "parameters/parameter_record.h"

namespace {

constexpr int kThermal = 1932, kDensity = 1933, kTemperature = 1934, kHotStart = 1937;

}

// Without a record the boxes are not loaded. The hot start is on for exactly 1, while any nonzero
// switch turns the module on.
void CDLGThermalPmtModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    m_ambientDensity = m_record->m_ambientDensity;
    m_initialTemperature = m_record->m_initialTemperature;
    m_thermal = m_record->m_thermalSimulation != 0 ? 1 : 0;
    m_hotStart = m_record->m_thermalHotStart == 1 ? 1 : 0;
    Load(controls);
}

void CDLGThermalPmtModel::Exchange(orva::DataExchange& dx)
{
    dx.Check(kThermal, m_thermal);
    // A negative temperature would read back as a hot start.
    dx.Double(kDensity, m_ambientDensity, 0.0, 100000.0);
    dx.Double(kTemperature, m_initialTemperature, 0.0, 1000.0);
    dx.Check(kHotStart, m_hotStart);
}

bool CDLGThermalPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kThermal:
        m_thermal = controls.GetState(kThermal) ? 1 : 0;
        return true;
    case kHotStart:
        m_hotStart = controls.GetState(kHotStart) ? 1 : 0;
        return true;
    case kDensity:
    case kTemperature:
        return true;
    default:
        return false;
    }
}

// Does no checking of its own: the ranges are applied in Exchange(), so that has to run first. A
// missing record gives 0.
int CDLGThermalPmtModel::StoreValues()
{
    if (!m_record)
        return 0;
    m_record->m_ambientDensity = m_ambientDensity;
    m_record->m_initialTemperature = m_initialTemperature;
    m_record->m_thermalSimulation = m_thermal;
    m_record->m_thermalHotStart = m_hotStart;
    return 1;
}

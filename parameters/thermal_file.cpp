// ".thermal_pmt": the heat module's switch, ambient density and initial temperature.
// A hot start travels as the sign of the temperature.
#include <cmath>
#include <string>

#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "platform/text_reader.h"

int CFFOrva2d_parameters::WriteThermalParameters()
{
    parameter_io::TextBuilder t(10, "\r\n");
    t.Row(m_thermalSimulation);
    t.Row(m_ambientDensity, m_thermalHotStart == 1 ? -m_initialTemperature : m_initialTemperature);
    const std::string path = FilePath(".thermal_pmt");
    if (!CommitFile(path, t.Text())) {
        // Its callers ignore the result, so the failure is told here.
        ReportWriteFailure(path);
        return 0;
    }
    return 1;
}

void CFFOrva2d_parameters::ReadThermalParameters()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".thermal_pmt"), text))
        return;
    parameter_io::ValueReader r(text);
    r.Get(m_thermalSimulation);
    r.Get(m_ambientDensity);
    double temperature = 0;
    if (!r.Get(temperature))
        return;
    if (temperature < 0) {
        m_thermalHotStart = 1;
        temperature = std::fabs(temperature);
    }
    m_initialTemperature = temperature;
}

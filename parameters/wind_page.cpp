/*
 * Moves the wind and rain settings between the parameter record and the dialog through working
 * copies. Init copies the record into the members and loads the controls, Exchange ties members to
 * controls, and StoreValues writes the wind members back. The series are different: EditWind and
 * EditRain work on the record's own series, so what they change does not wait for StoreValues.
 * Both fetch the controls first, since the typed count is what a new time series is created with.
 */
#include "parameters/wind_page.h"

#include <algorithm>

#include "datastore/field_set.h"
#include "parameters/parameter_record.h"
#include "parameters/series_columns.h"
#include "parameters/series_container.h"

namespace {

// kDrag to kEditV must stay consecutive, as Enables walks 1331 to 1339 as one range.
constexpr int kMode = 1330, kDrag = 1331, kDensity = 1332, kAirEddy = 1333, kU = 1334, kV = 1335,
              kEddyParameter = 1336, kWindCount = 1337, kEditU = 1338, kEditV = 1339, kRainCount = 1976,
              kEditRain = 1340;
constexpr double kSecondsPerOrdinate = 3600.0;
const wchar_t* const kWindNames[] = {L"WINDTIME", L"WIND_U", L"WIND_V"};

}

void CWindPmtModel::Init(orva::IDialogControls& controls)
{
    if (m_record) {
        const CFFOrva2d_parameters& r = *m_record;
        m_airDensity = r.m_airDensity;
        m_airEddyViscosity = r.m_airEddyViscosity;
        m_velocityU = r.m_windVelocityU;
        m_velocityV = r.m_windVelocityV;
        m_dragCoefficient = r.m_windDragCoefficient;
        m_eddyViscosityParameter = r.m_windEddyViscosityParameter;
        m_windOrdinates = r.m_windOrdinateCount;
        m_windMode = r.m_windMode;
        // The rain count is taken from the length of the time series, and StoreValues writes no
        // count back for it.
        if (r.m_rainSeries) {
            if (CWHScalarField* time = parameter_io::FindSeries(*r.m_rainSeries, L"Rain_Time"))
                m_rainOrdinates = parameter_io::SeriesLength(*time);
        }
    }
    Load(controls);
}

void CWindPmtModel::Exchange(orva::DataExchange& dx)
{
    dx.Choice(kMode, m_windMode);
    dx.Double(kDrag, m_dragCoefficient);
    dx.Double(kDensity, m_airDensity);
    dx.Double(kAirEddy, m_airEddyViscosity);
    dx.Double(kU, m_velocityU);
    dx.Double(kV, m_velocityV);
    dx.Double(kEddyParameter, m_eddyViscosityParameter);
    // A negative count would make a series of negative length.
    dx.Int(kWindCount, m_windOrdinates, 0, kMaxOrdinates);
    dx.Int(kRainCount, m_rainOrdinates, 0, kMaxOrdinates);
}

bool CWindPmtModel::EditWind(orva::IDialogControls& controls, const wchar_t* component, const wchar_t* caption)
{
    if (!m_record || !m_record->m_windSeries || !Fetch(controls))
        return false;
    CWHFieldSet& set = *m_record->m_windSeries;
    CWHScalarField* time = parameter_io::FindOrCreateSeries(set, kWindNames[0], m_windOrdinates, kSecondsPerOrdinate);
    // The component is asked for with the time series' own length, which can differ from the count
    // box when that series already existed.
    CWHScalarField* value = time ? parameter_io::FindOrCreateSeries(set, component, parameter_io::SeriesLength(*time), 0) : nullptr;
    if (!value)
        return false;
    // The editor gets only the rows that both columns hold: 24 times and 20 velocities give 20.
    int rows = std::min(parameter_io::SeriesLength(*time), parameter_io::SeriesLength(*value));
    int columns = 2;
    // The editor has run by the time its constructor returns, so the result can be asked for at
    // once.
    CDLGContainer editor(&rows, &columns, caption, L"Time (sec)", L"Velocity (m/s)", time, value);
    if (editor.Result() != orva::kDialogOk)
        return false;
    // The count box and all three series follow the edited length.
    time = parameter_io::FindSeries(set, kWindNames[0]);
    // If editing WIND_U leaves 30 times, an existing WIND_V is brought to 30 as well. If the time
    // series is gone, the count becomes 0 and the remaining series are resized to that.
    m_windOrdinates = time ? std::clamp(parameter_io::SeriesLength(*time), 0, kMaxOrdinates) : 0;
    for (const wchar_t* name : kWindNames) {
        if (parameter_io::FindSeries(set, name))
            parameter_io::ResizeSeries(set, name, m_windOrdinates);
    }
    // Without this the next Fetch would take the old count back from the box.
    controls.SetText(kWindCount, orva::ExchangeText(m_windOrdinates));
    return true;
}

// Takes the same path as EditWind with the rain set's own time and intensity series, which share
// nothing with the wind count.
bool CWindPmtModel::EditRain(orva::IDialogControls& controls)
{
    if (!m_record || !m_record->m_rainSeries || !Fetch(controls))
        return false;
    CWHFieldSet& set = *m_record->m_rainSeries;
    CWHScalarField* time = parameter_io::FindOrCreateSeries(set, L"Rain_Time", m_rainOrdinates, kSecondsPerOrdinate);
    CWHScalarField* value =
        time ? parameter_io::FindOrCreateSeries(set, L"Rain_Intensity", parameter_io::SeriesLength(*time), 0) : nullptr;
    if (!value)
        return false;
    int rows = std::min(parameter_io::SeriesLength(*time), parameter_io::SeriesLength(*value));
    int columns = 2;
    CDLGContainer editor(&rows, &columns, L"Intensity (m/s)", L"Time (sec)", L"Intensity (m/s)", time, value);
    if (editor.Result() != orva::kDialogOk)
        return false;
    time = parameter_io::FindSeries(set, L"Rain_Time");
    m_rainOrdinates = time ? std::clamp(parameter_io::SeriesLength(*time), 0, kMaxOrdinates) : 0;
    controls.SetText(kRainCount, orva::ExchangeText(m_rainOrdinates));
    return true;
}

bool CWindPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kMode:
        // The mode is taken at once because Enables decides by it.
        m_windMode = controls.GetState(kMode);
        return false;
    case kDrag:
    case kDensity:
    case kAirEddy:
    case kU:
    case kV:
    case kEddyParameter:
    case kWindCount:
        return true;
    case kEditU:
        return EditWind(controls, kWindNames[1], L"X Velocity (m/s)");
    case kEditV:
        return EditWind(controls, kWindNames[2], L"Y Velocity (m/s)");
    case kEditRain:
        return EditRain(controls);
    default:
        return false;
    }
}

std::vector<std::pair<int, bool>> CWindPmtModel::Enables() const
{
    std::vector<std::pair<int, bool>> enables;
    // Only the wind controls depend on the mode. The mode choice itself, the rain count and the
    // rain button lie outside this range and get no entry.
    for (int id = kDrag; id <= kEditV; ++id)
        enables.emplace_back(id, m_windMode != 0);
    return enables;
}

int CWindPmtModel::StoreValues()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_airDensity = m_airDensity;
    r.m_airEddyViscosity = m_airEddyViscosity;
    r.m_windVelocityU = m_velocityU;
    r.m_windVelocityV = m_velocityV;
    r.m_windDragCoefficient = m_dragCoefficient;
    r.m_windEddyViscosityParameter = m_eddyViscosityParameter;
    // No more rows than the shortest wind series holds.
    int rows = m_windOrdinates;
    // A count of 24 with series of 24, 20 and 24 values stores 20. A missing series sets no limit,
    // so with none present the typed count is stored.
    if (r.m_windSeries) {
        for (const wchar_t* name : kWindNames) {
            if (CWHScalarField* series = parameter_io::FindSeries(*r.m_windSeries, name))
                rows = std::min(rows, parameter_io::SeriesLength(*series));
        }
    }
    r.m_windOrdinateCount = rows;
    r.m_windMode = m_windMode;
    return 1;
}

/*
 * Carries the storm values from the parameter record into page members, between those members and
 * the controls, and back to the record. Init fills the members before it loads the controls,
 * Exchange pairs each member with a control id, and StoreParameters writes out what the members
 * hold without reading the controls itself. The track table takes a shorter way: its row count
 * reaches the record as soon as the table is confirmed.
 */
#include "parameters/coast_storm_page.h"

#include <iterator>

#include "parameters/parameter_record.h"
#include "parameters/series_sheet_model.h"

// Codes 2 and 3 share position 2, and MethodOfIndex turns that position back into 2, so a record
// holding 3 is stored as 2. An unknown code gives -1.
int CDLGCoastStormModel::IndexOfMethod(int method)
{
    switch (method) {
    case 1:
        return 0;
    case 0:
        return 1;
    case 2:
    case 3:
        return 2;
    default:
        return -1;
    }
}

int CDLGCoastStormModel::MethodOfIndex(int index)
{
    static constexpr int kMethods[] = {1, 0, 2};
    return index >= 0 && index < static_cast<int>(std::size(kMethods)) ? kMethods[index] : -1;
}

void CDLGCoastStormModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    const CFFOrva2d_parameters& r = *m_record;
    m_methodIndex = IndexOfMethod(r.m_trackMethod);
    m_trackPointCount = r.m_trackPointCount;
    m_centerPressure = r.m_centerPressure;
    m_ambientPressure = r.m_ambientPressure;
    m_radius = r.m_hurricaneRadius;
    m_forwardSpeed = r.m_stormForwardSpeed;
    m_direction = r.m_stormDirection;
    m_hollandB = r.m_hollandB;
    m_hollandK = r.m_hollandK;
    m_x0 = r.m_stormX0;
    m_y0 = r.m_stormY0;
    Load(controls);
}

void CDLGCoastStormModel::Exchange(orva::DataExchange& dx)
{
    dx.Choice(kMethod, m_methodIndex);
    dx.Double(kRadius, m_radius);
    dx.Double(kForwardSpeed, m_forwardSpeed);
    dx.Double(kCenterPressure, m_centerPressure);
    dx.Double(kAmbientPressure, m_ambientPressure);
    dx.Double(kDirection, m_direction);
    dx.Double(kHollandB, m_hollandB);
    dx.Double(kHollandK, m_hollandK);
    dx.Double(kX0, m_x0);
    dx.Double(kY0, m_y0);
}

bool CDLGCoastStormModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kMethod:
        m_methodIndex = controls.GetState(kMethod);
        return true;
    case kEditTrack:
        return EditTrackData(controls);
    default:
        // The ids from kRadius to kY0 run without a gap (1635 to 1643), so one range test covers
        // the edit boxes; an id added inside that range would mark the page too.
        return id >= kRadius && id <= kY0;
    }
}

bool CDLGCoastStormModel::EditTrackData(orva::IDialogControls& controls)
{
    if (!m_record || !Fetch(controls))
        return false;
    const int rows = EditSeriesTable(*m_record->m_trackSeries, kTrackSheetKind, m_record->m_trackPointCount,
                                     kNewTrackRows, L"Track Data");
    if (rows < 0)
        return false;
    // The page's copy must follow the table, because StoreParameters writes it back and a stale
    // copy would undo the new count.
    m_trackPointCount = rows;
    m_record->m_trackPointCount = m_trackPointCount;
    m_record->WriteStormFiles();
    return true;
}

int CDLGCoastStormModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    // With no valid position, as after an unknown code, the record keeps the method it had.
    if (const int method = MethodOfIndex(m_methodIndex); method >= 0)
        r.m_trackMethod = method;
    r.m_trackPointCount = m_trackPointCount;
    r.m_centerPressure = m_centerPressure;
    r.m_ambientPressure = m_ambientPressure;
    r.m_hurricaneRadius = m_radius;
    r.m_stormForwardSpeed = m_forwardSpeed;
    r.m_stormDirection = m_direction;
    r.m_hollandB = m_hollandB;
    r.m_hollandK = m_hollandK;
    r.m_stormX0 = m_x0;
    r.m_stormY0 = m_y0;
    return 1;
}

/*
 * Copies the coastal sediment settings from the parameter record into the page, exchanges them
 * with the controls and copies them back on a store. Edits reach the record only with that store.
 * The sediment model is a 1-based number in the record and a 0-based choice on the page, and both
 * directions have to keep that shift. Two values are shown without being exchanged, so they return
 * to the record as they were read.
 */
#include "parameters/coast_sediment_page.h"

#include "parameters/parameter_record.h"

namespace {

constexpr int kModelCount = 3;
// Outer bound of both bed change limits: erosion runs from -10000 to 0, deposition from 0 to
// 10000.
constexpr double kLimit = 10000.0;

}

void CDLGCoastSedModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    const CFFOrva2d_parameters& r = *m_record;
    m_computeSediment = r.m_coastSedimentTransport;
    // Model 2 becomes choice 1. A number outside 1 to 3, such as 0 or 7, becomes -1, which stands
    // for no choice and is recognised again by the store.
    m_modelIndex = r.m_coastSedimentModel >= 1 && r.m_coastSedimentModel <= kModelCount ? r.m_coastSedimentModel - 1 : -1;
    m_d50 = r.m_coastD50;
    m_d90 = r.m_coastD90;
    m_spatialD50 = r.m_spatialD50;
    m_porosity = r.m_coastPorosity;
    m_criticalShields = r.m_coastCriticalShields;
    m_bw = r.m_coastBw;
    m_criticalSlope = r.m_coastCriticalSlope;
    m_bedToSuspended = r.m_coastShieldsBedToSuspended;
    m_suspendedToSheet = r.m_coastShieldsSuspendedToSheet;
    m_fieldScale = r.m_coastFieldScale;
    m_waterTemperature = r.m_seaWaterTemperature;
    m_salinity = r.m_salinity;
    m_epsilon = r.m_coastEpsilon;
    m_feedbackCount = r.m_feedbackProcessCount;
    m_timeIncrement = r.m_coastTimeIncrement;
    m_duration = r.m_coastDuration;
    m_maxErosion = r.m_maxErosion;
    m_maxDeposition = r.m_maxDeposition;
    m_east = r.m_eastBoundarySediment;
    m_west = r.m_westBoundarySediment;
    m_south = r.m_southBoundarySediment;
    m_north = r.m_northBoundarySediment;
    // Fills the controls that Exchange lists. The two boxes below are not among them, so their
    // text has to be set separately.
    Load(controls);
    // Shown only: the store writes back the values read from the record.
    controls.SetText(kFeedbackCount, orva::ExchangeText(m_feedbackCount));
    controls.SetText(kDuration, orva::ExchangeText(m_duration));
}

void CDLGCoastSedModel::Exchange(orva::DataExchange& dx)
{
    dx.Check(kComputeSediment, m_computeSediment);
    dx.Choice(kModel, m_modelIndex);
    dx.Double(kD50, m_d50);
    dx.Double(kD90, m_d90);
    dx.Check(kSpatialD50, m_spatialD50);
    dx.Double(kPorosity, m_porosity);
    dx.Double(kCriticalShields, m_criticalShields);
    dx.Double(kBw, m_bw);
    dx.Double(kCriticalSlope, m_criticalSlope);
    dx.Double(kBedToSuspended, m_bedToSuspended);
    dx.Double(kSuspendedToSheet, m_suspendedToSheet);
    dx.Check(kFieldScale, m_fieldScale);
    dx.Double(kWaterTemperature, m_waterTemperature);
    dx.Double(kSalinity, m_salinity);
    dx.Double(kEpsilon, m_epsilon);
    dx.Double(kTimeIncrement, m_timeIncrement);
    // Erosion is held as zero or a negative number and deposition as zero or a positive one, so
    // the sign is part of the value: -10 fits here, 10 does not.
    dx.Double(kMaxErosion, m_maxErosion, -kLimit, 0.0);
    dx.Double(kMaxDeposition, m_maxDeposition, 0.0, kLimit);
    dx.Choice(kEast, m_east);
    dx.Choice(kWest, m_west);
    dx.Choice(kSouth, m_south);
    dx.Choice(kNorth, m_north);
}

bool CDLGCoastSedModel::OnControl(int id, orva::IDialogControls&)
{
    // The model, South, North, "Spatial Varied D50" and the two limits do not mark the page.
    switch (id) {
    case kWest:
    case kEast:
    case kComputeSediment:
    case kFieldScale:
        return true;
    default:
        // Covers ids 1614 to 1627 as one block, the edits from D50 to the duration. The ids listed
        // above lie outside it, as does 1953 for the varied D50, which gives false. Renumbering a
        // control can move it in or out of the block.
        return id >= kD50 && id <= kDuration;
    }
}

int CDLGCoastSedModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_coastSedimentTransport = m_computeSediment;
    // With no choice made the record keeps its own model number, so one the page does not know
    // survives a store instead of turning into 0.
    if (m_modelIndex >= 0)
        r.m_coastSedimentModel = m_modelIndex + 1;
    r.m_coastD50 = m_d50;
    r.m_coastD90 = m_d90;
    r.m_spatialD50 = m_spatialD50;
    r.m_coastPorosity = m_porosity;
    r.m_coastCriticalShields = m_criticalShields;
    r.m_coastBw = m_bw;
    r.m_coastCriticalSlope = m_criticalSlope;
    r.m_coastShieldsBedToSuspended = m_bedToSuspended;
    r.m_coastShieldsSuspendedToSheet = m_suspendedToSheet;
    r.m_coastFieldScale = m_fieldScale;
    r.m_seaWaterTemperature = m_waterTemperature;
    r.m_salinity = m_salinity;
    r.m_coastEpsilon = m_epsilon;
    // Not typed on the page: this and the duration below are the values Init took from the record.
    r.m_feedbackProcessCount = m_feedbackCount;
    r.m_coastTimeIncrement = m_timeIncrement;
    r.m_coastDuration = m_duration;
    r.m_maxErosion = m_maxErosion;
    r.m_maxDeposition = m_maxDeposition;
    r.m_eastBoundarySediment = m_east;
    r.m_westBoundarySediment = m_west;
    r.m_southBoundarySediment = m_south;
    r.m_northBoundarySediment = m_north;
    return 1;
}

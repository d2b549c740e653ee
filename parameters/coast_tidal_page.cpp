/*
 * Holds a working copy of the tidal, wave-current and wind settings between the parameter record
 * and the dialog. Init copies the record and sets the lists itself; from then on OnControl keeps
 * the list codes up to date, while Exchange moves the edit boxes and, when loading, the
 * display-only ones. The tidal constituents pass through two stages: the three boxes work on the
 * shown values, and "Set" moves these into the arrays at the chosen position. StoreParameters
 * copies the members back, but the wind table's row count goes straight to the record when that
 * table is confirmed.
 */
#include "parameters/coast_tidal_page.h"

#include <algorithm>
#include <string>

#include "parameters/parameter_record.h"
#include "parameters/series_sheet_model.h"

namespace {

// What a constituent the record has not given holds: the record's own defaults.
constexpr double kDefaultPeriod = 44712.0, kDefaultAmplitude = 0.2, kDefaultPhase = 0.0;

// Lists coded as position + 1: nothing chosen for a value outside the list.
int IndexOfCode(int code, int count)
{
    return code >= 1 && code <= count ? code - 1 : -1;
}

// Entry counts of the lists: a code above its count shows as nothing chosen, so these must grow
// together with the lists.
constexpr int kFlowTypes = 3, kSchemes = 2, kOpenBoundaryTypes = 2, kLocations = 4, kWindFields = 4;

}

// Not a plain inverse of OpenBoundaryOfIndex: types 2 and 4 both show at position 1, while that
// position reads back as 4. Types 3 and 6 have no position and give -1. Since the member changes
// only when the user picks an entry, a type of 2 or 6 from the record is stored back unchanged if
// the list is left alone.
int CDLGCoastTidalModel::IndexOfOpenBoundary(int type)
{
    if (type == kProgressiveWave)
        return 0;
    if (type == kObservedElevations)
        return 1;
    return IndexOfCode(type, kOpenBoundaryTypes);
}

int CDLGCoastTidalModel::OpenBoundaryOfIndex(int index)
{
    switch (index) {
    case 0: return kProgressiveWave;
    case 1: return kObservedElevations;
    default: return -1;
    }
}

void CDLGCoastTidalModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    const CFFOrva2d_parameters& r = *m_record;
    m_flowType = r.m_coastFlowType;
    m_equationScheme = r.m_equationScheme;
    m_openBoundaryType = r.m_openBoundaryType;
    m_location = r.m_offshoreLocation;
    m_windField = r.m_coastWindField;
    m_bottomFriction = r.m_bottomFriction;
    m_timeScale = r.m_tidalTimeScale;
    m_structureInput = r.m_inputStructureInfo;
    m_adjustTimeStep = r.m_adjustTimeStep;
    m_waveCurrent = r.m_waveCurrentInteraction;
    m_currentStartLine = r.m_currentEffectStartLine;
    m_frequency = r.m_waveCurrentFrequency;
    m_iterations = r.m_iterationCount;
    m_windFriction = r.m_windFrictionCoefficient;
    m_windSpeed = r.m_coastWindSpeed;
    m_windAngle = r.m_coastWindAngle;
    m_constituentCount = r.m_tideConstituentCount;
    // The defaults go in first, so positions beyond the record's count hold usable values. If the
    // record has 2 constituents and the user raises the count to 5, numbers 3 to 5 are stored as
    // 44712, 0.2 and 0 unless "Set" changes them.
    m_periods.fill(kDefaultPeriod);
    m_amplitudes.fill(kDefaultAmplitude);
    m_phases.fill(kDefaultPhase);
    // The count comes from the record and may lie outside the arrays; clamped, a count of 25
    // copies 20 entries and a negative one copies none.
    const auto held = static_cast<std::size_t>(std::clamp(m_constituentCount, 0, kMaxConstituents));
    std::copy_n(r.m_tidePeriod.begin(), held, m_periods.begin());
    std::copy_n(r.m_tideAmplitude.begin(), held, m_amplitudes.begin());
    std::copy_n(r.m_tidePhase.begin(), held, m_phases.begin());
    m_shownPeriod = r.m_tidePeriod[0];
    m_shownAmplitude = r.m_tideAmplitude[0];
    m_shownPhase = r.m_tidePhase[0];
    m_outputStart = r.m_outputStartTime;
    m_lastPeriodInterval = r.m_lastPeriodOutputInterval;
    m_residualStart = r.m_residualStartTime;
    m_residualEnd = r.m_residualEndTime;
    m_checkI = r.m_checkPointI;
    m_checkJ = r.m_checkPointJ;
    m_incidentAngle = r.m_incidentWaveAngle;
    m_staticDepth = r.m_staticWaterDepth;
    m_reflection = r.m_reflectionCoefficient;

    // The lists are not part of Exchange, so their selection is set here. A code outside its list
    // shows no selection, but the member keeps it and StoreParameters writes it back.
    controls.SetState(kLocation, IndexOfCode(m_location, kLocations));
    controls.SetState(kFlowType, IndexOfCode(m_flowType, kFlowTypes));
    controls.SetState(kOpenBoundary, IndexOfOpenBoundary(m_openBoundaryType));
    controls.SetState(kEquationScheme, IndexOfCode(m_equationScheme, kSchemes));
    controls.SetState(kWindField, IndexOfCode(m_windField, kWindFields));
    // The items must be in place before a position among them can be selected.
    FillConstituentList(controls);
    m_chosenConstituent = held > 0 ? 0 : -1;
    controls.SetState(kConstituent, m_chosenConstituent);
    Load(controls);
}

void CDLGCoastTidalModel::FillConstituentList(orva::IDialogControls& controls) const
{
    std::vector<std::wstring> numbers;
    for (int k = 1; k <= std::clamp(m_constituentCount, 0, kMaxConstituents); ++k)
        numbers.push_back(std::to_wstring(k));
    controls.SetItems(kConstituent, numbers);
}

// Works in both directions: when fetching, it stops before the display-only boxes, so their
// members keep what Init read. A new editable box belongs above that return, a display-only one
// below it.
void CDLGCoastTidalModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kTimeScale, m_timeScale);
    dx.Check(kStructureInput, m_structureInput);
    dx.Check(kWaveCurrent, m_waveCurrent);
    dx.Int(kCurrentStartLine, m_currentStartLine);
    dx.Double(kFrequency, m_frequency);
    dx.Int(kIterations, m_iterations);
    dx.Double(kWindFriction, m_windFriction);
    dx.Double(kWindSpeed, m_windSpeed);
    dx.Double(kWindAngle, m_windAngle);
    // The arrays hold 20; while the box is disabled it shows the record's count unread.
    if (!dx.Fetching() || ConstituentsEnabled())
        dx.Int(kTotalNum, m_constituentCount, 1, kMaxConstituents);
    dx.Double(kPeriod, m_shownPeriod);
    dx.Double(kAmplitude, m_shownAmplitude);
    dx.Double(kPhase, m_shownPhase);
    dx.Double(kOutputStart, m_outputStart);
    dx.Int(kLastPeriodInterval, m_lastPeriodInterval);
    if (dx.Fetching())
        return;
    // Shown only: the store writes back the values read from the record.
    dx.Check(kAdjustTimeStep, m_adjustTimeStep);
    dx.Double(kBottomFriction, m_bottomFriction);
    dx.Double(kResidualStart, m_residualStart);
    dx.Double(kResidualEnd, m_residualEnd);
    dx.Int(kCheckI, m_checkI);
    dx.Int(kCheckJ, m_checkJ);
    dx.Double(kIncidentAngle, m_incidentAngle);
    dx.Double(kStaticDepth, m_staticDepth);
    dx.Double(kReflection, m_reflection);
}

// Works only from the members, so its answer is current once OnControl has taken the new choice.
// Tidal flow alone turns off the wave controls, wind speed and angle need the steady uniform wind,
// and observed elevations turn off the whole constituent group, "Set" and the count included.
std::vector<std::pair<int, bool>> CDLGCoastTidalModel::Enables() const
{
    const bool wavePart = m_flowType != kTidalFlowOnly;
    const bool steadyWind = m_windField == kSteadyUniformWind;
    const bool constituents = ConstituentsEnabled();
    std::vector<std::pair<int, bool>> enables = {
        {kLocation, wavePart},          {kWaveCurrent, wavePart},    {kFrequency, wavePart},
        {kCurrentStartLine, wavePart},  {kIterations, wavePart},     {kWindSpeed, steadyWind},
        {kWindAngle, steadyWind},       {kTimeScale, m_openBoundaryType == kTimeScaleBoundary},
        {kTotalNum, constituents},      {kPeriod, constituents},     {kAmplitude, constituents},
        {kPhase, constituents},         {kConstituent, constituents}, {kSet, constituents},
    };
    // Display-only boxes are disabled whatever the choices are; they match the ones Exchange skips
    // when fetching, together with the scheme list.
    for (int id : {kEquationScheme, kBottomFriction, kAdjustTimeStep, kIncidentAngle, kStaticDepth, kReflection,
                   kResidualStart, kResidualEnd, kCheckI, kCheckJ})
        enables.emplace_back(id, false);
    return enables;
}

// Brings the chosen constituent from the arrays into the boxes, replacing anything typed there and
// not yet taken by "Set". Without a valid choice the boxes stay as they are.
void CDLGCoastTidalModel::ShowConstituent(orva::IDialogControls& controls)
{
    const int k = m_chosenConstituent;
    if (k < 0 || k >= std::min(m_constituentCount, kMaxConstituents))
        return;
    const auto at = static_cast<std::size_t>(k);
    m_shownPeriod = m_periods[at];
    m_shownAmplitude = m_amplitudes[at];
    m_shownPhase = m_phases[at];
    // Only the three constituent boxes: values typed elsewhere stay as typed.
    controls.SetText(kPeriod, orva::ExchangeText(m_shownPeriod));
    controls.SetText(kAmplitude, orva::ExchangeText(m_shownAmplitude));
    controls.SetText(kPhase, orva::ExchangeText(m_shownPhase));
}

// The result tells whether the page counts as modified. List positions start at 0 and codes at 1,
// hence the + 1 in the list cases; a position of -1 leaves the old code in place.
bool CDLGCoastTidalModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kFlowType:
        if (const int index = controls.GetState(kFlowType); index >= 0)
            m_flowType = index + 1;
        return true;
    case kEquationScheme:
        if (const int index = controls.GetState(kEquationScheme); index >= 0)
            m_equationScheme = index + 1;
        return true;
    case kOpenBoundary:
        if (const int type = OpenBoundaryOfIndex(controls.GetState(kOpenBoundary)); type > 0)
            m_openBoundaryType = type;
        return true;
    case kLocation:
        if (const int index = controls.GetState(kLocation); index >= 0)
            m_location = index + 1;
        return true;
    case kWindField:
        if (const int index = controls.GetState(kWindField); index >= 0)
            m_windField = index + 1;
        return true;
    case kStructureInput:
        m_structureInput = controls.GetState(kStructureInput) ? 1 : 0;
        return true;
    case kWaveCurrent:
        m_waveCurrent = controls.GetState(kWaveCurrent) ? 1 : 0;
        return true;
    case kConstituent:
        m_chosenConstituent = controls.GetState(kConstituent);
        ShowConstituent(controls);
        // Looking at another constituent changes nothing that would be stored.
        return false;
    case kSet: {
        // The boxes are read into the shown values first; if that fails, the arrays stay
        // untouched.
        if (!Fetch(controls))
            return false;
        const int k = m_chosenConstituent;
        // Tested after the fetch, which may have read a new count. With a count of 3, position 2
        // is the last one accepted.
        if (k >= 0 && k < std::min(m_constituentCount, kMaxConstituents)) {
            const auto at = static_cast<std::size_t>(k);
            m_periods[at] = m_shownPeriod;
            m_amplitudes[at] = m_shownAmplitude;
            m_phases[at] = m_shownPhase;
        }
        return true;
    }
    case kTotalNum: {
        // Typing re-reads the count quietly: a box being emptied or a count on its way to
        // another is no reason for a message; leaving the page checks it.
        int count = 0;
        // Typing 12 passes through 1, so the list is rebuilt for 1 and then for 12. The arrays are
        // left alone, so values set for higher numbers survive a count that is smaller for a
        // moment.
        if (orva::ParseExchangeInt(controls.GetText(kTotalNum), count) && count >= 1 && count <= kMaxConstituents) {
            m_constituentCount = count;
            FillConstituentList(controls);
            // The old position may no longer exist in the new list; until the user chooses again,
            // "Set" writes nothing.
            m_chosenConstituent = -1;
        }
        return true;
    }
    case kWindVelocity:
        return EditWindVelocity(controls);
    case kTimeScale:
    case kFrequency:
    case kIterations:
    case kWindFriction:
    case kWindSpeed:
    case kWindAngle:
    case kPeriod:
    case kAmplitude:
    case kPhase:
    case kOutputStart:
    case kLastPeriodInterval:
        return true;
    default:
        return false;  // the start line does not mark the page; the display-only boxes cannot change
    }
}

// The table opens only if the page's own boxes can be read. A negative row count means it was not
// confirmed, and the record's count then stays as it was.
bool CDLGCoastTidalModel::EditWindVelocity(orva::IDialogControls& controls)
{
    if (!m_record || !Fetch(controls))
        return false;
    const int rows = EditSeriesTable(*m_record->m_windHistorySeries, kWindSheetKind, m_record->m_windHistoryCount,
                                     kNewWindRows, L"Unsteady Wind");
    if (rows < 0)
        return false;
    // Written at once and not held in a page member; StoreParameters does not touch this count.
    m_record->m_windHistoryCount = rows;
    return true;
}

int CDLGCoastTidalModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_adjustTimeStep = m_adjustTimeStep;
    r.m_coastFlowType = m_flowType;
    r.m_openBoundaryType = m_openBoundaryType;
    r.m_equationScheme = m_equationScheme;
    r.m_inputStructureInfo = m_structureInput;
    r.m_coastWindField = m_windField;
    r.m_offshoreLocation = m_location;
    r.m_currentEffectStartLine = m_currentStartLine;
    r.m_waveCurrentInteraction = m_waveCurrent;
    r.m_waveCurrentFrequency = m_frequency;
    // Clamped again because the member still holds the record's own count if nobody changed it.
    // Only the first n entries are written, so with n at 3 the record's entries from the fourth on
    // keep their old values.
    const int n = std::clamp(m_constituentCount, 0, kMaxConstituents);
    r.m_tideConstituentCount = n;
    std::copy_n(m_periods.begin(), n, r.m_tidePeriod.begin());
    std::copy_n(m_amplitudes.begin(), n, r.m_tideAmplitude.begin());
    std::copy_n(m_phases.begin(), n, r.m_tidePhase.begin());
    r.m_staticWaterDepth = m_staticDepth;
    r.m_reflectionCoefficient = m_reflection;
    r.m_incidentWaveAngle = m_incidentAngle;
    r.m_outputStartTime = m_outputStart;
    r.m_lastPeriodOutputInterval = m_lastPeriodInterval;
    r.m_bottomFriction = m_bottomFriction;
    r.m_windFrictionCoefficient = m_windFriction;
    r.m_checkPointI = m_checkI;
    r.m_checkPointJ = m_checkJ;
    r.m_residualStartTime = m_residualStart;
    r.m_residualEndTime = m_residualEnd;
    r.m_iterationCount = m_iterations;
    r.m_coastWindSpeed = m_windSpeed;
    r.m_coastWindAngle = m_windAngle;
    r.m_tidalTimeScale = m_timeScale;
    return 1;
}

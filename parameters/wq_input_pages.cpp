/*
 * Loads, edits and stores three water-quality pages that work on one parameter record. Init copies
 * the record's values into members and sets what is enabled, Exchange ties the members to the
 * edits, and StoreValues writes them back. The series stay in the record's m_wqSeries set, which
 * the table editors are given directly, so only counts and plain values wait for the store. Init
 * has to run again once the constituent states change, because lists and series positions are
 * derived from them.
 */
#include "parameters/wq_input_pages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datastore/field_set.h"
#include "parameters/parameter_record.h"
#include "parameters/series_columns.h"
#include "parameters/series_sheet_model.h"
#include "parameters/water_quality_constituents.h"
#include "parameters/wq_series_editing.h"
#include "platform/dialog_seam.h"
#include "platform/seams.h"

namespace {

constexpr int kMaxOrdinates = 1000000;
// Row spacing handed over with the profile, sediment and bed series: 3600 seconds is one hour per
// row. The climate and temperature series pass 0 instead.
constexpr double kSecondsPerRow = 3600.0;
constexpr int kDefaultProfileRows = 10;

// Null without a series set or when the lookup finds nothing, so callers test the result.
CWHScalarField* InitialConcentrations(CFFOrva2d_parameters& record)
{
    return record.m_wqSeries ? parameter_io::FindSeries(*record.m_wqSeries, L"WQINICON") : nullptr;
}

// k is the position in the page's list, not the constituent number: if only constituents 2 and 5
// have prescribed profiles, their columns are WQPROFILE_0 and WQPROFILE_1.
std::wstring ProfileColumn(int k)
{
    return L"WQPROFILE_" + std::to_wstring(k);
}

}

// ---- "Initial Concentration" ---------------------------------------------------------

void CWQDLGICModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    CFFOrva2d_parameters& r = *m_record;
    const CWHScalarField* initial = InitialConcentrations(r);
    // The series holds values for the constituents in use only, packed in order, so j advances
    // just for those. With states 1, 0, 2 the third constituent reads element 1. StoreValues has
    // to walk the states in the same way.
    int j = 0;
    for (int i = 0; i < kWaterQualityConstituentCount; ++i) {
        const bool used = r.m_wqConstituentState[static_cast<std::size_t>(i)] != 0;
        m_enabled[kFirstConcentration + i] = used;
        if (used) {
            // A missing or too short series gives 0.0 for the constituents it does not reach.
            m_concentration[static_cast<std::size_t>(i)] =
                initial && j < parameter_io::SeriesLength(*initial) ? parameter_io::SeriesValue(*initial, j) : 0.0;
            ++j;
        }
    }
    m_beginningDay = r.m_wqBeginningDay;
    m_constituentCount = r.m_wqConstituentCount;
    m_distribution = r.m_wqInitialDistribution;
    // Only the uniform distribution is offered.
    controls.SetState(kUniform, 1);
    controls.SetState(kVaried, 0);
    m_enabled[kUniform] = true;
    m_enabled[kVaried] = false;
    Load(controls);
}

void CWQDLGICModel::Exchange(orva::DataExchange& dx)
{
    for (int i = 0; i < kWaterQualityConstituentCount; ++i)
        dx.Double(kFirstConcentration + i, m_concentration[static_cast<std::size_t>(i)]);
    dx.Double(kBeginningDay, m_beginningDay);
}

bool CWQDLGICModel::OnControl(int id, orva::IDialogControls&)
{
    switch (id) {
    case kUniform:
    case kVaried:
    case kBeginningDay:
        return true;
    default:
        // The PO4 and PHYTO edits leave the page as it was.
        return id >= kFirstConcentration && id < kFirstConcentration + kWaterQualityConstituentCount &&
               id != kFirstConcentration + kPO4 && id != kFirstConcentration + kPHYTO;
    }
}

// Writes the concentrations into the existing series, packed as Init reads them; without a series
// they are skipped, since none is created here. The states come from the record again and must be
// the ones Init saw, or values land on the wrong constituent.
int CWQDLGICModel::StoreValues()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    if (CWHScalarField* initial = InitialConcentrations(r)) {
        int j = 0;
        for (int i = 0; i < kWaterQualityConstituentCount; ++i) {
            if (r.m_wqConstituentState[static_cast<std::size_t>(i)] != 0)
                parameter_io::SetSeriesValue(*initial, j++, m_concentration[static_cast<std::size_t>(i)]);
        }
    }
    r.m_wqBeginningDay = m_beginningDay;
    r.m_wqInitialDistribution = m_distribution;
    return 1;
}

// ---- "Climate and Temperature" -------------------------------------------------------

void CWQDLGClimateTempModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    m_attenuation = m_record->m_wqBackgroundLightAttenuation;
    m_daylight = m_record->m_wqDaylightFraction;
    m_saturated = m_record->m_wqSaturatedLightIntensity;
    m_climateCount = m_record->m_wqClimateOrdinateCount;
    m_temperatureCount = m_record->m_wqTemperatureOrdinateCount;
    Load(controls);
}

void CWQDLGClimateTempModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kAttenuation, m_attenuation);
    dx.Double(kDaylight, m_daylight);
    dx.Double(kSaturated, m_saturated);
    // A negative count would make a series of negative length.
    dx.Int(kClimateCount, m_climateCount, 0, kMaxOrdinates);
    dx.Int(kTemperatureCount, m_temperatureCount, 0, kMaxOrdinates);
}

bool CWQDLGClimateTempModel::OnControl(int id, orva::IDialogControls& controls)
{
    if (id != kEditClimate && id != kEditTemperature)
        return id == kAttenuation || id == kDaylight || id == kSaturated || id == kClimateCount ||
               id == kTemperatureCount;
    // Fetch comes first so that a count just typed reaches the editor.
    if (!m_record || !Fetch(controls))
        return false;
    const bool climate = id == kEditClimate;
    // The two buttons share one path and differ only in this description and the count: light runs
    // over days, temperature over seconds, and both pass 0 as row spacing.
    const WqSeriesEdit edit = climate
        ? WqSeriesEdit{L"WQCLITIME", L"WQCLI", 0, L"Daily Light Intensity", L"Time (day)", L"Light Intensity ", {}}
        : WqSeriesEdit{L"WQTEMPTIME", L"WQTEMP", 0, L"Temperature (degree)", L"Time (sec)", L"Temp (degree)", {}};
    if (!EditWqSeries(m_record->m_wqSeries.get(), edit, climate ? m_climateCount : m_temperatureCount))
        return false;
    Load(controls);
    return true;
}

int CWQDLGClimateTempModel::StoreValues()
{
    if (!m_record)
        return 1;
    m_record->m_wqBackgroundLightAttenuation = m_attenuation;
    m_record->m_wqDaylightFraction = m_daylight;
    m_record->m_wqSaturatedLightIntensity = m_saturated;
    m_record->m_wqClimateOrdinateCount = m_climateCount;
    m_record->m_wqTemperatureOrdinateCount = m_temperatureCount;
    return 1;
}

// ---- "Time-series Profiles" ----------------------------------------------------------

void CWQDLGProfileModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    const CFFOrva2d_parameters& r = *m_record;
    m_profileOrdinates = r.m_wqProfileOrdinateCount;
    m_sedimentOrdinates = r.m_wqSuspendedSedimentOrdinateCount;
    m_bedOrdinates = r.m_wqBedOrdinateCount;
    m_cycle = r.m_wqSimulationCycle;
    m_option = r.m_wqEutrophicationOption;
    std::vector<std::wstring> names;
    for (int i = 0; i < kWaterQualityConstituentCount; ++i) {
        // State 2 alone puts a constituent in the list, while the concentrations page accepts any
        // nonzero state. m_listed keeps the constituent behind each entry: with states 1, 2, 0, 2
        // the entries 0 and 1 stand for constituents 1 and 3.
        if (r.m_wqConstituentState[static_cast<std::size_t>(i)] == 2) {
            m_listed[names.size()] = i;
            names.push_back(kWaterQualityDisplayNames[i]);
        }
    }
    m_profiles = static_cast<int>(names.size());
    controls.SetItems(kVariable, names);
    if (m_profiles > 0)
        controls.SetState(kVariable, 0);
    for (int id : {kVariable, kEditProfile, kProfileCount})
        m_enabled[id] = m_profiles > 0;
    for (int id : {kEditSediment, kSedimentCount})
        m_enabled[id] = r.m_wqSedimentCondition == 3;
    for (int id : {kEditBed, kBedCount})
        m_enabled[id] = WaterQualityBedMode(m_cycle, m_option) != 0;
    Load(controls);
}

void CWQDLGProfileModel::Exchange(orva::DataExchange& dx)
{
    // A negative count would make a series of negative length.
    dx.Int(kProfileCount, m_profileOrdinates, 0, kMaxOrdinates);
    dx.Int(kSedimentCount, m_sedimentOrdinates, 0, kMaxOrdinates);
    dx.Int(kBedCount, m_bedOrdinates, 0, kMaxOrdinates);
}

bool CWQDLGProfileModel::EditProfile(orva::IDialogControls& controls)
{
    // The range test also stops an empty list or a negative selection, and it keeps m_listed from
    // being read beyond the filled entries.
    const int k = controls.GetState(kVariable);
    if (!m_record || k < 0 || k >= m_profiles || !Fetch(controls))
        return false;
    WqSeriesEdit edit{L"WQPROFILETIME", ProfileColumn(k), kSecondsPerRow,
                      kWaterQualityDisplayNames[m_listed[static_cast<std::size_t>(k)]], L"Time (sec)", L"Load (mg/l)", {}};
    // Every column shares the time series, so each keeps its length.
    for (int c = 0; c < m_profiles; ++c)
        edit.sharing.push_back(ProfileColumn(c));
    if (!EditWqSeries(m_record->m_wqSeries.get(), edit, m_profileOrdinates))
        return false;
    Load(controls);
    return true;
}

bool CWQDLGProfileModel::EditBed(orva::IDialogControls& controls)
{
    if (!m_record || !m_record->m_wqSeries || !Fetch(controls))
        return false;
    if (m_bedOrdinates == 0) {
        orva::ShowMessage(kNoOrdinates, L"ORVA_GUI", orva::MessageIcon::Warning);
        return false;
    }
    CWHFieldSet& set = *m_record->m_wqSeries;
    // An existing time series overrides the typed count: with 24 stored rows, an entry of 50
    // becomes 24. Only without one are the series built, with the typed length.
    if (CWHScalarField* time = parameter_io::FindSeries(set, L"WQBEDTIME")) {
        m_bedOrdinates = parameter_io::SeriesLength(*time);
    } else {
        parameter_io::FindOrCreateSeries(set, L"WQBEDTIME", m_bedOrdinates, kSecondsPerRow);
        // Cycle 2 with option 7 needs seven columns, WQBED_0 to WQBED_6; other choices get WQBED_0
        // alone.
        const int columns = m_cycle == 2 && m_option == 7 ? 7 : 1;
        for (int j = 0; j < columns; ++j)
            parameter_io::RecreateSeries(set, L"WQBED_" + std::to_wstring(j), m_bedOrdinates);
    }
    CSeriesSheetModel sheet(4, m_bedOrdinates, kBedCaption, &set);
    if (orva::RunDialog(sheet) != orva::kDialogOk)
        return false;
    // Looked up again because the sheet was given the set itself and the row count may differ
    // after OK; the count follows the series so that the store and the table agree.
    CWHScalarField* time = parameter_io::FindSeries(set, L"WQBEDTIME");
    m_bedOrdinates = time ? parameter_io::SeriesLength(*time) : 0;
    Load(controls);
    return true;
}

bool CWQDLGProfileModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kVariable:
        // Picking a constituent takes the length of the shared time series, since one count serves
        // all profile columns, and falls back to kDefaultProfileRows when no positive count
        // results.
        if (!Fetch(controls))
            return false;
        if (m_record && m_record->m_wqSeries) {
            if (CWHScalarField* time = parameter_io::FindSeries(*m_record->m_wqSeries, L"WQPROFILETIME"))
                m_profileOrdinates = parameter_io::SeriesLength(*time);
        }
        if (m_profileOrdinates <= 0)
            m_profileOrdinates = kDefaultProfileRows;
        Load(controls);
        return false;
    case kEditProfile:
        return EditProfile(controls);
    case kEditSediment:
        if (!m_record || !Fetch(controls) ||
            !EditWqSeries(m_record->m_wqSeries.get(),
                          {L"WQSSTIME", L"WQSS", kSecondsPerRow, L"Suspended Sediment (mg/l)", L"Time (sec)",
                           L"Load (mg/l)", {}},
                          m_sedimentOrdinates))
            return false;
        Load(controls);
        return true;
    case kEditBed:
        return EditBed(controls);
    default:
        return false;
    }
}

// m_profiles is the number of entries Init listed, so the record's profile count matches the
// WQPROFILE_ columns. The cycle and option were only read for the bed decisions and are not
// written back.
int CWQDLGProfileModel::StoreValues()
{
    if (!m_record)
        return 1;
    m_record->m_wqProfileOrdinateCount = m_profileOrdinates;
    m_record->m_wqSuspendedSedimentOrdinateCount = m_sedimentOrdinates;
    m_record->m_wqProfileCount = m_profiles;
    m_record->m_wqBedOrdinateCount = m_bedOrdinates;
    return 1;
}

/*
 * Keeps a working copy of the wave settings while the page is open and writes it back in
 * StoreParameters. Init copies the record, sets lists and plane buttons, fits the angles to the
 * plane and only then loads the boxes; after that Exchange serves the boxes and checks, and
 * OnControl the lists and buttons. Transmission coefficients are edited one structure type at a
 * time through a single shown value, which enters the array by "Set". The offshore table bypasses
 * the working copy: its row count goes directly to the record.
 */
#include "parameters/coast_wave_page.h"

#include <algorithm>
#include <string>

#include "parameters/parameter_record.h"
#include "parameters/series_sheet_model.h"

namespace {

// Entry counts of the four lists, used to decide whether a code from the record can be shown; they
// must match the entries the lists hold.
constexpr int kSpectra = 3, kComputations = 2, kViscosityModels = 2, kFormulas = 2;
constexpr double kHalfPlaneLimit = 90.0, kFullPlaneLimit = 180.0;

// For lists whose codes start at 1: with three spectra, code 3 gives position 2, while 0 and 4
// give -1, nothing chosen.
int IndexOfCode(int code, int count)
{
    return code >= 1 && code <= count ? code - 1 : -1;
}

}

void CDLGCoastWaveModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    const CFFOrva2d_parameters& r = *m_record;
    m_minAngle = r.m_waveMinAngle;
    m_maxAngle = r.m_waveMaxAngle;
    m_lowFrequency = r.m_waveLowerFrequency;
    m_highFrequency = r.m_waveUpperFrequency;
    m_spectrum = r.m_waveSpectrum;
    m_unsteady = r.m_unsteadyWave;
    m_fullPlane = r.m_fullPlane;
    m_smax = r.m_waveSmax;
    m_onshoreLine = r.m_onshoreLine;
    m_directionBins = r.m_directionBins;
    m_frequencyBins = r.m_frequencyBins;
    m_dryDepth = r.m_dryDepth;
    m_diffraction = r.m_diffractionCoefficient;
    m_breakingScale = r.m_breakingScale;
    m_eddyViscosityModel = r.m_eddyViscosityModel;
    m_viscosityCoefficient = r.m_waveViscosityCoefficient;
    m_minViscosity = r.m_waveMinViscosity;
    m_breakingFormula = r.m_breakingFormula;
    m_breakingGamma = r.m_breakingGamma;
    m_transitionWidth = r.m_transitionZoneWidth;
    m_structureTypeCount = r.m_structureTypeCount;
    m_windInput = r.m_windInput;
    m_whitecapping = r.m_whitecapping;
    m_windCoefficient1 = r.m_windInputCoefficient1;
    m_windCoefficient2 = r.m_windInputCoefficient2;
    m_shownTransmission = r.m_transmissionCoefficient[0];
    m_offshoreEnabled = true;

    controls.SetState(kSpectrum, IndexOfCode(m_spectrum, kSpectra));
    // This code starts at 0 and is itself the list position, so it does not go through
    // IndexOfCode.
    controls.SetState(kComputation, m_unsteady >= 0 && m_unsteady < kComputations ? m_unsteady : -1);
    controls.SetState(kEddyViscosity, IndexOfCode(m_eddyViscosityModel, kViscosityModels));
    controls.SetState(kBreakingFormula, IndexOfCode(m_breakingFormula, kFormulas));

    // The list is built here only: a later count does not rebuild it.
    m_transmission.fill(0.0);
    // A count outside 0 to 8 must not reach the copy below, which would run past the arrays.
    const int types = std::clamp(m_structureTypeCount, 0, kMaxStructureTypes);
    std::copy_n(r.m_transmissionCoefficient.begin(), types, m_transmission.begin());
    std::vector<std::wstring> numbers;
    for (int k = 1; k <= types; ++k)
        numbers.push_back(std::to_wstring(k));
    controls.SetItems(kStructureType, numbers);
    // With no structure types nothing is chosen, and "Set" then leaves the array alone.
    m_chosenType = types > 0 ? 0 : -1;
    controls.SetState(kStructureType, m_chosenType);

    // Any value other than 1 counts as the half plane, here as in ClampAngles, so exactly one of
    // the two buttons is on.
    controls.SetState(kFullPlane, m_fullPlane == 1 ? 1 : 0);
    controls.SetState(kHalfPlane, m_fullPlane == 1 ? 0 : 1);
    // Must come before the load, so that the boxes show the fitted angles: -180 to 180 from a
    // half-plane record appears as -90 to 90.
    ClampAngles();
    Load(controls);
}

// Lists and plane buttons are missing here on purpose: their members are set in OnControl, so a
// code that no list entry stands for survives a load and a fetch.
void CDLGCoastWaveModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kMinAngle, m_minAngle);
    dx.Double(kMaxAngle, m_maxAngle);
    dx.Double(kLowFrequency, m_lowFrequency);
    dx.Double(kHighFrequency, m_highFrequency);
    dx.Double(kSmax, m_smax);
    dx.Int(kOnshore, m_onshoreLine);
    dx.Int(kDirectionBins, m_directionBins);
    dx.Int(kFrequencyBins, m_frequencyBins);
    dx.Double(kDryDepth, m_dryDepth);
    dx.Double(kDiffraction, m_diffraction);
    dx.Double(kBreakingScale, m_breakingScale);
    dx.Double(kViscosityCoefficient, m_viscosityCoefficient);
    dx.Double(kMinViscosity, m_minViscosity);
    dx.Double(kBreakingGamma, m_breakingGamma);
    dx.Double(kTransitionWidth, m_transitionWidth);
    // The record holds 8 coefficients.
    dx.Int(kStructureTypes, m_structureTypeCount, 1, kMaxStructureTypes);
    dx.Double(kTransmission, m_shownTransmission);
    dx.Check(kWindInput, m_windInput);
    dx.Check(kWhitecapping, m_whitecapping);
    dx.Double(kWindCoefficient1, m_windCoefficient1);
    dx.Double(kWindCoefficient2, m_windCoefficient2);
}

// The two wind coefficients follow the wind input check, whose member OnControl updates when it is
// clicked. The offshore button follows a flag and not the spectrum itself, because Init turns it
// on for every spectrum.
std::vector<std::pair<int, bool>> CDLGCoastWaveModel::Enables() const
{
    const bool wind = m_windInput != 0;
    return {{kOffshore, m_offshoreEnabled},  {kBreakingGamma, true},    {kTransitionWidth, true},
            {kWindCoefficient1, wind},       {kWindCoefficient2, wind}};
}

// Raises the minimum and lowers the maximum where they pass the limit, and leaves narrower angles
// alone: in the half plane -180 to 60 becomes -90 to 60. Nothing widens again, so after a change
// to the half plane and back the angles stay at the narrower values.
void CDLGCoastWaveModel::ClampAngles()
{
    const double limit = m_fullPlane == 1 ? kFullPlaneLimit : kHalfPlaneLimit;
    m_minAngle = std::max(m_minAngle, -limit);
    m_maxAngle = std::min(m_maxAngle, limit);
}

// Sets both buttons itself so that they cannot disagree. The plane must be assigned before the
// angles are clamped, since ClampAngles takes its limit from it.
void CDLGCoastWaveModel::ChoosePlane(int fullPlane, orva::IDialogControls& controls)
{
    controls.SetState(kFullPlane, fullPlane);
    controls.SetState(kHalfPlane, fullPlane == 1 ? 0 : 1);
    m_fullPlane = fullPlane;
    // The page's angles, not the boxes': an angle typed and not yet taken is shown as it was.
    // Only the two angle boxes are written, so values typed elsewhere stay as typed.
    ClampAngles();
    controls.SetText(kMinAngle, orva::ExchangeText(m_minAngle));
    controls.SetText(kMaxAngle, orva::ExchangeText(m_maxAngle));
}

bool CDLGCoastWaveModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kSpectrum:
        if (const int index = controls.GetState(kSpectrum); index >= 0)
            m_spectrum = index + 1;
        // Taken from the member, so if the list has no selection the spectrum kept from before
        // decides.
        m_offshoreEnabled = m_spectrum == kTma;
        return true;
    case kComputation:
        if (const int index = controls.GetState(kComputation); index >= 0)
            m_unsteady = index;
        return true;
    case kEddyViscosity:
        if (const int index = controls.GetState(kEddyViscosity); index >= 0)
            m_eddyViscosityModel = index + 1;
        return true;
    case kBreakingFormula:
        if (const int index = controls.GetState(kBreakingFormula); index >= 0)
            m_breakingFormula = index + 1;
        return true;
    case kStructureType: {
        m_chosenType = controls.GetState(kStructureType);
        // With no selection the box and the shown value stay as they were; otherwise a coefficient
        // typed but not taken by "Set" is replaced here.
        if (m_chosenType >= 0 && m_chosenType < kMaxStructureTypes) {
            m_shownTransmission = m_transmission[static_cast<std::size_t>(m_chosenType)];
            controls.SetText(kTransmission, orva::ExchangeText(m_shownTransmission));
        }
        return true;
    }
    case kSet:
        // The typed coefficient reaches m_shownTransmission only through this fetch; if it fails,
        // the array keeps its old value.
        if (!Fetch(controls))
            return false;
        // Checked against the array size and not the typed count, because the list keeps its
        // length from Init. A type above a lowered count can still be set, but StoreParameters
        // does not write it out.
        if (m_chosenType >= 0 && m_chosenType < kMaxStructureTypes)
            m_transmission[static_cast<std::size_t>(m_chosenType)] = m_shownTransmission;
        return true;
    case kWindInput:
        m_windInput = controls.GetState(kWindInput) ? 1 : 0;
        return true;
    case kWhitecapping:
        m_whitecapping = controls.GetState(kWhitecapping) ? 1 : 0;
        return true;
    case kFullPlane:
        ChoosePlane(1, controls);
        return false;
    case kHalfPlane:
        ChoosePlane(0, controls);
        return false;
    case kOffshore:
        return EditOffshoreWaves(controls);
    case kMinAngle:
    case kMaxAngle:
    case kLowFrequency:
    case kHighFrequency:
    case kSmax:
    case kOnshore:
    case kDirectionBins:
    case kFrequencyBins:
    case kDryDepth:
    case kDiffraction:
    case kBreakingScale:
    case kViscosityCoefficient:
    case kMinViscosity:
    case kBreakingGamma:
    case kTransitionWidth:
    case kTransmission:
    case kWindCoefficient1:
    case kWindCoefficient2:
        return true;
    default:
        return false;  // "Num of Structure Type" does not mark the page
    }
}

// Opens the table only when the page's boxes can be read; a negative result means it was not
// confirmed and leaves the record's count alone.
bool CDLGCoastWaveModel::EditOffshoreWaves(orva::IDialogControls& controls)
{
    if (!m_record || !Fetch(controls))
        return false;
    const int rows = EditSeriesTable(*m_record->m_waveSeries, kWaveSheetKind, m_record->m_waveRecordCount,
                                     kNewWaveRows, L"Offshore Wave");
    if (rows < 0)
        return false;
    // No page member holds this count, so a later StoreParameters cannot overwrite it with an
    // older one.
    m_record->m_waveRecordCount = rows;
    return true;
}

// Relies on the members being up to date, as it reads no controls. Without a record there is
// nothing to write, and the result is 1 as well.
int CDLGCoastWaveModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_waveMinAngle = m_minAngle;
    r.m_waveMaxAngle = m_maxAngle;
    r.m_waveLowerFrequency = m_lowFrequency;
    r.m_waveUpperFrequency = m_highFrequency;
    r.m_waveSpectrum = m_spectrum;
    r.m_unsteadyWave = m_unsteady;
    r.m_fullPlane = m_fullPlane;
    r.m_waveSmax = m_smax;
    r.m_onshoreLine = m_onshoreLine;
    r.m_directionBins = m_directionBins;
    r.m_frequencyBins = m_frequencyBins;
    r.m_dryDepth = m_dryDepth;
    r.m_diffractionCoefficient = m_diffraction;
    r.m_breakingScale = m_breakingScale;
    r.m_eddyViscosityModel = m_eddyViscosityModel;
    r.m_waveViscosityCoefficient = m_viscosityCoefficient;
    r.m_waveMinViscosity = m_minViscosity;
    r.m_breakingFormula = m_breakingFormula;
    r.m_breakingGamma = m_breakingGamma;
    r.m_transitionZoneWidth = m_transitionWidth;
    // Count and copy use the same clamped number, so the record never claims more types than were
    // written: a count of 12 is stored as 8 with 8 coefficients. With a count of 3, the record's
    // coefficients from the fourth on stay as they were.
    const int types = std::clamp(m_structureTypeCount, 0, kMaxStructureTypes);
    r.m_structureTypeCount = types;
    std::copy_n(m_transmission.begin(), types, r.m_transmissionCoefficient.begin());
    r.m_windInput = m_windInput;
    r.m_whitecapping = m_whitecapping;
    r.m_windInputCoefficient1 = m_windCoefficient1;
    r.m_windInputCoefficient2 = m_windCoefficient2;
    return 1;
}

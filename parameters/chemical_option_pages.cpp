/*
 * Carries the chemical transport option and its coefficients from the parameter record to the
 * options page and back. Opening copies the record into the page's own members, so edits stay
 * there until the store copies them back. The chosen option decides which edits are open and
 * whether the suspended concentration is forced to 0. That choice arrives through the radio
 * buttons' control events, while the typed values pass through the exchange.
 */
#include "parameters/chemical_option_pages.h"

#include "parameters/parameter_record.h"

namespace {

using M = CDLGCHOptModel;
// Bed porosity is not in this list, so m_enabled gets no entry for it and no option opens or shuts
// its edit.
constexpr int kCoefficientEdits[] = {M::kDecayWater,         M::kDecaySediment,     M::kPartition,
                                     M::kMolecularWeight,    M::kSedimentationExchange, M::kVerticalDiffusion,
                                     M::kHenryConstant,      M::kGasTransfer,       M::kSuspendedConcentration};

}

void CDLGCHOptModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    const CFFOrva2d_parameters& r = *m_record;
    m_option = r.m_chemicalSimulationOption;
    m_carried = r.m_chemicalCarried;
    m_historyInterval = r.m_chemicalHistoryInterval;
    m_startTime = r.m_chemicalStartTime;
    m_decayWater = r.m_decayRateWater;
    m_decaySediment = r.m_decayRateSediment;
    m_sedimentationExchange = r.m_sedimentationExchangeRate;
    m_partition = r.m_partitionCoefficient;
    m_bedPorosity = r.m_chemicalBedPorosity;
    m_verticalDiffusion = r.m_verticalDiffusionRate;
    m_gasTransfer = r.m_gasTransferRate;
    m_molecularWeight = r.m_molecularWeight;
    m_henryConstant = r.m_henryConstant;
    m_suspendedConcentration = r.m_chemicalSuspendedConcentration;
    // Has to come before Load: on option 3 it sets the suspended concentration to 0, and Load
    // would otherwise show the record's value.
    ShowOption(controls, false);
    Load(controls);
}

void CDLGCHOptModel::ShowOption(orva::IDialogControls& controls, bool fromRadio)
{
    if (m_option < 1 || m_option > 3)
        return;
    controls.SetState(kSteadyFlow, m_option == 1);
    controls.SetState(kUnsteadyFlow, m_option == 2);
    controls.SetState(kUnsteadySediment, m_option == 3);
    // Starts from all open, so an edit shut by an earlier option opens again. On a page opened on
    // option 3, for example, choosing a radio reopens the partition coefficient.
    for (int id : kCoefficientEdits)
        m_enabled[id] = true;
    if (m_option == 3) {
        m_enabled[kSuspendedConcentration] = false;
        // A page opened on option 3 also shuts the partition coefficient; the radio does not.
        if (!fromRadio)
            m_enabled[kPartition] = false;
        m_suspendedConcentration = 0;
    } else if (fromRadio && m_record) {
        // Brings back what option 3 zeroed: with 12 in the record, going from 1 to 3 shows 0 and
        // going back to 1 shows 12. A store made on option 3 puts the 0 in the record, and then 0
        // comes back.
        m_suspendedConcentration = m_record->m_chemicalSuspendedConcentration;
    }
}

void CDLGCHOptModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kDecayWater, m_decayWater);
    dx.Double(kDecaySediment, m_decaySediment);
    dx.Double(kPartition, m_partition);
    dx.Double(kVerticalDiffusion, m_verticalDiffusion);
    dx.Double(kSedimentationExchange, m_sedimentationExchange);
    dx.Double(kSuspendedConcentration, m_suspendedConcentration);
    dx.Double(kGasTransfer, m_gasTransfer);
    dx.Double(kMolecularWeight, m_molecularWeight);
    dx.Double(kHenryConstant, m_henryConstant);
    dx.Double(kBedPorosity, m_bedPorosity);
    dx.Double(kStartTime, m_startTime);
    dx.Int(kHistoryInterval, m_historyInterval);
}

bool CDLGCHOptModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kSteadyFlow:
    case kUnsteadyFlow:
    case kUnsteadySediment:
        // Relies on the three radio ids being consecutive and in option order: 1951 - 1950 + 1
        // gives option 2.
        m_option = id - kSteadyFlow + 1;
        ShowOption(controls, true);
        // What was typed since the last exchange gives way to the page's values.
        Load(controls);
        return true;
    case kHistoryInterval:
    case kDecayWater:
    case kDecaySediment:
    case kPartition:
    case kBedPorosity:
    case kSedimentationExchange:
    case kVerticalDiffusion:
        return true;
    default:
        return false;
    }
}

std::vector<std::pair<int, bool>> CDLGCHOptModel::Enables() const
{
    std::vector<std::pair<int, bool>> enables(m_enabled.begin(), m_enabled.end());
    // No chemical file has a place for these two: the model never sees them.
    enables.emplace_back(kHistoryInterval, false);
    enables.emplace_back(kStartTime, false);
    return enables;
}

int CDLGCHOptModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_chemicalSimulationOption = m_option;
    // Nothing on the page edits this pair; it goes back as Init read it.
    r.m_chemicalCarried = m_carried;
    r.m_chemicalHistoryInterval = m_historyInterval;
    r.m_chemicalStartTime = m_startTime;
    r.m_decayRateWater = m_decayWater;
    r.m_decayRateSediment = m_decaySediment;
    r.m_sedimentationExchangeRate = m_sedimentationExchange;
    r.m_partitionCoefficient = m_partition;
    r.m_chemicalBedPorosity = m_bedPorosity;
    r.m_verticalDiffusionRate = m_verticalDiffusion;
    r.m_gasTransferRate = m_gasTransfer;
    r.m_molecularWeight = m_molecularWeight;
    r.m_henryConstant = m_henryConstant;
    r.m_chemicalSuspendedConcentration = m_suspendedConcentration;
    return 1;
}

/*
 * Connects the sediment transport settings of a parameter record with the controls of one dialog
 * page. Init upgrades some record values in place, copies the record into members and selects the
 * matching controls. OnControl then keeps the choices in the members, Exchange ties the number
 * boxes to them, and Enables derives the usable controls. StoreParameters first resets values that
 * the chosen options do not use, then writes the members back to the record.
 */
#include "parameters/sediment_transport_page.h"

#include "parameters/parameter_record.h"

namespace {

constexpr int kMode = 1281, kFormula = 1613, kBedLoad = 1808, kSuspendedLoad = 1809, kGridLength = 1286,
              kDuneLength = 1287, kSpecifiedLength = 1288, kLength = 1289, kBedload3d = 1614, kArmanini = 1283,
              kSpecifiedFactor = 1284, kFactor = 1285, kSchmidt = 1404, kBackground = 1584, kSlow = 1491, kFast = 1492;
// Mode and formula codes start at 3 while list entries start at 0, so this offset is subtracted to
// select an entry and added to read one.
constexpr int kFirstCode = 3;
constexpr int kModeEntries = 3, kFormulaEntries = 4, kBedload3dEntries = 3;
constexpr std::array<double, 7> kDefaultCohesiveSettings{10.0, 1.5, 4.0, 0.0001, 1.0, 0.5, 0.0};

// Returns -1, meaning no selection, for a code outside the list. With three mode entries, code 4
// gives entry 1, while the cohesive mode 6 gives 3 and so selects nothing.
int EntryOf(int code, int entries)
{
    const int entry = code - kFirstCode;
    return entry >= 0 && entry < entries ? entry : -1;
}

}

void CDLGSedTransportPmtModel::Init(orva::IDialogControls& controls)
{
    if (m_record) {
        CFFOrva2d_parameters& r = *m_record;
        // This writes to the record itself, so the new code remains even if the page is never
        // stored. It must come before the copy into m_transportMode, because codes 1 and 2 have no
        // list entry.
        if (r.m_sedimentTransportOption == 1)
            r.m_sedimentTransportOption = 4;
        else if (r.m_sedimentTransportOption == 2)
            r.m_sedimentTransportOption = 5;
        m_transportMode = r.m_sedimentTransportOption;
        m_formula = r.m_transportEquation;
        m_bedLoadCoefficient = r.m_bedLoadCapacityCoefficient;
        m_suspendedLoadCoefficient = r.m_suspendedLoadCapacityCoefficient;
        m_lengthOption = r.m_adaptationLengthOption;
        m_adaptationLength = r.m_adaptationLength;
        m_factorOption = r.m_adaptationFactorOption;
        m_adaptationFactor = r.m_adaptationFactor;
        m_schmidtNumber = r.m_schmidtNumber;
        m_backgroundDiffusivity = r.m_backgroundDiffusivity;
        m_bedload3d = r.m_bedload3dOption;
        m_cohesiveSettings = r.m_cohesiveSettings;
        // The flag is only read from the record and is not stored back; Enables uses it to lock
        // the fast and slow buttons.
        m_quasiSteadyFlow = r.m_quasiSteadyOption > 0;
        // A quasi-steady flow leaves only fast bed changes.
        if (m_quasiSteadyFlow)
            r.m_steadyOrUnsteady = 1;
        m_simulationMode = r.m_steadyOrUnsteady;
    }
    Load(controls);
    controls.SetState(kBedload3d, m_bedload3d >= 0 && m_bedload3d < kBedload3dEntries ? m_bedload3d : -1);
    controls.SetState(kMode, EntryOf(m_transportMode, kModeEntries));
    controls.SetState(kFormula, EntryOf(m_formula, kFormulaEntries));
    // Each button tests for its own code, so an option outside 1 to 3 leaves all three off.
    controls.SetState(kSpecifiedLength, m_lengthOption == 1 ? 1 : 0);
    controls.SetState(kGridLength, m_lengthOption == 2 ? 1 : 0);
    controls.SetState(kDuneLength, m_lengthOption == 3 ? 1 : 0);
    controls.SetState(kSpecifiedFactor, m_factorOption == 1 ? 1 : 0);
    controls.SetState(kArmanini, m_factorOption == 2 ? 1 : 0);
    controls.SetState(kFast, m_simulationMode == 1 ? 1 : 0);
    controls.SetState(kSlow, m_simulationMode == 0 ? 1 : 0);
}

void CDLGSedTransportPmtModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kLength, m_adaptationLength);
    dx.Double(kFactor, m_adaptationFactor);
    dx.Double(kSchmidt, m_schmidtNumber, 0.0, 1e10);
    dx.Double(kBackground, m_backgroundDiffusivity, 0.0, 1000.0);
    dx.Double(kBedLoad, m_bedLoadCoefficient);
    dx.Double(kSuspendedLoad, m_suspendedLoadCoefficient);
}

bool CDLGSedTransportPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kMode: {
        const int entry = controls.GetState(kMode);
        if (entry < 0)
            return false;
        // Entry 0 fixes the formula member but leaves the formula list's selection alone. With
        // that list at entry 2, choosing mode entry 0 gives formula 3, and going on to mode entry
        // 1 gives mode 4 and formula 2 + 3 = 5.
        if (entry == 0) {
            m_transportMode = kFirstCode;
            m_formula = kFirstCode;  // "Wu et al. formula"
        } else {
            m_transportMode = entry + kFirstCode;
            // A formula list without a choice keeps the stored formula.
            if (controls.GetState(kFormula) >= 0)
                m_formula = controls.GetState(kFormula) + kFirstCode;
        }
        return true;
    }
    case kFormula:
        if (controls.GetState(kFormula) >= 0)
            m_formula = controls.GetState(kFormula) + kFirstCode;
        return true;
    case kGridLength:
    case kDuneLength:
    case kSpecifiedLength:
        // The option also decides through Enables whether the length box is usable, which is the
        // case only for 1.
        m_lengthOption = id == kSpecifiedLength ? 1 : id == kGridLength ? 2 : 3;
        return true;
    case kArmanini:
    case kSpecifiedFactor:
        m_factorOption = id == kSpecifiedFactor ? 1 : 2;
        return true;
    case kSlow:
    case kFast:
        // Both buttons are set from the member so that one goes off as the other comes on.
        m_simulationMode = id == kFast ? 1 : 0;
        controls.SetState(kFast, m_simulationMode);
        controls.SetState(kSlow, 1 - m_simulationMode);
        return true;
    case kBedload3d:
        m_bedload3d = controls.GetState(kBedload3d);
        return true;
    // Edits in these boxes only mark the page; their numbers reach the members through Exchange.
    case kLength:
    case kFactor:
    case kSchmidt:
        return true;
    default:
        return false;
    }
}

std::vector<std::pair<int, bool>> CDLGSedTransportPmtModel::Enables() const
{
    // Mode 3 has its formula fixed by OnControl, so the list is usable only in modes 4 and 5.
    return {{kFormula, m_transportMode == 4 || m_transportMode == 5},
            {kLength, m_lengthOption == 1},
            {kFactor, m_factorOption == 1},
            {kFast, !m_quasiSteadyFlow},
            {kSlow, !m_quasiSteadyFlow}};
}

int CDLGSedTransportPmtModel::StoreParameters()
{
    if (!m_record)
        return 1;
    // These resets change the members before they are copied, so a length or factor typed earlier
    // is lost to the page as well once another option is stored.
    if (m_lengthOption != 1)
        m_adaptationLength = 0;
    if (m_factorOption != 1)
        m_adaptationFactor = 0;
    // The mode list yields only codes 3 to 5, so picking from it and storing replaces the cohesive
    // settings with the defaults. They survive only while the mode is still 6.
    if (m_transportMode != kCohesiveMode)
        m_cohesiveSettings = kDefaultCohesiveSettings;
    CFFOrva2d_parameters& r = *m_record;
    r.m_sedimentTransportOption = m_transportMode;
    r.m_transportEquation = m_formula;
    r.m_adaptationLengthOption = m_lengthOption;
    r.m_adaptationFactorOption = m_factorOption;
    r.m_adaptationLength = m_adaptationLength;
    r.m_adaptationFactor = m_adaptationFactor;
    r.m_cohesiveSettings = m_cohesiveSettings;
    // The sediment page's simulation mode is kept in this same record member.
    r.m_steadyOrUnsteady = m_simulationMode;
    r.m_schmidtNumber = m_schmidtNumber;
    r.m_backgroundDiffusivity = m_backgroundDiffusivity;
    r.m_bedLoadCapacityCoefficient = m_bedLoadCoefficient;
    r.m_suspendedLoadCapacityCoefficient = m_suspendedLoadCoefficient;
    r.m_bedload3dOption = m_bedload3d;
    return 1;
}

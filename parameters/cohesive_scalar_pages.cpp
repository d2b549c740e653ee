/*
 * Moves the consolidation constants and the floc, erosion and bed-strength settings between the
 * record and two dialog pages. Init copies the record into the model's members, Exchange ties the
 * number fields to them, and StoreParameters copies them back, so edits stay in the model until
 * the page is stored. OnControl tells which controls count as edits. The bed-strength method goes
 * outside Exchange, as a list state one lower than its number.
 */
#include "parameters/cohesive_scalar_pages.h"

#include <algorithm>
#include <iterator>

#include "parameters/parameter_record.h"

namespace {

// Exchange uses these by position, so the order matters. Some ids recur below for the other page;
// each model tests only its own.
constexpr int kConsolidationIds[] = {1351, 1347, 1349, 1350};  // Pd, too, a, b
constexpr int kMethod = 1352, kFlocSize = 1346, kB1 = 1347, kB2 = 1348, kA0 = 1349, kM = 1350, kN = 1351;
constexpr int kMethodCount = 3;

// The method's id is left out because OnControl handles it separately.
constexpr int kFlocIds[] = {kFlocSize, kB1, kB2, kA0, kM, kN};

}

void CDLGCoheisveConsldModel::Init(orva::IDialogControls& controls)
{
    if (m_record) {
        m_dryDensity = m_record->m_consolidatedDryDensity;
        m_timeToMaximum = m_record->m_consolidationTime;
        m_strengthCoefficient = m_record->m_bedStrengthCoefficient;
        m_dryDensityCoefficient = m_record->m_bedDryDensityCoefficient;
    }
    Load(controls);
}

void CDLGCoheisveConsldModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kConsolidationIds[2], m_strengthCoefficient);
    dx.Double(kConsolidationIds[3], m_dryDensityCoefficient);
    dx.Double(kConsolidationIds[0], m_dryDensity);
    dx.Double(kConsolidationIds[1], m_timeToMaximum);
}

bool CDLGCoheisveConsldModel::OnControl(int id, orva::IDialogControls&)
{
    // Each of the four fields counts as an edit; any other id does not.
    return std::ranges::find(kConsolidationIds, id) != std::end(kConsolidationIds);
}

int CDLGCoheisveConsldModel::StoreParameters()
{
    if (!m_record)
        return 1;
    m_record->m_consolidatedDryDensity = m_dryDensity;
    m_record->m_consolidationTime = m_timeToMaximum;
    m_record->m_bedStrengthCoefficient = m_strengthCoefficient;
    m_record->m_bedDryDensityCoefficient = m_dryDensityCoefficient;
    return 1;
}

void CDLGCohesivePmtModel::Init(orva::IDialogControls& controls)
{
    if (m_record) {
        const CFFOrva2d_parameters& r = *m_record;
        m_flocSize = r.m_flocSize;
        m_settlingB1 = r.m_flocSettlingB1;
        m_settlingB2 = r.m_flocSettlingB2;
        m_erosionA0 = r.m_flocErosionA0;
        m_erosionM = r.m_flocErosionM;
        m_erosionN = r.m_flocErosionN;
        m_method = r.m_bedStrengthMethod;
    }
    Load(controls);
    // Methods 1 to 3 become states 0 to 2, and any other number becomes -1. m_method itself is
    // left alone, so storing without a choice writes the same number back.
    controls.SetState(kMethod, m_method >= 1 && m_method <= kMethodCount ? m_method - 1 : -1);
}

void CDLGCohesivePmtModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kA0, m_erosionA0);
    dx.Double(kFlocSize, m_flocSize);
    dx.Double(kB1, m_settlingB1);
    dx.Double(kB2, m_settlingB2);
    dx.Double(kM, m_erosionM);
    dx.Double(kN, m_erosionN);
}

bool CDLGCohesivePmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    if (id == kMethod) {
        // Choosing a method is no edit that enables Apply.
        if (controls.GetState(kMethod) >= 0)
            m_method = controls.GetState(kMethod) + 1;
        return false;
    }
    return std::ranges::find(kFlocIds, id) != std::end(kFlocIds);
}

int CDLGCohesivePmtModel::StoreParameters()
{
    // Having no record is not reported as a failure.
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_flocSize = m_flocSize;
    r.m_flocSettlingB1 = m_settlingB1;
    r.m_flocSettlingB2 = m_settlingB2;
    r.m_flocErosionA0 = m_erosionA0;
    r.m_flocErosionM = m_erosionM;
    r.m_flocErosionN = m_erosionN;
    r.m_bedStrengthMethod = m_method;
    return 1;
}

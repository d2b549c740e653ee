/*
 * Edits the settings of the three-dimensional model through a copy of the record's values. Init()
 * fills the members and the boxes, Exchange() moves most values with their ranges, and
 * StoreParameters() writes the members back. The turbulence list goes its own way: Init() sets its
 * position and OnControl() takes up the choice. The symmetry boxes form two pairs, west with east
 * and north with south, and checking a box of one pair disables the other pair.
 */
#include "parameters/three_d_page.h"

#include "parameters/parameter_record.h"

namespace {

constexpr int kIterations = 1412, kPressure = 1411, kLayers = 1427, kCoefficient = 1413, kDistribution = 1414,
              kFirstNode = 1415, kBase = 1416, kFixed = 1417, kEddy = 1418, kTurbulence = 1419, kReset = 1421,
              kVegetation = 1425, kPeriodic = 1426;
// West, north, east, south.
constexpr int kSymmetryIds[] = {1420, 1422, 1423, 1424};
// These index kSymmetryIds, m_symmetry and m_symmetryEnabled alike, and the symmetry array is
// copied whole to and from the record, so the order must stay the same in all of them.
constexpr int kWest = 0, kNorth = 1, kEast = 2, kSouth = 3;
// The list position is the index: position 4 is code 5 and position 10 is code 12. Both
// conversions below use this table and its length of 11.
constexpr int kTurbulenceCodes[] = {0, 1, 2, 3, 5, 6, 7, 10, 21, 25, 12};

}

int CDLG3DPmtModel::TurbulenceCode(int position)
{
    return position >= 0 && position < 11 ? kTurbulenceCodes[position] : -1;
}

// A code that is not in the table gives -1, which leaves the list without a selection.
int CDLG3DPmtModel::TurbulencePosition(int code)
{
    for (int i = 0; i < 11; ++i) {
        if (kTurbulenceCodes[i] == code)
            return i;
    }
    return -1;
}

// Without a record nothing is loaded and the members keep their values.
void CDLG3DPmtModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    const CFFOrva2d_parameters& r = *m_record;
    m_distributionCoefficient = r.m_distributionCoefficient;
    m_firstNodeHeight = r.m_firstNodeHeight;
    m_baseLevel = r.m_baseLevel;
    m_fixedLevel = r.m_fixMeshBelowLevel;
    // Option 0 is treated as option 1, so both select position 0 and are stored as 1.
    m_distributionPosition = (r.m_verticalDistributionOption == 0 ? 1 : r.m_verticalDistributionOption) - 1;
    m_turbulenceCode = r.m_turbulenceModel3d;
    m_eddyViscosityCoefficient = r.m_eddyViscosityCoefficient;
    m_pressureMethod = r.m_pressureOption;
    m_iterations = r.m_pressureIterations;
    m_symmetry = r.m_boundarySymmetry;
    m_vegetation = r.m_vegetationEffect;
    m_periodic = r.m_periodicBoundary;
    m_symmetryEnabled = {true, true, true, true};
    // If the record has boxes of both pairs set, both tests apply and all four boxes are disabled;
    // the reset control opens them again.
    if (m_symmetry[kWest] || m_symmetry[kEast])
        m_symmetryEnabled[kNorth] = m_symmetryEnabled[kSouth] = false;
    if (m_symmetry[kNorth] || m_symmetry[kSouth])
        m_symmetryEnabled[kWest] = m_symmetryEnabled[kEast] = false;
    Load(controls);
    // Set by hand because Exchange() does not handle this list. The member holds the code and not
    // the position, so a code unknown to the table survives and is stored back unchanged.
    controls.SetState(kTurbulence, TurbulencePosition(m_turbulenceCode));
    // Shown only: with fewer than two levels no range check may refuse the page.
    controls.SetText(kLayers, orva::ExchangeText(m_levelCount - 1));
}

void CDLG3DPmtModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kFirstNode, m_firstNodeHeight, 0.0, 1000.0);
    dx.Int(kBase, m_baseLevel, 1, 2);
    dx.Int(kFixed, m_fixedLevel);
    dx.Double(kCoefficient, m_distributionCoefficient);
    dx.Double(kEddy, m_eddyViscosityCoefficient, 0.01, 100.0);
    dx.Int(kIterations, m_iterations);
    dx.Choice(kPressure, m_pressureMethod);
    dx.Choice(kDistribution, m_distributionPosition);
    for (int side = 0; side < 4; ++side)
        dx.Check(kSymmetryIds[side], m_symmetry[static_cast<std::size_t>(side)]);
    dx.Check(kVegetation, m_vegetation);
    dx.Check(kPeriodic, m_periodic);
}

bool CDLG3DPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    for (int side = 0; side < 4; ++side) {
        if (id != kSymmetryIds[side])
            continue;
        const bool set = controls.GetState(id) != 0;
        m_symmetry[static_cast<std::size_t>(side)] = set ? 1 : 0;
        // Checking west disables north and south, and checking north disables west and east. The
        // boxes of the other pair keep their check marks and values; what changes is whether they
        // can be used.
        const bool westEast = side == kWest || side == kEast;
        for (int other : westEast ? std::array<int, 2>{kNorth, kSouth} : std::array<int, 2>{kWest, kEast})
            m_symmetryEnabled[static_cast<std::size_t>(other)] = !set;
        return true;
    }
    switch (id) {
    case kReset:
        // Clears members and boxes together: the next exchange reads the boxes, so marks left
        // there would bring the old values back.
        m_symmetry = {};
        m_symmetryEnabled = {true, true, true, true};
        for (int box : kSymmetryIds)
            controls.SetState(box, 0);
        return true;
    case kVegetation:
    case kPeriodic:
    case kPressure:
        return true;
    case kDistribution:
        return false;
    case kTurbulence:
        // Without a selection the state is negative and the code from the record is kept, where a
        // conversion would give -1.
        if (controls.GetState(kTurbulence) >= 0)
            m_turbulenceCode = TurbulenceCode(controls.GetState(kTurbulence));
        return true;
    default:
        return false;
    }
}

std::vector<std::pair<int, bool>> CDLG3DPmtModel::Enables() const
{
    std::vector<std::pair<int, bool>> enables;
    for (int side = 0; side < 4; ++side)
        enables.emplace_back(kSymmetryIds[side], m_symmetryEnabled[static_cast<std::size_t>(side)]);
    return enables;
}

// Checks nothing itself, since the ranges belong to Exchange(). Without a record it returns 1, so
// the page counts as stored.
int CDLG3DPmtModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_distributionCoefficient = m_distributionCoefficient;
    r.m_firstNodeHeight = m_firstNodeHeight;
    r.m_baseLevel = m_baseLevel;
    r.m_fixMeshBelowLevel = m_fixedLevel;
    r.m_verticalDistributionOption = m_distributionPosition + 1;
    r.m_turbulenceModel3d = m_turbulenceCode;
    r.m_eddyViscosityCoefficient = m_eddyViscosityCoefficient;
    r.m_pressureOption = m_pressureMethod;
    r.m_pressureIterations = m_iterations;
    r.m_boundarySymmetry = m_symmetry;
    r.m_vegetationEffect = m_vegetation;
    r.m_periodicBoundary = m_periodic;
    return 1;
}

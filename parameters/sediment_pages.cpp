/*
 * Moves sediment settings between a parameter record and the controls of two dialog pages. On each
 * page Init copies the record into members and sets the controls, Exchange ties the number boxes
 * to those members, and OnControl follows clicks and choices. Enables works out from the members
 * which controls are usable. Edits reach the record only when StoreParameters copies the members
 * back. Both models hold the record by pointer and accept null, in which case nothing is copied in
 * or out.
 */
#include "parameters/sediment_pages.h"

#include <algorithm>
#include <iterator>

#include "parameters/parameter_record.h"

namespace {

constexpr int kSpecificGravity = 1163, kCurvature = 1165, kWidth = 1166, kStrength = 1789, kSteady = 1491,
              kUnsteady = 1492, kTimeAdjust = 1161, kLimit = 1162, kConvergence = 1164, kRepose = 1772,
              kLocalScour = 1908, kSlopeEffect = 1775, kSliding = 1776, kScourStrength = 1788;
// 1908 is also kLocalScour above. The two do not clash because each page handles its own ids in
// its own OnControl.
constexpr int kRockHidden = 1900, kBedRock = 1901, kRockCoefficient = 1902, kMethod = 1903, kA = 1904, kB = 1905,
              kWithTransport = 1906, kC = 1907, kDeposition = 1908, kSlopeR = 1944, kSlopeK = 1945;
constexpr double kLargest = 1e15;

// Typing in these boxes marks the page modified (not in the curvature strength, r or k).
constexpr int kSedimentTyped[] = {kTimeAdjust, kLimit, kSpecificGravity, kConvergence, kWidth, kRepose, kScourStrength};
constexpr int kRockTyped[] = {kRockCoefficient, kA, kB, kC, kRockHidden};

// Linear search over a short id list; a true result is passed on by OnControl as "the page is
// modified".
bool Marks(const auto& ids, int id)
{
    return std::ranges::find(ids, id) != std::end(ids);
}

}

void CDLGSedimentParametersModel::Init(orva::IDialogControls& controls)
{
    // Without a record the members keep the values they already have, and the controls are still
    // set from them.
    if (m_record) {
        const CFFOrva2d_parameters& r = *m_record;
        m_specificGravity = r.m_specificGravity;
        m_curvature = r.m_curvatureOption;
        m_averageWidth = r.m_averageWidth;
        m_strengthCoefficient = r.m_strengthCoefficient;
        m_simulationMode = r.m_steadyOrUnsteady;
        m_timeAdjust = r.m_timeAdjust;
        m_bedChangeLimit = r.m_bedChangeLimit;
        m_convergenceCoefficient = r.m_convergenceCoefficient;
        m_reposeAngle = r.m_reposeAngle;
        m_slopeEffect = r.m_slopeEffect;
        m_sliding = r.m_slidingEffect;
        m_scourStrength = r.m_scourStrengthCoefficient;
        m_localScour = r.m_localScourOption;
    }
    Load(controls);
    // Any nonzero curvature option shows as ticked, while the slope and sliding boxes tick only
    // for 1. The members are not normalised: a slope effect of 2 shows unticked and is stored back
    // as 2 unless the box is clicked.
    controls.SetState(kCurvature, m_curvature != 0 ? 1 : 0);
    controls.SetState(kSlopeEffect, m_slopeEffect == 1 ? 1 : 0);
    controls.SetState(kSliding, m_sliding == 1 ? 1 : 0);
    // The two buttons are set as a pair, so a mode other than 1 always shows as steady.
    controls.SetState(kUnsteady, m_simulationMode == 1 ? 1 : 0);
    controls.SetState(kSteady, m_simulationMode == 1 ? 0 : 1);
    // A value outside the three entries 0 to 2 selects nothing; the member itself is kept.
    controls.SetState(kLocalScour, m_localScour >= 0 && m_localScour <= 2 ? m_localScour : -1);
}

void CDLGSedimentParametersModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kWidth, m_averageWidth);
    dx.Double(kLimit, m_bedChangeLimit);
    dx.Double(kSpecificGravity, m_specificGravity);
    dx.Int(kTimeAdjust, m_timeAdjust);
    dx.Double(kRepose, m_reposeAngle);
    // Limits are given for these three values only. The convergence coefficient starts at 1e-6,
    // which keeps zero out of its range.
    dx.Double(kScourStrength, m_scourStrength, 0.0, 10.0);
    dx.Double(kStrength, m_strengthCoefficient, 0.0, 3.0);
    dx.Double(kConvergence, m_convergenceCoefficient, 1e-6, 1.0);
}

bool CDLGSedimentParametersModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kCurvature:
        m_curvature = controls.GetState(kCurvature) ? 1 : 0;
        if (!m_curvature) {
            // A width no number could hold is reset as the box is switched off.
            double width = 0;
            // Only text that parses and lies outside 0 to 1e15 is replaced: "-3" becomes "0",
            // while "12" stays. The change is made to the box and not to m_averageWidth, which is
            // tied to it through Exchange.
            if (orva::ParseExchangeDouble(controls.GetText(kWidth), width) && (width < 0 || width > kLargest))
                controls.SetText(kWidth, L"0");
        }
        return true;
    case kSlopeEffect:
        m_slopeEffect = controls.GetState(kSlopeEffect) ? 1 : 0;
        return true;
    case kSliding:
        m_sliding = controls.GetState(kSliding) ? 1 : 0;
        return true;
    case kLocalScour:
        m_localScour = controls.GetState(kLocalScour);
        return true;
    case kSteady:
    case kUnsteady:
        // Both buttons are written from the one member, so exactly one is on: kUnsteady gives 1
        // and 0, kSteady gives 0 and 1.
        m_simulationMode = id == kUnsteady ? 1 : 0;
        controls.SetState(kUnsteady, m_simulationMode);
        controls.SetState(kSteady, 1 - m_simulationMode);
        return true;
    default:
        return Marks(kSedimentTyped, id);
    }
}

std::vector<std::pair<int, bool>> CDLGSedimentParametersModel::Enables() const
{
    // Uses the same test as Init, so the quasi-steady boxes are enabled exactly when the mode
    // counts as steady.
    const bool quasiSteady = m_simulationMode != 1;
    return {{kWidth, m_curvature != 0},
            {kStrength, m_curvature != 0},
            {kTimeAdjust, quasiSteady},
            {kLimit, quasiSteady},
            {kConvergence, quasiSteady}};
}

// Copies every member, including those whose controls are disabled, and returns 1 with or without
// a record.
int CDLGSedimentParametersModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_specificGravity = m_specificGravity;
    r.m_curvatureOption = m_curvature;
    r.m_averageWidth = m_averageWidth;
    r.m_strengthCoefficient = m_strengthCoefficient;
    // The sediment transport model loads and stores this same record member, so with a shared
    // record the page stored last decides it.
    r.m_steadyOrUnsteady = m_simulationMode;
    r.m_timeAdjust = m_timeAdjust;
    r.m_bedChangeLimit = m_bedChangeLimit;
    r.m_convergenceCoefficient = m_convergenceCoefficient;
    r.m_reposeAngle = m_reposeAngle;
    r.m_slopeEffect = m_slopeEffect;
    r.m_slidingEffect = m_sliding;
    r.m_scourStrengthCoefficient = m_scourStrength;
    r.m_localScourOption = m_localScour;
    return 1;
}

void CDLGSoftRockModel::Init(orva::IDialogControls& controls)
{
    if (m_record) {
        const CFFOrva2d_parameters& r = *m_record;
        m_bedRock = r.m_bedRockSimulation;
        m_erosionCoefficient = r.m_rockErosionCoefficient;
        m_coefficients = {r.m_shearStressA, r.m_shearStressB, r.m_shearStressC};
        m_shearStressMethod = r.m_shearStressMethod;
        m_deposition = r.m_rockTransportOption;
        // On this page m_slopeEffect is the coefficient r, a different record member from the
        // on/off slope effect of the sediment page.
        m_slopeEffect = r.m_slopeEffectCoefficient;
        m_slopeScale = r.m_slopeScaleCoefficient;
    }
    m_withTransport = 0;
    Load(controls);
    controls.SetState(kWithTransport, 0);
    controls.SetState(kBedRock, m_bedRock >= 0 && m_bedRock <= 3 ? m_bedRock : -1);
    // Methods count from 1 and list entries from 0: method 3 selects entry 2, and a method outside
    // 1 to 4 selects nothing.
    controls.SetState(kMethod, m_shearStressMethod >= 1 && m_shearStressMethod <= 4 ? m_shearStressMethod - 1 : -1);
    // Deposition is shifted the same way: 2 selects entry 1, and 0 selects nothing.
    controls.SetState(kDeposition, m_deposition >= 1 && m_deposition <= 2 ? m_deposition - 1 : -1);
    // Must follow the loading of m_bedRock, from which it derives both enable flags. It also
    // replaces the zero mark set above.
    FollowBedRock(controls, true);
}

// Kind 1 enables the method group, 2 the transport group, 3 both and any other value neither.
// Enables reads these flags, so every change of m_bedRock has to be followed by this call.
void CDLGSoftRockModel::FollowBedRock(orva::IDialogControls& controls, bool setMark)
{
    m_methodEnabled = m_bedRock == 1 || m_bedRock == 3;
    m_transportEnabled = m_bedRock == 2 || m_bedRock == 3;
    if (setMark) {
        m_withTransport = m_transportEnabled ? 1 : 0;
        controls.SetState(kWithTransport, m_withTransport);
    }
}

void CDLGSoftRockModel::Exchange(orva::DataExchange& dx)
{
    // Ids and coefficients are paired by position, so the id list must keep the a, b, c order in
    // which Init fills the array.
    for (std::size_t i = 0; i < m_coefficients.size(); ++i)
        dx.Double(std::array<int, 3>{kA, kB, kC}[i], m_coefficients[i], 0.0, 5.0);
    dx.Double(kRockCoefficient, m_erosionCoefficient, 0.0, kLargest);
    dx.Double(kSlopeR, m_slopeEffect, 0.0, 10.0);
    dx.Double(kSlopeK, m_slopeScale, 0.0, 1000.0);
}

bool CDLGSoftRockModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kBedRock: {
        const int entry = controls.GetState(kBedRock);
        // No selection changes nothing and does not mark the page.
        if (entry < 0)
            return false;
        m_bedRock = entry;
        // Choosing entry 0 leaves the transport mark as it was; the controls that depend on it are
        // disabled anyway. Entries 1 to 3 set it afresh, so a mark cleared by hand under kind 2
        // returns when kind 3 is chosen.
        FollowBedRock(controls, entry != 0);
        // The box keeps its text, and the next exchange takes the box's value again.
        if (entry == 1 || entry == 3)
            m_erosionCoefficient *= 1e-6;
        else if (entry == 2)
            m_erosionCoefficient *= 1e6;
        return true;
    }
    case kMethod:
        // With no entry selected the stored method stays, as a plain shift would turn -1 into
        // method 0.
        if (controls.GetState(kMethod) >= 0)
            m_shearStressMethod = controls.GetState(kMethod) + 1;
        return true;
    case kWithTransport:
        m_withTransport = controls.GetState(kWithTransport) ? 1 : 0;
        return true;
    case kDeposition: {
        const int entry = controls.GetState(kDeposition);
        // Here no selection is a value of its own: -1 becomes 0, entry 0 becomes 1 and entry 1
        // becomes 2.
        m_deposition = entry >= 0 ? entry + 1 : 0;
        controls.SetState(kRockHidden, entry >= 0 ? 1 : 0);
        return true;
    }
    default:
        return Marks(kRockTyped, id);
    }
}

std::vector<std::pair<int, bool>> CDLGSoftRockModel::Enables() const
{
    // The deposition list needs both the flag and the mark. After a change from kind 2 to 0 the
    // mark may still be 1, and the flag is what disables the list. kRockHidden is never enabled.
    return {{kA, m_methodEnabled},
            {kB, m_methodEnabled},
            {kC, m_methodEnabled},
            {kMethod, m_methodEnabled},
            {kWithTransport, m_transportEnabled},
            {kDeposition, m_transportEnabled && m_withTransport != 0},
            {kRockHidden, false}};
}

int CDLGSoftRockModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_bedRockSimulation = m_bedRock;
    r.m_rockErosionCoefficient = m_erosionCoefficient;
    // The array order is a, b, c, matching Init and Exchange.
    r.m_shearStressA = m_coefficients[0];
    r.m_shearStressB = m_coefficients[1];
    r.m_shearStressC = m_coefficients[2];
    r.m_shearStressMethod = m_shearStressMethod;
    r.m_rockTransportOption = m_deposition;
    r.m_slopeEffectCoefficient = m_slopeEffect;
    r.m_slopeScaleCoefficient = m_slopeScale;
    return 1;
}

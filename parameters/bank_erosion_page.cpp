/*
 * Edits the erodible banks of a four-sided mesh, turning the record's short list of banks into one
 * slot per side and back again. Init spreads the list over the slots, OnControl changes the slot
 * of the selected side, and StoreParameters packs the erodible slots into the list. One pair of
 * boxes serves all sides, so m_shownHeight and m_shownSlope mirror the selected slot and must be
 * swapped whenever the selection moves. The material and time values belong to no side and pass
 * straight between record and boxes.
 */
#include "parameters/bank_erosion_page.h"

#include <algorithm>

#include "parameters/parameter_record.h"
#include "platform/seams.h"

namespace {

constexpr int kSide = 1230, kErodibility = 1244, kMethod = 1245, kHeight = 1232, kSlope = 1233,
              kCriticalShear = 1234, kSpecificWeight = 1235, kFrictionAngle = 1241, kCrackDepth = 1236,
              kSafetyFactor = 1237, kCohesion = 1238, kD50 = 1242, kTimeStep = 1239, kHistoryInterval = 1240;
constexpr int kErodible = 1;
constexpr const wchar_t* kBankErosionCaption = L"ORVA-GUI Error";

// "I = 1" and "I = IMAX" are the I sides, "J = 1" and "J = JMAX" the J sides.
bool IsISide(int side)
{
    return side == 0 || side == 3;
}

}

void CDLGBankErosionPmtModel::Init(orva::IDialogControls& controls)
{
    if (m_record) {
        const CFFOrva2d_parameters& r = *m_record;
        m_bankCount = r.m_bankCount;
        m_criticalShearStress = r.m_bankCriticalShearStress;
        m_specificWeight = r.m_bankSpecificWeight;
        m_frictionAngle = r.m_bankFrictionAngle;
        m_crackDepth = r.m_bankCrackDepth;
        m_safetyFactor = r.m_bankSafetyFactor;
        m_cohesion = r.m_bankCohesion;
        m_d50 = r.m_bankD50;
        m_timeStep = r.m_bankTimeStep;
        m_historyInterval = r.m_bankHistoryInterval;
        m_method = r.m_bankMethod;
        // The slots are cleared first because the record lists only erodible banks; a side it does
        // not name must not keep values from an earlier Init.
        m_erodible = {};
        m_height = {};
        m_slope = {};
        // The count comes from the record and may be negative or too large, so it is limited
        // before it indexes the bank arrays.
        const int banks = std::clamp(m_bankCount, 0, CFFOrva2d_parameters::kMaxBankCount);
        for (std::size_t i = 0; i < static_cast<std::size_t>(banks); ++i) {
            const auto side = std::find(kSideCodes.begin(), kSideCodes.end(), r.m_bankSide[i]);
            if (side == kSideCodes.end())
                continue;  // not a side of the mesh
            // The position in kSideCodes is the slot: code 6 is at position 2, so its height goes
            // to m_height[2]. If a code is listed twice, the later entry wins.
            const auto s = static_cast<std::size_t>(side - kSideCodes.begin());
            m_erodible[s] = kErodible;
            m_height[s] = r.m_bankHeight[i];
            m_slope[s] = r.m_bankSlope[i];
        }
    }
    m_selectedSide = 0;
    m_shownHeight = m_height[0];
    m_shownSlope = m_slope[0];
    controls.SetState(kSide, 0);
    controls.SetState(kErodibility, m_erodible[0]);
    // A method other than 0 or 1 is shown as -1, but m_method keeps the number, so storing without
    // a new choice writes it back unchanged.
    controls.SetState(kMethod, m_method == 0 || m_method == 1 ? m_method : -1);
    Load(controls);
}

void CDLGBankErosionPmtModel::Exchange(orva::DataExchange& dx)
{
    // The limits in the labels are advice: the model program takes any value.
    dx.Double(kHeight, m_shownHeight);
    dx.Double(kSlope, m_shownSlope);
    dx.Double(kCriticalShear, m_criticalShearStress);
    dx.Double(kSpecificWeight, m_specificWeight);
    dx.Double(kFrictionAngle, m_frictionAngle);
    dx.Double(kCrackDepth, m_crackDepth);
    dx.Double(kSafetyFactor, m_safetyFactor);
    dx.Double(kCohesion, m_cohesion);
    dx.Double(kD50, m_d50);
    dx.Double(kTimeStep, m_timeStep);
    dx.Int(kHistoryInterval, m_historyInterval);
}

void CDLGBankErosionPmtModel::ShowSide(orva::IDialogControls& controls) const
{
    // Only the side's own boxes: a material value being typed stays as typed.
    controls.SetState(kErodibility, m_erodible[static_cast<std::size_t>(m_selectedSide)]);
    controls.SetText(kHeight, orva::ExchangeText(m_shownHeight));
    controls.SetText(kSlope, orva::ExchangeText(m_shownSlope));
}

bool CDLGBankErosionPmtModel::ErodibleAllowed() const
{
    int erodible = 0, other = -1;
    for (int side = 0; side < kSideCount; ++side) {
        if (m_erodible[static_cast<std::size_t>(side)] == kErodible) {
            ++erodible;
            if (side != m_selectedSide)
                other = side;
        }
    }
    // A side that is already erodible is part of the count, so it has to pass before the limit is
    // tested; otherwise choosing it again with two banks set would be refused.
    if (m_erodible[static_cast<std::size_t>(m_selectedSide)] == kErodible)
        return true;
    if (erodible >= CFFOrva2d_parameters::kMaxBankCount) {
        orva::ShowMessage(L"At most two erodiable banks are allowed!", kBankErosionCaption, orva::MessageIcon::Error);
        return false;
    }
    // A second bank must face the first.
    if (erodible == 1 && IsISide(other) != IsISide(m_selectedSide)) {
        orva::ShowMessage(L"You cannot set this bank as erodiable!", kBankErosionCaption, orva::MessageIcon::Error);
        return false;
    }
    return true;
}

bool CDLGBankErosionPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    const auto selected = [this] { return static_cast<std::size_t>(m_selectedSide); };
    switch (id) {
    case kSide: {
        const int side = controls.GetState(kSide);
        if (side < 0 || side >= kSideCount)
            return false;
        // Nothing is saved for the side being left: its slot already took each readable number
        // while it was typed. The shown pair must be replaced here, or the next store would copy
        // the old side's values into the new slot.
        m_selectedSide = side;
        m_shownHeight = m_height[selected()];
        m_shownSlope = m_slope[selected()];
        ShowSide(controls);
        return true;
    }
    case kHeight:
    // Both boxes are read whichever one changed, and each is judged alone: unreadable text leaves
    // that value of the slot as it was, while the other can still be taken.
    case kSlope:
        // Typing re-reads quietly: a box being emptied is no reason for a message.
        if (orva::ParseExchangeDouble(controls.GetText(kHeight), m_shownHeight))
            m_height[selected()] = m_shownHeight;
        if (orva::ParseExchangeDouble(controls.GetText(kSlope), m_shownSlope))
            m_slope[selected()] = m_shownSlope;
        return true;
    case kMethod:
        m_method = controls.GetState(kMethod);
        return true;
    case kErodibility: {
        const int chosen = controls.GetState(kErodibility) == kErodible ? kErodible : 0;
        // The side takes the height and slope shown; a bad number keeps its flag.
        if (!Fetch(controls)) {
            controls.SetState(kErodibility, m_erodible[selected()]);
            return false;
        }
        // The limit applies only to switching a side on; switching off needs no check. A refusal
        // can show 0 because it happens only to a side whose flag is not set, and the slot is left
        // untouched.
        if (chosen == kErodible && !ErodibleAllowed()) {
            controls.SetState(kErodibility, 0);
            return false;
        }
        m_erodible[selected()] = chosen;
        m_height[selected()] = m_shownHeight;
        m_slope[selected()] = m_shownSlope;
        return true;
    }
    default:
        return false;
    }
}

// Packs the erodible slots to the front of the record's arrays in slot order. With slots 1 and 2
// set, m_bankSide becomes 4, 6 and the count 2; entries past the count keep their old contents.
// Heights and slopes of sides that are not erodible stay in the page and do not reach the record.
int CDLGBankErosionPmtModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    // The boxes were read just before: the selected side holds what they show.
    m_height[static_cast<std::size_t>(m_selectedSide)] = m_shownHeight;
    m_slope[static_cast<std::size_t>(m_selectedSide)] = m_shownSlope;
    std::size_t banks = 0;
    for (std::size_t side = 0; side < kSideCount; ++side) {
        // The flags are public members, so the limit is enforced again here; a third set flag is
        // skipped rather than written past the permitted banks.
        if (m_erodible[side] != kErodible || banks >= static_cast<std::size_t>(CFFOrva2d_parameters::kMaxBankCount))
            continue;
        r.m_bankSide[banks] = kSideCodes[side];
        r.m_bankHeight[banks] = m_height[side];
        r.m_bankSlope[banks] = m_slope[side];
        ++banks;
    }
    r.m_bankCount = static_cast<int>(banks);
    m_bankCount = r.m_bankCount;
    r.m_bankCriticalShearStress = m_criticalShearStress;
    r.m_bankSpecificWeight = m_specificWeight;
    r.m_bankFrictionAngle = m_frictionAngle;
    r.m_bankCrackDepth = m_crackDepth;
    r.m_bankSafetyFactor = m_safetyFactor;
    r.m_bankCohesion = m_cohesion;
    r.m_bankD50 = m_d50;
    r.m_bankTimeStep = m_timeStep;
    r.m_bankHistoryInterval = m_historyInterval;
    r.m_bankMethod = m_method;
    return 1;
}

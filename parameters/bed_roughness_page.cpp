/*
 * Holds two parameter pages that copy values from the record in Init, pass them through the boxes
 * in Exchange and write them back in StoreParameters. The roughness page also keeps three views of
 * one choice in step: the two source buttons, the formula list and the sediment method list.
 * OnControl sends a change in any of them through UseGeoValues or UseFormula, which set m_formula,
 * and Enables derives the usable controls from that. Without a record both pages work on their own
 * members and store nothing.
 */
#include "parameters/bed_roughness_page.h"

#include "parameters/parameter_record.h"

namespace {

constexpr int kUseGeo = 1556, kUseFormula = 1557, kKind = 1558, kConvert = 1930, kFormula = 1559, kD16 = 1560,
              kD50 = 1561, kD90 = 1562, kCalibration = 1563, kMethod = 1564;
constexpr int kWuWang = 3, kVanRijn = 4;
// A diameter of exactly 0 is shown as this.
constexpr double kSmallestDiameter = 0.0001;

double Shown(double diameter) { return diameter == 0 ? kSmallestDiameter : diameter; }

}

void CBedRoughnessPmtModel::Init(orva::IDialogControls& controls)
{
    if (m_record) {
        const CFFOrva2d_parameters& r = *m_record;
        m_formula = r.m_bedRoughnessOption;
        m_d16 = r.m_d16;
        m_d50 = r.m_d50;
        m_d90 = r.m_d90;
        m_calibration = r.m_calibrationFactor;
        // Position and code run opposite ways, and each code other than 0 lands on position 0.
        // StoreParameters reverses this with 1 for position 0, so a code of 2 would come back as
        // 1.
        m_kindPosition = r.m_roughnessOption == 0 ? 1 : 0;
        m_method = r.m_roughnessCalculationMethod;
    }
    // The replacement goes into the member, not just the box, so a diameter of 0 in the record is
    // stored as 0.0001 unless it is edited.
    m_d16 = Shown(m_d16);
    m_d50 = Shown(m_d50);
    m_d90 = Shown(m_d90);
    // The conversion request is not read from the record: it starts unticked at each Init and has
    // to be chosen anew.
    m_convert = 0;
    Load(controls);
    // The source buttons and formula list are not part of Exchange, so they are set here by hand.
    // An unknown formula code leaves them alone and is stored again unchanged unless a choice
    // replaces it.
    if (m_formula == -1) {
        controls.SetState(kUseGeo, 1);
        controls.SetState(kUseFormula, 0);
        controls.SetState(kFormula, 0);
    } else if (m_formula == kWuWang || m_formula == kVanRijn) {
        controls.SetState(kUseFormula, 1);
        controls.SetState(kUseGeo, 0);
        controls.SetState(kFormula, m_formula == kWuWang ? 0 : 1);
    }
}

void CBedRoughnessPmtModel::Exchange(orva::DataExchange& dx)
{
    dx.Choice(kKind, m_kindPosition);
    dx.Check(kConvert, m_convert);
    dx.Double(kD16, m_d16);
    dx.Double(kD50, m_d50);
    dx.Double(kD90, m_d90);
    dx.Double(kCalibration, m_calibration);
    dx.Choice(kMethod, m_method);
}

void CBedRoughnessPmtModel::UseGeoValues(orva::IDialogControls& controls)
{
    m_formula = -1;
    controls.SetState(kMethod, 0);
}

void CBedRoughnessPmtModel::UseFormula(orva::IDialogControls& controls, int position)
{
    // Only position 1 selects van Rijn; any other, including -1 for no selection, falls back to Wu
    // and Wang. The formula code then serves as the position in the method list, so 3 and 4 must
    // stay valid positions there.
    m_formula = position == 1 ? kVanRijn : kWuWang;
    controls.SetState(kMethod, m_formula);
}

bool CBedRoughnessPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kUseGeo:
        UseGeoValues(controls);
        return true;
    case kUseFormula:
    case kFormula:
        UseFormula(controls, controls.GetState(kFormula));
        return true;
    // The reverse direction: method 0 selects the ".geo" values, and 3 or 4 select formula
    // position 0 or 1. Any other method leaves m_formula and the buttons as they are, so the
    // method may differ from the flow's formula.
    case kMethod: {
        const int method = controls.GetState(kMethod);
        if (method == 0) {
            controls.SetState(kUseGeo, 1);
            controls.SetState(kUseFormula, 0);
            UseGeoValues(controls);
        } else if (method == kWuWang || method == kVanRijn) {
            controls.SetState(kFormula, method == kWuWang ? 0 : 1);
            controls.SetState(kUseFormula, 1);
            controls.SetState(kUseGeo, 0);
            UseFormula(controls, method == kWuWang ? 0 : 1);
        }
        return true;
    }
    case kKind:
    case kConvert:
        return true;
    default:
        return false;
    }
}

std::vector<std::pair<int, bool>> CBedRoughnessPmtModel::Enables() const
{
    // Another code leaves the controls as the template has them.
    if (m_formula != -1 && m_formula != kWuWang && m_formula != kVanRijn)
        return {};
    // The kind describes the ".geo" values and the diameters and calibration feed the formula, so
    // exactly one of the two groups is enabled.
    const bool formula = m_formula != -1;
    std::vector<std::pair<int, bool>> enables = {{kKind, !formula}};
    for (int id : {kFormula, kD16, kD50, kD90, kCalibration})
        enables.emplace_back(id, formula);
    return enables;
}

int CBedRoughnessPmtModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_bedRoughnessOption = m_formula;
    r.m_d16 = m_d16;
    r.m_d50 = m_d50;
    r.m_d90 = m_d90;
    r.m_calibrationFactor = m_calibration;
    r.m_roughnessOption = m_kindPosition == 1 ? 0 : 1;
    r.m_roughnessCalculationMethod = m_method;
    r.m_convertRoughnessInGeo = m_convert;
    return 1;
}

void CGeneralPmtModel::Init(orva::IDialogControls& controls)
{
    if (m_record) {
        // The value held as m_latitude here is the record's m_coriolis; it is copied without
        // conversion both ways.
        m_latitude = m_record->m_coriolis;
        m_gravity = m_record->m_gravity;
        m_vonKarman = m_record->m_vonKarman;
        m_viscosity = m_record->m_viscosity;
    }
    Load(controls);
}

void CGeneralPmtModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(1121, m_latitude);
    dx.Double(1120, m_gravity);
    dx.Double(1119, m_vonKarman);
    dx.Double(1118, m_viscosity);
}

int CGeneralPmtModel::StoreParameters()
{
    if (!m_record)
        return 1;
    m_record->m_coriolis = m_latitude;
    m_record->m_gravity = m_gravity;
    m_record->m_vonKarman = m_vonKarman;
    m_record->m_viscosity = m_viscosity;
    return 1;
}

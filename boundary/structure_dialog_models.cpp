/*
 * Keeps the values and control states behind the structure dialogs and moves them between the data
 * series and the controls. Each parameter model fills its members from the series when it is
 * built, lists its controls and ranges in Exchange, and in OnOK fetches them all before it writes
 * anything back. The position of a value in the series is its only identity, so loading and
 * storing must use the same order. The bridge model also moves the node string to the edited index
 * range and keeps a culvert partner's link in step. The type model has no series and only derives
 * button and picture states from the chosen row.
 */
#include "boundary/structure_dialog_models.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "boundary/structure_files.h"
#include "datastore/node_string.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"

namespace {

// A series value shown in an integer edit: whole, and held to what an int can hold.
int WholeValue(double v)
{
    // NaN would pass through the clamp and make the cast undefined, so it becomes 0; infinities
    // also give 0 rather than the nearest limit.
    if (!std::isfinite(v))
        return 0;
    // The clamp comes before the cast because converting a double outside the int range is
    // undefined. The fraction is cut toward zero: 7.9 gives 7, -2.7 gives -2, and 1e12 gives
    // 2147483647.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(v), lo, hi));
}

// A null series or one too short for k yields the fallback, so callers can pass a member's current
// value to keep its default. Only the upper bound is tested; k must not be negative.
double ValueOf(const CWHScalarField* series, int k, double fallback)
{
    return series && k < series->GetValueCount() ? series->GetValue(k) : fallback;
}

// Writes the list to positions 0, 1, 2 and so on, so the order of the list is the layout of the
// series. Without a series nothing is stored.
void Store(CWHScalarField* series, std::initializer_list<double> values)
{
    if (!series)
        return;
    int k = 0;
    for (double v : values)
        series->SetValue(k++, v);
}

}

const std::vector<std::wstring>& CDefineStructureModel::TypeTexts()
{
    // The row order is part of the numbering: OnSelchangeType takes row + 1 as the type, so
    // "Bridge" in row 3 is type 4. Moving a text here changes the type it selects.
    static const std::vector<std::wstring> texts = {
        L"One Line Dike", L"Brink Line", L"Levee Breaching", L"Bridge", L"Weir", L"Turbine", L"Vertical Sluice Gate",
        L"Tainter Gate", L"Small Culvert Inlet", L"Small Culvert Outlet"};
    return texts;
}

// Resets what the window shows, not the chosen results: m_type, m_orientation and m_breachingModel
// keep their values until one of the handlers below runs.
void CDefineStructureModel::OnInitDialog()
{
    m_selection = 0;
    m_switchedEnabled = false;
    m_breachingEnabled = false;
    m_checkedOrientation = 1;
    m_checkedModel = 0;
    m_picture = 0;
}

// Turns the zero-based list row into the type number and derives from it the picture and which
// button groups are enabled.
void CDefineStructureModel::OnSelchangeType(int selection)
{
    m_selection = selection;
    m_type = selection + 1;
    m_picture = 0;
    // Worked out before the switch, because the levee case may set m_type back to 0.
    m_breachingEnabled = m_type == 3 && m_regionFlag != 0;
    switch (m_type) {
    case 3:
        m_picture = 1970;
        m_switchedEnabled = m_regionFlag != 0;
        // Levee breaching needs a region. Without one the row stays selected and its picture stays
        // shown, but the type becomes 0, which belongs to none of the rows.
        if (!m_regionFlag)
            m_type = 0;
        break;
    case 1: case 2: case 9: case 10:
        m_switchedEnabled = false;
        break;
    case 4: case 5: case 6: case 7: case 8:
        m_switchedEnabled = true;
        // Types 5 and 6 have enabled orientation buttons but no picture, so they end at 0.
        m_picture = m_type == 4 ? 1972 : m_type == 7 ? 1973 : m_type == 8 ? 1974 : 0;
        break;
    default:
        break;
    }
}

// The chosen value and the checked button are kept apart, so that OnInitDialog can reset the
// button without touching the value.
void CDefineStructureModel::OnOrientation(int orientation)
{
    m_orientation = orientation;
    m_checkedOrientation = orientation;
}

void CDefineStructureModel::OnBreachingModel(int model)
{
    m_breachingModel = model;
    m_checkedModel = model;
}

CBridgeInfoModel::CBridgeInfoModel(CWHScalarField* series, int negativeFlow, int direction, int kind, int number,
                                   CWHBndNodeString* string, const CWHStructuredMesh* mesh, CWHBndNodeStringSet* set)
    : m_negativeFlow(negativeFlow), m_direction(direction), m_kind(kind), m_number(number), m_series(series),
      m_string(string), m_mesh(mesh), m_set(set)
{
    // With a series all eleven defaults are replaced, and positions beyond its end become 0. The
    // defaults in the class therefore survive only when there is no series.
    if (m_series)
        for (int k = 0; k < kValueCount; ++k)
            m_values[static_cast<std::size_t>(k)] = ValueOf(m_series, k, 0.0);
    // The string counts nodes from 0 and the edits count from 1, so a stored m_i1 of 4 is shown as
    // 5. OnOK subtracts the 1 again.
    if (m_string) {
        m_iFrom = m_string->m_i1 + 1;
        m_jFrom = m_string->m_j1 + 1;
        m_iTo = m_string->m_i2 + 1;
        m_jTo = m_string->m_j2 + 1;
    }
}

std::wstring CBridgeInfoModel::Caption() const
{
    // The number appears only for the culvert ends; the other kinds have a fixed caption.
    switch (m_kind) {
    case boundary::kBridge: return L"Bridge Info";
    case boundary::kWeir: return L"Weir Info";
    case boundary::kTurbine: return L"Turbine Info";
    case boundary::kVerticalSluiceGate: return L"Sluice Gate Info";
    case boundary::kTainterGate: return L"Tainer Gate Info";
    case boundary::kCulvertInlet: return L"Small Culvert---Inlet (ID = " + std::to_wstring(m_number) + L")";
    case boundary::kCulvertOutlet: return L"Small Culvert---Outlet (ID = " + std::to_wstring(m_number) + L")";
    default: return {};
    }
}

std::wstring CBridgeInfoModel::Label(int k) const
{
    using Column = std::array<const wchar_t*, kValueCount>;
    // Each table has one text per series value, in series order, and an empty text where the kind
    // has no such value. All eleven entries are written out because a missing one would be a null
    // pointer, from which no wstring may be built.
    static const Column bridge{L"Top Elevation (m)", L"Low Chard Elevation (m)", L"Wet Width (m)", L"Length (m)",
                               L"Coefficient for Pressure Flow",
                               L"Coefficient for Pressure flow with low chard submerged", L"Coefficient for Weir Flow",
                               L"", L"", L"", L""};
    static const Column weir{L"Crest Height (m)", L"Adjustable Coefficient", L"Exponent for Weir Function",
                             L"Length (m)", L"Submerge Discharge Coefficient", L"Num of Weirs", L"", L"", L"", L"", L""};
    static const Column turbine{L"Num of Turbines", L"One Turbine Capacity", L"WSL at Turbine Inlet (m)",
                                L"WSL for All Turbines (m)", L"", L"", L"", L"", L"", L"", L""};
    static const Column sluice{L"Crest Height (m)", L"Adjustable Coefficient", L"Exponent for Gate Function",
                               L"Length (m)", L"Gate Opening (m)", L"Num of Gates", L"", L"", L"", L"", L""};
    static const Column tainter{L"Gate Sill Elevation (m)", L"Adjustable Coefficient", L"Exponent for Gate Function",
                                L"Length of Each Gate(m)", L"Gate Opening (m)", L"Num of Gates", L"",
                                L"Tainter Gate Radius (m)", L"Tainter Gate Hinge Elevation (m)",
                                L"Tainter Gate Max Opening (m)", L"Tainter Gate Sill Length in flow Direction"};
    static const Column culvert{L"Cross Section Area (m^2)", L"Cross Section Coefficient", L"Capacity (m^3/s)",
                                L"", L"", L"", L"", L"", L"", L"", L""};
    if (k < 0 || k >= kValueCount)
        return {};
    // Starting from the bridge column means that kinds without a case below get the bridge texts.
    const Column* column = &bridge;
    switch (m_kind) {
    case boundary::kWeir: column = &weir; break;
    case boundary::kTurbine: column = &turbine; break;
    case boundary::kVerticalSluiceGate: column = &sluice; break;
    case boundary::kTainterGate: column = &tainter; break;
    case boundary::kCulvertInlet: case boundary::kCulvertOutlet: column = &culvert; break;
    default: break;
    }
    return (*column)[static_cast<std::size_t>(k)];
}

// Tells whether a control can be used for the kind. A culvert end keeps only edits 1762 to 1764,
// which are values 0 to 2 and the three that the culvert file holds; its flow and direction
// buttons are off as well.
bool CBridgeInfoModel::Enabled(int control) const
{
    const bool culvert = m_kind == boundary::kCulvertInlet || m_kind == boundary::kCulvertOutlet;
    const bool tainterEdit = control >= 1772 && control <= 1775;
    if (culvert)
        return !(tainterEdit || (control >= 1765 && control <= 1768) || control == kNegativeFlow ||
                 control == kAlongPlusI || control == kAlongPlusJ);
    // Edits 1772 to 1775 are values 7 to 10. They are closed for gate kinds other than the tainter
    // gate, and stay open for kinds that IsGateType does not accept.
    if (tainterEdit)
        return m_kind == boundary::kTainterGate || !boundary::IsGateType(m_kind);
    return true;
}

// Serves both directions, filling the controls and reading them back, so a control and its member
// are paired in one place. The value ranges depend on the position k alone and not on the kind.
void CBridgeInfoModel::Exchange(orva::DataExchange& dx)
{
    for (int k = 0; k < kValueCount; ++k) {
        double& v = m_values[static_cast<std::size_t>(k)];
        const int id = kEdits[static_cast<std::size_t>(k)];
        if (k >= 1 && k <= 3)
            dx.Double(id, v, 0.0, 1e20);
        else if (k >= 4 && k <= 6)
            dx.Double(id, v, 0.0, 100.0);
        else
            dx.Double(id, v);
    }
    // The corners must name mesh nodes: the range is stored and its end points looked up.
    if (m_mesh) {
        // The edits count from 1, so the highest allowed entry equals the node count itself: with
        // GetI() of 20 the range is 1 to 20, stored as 0 to 19.
        dx.Int(kIFrom, m_iFrom, 1, m_mesh->GetI());
        dx.Int(kJFrom, m_jFrom, 1, m_mesh->GetJ());
        dx.Int(kITo, m_iTo, 1, m_mesh->GetI());
        dx.Int(kJTo, m_jTo, 1, m_mesh->GetJ());
    } else {
        dx.Int(kIFrom, m_iFrom);
        dx.Int(kJFrom, m_jFrom);
        dx.Int(kITo, m_iTo);
        dx.Int(kJTo, m_jTo);
    }
    dx.Check(kNegativeFlow, m_negativeFlow);
    // The button is derived from m_direction only on the way to the controls. On the way back the
    // Radio call below supplies it, and OnOK turns it into the direction.
    if (!dx.Fetching())
        m_directionButton = m_direction == 2 ? 1 : 0;
    dx.Radio({kAlongPlusI, kAlongPlusJ}, m_directionButton);
}

bool CBridgeInfoModel::OnOK(orva::IDialogControls& controls)
{
    // Returning here leaves the series, the string and its partner untouched, since all storing
    // happens further down.
    if (!orva::FetchControls(*this, controls))
        return false;
    // Button 0 is direction 1 and button 1 is direction 2. A negative index leaves the direction
    // as it was.
    if (m_directionButton >= 0)
        m_direction = m_directionButton + 1;
    if (m_series)
        for (int k = 0; k < kValueCount; ++k)
            m_series->SetValue(k, m_values[static_cast<std::size_t>(k)]);
    if (!m_string)
        return true;
    CWHBndNodeString& s = *m_string;
    const int i1 = std::min(m_iFrom, m_iTo) - 1, i2 = std::max(m_iFrom, m_iTo) - 1;
    const int j1 = std::min(m_jFrom, m_jTo) - 1, j2 = std::max(m_jFrom, m_jTo) - 1;
    // The members are set back to the sorted corners, so they agree with what is stored in the
    // string.
    m_iFrom = i1 + 1;
    m_iTo = i2 + 1;
    m_jFrom = j1 + 1;
    m_jTo = j2 + 1;
    const bool culvert = s.m_kind == boundary::kCulvertInlet || s.m_kind == boundary::kCulvertOutlet;
    // A culvert end finds its partner by range: the partner is the string whose own range equals
    // the link of this end. A link of -1 means there is no partner yet.
    if (culvert && m_set && s.m_linkI1 >= 0)
        for (const auto& other : m_set->GetStrings())
            if (other.get() != &s && other->m_i1 == s.m_linkI1 && other->m_j1 == s.m_linkJ1 &&
                other->m_i2 == s.m_linkI2 && other->m_j2 == s.m_linkJ2) {
                // The partner's link must follow the new range. Otherwise a later lookup through
                // that link, as in FormatCulvertFile or RemoveHydraulicStructure, would no longer
                // find this string.
                other->m_linkI1 = i1;
                other->m_linkJ1 = j1;
                other->m_linkI2 = i2;
                other->m_linkJ2 = j2;
                break;
            }
    s.SetIndexRange(i1, j1, i2, j2);
    // The end points follow the new corner nodes. Without a mesh, or where a corner has no node,
    // the old coordinates stay.
    if (m_mesh) {
        if (const CWHMeshNode* a = m_mesh->GetNode(i1, j1))
            s.SetStartPoint(a->m_x, a->m_y);
        if (const CWHMeshNode* b = m_mesh->GetNode(i2, j2))
            s.SetEndPoint(b->m_x, b->m_y);
    }
    return true;
}

// The members in the order of each model's series.
const std::vector<double CLeveeBreachModel::*>& CLeveeBreachModel::Layout(int model)
{
    using M = CLeveeBreachModel;
    // The same member can sit at different positions: m_minBed is value 1 for model 1 but value 5
    // for model 2. The constructor and OnOK both go through this table, so loading and storing
    // cannot drift apart.
    static const std::vector<double M::*> incision{&M::m_erosionRate, &M::m_minBed, &M::m_startTime,
                                                   &M::m_duration, &M::m_explicitStep, &M::m_implicitStep};
    static const std::vector<double M::*> linear{&M::m_erosionRate, &M::m_criticalShear, &M::m_referenceSlope,
                                                 &M::m_headcut, &M::m_sideSlope, &M::m_minBed, &M::m_startTime,
                                                 &M::m_duration, &M::m_explicitStep, &M::m_implicitStep};
    static const std::vector<double M::*> none;
    // Any other model gets an empty layout, so nothing is loaded from or stored into the series.
    return model == 1 ? incision : model == 2 ? linear : none;
}

CLeveeBreachModel::CLeveeBreachModel(CWHScalarField* series, int model) : m_model(model), m_series(series)
{
    if (!m_series)
        return;
    const auto& layout = Layout(m_model);
    // A series shorter than the layout leaves the remaining members at their defaults.
    for (std::size_t k = 0; k < layout.size(); ++k)
        this->*layout[k] = ValueOf(m_series, static_cast<int>(k), this->*layout[k]);
}

// All ten edits are exchanged with their ranges for either model, though OnOK stores only those in
// the model's layout.
void CLeveeBreachModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kErosionRate, m_erosionRate, 0.0, 10000.0);
    dx.Double(kMinBed, m_minBed);
    dx.Double(kStartTime, m_startTime);
    dx.Double(kDuration, m_duration, 0.0, 10000.0);
    dx.Double(kExplicitStep, m_explicitStep, 0.0, 1000000.0);
    dx.Double(kImplicitStep, m_implicitStep, 0.0, 1000000.0);
    dx.Double(kCriticalShear, m_criticalShear, 0.0, 100000.0);
    dx.Double(kReferenceSlope, m_referenceSlope, 0.0, 10000.0);
    dx.Double(kHeadcut, m_headcut, 0.0, 10000.0);
    dx.Double(kSideSlope, m_sideSlope, 0.0, 10000.0);
}

bool CLeveeBreachModel::OnOK(orva::IDialogControls& controls)
{
    if (!orva::FetchControls(*this, controls))
        return false;
    const auto& layout = Layout(m_model);
    if (m_series)
        for (std::size_t k = 0; k < layout.size(); ++k)
            m_series->SetValue(static_cast<int>(k), this->*layout[k]);
    return true;
}

CWinDamModel::CWinDamModel(CWHScalarField* series) : m_series(series)
{
    if (!m_series)
        return;
    // In the series the back brink comes before the back toe, while the control numbers run the
    // other way round. These four are held as doubles and cut to whole numbers for the integer
    // edits.
    m_frontToe = WholeValue(ValueOf(m_series, 0, m_frontToe));
    m_frontBrink = WholeValue(ValueOf(m_series, 1, m_frontBrink));
    m_backBrink = WholeValue(ValueOf(m_series, 2, m_backBrink));
    m_backToe = WholeValue(ValueOf(m_series, 3, m_backToe));
    m_criticalShear = ValueOf(m_series, 4, m_criticalShear);
    m_erodibility = ValueOf(m_series, 5, m_erodibility);
    m_sideWallSlope = ValueOf(m_series, 6, m_sideWallSlope);
    m_headcutRate = ValueOf(m_series, 7, m_headcutRate);
    // The flag is stored as 1 or -1, so the sign decides. A series without a ninth value counts as
    // active.
    m_active = ValueOf(m_series, 8, 1.0) > 0 ? 1 : 0;
}

void CWinDamModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kFrontToe, m_frontToe, 1, 100000000);
    dx.Int(kFrontBrink, m_frontBrink, 1, 1000000000);
    dx.Int(kBackToe, m_backToe, 1, 100000000);
    dx.Int(kBackBrink, m_backBrink, 1, 100000000);
    dx.Double(kCriticalShear, m_criticalShear, 0.0, 1e12);
    dx.Double(kErodibility, m_erodibility, 0.0, 1e10);
    dx.Double(kSideWallSlope, m_sideWallSlope, 0.0, 1e10);
    dx.Double(kHeadcutRate, m_headcutRate, 0.0, 1e10);
    dx.Check(kActivate, m_active);
}

bool CWinDamModel::OnOK(orva::IDialogControls& controls)
{
    if (!orva::FetchControls(*this, controls))
        return false;
    // The order must match the positions read in the constructor: four mesh lines, four
    // coefficients, then the flag as 1 or -1.
    Store(m_series, {static_cast<double>(m_frontToe), static_cast<double>(m_frontBrink),
                     static_cast<double>(m_backBrink), static_cast<double>(m_backToe), m_criticalShear, m_erodibility,
                     m_sideWallSlope, m_headcutRate, m_active ? 1.0 : -1.0});
    return true;
}

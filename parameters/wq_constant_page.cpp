/*
 * Lets the user edit the kinetic constants through nine edit boxes, one group at a time. Init
 * copies the record's constants into m_values in table order, ShowGroup loads one group's slice of
 * them into m_edits, and UseValue writes the edits back to that slice. The constants in the record
 * change only in StoreValues. m_group has to name the group whose values the edits hold, because
 * UseValue picks the slice by it.
 */
#include "parameters/wq_constant_page.h"

#include "datastore/field_set.h"
#include "parameters/parameter_record.h"
#include "parameters/series_columns.h"
#include "parameters/wq_constant_table.h"
#include "parameters/wq_series_editing.h"

namespace {

using M = CWQDLGConstantModel;
constexpr int kScaleSmall = 0, kScaleMedium = 1, kScaleLarge = 2;
// The five "DO-2" constants the scale sets, from its third edit on.
constexpr int kFirstScaled = 2, kScaledCount = 5;
// Rows are indexed by the scale's state; columns are the third to seventh constants of "DO-2", in
// table order.
constexpr double kScaleValues[3][kScaledCount] = {
    {0.25, 22, 9, 10, 10},
    {0.25, 11, 10, 3, 6.5},
    {0.35, 11, 10, 3, 5},
};
constexpr int kDimensionlessCoefficient = 6;  // its place in "DO-2"

const WqConstantGroup& Group(int group)
{
    return WqConstantGroups()[static_cast<std::size_t>(group)];
}

}

void CWQDLGConstantModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    m_values.clear();
    for (const WqConstant& constant : WqConstants())
        m_values.push_back(constant.member(*m_record));
    const double dimensionless = m_values[static_cast<std::size_t>(Group(kWqGroupDo2).first + kDimensionlessCoefficient)];
    // The scale itself is not stored, so it is recognised by the dimensionless coefficient, the
    // one column of kScaleValues that differs in all three rows: 5 is large, 6.5 medium, anything
    // else small.
    controls.SetState(kScale, dimensionless == 5.0 ? kScaleLarge : dimensionless == 6.5 ? kScaleMedium : kScaleSmall);
    controls.SetState(kGroup, 0);
    // Set before ShowGroup so that it sees no change of group; otherwise it would fetch the
    // controls and write old edits over the values just copied.
    m_group = 0;
    ShowGroup(0, controls);
    // Without the series the record's count is shown, so that an untouched page changes
    // no file.
    m_ordinates = m_record->m_wqPhytoOrdinateCount;
    if (m_record->m_wqSeries) {
        if (CWHScalarField* time = parameter_io::FindSeries(*m_record->m_wqSeries, L"WQPHYTOTIME"))
            m_ordinates = parameter_io::SeriesLength(*time);
    }
    Load(controls);
}

void CWQDLGConstantModel::Exchange(orva::DataExchange& dx)
{
    // The edits take ids 1262 to 1270, right below kUseValue at 1271, so kEdits cannot grow
    // without new ids.
    for (int k = 0; k < kEdits; ++k)
        dx.Double(kFirstEdit + k, m_edits[static_cast<std::size_t>(k)]);
    // A negative count would make a series of negative length.
    dx.Int(kOrdinates, m_ordinates, 0, kMaxOrdinates);
}

std::vector<std::array<std::wstring, 4>> CWQDLGConstantModel::Rows() const
{
    std::vector<std::array<std::wstring, 4>> rows;
    const WqConstantGroup& group = Group(m_group);
    for (int i = group.first; i < group.first + group.count; ++i) {
        const WqConstant& c = WqConstants()[static_cast<std::size_t>(i)];
        rows.push_back({c.name, c.defaultText, c.minText, c.maxText});
    }
    return rows;
}

void CWQDLGConstantModel::ShowGroup(int group, orva::IDialogControls& controls)
{
    if (group < 0 || group >= kWqConstantGroupCount)
        return;
    // The edits of the group left reach its working copies first.
    if (group != m_group) {
        if (!Fetch(controls)) {
            // The choice goes back to the group whose edits could not be fetched and are still
            // shown.
            controls.SetState(kGroup, m_group);
            return;
        }
        UseValue();
    }
    const WqConstantGroup& shown = Group(group);
    m_enabled[kScale] = false;
    for (int k = 0; k < kEdits; ++k) {
        const bool used = k < shown.count;
        m_edits[static_cast<std::size_t>(k)] = used ? m_values[static_cast<std::size_t>(shown.first + k)] : 0.0;
        m_enabled[kFirstEdit + k] = used;
    }
    if (group == kWqGroupDo2) {
        m_enabled[kScale] = true;
        // Ids 1264 to 1268 are disabled, since the scale sets these five.
        for (int k = kFirstScaled; k < kFirstScaled + kScaledCount; ++k)
            m_enabled[kFirstEdit + k] = false;
    } else if (group == kWqGroupRatios) {
        m_enabled[kFirstEdit + 2] = false;  // the oxygen/carbon ratio is shown only
    }
    m_group = group;
    Load(controls);
}

void CWQDLGConstantModel::UseValue()
{
    const WqConstantGroup& group = Group(m_group);
    for (int k = 0; k < group.count && k < kEdits; ++k)
        m_values[static_cast<std::size_t>(group.first + k)] = m_edits[static_cast<std::size_t>(k)];
}

void CWQDLGConstantModel::SetScale(int scale, orva::IDialogControls& controls)
{
    if (scale < 0 || scale > kScaleLarge)
        return;
    const int first = Group(kWqGroupDo2).first + kFirstScaled;
    for (int k = 0; k < kScaledCount; ++k) {
        m_values[static_cast<std::size_t>(first + k)] = kScaleValues[scale][k];
        // m_values changes whatever group is shown, but the edits hold these constants only while
        // "DO-2" is on screen.
        if (m_group == kWqGroupDo2)
            m_edits[static_cast<std::size_t>(kFirstScaled + k)] = kScaleValues[scale][k];
    }
    Load(controls);
}

bool CWQDLGConstantModel::EditProfile(orva::IDialogControls& controls)
{
    if (!m_record || !Fetch(controls))
        return false;
    const WqSeriesEdit edit{L"WQPHYTOTIME", L"WQPHYTO", 3600.0, L"Growth Factor Of PHYTO", L"Time (sec)", L"Factor", {}};
    if (!EditWqSeries(m_record->m_wqSeries.get(), edit, m_ordinates))
        return false;
    Load(controls);
    return true;
}

bool CWQDLGConstantModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kGroup:
        ShowGroup(controls.GetState(kGroup), controls);
        return true;
    case kUseValue:
        if (!Fetch(controls))
            return false;
        UseValue();
        return true;
    case kScale:
        SetScale(controls.GetState(kScale), controls);
        return true;
    case kProfile:
        return EditProfile(controls);
    default:
        return false;
    }
}

int CWQDLGConstantModel::StoreValues()
{
    // Empty values mean that Init has not copied the record, so the loop below would index past
    // the end.
    if (!m_record || m_values.empty())
        return 1;
    // The group shown may hold edits that kUseValue has not yet copied to m_values.
    UseValue();
    const std::vector<WqConstant>& constants = WqConstants();
    for (std::size_t i = 0; i < constants.size(); ++i)
        constants[i].member(*m_record) = m_values[i];
    m_record->m_wqPhytoOrdinateCount = m_ordinates;
    return 1;
}

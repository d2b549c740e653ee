/*
 * Keeps the state of the vertical level dialog and works out its preview as plain numbers, without
 * drawing anything. The case's levels become pixel rows in m_preview, a mode button arms one
 * click, and OnLButtonDown turns that click into a level index and a fraction. Adding, deleting
 * and adjusting touch only the preview here: the caller reads the action, the pick and the
 * parameters after OnOK has accepted and carries them out. OnSetBedStartingLevel differs, as it
 * calls the case manager at once.
 */
#include "render/view/vertical_distribution_model.h"

#include <cmath>
#include <cstdlib>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/vertical_levels.h"
#include "platform/data_exchange.h"

const std::array<const wchar_t*, 3>& CVerticalDistributionModel::DistributionNames()
{
    static const std::array<const wchar_t*, 3> names = {L"Uniform", L"Contract", L"Repulse"};
    return names;
}

namespace {

// Indexed by the position in DistributionNames, so both arrays must keep one order: Uniform 0,
// Contract -1, Repulse 1.
constexpr std::array<int, 3> kExponentOfEntry = {0, -1, 1};

int Pixel(double v)
{
    return static_cast<int>(std::trunc(v));
}

}

// The parameters are taken by value, so Cancel leaves the caller's own untouched. An exponent that
// is not finite becomes 0, because converting it to int would be undefined.
CVerticalDistributionModel::CVerticalDistributionModel(CGlobalData& global, double exponent, double deviation,
                                                       double scale, int firstMovableLevel, CFFOrva2d_eem* manager)
    : m_global(global),
      m_manager(manager),
      m_firstMovableLevel(firstMovableLevel),
      m_exponent(std::isfinite(exponent) ? static_cast<int>(exponent) : 0),
      m_deviation(deviation),
      m_scale(scale)
{
}

void CVerticalDistributionModel::Initialise()
{
    m_criticalAngle = 30.0;
    // Layers lie between levels, so 11 levels are shown as 10 layers.
    m_layerCountShown = m_global.m_levelCount - 1;
}

void CVerticalDistributionModel::SetPreviewBox(int left, int top, int width, int frameHeight)
{
    // The rows depend on the box, so they are worked out again after it changes. A frame 200 high
    // gives a box height of 190.
    m_box = {left, top, width, Pixel(0.95 * frameHeight)};
    BuildPreviewFromLevels();
}

void CVerticalDistributionModel::BuildPreviewFromLevels()
{
    m_preview.clear();
    const int K = m_global.m_levelCount;
    if (K <= 0)
        return;
    const std::vector<double>& L = m_global.m_levels;
    const double H = m_box.height;
    // The levels count only if there are at least K of them and the first K are finite; otherwise
    // T stays 0 and the even spacing is used.
    bool measured = L.size() >= static_cast<std::size_t>(K);
    for (int i = 0; measured && i < K; ++i)
        measured = std::isfinite(L[static_cast<std::size_t>(i)]);
    const double T = measured ? L[static_cast<std::size_t>(K - 1)] - L[0] : 0.0;
    // With the surface on the bed (or no levels known) the heights say nothing: the levels
    // are shown evenly spaced instead of divided by zero.
    const bool spaced = T != 0.0 && std::isfinite(T);
    m_preview.resize(static_cast<std::size_t>(K));
    for (int i = 0; i < K; ++i) {
        const double share = spaced ? 0.9 * H * (L[static_cast<std::size_t>(i)] - L[0]) / T
                                    : 0.9 * H * (K > 1 ? static_cast<double>(i) / (K - 1) : 0.0);
        // Rows grow downwards, so the bed has the largest. With a box height of 200 at y0 = 0 the
        // bed (share 0) falls on row 190 and the surface (share 180) on row 10. OnLButtonDown
        // relies on this descending order.
        m_preview[static_cast<std::size_t>(i)] = m_box.y0 - std::trunc(share - 0.95 * H);
    }
}

void CVerticalDistributionModel::Exchange(orva::DataExchange& dx)
{
    // The exponent is not exchanged here; OnSelchangeDistribution sets it from the list.
    dx.Double(kDeviation, m_deviation, 0.0, 1.0);
    dx.Double(kScale, m_scale, 0.0, 100.0);
    dx.Double(kCriticalAngle, m_criticalAngle, 0.0, 90.0);
    dx.Int(kLayerCount, m_layerCountShown);
}

bool CVerticalDistributionModel::Fetch(orva::IDialogControls& controls)
{
    return orva::FetchControls(*this, controls);
}

bool CVerticalDistributionModel::OnPreview(orva::IDialogControls& controls)
{
    const int K = m_global.m_levelCount;
    if (K <= 0)
        return true;
    if (!Fetch(controls))
        return false;
    // A pending pick has added or removed a row, so the size no longer matches the case and the
    // rows are made again from the levels.
    if (m_preview.size() != static_cast<std::size_t>(K))
        BuildPreviewFromLevels();
    std::vector<double> F(static_cast<std::size_t>(K));
    ComputeLayerDistribution(m_exponent, m_deviation, m_scale, K, F.data());
    const double bed = m_preview.front(), surface = m_preview.back();
    // Bed and surface stay where they are and only the levels between them move: with rows 190 and
    // 10, a share of 0.25 gives 145. With one or two levels the loop does nothing.
    for (int j = 1; j <= K - 2; ++j)
        m_preview[static_cast<std::size_t>(j)] = bed + (surface - bed) * F[static_cast<std::size_t>(j)];
    return true;
}

void CVerticalDistributionModel::OnSelchangeDistribution(int position)
{
    // A position outside the table, such as -1 for no selection, keeps the present exponent.
    if (position >= 0 && position < static_cast<int>(kExponentOfEntry.size()))
        m_exponent = kExponentOfEntry[static_cast<std::size_t>(position)];
}

int CVerticalDistributionModel::DistributionSelection() const
{
    for (std::size_t k = 0; k < kExponentOfEntry.size(); ++k)
        if (kExponentOfEntry[k] == m_exponent)
            return static_cast<int>(k);
    return -1;
}

void CVerticalDistributionModel::ClearPick()
{
    m_pickedIndex = -1;
    m_fraction = 0.5;
}

void CVerticalDistributionModel::DropPendingPick()
{
    // Without a pick the rows are left alone, so a stretched preview made by OnPreview survives a
    // change of mode.
    if (m_pickedIndex < 0)
        return;
    BuildPreviewFromLevels();
    ClearPick();
}

void CVerticalDistributionModel::Arm(int mode, int button)
{
    // Must come first, as a pick made in the old mode would otherwise be read as one of the new
    // mode. Mode and action share their numbers, and only adjusting needs no click.
    DropPendingPick();
    m_mode = mode;
    m_action = mode;
    m_armed = mode != kAdjustMode;
    m_checkedButton = button;
}

void CVerticalDistributionModel::OnAdjust()
{
    Arm(kAdjustMode, kAdjust);
}

void CVerticalDistributionModel::OnAddSurface()
{
    Arm(kAddMode, kAddSurface);
}

void CVerticalDistributionModel::OnDeleteSurface()
{
    Arm(kDeleteMode, kDeleteSurface);
}

void CVerticalDistributionModel::OnReset()
{
    // Enables the button that a pick had disabled. m_action is kept, but an add or delete left
    // without a pick becomes kNoAction in OnOK.
    m_addEnabled = m_deleteEnabled = m_adjustEnabled = true;
    BuildPreviewFromLevels();
    m_armed = false;
    ClearPick();
}

bool CVerticalDistributionModel::OnCreateNewProfile(orva::IDialogControls& controls)
{
    // Needs no pick, but still goes through OnOK so that the fields are fetched before the dialog
    // is accepted.
    m_action = kNewProfileAction;
    return OnOK(controls);
}

bool CVerticalDistributionModel::OnSetBedStartingLevel(orva::IDialogControls& controls)
{
    if (!m_manager || !Fetch(controls))
        return false;
    m_manager->DistributeVerticalLayers(m_exponent, m_deviation, m_scale, m_criticalAngle);
    return true;
}

bool CVerticalDistributionModel::OnLButtonDown(int y)
{
    if (!m_armed)
        return false;
    std::vector<double>& p = m_preview;
    const int K = static_cast<int>(p.size());
    auto at = [&p](int i) { return p[static_cast<std::size_t>(i)]; };
    if (m_mode == kAddMode) {
        int gap = -1;
        for (int i = 0; i + 1 < K; ++i)
            if (at(i) >= y && y >= at(i + 1))
                gap = i;  // the last gap that holds y: a click on a level picks the gap above it
        if (gap < 0)
            return false;
        const double height = at(gap) - at(gap + 1);
        // The fraction runs from the lower level to the upper one: between rows 145 and 100 a
        // click at 130 gives 15 / 45, about 0.33. Two levels on one row give 0.5 instead of a
        // division by zero.
        m_fraction = height != 0.0 ? (at(gap) - y) / height : 0.5;
        p.insert(p.begin() + gap + 1, static_cast<double>(y));
        // The index is that of the level below the new one, whose own row is now at gap + 1.
        m_pickedIndex = gap;
        m_addEnabled = false;
    } else if (m_mode == kDeleteMode) {
        int nearest = -1;
        double best = 0.0;
        for (int k = 0; k < K; ++k) {
            const double d = std::fabs(at(k) - y);
            // The strict comparison gives a tie to the lower level.
            if (nearest < 0 || d < best)
                nearest = k, best = d;
        }
        // Bed and surface cannot be deleted, and the test against 1 keeps nearest - 1 valid even
        // if the first movable level is 0. A refused click leaves the tool armed for another try.
        if (nearest < m_firstMovableLevel || nearest >= K - 1 || nearest < 1)
            return false;
        const double span = at(nearest + 1) - at(nearest - 1);
        // Has to be worked out before the erase, while both neighbours are in place: rows 190, 145
        // and 10 give -45 / -180 = 0.25.
        m_fraction = span != 0.0 ? (at(nearest) - at(nearest - 1)) / span : 0.5;
        p.erase(p.begin() + nearest);
        m_pickedIndex = nearest;
        m_deleteEnabled = false;
    } else {
        return false;
    }
    m_armed = false;
    m_checkedButton = 0;
    return true;
}

bool CVerticalDistributionModel::OnOK(orva::IDialogControls& controls)
{
    // A negative action is refused, and so are fields that cannot be fetched; the preview is then
    // kept.
    if (m_action < 0 || !Fetch(controls))
        return false;
    m_mode = m_action;
    if ((m_action == kAddAction || m_action == kDeleteAction) && m_pickedIndex < 0)
        m_action = kNoAction;
    m_preview.clear();
    return true;
}

void CVerticalDistributionModel::OnCancel()
{
    m_preview.clear();
}

int CVerticalDistributionModel::CursorId() const
{
    // Follows the mode and not m_armed, so the cursor stays the same after the click has been
    // used.
    switch (m_mode) {
    case kAddMode: return kCursorAdd;
    case kDeleteMode: return kCursorDelete;
    default: return kCursorArrow;
    }
}

bool CVerticalDistributionModel::ButtonEnabled(int id) const
{
    switch (id) {
    case kAddSurface: return m_addEnabled;
    case kDeleteSurface: return m_deleteEnabled;
    case kAdjust: return m_adjustEnabled;
    default: return true;
    }
}

std::vector<CVerticalDistributionModel::Line> CVerticalDistributionModel::PreviewLines() const
{
    std::vector<Line> lines;
    if (m_global.m_levelCount <= 0)
        return lines;
    const Box& b = m_box;
    // The axis spans 5% to 95% of the box height, the same limits that BuildPreviewFromLevels
    // gives the surface and the bed.
    lines.push_back({b.x0 + Pixel(0.5 * b.width), b.y0 + Pixel(0.05 * b.height), b.x0 + Pixel(0.5 * b.width),
                     b.y0 + Pixel(0.95 * b.height), false});
    const int left = b.x0 + Pixel(0.1 * b.width), right = b.x0 + Pixel(0.9 * b.width);
    auto level = [&](std::size_t i, bool red) {
        const int y = Pixel(m_preview[i]);
        lines.push_back({left, y, right, y, red});
    };
    for (std::size_t i = 0; i < m_preview.size(); ++i)
        level(i, false);
    if (m_pickedIndex >= 0) {
        const int n = static_cast<int>(m_preview.size());
        // An added level has its row at the index after the pick, so that row is drawn once more
        // in red.
        if (m_action == kAddAction) {
            if (m_pickedIndex + 1 < n)
                level(static_cast<std::size_t>(m_pickedIndex + 1), true);
        } else {
            // A deleted row is gone, so its neighbours are marked: after deleting level 3 they
            // stand at 3 (formerly 4) and 2.
            for (int i : {m_pickedIndex, m_pickedIndex - 1})
                if (i >= 0 && i < n)
                    level(static_cast<std::size_t>(i), true);
        }
    }
    return lines;
}

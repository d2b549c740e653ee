/*
 * Edits the contour settings of a mesh plane in a dialog page. Init copies the plane's values into
 * members, Exchange moves them to and from the edits, OnControl follows the lists and buttons, and
 * Store writes them back to the plane, the renderer and the labels. Until Store runs, the plane
 * keeps its old settings. Levels are given by count or by interval, and Store derives the one from
 * the other. Plane and renderer may each be null, and their part is then skipped.
 */
#include "render/view/display_contour_page.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/seams.h"
#include "render/renderer.h"
#include "render/view/display_page_controls.h"

namespace {

constexpr int kModeCount = 1114, kModeInterval = 1115, kOriginalMin = 1116, kOriginalMax = 1117, kMin = 1118,
              kMax = 1119, kCount = 1120, kInterval = 1121, kResetRange = 1122, kPlotType = 1123, kLineWidth = 1124,
              kConstantColor = 1125, kVariedColor = 1126, kLineColor = 1127, kCustomize = 1128, kLabelColor = 1129,
              kBackground = 1130, kDigits = 1355, kKeep = 1360;

// Each pair joins a radio button to the value kept for it, so m_levelMode is 0 for a count and 1
// for an interval.
const std::initializer_list<std::pair<int, int>> kModeRadios = {{kModeCount, 0}, {kModeInterval, 1}};
const std::initializer_list<std::pair<int, int>> kColorRadios = {{kConstantColor, 0}, {kVariedColor, 1}};

}

// The controls are remembered because Store refreshes them later, so they must outlive the page's
// use. Without a plane the members keep the values they had.
void CDisplayContourPmtModel::Init(orva::IDialogControls& controls)
{
    m_controls = &controls;
    if (m_plane) {
        const CGLStructuredMeshPlane& p = *m_plane;
        m_levelMode = p.m_contourSetType;
        m_levelCount = p.m_contourCount;
        m_interval = p.m_contourStep;
        m_originalMin = p.m_dataMin;
        m_originalMax = p.m_dataMax;
        m_min = p.m_rangeMin;
        m_max = p.m_rangeMax;
        m_plotType = p.m_contourPlotType;
        m_lineWidth = p.m_contourLineWidth;
        m_colorMode = p.m_contourColorType;
        m_lineColor = p.m_contourColor;
        m_digits = p.m_contourLabelDigits;
        m_keepRange = p.m_keepRange;
        // The last label's colours are shown.
        if (CGLTextSet* labels = m_plane->ContourLabels())
            for (CGLText* label : labels->TextsByIndex()) {
                m_labelColor = label->m_textColor;
                m_labelBackground = label->m_fillColor;
            }
    }
    display_controls::CheckRadios(controls, kModeRadios, m_levelMode);
    display_controls::CheckRadios(controls, kColorRadios, m_colorMode);
    display_controls::FillWidthList(controls, kLineWidth, m_lineWidth);
    controls.SetItems(kPlotType, {L"Line", L"Flood", L"Flood + Line"});
    controls.SetState(kPlotType, m_plotType);
    display_controls::FillColourList(controls, kLineColor, m_lineColor);
    display_controls::FillColourList(controls, kLabelColor, m_labelColor);
    display_controls::FillColourList(controls, kBackground, m_labelBackground, display_controls::kNoColor);
    // Having no background is not a colour, so it is recognised by the list entry selected once
    // the list is filled.
    m_noBackground = controls.GetState(kBackground) == display_controls::kOtherEntry;
    Load(controls);
}

void CDisplayContourPmtModel::Exchange(orva::DataExchange& dx)
{
    // Numbers shown with the legend's digits; a box left as shown gives back the exact value.
    if (!dx.Fetching()) {
        // The data's own limits are only shown and never read back, so they stay exact for the
        // range reset.
        dx.ShownDouble(kOriginalMin, m_originalMin);
        dx.ShownDouble(kOriginalMax, m_originalMax);
    }
    // These are read before the interval check in Fetch, which needs the new limits.
    dx.ShownDouble(kMin, m_min);
    dx.ShownDouble(kMax, m_max);
    // The edit of the other mode is disabled and shows the derived value; it is not read.
    if (m_levelMode == 0 || !dx.Fetching())
        dx.Int(kCount, m_levelCount, 2, kMaxContourLevels);
    if (m_levelMode == 1 || !dx.Fetching())
        dx.ShownDouble(kInterval, m_interval);
    dx.Int(kDigits, m_digits, 0, 10);
    dx.Check(kKeep, m_keepRange);
}

// Adds to the field checks a limit on the number of levels an interval would produce. On failure
// the focus goes to the interval, and the members already hold the values read.
bool CDisplayContourPmtModel::Fetch(orva::IDialogControls& controls)
{
    if (!IParameterPageModel::Fetch(controls))
        return false;
    if (m_levelMode != 1)
        return true;
    // The interval gives trunc(|max - min| / interval) + 1 levels.
    const double span = std::fabs(m_max - m_min);
    // A range of 0 to 10 with interval 0.5 gives trunc(20) + 1 = 21 levels. An interval of zero or
    // less counts as infinitely many and is refused without a division.
    const double levels = m_interval > 0 ? std::trunc(span / m_interval) + 1 : HUGE_VAL;
    if (levels <= kMaxContourLevels)
        return true;
    // Dividing the span by the maximum less one gives exactly the maximum number of levels, so
    // this is the smallest interval to offer. With a span of zero any positive interval will do,
    // hence the smallest positive double.
    const double smallest = span > 0 ? span / (kMaxContourLevels - 1) : std::nextafter(0.0, 1.0);
    orva::ShowMessage(orva::NumberRangeMessage(smallest, DBL_MAX), orva::kExchangeCaption, orva::MessageIcon::Warning,
                      orva::MessageButtons::Ok);
    controls.Focus(kInterval);
    return false;
}

// Radios, lists and the check box update their members at once, while typed numbers wait for
// Fetch.
bool CDisplayContourPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kModeCount:
    case kModeInterval:
        display_controls::RadioValue(kModeRadios, id, m_levelMode);
        display_controls::CheckRadios(controls, kModeRadios, m_levelMode);
        return true;
    case kConstantColor:
    case kVariedColor:
        display_controls::RadioValue(kColorRadios, id, m_colorMode);
        display_controls::CheckRadios(controls, kColorRadios, m_colorMode);
        return true;
    case kMin:
    case kMax:
    case kCount:
    case kInterval:
        return true;
    case kLineWidth:
        display_controls::ChooseWidth(controls, kLineWidth, m_lineWidth);
        return true;
    case kPlotType:
        // A negative state means that no entry is selected, and the plot type then stays as it is.
        if (const int entry = controls.GetState(kPlotType); entry >= 0)
            m_plotType = entry;
        return true;
    case kResetRange:
        // Load rewrites the edits from the members, so typed values are fetched first or they
        // would be lost. If they are invalid, the range is not reset.
        if (!Fetch(controls))
            return false;
        m_min = m_originalMin;
        m_max = m_originalMax;
        Load(controls);
        return true;
    case kKeep:
        m_keepRange = controls.GetState(kKeep) != 0;
        return false;
    case kLineColor:
        display_controls::ChooseColour(controls, kLineColor, m_lineColor);
        return true;
    case kCustomize:
        return display_controls::CustomizeColour(m_lineColor);
    case kLabelColor:
        display_controls::ChooseColour(controls, kLabelColor, m_labelColor);
        return true;
    case kBackground:
        display_controls::ChooseColour(controls, kBackground, m_labelBackground);
        // This has to follow ChooseColour, so that the flag matches the entry the list ends up
        // with.
        m_noBackground = controls.GetState(kBackground) == display_controls::kOtherEntry;
        return true;
    default:
        return false;
    }
}

// Count and interval are enabled in turn, in step with Exchange, which does not read the disabled
// one. A single line colour can be chosen only in colour mode 0.
std::vector<std::pair<int, bool>> CDisplayContourPmtModel::Enables() const
{
    return {{kOriginalMin, false},       {kOriginalMax, false},          {kCount, m_levelMode == 0},
            {kInterval, m_levelMode == 1}, {kLineColor, m_colorMode == 0}, {kCustomize, m_colorMode == 0}};
}

int CDisplayContourPmtModel::Store()
{
    // Fetch has bounded both; a value it did not see keeps the other as it is.
    if (m_levelMode == 1) {
        // For 0 to 10 with interval 3 the count is trunc(3.33) + 1 = 4. The test keeps the
        // quotient below the maximum, so adding one cannot exceed it, and an interval of zero is
        // never divided by.
        if (m_interval > 0 && std::fabs(m_max - m_min) / m_interval < kMaxContourLevels)
            m_levelCount = static_cast<int>(std::trunc((m_max - m_min) / m_interval)) + 1;
    } else if (m_levelCount >= 2) {
        // Both ends of the range are levels, so 11 levels over 0 to 10 are 1 apart. Requiring two
        // levels keeps the divisor above zero.
        m_interval = (m_max - m_min) / (m_levelCount - 1);
    }
    if (m_renderer) {
        m_renderer->SetContourMin(&m_min);
        m_renderer->SetContourMax(&m_max);
    }
    if (m_plane) {
        CGLStructuredMeshPlane& p = *m_plane;
        p.m_rangeMin = m_min;
        p.m_rangeMax = m_max;
        p.m_contourStep = m_interval;
        p.m_contourCount = m_levelCount;
        p.m_contourColor = m_lineColor;
        p.m_contourLineWidth = static_cast<float>(m_lineWidth);
        p.m_contourPlotType = m_plotType;
        p.m_contourSetType = m_levelMode;
        p.m_contourColorType = m_colorMode;
        p.m_contourLabelDigits = m_digits;
        p.m_keepRange = m_keepRange;
        // The colours go to every label of the plane, hidden ones included, so labels that
        // differed before become alike.
        if (CGLTextSet* labels = p.ContourLabels())
            for (CGLText* label : labels->TextsByIndex()) {
                label->SetTextColor(m_labelColor);
                label->SetFillColor(m_labelBackground);
                // Style 0 is set only when no background is chosen; picking a colour leaves each
                // label's box style alone.
                if (m_noBackground)
                    label->SetBoxStyle(0);
            }
    }
    // Shows the newly derived count or interval in its disabled edit. The pointer is null if Init
    // has not run.
    if (m_controls)
        Load(*m_controls);
    return 1;
}

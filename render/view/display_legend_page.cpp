/*
 * Edits the appearance of the plot legend through a working copy. Init takes the legend's settings
 * into members and shows them, OnControl follows radios, lists and the check box, Exchange carries
 * the typed sizes and precision, and Store hands everything back to the legend. Without a legend,
 * Init fills no control and Store writes nothing.
 */
#include "render/view/display_legend_page.h"

#include <string>

#include "render/plot_legend.h"
#include "render/view/display_page_controls.h"

namespace {

constexpr int kHorizontal = 1142, kVertical = 1143, kContour = 1144, kShading = 1145, kNoBox = 1146, kPlain = 1147,
              kFilled = 1148, kFillColor = 1149, kWidth = 1150, kHeight = 1151, kPrecision = 1152, kFontSize = 1358,
              kReverse = 1359, kScheme = 1463;

// Each pair ties a radio button to the value it stands for. One table serves both directions:
// RadioValue turns a clicked id into the value, and CheckRadios marks the button that belongs to a
// value.
const std::initializer_list<std::pair<int, int>> kOrientationRadios = {{kHorizontal, 1}, {kVertical, 0}};
const std::initializer_list<std::pair<int, int>> kColorTypeRadios = {{kContour, 0}, {kShading, 1}};
const std::initializer_list<std::pair<int, int>> kBoxRadios = {{kNoBox, 0}, {kPlain, 1}, {kFilled, 2}};

}

const std::vector<std::wstring>& CDisplayLegendPmtModel::SchemeNames()
{
    // The position is the scheme number that Store passes to SetColorMap, so 0 is gray and 1 the
    // rainbow, and reordering would change what a stored number means. The list is built once and
    // lives on, so the returned reference stays valid.
    static const std::vector<std::wstring> names = {
        L"Gray Color Map",         L"Rainbow Color Map",      L"Customized Color Map-1", L"Customized Color Map-2",
        L"Customized Color Map-3", L"Customized Color Map-4", L"Customized Color Map-5", L"Customized Color Map-6"};
    return names;
}

void CDisplayLegendPmtModel::Init(orva::IDialogControls& controls)
{
    if (!m_legend)
        return;
    const CGLPlotLegend& l = *m_legend;
    m_height = l.m_height;
    m_width = l.m_width;
    m_precision = l.m_decimals;
    m_fillColor = l.m_fillColor;
    m_horizontal = l.m_horizontal;
    m_colorType = l.m_colorType;
    m_boxStyle = l.m_boxStyle;
    m_fontSize = l.m_fontSize;
    m_colorScheme = l.m_colorScheme;
    m_invert = l.m_invert;
    m_reverse = l.m_reverseOrder;

    controls.SetState(kReverse, m_reverse != 0);
    // Only the display is reduced to the two choices here: any non-zero orientation shows as
    // horizontal, and any colour type but 1 shows as contour. The members keep the legend's own
    // numbers until a radio is clicked.
    display_controls::CheckRadios(controls, kOrientationRadios, m_horizontal != 0 ? 1 : 0);
    display_controls::CheckRadios(controls, kColorTypeRadios, m_colorType == 1 ? 1 : 0);
    display_controls::CheckRadios(controls, kBoxRadios, m_boxStyle);
    std::vector<std::wstring> sizes;
    for (int k = 0; k < kFontSizes; ++k)
        sizes.push_back(std::to_wstring(8 + 2 * k));
    controls.SetItems(kFontSize, sizes);
    const int entry = (m_fontSize - 8) / 2;
    // Size 17 gives 9 / 2 = 4 and shows "16", and 26 gives 9, past the last entry, so nothing is
    // selected. The test on the size is needed because 7 would also truncate to entry 0.
    controls.SetState(kFontSize, m_fontSize >= 8 && entry < kFontSizes ? entry : -1);
    display_controls::FillColourList(controls, kFillColor, m_fillColor);
    controls.SetItems(kScheme, SchemeNames());
    controls.SetState(kScheme, m_colorScheme);
    Load(controls);
}

void CDisplayLegendPmtModel::Exchange(orva::DataExchange& dx)
{
    // Shown with the legend's digits; a box left as shown gives back the exact size.
    dx.ShownDouble(kWidth, m_width);
    dx.ShownDouble(kHeight, m_height);
    dx.Int(kPrecision, m_precision);
}

bool CDisplayLegendPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kHorizontal:
    case kVertical:
        // The member is set from the clicked id first, then the group is marked from the member,
        // so buttons and value agree.
        display_controls::RadioValue(kOrientationRadios, id, m_horizontal);
        display_controls::CheckRadios(controls, kOrientationRadios, m_horizontal);
        return true;
    case kContour:
    case kShading:
        display_controls::RadioValue(kColorTypeRadios, id, m_colorType);
        display_controls::CheckRadios(controls, kColorTypeRadios, m_colorType);
        return true;
    case kNoBox:
    case kPlain:
    case kFilled:
        display_controls::RadioValue(kBoxRadios, id, m_boxStyle);
        display_controls::CheckRadios(controls, kBoxRadios, m_boxStyle);
        return true;
    case kReverse:
        // The legend's invert flag follows the order, so both are equal after apply.
        m_reverse = controls.GetState(kReverse) != 0;
        m_invert = m_reverse;
        return true;
    case kFontSize:
        // With nothing selected the old size stays, so an unlisted size is not lost.
        if (const int entry = controls.GetState(kFontSize); entry >= 0 && entry < kFontSizes)
            m_fontSize = 8 + 2 * entry;
        return true;
    case kScheme:
        if (const int entry = controls.GetState(kScheme); entry >= 0)
            m_colorScheme = entry;
        return true;
    case kFillColor:
        display_controls::ChooseColour(controls, id, m_fillColor);
        return true;
    // The typed text is not read here; these members get their values through Exchange.
    case kWidth:
    case kHeight:
    case kPrecision:
        return true;
    default:
        return false;
    }
}

int CDisplayLegendPmtModel::Store()
{
    if (!m_legend)
        return 1;
    CGLPlotLegend& l = *m_legend;
    l.SetHeight(m_height);
    l.SetPrecision(m_precision);
    l.SetWidth(m_width);
    l.SetFillColor(m_fillColor);
    l.SetHorizontal(m_horizontal);
    l.SetColorType(m_colorType);
    l.SetBoxStyle(m_boxStyle);
    l.m_fontSize = m_fontSize;
    // Order and invert flag are written separately. If the reverse box was never clicked, both go
    // back as Init read them, even when they differ.
    l.m_reverseOrder = m_reverse;
    l.SetColorMap(m_colorScheme);
    l.SetInvertColors(m_invert);
    return 1;
}

/*
 * Keeps one set of text properties between the dialog's controls and the text being edited.
 * Initialise copies the item's values in and derives the list positions and enabled states from
 * them, so it has to run before those are shown. After that each handler changes the set and
 * writes through to the item. List choices arrive as positions into fixed tables, whereas the
 * three edit fields pass through a data exchange that can refuse a value.
 */
#include "render/view/text_dialog_model.h"

#include "platform/data_exchange.h"
#include "platform/seams.h"
#include "render/gl_text.h"

TextProperties CGLTextItem::Read() const
{
    TextProperties v;
    v.text = m_text.m_text;
    v.textColor = m_text.m_textColor;
    v.scale = m_text.m_scale;
    v.worldAnchored = m_text.m_worldAnchored;
    v.outline = m_text.m_outline;
    v.fontName = m_text.m_fontFace;
    v.fontHeight = m_text.m_fontHeight;
    v.fontWeight = m_text.m_fontWeight;
    v.boxStyle = m_text.m_boxStyle;
    v.frameColor = m_text.m_frameColor;
    v.fillColor = m_text.m_fillColor;
    v.angle = m_text.m_angle;
    return v;
}

// Takes just the named property from v and ignores the rest, so the caller can pass its whole
// current state for a single change.
void CGLTextItem::Write(TextProperty property, const TextProperties& v)
{
    switch (property) {
    case TextProperty::Text: m_text.SetText(v.text); break;
    case TextProperty::TextColor: m_text.SetTextColor(v.textColor); break;
    case TextProperty::Placement: m_text.SetWorldAnchored(v.worldAnchored); break;
    case TextProperty::FontType: m_text.SetOutlineFont(v.outline); break;
    case TextProperty::Angle: m_text.SetAngle(v.angle); break;
    case TextProperty::Scale: m_text.SetScale(v.scale); break;
    case TextProperty::FontName: m_text.SetFontName(v.fontName); break;
    case TextProperty::FontHeight: m_text.SetFontHeight(v.fontHeight); break;
    case TextProperty::FontWeight: m_text.SetFontWeight(v.fontWeight); break;
    case TextProperty::BoxStyle: m_text.SetBoxStyle(v.boxStyle); break;
    case TextProperty::FrameColor: m_text.SetFrameColor(v.frameColor); break;
    case TextProperty::FillColor: m_text.SetFillColor(v.fillColor); break;
    }
}

const std::array<CTextDialogModel::NamedColour, 10>& CTextDialogModel::Colours()
{
    // COLORREF keeps red in the low byte (0x00BBGGRR), hence Red as 0x0000FF and Blue as 0xFF0000.
    // A position in this table is also the selection in the colour lists, so the order counts.
    static const std::array<NamedColour, 10> colours = {{{L"Black", 0x000000},
                                                         {L"Red", 0x0000FF},
                                                         {L"Green", 0x00FF00},
                                                         {L"Blue", 0xFF0000},
                                                         {L"Cyan", 0xFFFF00},
                                                         {L"Yellow", 0x00FFFF},
                                                         {L"Purple", 0xFF00FF},
                                                         {L"White", 0xFFFFFF},
                                                         {L"Gray", 0xAFAFAF},
                                                         {L"Dark Gray", 0x646464}}};
    return colours;
}

const std::array<const wchar_t*, 7>& CTextDialogModel::FontNames()
{
    static const std::array<const wchar_t*, 7> names = {L"Arial Black", L"Arial Narrow", L"Helvetica",
                                                        L"Century Gothic", L"Georgia", L"Times", L"Tahoma"};
    return names;
}

const std::array<int, 8>& CTextDialogModel::FontHeights()
{
    static const std::array<int, 8> heights = {8, 10, 12, 14, 16, 18, 20, 24};
    return heights;
}

const std::array<CTextDialogModel::NamedWeight, 3>& CTextDialogModel::FontWeights()
{
    static const std::array<NamedWeight, 3> weights = {{{L"Thin", 100}, {L"Normal", 400}, {L"Bold", 700}}};
    return weights;
}

namespace {

// Fallback positions in the tables above, counted from 0; reordering a table means changing its
// number here too.
constexpr int kHelvetica = 2, kHeight14 = 3, kNormal = 1, kBlack = 0;

template <class List, class Equal>
int PositionOf(const List& list, Equal equal, int fallback)
{
    for (std::size_t k = 0; k < list.size(); ++k)
        if (equal(list[k]))
            return static_cast<int>(k);
    return fallback;
}

// The match is exact: 0x0000FE is not Red and selects Black, while the stored colour itself stays
// 0x0000FE.
int ColourPosition(COLORREF c)
{
    return PositionOf(CTextDialogModel::Colours(), [c](const auto& n) { return n.rgb == c; }, kBlack);
}

template <class List>
bool Inside(const List& list, int position)
{
    // The sign is tested first because the cast would turn -1 into a huge unsigned number.
    return position >= 0 && static_cast<std::size_t>(position) < list.size();
}

}

// The item is held by plain pointer and not owned, so it must outlive the model. Nothing is read
// from it yet.
CTextDialogModel::CTextDialogModel(ITextItem* item, std::function<void(int)> changed)
    : m_item(item), m_changed(std::move(changed))
{
}

void CTextDialogModel::Initialise()
{
    // Without an item the defaults of TextProperties stay and the selections are derived from
    // those.
    if (m_item)
        m_values = m_item->Read();
    const TextProperties& v = m_values;
    // The comparison is case-sensitive: the default name "HELVETICA" differs from the list's
    // "Helvetica" and reaches that entry through the fallback. A fallback moves the selection
    // alone; m_values keeps the name it had.
    m_fontNameSelection = PositionOf(FontNames(), [&](const wchar_t* n) { return v.fontName == n; }, kHelvetica);
    m_fontHeightSelection = PositionOf(FontHeights(), [&](int h) { return h == v.fontHeight; }, kHeight14);
    m_fontWeightSelection = PositionOf(FontWeights(), [&](const NamedWeight& w) { return w.weight == v.fontWeight; },
                                       kNormal);
    m_textColourSelection = ColourPosition(v.textColor);
    m_frameColourSelection = ColourPosition(v.frameColor);
    m_fillColourSelection = ColourPosition(v.fillColor);
    m_angleAndScaleEnabled = v.outline == 1;
    EnableForBoxStyle();
}

// Works from the stored style, so m_values.boxStyle must be set before the call. A plain box has a
// frame to colour but no fill; a filled one has both.
void CTextDialogModel::EnableForBoxStyle()
{
    switch (m_values.boxStyle) {
    case 0: m_frameColourEnabled = false, m_fillColourEnabled = false; break;
    case 1: m_frameColourEnabled = true, m_fillColourEnabled = false; break;
    case 2: m_frameColourEnabled = true, m_fillColourEnabled = true; break;
    default: break;  // another style changes nothing
    }
}

// One edit per index lets Exchange run all three on a single exchange object, while FetchEdits
// gives each its own.
void CTextDialogModel::ExchangeEdit(orva::DataExchange& dx, int index)
{
    switch (index) {
    case 0: dx.Text(kInputText, m_values.text); break;
    case 1: dx.Double(kAngle, m_values.angle); break;
    // The range is checked after the fetch, so an out-of-range scale still reaches the text.
    case 2: dx.Double(kScale, m_values.scale); break;
    default: break;
    }
}

void CTextDialogModel::Exchange(orva::DataExchange& dx)
{
    for (int k = 0; k < 3; ++k)
        ExchangeEdit(dx, k);
}

bool CTextDialogModel::FetchEdits(orva::IDialogControls& controls)
{
    for (int k = 0; k < 3; ++k) {
        orva::DataExchange dx(controls, orva::DataExchange::Direction::Fetch);
        ExchangeEdit(dx, k);
        // Asked after each edit, so a refused angle leaves the scale unfetched and skips the range
        // check below.
        if (!dx.Finish())
            return false;
    }
    // Both limits are allowed: 1 and 100 pass, 0.5 and 100.5 bring up the message. By now
    // m_values.scale already holds the new number, and returning false does not put the old one
    // back.
    if (m_values.scale < kMinScale || m_values.scale > kMaxScale) {
        orva::ShowMessage(orva::NumberRangeMessage(kMinScale, kMaxScale), orva::kExchangeCaption,
                          orva::MessageIcon::Warning);
        controls.Focus(kScale);
        return false;
    }
    return true;
}

void CTextDialogModel::Write(TextProperty property)
{
    // Without an item the change still lives in m_values, so the dialog's own state stays current.
    if (m_item)
        m_item->Write(property, m_values);
}

void CTextDialogModel::Told(int control)
{
    // Calling an empty std::function would throw, so a model made without a callback is silent.
    if (m_changed)
        m_changed(control);
}

void CTextDialogModel::OnEditChanged(int control, orva::IDialogControls& controls)
{
    // The result is left unused on purpose of the write-through: a scale of 250 shows the message
    // and is then written to the item all the same.
    FetchEdits(controls);
    for (TextProperty p : {TextProperty::Text, TextProperty::TextColor, TextProperty::Placement, TextProperty::FontType,
                           TextProperty::Angle, TextProperty::Scale, TextProperty::FontName, TextProperty::FontHeight,
                           TextProperty::FontWeight, TextProperty::BoxStyle, TextProperty::FrameColor,
                           TextProperty::FillColor})
        Write(p);
    Told(control);
}

void CTextDialogModel::OnColour(int control, int position)
{
    if (!Inside(Colours(), position))
        return;
    // The three colour controls share one table, so a position means the same colour in each.
    const COLORREF rgb = Colours()[static_cast<std::size_t>(position)].rgb;
    switch (control) {
    case kTextColor:
        m_values.textColor = rgb, m_textColourSelection = position;
        Write(TextProperty::TextColor);
        break;
    case kFrameColor:
        m_values.frameColor = rgb, m_frameColourSelection = position;
        Write(TextProperty::FrameColor);
        break;
    case kFillColor:
        m_values.fillColor = rgb, m_fillColourSelection = position;
        Write(TextProperty::FillColor);
        break;
    // Any other control id leaves without writing or telling.
    default: return;
    }
    Told(control);
}

void CTextDialogModel::OnFontName(int position)
{
    if (!Inside(FontNames(), position))
        return;
    m_values.fontName = FontNames()[static_cast<std::size_t>(position)];
    m_fontNameSelection = position;
    Write(TextProperty::FontName);
    Told(kFontName);
}

void CTextDialogModel::OnFontHeight(int position)
{
    if (!Inside(FontHeights(), position))
        return;
    m_values.fontHeight = FontHeights()[static_cast<std::size_t>(position)];
    m_fontHeightSelection = position;
    Write(TextProperty::FontHeight);
    Told(kFontHeight);
}

void CTextDialogModel::OnFontWeight(int position)
{
    if (!Inside(FontWeights(), position))
        return;
    // The list shows names but the number is stored: position 2, "Bold", gives 700.
    m_values.fontWeight = FontWeights()[static_cast<std::size_t>(position)].weight;
    m_fontWeightSelection = position;
    Write(TextProperty::FontWeight);
    Told(kFontWeight);
}

void CTextDialogModel::OnBoxStyle(int style)
{
    m_values.boxStyle = style;
    Write(TextProperty::BoxStyle);
    // Has to follow the assignment above, since the enabling is read from m_values and not from
    // the argument.
    EnableForBoxStyle();
    Told(style == 0 ? kNoBox : style == 1 ? kPlain : kFilled);
}

void CTextDialogModel::OnFontType(int outline)
{
    m_values.outline = outline;
    Write(TextProperty::FontType);
    // Just the enabling changes; the stored angle and scale survive a switch to bitmap glyphs and
    // are there again on the way back.
    m_angleAndScaleEnabled = outline == 1;
}

void CTextDialogModel::OnPlacement(int worldAnchored)
{
    m_values.worldAnchored = worldAnchored;
    Write(TextProperty::Placement);
}

// Fetches and checks the edits a last time without writing to the item, which the change handlers
// have already done.
bool CTextDialogModel::OnOK(orva::IDialogControls& controls)
{
    return FetchEdits(controls);
}

int CTextDialogModel::ColourSelection(int control) const
{
    switch (control) {
    case kTextColor: return m_textColourSelection;
    case kFrameColor: return m_frameColourSelection;
    case kFillColor: return m_fillColourSelection;
    // No list has position -1, so it stands for a control that is not a colour list.
    default: return -1;
    }
}

int CTextDialogModel::PlacementRadio() const
{
    // The control ids start above 0, so a stored value other than 0 or 1 checks neither radio.
    return m_values.worldAnchored == 0 ? kLocal : m_values.worldAnchored == 1 ? kWorld : 0;
}

int CTextDialogModel::FontTypeRadio() const
{
    return m_values.outline == 0 ? k2DFont : m_values.outline == 1 ? k3DFont : 0;
}

int CTextDialogModel::BoxRadio() const
{
    switch (m_values.boxStyle) {
    case 0: return kNoBox;
    case 1: return kPlain;
    case 2: return kFilled;
    default: return 0;
    }
}

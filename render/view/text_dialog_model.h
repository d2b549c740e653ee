#pragma once
// The "Add Text" dialog (template 102) without its window: it edits one annotation text of
// the "Text" set and writes every change into the text at once, telling the view (which
// moves the text's world box and redraws) so the user sees the text change while typing.
// The text stays as last written whichever button ends the dialog.
#include <array>
#include <functional>
#include <string>

#include "render/colour_ref.h"

class CGLText;

namespace orva {
class DataExchange;
class IDialogControls;
}

// What the dialog shows and writes; the defaults are the dialog's own, kept where no text
// is bound.
struct TextProperties {
    std::wstring text;
    COLORREF textColor = 0;
    int worldAnchored = 0;  // 0 screen, 1 world point
    int outline = 0;        // 0 bitmap glyphs ("2D Font"), 1 outline glyphs ("3D Font")
    double angle = 0.0;
    double scale = 1.0;
    std::wstring fontName = L"HELVETICA";
    int fontHeight = 14;
    int fontWeight = 400;
    int boxStyle = 2;  // 0 none, 1 plain, 2 filled
    COLORREF frameColor = 0;
    COLORREF fillColor = 0xFFFFFF;
};

enum class TextProperty {
    Text, TextColor, Placement, FontType, Angle, Scale, FontName, FontHeight, FontWeight, BoxStyle, FrameColor, FillColor
};

// The text the dialog edits.
class ITextItem {
public:
    virtual ~ITextItem() = default;
    virtual TextProperties Read() const = 0;
    virtual void Write(TextProperty property, const TextProperties& values) = 0;
};

// A text of the renderer as the dialog's item.
class CGLTextItem : public ITextItem {
public:
    explicit CGLTextItem(CGLText& text) : m_text(text) {}
    TextProperties Read() const override;
    void Write(TextProperty property, const TextProperties& values) override;

private:
    CGLText& m_text;
};

class CTextDialogModel {
public:
    static constexpr int kTemplateId = 102;
    static constexpr int kInputText = 1003, kLocal = 1004, kWorld = 1005, kTextColor = 1006, kFontName = 1007,
                         kFontHeight = 1008, kFontWeight = 1009, kScale = 1010, kAngle = 1011, kNoBox = 1013,
                         kPlain = 1014, kFilled = 1015, k2DFont = 1016, k3DFont = 1017, kFrameColor = 1018,
                         kFillColor = 1019;
    static constexpr double kMinScale = 1.0, kMaxScale = 100.0;

    struct NamedColour {
        const wchar_t* name;
        COLORREF rgb;
    };
    struct NamedWeight {
        const wchar_t* name;
        int weight;
    };
    // The text colour list of the three colour drop-downs.
    static const std::array<NamedColour, 10>& Colours();
    static const std::array<const wchar_t*, 7>& FontNames();
    static const std::array<int, 8>& FontHeights();
    static const std::array<NamedWeight, 3>& FontWeights();

    // `item` may be null. `changed` is told the id of the control whose change moved the
    // text (the view's OnTextChanged).
    CTextDialogModel(ITextItem* item, std::function<void(int control)> changed);

    // Reads the item, chooses the list entries shown and the enabling.
    void Initialise();
    // The three edits, in the order they are fetched: a value refused ends a fetch there,
    // the ones before it kept.
    void Exchange(orva::DataExchange& dx);

    // Typing in "Input Text", "Angle (deg)" or "Scale Factor": every control fetched, then
    // every property written (also after a refused value) and the view told.
    void OnEditChanged(int control, orva::IDialogControls& controls);
    // A colour list (1006, 1018, 1019), the font lists: the one property written and told.
    void OnColour(int control, int position);
    void OnFontName(int position);
    void OnFontHeight(int position);
    void OnFontWeight(int position);
    // The radio groups: the box style is told, font type and placement are not.
    void OnBoxStyle(int style);
    void OnFontType(int outline);
    void OnPlacement(int worldAnchored);
    // False keeps the dialog open (a value refused, its message shown).
    bool OnOK(orva::IDialogControls& controls);

    // List positions to select.
    int FontNameSelection() const { return m_fontNameSelection; }
    int FontHeightSelection() const { return m_fontHeightSelection; }
    int FontWeightSelection() const { return m_fontWeightSelection; }
    int ColourSelection(int control) const;
    // The radio to check in each group, 0 for none.
    int PlacementRadio() const;
    int FontTypeRadio() const;
    int BoxRadio() const;
    bool AngleAndScaleEnabled() const { return m_angleAndScaleEnabled; }
    bool FrameColourEnabled() const { return m_frameColourEnabled; }
    bool FillColourEnabled() const { return m_fillColourEnabled; }

    const TextProperties& Values() const { return m_values; }

private:
    void ExchangeEdit(orva::DataExchange& dx, int index);
    bool FetchEdits(orva::IDialogControls& controls);
    void Write(TextProperty property);
    void Told(int control);
    void EnableForBoxStyle();

    ITextItem* m_item;
    std::function<void(int)> m_changed;
    TextProperties m_values;
    int m_fontNameSelection = 0, m_fontHeightSelection = 0, m_fontWeightSelection = 0;
    int m_textColourSelection = 0, m_frameColourSelection = 0, m_fillColourSelection = 0;
    bool m_angleAndScaleEnabled = true, m_frameColourEnabled = true, m_fillColourEnabled = true;
};

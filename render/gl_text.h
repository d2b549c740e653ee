#pragma once
// Texts of the OpenGL view and the keyed sets that own them with their block of glyph lists.
#include <string>
#include <vector>

#include "datastore/keyed_list.h"
#include "render/colour_ref.h"
#include "render/glyph_device.h"

class CGLText {
public:
    CGLText() = default;
    virtual ~CGLText() = default;

    void Initialize(CGLGlyphDevice* device, const std::wstring& text, const int& index);

    void SetText(const std::wstring& text);
    std::wstring GetText() const { return m_text; }
    void SetPosition(const double& x, const double& y, const double& z);
    void SetWorldPosition(const double& x, const double& y, const double& z);
    void SetAngle(const double& degrees);
    void SetScale(const double& factor) { m_scale = factor; }
    void SetWorldAnchored(const int& anchored) { m_worldAnchored = anchored; }
    void SetOutlineFont(const int& outline) { m_outline = outline; }
    void SetBoxStyle(const int& style) { m_boxStyle = style; }
    void SetFrameColor(const COLORREF& c) { m_frameColor = c; }
    void SetFillColor(const COLORREF& c) { m_fillColor = c; }
    void SetTextColor(const COLORREF& c) { m_textColor = c; }
    void SetVisible(const int& visible) { m_visible = visible; }
    void SetMakeFont(const int& make) { m_makeFont = make; }
    void SetFontName(const std::wstring& face) { m_fontFace = face; }
    void SetFontHeight(const int& pixels) { m_fontHeight = pixels; }
    void SetFontWeight(const int& weight) { m_fontWeight = weight; }
    void SetWorldBoxCorner(const int& k, const double& x, const double& y);
    void SetGlyphListBase(unsigned base) { m_listBase = base; }

    void MeasureText(CGLGlyphDevice* device);
    void UpdateBox();
    void CreateGLFont();
    int HitTest(const double& x, const double& y);
    void BeginDrag();
    void Draw();
    void DrawBox();

    // Keys of the owning set's list: a text is found by its index.
    std::wstring GetName() const { return {}; }
    int GetId() const { return m_index; }

    CGLGlyphDevice* m_device = nullptr;
    int m_selected = 0;
    int m_visible = 1;
    int m_outline = 0;
    int m_boxStyle = 0;
    COLORREF m_frameColor = 0;
    COLORREF m_fillColor = 0xFFFFFF;
    int m_makeFont = 1;
    int m_index = -1;
    COLORREF m_textColor = 0;
    std::wstring m_text;
    double m_scale = 1.0;
    double m_angle = 0.0;
    int m_worldAnchored = 0;
    double m_dragScreenX = 0, m_dragScreenY = 0, m_dragWorldX = 0, m_dragWorldY = 0;
    double m_textHeight = 0, m_textWidth = 0;
    double m_x = 0, m_y = 0, m_z = 0;  // where it is drawn
    // Where SetPosition put a screen text; each draw keeps it (with its box) in the view from
    // there, so a view that was small for a while does not move it for good.
    double m_placedX = 0, m_placedY = 0;
    double m_worldX = 0, m_worldY = 0, m_worldZ = 0;
    std::wstring m_fontFace = L"HELVETICA";
    int m_fontHeight = 14;
    unsigned m_listBase = 0;
    int m_fontWeight = 700;
    double m_boxX[4] = {0, 0, 0, 0}, m_boxY[4] = {0, 0, 0, 0};
    double m_worldBoxX[4] = {0, 0, 0, 0}, m_worldBoxY[4] = {0, 0, 0, 0};

    CGLFontSpec Font() const { return CGLFontSpec{m_fontFace, m_fontHeight, m_fontWeight}; }

private:
    void DrawOutline();
    void DrawBitmap();
    // m_x and m_y: the placed position kept in a view of `width` x `height` pixels.
    void KeepInView(double width, double height);
};

// The full-window pixel projection of the overlays: viewport 0, 0, Wv, Hv with the shared
// viewport size; orthographic 0..Wv, 0..Hv, -1..1; identity model view.
void SetPixelProjection();

class CGLTextSet {
public:
    // Reserves the set's 256 glyph lists: an OpenGL context must be current.
    CGLTextSet();
    virtual ~CGLTextSet();
    CGLTextSet(const CGLTextSet&) = delete;
    CGLTextSet& operator=(const CGLTextSet&) = delete;

    // Adds a text at the head, even when another text has the same index.
    CGLText* AddText(CGLGlyphDevice* device, const std::wstring& text, const int& index);
    int MoveTextToFront(const int& index);
    CGLText* FindText(const int& index);
    void DeleteText(const int& index);
    // The texts found by the indices 0 to Count() - 1 (the order they were added), collected
    // first so a caller may change the set while it walks them.
    std::vector<CGLText*> TextsByIndex();

    std::wstring GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    int GetId() const { return -1; }
    int Count() const { return m_texts.Count(); }
    CGLText* Head() { return m_texts.Head(); }
    unsigned GlyphListBase() const { return m_listBase; }

private:
    KeyedList<CGLText, KeyedAddPolicy::Always> m_texts;
    std::wstring m_name;
    unsigned m_listBase = 0;
};

#pragma once
// The mouse steps that move or annotate the picture without touching the case: selecting
// and dragging the legend, the two titles and the free "Text" items, editing them by
// double click, placing a new text, adding and hiding contour labels, and the Delete key
// that hides selected texts. Points are client pixels with y downwards; texts and the
// legend keep y upwards.
#include <array>

class CGLGlyphDevice;
class CGLRenderer;
class CGLText;
class CGlobalData;
class CWareHouse;

class IAnnotationHost {
public:
    virtual ~IAnnotationHost() = default;
    virtual void ScreenToWorld(double x, double y, double& wx, double& wy, double& wz) = 0;
    virtual void Redraw() = 0;
    virtual void SetFastDraw(bool on) = 0;
    virtual CGLGlyphDevice* Device() = 0;
    // The "Display Options" sheet on its Legend page; true after OK.
    virtual bool EditLegend() = 0;
    // The modal "Add Text" dialog on a text; true after OK.
    virtual bool EditText(CGLText& text) = 0;
    // The shape pick of the shape selectors (kind 0: any type) at a button-down point.
    virtual void PickShape(int kind, int x, int y) = 0;
};

class CAnnotationSteps {
public:
    CAnnotationSteps(CGlobalData& global, CWareHouse& wareHouse, CGLRenderer& renderer, IAnnotationHost& host)
        : m_global(global), m_wareHouse(wareHouse), m_renderer(renderer), m_host(host)
    {
    }

    // Select (mode 5).
    void SelectDown(int x, int y);
    void SelectDrag(int x, int y, const std::array<int, 2>& down, std::array<int, 2>& last);
    void SelectDoubleClick(int x, int y);
    // Add text (mode 6): the release at (x, y), the down point `last`.
    void AddTextRelease(int x, int y, const std::array<int, 2>& last);
    // The "Add Text" dialog's change notification: the newest text's world box follows.
    void TextChanged();
    // Contour labels (modes 29 and 30), at the button-down point.
    void AddContourLabel(int x, int y);
    void DeleteContourLabels(int x, int y);
    // The Delete key: each selected text is hidden after a Yes.
    void DeleteKey();

private:
    double Flip(int y) const;
    void UpdateWorldBox(CGLText& text);
    void HitText(CGLText& text, int x, int y);

    CGlobalData& m_global;
    CWareHouse& m_wareHouse;
    CGLRenderer& m_renderer;
    IAnnotationHost& m_host;
};

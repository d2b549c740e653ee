#pragma once
// "Contour" (211) of the "Display Options" sheet: the contour range and levels of the plane,
// given as minimum, maximum and a number of levels (mode 0) or an interval (mode 1), how the
// contours are drawn, the colours of the plane's contour labels and whether the range stays
// when new results are loaded. Apply derives the other of count and interval.
#include "parameters/parameter_page_model.h"
#include "render/colour_ref.h"

class CGLRenderer;
class CGLStructuredMeshPlane;

class CDisplayContourPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 211;

    CDisplayContourPmtModel(CGLRenderer* renderer, CGLStructuredMeshPlane* plane)
        : m_renderer(renderer), m_plane(plane)
    {
    }

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    // The exchange, then the levels the entries give: 2 to kMaxContourLevels in mode 0, an
    // interval above 0 giving no more levels in mode 1; else the framework's range message.
    bool Fetch(orva::IDialogControls& controls) override;
    int Store() override;
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    int m_levelMode = 0;
    int m_levelCount = 15;
    double m_interval = 1.0;
    double m_originalMin = 0, m_originalMax = 0;
    double m_min = 0, m_max = 0;
    int m_plotType = 1;
    double m_lineWidth = 3.0;
    int m_colorMode = 0;
    COLORREF m_lineColor = 0;
    COLORREF m_labelColor = 0;
    COLORREF m_labelBackground = 0xFFFFFF;
    // "No Color" chosen (or shown) for the label background: labels lose their box.
    int m_noBackground = 0;
    int m_digits = 4;
    int m_keepRange = 0;

private:
    CGLRenderer* m_renderer;
    CGLStructuredMeshPlane* m_plane;
    orva::IDialogControls* m_controls = nullptr;  // the page's, from Init
};

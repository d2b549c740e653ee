#pragma once
// "Legend" (215) of the "Display Options" sheet: orientation, colour type, box, size, label
// precision, font size, the order of minimum and maximum and the colour scheme of the
// renderer's legend.
#include "parameters/parameter_page_model.h"
#include "render/colour_ref.h"

class CGLPlotLegend;

class CDisplayLegendPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 215;
    static constexpr int kFontSizes = 9;  // 8, 10, ..., 24

    explicit CDisplayLegendPmtModel(CGLPlotLegend* legend) : m_legend(legend) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override;
    bool OnControl(int id, orva::IDialogControls& controls) override;

    // The colour schemes by number.
    static const std::vector<std::wstring>& SchemeNames();

    double m_height = 150, m_width = 60;
    int m_precision = 3;
    COLORREF m_fillColor = 0xFFFFFF;
    int m_horizontal = 0;
    int m_colorType = 0;
    int m_boxStyle = 1;
    int m_fontSize = 16;
    int m_colorScheme = 1;
    int m_invert = 1;
    int m_reverse = 0;

private:
    CGLPlotLegend* m_legend;
};

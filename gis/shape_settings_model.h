#pragma once
// The layer settings (dialog 274, "Settings for" and the layer's file title) without their
// window: the point, line and fill colours shown in swatches and chosen with the colour
// chooser, the filled flag, the line width, the point-size scale and "Pull to Top Layer".
#include <string>

#include "gis/shape_layers.h"
#include "platform/data_exchange.h"

class CShapeSettingsModel {
public:
    static constexpr int kTemplateId = 274;
    // The hidden edits mark the swatches.
    static constexpr int kPointSwatch = 1304, kPointColour = 1305, kLineSwatch = 1306, kLineColour = 1307,
                         kFillSwatch = 1308, kFillColour = 1309, kFilled = 1310, kPullToTop = 1311,
                         kPointScale = 1375, kLineWidth = 1376;
    enum Colour { kPoint, kLine, kFill };

    // Opened on the first shape of the layer; `fileTitle` names the layer's file.
    CShapeSettingsModel(const CSHPObject& shape, const std::wstring& fileTitle);

    std::wstring Title() const { return L"Settings for " + m_fileTitle; }
    // "Set Color ...": the colour chooser on the current colour; true when one was chosen.
    bool OnSetColour(Colour which);
    int ColourOf(Colour which) const;
    // The edits and check boxes read; false (message shown) for a value refused.
    bool OnOK(orva::IDialogControls& controls) { return orva::FetchControls(*this, controls); }
    void Exchange(orva::DataExchange& dx);

    gis::ShapeLayerStyle m_style;
    int m_pullToTop = 0;

private:
    int& ColourRef(Colour which);
    std::wstring m_fileTitle;
};

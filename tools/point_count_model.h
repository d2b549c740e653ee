#pragma once
// "Number of Points" (dialog 228) without its window: how many sample points lie between
// a polyline vertex and the one before it, 0 to 1000.
namespace orva {
class DataExchange;
class IDialogControls;
}

class CPointCountModel {
public:
    static constexpr int kTemplateId = 228;
    static constexpr int kPointCount = 1206;
    static constexpr int kMaximum = 1000;

    void OnInitDialog() { m_pointCount = 0; }
    void Exchange(orva::DataExchange& dx);
    // False keeps the dialog open after the framework's message (no number, or one outside
    // 0 to 1000).
    bool OnOK(orva::IDialogControls& controls);

    int m_pointCount = 0;
};

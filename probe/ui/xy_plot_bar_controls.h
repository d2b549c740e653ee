#pragma once
// The XY-plot slider bar's process-wide controls as the bar of the plot commands; a control
// that does not exist (no bar) answers as empty and takes nothing.
#include "probe/xy_plot_commands.h"

class CSliderToolBarForXYPlot;

class CXYPlotBarControls : public IXYPlotBar {
public:
    // `bar` holds the stored slider position; may be null.
    explicit CXYPlotBarControls(CSliderToolBarForXYPlot* bar) : m_bar(bar) {}

    int PlotTypeSelection() override;
    void ClearPlotTypes() override;
    void AddPlotType(const std::wstring& entry) override;
    void SelectPlotType(int entry) override;
    void CheckDirection(int direction) override;
    void SetSliderRange(int minimum, int maximum) override;
    void ClearSliderTicks() override;
    void SetSliderTickFrequency(int frequency) override;
    void SetSliderPosition(int position) override;
    int SliderPosition() override;
    void EnableSlider(bool enable) override;
    void SetPositionText(const std::wstring& text) override;
    void StoreSliderPosition(int position) override;

private:
    CSliderToolBarForXYPlot* m_bar;
};

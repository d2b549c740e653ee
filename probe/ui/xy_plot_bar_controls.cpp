/*
 * Passes the plot commands' requests on to the process-wide controls of the XY-plot bar, testing
 * each pointer at the time of the call. Tick settings go through the slider bar object when there
 * is one and straight to the slider otherwise.
 */
#include "probe/ui/xy_plot_bar_controls.h"

#include <algorithm>

#include "shell/bar_controls.h"
#include "shell/slider_tool_bar.h"

int CXYPlotBarControls::PlotTypeSelection()
{
    return g_xyDataTypeCombo ? g_xyDataTypeCombo->GetSelection() : -1;
}

void CXYPlotBarControls::ClearPlotTypes()
{
    if (g_xyDataTypeCombo)
        g_xyDataTypeCombo->Clear();
}

void CXYPlotBarControls::AddPlotType(const std::wstring& entry)
{
    if (g_xyDataTypeCombo)
        g_xyDataTypeCombo->Append(entry);
    FitSliderBarOf(g_xyDataTypeCombo);
}

void CXYPlotBarControls::SelectPlotType(int entry)
{
    // An entry outside the list is ignored and the present choice stays.
    if (g_xyDataTypeCombo && entry >= 0 && entry < static_cast<int>(g_xyDataTypeCombo->GetCount()))
        g_xyDataTypeCombo->SetSelection(entry);
}

void CXYPlotBarControls::CheckDirection(int direction)
{
    // The array order is the direction number: 0 for I, 1 for J, 2 for measured. wxWidgets sends
    // no radio event for SetValue, so this does not start the select commands again.
    wxRadioButton* radios[3] = {g_xyIRadio, g_xyJRadio, g_xyMcsRadio};
    for (int d = 0; d < 3; ++d)
        if (radios[d])
            radios[d]->SetValue(d == direction);
}

void CXYPlotBarControls::SetSliderRange(int minimum, int maximum)
{
    // A maximum below the minimum is raised to it: (1, 0) becomes 1 to 1.
    if (g_xySlider)
        g_xySlider->SetRange(minimum, std::max(minimum, maximum));
}

void CXYPlotBarControls::ClearSliderTicks()
{
    if (m_bar)
        m_bar->ClearSliderTicks();
    else if (g_xySlider)
        g_xySlider->ClearTicks();
}

void CXYPlotBarControls::SetSliderTickFrequency(int frequency)
{
    if (m_bar)
        m_bar->SetSliderTickFrequency(frequency);
    else if (g_xySlider)
        g_xySlider->SetTickFreq(frequency);
}

void CXYPlotBarControls::SetSliderPosition(int position)
{
    if (g_xySlider)
        g_xySlider->SetValue(position);
}

int CXYPlotBarControls::SliderPosition()
{
    // Without a slider the answer is 1, the first position, because the caller subtracts one to
    // get a section index.
    return g_xySlider ? g_xySlider->GetValue() : 1;
}

void CXYPlotBarControls::EnableSlider(bool enable)
{
    if (g_xySlider)
        g_xySlider->Enable(enable);
}

void CXYPlotBarControls::SetPositionText(const std::wstring& text)
{
    // SetValue, not ChangeValue: the edit's change notification runs the redraw.
    if (g_xyPositionEdit)
        g_xyPositionEdit->SetValue(text);
}

void CXYPlotBarControls::StoreSliderPosition(int position)
{
    if (m_bar)
        m_bar->m_sliderPosition = position;
}

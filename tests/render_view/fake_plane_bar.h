/*
 * Stands in for the control bar and its host so that plane control code can run without a window.
 * The bar stores what it is told and returns the stored selection, slider position and plot type
 * when asked, while the host counts its calls and keeps the last probe layer. Tests can set the
 * public fields beforehand to act as the user.
 */
#pragma once
// The "3D Plot Control" bar and the view as the plane controls see them, recorded.
#include <string>
#include <vector>

#include "render/view/plane_controls.h"

class FakeBar : public IPlaneBar {
public:
    int PlaneSelection() override { return selection; }
    int PlaneEntryCount() override { return static_cast<int>(entries.size()); }
    void ClearPlaneList() override { entries.clear(), selection = -1; }
    void AddPlaneEntry(const std::wstring& text) override { entries.push_back(text); }
    // An entry past the end deselects: with 2 entries, 1 is accepted and 2 gives -1. Entries must
    // therefore be added before one is selected.
    void SelectPlaneEntry(int entry) override { selection = entry < PlaneEntryCount() ? entry : -1; }
    // The parameter hides the member of the same name, so this-> is required to store it.
    void SetSliderRange(int lo, int hi, int tick) override { sliderMin = lo, sliderMax = hi, this->tick = tick; }
    void SetSliderPosition(int p) override { slider = p; }
    int SliderPosition() override { return slider; }
    void SetPositionText(const std::wstring& t) override { positionText = t; }
    void CheckOrientation(int o) override { radio = o; }
    void SetVariableBox(const std::wstring& t) override { variableBox = t; }
    void SetMeshCheck(bool c) override { meshCheck = c; }
    void SetVectorCheck(bool c) override { vectorCheck = c; }
    void FillPlotTypes() override { plotTypesFilled = true; }
    void SelectPlotType(int e) override { plotType = e; }
    int PlotTypeSelection() override { return plotType; }

    std::vector<std::wstring> entries;
    int selection = -1, slider = 1, sliderMin = 0, sliderMax = 0, tick = 0, radio = -1, plotType = -1;
    bool meshCheck = false, vectorCheck = false, plotTypesFilled = false;
    std::wstring positionText, variableBox;
};

class FakeHost : public IPlaneHost {
public:
    void ApplyDisplayVariable() override { ++applied; }
    void Redraw() override { ++redraws; }
    void SetProbeLayer(int layer) override { probeLayer = layer; }
    int applied = 0, redraws = 0, probeLayer = 0;
};

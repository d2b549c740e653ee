#pragma once
// "Bed Change in Volume" (dialog 203) without its window: the deposition, erosion and area
// of a polygon in thousands, the total change and the mean bed change, each shown in
// single precision. The dialog has an OK button only.
namespace orva {
class DataExchange;
}

class CCalcBedChangeModel {
public:
    static constexpr int kTemplateId = 203;
    static constexpr int kDeposition = 1096, kErosion = 1097, kTotalChange = 1098, kTotalArea = 1099,
                         kMeanBedChange = 1100;

    // Volumes in m^3, the area in m^2.
    CCalcBedChangeModel(double deposition, double erosion, double area)
        : m_depositionVolume(deposition), m_erosionVolume(erosion), m_polygonArea(area)
    {
    }

    // The five results from the volumes; a polygon without area has no mean change (0).
    void OnInitDialog();
    void Exchange(orva::DataExchange& dx);

    // In single precision, as they are shown.
    float m_totalArea = 0;      // 1000 m^2
    float m_deposition = 0;     // 1000 m^3
    float m_meanBedChange = 0;  // m
    float m_erosion = 0;        // 1000 m^3
    float m_totalChange = 0;    // 1000 m^3

private:
    double m_depositionVolume, m_erosionVolume, m_polygonArea;
};

#pragma once
// The background image's three dialogs without their windows: "Transformation settings"
// (181), the steps of the image tool bar; "Transform Image Coordinates" (182), the world
// point of a picked reference point and the picture corner it stands for; "Mapping
// Background Image" (331), how the picture is laid on the terrain grid.
#include <string>
#include <vector>

namespace orva {
class DataExchange;
class IDialogControls;
}

class CTrans2DModel {
public:
    static constexpr int kTemplateId = 181;
    static constexpr int kScalingStep = 1036, kRotateStep = 1037, kTranslationStep = 1038;

    CTrans2DModel(double scalingStep, double rotateStep, double translationStep)
        : m_scalingStep(scalingStep), m_rotateStep(rotateStep), m_translationStep(translationStep)
    {
    }

    // The scaling step is range-checked to 0 .. 49 percent.
    void Exchange(orva::DataExchange& dx);
    // False keeps the dialog open (a value refused, its message shown).
    bool OnOK(orva::IDialogControls& controls);

    double m_scalingStep;
    double m_rotateStep;
    double m_translationStep;
};

class CTransformImgModel {
public:
    static constexpr int kTemplateId = 182;
    static constexpr int kWorldX = 1039, kWorldY = 1040, kPointLabel = 1041, kCorner = 1577;

    // `pointIndex`: 0 while the first reference point is picked, 1 for the second.
    explicit CTransformImgModel(int pointIndex) : m_pointIndex(pointIndex) {}

    static const std::vector<std::wstring>& CornerEntries();
    // The corner list on "Any place" and the label of the point being picked.
    void OnInitDialog(orva::IDialogControls& controls);
    void OnSelchangeCorner(orva::IDialogControls& controls);
    void Exchange(orva::DataExchange& dx);
    bool OnOK(orva::IDialogControls& controls);

    int m_pointIndex;
    int m_corner = 0;  // 0 any place, 1 left top, 2 right bottom, 3 left bottom, 4 right top
    double m_worldX = 0;
    double m_worldY = 0;
};

class CMappingModel {
public:
    static constexpr int kTemplateId = 331;
    static constexpr int kMapping = 1545, kTopLeftX = 1546, kTopLeftY = 1547, kMeterPerPixel = 1548,
                         kUseGeographic = 1549;

    explicit CMappingModel(int mapping) : m_mapping(mapping) {}

    static const std::vector<std::wstring>& MappingEntries();
    void OnInitDialog(orva::IDialogControls& controls);
    void OnSelchangeMapping(orva::IDialogControls& controls);
    // "Use Geographic Info" clicked: the box and the three values it governs switch.
    void OnUseGeographicInfo();
    bool GeographicInfoEnabled() const { return m_useGeographicInfo != 0; }
    void Exchange(orva::DataExchange& dx);
    bool OnOK(orva::IDialogControls& controls);

    int m_mapping;
    // Shown and edited; nothing reads them.
    int m_useGeographicInfo = 0;
    double m_topLeftX = 0;
    double m_topLeftY = 0;
    double m_meterPerPixel = 0;
};

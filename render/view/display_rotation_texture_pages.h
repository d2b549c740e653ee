#pragma once
// Two pages of the "Display Options" sheet on the renderer: "3D Rotation" (216), the scene's
// rotation about X, Y and Z with three sliders that turn the scene while they move and six
// preset directions, and "Textures" (330), one of six built-in textures or none for the bed
// and for the water surface, with a preview.
#include <array>

#include "parameters/parameter_page_model.h"

class CGLRenderer;
class IDisplayOptionsHost;

class CDisplay3DPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 216;
    static constexpr std::array<int, 3> kSliders = {1160, 1161, 1162};
    static constexpr int kSliderMin = -180, kSliderMax = 180, kSliderTick = 10;

    CDisplay3DPmtModel(CGLRenderer* renderer, IDisplayOptionsHost* host) : m_renderer(renderer), m_host(host) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override;
    // A slider's move turns the scene at once; an edit puts its slider back at the angle
    // last fetched; a preset sets the angles, which reach the renderer on apply.
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    // The slider moved last (its selection runs from 1 to its position), 0 before any move.
    int MovedSlider() const { return m_movedSlider; }

    std::array<double, 3> m_angles{0, 0, 0};  // X, Y, Z in degrees

private:
    void PlaceSliders(orva::IDialogControls& controls) const;

    CGLRenderer* m_renderer;
    IDisplayOptionsHost* m_host;
    int m_movedSlider = 0;
};

class CDisplayTexturePmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 330;
    static constexpr int kNoTexture = 6;

    CDisplayTexturePmtModel(CGLRenderer* renderer, IDisplayOptionsHost* host) : m_renderer(renderer), m_host(host) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override {}
    // Both choices into the renderer, the bed texture loaded into slot 0 and the water
    // texture into slot 3 ("No Texture" switches the object's texture off).
    int Store() override;
    bool OnControl(int id, orva::IDialogControls& controls) override;

    // The built-in bitmap previewing a choice (0 bed, 1 water), 0 for "No Texture".
    static int PreviewBitmap(int object, int choice);
    // The preview of the object shown.
    int ShownPreview() const { return PreviewBitmap(m_object, m_choices[static_cast<std::size_t>(m_object)]); }

    int m_object = 0;                 // 0 bed, 1 water
    std::array<int, 2> m_choices{0, 0};  // 0 to 6 per object

private:
    CGLRenderer* m_renderer;
    IDisplayOptionsHost* m_host;
};

#pragma once
// "Light" (377), the last page of the "Display Options" sheet: the colours of the scene's
// ambient, diffuse and specular light and the material shininess, each light shown as a
// swatch and chosen on the system colour dialog.
#include <array>

#include "parameters/parameter_page_model.h"
#include "render/colour_ref.h"

class CGLRenderer;
class IDisplayOptionsHost;

class CDisplayLightModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 377;
    // The read-only edits the swatches of the ambient, diffuse and specular rows cover.
    static constexpr std::array<int, 3> kSwatches = {1561, 1562, 1563};

    CDisplayLightModel(CGLRenderer* renderer, IDisplayOptionsHost* host) : m_renderer(renderer), m_host(host) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    // The nine values and the shininess into the renderer, and its lighting set up at once.
    int Store() override;
    bool OnControl(int id, orva::IDialogControls& controls) override;

    // The swatch colour of a row: RGB(255 r, 255 g, 255 b), each channel truncated.
    static COLORREF SwatchOf(const float* rgb);
    COLORREF Swatch(int row) const { return m_swatches[static_cast<std::size_t>(row)]; }

    // Red, green and blue of the ambient, diffuse and specular light.
    std::array<float, 9> m_values{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.35f, 0.35f, 0.35f};
    int m_shininess = 110;

private:
    std::array<COLORREF, 3> m_swatches{};
    CGLRenderer* m_renderer;
    IDisplayOptionsHost* m_host;
};

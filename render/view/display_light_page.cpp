/*
 * Edits the three light colours as nine numbers from 0 to 1, with a swatch per light. Typing
 * updates the number and then the swatch, while the colour dialog sets the swatch and derives the
 * numbers from it. Store copies numbers and shininess to the renderer and rebuilds its lighting.
 */
#include "render/view/display_light_page.h"

#include "platform/seams.h"
#include "render/renderer.h"
#include "render/view/display_options.h"

namespace {

// The nine edits are consecutive, three per light: id 1568 is 4 past the first, and 4 / 3 = 1 is
// the diffuse row.
constexpr int kFirstValue = 1564, kLastValue = 1572, kFirstSelect = 1573, kLastSelect = 1575, kShininess = 1576;

}

COLORREF CDisplayLightModel::SwatchOf(const float* rgb)
{
    COLORREF colour = 0;
    // Red goes into the lowest byte, as COLORREF expects. For example, 0.5 gives 127 in each
    // channel, so the result is 0x7F7F7F.
    for (int c = 0; c < 3; ++c)
        colour |= (static_cast<COLORREF>(static_cast<int>(255 * rgb[c])) & 0xFFu) << (8 * c);
    return colour;
}

void CDisplayLightModel::Init(orva::IDialogControls& controls)
{
    if (m_renderer) {
        const float* lights[3] = {m_renderer->m_lightAmbient, m_renderer->m_lightDiffuse, m_renderer->m_lightSpecular};
        for (std::size_t k = 0; k < m_values.size(); ++k)
            m_values[k] = lights[k / 3][k % 3];
        m_shininess = m_renderer->m_shininess;
    }
    for (std::size_t row = 0; row < 3; ++row)
        m_swatches[row] = SwatchOf(&m_values[row * 3]);
    Load(controls);
}

void CDisplayLightModel::Exchange(orva::DataExchange& dx)
{
    for (std::size_t k = 0; k < m_values.size(); ++k)
        dx.Float(kFirstValue + static_cast<int>(k), m_values[k], 0.0f, 1.0f);
    dx.Int(kShininess, m_shininess, 1, 128);
}

bool CDisplayLightModel::OnControl(int id, orva::IDialogControls& controls)
{
    if (id >= kFirstValue && id <= kLastValue) {
        // Every control is read and checked as the user types.
        if (Fetch(controls)) {
            const std::size_t row = static_cast<std::size_t>(id - kFirstValue) / 3;
            m_swatches[row] = SwatchOf(&m_values[row * 3]);
        }
        return true;
    }
    if (id >= kFirstSelect && id <= kLastSelect) {
        const std::size_t row = static_cast<std::size_t>(id - kFirstSelect);
        int chosen = 0;
        if (!orva::ColourChooserSeam().Choose(static_cast<int>(m_swatches[row]), chosen))
            return false;
        m_swatches[row] = static_cast<COLORREF>(chosen) & 0xFFFFFFu;
        // The numbers now come from whole bytes: a 0.5 shown as 127 comes back as 127 / 255, about
        // 0.498, if the dialog returns the same colour.
        for (int c = 0; c < 3; ++c)
            m_values[row * 3 + static_cast<std::size_t>(c)] = static_cast<float>((m_swatches[row] >> (8 * c)) & 0xFFu) / 255.0f;
        Load(controls);
        return true;
    }
    return id == kShininess;
}

int CDisplayLightModel::Store()
{
    if (!m_renderer)
        return 1;
    float* lights[3] = {m_renderer->m_lightAmbient, m_renderer->m_lightDiffuse, m_renderer->m_lightSpecular};
    for (std::size_t k = 0; k < m_values.size(); ++k)
        lights[k / 3][k % 3] = m_values[k];
    m_renderer->m_shininess = m_shininess;
    // With a host, the lighting is set up only once its context is current. The values above are
    // stored in either case.
    if (!m_host || m_host->MakeCurrent())
        m_renderer->SetupLighting();
    return 1;
}

/*
 * Edits copies of the renderer's three angles and two texture choices and writes them back in
 * Store. A moving slider is the exception: OnControl then turns the scene at once and tells the
 * host, whereas typed angles and presets wait for Store. The texture page holds one choice per
 * object and shows that of the selected object. Init has to run first, since it loads the copies.
 */
#include "render/view/display_rotation_texture_pages.h"

#include <cmath>

#include "render/renderer.h"
#include "render/view/display_options.h"

namespace {

// The three edit ids must stay consecutive and in axis order: OnControl finds the edit of an axis
// as kEditX plus its index.
constexpr int kEditX = 1156, kEditY = 1157, kEditZ = 1158, kPresets = 1163;
constexpr int kObject = 1539, kTexture = 1551;

struct Preset {
    const wchar_t* name;
    double x, y, z;
};
const Preset kPresetTable[] = {{L"XY Plane", 0, 0, 0},   {L"-XY Plane", 180, 0, 0}, {L"YZ Plane", 0, 90, 0},
                               {L"-YZ Plane", 0, -90, 0}, {L"XZ Plane", 90, 0, 0},  {L"-XZ Plane", -90, 0, 0}};

void Rotate(CGLRenderer& renderer, int axis, const double& degrees)
{
    if (axis == 0)
        renderer.SetRotationX(&degrees);
    else if (axis == 1)
        renderer.SetRotationY(&degrees);
    else
        renderer.SetRotationZ(&degrees);
}

}

void CDisplay3DPmtModel::Init(orva::IDialogControls& controls)
{
    if (m_renderer)
        m_angles = {m_renderer->m_rotationX, m_renderer->m_rotationY, m_renderer->m_rotationZ};
    PlaceSliders(controls);
    // The blank first entry stands for no preset and shifts the table by one: entry 2 is
    // kPresetTable[1], 180 degrees about X.
    std::vector<std::wstring> presets{L""};
    for (const Preset& p : kPresetTable)
        presets.emplace_back(p.name);
    controls.SetItems(kPresets, presets);
    controls.SetState(kPresets, 0);
    Load(controls);
}

void CDisplay3DPmtModel::PlaceSliders(orva::IDialogControls& controls) const
{
    // The sliders take whole degrees. Truncation goes towards zero, so 45.7 is placed at 45 and
    // -45.7 at -45, while m_angles keeps the fraction.
    for (std::size_t axis = 0; axis < kSliders.size(); ++axis)
        controls.SetState(kSliders[axis], static_cast<int>(std::trunc(m_angles[axis])));
}

void CDisplay3DPmtModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kEditX, m_angles[0]);
    dx.Double(kEditY, m_angles[1]);
    dx.Double(kEditZ, m_angles[2]);
}

bool CDisplay3DPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    for (std::size_t axis = 0; axis < kSliders.size(); ++axis) {
        if (id == kSliders[axis]) {
            m_movedSlider = id;
            // The slider's whole number replaces the angle, so a fraction typed earlier is lost
            // once the slider moves.
            m_angles[axis] = controls.GetState(id);
            if (m_renderer)
                Rotate(*m_renderer, static_cast<int>(axis), m_angles[axis]);
            Load(controls);
            if (m_host)
                m_host->OnRotationChanged(id);
            return true;
        }
        // The slider is placed from m_angles, not from the text now in the edit.
        if (id == kEditX + static_cast<int>(axis)) {
            controls.SetState(kSliders[axis], static_cast<int>(std::trunc(m_angles[axis])));
            return true;
        }
    }
    if (id != kPresets)
        return false;
    if (const int entry = controls.GetState(kPresets); entry >= 1 && entry <= 6) {
        const Preset& p = kPresetTable[entry - 1];
        m_angles = {p.x, p.y, p.z};
    }
    PlaceSliders(controls);
    Load(controls);
    return true;
}

std::vector<std::pair<int, bool>> CDisplay3DPmtModel::Enables() const
{
    // A 2D view disables all the controls; without a renderer they stay enabled.
    const bool on = !m_renderer || m_renderer->m_view2D == 0;
    std::vector<std::pair<int, bool>> enables;
    for (int id : {kEditX, kEditY, kEditZ, kSliders[0], kSliders[1], kSliders[2], kPresets})
        enables.emplace_back(id, on);
    return enables;
}

int CDisplay3DPmtModel::Store()
{
    if (m_renderer)
        for (int axis = 0; axis < 3; ++axis)
            Rotate(*m_renderer, axis, m_angles[static_cast<std::size_t>(axis)]);
    return 1;
}

int CDisplayTexturePmtModel::PreviewBitmap(int object, int choice)
{
    static const int bed[6] = {333, 349, 350, 351, 352, 353};
    static const int water[6] = {339, 355, 356, 421, 358, 359};
    // Guards the six-entry tables, whose length equals kNoTexture.
    if (choice < 0 || choice >= kNoTexture)
        return 0;
    return object == 0 ? bed[choice] : water[choice];
}

void CDisplayTexturePmtModel::Init(orva::IDialogControls& controls)
{
    m_object = 0;
    if (m_renderer)
        m_choices = {m_renderer->m_bedTextureKind, m_renderer->m_waterTextureKind};
    controls.SetItems(kObject, {L"Bed", L"Water"});
    controls.SetState(kObject, 0);
    controls.SetItems(kTexture,
                      {L"Texture_1", L"Texture_2", L"Texture_3", L"Texture_4", L"Texture_5", L"Texture_6", L"No Texture"});
    controls.SetState(kTexture, m_choices[0]);
}

bool CDisplayTexturePmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    if (id == kObject) {
        // A list with nothing selected would otherwise give an index outside m_choices.
        if (const int object = controls.GetState(kObject); object == 0 || object == 1) {
            m_object = object;
            controls.SetState(kTexture, m_choices[static_cast<std::size_t>(object)]);
        }
    } else if (id == kTexture) {
        if (const int choice = controls.GetState(kTexture); choice >= 0 && choice <= kNoTexture)
            m_choices[static_cast<std::size_t>(m_object)] = choice;
    }
    return false;
}

int CDisplayTexturePmtModel::Store()
{
    if (!m_renderer)
        return 1;
    m_renderer->m_bedTextureKind = m_choices[0];
    m_renderer->m_waterTextureKind = m_choices[1];
    // The choices are already in the renderer at this point, so they remain even when the context
    // cannot be made current and the loading is skipped.
    if (m_host && !m_host->MakeCurrent())
        return 1;
    m_renderer->LoadTexture(m_choices[0], 0);
    // The bed choices take 0 to 6, so the water choices start at 7: Texture_3, choice 2, is passed
    // as 9 and No Texture as 13.
    m_renderer->LoadTexture(m_choices[1] + 7, 3);
    return 1;
}

#pragma once
// "General" (209), the first page of the "Display Options" sheet: which parts of the scene
// are drawn, the opacity of the shaded surface, the font size of the title and time texts
// and the transparency of dry areas.
#include "parameters/parameter_page_model.h"

class CGLRenderer;
class CGLStructuredMeshPlane;
class CGlobalData;

class CDisplayGeneralPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 209;
    static constexpr int kFontSizes = 11;  // 8, 10, ..., 28

    CDisplayGeneralPmtModel(CGLRenderer* renderer, CGLStructuredMeshPlane* plane, CGlobalData* global)
        : m_renderer(renderer), m_plane(plane), m_global(global)
    {
    }

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override;
    bool OnControl(int id, orva::IDialogControls& controls) override;

    int m_mesh = 1, m_boundary = 1, m_flood = 1, m_vectors = 0, m_contours = 0, m_scatterPoints = 0,
        m_bitmapImage = 0, m_legend = 1, m_title = 1, m_time = 1, m_polygons = 1, m_axes = 0, m_textures = 1,
        m_lighting = 1, m_frame = 1, m_dryAreaTransparent = 0;
    float m_transparency = 1.0f;
    int m_fontHeight = 14;

private:
    // The member of check box 1102 to 1116.
    int* CheckMember(int id);

    CGLRenderer* m_renderer;
    CGLStructuredMeshPlane* m_plane;
    CGlobalData* m_global;
};

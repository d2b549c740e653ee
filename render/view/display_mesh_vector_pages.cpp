/*
 * Two dialog pages for the structured plane: one for mesh, boundary and frame lines, the other for
 * velocity vectors and stream lines. Both copy the plane's settings into members in Init, change
 * only those members while the user works, and write them to the plane in Store. Enables derives
 * from the colour modes which colour controls can be used. Without a plane, Init shows the
 * members' present values and Store leaves the scene alone.
 */
#include "render/view/display_mesh_vector_pages.h"

#include <algorithm>

#include "render/mesh_plane.h"
#include "render/view/display_page_controls.h"

namespace {

namespace mesh_page {
// Both pages have a kLineWidth and a kColorRadios with different contents, so each set has its own
// namespace. A method opens just the one for its page; opening both would make these names
// ambiguous.
constexpr int kLineWidth = 1103, kLineColor = 1104, kCustomizeLine = 1105, kConstantColor = 1106,
              kVariedColor = 1107, kBoundaryWidth = 1108, kBoundaryColor = 1109, kCustomizeBoundary = 1110,
              kFrameColor = 1111, kCustomizeFrame = 1112;
const std::initializer_list<std::pair<int, int>> kColorRadios = {{kConstantColor, 0}, {kVariedColor, 1}};
}

namespace vector_page {
constexpr int kScaled = 1129, kUniform = 1130, kColor = 1131, kCustomize = 1132, kVaried = 1133, kConstant = 1134,
              kScale = 1135, kHeadType = 1136, kHeadLength = 1137, kHeadAngle = 1138, kSkipI = 1139, kSkipJ = 1140,
              kLineWidth = 1141, kStreamWidth = 1142, kStreamVaried = 1143, kStreamConstant = 1144,
              kStreamColor = 1145, kStreamCustomize = 1146, kStepFactor = 1552, kBrokenStep = 1553;
// Value 1 scales the arrows and 0 draws them uniform. In the two colour tables 1 is varied and 0
// constant, and Enables relies on that 0.
const std::initializer_list<std::pair<int, int>> kTypeRadios = {{kScaled, 1}, {kUniform, 0}};
const std::initializer_list<std::pair<int, int>> kColorRadios = {{kVaried, 1}, {kConstant, 0}};
const std::initializer_list<std::pair<int, int>> kStreamRadios = {{kStreamVaried, 1}, {kStreamConstant, 0}};
}

}

void CDisplayMeshBndPmtModel::Init(orva::IDialogControls& controls)
{
    using namespace mesh_page;
    if (m_plane) {
        m_meshLineWidth = m_plane->m_meshLineWidth;
        m_meshColorMode = m_plane->m_meshColorType;
        m_meshLineColor = m_plane->m_meshColor;
        m_boundaryLineWidth = m_plane->m_boundaryLineWidth;
        m_boundaryLineColor = m_plane->m_boundaryColor;
        m_frameColor = m_plane->m_frameColor;
    }
    // The controls are filled after the plane block, so they show the plane's settings where there
    // is a plane and the members' earlier values otherwise. The lists and radios are set directly,
    // and this page needs no Load call here.
    display_controls::CheckRadios(controls, kColorRadios, m_meshColorMode);
    display_controls::FillWidthList(controls, kLineWidth, m_meshLineWidth);
    display_controls::FillWidthList(controls, kBoundaryWidth, m_boundaryLineWidth);
    display_controls::FillColourList(controls, kLineColor, m_meshLineColor);
    display_controls::FillColourList(controls, kBoundaryColor, m_boundaryLineColor);
    display_controls::FillColourList(controls, kFrameColor, m_frameColor);
}

bool CDisplayMeshBndPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    using namespace mesh_page;
    switch (id) {
    case kLineWidth:
        display_controls::ChooseWidth(controls, id, m_meshLineWidth);
        return true;
    case kBoundaryWidth:
        display_controls::ChooseWidth(controls, id, m_boundaryLineWidth);
        return true;
    case kConstantColor:
    case kVariedColor:
        // The mode must be in the member before Enables is asked, because Enables looks at the
        // member and not at the buttons.
        display_controls::RadioValue(kColorRadios, id, m_meshColorMode);
        display_controls::CheckRadios(controls, kColorRadios, m_meshColorMode);
        return true;
    case kLineColor:
        display_controls::ChooseColour(controls, id, m_meshLineColor);
        return true;
    case kBoundaryColor:
        display_controls::ChooseColour(controls, id, m_boundaryLineColor);
        return true;
    case kFrameColor:
        display_controls::ChooseColour(controls, id, m_frameColor);
        return true;
    // The three customize buttons change the same members as the colour lists, but pass on the
    // helper's own result instead of a fixed true.
    case kCustomizeLine:
        return display_controls::CustomizeColour(m_meshLineColor);
    case kCustomizeBoundary:
        return display_controls::CustomizeColour(m_boundaryLineColor);
    case kCustomizeFrame:
        return display_controls::CustomizeColour(m_frameColor);
    default:
        return false;
    }
}

std::vector<std::pair<int, bool>> CDisplayMeshBndPmtModel::Enables() const
{
    // A single line colour matters only in constant mode, 0, so the list and its customize button
    // are off when the mesh colour varies. Boundary and frame colours have no such mode and are
    // not listed.
    return {{mesh_page::kLineColor, m_meshColorMode == 0}, {mesh_page::kCustomizeLine, m_meshColorMode == 0}};
}

int CDisplayMeshBndPmtModel::Store()
{
    if (!m_plane)
        return 1;
    // The plane keeps its widths as float, hence the casts for both widths.
    m_plane->m_meshLineWidth = static_cast<float>(m_meshLineWidth);
    m_plane->m_meshColorType = m_meshColorMode;
    m_plane->m_meshColor = m_meshLineColor;
    m_plane->m_boundaryLineWidth = static_cast<float>(m_boundaryLineWidth);
    m_plane->m_boundaryColor = m_boundaryLineColor;
    m_plane->m_frameColor = m_frameColor;
    return 1;
}

void CDisplayVectorPmtModel::Init(orva::IDialogControls& controls)
{
    using namespace vector_page;
    if (m_plane) {
        const CGLStructuredMeshPlane& p = *m_plane;
        m_scaleToVelocity = p.m_vectorType;
        m_scale = p.m_vectorScale;
        m_colorMode = p.m_vectorColorType;
        m_color = p.m_vectorColor;
        m_headType = p.m_headType;
        // The plane holds the head length as a fraction and the page shows a percentage: 0.25
        // appears as 25. Store applies the opposite factor, so the two must be changed together.
        m_headLengthPercent = p.m_headLength * 100;
        m_headAngle = p.m_headAngle;
        m_lineWidth = p.m_vectorLineWidth;
        m_skipI = p.m_vectorSkipI;
        m_skipJ = p.m_vectorSkipJ;
        m_streamStepFactor = p.m_streamStepFactor;
        m_streamBrokenStep = p.m_streamPointSpacing;
        m_streamLineWidth = p.m_streamLineWidth;
        m_streamColorMode = p.m_streamColorType;
        m_streamColor = p.m_streamColor;
    }
    display_controls::CheckRadios(controls, kTypeRadios, m_scaleToVelocity);
    display_controls::CheckRadios(controls, kColorRadios, m_colorMode);
    display_controls::CheckRadios(controls, kStreamRadios, m_streamColorMode);
    controls.SetItems(kHeadType, {L"Plain", L"Filled", L"Line"});
    controls.SetState(kHeadType, m_headType);
    display_controls::FillColourList(controls, kColor, m_color);
    display_controls::FillColourList(controls, kStreamColor, m_streamColor);
    // Comes after the members are read, since it is the typed fields listed in Exchange that still
    // have to be shown.
    Load(controls);
}

void CDisplayVectorPmtModel::Exchange(orva::DataExchange& dx)
{
    using namespace vector_page;
    dx.Double(kScale, m_scale);
    dx.Double(kHeadLength, m_headLengthPercent);
    dx.Double(kHeadAngle, m_headAngle);
    dx.Float(kLineWidth, m_lineWidth);
    // The skips carry no limits in the exchange; Store raises low values instead. The broken step
    // below is limited here, to 2 to 100.
    dx.Int(kSkipI, m_skipI);
    dx.Int(kSkipJ, m_skipJ);
    dx.Double(kStepFactor, m_streamStepFactor);
    dx.Int(kBrokenStep, m_streamBrokenStep, 2, 100);
    dx.Float(kStreamWidth, m_streamLineWidth);
}

bool CDisplayVectorPmtModel::OnControl(int id, orva::IDialogControls& controls)
{
    using namespace vector_page;
    switch (id) {
    case kScaled:
    case kUniform:
        // Each of the three radio groups works alike: the clicked id becomes the value through the
        // group's table, and the group is then marked again from that value. The id must therefore
        // be passed with its own table.
        display_controls::RadioValue(kTypeRadios, id, m_scaleToVelocity);
        display_controls::CheckRadios(controls, kTypeRadios, m_scaleToVelocity);
        return true;
    case kVaried:
    case kConstant:
        display_controls::RadioValue(kColorRadios, id, m_colorMode);
        display_controls::CheckRadios(controls, kColorRadios, m_colorMode);
        return true;
    case kStreamVaried:
    case kStreamConstant:
        display_controls::RadioValue(kStreamRadios, id, m_streamColorMode);
        display_controls::CheckRadios(controls, kStreamRadios, m_streamColorMode);
        return true;
    case kHeadType:
        // A negative entry means no selection and keeps the former head type.
        if (const int entry = controls.GetState(kHeadType); entry >= 0)
            m_headType = entry;
        return true;
    case kColor:
        display_controls::ChooseColour(controls, id, m_color);
        return true;
    case kStreamColor:
        display_controls::ChooseColour(controls, id, m_streamColor);
        return true;
    case kCustomize:
        return display_controls::CustomizeColour(m_color);
    case kStreamCustomize:
        return display_controls::CustomizeColour(m_streamColor);
    // The edits only report that they were handled; their numbers reach the members through
    // Exchange, not here.
    case kScale:
    case kHeadLength:
    case kHeadAngle:
    case kSkipI:
    case kSkipJ:
    case kLineWidth:
    case kStepFactor:
    case kBrokenStep:
    case kStreamWidth:
        return true;
    default:
        return false;
    }
}

std::vector<std::pair<int, bool>> CDisplayVectorPmtModel::Enables() const
{
    using namespace vector_page;
    // Vector and stream line colours are switched independently, each pair by its own mode. With
    // varied vectors and constant stream lines, only the stream colour list and its button are
    // enabled.
    return {{kColor, m_colorMode == 0},
            {kCustomize, m_colorMode == 0},
            {kStreamColor, m_streamColorMode == 0},
            {kStreamCustomize, m_streamColorMode == 0}};
}

int CDisplayVectorPmtModel::Store()
{
    // Raised before the plane is tested, so the members are corrected even without a plane. An
    // entry of 0 or -3 becomes 1, and the plane gets no skip below 1 from this page.
    m_skipI = std::max(m_skipI, 1);
    m_skipJ = std::max(m_skipJ, 1);
    if (!m_plane)
        return 1;
    CGLStructuredMeshPlane& p = *m_plane;
    p.m_vectorType = m_scaleToVelocity;
    p.m_vectorScale = m_scale;
    p.m_vectorColorType = m_colorMode;
    p.m_vectorColor = m_color;
    p.m_headType = m_headType;
    // Back from percent to the plane's fraction: 25 becomes 0.25.
    p.m_headLength = m_headLengthPercent * 0.01;
    p.m_headAngle = m_headAngle;
    p.m_vectorLineWidth = m_lineWidth;
    p.m_vectorSkipI = m_skipI;
    p.m_vectorSkipJ = m_skipJ;
    p.m_streamStepFactor = m_streamStepFactor;
    // The page's broken step and the plane's point spacing are the same setting under two names,
    // as in Init.
    p.m_streamPointSpacing = m_streamBrokenStep;
    p.m_streamLineWidth = m_streamLineWidth;
    p.m_streamColorType = m_streamColorMode;
    p.m_streamColor = m_streamColor;
    return 1;
}

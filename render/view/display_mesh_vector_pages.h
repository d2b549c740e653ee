#pragma once
// Two pages of the "Display Options" sheet that edit only the plane: "Mesh and Boundary"
// (210), the widths and colours of the mesh lines, the boundary and the 3D frame, and
// "Vector" (212), how velocity vectors, their arrow heads and streamlines are drawn.
#include "parameters/parameter_page_model.h"
#include "render/colour_ref.h"

class CGLStructuredMeshPlane;

class CDisplayMeshBndPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 210;

    explicit CDisplayMeshBndPmtModel(CGLStructuredMeshPlane* plane) : m_plane(plane) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override {}
    int Store() override;
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    double m_meshLineWidth = 1.0;
    int m_meshColorMode = 0;
    COLORREF m_meshLineColor = 0;
    double m_boundaryLineWidth = 5.0;
    COLORREF m_boundaryLineColor = 0xFF00FF;
    COLORREF m_frameColor = 0xC8FFC8;

private:
    CGLStructuredMeshPlane* m_plane;
};

class CDisplayVectorPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 212;

    explicit CDisplayVectorPmtModel(CGLStructuredMeshPlane* plane) : m_plane(plane) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override;
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    int m_scaleToVelocity = 1;
    double m_scale = 0.5;
    int m_colorMode = 0;
    COLORREF m_color = 0;
    int m_headType = 2;
    double m_headLengthPercent = 20;
    double m_headAngle = 20;
    float m_lineWidth = 3;
    int m_skipI = 1, m_skipJ = 1;
    double m_streamStepFactor = 0.5;
    int m_streamBrokenStep = 4;
    float m_streamLineWidth = 3;
    int m_streamColorMode = 0;
    COLORREF m_streamColor = 0xC00000;

private:
    CGLStructuredMeshPlane* m_plane;
};

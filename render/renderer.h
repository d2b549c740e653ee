#pragma once
// The scene of the main view: plane sets, text sets, the legend and the view settings,
// drawn in one fixed order with OpenGL 1.1 immediate mode. The view makes the context
// current, clears, calls SetViewport, SetProjection and Draw, and swaps; the renderer never
// swaps, clears or makes contexts.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "datastore/ascii_grid.h"
#include "datastore/keyed_list.h"
#include "datastore/mesh_node.h"
#include "render/bitmap_image.h"
#include "render/colour_ref.h"
#include "render/gl_text.h"
#include "render/plane_set.h"
#include "render/plot_axes.h"
#include "render/plot_legend.h"
#include "render/sandbag_drawing.h"
#include "render/scatter_shapes.h"
#include "render/terrain_grid.h"

class CSandbagSet;
class CSHPObject;
class CWHPolyLine;
class CWHStructuredMesh;

class CGLRenderer {
public:
    // Makes the text sets "Title" and "Text": an OpenGL context must be current.
    CGLRenderer();
    virtual ~CGLRenderer();
    CGLRenderer(const CGLRenderer&) = delete;
    CGLRenderer& operator=(const CGLRenderer&) = delete;

    void Initialize(CGLGlyphDevice* dc);
    void SetViewport(int width, int height, int left, int right, int bottom, int top);
    void SetProjection(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax);
    void FitToMesh(const CWHMeshNode* nodes, int nI, int nJ, int nK);
    void Draw();
    // A line of text centred in the whole window, in the title font, over what was drawn
    // before (the cleared picture of an empty view).
    void DrawHint(CGLGlyphDevice* device, const std::wstring& text);
    void SetTimeTitle(double seconds, std::wstring& text) const;

    // Lighting and the built-in textures.
    void SetupLighting();
    int LoadTexture(int kind, int slot);
    void LoadDefaultTextures();

    void SetRotationX(const double* degrees) { m_rotationX = *degrees; }
    void SetRotationY(const double* degrees) { m_rotationY = *degrees; }
    void SetRotationZ(const double* degrees) { m_rotationZ = *degrees; }
    void SetZScale(const double* scale) { m_zScale = *scale; }
    void SetLighting(const int* on) { m_lightOn = *on; }
    void Set2DView(const int* on) { m_view2D = *on; }
    void SetFastDraw(const int* on) { m_fastDraw = *on; }
    void SetFrame(const int* on) { m_frameOn = *on; }
    void SetTextures(const int* on) { m_texturesOn = *on; }
    void SetScatterPointsVisible(const int* on) { m_scatterVisible = *on; }
    void ClearScatterPoints()
    {
        m_scatterCount = 0;
        m_scatterVisible = 0;
        m_scatterGrid.reset();
    }
    void SetContourMin(const double* value) { m_contourMin = *value; }
    void SetContourMax(const double* value) { m_contourMax = *value; }

    // Plane sets; the current plane is the head plane of the head set.
    CGLPlaneSet* AddPlaneSet(const std::wstring& name, const int& index);
    int MovePlaneSetToFront(const std::wstring& name) { return FindPlaneSet(name) ? 1 : 0; }
    CGLPlaneSet* FindPlaneSet(const std::wstring& name) { return m_planeSets.Find(name); }
    CGLPlaneSet* GetFirstPlaneSet() { return m_planeSets.Head(); }
    int MovePlaneSetToFrontByIndex(const int& index) { return FindPlaneSetByIndex(index) ? 1 : 0; }
    CGLPlaneSet* FindPlaneSetByIndex(const int& index) { return m_planeSets.FindById(index); }
    void DeletePlaneSetByIndex(const int& index);
    CGLStructuredMeshPlane* CurrentPlane();
    int PlaneSetCount() const { return m_planeSets.Count(); }
    KeyedList<CGLPlaneSet>& PlaneSets() { return m_planeSets; }

    // Text sets.
    CGLTextSet* AddTextSet(const std::wstring& name);
    int MoveTextSetToFront(const std::wstring& name) { return FindTextSet(name) ? 1 : 0; }
    CGLTextSet* FindTextSet(const std::wstring& name) { return m_textSets.Find(name); }
    void DeleteTextSet(const std::wstring& name);
    int TextSetCount() const { return m_textSets.Count(); }

    CGLPlotLegend* Legend() { return m_legend.get(); }
    // The axes, made anew by every FitToMesh; none before the first fit.
    CGLPlotXYZAxis* Axes() { return m_axes.get(); }
    // The background picture; the background-image commands load, place and draw it.
    CGLBitmapImage* Image() { return m_image.get(); }

    // The terrain grid: interpolated from the fitted m_meshI x m_meshJ mesh; an ASCII grid
    // is first laid out over the background image's extent.
    void SetGridGeometry(const double* xCorners, const double* yCorners, int columns, int rows)
    {
        m_terrainGrid.SetGridGeometry(xCorners, yCorners, columns, rows);
    }
    bool InterpolateGridFromMesh(const CWHMeshNode* nodes, const std::wstring& path)
    {
        return m_terrainGrid.InterpolateGridFromMesh(nodes, m_meshI, m_meshJ, path);
    }
    bool LoadXyzGrid(const std::wstring& path) { return m_terrainGrid.LoadXyzGrid(path); }
    bool LoadAsciiGrid(const std::wstring& path, double xScale, double yScale, double zScale)
    {
        return m_terrainGrid.LoadAsciiGrid(path, xScale, yScale, zScale, m_image->m_extent);
    }
    void DrawGrid(int mapping) const { m_terrainGrid.DrawGrid(mapping); }
    CGLTerrainGrid& TerrainGrid() { return m_terrainGrid; }

    // Scatter points, the poly-line drawn with them and the shapes of shapefile layers; the
    // renderer points at them without owning them. A DEM's points are drawn from its grid,
    // which the renderer shares with the DEM mesh (a reload of the DEM leaves it nothing
    // dangling); cells without data are left out of the drawing and the colour range, as
    // nodes of the no-data type are.
    void SetScatterPoints(const CWHMeshNode* nodes, int count);
    void SetScatterPoints(std::shared_ptr<const AsciiGrid> grid);
    // The points of the DEM mesh: from its grid while it keeps one, else from its nodes.
    void SetScatterPoints(const CWHStructuredMesh& dem);
    void SetPolyLine(const CWHPolyLine* line) { m_polyLine = line; }
    void DrawScatterPoints();
    void SetShapeObjects(const CSHPObject* shapes, int count);
    void DrawShapes();
    int PickShape(double x, double y, int mode);

    // The placed sandbags of the view, not owned; drawn while m_sandbagsVisible is set.
    void SetSandbags(const CSandbagSet* set) { m_sandbags = set; }
    void DrawSandbags();

    double m_sceneZMin = 1e20, m_sceneZMax = -1e20;
    double m_meshZMin = 0, m_meshZMax = 0;
    const CWHMeshNode* m_scatterPoints = nullptr;
    std::shared_ptr<const AsciiGrid> m_scatterGrid;
    const CWHPolyLine* m_polyLine = nullptr;
    const CSHPObject* m_shapes = nullptr;
    int m_shapeCount = 0;
    int m_shapesLoaded = 0;
    std::vector<CGLNormalVector> m_shapeNormals;
    int m_scatterVisible = 0;
    int m_scatterCount = 0;
    double m_scatterMin = 0, m_scatterMax = 0;
    CGLGlyphDevice* m_dc = nullptr;
    double m_zScale = 3.0;
    int m_activeNodeCode = 0, m_inactiveNodeCode = -10000, m_boundaryNodeCode = -20000;
    const CWHMeshNode* m_meshNodes = nullptr;
    double m_xMin = 1e20, m_xMax = -1e20, m_yMin = 1e20, m_yMax = -1e20;
    double m_contourMin = 0, m_contourMax = 0;
    double m_fitXMin = 0, m_fitXMax = 0, m_fitYMin = 0, m_fitYMax = 0;
    int m_viewportHeight = 10, m_viewportWidth = 10;
    int m_marginLeft = 10, m_marginRight = 10, m_marginTop = 0, m_marginBottom = 0;
    double m_cellSize = 1.0;
    double m_rotationX = 0, m_rotationY = 0, m_rotationZ = 0;
    int m_view2D = 1;
    int m_lightOn = 1;
    int m_frameOn = 1;
    int m_texturesOn = 1;
    int m_fastDraw = 0;
    int m_showNegativePlanes = 0;
    int m_sandbagsVisible = 1;
    const CSandbagSet* m_sandbags = nullptr;
    std::array<COLORREF, 15> m_sandbagColors = kDefaultSandbagColors;
    int m_polyLineVisible = 0;
    int m_vectorAnimation = 0, m_streamlineAnimation = 0;
    int m_meshI = 0, m_meshJ = 0;
    int m_imageMapping = 0;
    int m_bedTextureKind = 0, m_waterTextureKind = 0;
    int m_bedTextureOn = 1, m_waterTextureOn = 1;
    float m_lightAmbient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    float m_lightDiffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    float m_lightSpecular[4] = {0.35f, 0.35f, 0.35f, 1.0f};
    float m_materialSpecular[4] = {0.35f, 0.35f, 0.35f, 1.0f};
    int m_shininess = 110;

private:
    void DrawTextsOfSet(const std::wstring& setName, bool worldAnchored);

    KeyedList<CGLPlaneSet> m_planeSets;
    KeyedList<CGLTextSet, KeyedAddPolicy::Always> m_textSets;
    std::unique_ptr<CGLPlotLegend> m_legend;
    std::unique_ptr<CGLPlotXYZAxis> m_axes;
    std::unique_ptr<CGLBitmapImage> m_image = std::make_unique<CGLBitmapImage>();
    CGLTerrainGrid m_terrainGrid;
    std::unique_ptr<GLUtesselator, CGLTessellatorDeleter> m_tessellator;
};

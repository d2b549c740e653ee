#pragma once
// One drawable mesh surface of the scene. It points at arrays the warehouse owns (nodes,
// elements, values, z values, depths) and never frees them; it owns its settings, the data
// derived from the bound arrays, its text sets, highlight-point sets and point markers.
// The program binds a plane only through BindPlane (render/plane_binding.h), from the
// sources the plane names; the setters below are the drawing's own interface.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "datastore/contour_levels.h"
#include "datastore/mesh_node.h"
#include "datastore/point_cloud.h"
#include "render/colour_ref.h"
#include "render/gl_text.h"
#include "render/grid_thinning.h"
#include "render/highlight_points.h"
#include "render/node_colour_cache.h"
#include "render/node_string_record.h"
#include "render/plane_binding.h"
#include "render/plot_glyphs.h"
#include "render/polygon_xy.h"

class CWHStructuredMesh;

// The index of a 3D case's bed plane: the whole case mesh, beside the slice planes.
inline constexpr int kCaseBedPlaneId = 88888;

class CGLStructuredMeshPlane {
public:
    CGLStructuredMeshPlane() = default;
    virtual ~CGLStructuredMeshPlane();
    CGLStructuredMeshPlane(const CGLStructuredMeshPlane&) = delete;
    CGLStructuredMeshPlane& operator=(const CGLStructuredMeshPlane&) = delete;

    // Names the plane and makes its text sets, highlight-point sets and point markers anew.
    // The text sets reserve glyph lists: an OpenGL context must be current.
    void Initialize(const std::wstring& name, int noCursorInfo, int index);

    void SetNodes(const CWHMeshNode* nodes, int nI, int nJ, int nK);
    void SetElements(const CWHMeshElement* elements, int count);
    // One node of the bound array moved in place: the cells around it choose their diagonal
    // again and the shortest edge follows (the mean cell size stays).
    void NodeMoved(int node);
    void SetScalarValues(double* values);
    void SetZValues(const double* values);
    void SetWaterDepth(const double* depths) { m_depths = depths; }
    void SetIJRange(int i1, int i2, int j1, int j2);

    void GetColor(double value, double min, double max, float& r, float& g, float& b) const;

    // Range edits (1-based inclusive range, clamped to the mesh).
    void InterpolateInRange(int direction);
    void ModifyValuesInRange(int operation, double value);

    // Highlight-point sets, most recently added or found first.
    void AddHighlightSet(const std::wstring& name);
    int MoveHighlightSetToFront(const std::wstring& name);
    CGLHighPointSet* FindHighlightSet(const std::wstring& name);
    int HighlightSetCount() const { return m_highlightSetCount; }

    // fastDraw: 0 the whole picture, 1 the outline and annotations (while the view moves),
    // kLayoutDraw the annotations alone, for a draw that only lays them out and is never shown.
    static constexpr int kLayoutDraw = 2;
    void Draw(int is2D, int frameOn, int texturesOn, int fastDraw, int vectorAnimation, int streamlineAnimation,
              int waterTextureOn);
    // The renderer's separate shading pass of the 3D view (mode 1 lit bed, 0 frame).
    void DrawShading(int mode, int bedTextureOn, int imageMapping);
    void DrawIJIndicator();
    // The overlay pass: point markers, highlighted points, node marks.
    void DrawMarkers();
    void DrawNodeMarks();

    // Shading, wet and dry parts, the animated water surface.
    void DrawWaterTexture();
    void DrawWetDryTriangle(int a, int b, int c);
    void DrawDryTriangle(int a, int b, int c, int textureOn);
    void DrawBoundaryEdge(double x1, double y1, double z1, double x2, double y2, double z2, double zw, int wall,
                          int texture, int textureNumber);

    // Velocity field, seeds and streamlines.
    void SetVectorComponents(const double* u, const double* v, const double* w);
    int HasStreamlines() const;
    void ComputeStreamlines();
    // Drops the traced points (streamlines of values no longer shown); the seeds stay, so
    // the next tracing follows the values bound then.
    void DiscardStreamlines();
    void DrawStreamlines(int animation);
    void DrawVector(double x, double y, double z, double u, double v, double w);
    void DrawSurfaceVector(double x, double y, double z, double u, double v, double w, const double p1[3],
                           const double p2[3], const double p3[3]);
    const std::vector<int>& SeedMarks() const { return m_seedMarks; }
    const std::vector<CWHPolyLine>& Streamlines() const { return m_streamlines; }

    // Status-bar texts of the node nearest to a world point; the storm track. Where the plane
    // draws a mesh's own array the node is found through the mesh's index of its active
    // nodes, and what the texts take from the nodes and values alone (the first active node,
    // the widest text) is kept until the mesh, the values or their range change: a pointer
    // move never walks the mesh.
    std::wstring GetCursorInfo(double x, double y) const;
    std::wstring GetCursorValueText(double x, double y) const;
    // The widest text GetCursorInfo (and, in the 3D kind, GetCursorValueText) gives over
    // the plane's nodes and values, for the room the readout keeps.
    std::wstring WidestCursorInfo() const;
    // The bound values may have been written in place (a binding, a value tool): what the
    // plane keeps from them is made again.
    void ValuesChanged() { ++m_valuesRevision; }
    void SetStormTrack(int count, const double* times, const double* x, const double* y, const double* radius);

    int GetContourLabelAt(int element, double x, double y, double& level, double& angle, double& labelX,
                          double& labelY, double& labelZ);

    // Node-string records (0-based k below the count).
    void AllocateNodeStrings(int n);
    void SetNodeString(int k, int kind, int i1, int j1, int i2, int j2);
    void SetNodeStringEx(int k, int kind, int i1, int j1, int i2, int j2, int flowType);
    CGLNodeString* NodeString(int k);
    void DrawNodeStrings();

    // Polygons, head first; the head is the current polygon. World coordinates.
    void AddPolygon();
    CGLPolygonXY* FirstPolygon() { return m_polygons.empty() ? nullptr : m_polygons.front().get(); }
    int SelectPolygonAt(double x, double y);
    int GetPolygonValuesAt(double x, double y, double& deposition, double& erosion, double& area);
    void DeletePolygonAt(double x, double y);
    void DeleteFirstPolygon();
    void ModifyValuesInPolygon(int mode, double value);
    void ComputePolygonVolumes(double& deposition, double& erosion, double& area);
    // Control area of node (i, j) in the volume sums.
    double NodeControlArea(int i, int j) const;
    // The file writers return false when the file could not be written.
    bool SaveNodesInPolygon(const std::wstring& path, int mode);
    bool SavePolygonReport(const std::wstring& path) const;
    bool SavePolygons(const std::wstring& path) const;
    void LoadPolygons(const std::wstring& path);

    // Keys of the owning plane set.
    std::wstring GetName() const { return m_name; }
    std::wstring GetText() const { return m_name; }
    int GetId() const { return m_index; }
    void SetName(const std::wstring& name) { m_name = name; }
    void SetIndex(int index) { m_index = index; }
    CGLTextSet* ContourLabels() { return m_contourLabels.get(); }
    CGLTextSet* IJKLabels() { return m_ijkLabels.get(); }
    CGLPlotPoints* PointMarkers() { return m_pointMarkers.get(); }
    // Per cell: 1 when it is split along A-C, 0 along B-D.
    const std::vector<std::uint8_t>& ElementDiagonals() const { return m_elementDiagonal; }
    // The nodes of the first layer a polygon's tool chose (1), made on first use: a large
    // mesh's planes are mostly never marked.
    std::vector<std::uint8_t>& NodeMarks();

    // Where the bound arrays come from, by name (render/plane_binding.h).
    PlaneSources m_sources;

    int m_transparentDryArea = 0;
    int m_visible = 1;
    int m_textured = 1;  // 0: the textures are left off this plane (a DEM project's bounding mesh)
    float m_opacity = 1.0f;
    int m_colorScheme = 1;
    int m_colorInvert = 0;
    int m_contourLabelDigits = 4;
    int m_index = -1;
    int m_noCursorInfo = 0;
    std::wstring m_name;
    double m_zScale = 1.0;
    int m_activeCode = 0;
    int m_inactiveCode = -10000;
    int m_boundaryCode = -20000;
    int m_nI = 0, m_nJ = 0, m_nK = 0;
    int m_nodeCount = 0;
    int m_elementCount = 0;
    const CWHMeshNode* m_nodes = nullptr;
    // The mesh whose array m_nodes is, when the plane was bound to one (BindPlane; SetNodes
    // of another array forgets it): what the plane derives from the mesh and keeps between
    // draws (the boundary sides) follows the mesh's revision.
    const CWHStructuredMesh* m_mesh = nullptr;
    const CWHMeshElement* m_elements = nullptr;
    double* m_values = nullptr;
    const double* m_zValues = nullptr;
    const double* m_structureIndex = nullptr;
    // A structure index that holds no structure anywhere, bound without an array (the index
    // of a new case, 0 everywhere, needs none).
    bool m_noStructures = false;
    double m_zRangeCopyMin = 0, m_zRangeCopyMax = 0;
    double m_zMin = 0, m_zMax = 0;
    double m_dataMin = 0, m_dataMax = 0;
    double m_rangeMin = 0, m_rangeMax = 0;
    int m_showMesh = 1;
    int m_meshOnSurface = 1;
    float m_meshLineWidth = 1.0f;
    COLORREF m_meshColor = 0;
    int m_meshColorType = 0;
    int m_showBoundary = 1;
    float m_boundaryLineWidth = 5.0f;
    COLORREF m_boundaryColor = 0xFF00FF;
    COLORREF m_wallColor = 0xFAFAFA;
    int m_showShading = 1;
    int m_shadeOnSurface = 1;
    COLORREF m_frameColor = 0xC8FFC8;
    int m_showPointMarkers = 0;
    int m_rangeI1 = 0, m_rangeI2 = 0, m_rangeJ1 = 0, m_rangeJ2 = 0;
    const double* m_u = nullptr;
    const double* m_v = nullptr;
    const double* m_w = nullptr;
    double m_speedMin = 0, m_speedMax = 0;
    double m_vectorReference = 1.0;
    double m_speedMean = 1.0;
    int m_vectorsOnSurface = 0;
    int m_showVectors = 0;
    int m_vectorsAtZ = 1;
    int m_vectorSkipI = 1, m_vectorSkipJ = 1;
    int m_vectorType = 1;
    double m_vectorScale = 0.5;
    double m_headAngle = 20.0;
    double m_headLength = 0.2;
    int m_vectorColorType = 0;
    COLORREF m_vectorColor = 0;
    float m_vectorLineWidth = 3.0f;
    int m_headType = 2;
    int m_showContours = 0;
    int m_contoursOnSurface = 1;
    int m_contourPlotType = 1;
    int m_contourSetType = 0;
    double m_contourStep = 1.0;
    int m_contourCount = 15;
    float m_contourLineWidth = 3.0f;
    int m_contourColorType = 0;
    COLORREF m_contourColor = 0;
    int m_nodeStringCount = 0;
    int m_showNodeStrings = 1;
    int m_polygonCount = 0;
    int m_showPolygons = 1;
    int m_showNodeMarks = 0;
    int m_highlightSetCount = 0;
    int m_showHighlights = 0;
    const double* m_depths = nullptr;
    double m_iDirX = 0, m_iDirY = 0;
    double m_jDirX = 0, m_jDirY = 0;
    int m_showDryArea = 1;
    int m_keepRange = 0;
    double m_meanCellSize = 1.0;
    int m_streamColorType = 0;
    COLORREF m_streamColor = 0xC00000;
    float m_streamLineWidth = 3.0f;
    int m_showStreamlines = 0;
    int m_notWaterSurface = 0;
    double m_streamStepFactor = 0.5;
    int m_streamPointSpacing = 4;
    int m_streamlineCount = 0;
    int m_streamMaxPoints = 0, m_streamMeanPoints = 0;
    double m_minEdgeLength = 0;
    int m_stormTrackCount = 0;
    const double* m_stormTimes = nullptr;
    const double* m_stormX = nullptr;
    const double* m_stormY = nullptr;
    const double* m_stormRadius = nullptr;
    // In the 2D view, cells smaller on screen than this many pixels are drawn every k-th grid
    // line (shading, contours, mesh lines, vectors); 0 draws every line.
    double m_thinBelowPixels = 2.0;

private:
    // Widens [least, most] to the values of the active nodes.
    void WidenToActiveRange(const double* values, double& least, double& most) const;
    // Cells of the visible window (structured kinds) or every element (3D and hybrid
    // kinds), as corner node indices A, B, C, D; only cells with an active corner. With a
    // stride, the cells of every k-th grid line of the structured kinds.
    template <class Visit>
    void ForEachCell(Visit visit, GridStride stride = {}) const;
    // Structured kinds: the cells ForEachCell walks, each corner also given by its place in
    // the lattice of the walked node lines (column + row * columns).
    template <class Visit>
    void ForEachLatticeCell(Visit visit, GridStride stride) const;
    // The sides of the cells ForEachCell walks, a side two walked cells share once: each
    // cell's sides A-B, B-C, C-D, D-A in that order, less B-C and C-D where the next cell
    // along I or J is walked too (that cell draws them as its D-A and A-B).
    template <class Visit>
    void ForEachCellSide(Visit visit, GridStride stride) const;
    // Every side of every cell ForEachCell walks, a side two cells share once for each:
    // A-B, B-C, C-D, D-A, or A-B, B-C, C-A for a triangle of the hybrid kind (its D is its A).
    template <class Visit>
    void ForEachOutlineSide(Visit visit) const;
    // The nodes of that lattice with their places, each once, whether or not a cell of
    // theirs is drawn.
    template <class Visit>
    void ForEachCellNode(Visit visit, GridStride stride) const;
    // The on-screen cell size of the structured kinds for the current projection and
    // visible window (0 for the other kinds).
    CellPixels MeasureCellPixels() const;
    // The cells of the visible window along I (or J) at a stride.
    StridedRange CellRange(bool alongI, int stride) const;
    bool IsActive(int node) const { return m_nodes[node].m_type == m_activeCode; }

    // Passes of Draw, in their order.
    void DrawWaterSurface3D(int is2D, int fastDraw, int waterTextureOn);
    void DrawShadedSurface(int is2D, int fastDraw);
    void DrawWaterWalls(int is2D);
    void DrawContours(int is2D);
    void DrawMeshLines(int is2D);
    void DrawDryArea(int texturesOn);
    void DrawBoundaryLines(int frameOn, int texturesOn);
    void DrawCoastalStructures();
    void DrawVectors(int is2D, int vectorAnimation);
    void DrawPolygons(const unsigned char headColor[3]);
    // Markers, highlights, polygons, node marks and node strings; the full drawing
    // colours the head polygon differently and shows node strings in the 2D view only.
    void DrawOverlay(bool fullDraw, int is2D);
    void DrawContours(const double corners[3][4]);

    // A side of a cell the walk takes whose two nodes are both boundary nodes: the cell
    // (i + j * I) and the side's nodes, in the order the walk of the whole mesh meets them.
    struct BoundarySide {
        int cell, p, q;
    };
    // The boundary sides of the whole mesh of a structured kind, made again when the mesh,
    // its revision or the plane's codes changed; null where the plane has no mesh to follow
    // (the other kinds, a plane bound to an array of its own), which walks the cells instead.
    const std::vector<BoundarySide>* KeptBoundarySides();
    struct BoundarySidesKey {
        const CWHStructuredMesh* mesh = nullptr;
        const CWHMeshNode* nodes = nullptr;
        unsigned long long revision = 0;
        int nodeCount = 0, nI = 0, nJ = 0, activeCode = 0, boundaryCode = 0;
        bool operator==(const BoundarySidesKey&) const = default;
    };
    BoundarySidesKey m_boundarySidesOf;
    std::vector<BoundarySide> m_boundarySides;

    // Whether m_nodes is the array of m_mesh, whose revision then tells every change of it.
    bool KeptByMesh() const;
    // The readout's facts of the nodes and values alone (render/plane_cursor.cpp), kept with
    // the state they were taken from where the plane draws a mesh's own array.
    struct CursorExtent {
        int firstActive = 0;  // the first active node of the searched nodes, else 0
        std::wstring widest;
    };
    struct CursorExtentKey {
        unsigned long long revision = 0;
        const CWHMeshNode* nodes = nullptr;
        const double* values = nullptr;
        unsigned long long valuesRevision = 0;
        std::uint64_t ranges[4] = {};  // the data and shown ranges, bit for bit
        int nodeCount = 0, nI = 0, nJ = 0, inactiveCode = 0;
        bool hybrid = false;
        bool operator==(const CursorExtentKey&) const = default;
    };
    CursorExtent MeasureCursorExtent(bool hybrid) const;
    const CursorExtent& KeptCursorExtent() const;
    // The node the readout's scan chooses (startAtFirst: from the first active node's
    // distance, else from 1e20), found through the mesh's index of its active nodes where
    // the plane draws a mesh's own array: of equally near nodes the index gives the lowest
    // index, as the scan keeps the first. Only where the scan starts from a distance the
    // index does not know (a first node at a non-finite distance, nothing within the
    // index's bound) does the scan answer itself.
    int CursorNode(double x, double y, bool startAtFirst) const;
    mutable CursorExtentKey m_cursorExtentOf;
    mutable CursorExtent m_cursorExtent;
    unsigned long long m_valuesRevision = 0;

    std::unique_ptr<CGLPlotPoints> m_pointMarkers;
    std::unique_ptr<CGLTextSet> m_contourLabels;
    std::unique_ptr<CGLTextSet> m_ijkLabels;
    std::list<std::unique_ptr<CGLHighPointSet>> m_highlightSets;
    std::vector<std::uint8_t> m_nodeMarks;
    std::vector<std::uint8_t> m_elementDiagonal;
    std::vector<int> m_seedMarks;
    std::vector<CWHPolyLine> m_streamlines;
    std::vector<CGLNodeString> m_nodeStrings;
    std::list<std::unique_ptr<CGLPolygonXY>> m_polygons;
    // Strides of the current draw: shading, contours and vectors; mesh lines.
    GridStride m_thinning;
    GridStride m_lineThinning;
    CNodeColourCache m_shadingColours;
};

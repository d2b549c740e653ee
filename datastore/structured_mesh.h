#pragma once
// The mesh of a project: I x J (x K) nodes, node index i + I*j + I*J*k, with the
// quadrilateral cells built from the node types, and the pick state of the last search.
// An unstructured mesh uses the same class with I = 1 and J = the node count; its reader
// fills the elements and the boundary-edge records itself.
//
// Nodes and elements live in contiguous arrays that drawing code may point at; any call
// that replaces an array (Setup, SetNodes, CopyFrom, AllocateElements, BuildElements and
// the grid-line operations) invalidates such pointers.
//
// A mesh set up from an ESRI ASCII grid (the DEM) keeps only the grid: its node array is
// made when first asked for (GetNodes, GetNode, a search), and the first change of the
// mesh lets the grid go, the mesh then being an ordinary one. Its cells are never built.
//
// Index arguments are checked: an index outside the arrays makes the call do nothing.
#include <memory>
#include <string>
#include <vector>

#include "datastore/ascii_grid.h"
#include "datastore/mesh_node.h"
#include "datastore/node_bucket_index.h"

// An edge on the rim of an unstructured mesh.
struct CWHBoundaryEdge {
    int m_first = -1;    // node index
    int m_second = -1;   // node index
    int m_element = -1;  // the element that owns the edge
    int m_loop = -1;     // boundary loop, -1 until the edges are chained
};

class CWHStructuredMesh {
public:
    CWHStructuredMesh() { Revise(); }
    CWHStructuredMesh(const CWHStructuredMesh&) = delete;
    CWHStructuredMesh& operator=(const CWHStructuredMesh&) = delete;

    // Name, id, dimensions and I*J*K nodes at the origin of type 0. Elements are not
    // built. Negative dimensions, or a node count beyond int, set only name and id.
    void Setup(const std::wstring& name, int id, int I, int J, int K);
    // The same for I x J x 1 nodes, taking these over instead of nodes at the origin (a
    // reader's array, so that a large mesh is written once); an array that does not hold
    // I*J nodes is dropped and the nodes are made at the origin.
    void Setup(const std::wstring& name, int id, int I, int J, std::vector<CWHMeshNode>&& nodes);
    // A columns x rows x 1 mesh that holds the grid instead of nodes: node i + j * columns
    // is at (grid.X(i), grid.Y(j)) with the value as its z, of the inactive code where the
    // value is the grid's no-data value (nothing takes an elevation from it), else of the
    // boundary code on the grid's rim and the active code inside. A missing grid, or one
    // whose values are not columns x rows, gives a mesh of no nodes.
    void Setup(const std::wstring& name, int id, std::shared_ptr<const AsciiGrid> grid);
    // The grid the mesh was set up from and still is, else nullptr. The display may share it.
    const std::shared_ptr<const AsciiGrid>& GetGrid() const { return m_grid; }
    void BuildElements();
    // BuildElements whose cells and line lengths are made when first asked for: the node
    // types change at once, and every call that reads the cells or the lengths, or changes
    // the nodes or dimensions, makes them first. For a large grid whose cells nothing may
    // ever read (the DEM).
    void ImplyElements();
    // Type codes, dimensions and nodes of the source (all of its nodes), then
    // BuildElements. Name, id and pick state stay.
    void CopyFrom(const CWHStructuredMesh& source);
    // Replaces the node array by copies of n nodes (the node count becomes n); dimensions
    // and elements stay. A missing array or n below 1 changes nothing.
    void SetNodes(const CWHMeshNode* nodes, int n);
    // n empty elements for a reader to fill; n below 1 changes nothing.
    void AllocateElements(int n);
    // n records with both nodes -1; n below 1 changes nothing.
    void AllocateBoundaryEdges(int n);

    // Nearest of all nodes; the picked element becomes -1, the nearest I and J stay.
    int FindNearestNode(double x, double y);
    // Of the nodes below `limit` whose type is not the inactive code, the nearest to (x, y):
    // the lowest index of equally near ones, -1 when none is nearer (squared) than the
    // bucket index's bound. Nothing of the pick state changes. Within the first layer it
    // answers from an index of that layer's active nodes, made at the first search after a
    // change of the mesh and kept (a moved node is followed), so that a search per pointer
    // move costs what the pointer's neighbourhood holds; a scan otherwise.
    int NearestActiveNode(int limit, double x, double y) const;
    // 1 when a cell holds the point (pick state: nearest node, cell, fractions), else 0
    // (nearest node set, picked element -1, cell and fractions unchanged).
    int LocatePoint(double x, double y);
    void SetPickState(int nearestI, int nearestJ, int nearestNode, int element, int elementI, int elementJ,
                      double fractionI, double fractionJ);

    // Editing. The grid-line operations act on the pick state of the last LocatePoint and
    // keep one layer of nodes (I*J); all but MoveNode end with BuildElements. A pick or a
    // count outside the mesh makes them do nothing.
    void InsertILine();  // at the element I and I fraction; I grows by one
    void DeleteILine();  // the nearest node's I line; I shrinks by one
    void InsertJLine();
    void DeleteJLine();
    void MoveILineTo(double x, double y);
    void MoveJLineTo(double x, double y);
    // The node nearest (x, y) gets the new x and y; elements are not rebuilt.
    void MoveNode(double x, double y, double newX, double newY);
    // n J lines before J line 0 (after the last one), along the mean spacing of the first
    // (last) two lines, the bed rising (falling) by slope per unit of distance.
    void ExtendUpstream(int n, double slope);
    void ExtendDownstream(int n, double slope);
    // Types over the index rectangle, bounds included; the boundary code makes its rim
    // boundary and its inside inactive. Parts of the rectangle outside the mesh are skipped.
    void SetNodeTypeInRange(int i1, int j1, int i2, int j2, int type);
    // An I x J mesh inside the quadrilateral of xs[0..3], ys[0..3]; nothing happens for a
    // missing array or I or J below 3.
    void GenerateBetweenLines(const double* xs, const double* ys, int I, int J);
    // The z of every node of the target from this axis-aligned raster mesh (x growing
    // along I, y falling along J).
    void InterpolateElevationsOnto(CWHStructuredMesh* target) const;
    // The z of each listed node of the target from this raster's points with data on the
    // nearest ring of cells around the node's cell that holds any (ring 0 the cell's own
    // corners), weighted by 1 / distance as above; a node with no data anywhere keeps its
    // z. The number of nodes given a z.
    int InterpolateNearestRingOnto(CWHStructuredMesh& target, const std::vector<int>& nodes) const;

    // Identity.
    std::wstring GetName() const { return m_name; }
    int GetId() const { return m_id; }
    void SetName(const std::wstring& name) { m_name = name; }
    void SetId(int id) { m_id = id; }

    // Type codes: every node-type comparison is made against these.
    int GetActiveCode() const { return m_activeCode; }
    int GetInactiveCode() const { return m_inactiveCode; }
    int GetBoundaryCode() const { return m_boundaryCode; }

    // Dimensions. SetDimensions changes I and J only (the undo of an extension restores
    // them before SetNodes); operations that need I*J nodes do nothing while the node
    // array is shorter.
    int GetI() const { return m_I; }
    int GetJ() const { return m_J; }
    int GetK() const { return m_K; }
    void SetDimensions(int I, int J);

    // Nodes.
    int GetNodeCount() const
    {
        return static_cast<int>(m_grid ? m_grid->Count() : m_nodes.size());
    }
    const CWHMeshNode* GetNodes() const
    {
        MakeGridNodes();
        return m_nodes.data();
    }
    const CWHMeshNode* GetNode(int k) const
    {
        MakeGridNodes();
        return ValidNode(k) ? &m_nodes[static_cast<std::size_t>(k)] : nullptr;
    }
    const CWHMeshNode* GetNode(int i, int j) const;
    // Whether the node is in the mesh and of its boundary code.
    bool IsBoundaryNode(int k) const
    {
        const CWHMeshNode* node = GetNode(k);
        return node && node->m_type == m_boundaryCode;
    }
    bool IsBoundaryNode(int i, int j) const
    {
        const CWHMeshNode* node = GetNode(i, j);
        return node && node->m_type == m_boundaryCode;
    }
    void SetNode(int k, double x, double y, double z, int type);
    void SetNode(int k, const CWHMeshNode& node);
    void SetNodeXY(int k, double x, double y);
    void SetNodeZ(int k, double z);
    void SetNodeType(int k, int type);
    // A number that changes with every change of the nodes, their types, the dimensions or
    // the cells (any call that may change them), and that no other state of this or any
    // other mesh of the process ever had: what is derived from the mesh and kept (the view's
    // boundary lines, its search index) is made again when it differs.
    unsigned long long Revision() const { return m_revision; }
    // Direct write access to the whole node array. The nearest-node searches then scan
    // linearly until NodesChanged is called (after which the pointer must not be written
    // through any more) or the array is replaced.
    CWHMeshNode* GetNodesForWrite();
    void NodesChanged();
    // The nodes before the last grid-line operation.
    const std::vector<CWHMeshNode>& GetWorkingCopy() const { return m_workingCopy; }
    void DropWorkingCopy() { std::vector<CWHMeshNode>().swap(m_workingCopy); }

    // Elements.
    int GetElementCount() const
    {
        Realize();
        return static_cast<int>(m_elements.size());
    }
    const CWHMeshElement* GetElements() const
    {
        Realize();
        return m_elements.data();
    }
    const CWHMeshElement* GetElement(int k) const
    {
        Realize();
        return k >= 0 && k < GetElementCount() ? &m_elements[static_cast<std::size_t>(k)] : nullptr;
    }
    // For readers that fill the elements; nullptr for an index outside the array.
    CWHMeshElement* GetElementForWrite(int k);

    // Boundary edges of an unstructured mesh.
    int GetBoundaryEdgeCount() const { return static_cast<int>(m_boundaryEdges.size()); }
    int GetBoundaryLoopCount() const { return m_boundaryLoopCount; }
    const CWHBoundaryEdge* GetBoundaryEdge(int k) const
    {
        return k >= 0 && k < GetBoundaryEdgeCount() ? &m_boundaryEdges[static_cast<std::size_t>(k)] : nullptr;
    }
    CWHBoundaryEdge* GetBoundaryEdgeForWrite(int k)
    {
        return k >= 0 && k < GetBoundaryEdgeCount() ? &m_boundaryEdges[static_cast<std::size_t>(k)] : nullptr;
    }
    // Grows (new records as AllocateBoundaryEdges makes them) or shrinks the table; the
    // edge step of the unstructured reader may need more room than it first asked for.
    void SetBoundaryEdgeCount(int n);
    void SetBoundaryLoopCount(int n) { m_boundaryLoopCount = n; }

    // Pick state.
    int GetNearestI() const { return m_nearestI; }
    int GetNearestJ() const { return m_nearestJ; }
    int GetNearestNode() const { return m_nearestNode; }
    int GetPickedElement() const { return m_pickedElement; }
    int GetElementI() const { return m_elementI; }
    int GetElementJ() const { return m_elementJ; }
    double GetFractionI() const { return m_fractionI; }
    double GetFractionJ() const { return m_fractionJ; }

    // Lengths of the longest lines of constant I and of constant J, of the nodes as they are
    // now. Only a plot along the lines reads them: they are measured at the first reading
    // after the nodes or the dimensions change, not at every build of the cells.
    double GetLongestILineLength() const
    {
        MeasureLines();
        return m_longestILine;
    }
    double GetLongestJLineLength() const
    {
        MeasureLines();
        return m_longestJLine;
    }

private:
    // The cells of an implied build, made before anything reads or changes what they
    // depend on.
    void Realize() const
    {
        if (m_elementsImplied)
            MakeImpliedElements();
    }
    // The same before a change: a grid mesh first becomes an ordinary one.
    void Realize()
    {
        LeaveGrid();
        static_cast<const CWHStructuredMesh*>(this)->Realize();
    }
    // The node array of a grid mesh, made from the grid once.
    void MakeGridNodes() const
    {
        if (m_grid && m_nodes.empty())
            MakeNodesFromGrid();
    }
    void MakeNodesFromGrid() const;
    // Node i + j * I of the grid, made from its value.
    CWHMeshNode GridNode(int i, int j) const;
    void LeaveGrid()
    {
        MakeGridNodes();
        m_grid.reset();
        Revise();
    }
    void Revise();
    void MakeImpliedElements() const;
    // The two steps of BuildElements.
    void MarkBoundaryNodes();
    void BuildCells() const;
    bool ValidNode(long long k) const { return k >= 0 && k < static_cast<long long>(m_nodes.size()); }
    // Number of nodes of the first layer when the array holds them all, else 0.
    int LayerNodeCount() const;
    void ReplaceNodes(std::vector<CWHMeshNode> nodes);
    void NodePositionsChanged();
    // Node k moved from (oldX, oldY) by the change that made the revision after `revisionBefore`.
    void NodeMovedFrom(int k, double oldX, double oldY, unsigned long long revisionBefore);
    int NearestOf(int limit, double x, double y);
    bool CellHolds(const CWHMeshElement& element, double x, double y) const;
    void CellFractions(const CWHMeshElement& element, double x, double y);
    // Moves the first layer into the working copy and returns it, or nullptr (nothing
    // moved) when the node array does not hold I*J nodes.
    const std::vector<CWHMeshNode>* TakeWorkingCopy();
    // Interior nodes of boundary code on J line j become active.
    void ActivateInteriorBoundary(int j);
    int InsertedType(const std::vector<CWHMeshNode>& old, int left, int right, int before1, int after1,
                     int before2, int after2) const;

    int m_id = -1;
    unsigned long long m_revision = 0;
    std::wstring m_name = L"InitialMesh";
    int m_activeCode = 0;
    int m_inactiveCode = kInactiveNodeType;
    int m_boundaryCode = -20000;
    int m_I = 0, m_J = 0, m_K = 0;
    // Made from m_grid on demand while there is one.
    mutable std::vector<CWHMeshNode> m_nodes;
    std::shared_ptr<const AsciiGrid> m_grid;
    mutable std::vector<CWHMeshElement> m_elements;
    std::vector<CWHMeshNode> m_workingCopy;

    int m_nearestI = 0, m_nearestJ = 0, m_nearestNode = 0;
    int m_pickedElement = 0;
    int m_elementI = 0, m_elementJ = 0;
    double m_fractionI = 0, m_fractionJ = 0;

    bool m_nearestFound = false;  // whether the last search found a node at all

    // Measured by MeasureLines while m_linesMeasured; any change of the nodes or the
    // dimensions clears it.
    void MeasureLines() const;
    mutable double m_longestILine = 0, m_longestJLine = 0;
    mutable bool m_linesMeasured = false;

    int m_boundaryLoopCount = 0;
    std::vector<CWHBoundaryEdge> m_boundaryEdges;

    // Search acceleration; it never changes a search's result.
    enum class IndexState { Stale, Valid, Off };
    IndexState m_indexState = IndexState::Stale;
    CWHNodeBucketIndex m_index;
    // The first layer's active nodes, indexed for NearestActiveNode at the revision and
    // node array named beside it (revision 0: none).
    mutable CWHNodeBucketIndex m_activeIndex;
    mutable unsigned long long m_activeIndexRevision = 0;
    mutable const CWHMeshNode* m_activeIndexNodes = nullptr;
    // True while the elements are exactly those BuildElements makes for the current I,
    // so the cells near a node can be found by their first node without a scan.
    mutable bool m_elementsInBuildOrder = false;
    mutable bool m_elementsImplied = false;
};

#pragma once
// Named sets of highlighted points of a mesh plane (monitor points, the probed node, the
// vertices of a profile or a distance, the ends of a boundary string) and the point file
// that holds a set's grid positions (the monitor-point file ".mon" is one).
#include <list>
#include <memory>
#include <string>

class CGLHighlightPoint {
public:
    CGLHighlightPoint() = default;
    virtual ~CGLHighlightPoint() = default;

    void SetPosition(const double& x, const double& y, const double& z)
    {
        m_x = x;
        m_y = y;
        m_z = z;
    }
    void SetX(const double& x) { m_x = x; }
    void SetY(const double& y) { m_y = y; }
    void SetZ(const double& z) { m_z = z; }
    void SetIJK(const int& i, const int& j, const int& k)
    {
        m_i = i;
        m_j = j;
        m_k = k;
    }
    void SetNodeId(const int& id) { m_nodeId = id; }
    void SetSubdivisions(const int& n) { m_subdivisions = n; }
    void SetIndex(const int& index) { m_index = index; }
    void SetName(const std::wstring& name) { m_name = name; }
    std::wstring GetText() const { return m_name; }

    double m_x = 0, m_y = 0, m_z = 0;  // drawing position (world less the world origin)
    int m_i = 0, m_j = 0, m_k = 0;     // 1-based grid indices
    int m_nodeId = 0;                  // 1-based node number
    int m_subdivisions = 0;
    std::wstring m_name;
    int m_index = -1;
};

class CGLHighPointSet {
public:
    CGLHighPointSet() = default;
    virtual ~CGLHighPointSet() = default;

    void RemoveAll();
    // Adds a grid point at the head unless an equal one exists, which then moves to the head.
    void AddPoint(const int& i, const int& j, const int& k, const int& nodeId);
    int MovePointToFront(const int& i, const int& j, const int& k, const int& nodeId);
    CGLHighlightPoint* FindPoint(const int& i, const int& j, const int& k, const int& nodeId);
    int RemovePoint(const int& i, const int& j, const int& k, const int& nodeId);

    // Adds a named point unless the head point has the name or the index; the head point
    // then carries both.
    void AddNamedPoint(const std::wstring& name, const int& index);
    // A point with this exact name and this index, moved to the head.
    int MoveNamedPointToFront(const std::wstring& name, const int& index);
    CGLHighlightPoint* FindNamedPoint(const std::wstring& name, const int& index);

    // Writes the count, then I TAB J per point from the head, lines ending in CR LF. False
    // when the file could not be written (an existing file is then left as it was), with
    // the system's reason in `reason` (optional).
    bool Save(const std::wstring& path, std::string* reason = nullptr) const;
    // Adds the points of a point file (node id (J - 1) nI + I, K = 1) for a mesh of nI x nJ
    // nodes; pairs outside the mesh are skipped and reading stops at the first value that
    // cannot be read. nJ 0 leaves J unbounded above. Nothing happens when the file cannot
    // be opened.
    void Load(const std::wstring& path, const int& nI, int nJ = 0);

    // Points at their stored positions, black, when visible.
    void DrawPoints();
    // Points and the segments joining them in list order, whether visible or not.
    void DrawPolyline();

    std::wstring GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    CGLHighlightPoint* Head() { return m_points.empty() ? nullptr : m_points.front().get(); }
    const std::list<std::unique_ptr<CGLHighlightPoint>>& Points() const { return m_points; }

    int m_count = 0;
    int m_visible = 1;
    std::wstring m_name;

private:
    template <class Match>
    CGLHighlightPoint* ToFront(Match match);

    std::list<std::unique_ptr<CGLHighlightPoint>> m_points;
};

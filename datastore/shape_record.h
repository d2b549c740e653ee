#pragma once
// One shape of an imported or exported shapefile layer: its geometry in the terms of the
// shapefile format and the attributes it is drawn with. Colours are 0x00BBGGRR.

#include <vector>

class CSHPObject {
public:
    CSHPObject() = default;
    CSHPObject(const CSHPObject&) = default;
    CSHPObject& operator=(const CSHPObject&) = default;
    CSHPObject(CSHPObject&&) noexcept = default;
    CSHPObject& operator=(CSHPObject&&) noexcept = default;
    virtual ~CSHPObject() = default;

    // n part entries (0); n <= 0 changes nothing.
    void SetPartCount(int n);
    // n vertices at 0 in all four arrays; n <= 0 changes nothing.
    void AllocateVertices(int n);
    // Type, id, the attributes from m_layer to m_selected, parts, vertices and bounds;
    // not the marker type or the point scale.
    void CopyFrom(const CSHPObject& other);

    int m_shapeType = 0;
    int m_shapeId = -1;
    // m_partCount and m_vertexCount are the lengths SetPartCount and AllocateVertices
    // gave the arrays.
    int m_partCount = 0;
    std::vector<int> m_partStart;
    std::vector<int> m_partType;
    int m_vertexCount = 0;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_z;
    std::vector<double> m_m;
    double m_xMin = 0.0;
    double m_yMin = 0.0;
    double m_zMin = 0.0;
    double m_mMin = 0.0;
    double m_xMax = 0.0;
    double m_yMax = 0.0;
    double m_zMax = 0.0;
    double m_mMax = 0.0;
    int m_layer = -1;
    int m_visible = 1;
    int m_pointColour = 0;
    int m_lineColour = 0;
    int m_fillColour = 0xC800FF;
    int m_lineWidth = 2;
    int m_filled = 1;
    int m_selected = 0;
    int m_markerType = -1;
    double m_pointScale = 1.0;
};

// The shape kinds by shapefile type code; other codes (0, null shapes) have no kind.
inline bool IsPolygonShape(int type) { return type == 5 || type == 15 || type == 25 || type == 31; }
inline bool IsLineShape(int type) { return type == 3 || type == 13 || type == 23; }
// Points and multipoints.
inline bool IsPointShape(int type)
{
    return type == 1 || type == 11 || type == 21 || type == 8 || type == 18 || type == 28;
}

/*
 * Gives a shape's part and vertex arrays their lengths and copies one shape into another. CopyFrom
 * sizes the target through SetPartCount and AllocateVertices, then fills the zeroed arrays from
 * the source with CopyPrefix.
 */
#include "datastore/shape_record.h"

#include <algorithm>

void CSHPObject::SetPartCount(int n)
{
    if (n <= 0)
        return;
    m_partCount = n;
    m_partStart.assign(static_cast<std::size_t>(n), 0);
    m_partType.assign(static_cast<std::size_t>(n), 0);
}

void CSHPObject::AllocateVertices(int n)
{
    if (n <= 0)
        return;
    m_vertexCount = n;
    for (std::vector<double>* a : {&m_x, &m_y, &m_z, &m_m})
        a->assign(static_cast<std::size_t>(n), 0.0);
}

namespace {

// Copies what the source holds of its first `count` entries; the rest stay 0.
template <class T>
void CopyPrefix(const std::vector<T>& from, std::vector<T>& to)
{
    // The arrays are public and may be shorter than their count: with a count of 5 and 3 values in
    // m_z, 3 are copied and the last 2 stay 0.
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

} // namespace

void CSHPObject::CopyFrom(const CSHPObject& other)
{
    // Without this, a self-copy would zero its own source arrays before reading them.
    if (&other == this)
        return;
    m_shapeType = other.m_shapeType;
    m_shapeId = other.m_shapeId;
    m_layer = other.m_layer;
    m_visible = other.m_visible;
    m_pointColour = other.m_pointColour;
    m_lineColour = other.m_lineColour;
    m_fillColour = other.m_fillColour;
    m_lineWidth = other.m_lineWidth;
    m_filled = other.m_filled;
    m_selected = other.m_selected;

    // Sizing comes first because CopyPrefix never lengthens its target.
    SetPartCount(other.m_partCount);
    if (other.m_partCount > 0) {
        CopyPrefix(other.m_partStart, m_partStart);
        CopyPrefix(other.m_partType, m_partType);
    }
    AllocateVertices(other.m_vertexCount);
    if (other.m_vertexCount > 0) {
        CopyPrefix(other.m_x, m_x);
        CopyPrefix(other.m_y, m_y);
        CopyPrefix(other.m_z, m_z);
        CopyPrefix(other.m_m, m_m);
    }
    m_xMin = other.m_xMin;
    m_yMin = other.m_yMin;
    m_zMin = other.m_zMin;
    m_mMin = other.m_mMin;
    m_xMax = other.m_xMax;
    m_yMax = other.m_yMax;
    m_zMax = other.m_zMax;
    m_mMax = other.m_mMax;
}

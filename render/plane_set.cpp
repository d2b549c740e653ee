#include "render/plane_set.h"

#include <memory>

// A plane renames itself when it is initialised, so a lookup that misses re-reads the
// planes' names and indices before it gives up.
CGLStructuredMeshPlane* CGLPlaneSet::AddPlane(const std::wstring& name, const int& index)
{
    m_planes.RebuildIndex();
    auto plane = std::make_unique<CGLStructuredMeshPlane>();
    plane->SetName(name);
    plane->SetIndex(index);
    return m_planes.Add(std::move(plane));
}

void CGLPlaneSet::DeletePlane(const std::wstring& name)
{
    if (CGLStructuredMeshPlane* plane = FindPlane(name))
        m_planes.Remove(plane);
}

CGLStructuredMeshPlane* CGLPlaneSet::FindPlane(const std::wstring& name)
{
    if (CGLStructuredMeshPlane* plane = m_planes.Find(name))
        return plane;
    m_planes.RebuildIndex();
    return m_planes.Find(name);
}

CGLStructuredMeshPlane* CGLPlaneSet::FindPlaneByIndex(const int& index)
{
    if (CGLStructuredMeshPlane* plane = m_planes.FindById(index))
        return plane;
    m_planes.RebuildIndex();
    return m_planes.FindById(index);
}

#pragma once
// A named, indexed set of mesh planes: added at the head, an add refused when both its name
// and its index are taken already, every plane found by name or index moved to the head.
#include <string>

#include "datastore/keyed_list.h"
#include "render/mesh_plane.h"

class CGLPlaneSet {
public:
    CGLPlaneSet() = default;
    virtual ~CGLPlaneSet() = default;
    CGLPlaneSet(const CGLPlaneSet&) = delete;
    CGLPlaneSet& operator=(const CGLPlaneSet&) = delete;

    // The new plane, or null when refused.
    CGLStructuredMeshPlane* AddPlane(const std::wstring& name, const int& index);
    void DeletePlane(const std::wstring& name);
    CGLStructuredMeshPlane* FindPlane(const std::wstring& name);
    int MovePlaneToFront(const std::wstring& name) { return FindPlane(name) ? 1 : 0; }
    CGLStructuredMeshPlane* GetFirstPlane() { return m_planes.Head(); }
    int MovePlaneToFrontByIndex(const int& index) { return FindPlaneByIndex(index) ? 1 : 0; }
    CGLStructuredMeshPlane* FindPlaneByIndex(const int& index);

    std::wstring GetName() const { return m_name; }
    int GetId() const { return m_index; }
    int PlaneCount() const { return m_planes.Count(); }
    KeyedList<CGLStructuredMeshPlane>& Planes() { return m_planes; }

    std::wstring m_name;
    int m_index = -1;

private:
    KeyedList<CGLStructuredMeshPlane> m_planes;
};

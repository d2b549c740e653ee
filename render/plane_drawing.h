#pragma once
// What the mesh-plane passes read of the shared state, with the defaults of a scene
// without one.
#include "datastore/global_data.h"

namespace plane_drawing {

inline int ModelKind() { return g_pGlobalData ? g_pGlobalData->m_modelKind : 0; }
inline double OriginX() { return g_pGlobalData ? g_pGlobalData->m_originX : 0.0; }
inline double OriginY() { return g_pGlobalData ? g_pGlobalData->m_originY : 0.0; }
inline double OriginZ() { return g_pGlobalData ? g_pGlobalData->m_originZ : 0.0; }
inline double MinDepth() { return g_pGlobalData ? g_pGlobalData->m_minDepth : 0.04; }
inline double SceneZMin() { return g_pGlobalData ? g_pGlobalData->m_extentZMin : 0.0; }
inline double SceneZMax() { return g_pGlobalData ? g_pGlobalData->m_extentZMax : 0.0; }
inline double SceneZSpan() { return SceneZMax() - SceneZMin(); }
// 1 when the scene is taller (y) than wide (x): the water textures turn with it.
inline int SceneIsTall()
{
    if (!g_pGlobalData)
        return 0;
    return (g_pGlobalData->m_extentYMax - g_pGlobalData->m_extentYMin) >
                   (g_pGlobalData->m_extentXMax - g_pGlobalData->m_extentXMin)
               ? 1
               : 0;
}
inline unsigned TextureName(int slot)
{
    return g_pGlobalData && slot >= 0 && slot < 10 ? g_pGlobalData->m_textureNames[static_cast<unsigned>(slot)] : 0u;
}

}  // namespace plane_drawing

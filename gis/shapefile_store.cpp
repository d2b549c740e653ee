/*
 * Copies shapelib records into the program's own shape objects, and opens, creates and closes the
 * .shp and .dbf handles of a store. Opening or creating first closes the handle about to be
 * replaced, so a store holds at most one shapefile and one table. Each open passes a hook table
 * made for that call, which sends the file work to the file system in force on the thread.
 */
#include "gis/shapefile_store.h"

#include <algorithm>

#include "gis/shapelib_files.h"
#include "platform/number_format.h"

namespace {

std::string FilePath(const std::wstring& stem, const char* extension)
{
    // The extension is always given: shapelib cuts what follows the last dot of the name,
    // which would be part of a stem like "survey.2024".
    return orva::Narrow(stem) + extension;
}

// Never grows the target: it copies no more than to.size() items, so the vector needs its size
// beforehand. A null source or a count of zero or less leaves the target as it was.
template <class T>
void CopyArray(const T* from, int n, std::vector<T>& to)
{
    if (from && n > 0)
        std::copy_n(from, std::min<std::size_t>(static_cast<std::size_t>(n), to.size()), to.begin());
}

}

CSHPObject ShapeFromShapelib(const SHPObject& object)
{
    CSHPObject shape;
    shape.m_shapeType = object.nSHPType;
    shape.m_shapeId = object.nShapeId;
    // The counts are set before the copies that depend on them, since CopyArray fills only what is
    // already there.
    shape.SetPartCount(object.nParts);
    CopyArray(object.panPartStart, object.nParts, shape.m_partStart);
    CopyArray(object.panPartType, object.nParts, shape.m_partType);
    shape.AllocateVertices(object.nVertices);
    CopyArray(object.padfX, object.nVertices, shape.m_x);
    CopyArray(object.padfY, object.nVertices, shape.m_y);
    CopyArray(object.padfZ, object.nVertices, shape.m_z);
    CopyArray(object.padfM, object.nVertices, shape.m_m);
    shape.m_xMin = object.dfXMin;
    shape.m_yMin = object.dfYMin;
    shape.m_zMin = object.dfZMin;
    shape.m_mMin = object.dfMMin;
    shape.m_xMax = object.dfXMax;
    shape.m_yMax = object.dfYMax;
    shape.m_zMax = object.dfZMax;
    shape.m_mMax = object.dfMMax;
    return shape;
}

CSHPShapeLib::~CSHPShapeLib()
{
    Close();
}

bool CSHPShapeLib::Load(const std::wstring& stem)
{
    Close();
    m_objects.clear();
    m_objectCount = 0;
    m_skippedShapes = 0;
    m_recordCount = 0;
    gis::ShapelibErrorLog errors;
    SAHooks hooks = gis::ShapelibHooks();
    m_shapeFile = SHPOpenLL(FilePath(stem, ".shp").c_str(), "rb", &hooks);
    m_table = DBFOpenLL(FilePath(stem, ".dbf").c_str(), "rb", &hooks);
    // One file without the other counts as a failure, and Close then releases whichever did open.
    if (!m_shapeFile || !m_table) {
        Close();
        return false;
    }
    int entities = 0, type = 0;
    SHPGetInfo(m_shapeFile, &entities, &type, nullptr, nullptr);
    m_recordCount = std::max(entities, 0);
    // The count was checked against the index file by shapelib; the array grows only by
    // the records actually read.
    m_objects.reserve(static_cast<std::size_t>(std::min(m_recordCount, 1 << 16)));
    for (int k = 0; k < m_recordCount; ++k) {
        SHPObject* object = SHPReadObject(m_shapeFile, k);
        if (!object) {
            // A skipped record shifts the later ones: if record 2 cannot be read, record 3 lands
            // at index 2 of m_objects. The index is therefore not the record number once this
            // count is above zero.
            ++m_skippedShapes;
            continue;
        }
        m_objects.push_back(ShapeFromShapelib(*object));
        // The shape holds its own copies by now, so the shapelib object can be freed.
        SHPDestroyObject(object);
    }
    m_objectCount = static_cast<int>(m_objects.size());
    return true;
}

bool CSHPShapeLib::CreateShapefile(const std::wstring& stem, int shapeType)
{
    CloseShapefile();
    SAHooks hooks = gis::ShapelibHooks();
    m_shapeFile = SHPCreateLL(FilePath(stem, ".shp").c_str(), shapeType, &hooks);
    return m_shapeFile != nullptr;
}

bool CSHPShapeLib::CreateTable(const std::wstring& stem)
{
    CloseTable();
    SAHooks hooks = gis::ShapelibHooks();
    // The code page DBFCreate gives a table.
    m_table = DBFCreateLL(FilePath(stem, ".dbf").c_str(), "LDID/87", &hooks);
    return m_table != nullptr;
}

bool CSHPShapeLib::OpenTableForUpdate(const std::wstring& stem)
{
    CloseTable();
    SAHooks hooks = gis::ShapelibHooks();
    m_table = DBFOpenLL(FilePath(stem, ".dbf").c_str(), "r+b", &hooks);
    return m_table != nullptr;
}

void CSHPShapeLib::CloseShapefile()
{
    if (m_shapeFile)
        SHPClose(m_shapeFile);
    // Nulling the handle makes a second close harmless, as when the destructor runs after an
    // explicit Close.
    m_shapeFile = nullptr;
}

void CSHPShapeLib::CloseTable()
{
    if (m_table)
        DBFClose(m_table);
    m_table = nullptr;
}

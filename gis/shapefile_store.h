#pragma once
// The shapefile store: the open shapefile and dBase handles of one shapefile set and the
// shapes read from it. The main view keeps one for the empty point shapefile; every import
// and export makes its own. Files are reached through the shapelib hooks of
// gis/shapelib_files.h, so the file system in force decides where they are read and written.
#include <shapefil.h>

#include <string>
#include <vector>

#include "datastore/shape_record.h"

class CSHPShapeLib {
public:
    CSHPShapeLib() = default;
    // Closes the handles that are still open.
    virtual ~CSHPShapeLib();
    CSHPShapeLib(const CSHPShapeLib&) = delete;
    CSHPShapeLib& operator=(const CSHPShapeLib&) = delete;

    // Opens stem + ".shp"/".shx" and stem + ".dbf" read-only and reads every shape with its
    // type, id, parts, vertices and bounds, the display attributes at their defaults. A
    // record shapelib cannot read is left out and counted (SkippedShapes). False when the
    // shapefile or the table cannot be opened; the handles stay open otherwise.
    bool Load(const std::wstring& stem);
    int SkippedShapes() const { return m_skippedShapes; }
    // The entity count of the shapefile header.
    int RecordCount() const { return m_recordCount; }

    // stem + ".shp"/".shx" made empty with the shape type; false when they cannot be made.
    bool CreateShapefile(const std::wstring& stem, int shapeType);
    // stem + ".dbf" made with no fields (and open); reopened for update ("r+b").
    bool CreateTable(const std::wstring& stem);
    bool OpenTableForUpdate(const std::wstring& stem);
    void CloseShapefile();
    void CloseTable();
    void Close()
    {
        CloseShapefile();
        CloseTable();
    }

    SHPHandle m_shapeFile = nullptr;
    DBFHandle m_table = nullptr;
    std::vector<CSHPObject> m_objects;
    int m_objectCount = 0;

private:
    int m_skippedShapes = 0;
    int m_recordCount = 0;
};

// The store's shape of a record shapelib read.
CSHPObject ShapeFromShapelib(const SHPObject& object);

#pragma once
// What the shapefile export writes besides the geometry: dBase column names and values,
// the velocity arrows, the empty point shapefile, and the message of a set that cannot be
// written. CFFOrva2d_eem::ExportShapefiles (shapefile_export.cpp) uses them.
#include <array>
#include <string>
#include <vector>

class CGlobalData;
class CSHPShapeLib;
class CWHStructuredMesh;

namespace gis {

// The update rule of the mesh exports of the File menu: something loaded, and not the 3D kind.
bool ShapefileExportEnabled(const CGlobalData& global);

// dBase column names: each cut to its first ten characters and, when a column before it
// already has that name (case and trailing blanks aside, as table readers compare them),
// shortened further and numbered ("Dissolve_1", "Dissolve_2", ...).
std::vector<std::string> DbaseColumnNames(const std::vector<std::wstring>& names);

// A numeric dBase field of `width` characters: the value with `decimals` decimals, right
// aligned; a value that is not finite or does not fit is written as the null value
// (the field filled with '*').
void FormatDbaseNumber(char* field, int width, int decimals, double value);
void FormatDbaseNull(char* field, int width);

// The arrow of a velocity (u, v) at a base point, as the export draws it with lines.
struct ArrowScaling {
    int scaleToVelocity = 1;  // 1: length by speed / mean speed; 0: every arrow one length
    double cellLength = 1.0;
    double meanSpeed = 1.0;
    double scaleFactor = 0.5;
};
struct Point2 {
    double x = 0, y = 0;
};
// The tip and the four other ends of the five pieces that start at the tip: the head's
// foot twice, the two barbs and the base. False when the arrow has no length to scale by
// (speed at most 1e-15, or a mean speed that is not positive while scaling by it).
bool ArrowPieces(double x, double y, double u, double v, const ArrowScaling& scaling, Point2& tip,
                 std::array<Point2, 5>& ends);

// The sets of the export, each written beside an older set of its stem and moved over it
// only when all three files were written; false, told, when they cannot be.
// "_GEO": every cell of the cell list as a polygon closed by its first corner, with its
// 1-based corner nodes.
bool WriteMeshCellsSet(const std::wstring& stem, const CWHStructuredMesh& mesh);
// "_BND": per cell its first edge (corners 1-2, 2-3, 3-4, 4-1) between two boundary nodes.
bool WriteBoundaryEdgesSet(const std::wstring& stem, const CWHStructuredMesh& mesh);
// "_FIELD": a measured point per node of the first `nodeCount` that is not inactive nor
// (with a depth) of negative depth; the measure is the first variable (the node's z when
// it has no values); a variable without values holds nulls.
bool WriteNodeFieldsSet(const std::wstring& stem, const CWHStructuredMesh& mesh, int nodeCount,
                        const std::vector<std::wstring>& names, const std::vector<const double*>& values,
                        const double* depth);
// "_VEL": the arrow of every active node on the I and J steps with a speed, five pieces
// each, with u, v and the speed (computed without `speed`). No arrow without u or v.
bool WriteVelocityArrowsSet(const std::wstring& stem, const CWHStructuredMesh& mesh, int I, int J, const double* u,
                            const double* v, const double* speed, const ArrowScaling& scaling, int iStep, int jStep);

// An empty point shapefile at `path` (its extension replaced by ".shp", ".shx" and ".dbf"):
// 100-byte ".shp" and ".shx", a table without fields. Written beside the old files, which
// it replaces only when all three were made; false, told, when they cannot be.
bool WriteEmptyPointShapefile(CSHPShapeLib& store, const std::wstring& path);

// "The shape file <path> cannot be written." (caption "ORVA_GUI-File Save Error"), with the
// file that failed and the system's reason on a second line when they are known.
void TellShapefileNotWritten(const std::wstring& shpPath, const std::string& failedPath, const std::string& reason);

}

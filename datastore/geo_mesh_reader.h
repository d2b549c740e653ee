#pragma once
// The mesh file ".geo" and its vertical-level file ".fuz" as parsed from disk, checked
// completely before the case in memory is replaced: CFFOrva2d_eem::ReadGeoMesh builds
// the case from these only once a whole file has been read without fault.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "datastore/case_side_support.h"
#include "datastore/mesh_node.h"
#include "datastore/parse_progress.h"
#include "datastore/unstructured_mesh.h"

// More layers than any vertical distribution uses; the levels are sized from it, so a 3D
// case holds at most this many plus one levels.
inline constexpr int kMaxMeshLayers = 10000;

// The least and greatest values of a mesh file's nodes, met as they are read: the columns
// over every node, x, y and bed over the nodes that are not inactive (the extent); and
// whether there are inactive nodes at all.
struct GeoMeshSpans {
    ValueSpan waterSurface, bed, roughness;
    ValueSpan x, y, z;
    bool anyInactive = false;  // whether any node read has the inactive type
};

struct GeoMeshFile {
    // 2 two-dimensional, 3 three-dimensional, 4 unstructured, 5 geo-referenced.
    int layout = 2;
    int ni = 0;
    int nj = 0;           // for the unstructured layout ni = 1 and nj = the node count
    int layers = 0;       // the third header value of the 3D layout
    int elementKind = 0;  // unstructured: -1 triangles, -2 quadrilaterals, -3 mixed
    // Per node, in file order: x, y, bed elevation as z, type.
    std::vector<CWHMeshNode> nodes;
    std::vector<double> waterSurface;
    std::vector<double> roughness;
    // The bed elevations (the nodes' z) again, twice: the case's bed field and its initial
    // copy, written by the parse beside the nodes rather than copied from them afterwards.
    std::vector<double> bed;
    std::vector<double> initialBed;
    std::vector<double> longitude;  // geo-referenced layout only
    std::vector<double> latitude;
    std::vector<GeoMeshElement> elements;
    GeoMeshSpans spans;

    int NodeCount() const { return static_cast<int>(nodes.size()); }
};

// Parses a whole mesh file. False, with a one-line reason in `error` (naming the line
// where the file went wrong), when the header is not that of a mesh, a count cannot be
// met by a file of this size, a value does not parse or an element names a node that
// does not exist. `mesh` is only complete when true is returned. Progress: J steps, one per
// row of nodes; for the unstructured layout node count + element count steps, one per
// 100 nodes.
// A structured mesh of `nodesReadInPieces` nodes or more has its node lines read by several
// threads, each a piece of the lines (the program's files from kGeoNodesReadInPieces on; the
// fuzz target takes the threaded read with small meshes).
inline constexpr std::size_t kGeoNodesReadInPieces = std::size_t(1) << 16;
bool ParseGeoMeshFile(std::string_view text, GeoMeshFile& mesh, std::wstring& error,
                      const ParseProgress& progress = {}, std::size_t nodesReadInPieces = kGeoNodesReadInPieces);
// Reads and parses the file at a UTF-8 path; the file's text is released before return.
bool ReadGeoMeshFile(const std::string& path, GeoMeshFile& mesh, std::wstring& error);
// The same, reporting a file that cannot be opened or parsed in a message that names
// `path` and the line at fault.
bool ReadGeoMeshFileReported(const std::wstring& path, GeoMeshFile& mesh, const ParseProgress& progress = {});

// A mesh file parsed by a whole-file check (the document's open) handed on to the case
// load that follows, so that a large file is parsed once. CFFOrva2d_eem::ReadGeoMesh takes
// it only for a file of the same bytes as the checked one (that file unchanged, or the copy
// a case folder received of it); any load drops it, and so does DropCheckedGeoMesh.
void HoldCheckedGeoMesh(const std::wstring& path, GeoMeshFile&& mesh);
// True, with the held parse moved into `mesh`, when `path` holds the bytes it was parsed
// from; the held parse is dropped either way.
bool TakeCheckedGeoMesh(const std::wstring& path, GeoMeshFile& mesh);
void DropCheckedGeoMesh();

// The per-node level blocks of a ".fuz" file: one block for each node that is not
// inactive, in node order.
struct LevelFile {
    int levelCount = 0;
    std::vector<int> nodeNumbers;     // per block, 1-based as written
    std::vector<int> bedLevelCounts;  // per block
    std::vector<double> levels;       // levelCount per block, bottom first
};

// Parses `blockCount` blocks of `levelCount` levels each; false with a reason when the
// file holds fewer or a value does not parse. Text after the last block is ignored. A
// negative `blockCount` takes every block of the file, which must hold whole blocks. A
// bed-level count outside 1..levelCount is refused with its line.
bool ParseLevelFile(std::string_view text, int blockCount, int levelCount, LevelFile& levels, std::wstring& error);

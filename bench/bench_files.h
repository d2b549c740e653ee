#pragma once
// The large files of the benchmarks, written once per run into a temporary folder that is
// removed at exit: the mesh file of a 1000 x 1000 two-dimensional case (about 70 MB) and a
// 4000 x 4000 ESRI ASCII grid; and the memory figures the reads report.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <malloc.h>
#include <unistd.h>

#include "bench/bench_tools.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace bench_files {

// Every large array in fresh pages, as in the program's first load: without this the C
// library raises its mapping threshold after the first free, and later iterations would
// reuse pages already touched.
inline const bool kFreshPagesForLargeArrays = (mallopt(M_MMAP_THRESHOLD, 128 * 1024), true);

inline std::string BenchFolder()
{
    static const std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    // Registered once the path exists, so it runs before the path is destroyed.
    static const bool removedAtExit = (std::atexit([] { std::filesystem::remove_all(BenchFolder()); }), true);
    (void)removedAtExit;
    return folder;
}

// Written in pieces so that making the file does not raise the peak the reads measure;
// `name` is a path of its own when it holds a '/', else a file of the bench folder.
template <class Line>
inline std::string WriteInPieces(const std::string& name, const std::string& header, long long lines, Line line)
{
    const std::string path = name.find('/') != std::string::npos ? name : orva::JoinPath(BenchFolder(), name);
    if (orva::PathExists(path))
        return path;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::string text = header;
    for (long long k = 0; k < lines; ++k) {
        line(text, k);
        if (text.size() > (1u << 20)) {
            std::fwrite(text.data(), 1, text.size(), file);
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

constexpr int kGeoSide = 1000;
constexpr int kDemSide = 4000;

// The mesh file of the 1000 x 1000 case (or `side` x `side`), in the bench folder or at `path`.
inline std::string GeoFile(const std::string& path = "big.geo", int side = kGeoSide)
{
    const std::string header = std::to_string(side) + "\t" + std::to_string(side) + "\r\n";
    return WriteInPieces(path, header, static_cast<long long>(side) * side,
                         [side](std::string& out, long long k) {
                             const int i = static_cast<int>(k % side), j = static_cast<int>(k / side);
                             orva::AppendFixed(out, 512345.0 + 2.5 * i, 8);
                             out += '\t';
                             orva::AppendFixed(out, 4123456.0 + 2.5 * j, 8);
                             out += '\t';
                             orva::AppendFixed(out, 101.5 - 0.0001 * j, 8);
                             out += '\t';
                             orva::AppendFixed(out, 98.0 + 0.001 * ((i * 7 + j * 3) % 1000), 8);
                             out += i == 0 || j == 0 ? "\t-20000\t" : "\t0\t";
                             orva::AppendFixed(out, 0.032, 8);
                             out += "\r\n";
                         });
}

// An ESRI ASCII grid of side x side cells of 5 m (the read benchmarks' is 4000 x 4000).
inline std::string DemFile(int side = kDemSide)
{
    std::string header = "ncols " + std::to_string(side) + "\r\nnrows " + std::to_string(side) +
                         "\r\nxllcenter 300000.0\r\nyllcenter 4100000.0\r\ncellsize 5\r\nNODATA_value -9999\r\n";
    const std::string name = side == kDemSide ? "big.asc" : "dem_" + std::to_string(side) + ".asc";
    return WriteInPieces(name, header, side, [side](std::string& out, long long j) {
        for (int i = 0; i < side; ++i) {
            if (i > 0)
                out += ' ';
            orva::AppendFixed(out, 120.0 + 0.01 * ((i * 13 + j * 7) % 5000), 2);
        }
        out += "\r\n";
    });
}

inline long long StatusKilobytes(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stoll(line.substr(prefix.size()));
    return 0;
}

// Resets the peak of the resident set to the current size.
inline void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The bytes of the nodes (or a grid mesh's values), cells and fields a read created; cells
// only where they were built (`withCells`: asking for implied cells would make them).
inline double CreatedBytes(CWHDataSet& dataSet, bool withCells = true)
{
    double bytes = 0;
    for (auto& mesh : dataSet.StructuredMeshes())
        bytes += (mesh.GetGrid() ? mesh.GetGrid()->Count() * double(sizeof(double))
                                 : mesh.GetNodeCount() * double(sizeof(CWHMeshNode))) +
                 (withCells ? mesh.GetElementCount() * double(sizeof(CWHMeshElement)) : 0.0);
    for (auto& fields : dataSet.FieldSets()) {
        for (const CWHScalarField* f : fields.ScalarIndex())
            bytes += f->GetValueCount() * 8.0;
        for (CWHVectorField* v : fields.VectorIndex())
            for (int c = 0; c < v->GetComponentCount(); ++c)
                bytes += v->GetComponentAt(c)->GetValueCount() * 8.0;
    }
    return bytes;
}

struct Case {
    Case()
    {
        global->m_projectKey = orva::Widen(orva::JoinPath(BenchFolder(), "bench"));
        manager.SetWarehouse(&warehouse);
    }
    void Reset()
    {
        warehouse.RemoveDataSetById(0);
        warehouse.AddDataSet(global->m_projectKey, 0);
        manager.m_mesh = nullptr;
        manager.m_fieldSet = nullptr;
    }
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

}  // namespace bench_files

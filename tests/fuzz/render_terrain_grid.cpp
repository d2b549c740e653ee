// Loads a fuzzed terrain grid file (".img_geo") and draws it draped in every mapping mode;
// the seed is the grid file the grid writes when interpolated from a small mesh.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/global_data.h"
#include "datastore/mesh_node.h"
#include "platform/number_format.h"
#include "render/terrain_grid.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_render_context.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::MakeRenderContext();
    CGlobalDataOwner global;
    CWHMeshNode nodes[4];
    nodes[0].Set(0, 0, 1, 0);
    nodes[1].Set(10, 0, 2, 0);
    nodes[2].Set(0, 10, 3, 0);
    nodes[3].Set(10, 10, 4, 0);
    const double xc[4] = {0, 0, 10, 10}, yc[4] = {0, 10, 10, 0};
    CGLTerrainGrid grid;
    grid.SetGridGeometry(xc, yc, 3, 3);
    const std::string path = orva::fuzz::InFolder("seed.img_geo");
    if (!grid.InterpolateGridFromMesh(nodes, 2, 2, orva::Widen(path)))
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::ReadFile(path));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("case.img_geo");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    CGlobalDataOwner global;
    CGLTerrainGrid grid;
    if (grid.LoadXyzGrid(orva::Widen(path)))
        for (int mapping = 0; mapping <= 4; ++mapping)
            grid.DrawGrid(mapping);
    return 0;
}

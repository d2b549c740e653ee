// Loads a fuzzed polygon file (".poly") into a mesh plane over a 4 x 4 mesh, tests the
// nodes against the polygons, draws them, sums the volumes in them and saves them back; the seed is a plane's two
// polygons saved by its own writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "render/mesh_plane.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_render_context.h"

namespace {

// Holds the 4 x 4 node mesh, spaced 10 apart, that the polygons are tested against. Setup loads
// and saves two overlapping polygons to get the seed. Each run binds the one shared mesh to a new
// plane, loads its input and then calls the drawing, selection, volume and saving methods on
// whatever polygons resulted.
struct Mesh {
    CWHStructuredMesh mesh;
    Mesh()
    {
        mesh.Setup(L"key", 0, 4, 4, 1);
        CWHMeshNode* nodes = mesh.GetNodesForWrite();
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                nodes[i + 4 * j].Set(i * 10.0, j * 10.0, 1.0, 0);
        // Comes after the loop so that the elements are built from placed nodes.
        mesh.BuildElements();
    }
    void Bind(CGLStructuredMeshPlane& plane)
    {
        plane.SetNodes(mesh.GetNodes(), 4, 4, 1);
        plane.SetElements(mesh.GetElements(), mesh.GetElementCount());
        plane.SetScalarValues(values.data());
        plane.SetZValues(values.data());
    }
    // One value for each of the 4 x 4 x 1 nodes; a larger mesh needs a longer vector, since Bind
    // passes only a bare pointer.
    std::vector<double> values = std::vector<double>(16, 1.0);
};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::MakeRenderContext();
    CGlobalDataOwner global;
    const std::string path = orva::fuzz::InFolder("seed.poly");
    orva::fuzz::WriteFile(path, "2\r\n1\t3\r\n0\t0\r\n20\t0\r\n10\t20\r\n2\t4\r\n5\t5\r\n25\t5\r\n25\t25\r\n5\t25\r\n");
    CGLStructuredMeshPlane plane;
    plane.LoadPolygons(orva::Widen(path));
    if (!plane.SavePolygons(orva::Widen(path)))
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::ReadFile(path));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so it is built once and outlives every plane that is given its pointers.
    static Mesh mesh;
    const std::string path = orva::fuzz::InFolder("case.poly");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    CGlobalDataOwner global;
    CGLStructuredMeshPlane plane;
    mesh.Bind(plane);
    plane.LoadPolygons(orva::Widen(path));
    // Loading again covers a plane that already has polygons.
    plane.LoadPolygons(orva::Widen(path));
    plane.Draw(1, 0, 0, 0, 0, 0, 0);
    // The point (12, 8) lies in both seed polygons: at y = 8 the triangle spans x from 4 to 16,
    // and the square covers 5 to 25.
    plane.SelectPolygonAt(12, 8);
    double deposition = 0, erosion = 0, area = 0;
    plane.ComputePolygonVolumes(deposition, erosion, area);
    plane.GetPolygonValuesAt(12, 8, deposition, erosion, area);
    // Index 0 is passed even when the input gave no polygons, so the empty case is tried too.
    plane.SaveNodesInPolygon(orva::Widen(orva::fuzz::InFolder("inside.txt")), 0);
    plane.SavePolygonReport(orva::Widen(orva::fuzz::InFolder("report.txt")));
    plane.SavePolygons(orva::Widen(orva::fuzz::InFolder("back.poly")));
    return 0;
}

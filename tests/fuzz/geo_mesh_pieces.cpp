// Parses a fuzzed mesh file (".geo") twice: once with the node lines read in pieces by
// several threads, as the program reads meshes of kGeoNodesReadInPieces nodes or more (here
// from 1 to 64 nodes, the first byte's choice), and once in one pass. Both reads must agree
// on the outcome, the message and every value read: the threaded read either reads what the
// single pass reads or hands the file back to it, with the same spans of the values. The
// seed is a small mesh of 3 x 3 nodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "datastore/geo_mesh_reader.h"
#include "tests/fuzz/fuzz_case.h"

namespace {

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameNodes(const std::vector<CWHMeshNode>& a, const std::vector<CWHMeshNode>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const double av[3] = {a[k].m_x, a[k].m_y, a[k].m_z}, bv[3] = {b[k].m_x, b[k].m_y, b[k].m_z};
        if (std::memcmp(av, bv, sizeof av) != 0 || a[k].m_type != b[k].m_type)
            return false;
    }
    return true;
}

bool SameSpans(const GeoMeshSpans& a, const GeoMeshSpans& b)
{
    const ValueSpan* x[] = {&a.waterSurface, &a.bed, &a.roughness, &a.x, &a.y, &a.z};
    const ValueSpan* y[] = {&b.waterSurface, &b.bed, &b.roughness, &b.x, &b.y, &b.z};
    for (std::size_t k = 0; k < std::size(x); ++k)
        if (std::memcmp(&x[k]->minimum, &y[k]->minimum, sizeof(double)) != 0 ||
            std::memcmp(&x[k]->maximum, &y[k]->maximum, sizeof(double)) != 0)
            return false;
    return true;
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, std::string(1, '\0') + orva::fuzz::kSmallMesh);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t threshold = 1 + data[0] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    GeoMeshFile pieces, whole;
    std::wstring piecesError, wholeError;
    const bool piecesRead = ParseGeoMeshFile(text, pieces, piecesError, {}, threshold);
    const bool wholeRead = ParseGeoMeshFile(text, whole, wholeError, {}, std::numeric_limits<std::size_t>::max());
    if (piecesRead != wholeRead || piecesError != wholeError)
        std::abort();
    if (wholeRead &&
        (pieces.layout != whole.layout || pieces.ni != whole.ni || pieces.nj != whole.nj ||
         !SameNodes(pieces.nodes, whole.nodes) || !SameBytes(pieces.waterSurface, whole.waterSurface) ||
         !SameBytes(pieces.roughness, whole.roughness) || !SameBytes(pieces.longitude, whole.longitude) ||
         !SameBytes(pieces.latitude, whole.latitude) || !SameSpans(pieces.spans, whole.spans)))
        std::abort();
    return 0;
}

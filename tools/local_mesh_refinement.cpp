/*
 * Refines a window of the parent mesh by bilinear interpolation and formats the result as geometry
 * and bed text. Refine builds the node arrays that both text functions read, all indexed by p + q
 * * ni with p running fastest. RefinedSize holds the conditions on window and factors, and Refine
 * calls it again before it allocates anything. Fields the case lacks are replaced by constants, so
 * a refined mesh has a value for each quantity at each node.
 */
#include "tools/local_mesh_refinement.h"

#include <algorithm>
#include <cmath>

#include "datastore/bed_sample.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "results_sediment/bed_sample_lines.h"
#include "tools/mesh_limits.h"

namespace local_mesh {
namespace {

namespace dn = display_name;

int Truncated(double v)
{
    // The range test comes before the cast because converting a value that does not fit an int is
    // undefined. The fraction is dropped towards zero: 1.9 gives 1 and -0.7 gives 0.
    return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

// The four corner values of a parent cell and the bilinear weights of one local node.
struct Corners {
    int c00, c10, c01, c11;  // node indices (i, j), (i+1, j), (i, j+1), (i+1, j+1)
    // The weights add up to 1, so a quantity that is equal at all four corners keeps its value at
    // the local node.
    double w00, w10, w01, w11;
    template <class Value>
    double Of(Value value) const
    {
        return w00 * value(c00) + w10 * value(c10) + w01 * value(c01) + w11 * value(c11);
    }
};

// A field's value at a node, or its default where the case has no such field.
class Source {
public:
    // A field with fewer values than the mesh has nodes is passed over as a whole, so no index can
    // run past its end. Only the pointer is held: the field must outlive this object.
    Source(const CWHScalarField* field, double fallback, long long nodes)
        : m_values(field && field->GetValueCount() >= nodes ? field->GetValues() : nullptr), m_fallback(fallback)
    {
    }
    double operator()(int n) const { return m_values ? m_values[n] : m_fallback; }

private:
    const double* m_values;
    double m_fallback;
};

const CWHScalarField* Component(CWHFieldSet& fields, const wchar_t* name, int layer)
{
    CWHVectorField* v = fields.GetVectorField(name);
    // Null for a missing vector field is fine here, since Source then uses its default.
    return v ? v->GetComponentAt(layer) : nullptr;
}

void Tab(std::string& out)
{
    out += '\t';
}

}

bool RefinedSize(const Window& w, int meshI, int meshJ, int fI, int fJ, long long& ni, long long& nj)
{
    // The upper indices must lie inside the mesh because the last cell reads the nodes at i2 and
    // j2.
    if (w.i1 < 0 || w.j1 < 0 || w.i1 >= w.i2 || w.j1 >= w.j2 || w.i2 >= meshI || w.j2 >= meshJ || fI < 1 || fJ < 1)
        return false;
    // Each cell gives as many steps as the factor, plus one closing node: i from 2 to 5 with
    // factor 4 gives 3 * 4 + 1 = 13. The product is formed in 64 bits so that it cannot overflow
    // before the limit is tested.
    ni = static_cast<long long>(w.i2 - w.i1) * fI + 1;
    nj = static_cast<long long>(w.j2 - w.j1) * fJ + 1;
    return mesh_limits::Allowed(ni, nj);
}

int LocalNodeType(double t, bool activeCorner, int activeCode, int inactiveCode, int boundaryCode)
{
    // The value is an interpolated mix of codes and need not be a code itself. With, say, 1 for
    // boundary and 3 for active, a node halfway between one of each gets 2 and is made active if a
    // corner is active. Without an active corner, a mix between boundary and inactive becomes
    // inactive. An exact boundary code passes through to the last line.
    if (t == inactiveCode)
        return inactiveCode;
    if (activeCorner && t > boundaryCode && t < activeCode)
        return activeCode;
    if (!activeCorner && t > boundaryCode && t < inactiveCode)
        return inactiveCode;
    return Truncated(t);
}

RefinedMesh Refine(const CWHStructuredMesh& mesh, CWHFieldSet& fields, const Window& w, int fI, int fJ,
                   int bedLayerCount)
{
    RefinedMesh r;
    long long ni = 0, nj = 0;
    if (!RefinedSize(w, mesh.GetI(), mesh.GetJ(), fI, fJ, ni, nj))
        return r;
    const int I = mesh.GetI();
    const long long nodeCount = static_cast<long long>(I) * mesh.GetJ();
    // The corner reads below go straight into the node array, so a mesh holding fewer nodes than
    // its size promises gives an untouched result.
    if (mesh.GetNodeCount() < nodeCount)
        return r;
    r.ni = static_cast<int>(ni);
    r.nj = static_cast<int>(nj);
    const std::size_t count = static_cast<std::size_t>(ni * nj);
    for (auto* v : {&r.x, &r.y, &r.waterSurface, &r.bed, &r.roughness, &r.maxErosion, &r.maxDeposition,
                    &r.rockErodibility})
        v->resize(count);
    r.type.resize(count);
    r.erodibility.resize(count);
    const int layers = bedLayerCount > 0 ? bedLayerCount : 0;
    r.thickness.assign(static_cast<std::size_t>(layers), std::vector<double>(count));
    r.sample.assign(static_cast<std::size_t>(layers), std::vector<double>(count));

    const CWHMeshNode* nodes = mesh.GetNodes();
    const Source ws(fields.GetScalarField(dn::kInitialWaterSurface), 1.0, nodeCount);
    const Source zb(fields.GetScalarField(dn::kInitialBedElevation), 0.0, nodeCount);
    const Source rough(fields.GetScalarField(dn::kBedRoughness), 0.025, nodeCount);
    const Source erod(fields.GetScalarField(dn::kBedErodibility), 1.0, nodeCount);
    const Source rock(fields.GetScalarField(dn::kBedRockErodibility), 1.0, nodeCount);
    const Source erosion(fields.GetScalarField(dn::kMaximumErosionThickness), -90.0, nodeCount);
    const Source deposition(fields.GetScalarField(dn::kMaximumDepositionThickness), 90.0, nodeCount);
    std::vector<Source> thickness, sample;
    for (int l = 0; l < layers; ++l) {
        thickness.emplace_back(Component(fields, dn::kLayerThickness, l), 0.05, nodeCount);
        sample.emplace_back(Component(fields, dn::kLayerSample, l), 1.0, nodeCount);
    }
    const int active = mesh.GetActiveCode(), inactive = mesh.GetInactiveCode(), boundary = mesh.GetBoundaryCode();
    auto x = [nodes](int n) { return nodes[n].m_x; };
    auto y = [nodes](int n) { return nodes[n].m_y; };
    auto type = [nodes](int n) { return static_cast<double>(nodes[n].m_type); };

    // Each local node once, from the cell the last write of a cell-by-cell pass would take
    // it from (on a shared edge both cells give the same value).
    for (int q = 0; q < r.nj; ++q) {
        // The last row has no cell of its own beyond it, so it is taken as the far edge of the
        // last cell. With rows 2 to 4 and factor 3, q = 4 is cell 3 at t = 1/3, and q = 6 is cell
        // 3 at t = 1. Plain division would give cell 4, whose upper corners may lie outside the
        // mesh.
        const int j = q == r.nj - 1 ? w.j2 - 1 : w.j1 + q / fJ;
        const int b = q == r.nj - 1 ? fJ : q % fJ;
        const double t = static_cast<double>(b) / fJ;
        for (int p = 0; p < r.ni; ++p) {
            const int i = p == r.ni - 1 ? w.i2 - 1 : w.i1 + p / fI;
            const int a = p == r.ni - 1 ? fI : p % fI;
            const double s = static_cast<double>(a) / fI;
            const int c = i + I * j;
            // At s = 0 and t = 0 the whole weight is on the first corner, so a node shared with
            // the parent mesh takes the parent's values.
            const Corners k{c, c + 1, c + I, c + I + 1, (1 - s) * (1 - t), s * (1 - t), (1 - s) * t, s * t};
            const std::size_t n = static_cast<std::size_t>(p) + static_cast<std::size_t>(q) * r.ni;
            r.x[n] = k.Of(x);
            r.y[n] = k.Of(y);
            r.waterSurface[n] = k.Of(ws);
            r.bed[n] = k.Of(zb);
            r.roughness[n] = k.Of(rough);
            // Asks all four corners of the cell, including those whose weight is 0 at this node.
            const bool activeCorner = nodes[k.c00].m_type == active || nodes[k.c10].m_type == active ||
                                      nodes[k.c01].m_type == active || nodes[k.c11].m_type == active;
            r.type[n] = LocalNodeType(k.Of(type), activeCorner, active, inactive, boundary);
            r.erodibility[n] = Truncated(k.Of(erod));
            r.rockErodibility[n] = k.Of(rock);
            r.maxErosion[n] = k.Of(erosion);
            r.maxDeposition[n] = k.Of(deposition);
            for (int l = 0; l < layers; ++l) {
                r.thickness[static_cast<std::size_t>(l)][n] = k.Of(thickness[static_cast<std::size_t>(l)]);
                r.sample[static_cast<std::size_t>(l)][n] = k.Of(sample[static_cast<std::size_t>(l)]);
            }
        }
    }
    return r;
}

std::string GeometryText(const RefinedMesh& m, int nk, int activeCode, int boundaryCode)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(m.ni) * m.nj * 80 + 32);
    orva::AppendInt(out, m.ni);
    Tab(out);
    orva::AppendInt(out, m.nj);
    // The third number is written only when there is a layer count; ReadLayerCount finds it there
    // at the next refinement and takes its absence as 0.
    if (nk > 0) {
        Tab(out);
        orva::AppendInt(out, nk);
    }
    out += '\n';
    for (int q = 0; q < m.nj; ++q)
        for (int p = 0; p < m.ni; ++p) {
            const std::size_t n = static_cast<std::size_t>(p) + static_cast<std::size_t>(q) * m.ni;
            const bool rim = p == 0 || q == 0 || p == m.ni - 1 || q == m.nj - 1;
            for (double v : {m.x[n], m.y[n], m.waterSurface[n], m.bed[n]}) {
                orva::AppendFixed(out, v, 8);
                Tab(out);
            }
            // Active nodes on the outer edge of the local mesh are written as boundary nodes. Only
            // the text changes, the type array does not, and inactive nodes on the edge stay
            // inactive.
            orva::AppendInt(out, rim && m.type[n] == activeCode ? boundaryCode : m.type[n]);
            Tab(out);
            orva::AppendFixed(out, m.roughness[n], 8);
            out += '\n';
        }
    return out;
}

std::string BedText(const RefinedMesh& m, const BedHeader& h, const CFFOrva2d_parameters* record, int inactiveCode)
{
    const int C = h.sizeClassCount > 0 ? h.sizeClassCount : 1;
    // Counted from the arrays, not from the header, so the number written matches the layer lines
    // that follow.
    const int L = static_cast<int>(m.thickness.size());
    // The sample count is held between 0 and the samples the record really has, and is 0 without a
    // record, so the count line and the sample lines use one number.
    const int S = record ? std::min(std::max(h.sampleCount, 0), static_cast<int>(record->m_bedSamples.size())) : 0;
    std::string out;
    out.reserve(static_cast<std::size_t>(m.ni) * m.nj * (60 + 40 * static_cast<std::size_t>(L)) + 256);
    orva::AppendInt(out, C);
    Tab(out);
    orva::AppendInt(out, L);
    out += '\n';
    orva::AppendFixed(out, h.layerParameter, 8);
    out += '\n';
    orva::AppendInt(out, S);
    out += '\n';
    if (record)
        AppendBedSampleLines(out, *record, C, S);
    // Each active node in file order, its line led by its indices (j first).
    auto forActive = [&](auto&& write) {
        for (int q = 0; q < m.nj; ++q)
            for (int p = 0; p < m.ni; ++p) {
                const std::size_t n = static_cast<std::size_t>(p) + static_cast<std::size_t>(q) * m.ni;
                // Boundary nodes pass this test as well; only inactive ones are left out. The node
                // at p = 2, q = 0 starts its line with 1 and then 3.
                if (m.type[n] == inactiveCode)
                    continue;
                orva::AppendInt(out, q + 1);
                Tab(out);
                orva::AppendInt(out, p + 1);
                Tab(out);
                write(n);
            }
    };
    forActive([&](std::size_t n) {
        orva::AppendInt(out, m.erodibility[n]);
        Tab(out);
        orva::AppendFixed(out, m.maxErosion[n], 8);
        Tab(out);
        orva::AppendFixed(out, m.maxDeposition[n], 8);
        out += '\n';
        // The layer lines carry just their layer number and belong to the node line above them, so
        // the two must stay together.
        for (int l = 0; l < L; ++l) {
            orva::AppendInt(out, l + 1);
            Tab(out);
            orva::AppendFixed(out, m.thickness[static_cast<std::size_t>(l)][n], 8);
            Tab(out);
            orva::AppendFixed(out, m.sample[static_cast<std::size_t>(l)][n], 8);
            out += '\n';
        }
    });
    // Rock erodibility forms a second block after all the layers, over the same nodes in the same
    // order as the first.
    forActive([&](std::size_t n) {
        orva::AppendFixed(out, m.rockErodibility[n], 8);
        out += '\n';
    });
    return out;
}

}

#include "tools/mesh_generation.h"

#include "platform/number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "tools/mesh_limits.h"

namespace mesh_generation {
namespace {

namespace dn = display_name;

// A count of lines from a length and a cell length; anything that is no finite count
// (a zero or negative cell length, a huge quotient) lands above the limit.
long long Count(double length, double cell)
{
    const double q = length / cell;
    if (std::isnan(q) || q < 0)
        return 0;
    if (!std::isfinite(q) || q > static_cast<double>(mesh_limits::kMaxNodes))
        return mesh_limits::kMaxNodes + 1;
    return static_cast<long long>(q);
}

struct ScalarDefault {
    const wchar_t* name;
    int createdId;
    int resizedId;
    double value;
};

// The bed elevation's value is the node's z; the ids differ between a field made anew and
// one re-dimensioned.
const ScalarDefault kScalars[] = {
    {dn::kInitialBedElevation, 1, 0, 0.0},     {dn::kInitialWaterSurface, 0, 1, 1.0},
    {dn::kBedRoughness, 2, 2, 0.025},          {dn::kBedErodibility, 3, 3, 1.0},
    {dn::kBedRockErodibility, 55, 55, 1.0},    {dn::kMaximumDepositionThickness, 4, 4, 90.0},
    {dn::kMaximumErosionThickness, 5, 5, -90.0}, {dn::kCoastalStructureIndex, 59, 59, 0.0},
};

CWHScalarField* Scalar(CWHFieldSet& fields, const ScalarDefault& d, int ni, int nj)
{
    const long long count = static_cast<long long>(ni) * nj;
    CWHScalarField* f = fields.GetScalarField(d.name);
    if (!f)
        return fields.AddScalarField(d.name, d.createdId, ni, nj, 1, d.value);
    if (f->GetValueCount() != count)
        f->Setup(d.name, d.resizedId, ni, nj, 1, d.value);
    return f;
}

CWHVectorField* Vector(CWHFieldSet& fields, const wchar_t* name, int id, int components, int ni, int nj, double value)
{
    const long long count = static_cast<long long>(ni) * nj;
    CWHVectorField* v = fields.GetVectorField(name);
    if (!v)
        return fields.AddVectorField(name, id, components, ni, nj, 1, value);
    const CWHScalarField* first = v->GetComponentAt(0);
    if (v->GetComponentCount() != components || !first || first->GetValueCount() != count)
        v->Setup(name, id, components, ni, nj, 1, value);
    return v;
}

// The values of a mesh made anew: their ranges are theirs alone, not widened over those of
// the mesh it replaced (the legend would span both); a range the user fixed stays.
template <class Values>
void Refill(CWHScalarField& f, Values&& fill)
{
    f.EmptyDataRange();
    if (!f.m_fixedRange) {
        f.EmptyDisplayRange();
        f.m_cumulativeMin = CWHScalarField::kEmptyMin;
        f.m_cumulativeMax = CWHScalarField::kEmptyMax;
    }
    f.FillValues(std::forward<Values>(fill));
}

// One value everywhere: the field keeps the value, not an array of it, until anything asks
// for its array; its ranges are the value's, as a fill of every node would make them.
void Fill(CWHScalarField& f, double value)
{
    f.EmptyDataRange();
    if (!f.m_fixedRange) {
        f.EmptyDisplayRange();
        f.m_cumulativeMin = CWHScalarField::kEmptyMin;
        f.m_cumulativeMax = CWHScalarField::kEmptyMax;
    }
    f.Setup(f.GetName(), f.GetId(), f.GetI(), f.GetJ(), f.GetK(), value);
    if (f.GetValueCount() > 0)
        f.WidenRanges(value, value);
}

}

bool CornerLoop(const CWHStructuredMesh& mesh, double xs[4], double ys[4])
{
    const int I = mesh.GetI(), J = mesh.GetJ();
    if (I < 1 || J < 1 || mesh.GetNodeCount() < static_cast<long long>(I) * J)
        return false;
    const CWHMeshNode* corners[4] = {mesh.GetNode(0, 0), mesh.GetNode(I - 1, 0), mesh.GetNode(I - 1, J - 1),
                                     mesh.GetNode(0, J - 1)};
    for (int k = 0; k < 4; ++k) {
        if (!corners[k])
            return false;
        xs[k] = corners[k]->m_x;
        ys[k] = corners[k]->m_y;
    }
    return true;
}

LineCounts CountLines(const double xs[4], const double ys[4], double dx, double dy)
{
    const double a = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
    const double b = std::hypot(xs[3] - xs[0], ys[3] - ys[0]);
    LineCounts c;
    if (a > b) {
        c.ni = Count(b, dx);
        c.nj = Count(a, dy);
    } else {
        c.ni = Count(a, dx);
        c.nj = Count(b, dy);
    }
    return c;
}

Refusal Check(const LineCounts& counts)
{
    if (counts.ni < 3 || counts.nj < 3)
        return Refusal::TooFewLines;
    if (!mesh_limits::Allowed(counts.ni, counts.nj))
        return Refusal::TooLarge;
    return Refusal::None;
}

Refusal Check(const LineCounts& counts, double dx, double dy)
{
    if (!(dx > 0) || !(dy > 0))
        return Refusal::LengthNotPositive;
    return Check(counts);
}

std::wstring RefusalMessage(Refusal refusal, const LineCounts& counts, double dx, double dy)
{
    if (refusal == Refusal::LengthNotPositive)
        return L"A cell length must be positive (X: " + orva::Widen(orva::FormatDefault(dx)) + L", Y: " +
               orva::Widen(orva::FormatDefault(dy)) + L")!\nPlease enter cell lengths above 0.";
    auto count = [](long long n) {
        return n > mesh_limits::kMaxNodes ? std::wstring(L"too many") : std::to_wstring(n);
    };
    const std::wstring lines = L"Imax = " + count(counts.ni) + L", Jmax = " + count(counts.nj);
    if (refusal == Refusal::TooFewLines)
        return L"The mesh needs at least 3 grid lines in I and in J (" + lines +
               L")!\nPlease choose smaller cell lengths.";
    if (refusal == Refusal::TooLarge)
        return L"The mesh would have more than " + std::to_wstring(mesh_limits::kMaxNodes) + L" nodes (" + lines +
               L")!\nPlease choose larger cell lengths.";
    return {};
}

std::wstring NoDataMessage(int inactiveNodes)
{
    if (inactiveNodes <= 0)
        return {};
    return std::to_wstring(inactiveNodes) + L" nodes lie over no-data and were made inactive.";
}

int Generate(CWHStructuredMesh& mesh, const CWHStructuredMesh& dem, const double xs[4], const double ys[4], int ni,
             int nj)
{
    mesh.GenerateBetweenLines(xs, ys, ni, nj);
    mesh.DropWorkingCopy();
    // The new nodes are all active or boundary; those the DEM leaves without a bed come
    // back inactive.
    dem.InterpolateElevationsOnto(&mesh);
    const int count = mesh.GetNodeCount();
    const int inactive = mesh.GetInactiveCode();
    std::vector<int> noData;
    double lowest = std::numeric_limits<double>::infinity();
    for (int k = 0; k < count; ++k) {
        const CWHMeshNode& n = *mesh.GetNode(k);
        if (n.m_type == inactive)
            noData.push_back(k);
        else
            lowest = std::min(lowest, n.m_z);
    }
    if (noData.empty())
        return 0;
    // Nodes without data next to active ones become walls; the model reads their beds, so
    // they take the terrain nearest to them. The rest stay inactive with a stand-in bed
    // inside the terrain's own range, so that the bed field's range (and the legend) is that
    // of the terrain.
    mesh.BuildElements();
    std::vector<int> walls;
    const double placeholder = std::isfinite(lowest) ? lowest : 0.0;
    for (int k : noData) {
        mesh.SetNodeZ(k, placeholder);
        if (mesh.GetNode(k)->m_type != inactive)
            walls.push_back(k);
    }
    dem.InterpolateNearestRingOnto(mesh, walls);
    // What the mesh holds (and its file keeps) inactive: the walls are not.
    return static_cast<int>(std::count_if(noData.begin(), noData.end(),
                                          [&](int k) { return mesh.GetNode(k)->m_type == inactive; }));
}

void SetDefaultFields(CWHFieldSet& fields, const CWHStructuredMesh& mesh, int bedLayerCount, int sizeClassCount,
                      bool coastalIndex)
{
    const int ni = mesh.GetI(), nj = mesh.GetJ();
    const long long count = static_cast<long long>(ni) * nj;
    if (ni < 1 || nj < 1 || mesh.GetNodeCount() < count)
        return;
    for (const ScalarDefault& d : kScalars) {
        if (!coastalIndex && std::wstring_view(d.name) == dn::kCoastalStructureIndex)
            continue;
        CWHScalarField* f = Scalar(fields, d, ni, nj);
        if (!f)
            continue;
        if (std::wstring_view(d.name) != dn::kInitialBedElevation) {
            Fill(*f, d.value);
            continue;
        }
        const CWHMeshNode* nodes = mesh.GetNodes();
        Refill(*f, [nodes](double* values, std::size_t n) {
            for (std::size_t k = 0; k < n; ++k)
                values[k] = nodes[k].m_z;
        });
    }
    const int layers = std::max(bedLayerCount, 1);
    const int classes = std::max(sizeClassCount, 1);
    const struct {
        const wchar_t* name;
        int id;
        int components;
        double value;
    } vectors[] = {{dn::kLayerThickness, 0, layers, 0.05},
                   {dn::kLayerSample, 1, layers, 1.0},
                   {dn::kInitialBedComposition, 2, classes, 1.0 / classes}};
    for (const auto& d : vectors)
        if (CWHVectorField* v = Vector(fields, d.name, d.id, d.components, ni, nj, d.value))
            for (int c = 0; c < v->GetComponentCount(); ++c)
                if (CWHScalarField* component = v->GetComponentAt(c))
                    Fill(*component, d.value);
}

}

// The plane slicing of the 3D readers: per-layer values (one I x J component per level)
// become horizontal planes per level and vertical planes along every J and I line.
#include "results_flow/plane_slices.h"

#include <algorithm>
#include <limits>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"
#include "platform/large_array.h"
#include "platform/seams.h"
#include "results_flow/plane_writer.h"

namespace plane_slices {

namespace {

// Indexed by Family, so the order must follow that enum; PlaneName also counts on four characters
// a tag.
constexpr const wchar_t* kFamilyTag[] = {L"_IJ_", L"_KI_", L"_JK_"};

// Back to the state of a field just set up: zeros (unless the caller overwrites them all),
// empty ranges, no time, label or fixed range.
void Reset(CWHScalarField& f, const std::wstring& name, int id, int a, int b, bool zero = true)
{
    // Setup is what zeroes the values, so with zero false the old ones stay and the caller has to
    // overwrite them; ranges, time and label are cleared either way.
    if (zero)
        f.Setup(name, id, a, b, 1);
    f.EmptyDataRange();
    f.EmptyDisplayRange();
    f.m_cumulativeMin = CWHScalarField::kEmptyMin;
    f.m_cumulativeMax = CWHScalarField::kEmptyMax;
    f.m_fixedRange = 0;
    f.SetTime(0);
    f.SetLabel(L"");
}

// Whether the field has the id, the a x b values and the state of a plane reused in place.
bool SameShape(const CWHScalarField& f, int id, int a, int b)
{
    // A field holding a working copy is refused, because Reset without zeroing does not touch that
    // copy.
    return f.GetId() == id && f.GetI() == a && f.GetJ() == b && f.GetK() == 1 && f.GetWorkingCopy().empty() &&
           f.GetValueCount() == a * b;
}

// Reuses found when its id and shape fit, otherwise replaces the field of that name. Callers must
// go on with the returned pointer, since found may name a field just removed.
CWHScalarField* Plane(CWHFieldSet& set, CWHScalarField* found, const std::wstring& name, int id, int a, int b, bool zero)
{
    if (found && SameShape(*found, id, a, b)) {
        Reset(*found, name, id, a, b, zero);
        return found;
    }
    set.RemoveScalarField(name);
    return set.AddScalarField(name, id, a, b, 1);
}

CWHScalarField* Plane(CWHFieldSet& set, const std::wstring& name, int id, int a, int b, bool zero)
{
    return Plane(set, set.GetScalarField(name), name, id, a, b, zero);
}

}

CWHScalarField* FreshPlane(CWHFieldSet& set, const std::wstring& name, int id, int a, int b)
{
    return Plane(set, name, id, a, b, true);
}

CWHScalarField* PlaneToFill(CWHFieldSet& set, const std::wstring& name, int id, int a, int b)
{
    return Plane(set, name, id, a, b, false);
}

CWHScalarField* PlaneToFill(CWHFieldSet& set, CWHScalarField* found, const std::wstring& name, int id, int a, int b)
{
    return Plane(set, found, name, id, a, b, false);
}

std::vector<const double*> LevelValues(const CWHVectorField* layers, int levels, std::size_t values)
{
    std::vector<const double*> out(static_cast<std::size_t>(levels > 0 ? levels : 0), nullptr);
    // A missing layer field, a missing component or a short one leaves null in its place, so
    // position k still means level k.
    for (int k = 0; layers && k < levels; ++k)
        if (const CWHScalarField* c = layers->GetComponentAt(k);
            c && static_cast<std::size_t>(c->GetValueCount()) >= values)
            out[static_cast<std::size_t>(k)] = c->GetValues();
    return out;
}

CWHVectorField* FreshClassPlane(CWHFieldSet& set, const std::wstring& name, int id, int classes, int a, int b)
{
    if (CWHVectorField* v = set.GetVectorField(name);
        v && v->GetId() == id && v->GetComponentCount() == classes && v->GetI() == a && v->GetJ() == b) {
        // The components are tested before one of them is reset, so a vector is either reused as a
        // whole or replaced as a whole; component c must carry c as its id.
        bool same = true;
        for (int c = 0; c < classes && same; ++c)
            same = SameShape(*v->GetComponentAt(c), c, a, b);
        if (same) {
            for (int c = 0; c < classes; ++c)
                Reset(*v->GetComponentAt(c), name, c, a, b);
            return v;
        }
    }
    set.RemoveVectorField(name);
    return set.AddVectorField(name, id, classes, a, b, 1);
}

std::wstring PlaneName(const std::wstring& variable, Family family, int index)
{
    // Thousands of names a frame: the digits written here (std::to_wstring formats through
    // the C library's wide printf).
    wchar_t digits[16];
    // Digits go in from the end backwards; a 32-bit int needs at most ten digits and a sign, so 16
    // places are enough.
    wchar_t* at = digits + 16;
    // Negating in unsigned arithmetic gives the magnitude of the smallest int too, where -index
    // would overflow: for -5 it is 5.
    unsigned long long n = index < 0 ? 0ull - static_cast<unsigned long long>(index) : static_cast<unsigned long long>(index);
    // The body runs before the test so that index 0 still yields one digit.
    do {
        *--at = static_cast<wchar_t>(L'0' + n % 10);
        n /= 10;
    } while (n > 0);
    if (index < 0)
        *--at = L'-';
    std::wstring name;
    // The 4 is the tag's length: U, kAlongI and 12 give U_KI_12, 1 + 4 + 2 = 7 characters.
    name.reserve(variable.size() + 4 + static_cast<std::size_t>(digits + 16 - at));
    name.append(variable).append(kFamilyTag[family]).append(at, digits + 16);
    return name;
}

void SetRangeEntry(int entry, double minimum, double maximum)
{
    if (!g_pGlobalData || entry < 0 || entry >= kRangeCount)
        return;
    g_pGlobalData->m_range3dMin[static_cast<std::size_t>(entry)] = minimum;
    g_pGlobalData->m_range3dMax[static_cast<std::size_t>(entry)] = maximum;
}

bool MeshDimensions(const CFFOrva2d_eem& m, Dimensions& d)
{
    // d is filled in even when the answer is false; without global data the level count is 0,
    // which fails the test below.
    d = {m.m_ni, m.m_nj, g_pGlobalData ? g_pGlobalData->m_levelCount : 0};
    return m.m_mesh && m.m_fieldSet && d.ni > 0 && d.nj > 0 && d.levels > 0 &&
           m.m_mesh->GetNodeCount() == d.ni * d.nj;
}

std::vector<int> RecordNodes(const CFFOrva2d_eem& m)
{
    std::vector<int> nodes;
    if (!m.m_mesh)
        return nodes;
    const CWHMeshNode* all = m.m_mesh->GetNodes();
    const int inactive = m.m_mesh->GetInactiveCode();
    const int n = m.m_mesh->GetNodeCount();
    // Position r of the result is the node of record r: with node 1 of nodes 0 to 3 inactive, the
    // list is 0, 2, 3.
    for (int k = 0; k < n; ++k)
        if (all[k].m_type != inactive)
            nodes.push_back(k);
    return nodes;
}

bool FitsInMemory(std::uint64_t bytes, const std::wstring& what)
{
    // A reported size of 0 counts as unknown and lets the load go ahead. The comparison is with
    // the machine's whole memory, not with what is free.
    const std::uint64_t memory = orva::PhysicalMemoryBytes();
    if (memory == 0 || bytes <= memory)
        return true;
    orva::ShowMessage(what + L" needs " + std::to_wstring(bytes >> 20) + L" MB for its planes, more than the " +
                          std::to_wstring(memory >> 20) + L" MB of this machine; it is not loaded.",
                      L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
    return false;
}

CWHVectorField* FreshLayerField(CWHFieldSet& set, const std::wstring& name, int id, int levels, int ni, int nj,
                                int classes)
{
    set.RemoveVectorField(name);
    return set.AddVectorField(name, id, levels, ni, nj, classes);
}

void SetPlaneDisplayRanges(CWHFieldSet& set, const std::wstring& variable, const Dimensions& d, double minimum,
                           double maximum, bool classVector)
{
    auto apply = [&](Family family, int count) {
        for (int index = 0; index < count; ++index) {
            const std::wstring name = PlaneName(variable, family, index);
            if (classVector) {
                if (CWHVectorField* v = set.GetVectorField(name))
                    for (int c = 0; c < v->GetComponentCount(); ++c)
                        v->GetComponentAt(c)->SetDisplayRange(minimum, maximum);
            } else if (CWHScalarField* f = set.GetScalarField(name)) {
                f->SetDisplayRange(minimum, maximum);
            }
        }
    };
    apply(kHorizontal, d.levels);
    apply(kAlongI, d.nj);
    apply(kAlongJ, d.ni);
}

void ValueRange(const CWHScalarField& field, double& minimum, double& maximum)
{
    // A field without values hands back these empty markers. A NaN is passed over, since both
    // comparisons with it are false and the old bound stays.
    minimum = CWHScalarField::kEmptyMin;
    maximum = CWHScalarField::kEmptyMax;
    for (double v : field.Values()) {
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
}

}

// Feeds the writer node by node in ascending n, the order it takes them in, and then has it stamp
// time and ranges.
void CFFOrva2d_eem::BuildPlaneSlices(const std::vector<PlaneVariable>& variables, int levels, double time,
                                     CProgressBar* progress, bool refillElevation)
{
    std::vector<std::wstring> names;
    for (const PlaneVariable& v : variables)
        names.push_back(v.name);
    plane_slices::PlaneWriter planes(*this, names, levels, refillElevation);
    if (!planes.Ready())
        return;
    const std::size_t L = static_cast<std::size_t>(levels);
    // One node's values, variable by variable: with L = 3, level 2 of variable 1 sits at 1 * 3 + 2
    // = 5.
    std::vector<double> node(variables.size() * L, 0.0);
    for (int n = 0; n < m_ni * m_nj; ++n) {
        for (std::size_t v = 0; v < variables.size(); ++v)
            for (std::size_t k = 0; k < L; ++k) {
                // A level without an array is written as zeros, and since the node counts as given
                // those zeros enter the ranges.
                const double* level = k < variables[v].levels.size() ? variables[v].levels[k] : nullptr;
                node[v * L + k] = level ? level[n] : 0.0;
            }
        planes.Node(n, node.data());
    }
    planes.Finish(time, progress);
}

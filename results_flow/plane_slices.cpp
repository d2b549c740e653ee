// The plane slicing of the 3D readers: per-layer values (one I x J component per level)
// become horizontal planes per level and vertical planes along every J and I line.
#include "results_flow/plane_slices.h"

#include <unistd.h>

#include <algorithm>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"
#include "platform/seams.h"

namespace plane_slices {

namespace {

constexpr const wchar_t* kFamilyTag[] = {L"_IJ_", L"_KI_", L"_JK_"};

// Back to the state of a field just set up: zeros, empty ranges, no time, label or fixed
// range.
void Reset(CWHScalarField& f, const std::wstring& name, int id, int a, int b)
{
    f.Setup(name, id, a, b, 1);
    f.EmptyDataRange();
    f.EmptyDisplayRange();
    f.m_cumulativeMin = CWHScalarField::kEmptyMin;
    f.m_cumulativeMax = CWHScalarField::kEmptyMax;
    f.m_fixedRange = 0;
    f.SetTime(0);
    f.SetLabel(L"");
}

bool SameShape(const CWHScalarField& f, int id, int a, int b)
{
    return f.GetId() == id && f.GetI() == a && f.GetJ() == b && f.GetK() == 1 && f.GetWorkingCopy().empty();
}

}

CWHScalarField* FreshPlane(CWHFieldSet& set, const std::wstring& name, int id, int a, int b)
{
    if (CWHScalarField* f = set.GetScalarField(name); f && SameShape(*f, id, a, b)) {
        Reset(*f, name, id, a, b);
        return f;
    }
    set.RemoveScalarField(name);
    return set.AddScalarField(name, id, a, b, 1);
}

CWHVectorField* FreshClassPlane(CWHFieldSet& set, const std::wstring& name, int id, int classes, int a, int b)
{
    if (CWHVectorField* v = set.GetVectorField(name);
        v && v->GetId() == id && v->GetComponentCount() == classes && v->GetI() == a && v->GetJ() == b) {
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
    return variable + kFamilyTag[family] + std::to_wstring(index);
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
    for (int k = 0; k < n; ++k)
        if (all[k].m_type != inactive)
            nodes.push_back(k);
    return nodes;
}

bool FitsInMemory(std::uint64_t bytes, const std::wstring& what)
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return true;
    const std::uint64_t memory = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    if (bytes <= memory)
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
    minimum = CWHScalarField::kEmptyMin;
    maximum = CWHScalarField::kEmptyMax;
    for (double v : field.Values()) {
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
}

}

void CFFOrva2d_eem::BuildPlaneSlices(const std::vector<PlaneVariable>& variables, int levels, double time,
                                     CProgressBar* progress, bool refillElevation)
{
    using namespace plane_slices;
    if (!m_fieldSet || m_ni <= 0 || m_nj <= 0 || levels <= 0)
        return;
    CWHFieldSet& set = *m_fieldSet;
    const int ni = m_ni, nj = m_nj, L = levels;
    const std::size_t m = variables.size();
    std::vector<const CWHScalarField*> layer(m * static_cast<std::size_t>(L), nullptr);
    for (std::size_t v = 0; v < m; ++v)
        for (int k = 0; k < L; ++k)
            if (variables[v].layers)
                layer[v * static_cast<std::size_t>(L) + static_cast<std::size_t>(k)] =
                    variables[v].layers->GetComponentAt(k);
    auto at = [&](std::size_t v, int k, int n) {
        const CWHScalarField* f = layer[v * static_cast<std::size_t>(L) + static_cast<std::size_t>(k)];
        return f ? f->GetValue(n) : 0.0;
    };
    auto finish = [&](CWHScalarField* plane) {
        plane->SetTime(time);
        plane->SetDisplayRange(plane->m_dataMin, plane->m_dataMax);
    };
    std::vector<CWHScalarField*> planes(m);

    for (int k = 0; k < L; ++k) {
        for (std::size_t v = 0; v < m; ++v)
            planes[v] = FreshPlane(set, PlaneName(variables[v].name, kHorizontal, k), k, ni, nj);
        for (std::size_t v = 0; v < m; ++v) {
            for (int n = 0; n < ni * nj; ++n)
                planes[v]->SetValue(n, at(v, k, n));
            finish(planes[v]);
        }
        if (progress)
            progress->StepIt();
    }

    std::vector<CWHScalarField*> elevation(refillElevation ? static_cast<std::size_t>(L) : 0);
    for (std::size_t k = 0; k < elevation.size(); ++k)
        elevation[k] = set.GetScalarField(PlaneName(L"Initial Bed Elevation", kHorizontal, static_cast<int>(k)));
    auto refill = [&](CWHScalarField* target, int p, int k, int n) {
        if (target && elevation[static_cast<std::size_t>(k)])
            target->SetValue(p, elevation[static_cast<std::size_t>(k)]->GetValue(n));
    };

    // Vertical planes along I (one per J line, p = k + L i) and along J (one per I line,
    // p = k + L j).
    auto vertical = [&](Family family, int count, int across) {
        for (int line = 0; line < count; ++line) {
            for (std::size_t v = 0; v < m; ++v)
                planes[v] = FreshPlane(set, PlaneName(variables[v].name, family, line), line, L, across);
            CWHScalarField* bed =
                refillElevation ? set.GetScalarField(PlaneName(L"Initial Bed Elevation", family, line)) : nullptr;
            for (int a = 0; a < across; ++a)
                for (int k = 0; k < L; ++k) {
                    const int p = k + L * a, n = family == kAlongI ? a + ni * line : line + ni * a;
                    for (std::size_t v = 0; v < m; ++v)
                        planes[v]->SetValue(p, at(v, k, n));
                    if (bed)
                        refill(bed, p, k, n);
                }
            for (CWHScalarField* plane : planes)
                finish(plane);
            if (progress)
                progress->StepIt();
        }
    };
    vertical(kAlongI, nj, ni);
    vertical(kAlongJ, ni, nj);
}

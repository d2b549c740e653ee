#include "results_flow/plane_writer.h"

#include <algorithm>
#include <limits>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/progress_bar.h"
#include "results_flow/plane_slices.h"

namespace plane_slices {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The comparisons of SetValue's widening, so a NaN is left out as it leaves it out.
inline void Widen(double& lo, double& hi, double v)
{
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
}

std::size_t At(int a, int b, int count) { return static_cast<std::size_t>(a) * static_cast<std::size_t>(count) + static_cast<std::size_t>(b); }

}

PlaneWriter::PlaneWriter(CFFOrva2d_eem& m, const std::vector<std::wstring>& variables, int levels,
                         bool refillElevation)
{
    if (!m.m_fieldSet || m.m_ni <= 0 || m.m_nj <= 0 || levels <= 0)
        return;
    CWHFieldSet& set = *m.m_fieldSet;
    m_ready = true;
    m_refill = refillElevation;
    m_ni = m.m_ni;
    m_nj = m.m_nj;
    m_levels = levels;
    m_variables = static_cast<int>(variables.size());
    const int L = levels, V = m_variables;
    const std::size_t IJ = static_cast<std::size_t>(m_ni) * static_cast<std::size_t>(m_nj);
    std::size_t sink = 0;
    auto take = [&](CWHScalarField* plane, std::size_t values, std::vector<CWHScalarField*>& planes,
                    std::vector<double*>& storage) {
        planes.push_back(plane);
        if (plane && static_cast<std::size_t>(plane->GetValueCount()) == values) {
            storage.push_back(plane->GetValues());
        } else {
            storage.push_back(nullptr);
            sink = std::max(sink, values);
        }
    };

    for (int k = 0; k < L; ++k)
        for (int v = 0; v < V; ++v)
            take(PlaneToFill(set, PlaneName(variables[static_cast<std::size_t>(v)], kHorizontal, k), k, m_ni, m_nj), IJ,
                 m_horizontal, m_horizontalValues);
    if (m_refill)
        for (int k = 0; k < L; ++k)
            m_elevation.push_back(set.GetScalarField(PlaneName(L"Initial Bed Elevation", kHorizontal, k)));
    // Looked up line by line as BuildPlaneSlices does, then kept by variable.
    auto vertical = [&](Family family, int count, int across, std::vector<CWHScalarField*>& planes,
                        std::vector<double*>& storage, std::vector<CWHScalarField*>& beds) {
        std::vector<CWHScalarField*> byLine;
        std::vector<double*> byLineStorage;
        for (int line = 0; line < count; ++line) {
            for (int v = 0; v < V; ++v)
                take(PlaneToFill(set, PlaneName(variables[static_cast<std::size_t>(v)], family, line), line, L, across),
                     static_cast<std::size_t>(L) * static_cast<std::size_t>(across), byLine, byLineStorage);
            if (m_refill)
                beds.push_back(set.GetScalarField(PlaneName(L"Initial Bed Elevation", family, line)));
        }
        planes.assign(byLine.size(), nullptr);
        storage.assign(byLine.size(), nullptr);
        for (int line = 0; line < count; ++line)
            for (int v = 0; v < V; ++v) {
                planes[At(v, line, count)] = byLine[At(line, v, V)];
                storage[At(v, line, count)] = byLineStorage[At(line, v, V)];
            }
    };
    vertical(kAlongI, m_nj, m_ni, m_alongI, m_alongIValues, m_bedAlongI);
    vertical(kAlongJ, m_ni, m_nj, m_alongJ, m_alongJValues, m_bedAlongJ);

    m_sink.assign(sink, 0.0);
    for (auto* storage : {&m_horizontalValues, &m_alongIValues, &m_alongJValues})
        for (double*& values : *storage)
            if (!values)
                values = m_sink.data();
    m_horizontalRange.assign(m_horizontal.size(), {kInf, -kInf});
    m_alongIRange.assign(m_alongI.size(), {kInf, -kInf});
    m_alongJRange.assign(m_alongJ.size(), {kInf, -kInf});
    m_zeros.assign(static_cast<std::size_t>(V) * static_cast<std::size_t>(L), 0.0);
    m_stage.assign(m_zeros.size() * kStageNodes, 0.0);
}

void PlaneWriter::Node(int n, const double* values)
{
    if (!m_ready || n < m_next || n >= m_ni * m_nj)
        return;
    while (m_next < n)
        Write(m_next++, m_zeros.data());
    Write(m_next++, values);
}

void PlaneWriter::Write(int n, const double* values)
{
    const int L = m_levels;
    const int i = n % m_ni, j = n / m_ni;
    if (m_staged == kStageNodes)
        FlushStage();
    const int slot = m_staged++;
    m_stageNodes[slot] = n;
    for (int v = 0; v < m_variables; ++v) {
        const double* level = values + At(v, 0, L);
        double lo = kInf, hi = -kInf;
        for (int k = 0; k < L; ++k) {
            const std::size_t h = At(k, v, m_variables);
            m_stage[At(static_cast<int>(h), slot, kStageNodes)] = level[k];
            Widen(m_horizontalRange[h].lo, m_horizontalRange[h].hi, level[k]);
            Widen(lo, hi, level[k]);
        }
        // The node's levels are one run of L values in both vertical planes that hold it
        // (a run too short for a library copy to pay).
        double* alongI = m_alongIValues[At(v, j, m_nj)] + At(i, 0, L);
        double* alongJ = m_alongJValues[At(v, i, m_ni)] + At(j, 0, L);
        for (int k = 0; k < L; ++k) {
            alongI[k] = level[k];
            alongJ[k] = level[k];
        }
        for (Range* r : {&m_alongIRange[At(v, j, m_nj)], &m_alongJRange[At(v, i, m_ni)]}) {
            r->lo = lo < r->lo ? lo : r->lo;
            r->hi = hi > r->hi ? hi : r->hi;
        }
    }
}

void PlaneWriter::FlushStage()
{
    for (std::size_t vk = 0; vk < m_horizontalValues.size(); ++vk) {
        double* plane = m_horizontalValues[vk];
        const double* from = m_stage.data() + vk * kStageNodes;
        for (int s = 0; s < m_staged; ++s)
            plane[m_stageNodes[s]] = from[s];
    }
    m_staged = 0;
}

void PlaneWriter::Finish(double time, CProgressBar* progress)
{
    if (!m_ready)
        return;
    while (m_next < m_ni * m_nj)
        Write(m_next++, m_zeros.data());
    FlushStage();
    if (m_refill)
        RefillElevation();
    auto stamp = [&](CWHScalarField* plane, const Range& r) {
        if (!plane)
            return;
        plane->WidenRanges(r.lo, r.hi);
        plane->SetTime(time);
        plane->SetDisplayRange(plane->m_dataMin, plane->m_dataMax);
    };
    auto step = [&] {
        if (progress)
            progress->StepIt();
    };
    for (int k = 0; k < m_levels; ++k) {
        for (int v = 0; v < m_variables; ++v)
            stamp(m_horizontal[At(k, v, m_variables)], m_horizontalRange[At(k, v, m_variables)]);
        step();
    }
    for (int j = 0; j < m_nj; ++j) {
        for (int v = 0; v < m_variables; ++v)
            stamp(m_alongI[At(v, j, m_nj)], m_alongIRange[At(v, j, m_nj)]);
        step();
    }
    for (int i = 0; i < m_ni; ++i) {
        for (int v = 0; v < m_variables; ++v)
            stamp(m_alongJ[At(v, i, m_ni)], m_alongJRange[At(v, i, m_ni)]);
        step();
    }
}

void PlaneWriter::RefillElevation()
{
    const int L = m_levels;
    const std::size_t IJ = static_cast<std::size_t>(m_ni) * static_cast<std::size_t>(m_nj);
    std::vector<const double*> elevation(static_cast<std::size_t>(L), nullptr);
    bool whole = true;
    for (int k = 0; k < L; ++k) {
        const CWHScalarField* f = m_elevation[static_cast<std::size_t>(k)];
        if (f && static_cast<std::size_t>(f->GetValueCount()) >= IJ)
            elevation[static_cast<std::size_t>(k)] = f->GetValues();
        else
            whole = false;
    }
    // Bed plane of a line: value k + L a is level k at node first + stride a. The bed keeps
    // its ranges and widens them as SetValue would.
    auto refill = [&](CWHScalarField* bed, int across, std::size_t first, std::size_t stride) {
        if (!bed)
            return;
        const std::size_t values = static_cast<std::size_t>(L) * static_cast<std::size_t>(across);
        if (whole && static_cast<std::size_t>(bed->GetValueCount()) == values) {
            double* out = bed->GetValues();
            for (int k = 0; k < L; ++k) {
                const double* from = elevation[static_cast<std::size_t>(k)] + first;
                for (int a = 0; a < across; ++a)
                    out[At(a, k, L)] = from[stride * static_cast<std::size_t>(a)];
            }
            bed->WidenOverValues();
            return;
        }
        for (int a = 0; a < across; ++a)
            for (int k = 0; k < L; ++k)
                if (const double* from = elevation[static_cast<std::size_t>(k)])
                    bed->SetValue(k + L * a, from[first + stride * static_cast<std::size_t>(a)]);
    };
    for (int j = 0; j < m_nj; ++j)
        refill(m_bedAlongI[static_cast<std::size_t>(j)], m_ni, At(j, 0, m_ni), 1);
    for (int i = 0; i < m_ni; ++i)
        refill(m_bedAlongJ[static_cast<std::size_t>(i)], m_nj, static_cast<std::size_t>(i), static_cast<std::size_t>(m_ni));
}

}

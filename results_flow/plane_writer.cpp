#include "results_flow/plane_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/progress_bar.h"
#include "results_flow/plane_slices.h"

namespace plane_slices {

namespace {

// An empty range runs from kInf to -kInf, so the first number widens both ends, and lo > hi marks
// a range nothing has entered.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The comparisons of SetValue's widening, so a NaN is left out as it leaves it out.
inline void Widen(double& lo, double& hi, double v)
{
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
}

// A range over the values at[e * stride] of the entries e < n not skipped.
template <class R>
void WidenGiven(R& r, const double* at, std::size_t stride, const unsigned char* skipped, std::size_t n)
{
    for (std::size_t e = 0; e < n; ++e)
        if (!skipped[e])
            Widen(r.lo, r.hi, at[e * stride]);
}

// Plane values are written with stores that bypass the cache: a frame writes 21 x L x I x J
// values of which a plane or two are looked at, and a cached store first reads the line
// it overwrites.
inline void StoreOne(double* to, double x)
{
#if defined(__SSE2__)
    long long bits;
    std::memcpy(&bits, &x, sizeof bits);
    _mm_stream_si64(reinterpret_cast<long long*>(to), bits);
#else
    *to = x;
#endif
}

// A range widened over runs of values as they are stored, in four independent lanes (the
// comparisons of one lane would otherwise wait on each other).
struct Lanes {
    double lo[4] = {kInf, kInf, kInf, kInf}, hi[4] = {-kInf, -kInf, -kInf, -kInf};

    // to[e] = from[e * stride] for e < n.
    void Store(const double* from, std::size_t stride, double* to, std::size_t n)
    {
        if (stride == 1)
            Run<true>(from, 1, to, n);
        else
            Run<false>(from, stride, to, n);
    }

private:
    template <bool kContiguous>
    void Run(const double* from, std::size_t stride, double* to, std::size_t n)
    {
        std::size_t e = 0;
        // The paired stores below need a 16-byte aligned address. A double that misses one is 8
        // bytes off, so one single store gets there.
        if (n > 0 && reinterpret_cast<std::uintptr_t>(to) % 16 != 0) {
            StoreOne(to, from[0]);
            Widen(lo[0], hi[0], from[0]);
            e = 1;
        }
#if defined(__SSE2__)
        // minpd and maxpd give their second operand when either is a NaN: the comparisons
        // of Widen.
        auto pair = [&](std::size_t at) {
            // Both branches put from[at * stride] in the low half: _mm_set_pd takes the high half
            // first, which is why its arguments look reversed.
            if constexpr (kContiguous)
                return _mm_loadu_pd(from + at);
            else
                return _mm_set_pd(from[(at + 1) * stride], from[at * stride]);
        };
        // The lanes are loaded, not restarted, so the value stored ahead of the loop, or an
        // earlier Store, stays counted.
        __m128d lo0 = _mm_loadu_pd(lo), lo1 = _mm_loadu_pd(lo + 2);
        __m128d hi0 = _mm_loadu_pd(hi), hi1 = _mm_loadu_pd(hi + 2);
        // With n = 7 and an unaligned start, value 0 goes ahead, this loop takes 1 to 4, and 5 and
        // 6 are left to the loop after it.
        for (; e + 4 <= n; e += 4) {
            const __m128d x0 = pair(e), x1 = pair(e + 2);
            _mm_stream_pd(to + e, x0);
            _mm_stream_pd(to + e + 2, x1);
            // The new value must be the first operand: the other way round a NaN would replace the
            // bound, and the next value would then replace the NaN, losing what came before.
            lo0 = _mm_min_pd(x0, lo0);
            lo1 = _mm_min_pd(x1, lo1);
            hi0 = _mm_max_pd(x0, hi0);
            hi1 = _mm_max_pd(x1, hi1);
        }
        // Written back before the tail loop, which widens these arrays directly.
        _mm_storeu_pd(lo, lo0);
        _mm_storeu_pd(lo + 2, lo1);
        _mm_storeu_pd(hi, hi0);
        _mm_storeu_pd(hi + 2, hi1);
#endif
        for (; e < n; ++e) {
            const double x = from[e * stride];
            StoreOne(to + e, x);
            Widen(lo[e % 4], hi[e % 4], x);
        }
    }

public:
    template <class R>
    void Into(R& r) const
    {
        // A lane that took no value is still at kInf and -kInf and leaves r as it was, so short
        // runs need no special case.
        for (std::size_t q = 0; q < 4; ++q) {
            r.lo = lo[q] < r.lo ? lo[q] : r.lo;
            r.hi = hi[q] > r.hi ? hi[q] : r.hi;
        }
    }
};

// Index of entry b in group a, with count entries a group: At(2, 1, 5) is 11. Widening first keeps
// the product out of int.
std::size_t At(int a, int b, int count) { return static_cast<std::size_t>(a) * static_cast<std::size_t>(count) + static_cast<std::size_t>(b); }

}

namespace {

// Every plane a writer takes and every elevation plane it refills from or into, in the
// order it looks them up (that of BuildPlaneSlices): visit(bed, family, index, v, name) with
// bed true for an "Initial Bed Elevation" plane.
template <class Visit>
void VisitPlanes(const std::vector<std::wstring>& variables, int levels, int ni, int nj, bool refill, Visit&& visit)
{
    // Lookup and the constructor both walk this order, so a position in the looked-up list stands
    // for one plane. Horizontal planes run level by level with the variable fastest: with V = 2,
    // level 1 of variable 0 is visit 2, counted from 0.
    const int V = static_cast<int>(variables.size());
    for (int k = 0; k < levels; ++k)
        for (int v = 0; v < V; ++v)
            visit(false, kHorizontal, k, v, PlaneName(variables[static_cast<std::size_t>(v)], kHorizontal, k));
    if (refill)
        for (int k = 0; k < levels; ++k)
            visit(true, kHorizontal, k, 0, PlaneName(L"Initial Bed Elevation", kHorizontal, k));
    for (const auto& [family, count] : {std::pair{kAlongI, nj}, std::pair{kAlongJ, ni}})
        for (int line = 0; line < count; ++line) {
            for (int v = 0; v < V; ++v)
                visit(false, family, line, v, PlaneName(variables[static_cast<std::size_t>(v)], family, line));
            if (refill)
                visit(true, family, line, 0, PlaneName(L"Initial Bed Elevation", family, line));
        }
}

}

// Gathers the planes by name and resets none of them. Names not found keep a null so later
// positions do not shift; the list suits only a writer built with the same variables, levels and
// refill flag.
std::vector<CWHScalarField*> PlaneWriter::Lookup(CFFOrva2d_eem& m, const std::vector<std::wstring>& variables,
                                                 int levels, bool refillElevation)
{
    std::vector<CWHScalarField*> found;
    if (!m.m_fieldSet || m.m_ni <= 0 || m.m_nj <= 0 || levels <= 0)
        return found;
    CWHFieldSet& set = *m.m_fieldSet;
    VisitPlanes(variables, levels, m.m_ni, m.m_nj, refillElevation,
                [&](bool, Family, int, int, const std::wstring& name) { found.push_back(set.GetScalarField(name)); });
    return found;
}

PlaneWriter::PlaneWriter(CFFOrva2d_eem& m, const std::vector<std::wstring>& variables, int levels,
                         bool refillElevation, int parts, const std::vector<CWHScalarField*>* found)
{
    if (!m.m_fieldSet || m.m_ni <= 0 || m.m_nj <= 0 || levels <= 0)
        return;
    CWHFieldSet& set = *m.m_fieldSet;
    // Set only past the size test; without it Slots, EndPart and Finish return at once.
    m_ready = true;
    m_refill = refillElevation;
    m_ni = m.m_ni;
    m_nj = m.m_nj;
    m_levels = levels;
    m_variables = static_cast<int>(variables.size());
    const int L = levels, V = m_variables;
    const std::size_t IJ = static_cast<std::size_t>(m_ni) * static_cast<std::size_t>(m_nj);
    const std::vector<CWHScalarField*> own =
        found ? std::vector<CWHScalarField*>() : Lookup(m, variables, levels, refillElevation);
    const std::vector<CWHScalarField*>& looked = found ? *found : own;
    m_alongI.assign(static_cast<std::size_t>(V) * static_cast<std::size_t>(m_nj), nullptr);
    m_alongIValues.assign(m_alongI.size(), nullptr);
    m_alongJ.assign(static_cast<std::size_t>(V) * static_cast<std::size_t>(m_ni), nullptr);
    m_alongJValues.assign(m_alongJ.size(), nullptr);
    std::size_t at = 0;
    // The values of a plane the set would not give in its shape are not written.
    auto values = [](CWHScalarField* plane, std::size_t count) {
        return plane && static_cast<std::size_t>(plane->GetValueCount()) == count ? plane->GetValues() : nullptr;
    };
    VisitPlanes(variables, levels, m_ni, m_nj, m_refill,
                [&](bool bed, Family family, int index, int v, const std::wstring& name) {
                    CWHScalarField* f = at < looked.size() ? looked[at] : set.GetScalarField(name);
                    ++at;
                    // Elevation planes are kept as found, null included, and not reset: the
                    // horizontal ones are the source of the refill and the others its targets.
                    if (bed) {
                        if (family == kHorizontal)
                            m_elevation.push_back(f);
                        else
                            (family == kAlongI ? m_bedAlongI : m_bedAlongJ).push_back(f);
                        return;
                    }
                    if (family == kHorizontal) {
                        // The old values are left in place, which works only because nodes never
                        // given are written as zeros through SkipTo.
                        CWHScalarField* plane = PlaneToFill(set, f, name, index, m_ni, m_nj);
                        // Pushed in visit order, so plane (k, v) sits at At(k, v, V), whereas the
                        // line planes below are grouped by variable.
                        m_horizontal.push_back(plane);
                        m_horizontalValues.push_back(values(plane, IJ));
                        return;
                    }
                    const int across = family == kAlongI ? m_ni : m_nj;
                    const int count = family == kAlongI ? m_nj : m_ni;
                    CWHScalarField* plane = PlaneToFill(set, f, name, index, L, across);
                    const std::size_t position = At(v, index, count);
                    (family == kAlongI ? m_alongI : m_alongJ)[position] = plane;
                    (family == kAlongI ? m_alongIValues : m_alongJValues)[position] =
                        values(plane, static_cast<std::size_t>(L) * static_cast<std::size_t>(across));
                });

    m_alongIRange.assign(m_alongI.size(), {kInf, -kInf});
    // One level with a missing or short elevation plane clears this and sends the refill to the
    // value-by-value path in RefillElevation.
    m_elevationWhole = m_refill;
    for (const CWHScalarField* f : m_elevation) {
        const bool whole = f && static_cast<std::size_t>(f->GetValueCount()) >= IJ;
        m_elevationValues.push_back(whole ? f->GetValues() : nullptr);
        m_elevationWhole = m_elevationWhole && whole;
    }
    // Rows enough for a block of about a megabyte, each plane along J then taking a run of
    // rows at once: one row's run is shorter than a page of the plane.
    m_blockRows = static_cast<int>(std::clamp<std::size_t>((std::size_t(1) << 17) / RowValues(), 1, 16));
    const int count = std::clamp(parts, 1, m_nj);
    m_parts.resize(static_cast<std::size_t>(count));
    for (int p = 0; p < count; ++p) {
        Part& part = m_parts[static_cast<std::size_t>(p)];
        // Consecutive parts share their boundary, leaving no gap: 10 rows in 3 parts give 0 to 3,
        // 3 to 6 and 6 to 10, ends excluded. The product is taken in long long so that it does not
        // overflow an int.
        part.firstRow = static_cast<int>(static_cast<long long>(m_nj) * p / count);
        part.endRow = static_cast<int>(static_cast<long long>(m_nj) * (p + 1) / count);
        part.next = part.firstRow * m_ni;
        part.rows.assign(RowValues() * static_cast<std::size_t>(std::min(m_blockRows, part.endRow - part.firstRow)), 0.0);
        part.run.assign(static_cast<std::size_t>(m_blockRows) * static_cast<std::size_t>(L), 0.0);
        const std::size_t blockRows = static_cast<std::size_t>(std::min(m_blockRows, part.endRow - part.firstRow));
        part.skipped.assign(blockRows * static_cast<std::size_t>(m_ni), 0);
        part.rowSkips.assign(blockRows, 0);
        part.horizontal.assign(m_horizontal.size(), {kInf, -kInf});
        part.alongJ.assign(m_alongJ.size(), {kInf, -kInf});
        part.bedAlongJ.assign(m_bedAlongJ.size(), {kInf, -kInf});
    }
}

std::pair<int, int> PlaneWriter::PartNodes(int p) const
{
    if (p < 0 || p >= Parts())
        return {0, 0};
    const Part& part = m_parts[static_cast<std::size_t>(p)];
    return {part.firstRow * m_ni, part.endRow * m_ni};
}

// Hands out the place for node n: level k of variable v goes to v * Stride() + k. The caller has
// to write all of these before the next call on this part, as the buffer may still hold an older
// row's values and may be flushed then. Null means a node outside the part, one at or before the
// last taken, or a part already ended.
double* PlaneWriter::Slots(int p, int n)
{
    if (!m_ready || p < 0 || p >= Parts())
        return nullptr;
    Part& part = m_parts[static_cast<std::size_t>(p)];
    if (part.ended || n < part.next || n >= part.endRow * m_ni)
        return nullptr;
    SkipTo(part, n);
    return Begin(part, part.next++, true);
}

void PlaneWriter::SkipTo(Part& part, int n)
{
    const std::size_t L = static_cast<std::size_t>(m_levels), stride = Stride();
    while (part.next < n) {
        double* zeros = Begin(part, part.next++, false);
        for (int v = 0; v < m_variables; ++v, zeros += stride)
            std::fill(zeros, zeros + L, 0.0);
    }
}

void PlaneWriter::Node(int p, int n, const double* values)
{
    double* slots = Slots(p, n);
    if (!slots)
        return;
    const std::size_t L = static_cast<std::size_t>(m_levels), stride = Stride();
    for (int v = 0; v < m_variables; ++v, slots += stride, values += L)
        std::copy(values, values + L, slots);
}

double* PlaneWriter::Begin(Part& part, int n, bool given)
{
    const int i = n % m_ni, j = n / m_ni;
    // The first node of a row proves the one before it complete, since SkipTo leaves no gaps. The
    // flush has to come before the slot is taken over for row j. The part's last row has no
    // successor and is left to EndPart.
    if (i == 0 && j > part.firstRow)
        FlushRow(part, j - 1);
    const std::size_t slot = BlockRow(part, j);
    // Slots are reused by later blocks, so the count of the earlier row must go.
    if (i == 0)
        part.rowSkips[slot] = 0;
    part.skipped[slot * static_cast<std::size_t>(m_ni) + static_cast<std::size_t>(i)] = given ? 0 : 1;
    part.rowSkips[slot] += given ? 0 : 1;
    return RowOf(part, j) + static_cast<std::size_t>(i) * static_cast<std::size_t>(m_levels);
}

void PlaneWriter::EndPart(int p)
{
    if (!m_ready || p < 0 || p >= Parts())
        return;
    Part& part = m_parts[static_cast<std::size_t>(p)];
    // Finish calls this for parts already ended too, so a second call must do nothing.
    if (part.ended)
        return;
    if (part.endRow > part.firstRow) {
        // Even a part given no node writes its rows as zeros, since the planes were not cleared
        // beforehand.
        SkipTo(part, part.endRow * m_ni);
        FlushRow(part, part.endRow - 1);
        if (m_refill)
            RefillRows(part);
    }
    part.ended = true;
}

void PlaneWriter::FlushRow(Part& part, int j)
{
    const std::size_t L = static_cast<std::size_t>(m_levels);
    const std::size_t ni = static_cast<std::size_t>(m_ni);
    const std::size_t values = Stride();
    // The nodes not given (inactive) hold zeros, which no range takes.
    const std::size_t slot = BlockRow(part, j);
    const bool skips = part.rowSkips[slot] != 0;
    const unsigned char* skipped = part.skipped.data() + slot * ni;
    for (int v = 0; v < m_variables; ++v) {
        const double* row = RowOf(part, j) + static_cast<std::size_t>(v) * values;
        // Along I: the row as it stands.
        const std::size_t line = At(v, j, m_nj);
        if (double* to = m_alongIValues[line]) {
            Lanes alongI;
            alongI.Store(row, 1, to, values);
            if (!skips) {
                alongI.Into(m_alongIRange[line]);
            } else {
                Range& r = m_alongIRange[line];
                for (std::size_t i = 0; i < ni; ++i)
                    if (!skipped[i])
                        for (std::size_t k = 0; k < L; ++k)
                            Widen(r.lo, r.hi, row[i * L + k]);
            }
        }
        // Horizontal: every L-th value from level k on.
        for (std::size_t k = 0; k < L; ++k) {
            const std::size_t plane = At(static_cast<int>(k), v, m_variables);
            if (double* to = m_horizontalValues[plane]) {
                Lanes horizontal;
                // With L = 3 and k = 1 this reads row[1], row[4], row[7] and on, and fills row j
                // of the plane.
                horizontal.Store(row + k, L, to + static_cast<std::size_t>(j) * ni, ni);
                if (!skips)
                    horizontal.Into(part.horizontal[plane]);
                else
                    WidenGiven(part.horizontal[plane], row + k, L, skipped, ni);
            }
        }
    }
    // Start of the block j lies in: with firstRow 10, 4 rows a block and j = 16, it is 16 - 6 % 4
    // = 14. The block goes out when full, at row 17, or earlier at the part's last row, before
    // Begin reuses its slots.
    const int first = j - (j - part.firstRow) % m_blockRows;
    if (j == part.endRow - 1 || j - first == m_blockRows - 1)
        FlushAlongJ(part, first, j - first + 1);
}

// Along J: each node's run of levels in rows first.. of the plane of its I, one run of
// rows x L values per plane.
void PlaneWriter::FlushAlongJ(Part& part, int first, int rows)
{
    const std::size_t L = static_cast<std::size_t>(m_levels);
    const std::size_t ni = static_cast<std::size_t>(m_ni);
    const std::size_t values = Stride();
    for (int v = 0; v < m_variables; ++v) {
        for (std::size_t i = 0; i < ni; ++i) {
            const std::size_t plane = static_cast<std::size_t>(v) * ni + i;
            double* to = m_alongJValues[plane];
            if (!to)
                continue;
            // Gathered first, so that the plane takes one run of stores.
            double* run = part.run.data();
            for (int b = 0; b < rows; ++b, run += L) {
                const double* from = RowOf(part, first + b) + static_cast<std::size_t>(v) * values + i * L;
                for (std::size_t k = 0; k < L; ++k)  // too short a run for a library copy
                    run[k] = from[k];
            }
            Lanes alongJ;
            // Row first starts at first * L in the plane: 4 rows from 14 on with L = 3 are 12
            // values from 42.
            alongJ.Store(part.run.data(), 1, to + static_cast<std::size_t>(first) * L, static_cast<std::size_t>(rows) * L);
            bool skips = false;
            for (int b = 0; b < rows && !skips; ++b)
                skips = part.skipped[BlockRow(part, first + b) * ni + i] != 0;
            if (!skips) {
                alongJ.Into(part.alongJ[plane]);
            } else {
                Range& r = part.alongJ[plane];
                for (int b = 0; b < rows; ++b)
                    if (!part.skipped[BlockRow(part, first + b) * ni + i])
                        for (std::size_t k = 0; k < L; ++k)
                            Widen(r.lo, r.hi, part.run[static_cast<std::size_t>(b) * L + k]);
            }
        }
    }
}

void PlaneWriter::Finish(double time, CProgressBar* progress)
{
    if (!m_ready)
        return;
    // The parts end first: the elevation merge and the joins below read ranges that EndPart
    // completes.
    for (int p = 0; p < Parts(); ++p)
        EndPart(p);
    if (m_refill)
        RefillElevation();
#if defined(__SSE2__)
    _mm_sfence();  // the planes' stores seen before anything else reads them
#endif
    auto stamp = [&](CWHScalarField* plane, Range r) {
        if (!plane)
            return;
        // A plane of no given node spans its zeros.
        if (!(r.lo <= r.hi))
            r = {0.0, 0.0};
        // The display range is taken from the data range, so the widening has to come first. A
        // plane whose given values are all NaN also arrives here as 0 to 0.
        plane->WidenRanges(r.lo, r.hi);
        plane->SetTime(time);
        plane->SetDisplayRange(plane->m_dataMin, plane->m_dataMax);
    };
    // A plane's range over the parts.
    auto joined = [&](std::vector<Range> Part::*ranges, std::size_t at) {
        Range r{kInf, -kInf};
        for (const Part& part : m_parts) {
            const Range& q = (part.*ranges)[at];
            r.lo = q.lo < r.lo ? q.lo : r.lo;
            r.hi = q.hi > r.hi ? q.hi : r.hi;
        }
        return r;
    };
    auto step = [&] {
        if (progress)
            progress->StepIt();
    };
    // The bar moves levels + nj + ni steps in total: 10 + 50 + 100 = 160 for a mesh of that size.
    for (int k = 0; k < m_levels; ++k) {
        for (int v = 0; v < m_variables; ++v)
            stamp(m_horizontal[At(k, v, m_variables)], joined(&Part::horizontal, At(k, v, m_variables)));
        step();
    }
    for (int j = 0; j < m_nj; ++j) {
        for (int v = 0; v < m_variables; ++v)
            stamp(m_alongI[At(v, j, m_nj)], m_alongIRange[At(v, j, m_nj)]);
        step();
    }
    for (int i = 0; i < m_ni; ++i) {
        for (int v = 0; v < m_variables; ++v)
            stamp(m_alongJ[At(v, i, m_ni)], joined(&Part::alongJ, At(v, i, m_ni)));
        step();
    }
}

// Bed plane of a line: value k + L a is level k at node first + stride a; a bed keeps its
// ranges and widens them as SetValue would. A bed of the plane's shape, with every level's
// elevation at hand, is refilled by the parts, each over its rows; Finish refills the
// others value by value.
bool PlaneWriter::RefillsInParts(const CWHScalarField* bed, int across) const
{
    // RefillRows and RefillElevation both ask this, one filling the beds it accepts and the other
    // the rest, so a bed is not written twice.
    return bed && m_elevationWhole &&
           static_cast<std::size_t>(bed->GetValueCount()) == static_cast<std::size_t>(m_levels) * static_cast<std::size_t>(across);
}

void PlaneWriter::RefillRows(Part& part)
{
    const std::size_t L = static_cast<std::size_t>(m_levels);
    // Values [a0, a1) of a bed from the elevation at first + stride a.
    auto refill = [&](CWHScalarField* bed, int a0, int a1, std::size_t first, std::size_t stride, Range& r) {
        const std::size_t values = L * static_cast<std::size_t>(a1 - a0);
        std::vector<double>& gathered = part.run;
        gathered.resize(std::max(gathered.size(), values));
        double* run = gathered.data();
        for (int a = a0; a < a1; ++a)
            for (std::size_t k = 0; k < L; ++k)
                *run++ = m_elevationValues[k][first + stride * static_cast<std::size_t>(a)];
        Lanes lanes;
        lanes.Store(gathered.data(), 1, bed->GetValues() + L * static_cast<std::size_t>(a0), values);
        lanes.Into(r);
    };
    for (int j = part.firstRow; j < part.endRow; ++j) {
        CWHScalarField* bed = m_bedAlongI[static_cast<std::size_t>(j)];
        if (!RefillsInParts(bed, m_ni))
            continue;
        Range r{kInf, -kInf};
        refill(bed, 0, m_ni, At(j, 0, m_ni), 1, r);
        bed->WidenRanges(r.lo, r.hi);
    }
    for (int i = 0; i < m_ni; ++i) {
        CWHScalarField* bed = m_bedAlongJ[static_cast<std::size_t>(i)];
        // Column i starts at node i and steps by ni: with ni = 100, i = 5 and row 3 it is node
        // 305.
        if (RefillsInParts(bed, m_nj))
            refill(bed, part.firstRow, part.endRow, static_cast<std::size_t>(i), static_cast<std::size_t>(m_ni),
                   part.bedAlongJ[static_cast<std::size_t>(i)]);
    }
}

void PlaneWriter::RefillElevation()
{
    const int L = m_levels;
    auto refill = [&](CWHScalarField* bed, int across, std::size_t first, std::size_t stride) {
        if (!bed || RefillsInParts(bed, across))
            return;
        // A level without elevation values is skipped, which leaves the bed's old values there.
        for (int a = 0; a < across; ++a)
            for (int k = 0; k < L; ++k)
                if (const double* from = m_elevationValues[static_cast<std::size_t>(k)])
                    bed->SetValue(k + L * a, from[first + stride * static_cast<std::size_t>(a)]);
    };
    for (int j = 0; j < m_nj; ++j)
        refill(m_bedAlongI[static_cast<std::size_t>(j)], m_ni, At(j, 0, m_ni), 1);
    for (int i = 0; i < m_ni; ++i) {
        CWHScalarField* bed = m_bedAlongJ[static_cast<std::size_t>(i)];
        if (RefillsInParts(bed, m_nj)) {
            // The parts have already written this bed; what is left is to join their ranges.
            Range r{kInf, -kInf};
            for (const Part& part : m_parts) {
                const Range& q = part.bedAlongJ[static_cast<std::size_t>(i)];
                r.lo = q.lo < r.lo ? q.lo : r.lo;
                r.hi = q.hi > r.hi ? q.hi : r.hi;
            }
            bed->WidenRanges(r.lo, r.hi);
        } else {
            refill(bed, m_nj, static_cast<std::size_t>(i), static_cast<std::size_t>(m_ni));
        }
    }
}

}

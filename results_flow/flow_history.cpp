// The 2D flow history ".his" (and the sub-domain histories): frames of a 16-byte header
// (time, second header value) and one 48-byte record per record node of the node window,
// four integers and eight 4-byte reals; a sub-domain frame ends with a block of reals.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/field_set.h"
#include "datastore/file_scan.h"
#include "datastore/kept_history_range.h"
#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"
#include "parameters/parameter_record.h"
#include "platform/little_endian.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "platform/worker_pool.h"
#include "results_flow/flow_fields.h"
#include "results_flow/history_window.h"

namespace {

using namespace flow_fields;
using history_window::BlockValues;
using history_window::WindowNodes;

constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kRecordBytes = 48;
// Frames smaller than this are read whole when only their times are wanted: one
// sequential pass costs less than a seek per frame.
constexpr std::int64_t kSeekPerFrameSize = 64 << 10;

template <class T>
T Decode(const char* bytes)
{
    return orva::DecodeLittleEndian<T>(bytes);
}

void DecodeRecord(const char* record, std::int32_t* ints, float* values)
{
    for (int k = 0; k < 4; ++k)
        ints[k] = Decode<std::int32_t>(record + 4 * k);
    for (int k = 0; k < 8; ++k)
        values[k] = Decode<float>(record + 16 + 4 * k);
}

bool HasMesh(const CFFOrva2d_eem& m)
{
    return m.m_mesh && m.m_fieldSet && m.m_ni > 0 && m.m_nj > 0 && m.m_mesh->GetNodeCount() == m.m_ni * m.m_nj;
}

// Frame time and second header value at the start of a frame in memory.
void DecodeHeader(const std::vector<char>& frame, double& time, double& second)
{
    time = Decode<double>(frame.data());
    second = Decode<double>(frame.data() + 8);
}

// A node's share of a frame's ranges: the eighth value of every record node, the other
// entries of the wet ones. The history-wide ranges follow the same rule, so that "Global"
// spans what the frames' own ranges span.
void WidenOverNode(const Derived& d, Ranges& ranges)
{
    ranges.Widen(kEntryEighth, d[kEntryEighth]);
    if (IsWet(d))
        for (int e = 0; e <= kEntryBed; ++e)
            ranges.Widen(e, d[static_cast<std::size_t>(e)]);
}

// What one part of a frame gives: the frame's own ranges and each entry's range over every
// record, by which the fields' ranges widen as the value setter would widen them.
struct FramePart {
    Ranges frame;
    Ranges all;
};

// Frames of at least this many records are decoded on several threads where there are
// several cores.
constexpr std::size_t kRecordsForThreads = std::size_t(1) << 17;
// Records are decoded a block at a time: the block's values, entry by entry, stay in the
// first-level cache while their ranges are widened and they are stored.
constexpr std::size_t kBlockRecords = 128;

struct DecodedBlock {
    alignas(64) float read[8][kBlockRecords];  // the records' eight reals, value by value
    alignas(64) double value[kEntryCount][kBlockRecords];
};

// Derives the entries of records [k, n) of a block one record at a time, as DeriveFloat.
void DeriveRecords(DecodedBlock& b, std::size_t k, std::size_t n)
{
    for (; k < n; ++k) {
        float r[8];
        for (int v = 0; v < 8; ++v)
            r[v] = b.read[v][k];
        const Derived d = DeriveFloat(r);
        for (std::size_t e = 0; e < kEntryCount; ++e)
            b.value[e][k] = d[e];
    }
}

// The entries of a block's `n` records: the arithmetic of DeriveFloat, four records at a
// time where the processor has the vector instructions.
void DeriveBlock(DecodedBlock& b, std::size_t n)
{
    std::size_t k = 0;
#if defined(__SSE2__)
    const __m128d gravity = _mm_set1_pd(kGravity), zero = _mm_setzero_pd();
    auto half = [](__m128 x, int h) { return _mm_cvtps_pd(h == 0 ? x : _mm_movehl_ps(x, x)); };
    for (; k + 4 <= n; k += 4) {
        const __m128 u = _mm_load_ps(b.read[0] + k), v = _mm_load_ps(b.read[1] + k);
        const __m128 third = _mm_load_ps(b.read[2] + k), surface = _mm_load_ps(b.read[3] + k);
        const __m128 bed = _mm_load_ps(b.read[4] + k), tx = _mm_load_ps(b.read[5] + k);
        const __m128 ty = _mm_load_ps(b.read[6] + k), eighth = _mm_load_ps(b.read[7] + k);
        const __m128 depth = _mm_sub_ps(surface, bed);
        const __m128 speed = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(u, u), _mm_mul_ps(v, v)));
        const __m128 shear = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(tx, tx), _mm_mul_ps(ty, ty)));
        for (int h = 0; h < 2; ++h) {
            const std::size_t at = k + 2 * static_cast<std::size_t>(h);
            const __m128d d = half(depth, h), s = half(speed, h);
            const __m128d qu = _mm_mul_pd(half(u, h), d), qv = _mm_mul_pd(half(v, h), d);
            const __m128d froude = _mm_div_pd(s, _mm_sqrt_pd(_mm_mul_pd(gravity, d)));
            _mm_store_pd(b.value[kEntrySurface] + at, half(surface, h));
            _mm_store_pd(b.value[kEntryDepth] + at, d);
            _mm_store_pd(b.value[kEntryU] + at, half(u, h));
            _mm_store_pd(b.value[kEntryV] + at, half(v, h));
            _mm_store_pd(b.value[kEntrySpeed] + at, s);
            _mm_store_pd(b.value[kEntryUDischarge] + at, qu);
            _mm_store_pd(b.value[kEntryVDischarge] + at, qv);
            _mm_store_pd(b.value[kEntryDischarge] + at,
                         _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(qu, qu), _mm_mul_pd(qv, qv))));
            _mm_store_pd(b.value[kEntryXShear] + at, half(tx, h));
            _mm_store_pd(b.value[kEntryYShear] + at, half(ty, h));
            _mm_store_pd(b.value[kEntryShear] + at, half(shear, h));
            _mm_store_pd(b.value[kEntryEddy] + at, half(third, h));
            // Zero where the node is dry (a NaN depth too).
            _mm_store_pd(b.value[kEntryFroude] + at, _mm_and_pd(_mm_cmpgt_pd(d, zero), froude));
            _mm_store_pd(b.value[kEntryBed] + at, half(bed, h));
            _mm_store_pd(b.value[kEntryEighth] + at, half(eighth, h));
        }
    }
#endif
    DeriveRecords(b, k, n);
}

// Widens `all` over `values` and `frame` over those whose `depth` is above zero (every
// one without `depth`), as Ranges::Widen does: a NaN leaves a range as it is.
void WidenOverBlock(const double* values, const double* depth, std::size_t n, double* all, double* frame)
{
    std::size_t k = 0;
#if defined(__SSE2__)
    // Four independent pairs of lanes, so that no comparison waits for the one before.
    __m128d alo[4], ahi[4], flo[4], fhi[4];
    for (int a = 0; a < 4; ++a) {
        alo[a] = _mm_set1_pd(all[0]);
        ahi[a] = _mm_set1_pd(all[1]);
        flo[a] = _mm_set1_pd(frame[0]);
        fhi[a] = _mm_set1_pd(frame[1]);
    }
    const __m128d zero = _mm_setzero_pd(), up = _mm_set1_pd(HUGE_VAL), down = _mm_set1_pd(-HUGE_VAL);
    if (depth) {
        for (; k + 8 <= n; k += 8)
            for (int a = 0; a < 4; ++a) {
                const __m128d v = _mm_load_pd(values + k + 2 * a);
                // min(x, y) is x < y ? x : y, so a NaN (or a dry value, made infinite) keeps y.
                alo[a] = _mm_min_pd(v, alo[a]);
                ahi[a] = _mm_max_pd(v, ahi[a]);
                const __m128d wet = _mm_cmpgt_pd(_mm_load_pd(depth + k + 2 * a), zero);
                flo[a] = _mm_min_pd(_mm_or_pd(_mm_and_pd(wet, v), _mm_andnot_pd(wet, up)), flo[a]);
                fhi[a] = _mm_max_pd(_mm_or_pd(_mm_and_pd(wet, v), _mm_andnot_pd(wet, down)), fhi[a]);
            }
    } else {
        // Every value counts in both: the block's own lowest and highest widen each.
        __m128d lo[4], hi[4];
        for (int a = 0; a < 4; ++a) {
            lo[a] = up;
            hi[a] = down;
        }
        for (; k + 8 <= n; k += 8)
            for (int a = 0; a < 4; ++a) {
                const __m128d v = _mm_load_pd(values + k + 2 * a);
                lo[a] = _mm_min_pd(v, lo[a]);
                hi[a] = _mm_max_pd(v, hi[a]);
            }
        for (int a = 0; a < 4; ++a) {
            alo[a] = _mm_min_pd(lo[a], alo[a]);
            ahi[a] = _mm_max_pd(hi[a], ahi[a]);
            flo[a] = _mm_min_pd(lo[a], flo[a]);
            fhi[a] = _mm_max_pd(hi[a], fhi[a]);
        }
    }
    auto lowest = [](const __m128d* x, double& out) {
        double l[8];
        for (int a = 0; a < 4; ++a)
            _mm_storeu_pd(l + 2 * a, x[a]);
        for (double v : l)
            if (v < out)
                out = v;
    };
    auto highest = [](const __m128d* x, double& out) {
        double h[8];
        for (int a = 0; a < 4; ++a)
            _mm_storeu_pd(h + 2 * a, x[a]);
        for (double v : h)
            if (v > out)
                out = v;
    };
    lowest(alo, all[0]);
    highest(ahi, all[1]);
    lowest(flo, frame[0]);
    highest(fhi, frame[1]);
#endif
    for (; k < n; ++k) {
        const double v = values[k];
        if (v < all[0])
            all[0] = v;
        if (v > all[1])
            all[1] = v;
        if (!depth || depth[k] > 0) {
            if (v < frame[0])
                frame[0] = v;
            if (v > frame[1])
                frame[1] = v;
        }
    }
}

// Copies a block's values of one entry to consecutive nodes of a field. The field's array
// is larger than any cache, so the values go straight to memory, past the caches, where
// the processor allows it.
void StoreRun(const double* values, std::size_t n, double* out)
{
    std::size_t k = 0;
#if defined(__SSE2__)
    if (reinterpret_cast<std::uintptr_t>(out) % 8 == 0) {
        if (reinterpret_cast<std::uintptr_t>(out) % 16 != 0 && n > 0) {
            out[0] = values[0];
            k = 1;
        }
        for (; k + 2 <= n; k += 2)
            _mm_stream_pd(out + k, _mm_loadu_pd(values + k));
    }
#endif
    for (; k < n; ++k)
        out[k] = values[k];
}

// Records [first, end) decoded straight into the fields' arrays (`out`, null for an entry
// without a field) with their derived values and ranges.
void DecodeRecords(const char* records, const int* nodes, std::size_t first, std::size_t end,
                   const std::array<double*, kEntryCount>& out, FramePart& part)
{
    auto block = std::make_unique<DecodedBlock>();
    for (std::size_t b = first; b < end; b += kBlockRecords) {
        const std::size_t n = std::min(kBlockRecords, end - b);
        const char* record = records + b * kRecordBytes;
        for (std::size_t k = 0; k < n; ++k, record += kRecordBytes)
            for (int v = 0; v < 8; ++v)
                block->read[v][k] = Decode<float>(record + 16 + 4 * v);
        DeriveBlock(*block, n);
        // The frame's ranges follow WidenOverNode: the eighth value of every record node, the
        // other entries of the wet ones (of every one in a block that is wet throughout).
        const double* depth = block->value[kEntryDepth];
        bool allWet = true;
        for (std::size_t k = 0; k < n; ++k)
            allWet &= depth[k] > 0;
        for (std::size_t e = 0; e < kEntryCount; ++e) {
            double all[2] = {part.all.minimum[e], part.all.maximum[e]};
            double frame[2] = {part.frame.minimum[e], part.frame.maximum[e]};
            WidenOverBlock(block->value[e], e == kEntryEighth || allWet ? nullptr : depth, n, all, frame);
            part.all.minimum[e] = all[0];
            part.all.maximum[e] = all[1];
            part.frame.minimum[e] = frame[0];
            part.frame.maximum[e] = frame[1];
        }
        const int* at = nodes + b;
        bool run = true;
        for (std::size_t k = 1; k < n; ++k)
            run &= at[k] == at[0] + static_cast<int>(k);
        for (std::size_t e = 0; e < kEntryCount; ++e) {
            if (!out[e])
                continue;
            if (run) {
                StoreRun(block->value[e], n, out[e] + at[0]);
            } else {
                for (std::size_t k = 0; k < n; ++k)
                    out[e][static_cast<std::size_t>(at[k])] = block->value[e][k];
            }
        }
    }
#if defined(__SSE2__)
    _mm_sfence();  // the stores past the caches are seen by every thread before the pool's join
#endif
}

// Stores a frame in the fields and widens the frame's ranges; the fields' own ranges widen
// over the stored values.
void StoreFrame(const std::vector<char>& frame, const std::vector<int>& nodes, const EntryFields& fields,
                Ranges& ranges)
{
    if (nodes.empty())
        return;
    const std::size_t highest = static_cast<std::size_t>(*std::max_element(nodes.begin(), nodes.end()));
    std::array<double*, kEntryCount> out{};
    for (std::size_t e = 0; e < kEntryCount; ++e)
        if (CWHScalarField* f = fields.field[e]; f && static_cast<std::size_t>(f->GetValueCount()) > highest)
            out[e] = f->GetValues();
    const char* records = frame.data() + kHeaderBytes;
    const std::size_t count = nodes.size();
    const int helpers = count >= kRecordsForThreads ? orva::WorkerPool::HelpersFor(3) : 0;
    std::vector<FramePart> parts(static_cast<std::size_t>(helpers) + 1);
    if (helpers > 0) {
        orva::WorkerPool pool(helpers);
        // Pieces of whole blocks, so that only the last piece ends inside one.
        const std::size_t blocks = (count + kBlockRecords - 1) / kBlockRecords;
        const std::size_t pieces = parts.size();
        pool.Run(pieces, [&](std::size_t p) {
            const std::size_t from = std::min(count, blocks * p / pieces * kBlockRecords);
            const std::size_t to = p + 1 == pieces ? count : std::min(count, blocks * (p + 1) / pieces * kBlockRecords);
            DecodeRecords(records, nodes.data(), from, to, out, parts[p]);
        });
    } else {
        DecodeRecords(records, nodes.data(), 0, count, out, parts[0]);
    }
    for (std::size_t e = 0; e < kEntryCount; ++e) {
        double lo = parts[0].all.minimum[e], hi = parts[0].all.maximum[e];
        for (const FramePart& part : parts) {
            ranges.minimum[e] = std::min(ranges.minimum[e], part.frame.minimum[e]);
            ranges.maximum[e] = std::max(ranges.maximum[e], part.frame.maximum[e]);
            lo = std::min(lo, part.all.minimum[e]);
            hi = std::max(hi, part.all.maximum[e]);
        }
        if (out[e])
            fields.field[e]->WidenRanges(lo, hi);
    }
}

// The history-wide ranges over one frame.
void WidenOverHistory(const std::vector<char>& frame, std::size_t records, Ranges& ranges)
{
    const char* record = frame.data() + kHeaderBytes;
    std::int32_t ints[4];
    float values[8];
    for (std::size_t r = 0; r < records; ++r, record += kRecordBytes) {
        DecodeRecord(record, ints, values);
        WidenOverNode(DeriveFloat(values), ranges);
    }
}

void AppendLine(std::string& out, std::initializer_list<double> values)
{
    orva::AppendScientificLine(out, values, 8);
}

// The frame as a flow result text, header integer 0 and the history's integers as index
// lines.
std::string FrameText(const std::vector<char>& frame, std::size_t records)
{
    double time = 0, second = 0;
    DecodeHeader(frame, time, second);
    std::string out;
    orva::AppendScientific(out, time, 8);
    out += '\t';
    orva::AppendScientific(out, second, 8);
    out += "\t0\n";
    const char* record = frame.data() + kHeaderBytes;
    std::int32_t n[4];
    float v[8];
    for (std::size_t r = 0; r < records; ++r, record += kRecordBytes) {
        DecodeRecord(record, n, v);
        out += std::to_string(n[0]) + '\t' + std::to_string(n[1]) + '\t' + std::to_string(n[2]) + '\t' +
               std::to_string(n[3]) + '\n';
        AppendLine(out, {v[0], v[1], v[2]});
        AppendLine(out, {v[3], v[4], v[5], v[6], v[7]});
    }
    return out;
}

}

bool CFFOrva2d_eem::OpenFlowHistory(const std::wstring& path, const std::wstring& tag, bool withRanges)
{
    std::array<int, 5> window{};
    if (!HasMesh(*this) || !history_window::NodeWindow(*this, path, tag, L".his_r", window))
        return false;
    return OpenFlowHistoryOverWindow(path, window, withRanges);
}

void CFFOrva2d_eem::CloseFlowHistory()
{
    History(kFlowHistory).Close();
    m_flowFrameTimes.clear();
    m_flowRangesScanned = false;
    if (m_parameters)
        m_parameters->m_wqFrameCount = 0;
}

bool CFFOrva2d_eem::OpenFlowHistoryOverWindow(const std::wstring& path, const std::array<int, 5>& window,
                                              bool withRanges)
{
    if (!HasMesh(*this))
        return false;
    CHistoryChannel& channel = History(kFlowHistory);
    const std::vector<int> nodes = WindowNodes(*m_mesh, m_ni, window);
    const std::int64_t frameSize =
        std::int64_t(kHeaderBytes) + std::int64_t(kRecordBytes) * std::int64_t(nodes.size()) + 8 * BlockValues(window);
    // A refused file, of another mesh too, leaves the open history playing.
    if (!history_window::FrameFitsMesh(path, window, kHeaderBytes, kRecordBytes, 4, nodes) ||
        !channel.OpenWithFirstFrame(path, frameSize, m_frameBuffer))
        return false;
    m_historyWindow = window;
    m_flowFrameTimes.clear();
    m_flowRangesScanned = false;
    double time = 0;
    DecodeHeader(m_frameBuffer, time, m_flowHeaderValue);
    if (!EnsureFields(*this, false))
        return false;
    const EntryFields fields(*this);
    for (CWHScalarField* f : fields.field)
        if (f) {
            f->EmptyDataRange();
            f->EmptyDisplayRange();
            f->m_cumulativeMin = CWHScalarField::kEmptyMin;
            f->m_cumulativeMax = CWHScalarField::kEmptyMax;
        }
    for (int slot = kWaterSurface; slot <= kFroude; ++slot)
        if (CWHScalarField* f = SlotField(*this, slot))
            f->SetTime(time);
    if (CWHScalarField* arrival = SlotField(*this, kArrival))
        arrival->SetTime(time);
    Ranges frameRanges;
    StoreFrame(m_frameBuffer, nodes, fields, frameRanges);

    if (withRanges) {
        ScanFlowHistoryRanges();
    } else {
        // Only the frame times: read from each frame's header, or for small frames in one
        // sequential pass.
        m_flowFrameTimes.assign(static_cast<std::size_t>(channel.m_frameCount), 0.0);
        m_flowFrameTimes[0] = time;
        double header[2] = {};
        for (int f = 2; f <= channel.m_frameCount; ++f) {
            if (frameSize < kSeekPerFrameSize) {
                if (!channel.ReadFrame(f, m_frameBuffer))
                    break;
                DecodeHeader(m_frameBuffer, header[0], header[1]);
            } else {
                char bytes[kHeaderBytes];
                if (!channel.ReadFrameStart(f, bytes, sizeof bytes))
                    break;
                header[0] = Decode<double>(bytes);
            }
            m_flowFrameTimes[static_cast<std::size_t>(f - 1)] = header[0];
        }
    }
    if (m_parameters) {
        m_parameters->m_wqFrameCount = channel.m_frameCount;
        m_parameters->m_wqStartFrameTime = time;
        m_parameters->m_wqEndFrameTime = m_flowFrameTimes.empty() ? time : m_flowFrameTimes.back();
    }
    channel.m_currentFrame = 0;
    return true;
}

void CFFOrva2d_eem::ScanFlowHistoryRanges()
{
    CHistoryChannel& channel = History(kFlowHistory);
    if (m_flowRangesScanned || !channel.IsOpen() || !HasMesh(*this))
        return;
    m_flowRangesScanned = true;
    const std::size_t records =
        static_cast<std::size_t>((channel.m_frameSize - std::int64_t(kHeaderBytes) - 8 * BlockValues(m_historyWindow)) /
                                 std::int64_t(kRecordBytes));
    const int current = channel.m_currentFrame;
    Ranges ranges;
    m_flowFrameTimes.assign(static_cast<std::size_t>(channel.m_frameCount), 0.0);
    {
        CProgressBar progress(L"Scanning History File...", channel.m_frameCount);
        for (int f = 1; f <= channel.m_frameCount; ++f) {
            if (!channel.ReadFrame(f, m_frameBuffer))
                break;
            double second = 0;
            DecodeHeader(m_frameBuffer, m_flowFrameTimes[static_cast<std::size_t>(f - 1)], second);
            WidenOverHistory(m_frameBuffer, records, ranges);
            progress.StepIt();
        }
    }
    channel.m_currentFrame = current;
    const EntryFields fields(*this);
    for (std::size_t e = 0; e < kEntryCount; ++e)
        if (CWHScalarField* f = fields.field[e]) {
            f->SetDataRange(ranges.minimum[e], ranges.maximum[e]);
            f->m_cumulativeMin = ranges.minimum[e];
            f->m_cumulativeMax = ranges.maximum[e];
        }
}

void CFFOrva2d_eem::ReadFlowHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                         const int& rangeMode, const double& rangeMin, const double& rangeMax)
{
    CHistoryChannel& channel = History(kFlowHistory);
    if (!HasMesh(*this) || !channel.ReadFrame(frame, m_frameBuffer))
        return;
    double time = 0;
    DecodeHeader(m_frameBuffer, time, m_flowHeaderValue);
    const std::vector<int> nodes = WindowNodes(*m_mesh, m_ni, m_historyWindow);
    if (static_cast<std::int64_t>(kHeaderBytes + kRecordBytes * nodes.size()) > channel.m_frameSize)
        return;  // the mesh changed under the open history
    if (exportFlag) {
        WriteSideFile(outputPath, FrameText(m_frameBuffer, nodes.size()));
        return;
    }
    const EntryFields fields(*this);
    for (int slot = kWaterSurface; slot <= kFroude; ++slot)
        if (CWHScalarField* f = SlotField(*this, slot)) {
            f->SetTime(time);
            f->EmptyDisplayRange();
        }
    if (CWHScalarField* arrival = SlotField(*this, kArrival)) {
        arrival->SetTime(time);
        arrival->EmptyDisplayRange();
    }
    Ranges ranges;
    {
        // A frame read never moves the range the history scan found.
        const KeptHistoryRange kept(fields.field);
        StoreFrame(m_frameBuffer, nodes, fields, ranges);
    }
    if (rangeMode == 2) {
        for (CWHScalarField* f : fields.field)
            if (f)
                f->SetDisplayRange(rangeMin, rangeMax);
        return;
    }
    // The frame's own ranges, also under Global, which shows the history's: a switch to
    // Local then shows this frame's, not ranges widened by its dry nodes.
    for (std::size_t e = 0; e < kEntryCount; ++e)
        if (CWHScalarField* f = fields.field[e])
            f->SetDisplayRange(ranges.minimum[e], ranges.maximum[e]);
    if (rangeMode != 0)
        ScanFlowHistoryRanges();
}

bool CFFOrva2d_eem::CheckFlowHistoryNodes(int ni, int nj, const std::wstring& path)
{
    return m_mesh && history_window::RecordsCarryNodeNumbers(*m_mesh, ni, nj, path, kRecordBytes, m_flowHeaderValue);
}

// The 2D flow history ".his" (and the sub-domain histories): frames of a 16-byte header
// (time, second header value) and one 48-byte record per record node of the node window,
// four integers and eight 4-byte reals; a sub-domain frame ends with a block of reals.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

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

// Frames of at least this many records are decoded on two threads where there are two cores.
constexpr std::size_t kRecordsForTwoThreads = std::size_t(1) << 17;

// Records [first, end) decoded straight into the fields' arrays (`out`, null for an entry
// without a field) in one pass with their derived values and ranges.
void DecodeRecords(const char* records, const int* nodes, std::size_t first, std::size_t end,
                   const std::array<double*, kEntryCount>& out, FramePart& part)
{
    const char* record = records + first * kRecordBytes;
    for (std::size_t r = first; r < end; ++r, record += kRecordBytes) {
        float values[8];
        for (int k = 0; k < 8; ++k)
            values[k] = Decode<float>(record + 16 + 4 * k);
        const Derived d = DeriveFloat(values);
        const std::size_t node = static_cast<std::size_t>(nodes[r]);
        for (std::size_t e = 0; e < kEntryCount; ++e) {
            if (out[e])
                out[e][node] = d[e];
            part.all.Widen(static_cast<int>(e), d[e]);
        }
        WidenOverNode(d, part.frame);
    }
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
    std::array<FramePart, 2> parts{};
    const int helpers = count >= kRecordsForTwoThreads ? orva::WorkerPool::HelpersFor(1) : 0;
    if (helpers > 0) {
        orva::WorkerPool pool(helpers);
        const std::size_t middle = count / 2;
        pool.Run(2, [&](std::size_t p) {
            DecodeRecords(records, nodes.data(), p == 0 ? 0 : middle, p == 0 ? middle : count, out, parts[p]);
        });
    } else {
        DecodeRecords(records, nodes.data(), 0, count, out, parts[0]);
    }
    for (std::size_t e = 0; e < kEntryCount; ++e) {
        for (const FramePart& part : parts) {
            ranges.minimum[e] = std::min(ranges.minimum[e], part.frame.minimum[e]);
            ranges.maximum[e] = std::max(ranges.maximum[e], part.frame.maximum[e]);
        }
        if (!out[e])
            continue;
        const double lo = std::min(parts[0].all.minimum[e], parts[1].all.minimum[e]);
        const double hi = std::max(parts[0].all.maximum[e], parts[1].all.maximum[e]);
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

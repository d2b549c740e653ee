// The 3D flow history ".flw3d_his": frames of the time (f64) and per record node four
// integers, one record per level (z, u, v, w, eddy viscosity and, in the pressure layout,
// the pressure; f32 each) and a trailer of five f32 (surface, bed, x, y and z shear).
// The file carries no flag of its layout: the frame size is the one of the two layouts
// that the file's size is a whole number of, else the one of the last 3D flow result.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/progress_bar.h"
#include "platform/binary_reader.h"
#include "platform/little_endian.h"
#include "platform/number_format.h"
#include "platform/worker_pool.h"
#include "results_flow/flow3d_fields.h"
#include "results_flow/plane_writer.h"

namespace {

using namespace flow3d;
using plane_slices::Dimensions;

// The byte layout of a frame, fixed by the level count and whether a pressure follows each eddy
// viscosity. With 10 levels a record takes 16 + 200 + 20 = 236 bytes without pressure and 276 with
// it, so 1000 records make frames of 236008 or 276008 bytes, the leading 8 being the time.
struct Layout {
    int levels = 0;
    bool pressure = false;
    std::size_t LevelFloats() const { return pressure ? 6 : 5; }
    std::size_t RecordBytes() const { return 16 + 4 * LevelFloats() * static_cast<std::size_t>(levels) + 20; }
    std::int64_t FrameSize(std::size_t records) const
    {
        return 8 + static_cast<std::int64_t>(records) * static_cast<std::int64_t>(RecordBytes());
    }
};

// One node's record decoded: the integers, the level values and the derived ones.
struct Record {
    std::array<std::int32_t, 4> ints{};
    std::vector<float> z;
    std::vector<std::array<double, kLayerCount>> levels;  // u, v, w, magnitude, eddy, pressure, 0
    float surface = 0, bed = 0, xs = 0, ys = 0, zs = 0, depth = 0, shear = 0;
};

// Unpacks a whole record, heights included, for the history scan and the export. The vectors are
// resized rather than replaced, so one Record passed in for node after node keeps its storage.
void Decode(const char* at, const Layout& layout, Record& r)
{
    for (std::size_t k = 0; k < 4; ++k)
        r.ints[k] = orva::DecodeLittleEndian<std::int32_t>(at + 4 * k);
    at += 16;
    r.z.resize(static_cast<std::size_t>(layout.levels));
    r.levels.resize(static_cast<std::size_t>(layout.levels));
    for (int k = 0; k < layout.levels; ++k) {
        // Zeroed for each level, because only five values are read in the layout without pressure.
        float v[6] = {};
        for (std::size_t c = 0; c < layout.LevelFloats(); ++c)
            v[c] = orva::DecodeLittleEndian<float>(at + 4 * c);
        at += 4 * layout.LevelFloats();
        r.z[static_cast<std::size_t>(k)] = v[0];
        // Computed in float and widened afterwards, as DecodePlanes does, so both routes give the
        // same speed.
        const float speed = std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
        r.levels[static_cast<std::size_t>(k)] = {v[1], v[2], v[3], speed, v[4], layout.pressure ? v[5] : 0.0f, 0.0};
    }
    float t[5];
    for (std::size_t c = 0; c < 5; ++c)
        t[c] = orva::DecodeLittleEndian<float>(at + 4 * c);
    r.surface = t[0];
    r.bed = t[1];
    r.xs = t[2];
    r.ys = t[3];
    r.zs = t[4];
    // The depth and the total shear are not in the record; they are derived from the trailer's
    // surface, bed and three shear components.
    r.depth = t[0] - t[1];
    r.shear = std::sqrt(t[2] * t[2] + t[3] * t[3] + t[4] * t[4]);
}

// The per-layer values of a record straight into the plane writer's slots of its node
// (variable v at level k at [v stride + k]; null slots take nothing) and its depth-averaged
// values: what Decode gives, without the record between, for the frame reads.
void DecodePlanes(const char* at, const Layout& layout, double* slots, std::size_t stride,
                  std::array<double, kAveragedCount>& averaged)
{
    // Must be kept in step with Decode, which reads the same bytes. With a stride of 10, w
    // (variable 2) at level 3 goes to slot 23.
    const std::size_t L = static_cast<std::size_t>(layout.levels), floats = layout.LevelFloats();
    at += 16;
    for (std::size_t k = 0; slots && k < L; ++k) {
        // The first float of a level is its height, which the planes do not take, so reading
        // starts 4 bytes in.
        const char* level = at + 4 * floats * k;
        const float u = orva::DecodeLittleEndian<float>(level + 4), v = orva::DecodeLittleEndian<float>(level + 8),
                    w = orva::DecodeLittleEndian<float>(level + 12);
        slots[kU * stride + k] = u;
        slots[kV * stride + k] = v;
        slots[kW * stride + k] = w;
        slots[kSpeed * stride + k] = std::sqrt(u * u + v * v + w * w);
        slots[kEddy * stride + k] = orva::DecodeLittleEndian<float>(level + 16);
        slots[kPressure * stride + k] = layout.pressure ? orva::DecodeLittleEndian<float>(level + 20) : 0.0f;
        slots[kConcentration * stride + k] = 0.0;
    }
    // Steps over all levels whether or not they were read, so the trailer is found even with null
    // slots.
    at += 4 * floats * L;
    float t[5];
    for (std::size_t c = 0; c < 5; ++c)
        t[c] = orva::DecodeLittleEndian<float>(at + 4 * c);
    // In the order of the Averaged enum, so the depth goes between surface and bed although the
    // file has no such value.
    averaged = {t[0], t[0] - t[1], t[1], t[2], t[3], t[4], std::sqrt(t[2] * t[2] + t[3] * t[3] + t[4] * t[4])};
}

// The depth-averaged fields of a frame read, each value stored as SetValue stores it and
// the ranges widened once over them at the end (seven SetValue calls a node otherwise).
class AveragedStore {
public:
    explicit AveragedStore(const Fields& f)
    {
        for (std::size_t a = 0; a < kAveragedCount; ++a)
            m_fields[a] = CWHScalarFieldWriter(f.averaged[a]);
    }
    void Node(int n, const std::array<double, kAveragedCount>& values)
    {
        for (std::size_t a = 0; a < kAveragedCount; ++a)
            m_fields[a].Set(n, values[a]);
    }
    // To be called once the last node is stored; until then the fields' ranges do not cover the
    // values set through Node.
    void Finish()
    {
        for (CWHScalarFieldWriter& f : m_fields)
            f.Finish();
    }

private:
    std::array<CWHScalarFieldWriter, kAveragedCount> m_fields;
};

// The depth-averaged values of a record in the order of the fields.
std::array<double, kAveragedCount> AveragedValues(const Record& r)
{
    return {r.surface, r.depth, r.bed, r.xs, r.ys, r.zs, r.shear};
}

// Running minima and maxima of both groups of variables. The scan of the whole history fills both;
// a frame read leaves the layers' spans untouched.
struct Spans {
    std::array<Span, kLayerCount> layers;
    std::array<Span, kAveragedCount> averaged;
    void Add(const Record& r)
    {
        for (const auto& level : r.levels)
            for (std::size_t v = 0; v < kLayerCount; ++v)
                layers[v].Add(level[v]);
        AddAveraged(r);
    }
    // A frame read ranges only the depth-averaged fields.
    void AddAveraged(const Record& r) { AddAveraged(AveragedValues(r)); }
    void AddAveraged(const std::array<double, kAveragedCount>& a)
    {
        for (std::size_t k = 0; k < kAveragedCount; ++k)
            averaged[k].Add(a[k]);
    }
};

// Record r of a frame in memory.
const char* RecordAt(const std::vector<char>& frame, const Layout& layout, std::size_t r)
{
    // Skips the time, then whole records: with 236-byte records, record 2 starts at byte 480.
    return frame.data() + 8 + r * layout.RecordBytes();
}

void AppendValues(std::string& out, std::initializer_list<double> values)
{
    orva::AppendScientificLine(out, values, 8);
}

// The channel keeps the frame size it was opened with. A mesh with other levels or record nodes
// that change this size no longer matches, and its frames must not be decoded with the present
// layout.
bool MatchesMesh(const CHistoryChannel& channel, const Layout& layout, std::size_t records)
{
    return channel.IsOpen() && layout.FrameSize(records) == channel.m_frameSize;
}

}

// Settles the layout, checks the memory and opens the channel before it touches a field, so a
// failure up to there leaves the fields as they were. The first frame then goes into the fields
// and planes, and a pass over all frames gathers the ranges.
bool CFFOrva2d_eem::OpenFlow3DHistory(const std::wstring& path)
{
    Dimensions d;
    if (!plane_slices::MeshDimensions(*this, d))
        return false;
    const std::vector<int> nodes = plane_slices::RecordNodes(*this);
    const bool flag = g_pGlobalData && g_pGlobalData->m_flow3dHasPressure > 0;
    Layout layout{d.levels, flag};
    {
        orva::BinaryReader probe;
        if (!probe.Open(orva::Narrow(path)))
            return false;
        const std::uint64_t size = probe.Size();
        // With 1000 nodes and 10 levels a file of 1180040 bytes is exactly 5 frames of 236008, but
        // leaves a rest of 76008 when divided by 276008, so it has no pressure.
        const auto fits = [&](bool pressure) {
            const std::int64_t frame = Layout{d.levels, pressure}.FrameSize(nodes.size());
            return size > 0 && size % static_cast<std::uint64_t>(frame) == 0;
        };
        // Decides only when exactly one layout fits. If both or neither do, as with an empty file
        // or one cut off inside a frame, the flag of the last result stands.
        if (fits(false) != fits(true))
            layout.pressure = fits(true);
    }
    const std::int64_t frameSize = layout.FrameSize(nodes.size());
    if (!plane_slices::FitsInMemory(PlaneBytes(d) + static_cast<std::uint64_t>(frameSize), L"The 3D flow history " + path))
        return false;
    CHistoryChannel& channel = History(kFlow3DHistory);
    if (!channel.OpenWithFirstFrame(path, frameSize, m_frameBuffer))
        return false;
    // Kept for the later frame reads, which must decode with the same layout and do not probe the
    // file again.
    m_flow3dHistoryPressure = layout.pressure ? 1 : 0;
    const double t1 = orva::DecodeLittleEndian<double>(m_frameBuffer.data());

    Fields fields;
    fields.RecreateAveraged(*this, d.ni, d.nj, t1);
    plane_slices::PlaneWriter planes(*this, LayerNames(), d.levels, true);
    Record record;
    std::array<double, kAveragedCount> a{};
    // The first frame is stored before the scan, since the scan reads every frame into this same
    // buffer. The time was taken out of it for the same reason.
    for (std::size_t r = 0; r < nodes.size(); ++r) {
        DecodePlanes(RecordAt(m_frameBuffer, layout, r), layout, planes.Slots(nodes[r]), planes.Stride(), a);
        StoreTrailer(fields, nodes[r], a[kSurface], a[kBed], a[kXShear], a[kYShear], a[kZShear], a[kDepth], a[kShear]);
    }

    // The whole-history ranges, one pass over every whole frame.
    Spans spans;
    {
        CProgressBar progress(L"Scanning History File...", channel.m_frameCount);
        // Starts again at frame 1, because the layers' spans were not gathered while the first
        // frame was stored. An unreadable frame ends the scan, and the ranges then cover the
        // frames before it.
        for (int f = 1; f <= channel.m_frameCount; ++f) {
            if (!channel.ReadFrame(f, m_frameBuffer))
                break;
            for (std::size_t r = 0; r < nodes.size(); ++r) {
                Decode(RecordAt(m_frameBuffer, layout, r), layout, record);
                spans.Add(record);
                WidenScene(record.bed);
            }
            progress.StepIt();
        }
    }
    for (int a = 0; a < kAveragedCount; ++a) {
        CWHScalarField* f = fields.averaged[static_cast<std::size_t>(a)];
        // The bed's range is not replaced by that of the scan; it stays as storing the first frame
        // left it.
        if (!f || a == kBed)
            continue;
        const Span& s = spans.averaged[static_cast<std::size_t>(a)];
        f->SetDataRange(s.minimum, s.maximum);
        f->m_cumulativeMin = s.minimum;
        f->m_cumulativeMax = s.maximum;
    }
    channel.m_currentFrame = 0;
    // Has to follow the loop above, as it copies the data ranges just set there.
    StoreAveragedRanges(fields);
    StoreLayerRanges(spans.layers);
    planes.Finish(t1);
    return true;
}

// Brings one frame into the existing fields and planes and, with the export flag, also writes it
// as two texts. The early returns all come before the plane writer is made, so an unreadable frame
// leaves the shown values alone. The display read may be split into parts; the export is one pass,
// because its lines must follow the order of the records.
void CFFOrva2d_eem::ReadFlow3DHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                           const int& rangeMode, const double& rangeMin, const double& rangeMax)
{
    CHistoryChannel& channel = History(kFlow3DHistory);
    Dimensions d;
    if (!plane_slices::MeshDimensions(*this, d))
        return;
    const std::vector<int> nodes = plane_slices::RecordNodes(*this);
    const Layout layout{d.levels, m_flow3dHistoryPressure != 0};
    Fields fields;
    // A mesh changed under the open history, or fields another reader replaced, read nothing.
    if (!MatchesMesh(channel, layout, nodes.size()) || !fields.FindAveraged(*this))
        return;
    // Without an export the rows are read in parts on two threads where there are two
    // cores (the slicing writes seven times the frame's values, which one core's stores are
    // too slow for), and the planes are looked up while the frame is read; they are made or
    // reset only once it is.
    const bool rising = std::is_sorted(nodes.begin(), nodes.end());
    const int parts = exportFlag || !rising ? 1 : 1 + orva::WorkerPool::HelpersFor(1);
    std::unique_ptr<orva::WorkerPool> pool = parts > 1 ? std::make_unique<orva::WorkerPool>(parts - 1) : nullptr;
    std::vector<CWHScalarField*> found;
    bool looked = false, read = false;
    if (pool && pool->Threads() > 1) {
        // The two tasks share no result: one sets the buffer and its flag, the other the list of
        // planes and its flag. All are used only after Run has returned.
        pool->Run(2, [&](std::size_t k) {
            if (k == 0) {
                read = channel.ReadFrame(frame, m_frameBuffer);
            } else {
                found = plane_slices::PlaneWriter::Lookup(*this, LayerNames(), d.levels, true);
                looked = true;
            }
        });
    } else {
        read = channel.ReadFrame(frame, m_frameBuffer);
    }
    if (!read)
        return;
    const double t = orva::DecodeLittleEndian<double>(m_frameBuffer.data());
    const int flag = layout.pressure ? 1 : 0;
    std::string text, levels;
    CWHScalarField* bedLevel = nullptr;
    if (exportFlag) {
        bedLevel = m_fieldSet->GetScalarField(display_name::k3DBedLevel);
        AppendValues(text, {t, t});
        // Takes off the line end, so the two zeros and the pressure flag continue the line that
        // holds the time twice.
        text.pop_back();
        text += "\t0\t0\t" + std::to_string(flag) + '\n';
    } else {
        // FindAveraged has succeeded, so no pointer here is null.
        for (CWHScalarField* f : fields.averaged)
            f->SetTime(t);
    }

    plane_slices::PlaneWriter planes(*this, LayerNames(), d.levels, true, parts, looked ? &found : nullptr);
    Spans spans;
    if (!exportFlag) {
        // What one part gathers. Each part has its own store, spans and bed limits, so the threads
        // need no lock; they are joined after all parts are done.
        struct PartState {
            explicit PartState(const Fields& f) : averaged(f) {}
            AveragedStore averaged;
            Spans spans;
            // Starts inverted, so a part without records can be told by its low limit lying above
            // its high one.
            double sceneLo = std::numeric_limits<double>::infinity(), sceneHi = -std::numeric_limits<double>::infinity();
        };
        // When the planes are not ready, one part still runs and fills the depth-averaged fields.
        const int used = planes.Ready() ? planes.Parts() : 1;
        std::vector<PartState> states;
        states.reserve(static_cast<std::size_t>(used));
        for (int p = 0; p < used; ++p)
            states.emplace_back(fields);
        auto readPart = [&](std::size_t p) {
            PartState& state = states[p];
            const int part = static_cast<int>(p);
            const auto [firstNode, endNode] = planes.PartNodes(part);
            // For nodes 0, 1, 2, 5, 6, 9 and a part covering nodes 5 up to but not including 10,
            // the search gives r = 3, and the part reads records 3 to 5. A single part starts at
            // record 0 and tests no end node, so it also works with unsorted nodes.
            std::size_t r = used == 1 ? 0 : static_cast<std::size_t>(std::lower_bound(nodes.begin(), nodes.end(), firstNode) - nodes.begin());
            std::array<double, kAveragedCount> a{};
            for (; r < nodes.size() && (used == 1 || nodes[r] < endNode); ++r) {
                const int n = nodes[r];
                DecodePlanes(RecordAt(m_frameBuffer, layout, r), layout, planes.Slots(part, n), planes.Stride(), a);
                state.averaged.Node(n, a);
                state.spans.AddAveraged(a);
                state.sceneLo = a[kBed] < state.sceneLo ? a[kBed] : state.sceneLo;
                state.sceneHi = a[kBed] > state.sceneHi ? a[kBed] : state.sceneHi;
            }
            planes.EndPart(part);
        };
        if (used == 1 || !pool)
            for (int p = 0; p < used; ++p)
                readPart(static_cast<std::size_t>(p));
        else
            pool->Run(static_cast<std::size_t>(used), readPart);
        // Joined on the calling thread, since the parts share the same fields and the scene limits
        // are global.
        for (PartState& state : states) {
            state.averaged.Finish();
            for (std::size_t k = 0; k < kAveragedCount; ++k) {
                Span& joined = spans.averaged[k];
                const Span& part = state.spans.averaged[k];
                joined.minimum = part.minimum < joined.minimum ? part.minimum : joined.minimum;
                joined.maximum = part.maximum > joined.maximum ? part.maximum : joined.maximum;
            }
            // False for a part without records, whose infinities would otherwise spread the scene
            // without limit.
            if (state.sceneLo <= state.sceneHi) {
                WidenScene(state.sceneLo);
                WidenScene(state.sceneHi);
            }
        }
    }
    Record record;
    std::array<double, kAveragedCount> a{};
    AveragedStore averaged(fields);
    for (std::size_t r = 0; exportFlag && r < nodes.size(); ++r) {
        const int n = nodes[r];
        DecodePlanes(RecordAt(m_frameBuffer, layout, r), layout, planes.Slots(n), planes.Stride(), a);
        averaged.Node(n, a);
        spans.AddAveraged(a);
        WidenScene(a[kBed]);
        // Decoded a second time because the export needs the level heights, which DecodePlanes
        // passes over.
        Decode(RecordAt(m_frameBuffer, layout, r), layout, record);
        // Undoes n = i + j x ni. With ni = 100, node 250 has i = 50 and j = 2, and is written
        // counting from 1 as 251, 51, 3.
        const int i = n % d.ni, j = n / d.ni;
        text += std::to_string(n + 1) + '\t' + std::to_string(i + 1) + '\t' + std::to_string(j + 1) + '\n';
        // Without a bed level field each node is written with the count 1.
        const double bedCount = bedLevel ? bedLevel->GetValue(n) : 1.0;
        levels += std::to_string(n + 1) + '\t' + std::to_string(TruncatedValue(bedCount)) + "\t0\t1\t0\n";
        for (int k = 0; k < d.levels; ++k) {
            const auto& v = record.levels[static_cast<std::size_t>(k)];
            // The speed is left out, as it follows from u, v and w. The pressure column must agree
            // with the flag in the header line.
            if (flag)
                AppendValues(text, {v[kU], v[kV], v[kW], v[kEddy], v[kPressure]});
            else
                AppendValues(text, {v[kU], v[kV], v[kW], v[kEddy]});
            orva::AppendFixed(levels, record.z[static_cast<std::size_t>(k)], 8);
            levels += '\n';
        }
        // The trailer goes out in the order of the history file, not of the enum, and without the
        // derived depth and total shear.
        AppendValues(text, {a[kSurface], a[kBed], a[kXShear], a[kYShear], a[kZShear]});
    }
    averaged.Finish();
    if (exportFlag) {
        // The level heights go beside the exported text, named after the project rather than after
        // the output file.
        std::wstring folder, stem;
        SplitPath(outputPath, folder, 0);
        SplitPath(g_pGlobalData ? g_pGlobalData->m_projectKey : std::wstring(), stem, 1);
        WriteSideFile(folder + L"/" + stem + L".fuz", levels);
        WriteSideFile(outputPath, text);
    }
    // Mode 0 shows the range of this frame and mode 2 the limits passed in; with another mode the
    // display ranges are not set here. The bed is left out in every mode.
    for (int a = 0; a < kAveragedCount; ++a) {
        if (a == kBed)
            continue;
        CWHScalarField* f = fields.averaged[static_cast<std::size_t>(a)];
        if (rangeMode == 0)
            f->SetDisplayRange(spans.averaged[static_cast<std::size_t>(a)].minimum,
                               spans.averaged[static_cast<std::size_t>(a)].maximum);
        else if (rangeMode == 2)
            f->SetDisplayRange(rangeMin, rangeMax);
    }
    // Closes the planes with the frame's time on both routes, after the last node is stored.
    planes.Finish(t);
}

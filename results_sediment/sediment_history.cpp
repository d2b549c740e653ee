// The 2D sediment history ".sed"/".sed_r" (and the sub-domain histories), each frame shown
// with the flow frame of the paired flow history nearest in time.
#include <algorithm>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "parameters/parameter_record.h"
#include "platform/binary_reader.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "results_flow/flow_fields.h"
#include "results_flow/history_window.h"
#include "results_sediment/flow_frame_pairing.h"
#include "results_sediment/sediment_fields.h"
#include "results_sediment/sediment_history_layout.h"

namespace {

namespace sf = sediment_fields;
using namespace sediment_history;

constexpr wchar_t kCaption[] = L"ORVA_GUI-File Error";

void Report(const std::wstring& text)
{
    orva::ShowMessage(text, kCaption, orva::MessageIcon::Warning);
}

// The node count has to equal ni x nj as well, because window node numbers are used directly as
// indices into fields of that size.
bool HasMesh(const CFFOrva2d_eem& m)
{
    return m.m_mesh && m.m_fieldSet && m.m_ni > 0 && m.m_nj > 0 && m.m_mesh->GetNodeCount() == m.m_ni * m.m_nj;
}

// The paired flow history: the base name with ".his" beside the sediment history; for a
// sub-domain history, or when that file is missing, the 3D flow history of kind 6 and the
// case's sub-domain flow history k (which wins).
std::wstring PairedFlowHistory(const CFFOrva2d_eem& m, const std::wstring& path, int subdomain)
{
    // Relies on the caller having checked the global data for null, as OpenSedimentHistory does.
    const std::string base = orva::FileNamePart(orva::Narrow(g_pGlobalData->m_projectKey));
    const std::string folder = orva::ParentFolder(orva::Narrow(path));
    std::string paired = orva::JoinPath(folder, base + ".his");
    if (!orva::IsRegularFile(paired) || subdomain > 0) {
        if (g_pGlobalData->m_modelKind == 6)
            paired = orva::JoinPath(folder, base + ".flw3d_his");
        if (subdomain > 0)
            return CaseSideFilePath(m, L".subdomain_" + std::to_wstring(subdomain) + L".his");
    }
    return orva::Widen(paired);
}

// Decodes node k of a frame into `scratch` (4C doubles for the class values, then L (1 + C)
// for the layers and 1 + C for each record 2) and gives its values; without `kept` only
// those a variable shows (the scan over every frame needs no more).
sf::NodeValues DecodeNode(const char* frame, const Layout& l, std::int64_t k, std::vector<double>& scratch,
                          bool kept = true)
{
    // With C = 4 and L = 3 the class values fill 0 to 15, the layers 16 to 30, and the two second
    // records 31 to 35 and 36 to 40.
    const std::size_t C = static_cast<std::size_t>(l.classes);
    const std::size_t L = static_cast<std::size_t>(l.layers);
    const std::size_t layersAt = 4 * C, secondAt = layersAt + L * (1 + C);
    // Sized before any pointer into it is taken. The returned values point into `scratch`, so they
    // hold only until the next call with the same buffer; callers use up one node before decoding
    // the next.
    scratch.resize(secondAt + 2 * (1 + C));
    auto values = [&](const char* at, std::size_t into, std::size_t count) {
        for (std::size_t c = 0; c < count; ++c)
            scratch[into + c] = Decode<float>(at + 4 * c);
        return &scratch[into];
    };
    auto classes = [&](const char* at, std::size_t slot) { return values(at, slot * C, C); };
    sf::NodeValues v;
    // A composition record is four integers, the thickness and the C fractions, so the fractions
    // start at byte 20. The first layer's record gives the composition shown.
    v.composition = classes(frame + l.Composition(k) + 20, 0);
    // Starts at byte 16 to take the thickness along with the fractions, which gives the 1 + C
    // values per layer that the kept layer fields expect.
    for (std::size_t layer = 0; kept && layer < L; ++layer)
        values(frame + l.Composition(k) + static_cast<std::int64_t>(layer) * l.CompositionRecord() + 16,
               layersAt + layer * (1 + C), 1 + C);
    if (kept)
        v.layers = &scratch[layersAt];
    // Three integers come first, then the median grain size at byte 12, the bed change at 16 and
    // the class changes from 20.
    const char* bed = frame + l.Bed(k);
    v.d50 = Decode<float>(bed + 12);
    v.change = Decode<float>(bed + 16);
    v.fractionalChanges = classes(bed + 20, 1);
    // A pair is two records in a row, each with three integers, one value and C class values. The
    // bed load pair comes first when there is one.
    const char* pair = frame + l.Transport(k);
    v.hasBedLoad = l.bedLoad;
    if (l.bedLoad) {
        v.bedLoad = Decode<float>(pair + 12);
        v.bedLoadFractions = classes(pair + 16, 2);
        // Record 2 is taken from byte 12, its own value included, hence 1 + C values.
        if (kept)
            v.bedLoadSecond = values(pair + l.PairRecord() + 12, secondAt, 1 + C);
        // Steps over both bed load records to the suspended pair; without bed load the suspended
        // pair is already at the start.
        pair += 2 * l.PairRecord();
    }
    v.hasSuspended = l.suspended;
    if (l.suspended) {
        v.suspended = Decode<float>(pair + 12);
        v.suspendedFractions = classes(pair + 16, 3);
        if (kept)
            v.suspendedSecond = values(pair + l.PairRecord() + 12, secondAt + 1 + C, 1 + C);
    }
    return v;
}

// Widens the ranges over a frame without storing it, as Store does.
void WidenOverFrame(const char* frame, const Layout& l, const std::vector<int>& nodes, const sf::Fields& f,
                    sf::Ranges& r, std::vector<double>& scratch)
{
    // The entry numbers repeat those in Store and have to change with them, or a field would get
    // another field's range.
    const std::size_t C = static_cast<std::size_t>(l.classes);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        // Leaves out the layers and second records, which have no range entry; this runs for each
        // node of each frame, so the saving counts.
        const sf::NodeValues v = DecodeNode(frame, l, static_cast<std::int64_t>(k), scratch, false);
        r.Widen(0, f.BedBase(nodes[k]));
        r.Widen(1, v.change);
        r.Widen(2, v.d50);
        for (std::size_t c = 0; c < C; ++c) {
            r.Widen(5 + c, v.composition[c]);
            r.Widen(5 + 3 * C + c, v.fractionalChanges[c]);
        }
        if (v.hasBedLoad) {
            r.Widen(4, v.bedLoad);
            for (std::size_t c = 0; c < C; ++c)
                r.Widen(5 + C + c, v.bedLoadFractions[c]);
        }
        if (v.hasSuspended) {
            r.Widen(3, v.suspended);
            for (std::size_t c = 0; c < C; ++c)
                r.Widen(5 + 2 * C + c, v.suspendedFractions[c]);
        }
    }
}

// Every field of the ranges, in their order.
std::vector<CWHScalarField*> RangedFields(const sf::Fields& f)
{
    // Position e here is entry e of Ranges, which lets callers pair the two by index. The list can
    // hold nulls when the fields come from Bound, so they have to be tested before use.
    std::vector<CWHScalarField*> list(f.scalar.begin(), f.scalar.end());
    f.ForEachComponent([&](CWHScalarField* c) { list.push_back(c); });
    return list;
}

void AppendValue(std::string& out, double v)
{
    orva::AppendScientific(out, v, 8);
}

}

// Writes three lines: the time, the mode, then thickness, layer count and class count with tabs
// between. The time is the caller's argument; the one in the header is not used.
void sediment_history::AppendFrameHeaderText(std::string& out, const char* frame, double time)
{
    const Header h = DecodeHeader(frame);
    AppendValue(out, time);
    out += '\n';
    orva::AppendInt(out, h.mode);
    out += '\n';
    AppendValue(out, h.thickness);
    out += '\t';
    orva::AppendInt(out, h.layers);
    out += '\t';
    orva::AppendInt(out, h.classes);
    out += '\n';
}

// Items are numbered through the frame: one per node for composition, one per node for the bed,
// then one per node for transport. With 100 nodes item 130 is the bed record of node index 30 and
// item 250 the transport of index 50. Adjoining ranges written in turn give the same text as one
// call, so a frame can be written in pieces. The range must be empty when there are no nodes, as
// the node index is a remainder by their number.
void sediment_history::AppendFrameRecordsText(std::string& out, const char* frame, const Layout& l, std::size_t begin,
                                              std::size_t end)
{
    orva::NumberWriter text(out);
    // A record's line of integers and reals (TAB between), then its class values (each
    // followed by a TAB).
    auto record = [&](const char* at, int ints, int firsts) {
        // For a bed record (3 integers, 2 reals) the median grain size at byte 12 ends with a tab,
        // the change at 16 with a line break, and the class values follow from 20. With one
        // leading real the first call for reals writes none.
        text.Ints(at, static_cast<std::size_t>(ints), '\t');
        text.ScientificReals(at + 4 * ints, static_cast<std::size_t>(firsts - 1), 8, '\t');
        text.ScientificReals(at + 4 * (ints + firsts - 1), 1, 8, '\n');
        text.ScientificReals(at + 4 * (ints + firsts), static_cast<std::size_t>(l.classes), 8, '\t');
        text.Char('\n');
    };
    const std::size_t nodes = static_cast<std::size_t>(l.nodes);
    for (std::size_t item = begin; item < end; ++item) {
        const std::int64_t k = static_cast<std::int64_t>(item % nodes);
        // One composition item covers the node's layers together, and one transport item both
        // records of each pair present, so an item may give several records.
        if (item < nodes)
            for (std::int64_t layer = 0; layer < l.layers; ++layer)
                record(frame + l.Composition(k) + layer * l.CompositionRecord(), 4, 1);
        else if (item < 2 * nodes)
            record(frame + l.Bed(k), 3, 2);
        else
            for (std::int64_t r = 0; r < 2 * l.Pairs(); ++r)
                record(frame + l.Transport(k) + r * l.PairRecord(), 3, 1);
    }
}

void sediment_history::AppendFrameText(std::string& out, const char* frame, const Layout& l, double time)
{
    AppendFrameHeaderText(out, frame, time);
    AppendFrameRecordsText(out, frame, l, 0, FrameRecords(l));
}

// Returns 1 with the first frame's values in the fields and the data ranges taken over the file, 0
// on failure. The checks work on local objects; the member channel, frame buffer and shape are
// assigned only once the class counts agree.
int CFFOrva2d_eem::OpenSedimentHistory(const std::wstring& path, const std::wstring& tag)
{
    CGlobalData* g = g_pGlobalData;
    if (!g || !HasMesh(*this))
        return 0;
    std::wstring bedPath;
    if (!sf::BedFileHasValues(path, bedPath)) {
        Report(L"Fail to load sediment history file !");
        return 0;
    }
    history_window::Window window{};
    if (!history_window::NodeWindow(*this, path, tag, L".sed_r", window))
        return 0;

    // The file is checked whole, and its first frame read, beside the history open: a
    // refused file leaves that one, its flow history and the bed as they were.
    orva::BinaryReader reader;
    char bytes[kHeaderBytes];
    if (!reader.Open(orva::Narrow(path)) || !reader.ReadBytes(bytes, sizeof bytes)) {
        Report(L"Fail to load sediment history file !\nThe file " + path + L" holds no frame.");
        return 0;
    }
    reader.Close();
    const Header h = DecodeHeader(bytes);
    // The counts come straight from the file and set the record and frame sizes, so they are
    // bounded before a layout is built from them.
    if (h.layers < 1 || h.layers > kMaxLayers) {
        Report(L"Fail to load sediment history file !\nIts frames declare " +
               orva::CountText(h.layers, L"bed layer", L"bed layers") + L".");
        return 0;
    }
    if (h.classes < 1 || h.classes > CFFOrva2d_parameters::kDensityTableSize) {
        Report(L"Inconsistent size class number in bed file!\n Fail to load sediment history file !");
        return 0;
    }
    // Entry k is the mesh node that record k of a frame belongs to; the decoding and storing loops
    // below rest on this order.
    const std::vector<int> nodes = history_window::WindowNodes(*m_mesh, m_ni, window);
    // The transport pairs, and so the frame size, follow the case's transport mode; the header's
    // mode is only kept as a member further down. Mode 1 gives bed load alone, mode 3 both pairs.
    const Layout layout(static_cast<std::int64_t>(nodes.size()), h.layers, h.classes, g->m_sedimentTransportMode);
    // The channel counts the whole frames of this size; a file shorter than one is told.
    CHistoryChannel opened;
    std::vector<char> firstFrame;
    // The composition records (a node's layers together) carry the node number first.
    if (!history_window::FrameFitsMesh(path, window, static_cast<std::size_t>(layout.Composition(0)),
                                       static_cast<std::size_t>(layout.Composition(1) - layout.Composition(0)), 0,
                                       nodes) ||
        !opened.OpenWithFirstFrame(path, layout.FrameSize(), firstFrame))
        return 0;
    // The bed file gives the case's size classes, which the frames must have.
    LoadBedFile(bedPath);
    // Has to come after loading the bed file, which supplies the count compared here.
    if (h.classes != g->m_sizeClassCount) {
        Report(L"Inconsistent size class number in bed file!\n Fail to load sediment history file !");
        return 0;
    }

    // From here the new history takes the place of the one that was open. The first frame is
    // already in memory, so its buffer is swapped in and need not be read again.
    CHistoryChannel& channel = History(kSedimentHistory);
    channel = std::move(opened);
    m_sedimentFrameBuffer.swap(firstFrame);
    // The paired flow history: its frame times pair the sediment frames.
    const std::wstring flowPath = PairedFlowHistory(*this, path, window[4]);
    // A missing flow history does not stop the opening: the flow side is closed, the user is told,
    // and the sediment frames are still shown.
    if (!OpenFlowHistoryOverWindow(flowPath, window, false)) {
        CloseFlowHistory();
        Report(L"The flow history " + flowPath + L" of the sediment history cannot be read; the sediment frames are "
               L"shown without their flow.");
    }
    // The window and shape are what ReadSedimentHistoryFrame later rebuilds its node list and
    // layout from, so they must describe the same file as the channel.
    m_historyWindow = window;
    m_sedimentShape = {static_cast<std::int64_t>(nodes.size()), h.layers, h.classes, g->m_sedimentTransportMode};
    m_sedimentResultPath.clear();
    m_sedimentResultTime = h.time;
    m_sedimentTransportMode = h.mode;
    m_bedHeaderValue = m_parameters ? m_parameters->m_minLayerThickness : h.thickness;
    // Set before Ensure, which reads the layer count to size the kept layers and to place the
    // component entries.
    m_bedLayerCount = h.layers;
    m_sizeClassCount = h.classes;

    sf::Fields fields;
    if (!sf::Ensure(*this, h.classes, h.time, fields)) {
        channel.Close();
        return 0;
    }
    const std::vector<CWHScalarField*> ranged = RangedFields(fields);
    // Clears ranges left by an earlier result before the new ones are worked out.
    for (CWHScalarField* f : ranged) {
        f->EmptyDataRange();
        f->EmptyDisplayRange();
    }
    // Store needs somewhere to widen, but these ranges are not read afterwards: the scan below
    // starts at frame 1 and so covers this frame too.
    sf::Ranges frameRanges(h.classes);
    std::vector<double> scratch;
    for (std::size_t k = 0; k < nodes.size(); ++k)
        sf::Store(fields, nodes[k], DecodeNode(m_sedimentFrameBuffer.data(), layout, static_cast<std::int64_t>(k), scratch),
                  frameRanges);

    // The data ranges span the whole history, so that the scale can stay the same from frame to
    // frame; this takes one pass over the file without storing anything in the fields.
    sf::Ranges ranges(h.classes);
    {
        CProgressBar progress(L"Scanning History File...", channel.m_frameCount);
        std::vector<char> frame;
        for (int f = 1; f <= channel.m_frameCount; ++f) {
            // A frame that cannot be read ends the scan, and the ranges then cover the frames
            // before it.
            if (!channel.ReadFrame(f, frame))
                break;
            WidenOverFrame(frame.data(), layout, nodes, fields, ranges, scratch);
            progress.StepIt();
        }
    }
    // Works because RangedFields and Ranges use the same order. A transport pair the frames lack
    // gets the empty bounds.
    for (std::size_t e = 0; e < ranged.size(); ++e) {
        ranged[e]->SetDataRange(ranges.minimum[e], ranges.maximum[e]);
        ranged[e]->m_cumulativeMin = ranges.minimum[e];
        ranged[e]->m_cumulativeMax = ranges.maximum[e];
    }
    // Flow fields whose cumulative range is still empty take over their data range; those that
    // already have one keep it.
    for (int slot = flow_fields::kWaterSurface; slot <= flow_fields::kFroude; ++slot)
        if (CWHScalarField* f = flow_fields::SlotField(*this, slot); f && f->m_cumulativeMin == CWHScalarField::kEmptyMin) {
            f->m_cumulativeMin = f->m_dataMin;
            f->m_cumulativeMax = f->m_dataMax;
        }
    // Frames count from 1, so 0 names none of them.
    channel.m_currentFrame = 0;
    return 1;
}

// Reads one frame, then either writes it as text to `outputPath` (a nonzero export flag) or stores
// it in the fields. It returns without a message when the frame cannot be read or no longer fits
// the mesh.
void CFFOrva2d_eem::ReadSedimentHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                             const int& rangeMode, const double& rangeMin, const double& rangeMax)
{
    CHistoryChannel& channel = History(kSedimentHistory);
    const Layout layout = SedimentLayout(*this);
    // The channel's frame size has to match the layout, because the decoding goes by the layout's
    // byte offsets and would otherwise take values from the wrong records.
    if (!HasMesh(*this) || layout.nodes == 0 || channel.m_frameSize != layout.FrameSize() ||
        !channel.ReadFrame(frame, m_sedimentFrameBuffer))
        return;
    const Header h = DecodeHeader(m_sedimentFrameBuffer.data());
    // An export ends here, before the shown fields, their times and the paired flow frame are
    // touched.
    if (exportFlag) {
        std::string out;
        AppendFrameText(out, m_sedimentFrameBuffer.data(), layout, h.time);
        WriteSideFile(outputPath, out);
        return;
    }
    const std::vector<int> nodes = history_window::WindowNodes(*m_mesh, m_ni, m_historyWindow);
    if (static_cast<std::int64_t>(nodes.size()) != layout.nodes)
        return;  // the mesh changed under the open history
    // The flow frame has to be read before the sediment values are stored, since Store takes the
    // bed elevation from the flow result's bed when there is one.
    if (g_pGlobalData && g_pGlobalData->m_modelKind != 6 && History(kFlowHistory).IsOpen()) {
        // With flow times 0, 10 and 20 a sediment time of 14 gives flow frame 2 and one of 16
        // gives frame 3; at 15, a tie, frame 2 stays.
        const int flowFrame = PairedFlowFrame(m_flowFrameTimes, frame, h.time, FramePairing::Nearest);
        ReadFlowHistoryFrame(0, flowFrame, L"", rangeMode, rangeMin, rangeMax);
        // The flow fields are stamped with the sediment frame's time, which may differ from that
        // of the flow frame, so that the fields shown together carry one time.
        for (int slot : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 25})
            if (CWHScalarField* f = flow_fields::SlotField(*this, slot))
                f->SetTime(h.time);
    }
    m_sedimentResultTime = h.time;
    m_sedimentTransportMode = h.mode;
    m_bedHeaderValue = h.thickness;

    // Only looks the fields up, since opening the history has made them. If one has gone since,
    // the frame is dropped before anything is stored.
    sf::Fields fields = sf::Bound(*this, static_cast<int>(layout.classes));
    const std::vector<CWHScalarField*> ranged = RangedFields(fields);
    for (CWHScalarField* f : ranged)
        if (!f)
            return;
    // Written without a size check, because Ensure enlarged the table when the history was opened.
    for (std::size_t k = 0; k < 5; ++k)
        m_fieldSlots[static_cast<std::size_t>(sf::kBedElevation) + k] = fields.scalar[k];
    m_fieldSlots[sf::kFlowBed] = fields.flowBed;
    for (CWHScalarField* f : ranged)
        f->SetTime(h.time);
    // The flow bed is not among the ranged fields, so it needs its own stamp.
    if (fields.flowBed)
        fields.flowBed->SetTime(h.time);
    // Ranges of this frame alone; the data ranges found over the whole history at opening are left
    // as they are.
    sf::Ranges ranges(static_cast<int>(layout.classes));
    std::vector<double> scratch;
    for (std::size_t k = 0; k < nodes.size(); ++k)
        sf::Store(fields, nodes[k], DecodeNode(m_sedimentFrameBuffer.data(), layout, static_cast<std::int64_t>(k), scratch),
                  ranges);
    // Mode 0 fits each display range to this frame, mode 2 gives the fields the caller's limits,
    // and any other mode leaves the display ranges alone.
    if (rangeMode == 0)
        for (std::size_t e = 0; e < ranged.size(); ++e)
            ranged[e]->SetDisplayRange(ranges.minimum[e], ranges.maximum[e]);
    else if (rangeMode == 2)
        for (CWHScalarField* f : ranged)
            f->SetDisplayRange(rangeMin, rangeMax);
}

// Tells with 1 or 0 whether the file's first frame belongs to a mesh of ni x nj nodes, by
// comparing node numbers over the whole mesh. It shows no message and loads no fields.
int CFFOrva2d_eem::CheckSedimentHistoryNodes(int ni, int nj, const std::wstring& path)
{
    if (!m_mesh || ni <= 0 || nj <= 0 || m_mesh->GetNodeCount() != ni * nj)
        return 0;
    orva::BinaryReader reader;
    char bytes[kHeaderBytes];
    if (!reader.Open(orva::Narrow(path)) || !reader.ReadBytes(bytes, sizeof bytes))
        return 0;
    const Header h = DecodeHeader(bytes);
    if (h.layers < 1 || h.layers > kMaxLayers || h.classes < 1 || h.classes > CFFOrva2d_parameters::kDensityTableSize)
        return 0;
    const std::vector<int> nodes = history_window::WindowNodes(*m_mesh, ni, {0, 0, ni, nj, -1});
    // Only composition offsets are taken from this layout; the bed and transport records are not
    // looked at.
    const Layout layout(static_cast<std::int64_t>(nodes.size()), h.layers, h.classes, 3);
    // The offset one past the last node is the end of the composition block; less the header it is
    // the number of bytes still to read, as the reader already stands behind the header.
    const std::uint64_t block = static_cast<std::uint64_t>(layout.Composition(layout.nodes) - kHeaderBytes);
    // Asked before the buffer is made, so that large counts in the header of a short file do not
    // lead to a huge allocation.
    if (!reader.CanRead(block, 1))
        return 0;
    std::vector<char> records(block);
    if (!reader.ReadBytes(records.data(), records.size()))
        return 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const char* first = records.data() + (layout.Composition(static_cast<std::int64_t>(k)) - kHeaderBytes);
        // Node numbers in the file count from 1 and mesh indices from 0, so index 0 must carry
        // number 1. Only the first layer's record of each node is compared.
        if (Decode<std::int32_t>(first) != nodes[k] + 1)
            return 0;
    }
    // Only a file that fits is the sediment results' file now.
    m_sedimentResultTime = h.time;
    m_sedimentTransportMode = h.mode;
    return 1;
}

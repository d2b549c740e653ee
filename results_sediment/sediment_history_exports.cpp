// The text exports of the open sediment history: every frame as a sediment result text,
// and the bed and transport values of the selected nodes with the deposition and erosion
// volumes. Both walk the sediment history and its paired flow history in one pass.
#include <functional>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/file_scan.h"
#include "datastore/progress_bar.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"
#include "results_flow/export_text_file.h"
#include "results_flow/history_window.h"
#include "results_sediment/control_area.h"
#include "results_sediment/flow_frame_pairing.h"
#include "results_sediment/sediment_history_layout.h"

namespace {

namespace dn = display_name;
using namespace sediment_history;

// Writes the open sediment history to text in two forms: whole frames, and values per node with
// area-weighted sums of the bed change. Both exports open their output and pass a callback to
// WalkFrames, which checks the two histories against the mesh, reads a sediment frame, puts the
// paired flow values into the shared fields and then calls back. The output is committed when the
// walk returns true. The walk overwrites frame buffers, current-frame marks and fields of the case
// object, so an export changes what they held.
bool HasMesh(const CFFOrva2d_eem& m)
{
    // The node count must equal m_ni * m_nj because a node index n is split further down into
    // column n % m_ni and row n / m_ni, which needs a full grid.
    return m.m_mesh && m.m_fieldSet && m.m_ni > 0 && m.m_nj > 0 && m.m_mesh->GetNodeCount() == m.m_ni * m.m_nj;
}

// The flow values a walk stores per node of the paired flow frame.
enum class FlowStore { BedOnly, Five };

// Reads every sediment frame with its paired flow frame (the earlier of the two whose
// times enclose the sediment frame's), storing the flow values, and hands each sediment
// frame to `frame`. False when a history has no frame or the histories do not fit the
// mesh.
bool WalkFrames(CFFOrva2d_eem& m, FlowStore store, const std::function<void(const char*, const Header&)>& frame)
{
    CHistoryChannel& sediment = m.History(kSedimentHistory);
    CHistoryChannel& flow = m.History(kFlowHistory);
    const Layout layout = SedimentLayout(m);
    // HasMesh is tested before the lines below dereference m_mesh and m_fieldSet. A frame size
    // other than the layout's would make the record offsets used by the callbacks point at the
    // wrong bytes.
    if (!HasMesh(m) || sediment.m_frameCount == 0 || flow.m_frameCount == 0 || layout.nodes == 0 ||
        sediment.m_frameSize != layout.FrameSize())
        return false;
    const std::vector<int> nodes = history_window::WindowNodes(*m.m_mesh, m.m_ni, m.m_historyWindow);
    // A flow frame is 16 header bytes, 48 bytes per window node and 8 per block value: 100 nodes
    // with 5 block values give 16 + 4800 + 40 = 4856 bytes.
    const std::int64_t flowSize =
        16 + 48 * static_cast<std::int64_t>(nodes.size()) + 8 * history_window::BlockValues(m.m_historyWindow);
    // The k-th window node owns the k-th record in both histories, so the node count has to agree
    // with the sediment layout as well as with the flow frame size.
    if (static_cast<std::int64_t>(nodes.size()) != layout.nodes || flow.m_frameSize != flowSize)
        return false;
    CWHFieldSet& set = *m.m_fieldSet;
    CWHScalarField* bed = set.GetScalarField(L"Flw Bed Elevation");
    CWHScalarField* surface = store == FlowStore::Five ? set.GetScalarField(dn::kWaterSurface) : nullptr;
    CWHScalarField* depth = store == FlowStore::Five ? set.GetScalarField(dn::kWaterDepth) : nullptr;
    CWHScalarField* u = store == FlowStore::Five ? set.GetScalarField(dn::kUVelocity) : nullptr;
    CWHScalarField* v = store == FlowStore::Five ? set.GetScalarField(dn::kVVelocity) : nullptr;

    // Frames count from 1, so with the marks at 0 the first paired flow frame is read afresh even
    // when it was the current one before.
    sediment.m_currentFrame = 0;
    flow.m_currentFrame = 0;
    CProgressBar progress(L"Exporting History File...", sediment.m_frameCount);
    for (int f = 1; f <= sediment.m_frameCount; ++f) {
        if (!sediment.ReadFrame(f, m.m_sedimentFrameBuffer))
            break;
        const Header h = DecodeHeader(m.m_sedimentFrameBuffer.data());
        const int paired = PairedFlowFrame(m.m_flowFrameTimes, f, h.time, FramePairing::Earlier);
        // A flow frame paired with several sediment frames is read once.
        if (paired != flow.m_currentFrame && flow.ReadFrame(paired, m.m_frameBuffer)) {
            CWHScalarFieldWriter bedValues(bed), surfaceValues(surface), depthValues(depth), uValues(u), vValues(v);
            // Records follow the 16-byte header in window order, so the pointer moves on by 48
            // bytes per node; a missed step would shift the values of the nodes after it.
            const char* record = m.m_frameBuffer.data() + 16;
            for (int k : nodes) {
                const float s = Decode<float>(record + 28), b = Decode<float>(record + 32);
                bedValues.Set(k, b);
                surfaceValues.Set(k, s);
                // The depth is derived as surface minus bed: a surface of 12.5 over a bed of 10.0
                // stores 2.5.
                depthValues.Set(k, s - b);
                uValues.Set(k, Decode<float>(record + 16));
                vValues.Set(k, Decode<float>(record + 20));
                record += 48;
            }
        }
        // The mode and thickness of the frame go to the case object, but the record offsets do not
        // follow them: the layout was fixed before the loop from the shape of the open history.
        m.m_sedimentTransportMode = h.mode;
        m.m_bedHeaderValue = h.thickness;
        // The callback comes after the flow values are stored, since the node extract reads the
        // flow bed back from its field.
        frame(m.m_sedimentFrameBuffer.data(), h);
        progress.StepIt();
    }
    return true;
}

// The 0-based node indices of the case's ".sel" file as flags over the mesh, and the
// count it declares; false when there is no readable selection.
bool ReadSelection(const CFFOrva2d_eem& m, std::vector<char>& marked, long long& count)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(CaseSideFilePath(m, L".sel")), text))
        return false;
    orva::TokenScanner scan(text);
    // An index takes at least one character, so a count above the text length cannot be met: 500
    // indices in a 200-byte file are refused. A count of 0 is accepted and marks nothing.
    if (!file_scan::Int64(scan, count) || count < 0 || count > static_cast<long long>(text.size()))
        return false;
    // One flag per mesh node. An index listed twice sets the same flag again, so its node is still
    // written once.
    marked.assign(static_cast<std::size_t>(m.m_ni) * static_cast<std::size_t>(m.m_nj), 0);
    for (long long k = 0; k < count; ++k) {
        long long n = 0;
        if (!file_scan::Int64(scan, n))
            break;
        // Indices outside the mesh are left out, like inactive nodes.
        if (n >= 0 && n < static_cast<long long>(marked.size()))
            marked[static_cast<std::size_t>(n)] = 1;
    }
    return true;
}

// The tab goes before the number, so this continues a line that already holds its first value.
void Values(std::string& out, std::initializer_list<double> values)
{
    for (double v : values) {
        out += '\t';
        orva::AppendScientific(out, v, 8);
    }
}

}

bool CFFOrva2d_eem::ExportSedimentHistory(const std::wstring& path)
{
    if (History(kSedimentHistory).m_frameCount == 0 || History(kFlowHistory).m_frameCount == 0)
        return false;
    CExportTextFile file;
    if (!file.Open(path))
        return false;
    const Layout layout = SedimentLayout(*this);
    std::string& out = file.Text();
    orva::AppendInt(out, History(kSedimentHistory).m_frameCount);
    out += '\n';
    const bool walked = WalkFrames(*this, FlowStore::Five, [&](const char* frame, const Header& h) {
        AppendFrameHeaderText(out, frame, h.time);
        // Records are numbered over three runs of N nodes: composition, bed, transport. With N =
        // 100, record 150 is the bed record of the node at position 50.
        file.FormatInOrder(FrameRecords(layout), [&](std::size_t begin, std::size_t end, std::string& text) {
            AppendFrameRecordsText(text, frame, layout, begin, end);
        });
    });
    return walked && file.Commit();
}

// Chooses the nodes and their areas once, then turns the frames WalkFrames delivers into a head
// line, a line per chosen node and a line of sums. Without a readable selection the whole window
// is written, and the lines hold other values than with one.
bool CFFOrva2d_eem::ExtractSedimentHistoryPoints(const std::wstring& path)
{
    if (!HasMesh(*this) || History(kSedimentHistory).m_frameCount == 0 || History(kFlowHistory).m_frameCount == 0)
        return false;
    std::vector<char> marked;
    long long selected = 0;
    const bool selection = ReadSelection(*this, marked, selected);
    const std::vector<int> windowNodes = history_window::WindowNodes(*m_mesh, m_ni, m_historyWindow);
    // Positions in the frame of the nodes written.
    std::vector<std::size_t> written;
    // Positions are kept rather than mesh nodes, because a frame is addressed by position. If the
    // window starts at mesh node 40, position 0 reads record 0 and sets node 40.
    for (std::size_t k = 0; k < windowNodes.size(); ++k)
        if (!selection || marked[static_cast<std::size_t>(windowNodes[k])])
            written.push_back(k);
    std::vector<double> areas(written.size());
    const CWHMeshNode* meshNodes = m_mesh->GetNodes();
    for (std::size_t w = 0; w < written.size(); ++w) {
        const int n = windowNodes[written[w]];
        // The area depends on the mesh and not on the frame, so it is computed ahead of the walk.
        // With m_ni = 10, node 23 lies in column 3 of row 2, both counted from 0.
        areas[w] = ControlArea(meshNodes, m_ni, m_nj, n % m_ni, n / m_ni, m_mesh->GetInactiveCode());
    }

    CExportTextFile file;
    if (!file.Open(path))
        return false;
    std::string& out = file.Text();
    orva::AppendInt(out, History(kSedimentHistory).m_frameCount);
    out += '\n';
    if (selection)
        out += "Time (s)\tAvg.Sus.Con. (kg/m^3)\tAvg.Bed.Trans. (kg/m/s)\tSus.Flux (kg/s)\tBed. Flux (kg/s)\n";
    CWHFieldSet& set = *m_fieldSet;
    CWHScalarField* bedElevation = set.GetScalarField(dn::kBedElevation);
    CWHScalarField* change = set.GetScalarField(dn::kBedChange);
    CWHScalarField* d50 = set.GetScalarField(dn::kD50Distribution);
    CWHScalarField* bedLoad = set.GetScalarField(dn::kBedLoadTransportRate);
    CWHScalarField* suspended = set.GetScalarField(dn::kSuspendedLoadConcentration);
    CWHScalarField* flowBed = set.GetScalarField(L"Flw Bed Elevation");
    auto value = [](CWHScalarField* f, int node, double fallback) { return f ? f->GetValue(node) : fallback; };
    const Layout layout = SedimentLayout(*this);
    const long long count = selection ? selected : static_cast<long long>(windowNodes.size());
    std::vector<double> lines(5 * written.size());  // the five values of each node's line

    const bool walked = WalkFrames(*this, selection ? FlowStore::Five : FlowStore::BedOnly, [&](const char* frame,
                                                                                                 const Header& h) {
        orva::AppendScientific(out, h.time, 8);
        out += '\t';
        orva::AppendInt(out, count);
        out += '\n';
        // Erosion gathers the terms that are zero or negative, so adding it to deposition gives
        // the net volume. Areas 2 and 4 with changes 0.5 and -0.1 give deposition 1.0, erosion
        // -0.4, net 0.6 and, over the area of 6, a mean change of 0.1.
        double deposition = 0, erosion = 0, areaSum = 0;
        for (std::size_t w = 0; w < written.size(); ++w) {
            const std::int64_t k = static_cast<std::int64_t>(written[w]);
            const int node = windowNodes[written[w]];
            const char* bedRecord = frame + layout.Bed(k);
            const double c = Decode<float>(bedRecord + 16);
            const double d = Decode<float>(bedRecord + 12);
            const double bed = value(flowBed, node, 0.0);
            if (change)
                change->SetValue(node, c);
            if (d50)
                d50->SetValue(node, d);
            if (bedElevation)
                bedElevation->SetValue(node, bed);
            const char* pair = frame + layout.Transport(k);
            if (layout.bedLoad) {
                if (bedLoad)
                    bedLoad->SetValue(node, Decode<float>(pair + 12));
                // The bed-load pair is two records long and stands first. With 3 classes a record
                // is 16 + 12 = 28 bytes, so the suspended value is looked for 56 bytes further on.
                pair += 2 * layout.PairRecord();
            }
            if (layout.suspended && suspended)
                suspended->SetValue(node, Decode<float>(pair + 12));
            // With a selection a line holds the flow bed, bed plus change, and the change; without
            // one, the flow bed, the change and the grain size. The suspended and bed-load values
            // are read back from their fields, giving 0 where a field is missing.
            double* line = &lines[5 * w];
            line[0] = bed;
            line[1] = selection ? bed + c : c;
            line[2] = selection ? c : d;
            line[3] = value(suspended, node, 0.0);
            line[4] = value(bedLoad, node, 0.0);
            areaSum += areas[w];
            (c > 0 ? deposition : erosion) += areas[w] * c;
        }
        // The fields are set above in node order; only the text is made in pieces.
        file.FormatInOrder(written.size(), [&](std::size_t begin, std::size_t end, std::string& text) {
            orva::NumberWriter writer(text);
            for (std::size_t w = begin; w < end; ++w) {
                writer.Int(windowNodes[written[w]]);
                for (std::size_t v = 5 * w; v < 5 * w + 5; ++v) {
                    writer.Char('\t');
                    writer.Scientific(lines[v], 8);
                }
                writer.Char('\n');
            }
        });
        orva::AppendScientific(out, deposition, 8);
        // An area sum of 0, as when no node is written, gives a mean of 0 instead of a division by
        // zero.
        Values(out, {erosion, deposition + erosion, areaSum > 0 ? (deposition + erosion) / areaSum : 0.0});
        out += '\n';
    });
    return walked && file.Commit();
}

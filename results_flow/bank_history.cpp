// The bank-erosion history ".geo_his": frames of a 16-byte header (time, second value)
// and one 56-byte record per record node of the whole mesh: four integers, the eight
// flow values of a flow history record and the moved x and y of the node. Besides the
// flow fields of frame 1 the opener keeps one moved mesh per frame ("BankMesh_" n, id -n)
// in data set 0, which the view shows frame by frame.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/kept_history_range.h"
#include "datastore/progress_bar.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/large_array.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "results_flow/export_text_file.h"
#include "results_flow/flow_fields.h"
#include "results_flow/history_window.h"
#include "results_flow/plane_slices.h"
#include "results_sediment/constituent_support.h"

namespace {

namespace dn = display_name;
using namespace flow_fields;
using constituent::Decode;
using constituent::HasMesh;

constexpr std::size_t kBankHistoryHeaderBytes = 16;
constexpr std::size_t kRecordBytes = 56;
constexpr int kRangeEntries = kEntryBed + 1;  // water surface to bed elevation

struct Named {
    const wchar_t* name;
    int slot;
};
// In the order the opener adds them; the shear and eddy names whatever the model kind.
constexpr Named kFields[] = {
    {dn::kWaterSurface, kWaterSurface}, {dn::kWaterDepth, kWaterDepth}, {dn::kUVelocity, kU},
    {dn::kVVelocity, kV}, {dn::kVelocityMagnitude, kSpeed}, {dn::kUSpecificDischarge, kUDischarge},
    {dn::kVSpecificDischarge, kVDischarge}, {dn::kTotalSpecificDischarge, kDischarge},
    {dn::kXShearStress, kXShear}, {dn::kYShearStress, kYShear}, {dn::kTotalShearStress, kShear},
    {dn::kEddyViscosity, kEddy}, {dn::kFroudeNumber, kFroude}, {L"Flw Bed Elevation", kBed},
    {L"Bank_X", kBankX}, {L"Bank_Y", kBankY}};

std::wstring BankMeshName(int frame)
{
    return L"BankMesh_" + std::to_wstring(frame);
}

struct Record {
    std::int32_t ints[4];
    float values[8];  // u, v, eddy viscosity, surface, bed, x and y shear, eighth
    float x, y;
};

Record DecodeRecord(const char* bytes)
{
    Record r{};
    for (int k = 0; k < 4; ++k)
        r.ints[k] = Decode<std::int32_t>(bytes + 4 * k);
    for (int k = 0; k < 8; ++k)
        r.values[k] = Decode<float>(bytes + 16 + 4 * k);
    r.x = Decode<float>(bytes + 48);
    r.y = Decode<float>(bytes + 52);
    return r;
}

// The fields of slots 6 to 18 and 25 to 27, by slot, and the value arrays a frame is
// written into directly (null for a field missing or too short for the mesh).
struct BankFields {
    BankFields(CFFOrva2d_eem& m, std::size_t nodeCount)
    {
        for (std::size_t e = 0; e < kRangeEntries; ++e)
            entry[e] = SlotField(m, kEntrySlot[e]);
        bankX = SlotField(m, kBankX);
        bankY = SlotField(m, kBankY);
        auto array = [nodeCount](CWHScalarField* f) {
            return f && static_cast<std::size_t>(f->GetValueCount()) >= nodeCount ? f->GetValues() : nullptr;
        };
        for (std::size_t e = 0; e < kRangeEntries; ++e)
            values[e] = array(entry[e]);
        x = array(bankX);
        y = array(bankY);
    }
    void ForEach(const auto& op) const
    {
        for (CWHScalarField* f : entry)
            if (f)
                op(*f);
        if (bankX)
            op(*bankX);
        if (bankY)
            op(*bankY);
    }
    CWHScalarField* entry[kRangeEntries] = {};
    CWHScalarField* bankX = nullptr;
    CWHScalarField* bankY = nullptr;
    double* values[kRangeEntries] = {};
    double* x = nullptr;
    double* y = nullptr;
};

// The values of one frame stored in the fields: each node's values written in place, the
// ranges widened once over the frame's, as storing them one by one would.
class FrameStore {
public:
    explicit FrameStore(const BankFields& fields) : m_fields(fields) {}
    void Store(int node, const Derived& d, const Record& r)
    {
        const auto k = static_cast<std::size_t>(node);
        for (int e = 0; e < kRangeEntries; ++e) {
            m_frame.Widen(e, d[static_cast<std::size_t>(e)]);
            if (double* values = m_fields.values[e])
                values[k] = d[static_cast<std::size_t>(e)];
        }
        m_bank.Widen(0, r.x);
        m_bank.Widen(1, r.y);
        if (m_fields.x)
            m_fields.x[k] = r.x;
        if (m_fields.y)
            m_fields.y[k] = r.y;
    }
    // Widens the fields' ranges; the frame's ranges of the fourteen quantities.
    const Ranges& Finish() const
    {
        for (int e = 0; e < kRangeEntries; ++e) {
            const double lo = m_frame.minimum[static_cast<std::size_t>(e)];
            const double hi = m_frame.maximum[static_cast<std::size_t>(e)];
            if (m_fields.values[e] && lo <= hi)
                m_fields.entry[e]->WidenRanges(lo, hi);
        }
        if (m_fields.x && !m_bank.Empty(0))
            m_fields.bankX->WidenRanges(m_bank.minimum[0], m_bank.maximum[0]);
        if (m_fields.y && !m_bank.Empty(1))
            m_fields.bankY->WidenRanges(m_bank.minimum[1], m_bank.maximum[1]);
        return m_frame;
    }

private:
    const BankFields& m_fields;
    Ranges m_frame;
    constituent::Spans m_bank{2, false};
};

// Stores a frame in the fields; its ranges span every record node (a bank-erosion history
// has no wet test).
Ranges StoreFrame(const std::vector<char>& frame, const std::vector<int>& nodes, const BankFields& fields)
{
    FrameStore store(fields);
    const char* bytes = frame.data() + kBankHistoryHeaderBytes;
    for (int node : nodes) {
        const Record r = DecodeRecord(bytes);
        bytes += kRecordBytes;
        store.Store(node, DeriveFloat(r.values), r);
    }
    return store.Finish();
}

// The frame line and each record node's three lines, as the export writes them.
void AppendFrame(std::string& out, const std::vector<char>& frame, std::size_t records)
{
    orva::AppendScientific(out, Decode<double>(frame.data()), 8);
    out += '\t';
    orva::AppendScientific(out, Decode<double>(frame.data() + 8), 8);
    out += "\t0\n";
    const char* bytes = frame.data() + kBankHistoryHeaderBytes;
    for (std::size_t k = 0; k < records; ++k, bytes += kRecordBytes) {
        const Record r = DecodeRecord(bytes);
        out += std::to_string(r.ints[0]) + '\t' + std::to_string(r.ints[1]) + '\t' + std::to_string(r.ints[2]) + '\t' +
               std::to_string(r.ints[3]) + '\n';
        const float* v = r.values;
        orva::AppendScientificLine(out, {v[0], v[1], v[2]}, 8);
        orva::AppendScientificLine(out, {v[3], v[4], v[5], v[6], v[7], r.x, r.y}, 8);
    }
}

bool FrameFits(const CHistoryChannel& channel, std::size_t records)
{
    return channel.m_frameSize == std::int64_t(kBankHistoryHeaderBytes + kRecordBytes * records);
}

// The moved mesh of a frame, node by node from its records in order: x and y moved, z the
// bed, rim record nodes boundary, nodes without a record inactive at the origin; once the
// first mesh's build has settled the node types, the later meshes take those. Widens the
// history's ranges over every record node.
class MovedMeshBuilder {
public:
    MovedMeshBuilder(const std::vector<int>& nodes, int ni, int nj, Ranges& ranges)
        : m_nodes(nodes), m_ni(ni), m_nj(nj), m_count(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj)),
          m_ranges(ranges)
    {
    }
    void Begin()
    {
        m_moved.clear();
        orva::ReserveLarge(m_moved, m_count);  // a large mesh's nodes in fresh memory
        m_moved.reserve(m_count);
        m_next = 0;
    }
    // The next `count` records of the frame, also stored by `store` when given.
    void Add(const char* bytes, std::size_t count, FrameStore* store = nullptr)
    {
        for (std::size_t r = 0; r < count && m_next < m_nodes.size(); ++r, bytes += kRecordBytes) {
            const int k = m_nodes[m_next++];
            FillTo(static_cast<std::size_t>(k));
            const Record rec = DecodeRecord(bytes);
            const Derived d = DeriveFloat(rec.values);
            for (int e = 0; e < kRangeEntries; ++e)
                m_ranges.Widen(e, d[static_cast<std::size_t>(e)]);
            if (store)
                store->Store(k, d, rec);
            int type = m_types.empty() ? 0 : m_types[static_cast<std::size_t>(k)];
            if (m_types.empty()) {
                const int i = k % m_ni, j = k / m_ni;
                if (i == 0 || i == m_ni - 1 || j == 0 || j == m_nj - 1)
                    type = -20000;
            }
            m_moved.push_back(Node(rec.x, rec.y, rec.values[4], type));
        }
    }
    std::vector<CWHMeshNode> Finish()
    {
        FillTo(m_count);
        return std::move(m_moved);
    }
    void TakeTypes(const CWHStructuredMesh& mesh)
    {
        m_types.resize(m_count);
        const CWHMeshNode* built = mesh.GetNodes();
        for (std::size_t k = 0; k < m_count && k < static_cast<std::size_t>(mesh.GetNodeCount()); ++k)
            m_types[k] = built[k].m_type;
    }

private:
    static CWHMeshNode Node(double x, double y, double z, int type)
    {
        CWHMeshNode node;
        node.Set(x, y, z, type);
        return node;
    }
    void FillTo(std::size_t k)
    {
        while (m_moved.size() < k)
            m_moved.push_back(Node(0, 0, 0, m_types.empty() ? -10000 : m_types[m_moved.size()]));
    }

    const std::vector<int>& m_nodes;
    const int m_ni, m_nj;
    const std::size_t m_count;
    Ranges& m_ranges;
    std::vector<int> m_types;
    std::vector<CWHMeshNode> m_moved;
    std::size_t m_next = 0;
};

// Frame f's records handed to `take` in pieces of a few hundred kilobytes, read in order
// after its header. False when the frame cannot be read whole.
template <class Take>
bool ReadRecordsInPieces(CHistoryChannel& channel, int f, std::size_t records, std::vector<char>& piece, Take take)
{
    constexpr std::size_t kPieceRecords = 4096;
    char header[kBankHistoryHeaderBytes];
    if (!channel.ReadFrameStart(f, header, kBankHistoryHeaderBytes))
        return false;
    piece.resize(kPieceRecords * kRecordBytes);
    for (std::size_t done = 0; done < records;) {
        const std::size_t count = std::min(kPieceRecords, records - done);
        if (!channel.m_stream.ReadBytes(piece.data(), count * kRecordBytes))
            return false;
        take(piece.data(), count);
        done += count;
    }
    return true;
}

}

bool CFFOrva2d_eem::CheckBankHistoryNodes(int ni, int nj, const std::wstring& path)
{
    return m_mesh && history_window::RecordsCarryNodeNumbers(*m_mesh, ni, nj, path, kRecordBytes, m_flowHeaderValue);
}

bool CFFOrva2d_eem::OpenBankHistory(const std::wstring& path)
{
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!HasMesh(*this) || !data)
        return false;
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    const std::size_t nodeCount = static_cast<std::size_t>(m_ni) * static_cast<std::size_t>(m_nj);
    const std::int64_t frameSize = std::int64_t(kBankHistoryHeaderBytes) + std::int64_t(kRecordBytes) * std::int64_t(nodes.size());
    // The new file is checked beside the history open, which a refused one leaves playing.
    CHistoryChannel opened;
    if (!opened.Open(path, frameSize)) {
        // The channel tells of a file without a whole frame; one it cannot open is told here.
        if (orva::BinaryReader probe; !probe.Open(orva::Narrow(path)))
            constituent::Report(L"The history file " + path + L" cannot be read.");
        return false;
    }
    // One moved mesh per frame stays in memory: refused before any is built when they
    // would not fit.
    const std::uint64_t meshBytes = static_cast<std::uint64_t>(m_ni) * static_cast<std::uint64_t>(m_nj) *
                                    (sizeof(CWHMeshNode) * static_cast<std::uint64_t>(opened.m_frameCount) +
                                     sizeof(CWHMeshElement));
    char header[kBankHistoryHeaderBytes];
    if (!plane_slices::FitsInMemory(meshBytes, L"The bank erosion history " + path) ||
        !opened.ReadFrameStart(1, header, kBankHistoryHeaderBytes))
        return false;
    CHistoryChannel& channel = History(kBankHistory);
    channel = std::move(opened);
    m_flowHeaderValue = Decode<double>(header + 8);
    const double time = Decode<double>(header);

    CWHFieldSet& set = *m_fieldSet;
    if (m_fieldSlots.size() < static_cast<std::size_t>(kResultFieldSlotCount))
        m_fieldSlots.resize(kResultFieldSlotCount, nullptr);
    for (const Named& f : kFields) {
        // A field of that name and other dimensions could not hold the frame.
        if (CWHScalarField* old = set.GetScalarField(f.name); old && (old->GetI() != m_ni || old->GetJ() != m_nj))
            set.RemoveScalarField(f.name);
        set.AddScalarField(f.name, f.slot, m_ni, m_nj, 1);
    }
    for (const Named& f : kFields)
        m_fieldSlots[static_cast<std::size_t>(f.slot)] = set.GetScalarField(f.name);
    const BankFields fields(*this, nodeCount);
    fields.ForEach([&](CWHScalarField& f) { f.SetTime(time); });

    // Frame 1 shown, and the moved meshes, all sharing the node types of the record
    // pattern: the types come from the first mesh's build, and the later meshes make their
    // cells only when asked. Frames are read in pieces that stay in the cache while they
    // are decoded, and every node is written once.
    Ranges ranges;
    MovedMeshBuilder builder(nodes, m_ni, m_nj, ranges);
    {
        CProgressBar progress(L"Loading Bank Erosion History...", channel.m_frameCount);
        std::vector<char> piece;
        int built = 0;
        for (int n = 1; n <= channel.m_frameCount; ++n) {
            builder.Begin();
            FrameStore shown(fields);
            FrameStore* store = n == 1 ? &shown : nullptr;
            if (!ReadRecordsInPieces(channel, n, nodes.size(), piece,
                                     [&](const char* bytes, std::size_t count) { builder.Add(bytes, count, store); }))
                break;
            if (store)
                store->Finish();
            data->RemoveStructuredMesh(BankMeshName(n));
            data->AddStructuredMesh(BankMeshName(n), -n, 0, 0, 1);
            CWHStructuredMesh* mesh = data->GetStructuredMeshById(-n);
            if (!mesh)
                break;
            mesh->Setup(BankMeshName(n), -n, m_ni, m_nj, builder.Finish());
            if (n == 1) {
                mesh->BuildElements();
                builder.TakeTypes(*mesh);
            } else {
                mesh->ImplyElements();
            }
            built = n;
            progress.StepIt();
        }
        // A file that shrank since it was opened has only the frames read.
        channel.m_frameCount = built;
    }
    if (channel.m_frameCount == 0) {
        channel.Close();
        return false;
    }
    // The meshes of a longer history opened before go too.
    for (int n = channel.m_frameCount + 1; data->FindStructuredMesh(BankMeshName(n)); ++n)
        data->RemoveStructuredMesh(BankMeshName(n));
    for (int e = 0; e < kRangeEntries; ++e)
        if (CWHScalarField* f = fields.entry[e]; f && ranges.minimum[e] <= ranges.maximum[e]) {
            f->SetDataRange(ranges.minimum[e], ranges.maximum[e]);
            f->m_cumulativeMin = ranges.minimum[e];
            f->m_cumulativeMax = ranges.maximum[e];
        }
    channel.m_currentFrame = 0;
    return true;
}

void CFFOrva2d_eem::ReadBankHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                         const int& rangeMode, const double& rangeMin, const double& rangeMax)
{
    CHistoryChannel& channel = History(kBankHistory);
    if (!HasMesh(*this))
        return;
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    if (!FrameFits(channel, nodes.size()) || !channel.ReadFrame(frame, m_frameBuffer))
        return;
    m_flowHeaderValue = Decode<double>(m_frameBuffer.data() + 8);
    if (exportFlag) {
        std::string out;
        AppendFrame(out, m_frameBuffer, nodes.size());
        WriteSideFile(outputPath, out);
        return;
    }
    const double time = Decode<double>(m_frameBuffer.data());
    const BankFields fields(*this, static_cast<std::size_t>(m_ni) * static_cast<std::size_t>(m_nj));
    fields.ForEach([&](CWHScalarField& f) {
        f.SetTime(time);
        f.EmptyDisplayRange();
    });
    Ranges ranges;
    {
        // A frame read never moves the range the history's open found.
        const KeptHistoryRange kept(fields.entry);
        ranges = StoreFrame(m_frameBuffer, nodes, fields);
    }
    for (int e = 0; e < kRangeEntries; ++e)
        if (CWHScalarField* f = fields.entry[e]) {
            if (rangeMode == 0 && ranges.minimum[e] <= ranges.maximum[e])
                f->SetDisplayRange(ranges.minimum[e], ranges.maximum[e]);
            else if (rangeMode == 2)
                f->SetDisplayRange(rangeMin, rangeMax);
        }
}

bool CFFOrva2d_eem::ExportBankHistory(const std::wstring& path)
{
    CHistoryChannel& channel = History(kBankHistory);
    if (channel.m_frameCount == 0 || !HasMesh(*this))
        return false;
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    if (!FrameFits(channel, nodes.size()))
        return false;
    CExportTextFile out;
    if (!out.Open(path))
        return false;
    out.Text() += std::to_string(channel.m_frameCount) + '\n';
    CProgressBar progress(L"Exporting Bank History...", channel.m_frameCount);
    for (int n = 1; n <= channel.m_frameCount; ++n) {
        if (!channel.ReadFrame(n, m_frameBuffer)) {
            constituent::Report(L"The bank erosion history " + channel.m_path + L" cannot be read at frame " +
                                std::to_wstring(n) + L"; nothing was written.");
            return false;
        }
        m_flowHeaderValue = Decode<double>(m_frameBuffer.data() + 8);
        AppendFrame(out.Text(), m_frameBuffer, nodes.size());
        out.Step();
        progress.StepIt();
    }
    return out.Commit();
}

// The bank-erosion history ".geo_his": frames of a 16-byte header (time, second value)
// and one 56-byte record per record node of the whole mesh: four integers, the eight
// flow values of a flow history record and the moved x and y of the node. Besides the
// flow fields of frame 1 the opener keeps one moved mesh per frame ("BankMesh_" n, id -n)
// in data set 0, which the view shows frame by frame.
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/progress_bar.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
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

constexpr std::size_t kHeaderBytes = 16;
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

// The fields of slots 6 to 18 and 25 to 27, by slot.
struct BankFields {
    explicit BankFields(CFFOrva2d_eem& m)
    {
        for (std::size_t e = 0; e < kRangeEntries; ++e)
            entry[e] = SlotField(m, kEntrySlot[e]);
        bankX = SlotField(m, kBankX);
        bankY = SlotField(m, kBankY);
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
};

// Stores a frame in the fields and widens the frame's ranges over every record node (a
// bank-erosion history has no wet test).
void StoreFrame(const std::vector<char>& frame, const std::vector<int>& nodes, const BankFields& fields, Ranges& ranges)
{
    const char* bytes = frame.data() + kHeaderBytes;
    for (int node : nodes) {
        const Record r = DecodeRecord(bytes);
        bytes += kRecordBytes;
        const Derived d = DeriveFloat(r.values);
        for (int e = 0; e < kRangeEntries; ++e) {
            if (CWHScalarField* f = fields.entry[e])
                f->SetValue(node, d[static_cast<std::size_t>(e)]);
            ranges.Widen(e, d[static_cast<std::size_t>(e)]);
        }
        if (fields.bankX)
            fields.bankX->SetValue(node, r.x);
        if (fields.bankY)
            fields.bankY->SetValue(node, r.y);
    }
}

// The frame line and each record node's three lines, as the export writes them.
void AppendFrame(std::string& out, const std::vector<char>& frame, std::size_t records)
{
    orva::AppendScientific(out, Decode<double>(frame.data()), 8);
    out += '\t';
    orva::AppendScientific(out, Decode<double>(frame.data() + 8), 8);
    out += "\t0\n";
    const char* bytes = frame.data() + kHeaderBytes;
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
    return channel.m_frameSize == std::int64_t(kHeaderBytes + kRecordBytes * records);
}

}

bool CFFOrva2d_eem::CheckBankHistoryNodes(int ni, int nj, const std::wstring& path)
{
    return m_mesh && history_window::RecordsCarryNodeNumbers(*m_mesh, ni, nj, path, kRecordBytes, m_flowHeaderValue);
}

bool CFFOrva2d_eem::OpenBankHistory(const std::wstring& path)
{
    CHistoryChannel& channel = History(kBankHistory);
    channel.Close();
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!HasMesh(*this) || !data)
        return false;
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    const std::int64_t frameSize = std::int64_t(kHeaderBytes) + std::int64_t(kRecordBytes) * std::int64_t(nodes.size());
    if (!channel.Open(path, frameSize)) {
        // The channel tells of a file without a whole frame; one it cannot open is told here.
        if (orva::BinaryReader probe; !probe.Open(orva::Narrow(path)))
            constituent::Report(L"The history file " + path + L" cannot be read.");
        channel.Close();
        return false;
    }
    // One moved mesh per frame stays in memory: refused before any is built when they
    // would not fit.
    const std::uint64_t meshBytes = static_cast<std::uint64_t>(m_ni) * static_cast<std::uint64_t>(m_nj) *
                                    (sizeof(CWHMeshNode) * static_cast<std::uint64_t>(channel.m_frameCount) +
                                     sizeof(CWHMeshElement));
    if (!plane_slices::FitsInMemory(meshBytes, L"The bank erosion history " + path) ||
        !channel.ReadFrame(1, m_frameBuffer)) {
        channel.Close();
        return false;
    }
    m_flowHeaderValue = Decode<double>(m_frameBuffer.data() + 8);
    const double time = Decode<double>(m_frameBuffer.data());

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
    const BankFields fields(*this);
    fields.ForEach([&](CWHScalarField& f) { f.SetTime(time); });
    Ranges frameRanges;
    StoreFrame(m_frameBuffer, nodes, fields, frameRanges);

    // The moved meshes, all sharing the node types of the record pattern: the types come
    // from the first mesh's build, and the later meshes make their cells only when asked.
    Ranges ranges;
    std::vector<int> types;
    const int ni = m_ni, nj = m_nj;
    {
        CProgressBar progress(L"Loading Bank Erosion History...", channel.m_frameCount);
        for (int n = 1; n <= channel.m_frameCount; ++n) {
            if (n > 1 && !channel.ReadFrame(n, m_frameBuffer))
                break;
            std::vector<CWHMeshNode> moved(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj));
            for (CWHMeshNode& node : moved)
                node.Set(0, 0, 0, -10000);
            const char* bytes = m_frameBuffer.data() + kHeaderBytes;
            for (int k : nodes) {
                const Record r = DecodeRecord(bytes);
                bytes += kRecordBytes;
                const Derived d = DeriveFloat(r.values);
                for (int e = 0; e < kRangeEntries; ++e)
                    ranges.Widen(e, d[static_cast<std::size_t>(e)]);
                const int i = k % ni, j = k / ni;
                const bool rim = i == 0 || i == ni - 1 || j == 0 || j == nj - 1;
                moved[static_cast<std::size_t>(k)].Set(r.x, r.y, r.values[4], rim ? -20000 : 0);
            }
            if (!types.empty())
                for (std::size_t k = 0; k < moved.size(); ++k)
                    moved[k].m_type = types[k];
            data->RemoveStructuredMesh(BankMeshName(n));
            data->AddStructuredMesh(BankMeshName(n), -n, 0, 0, 1);
            CWHStructuredMesh* mesh = data->GetStructuredMeshById(-n);
            if (!mesh)
                break;
            mesh->Setup(BankMeshName(n), -n, ni, nj, std::move(moved));
            if (types.empty()) {
                mesh->BuildElements();
                types.resize(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj));
                for (std::size_t k = 0; k < types.size(); ++k)
                    types[k] = mesh->GetNodes()[k].m_type;
            } else {
                mesh->ImplyElements();
            }
            progress.StepIt();
        }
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
    const BankFields fields(*this);
    fields.ForEach([&](CWHScalarField& f) {
        f.SetTime(time);
        f.EmptyDisplayRange();
    });
    Ranges ranges;
    StoreFrame(m_frameBuffer, nodes, fields, ranges);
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

// The wave and coastal sediment results: the result texts ".wave_mdw" and ".sed_mdw" and
// the histories ".wave_his" and ".sed_his", read over the whole mesh. Both give per record
// node the two components of a vector, a third value and five unused ones; each kind shows
// four fields: the components, the magnitude and the third value. History frames are a
// 16-byte header (time, second value) and one 48-byte record per record node: four
// integers and eight 4-byte reals.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/progress_bar.h"
#include "datastore/scalar_field.h"
#include "results_flow/record_text.h"
#include "results_sediment/constituent_support.h"

namespace {

namespace dn = display_name;
using namespace constituent;

constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kRecordBytes = 48;
constexpr int kFieldCount = 4;

// The value a field shows, from a record's x, y and third value.
enum Value { kX, kY, kMagnitude, kThird };

struct Kind {
    HistoryKind history;
    int firstSlot;
    int resultFileFirstId;  // ids of the fields a result text adds; histories add them with their slots
    const wchar_t* names[kFieldCount];  // in slot order
    Value values[kFieldCount];
    const wchar_t* what;      // for the messages
    const wchar_t* loading;   // the result text's progress text
};

const Kind kWaves{kWaveHistory, 48, 50,
                  {dn::kSignificantWaveHeight, dn::kSignificantWavePeriod, dn::kXSignificantWaveHeight,
                   dn::kYSignificantWaveHeight},
                  {kMagnitude, kThird, kX, kY}, L"wave", L"Loading Wave Results..."};
const Kind kCoastSediment{kCoastSedimentHistory, 57, 57,
                          {dn::kXSedimentTransportRate, dn::kYSedimentTransportRate, dn::kTotalSedimentTransportRate,
                           dn::kBedChanges},
                          {kX, kY, kMagnitude, kThird}, L"coast sediment", L"Loading Coast Sediment File..."};

// The four fields on the current mesh: when the first is missing or of other dimensions
// they are made afresh, otherwise kept; slots bound by name.
std::vector<CWHScalarField*> PrepareFields(CFFOrva2d_eem& m, const Kind& kind, int firstId)
{
    CWHScalarField* probe = m.m_fieldSet->GetScalarField(kind.names[0]);
    if (!probe || probe->GetI() != m.m_ni || probe->GetJ() != m.m_nj) {
        for (const wchar_t* name : kind.names)
            m.m_fieldSet->RemoveScalarField(name);
        for (int k = 0; k < kFieldCount; ++k)
            m.m_fieldSet->AddScalarField(kind.names[k], firstId + k, m.m_ni, m.m_nj, 1);
    }
    if (m.m_fieldSlots.size() < static_cast<std::size_t>(CFFOrva2d_eem::kResultFieldSlotCount))
        m.m_fieldSlots.resize(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
    std::vector<CWHScalarField*> fields(kFieldCount, nullptr);
    for (int k = 0; k < kFieldCount; ++k) {
        fields[static_cast<std::size_t>(k)] = m.m_fieldSet->GetScalarField(kind.names[k]);
        m.m_fieldSlots[static_cast<std::size_t>(kind.firstSlot + k)] = fields[static_cast<std::size_t>(k)];
    }
    return fields;
}

std::vector<CWHScalarField*> SlotFields(CFFOrva2d_eem& m, const Kind& kind)
{
    std::vector<CWHScalarField*> fields(kFieldCount, nullptr);
    for (int k = 0; k < kFieldCount; ++k)
        if (static_cast<std::size_t>(kind.firstSlot + k) < m.m_fieldSlots.size())
            fields[static_cast<std::size_t>(k)] = m.m_fieldSlots[static_cast<std::size_t>(kind.firstSlot + k)];
    return fields;
}

// The four field values in slot order; every slot gets a value, whatever the kind's table holds.
template <class Real>
void FieldValues(const Kind& kind, Real x, Real y, Real third, double (&v)[kFieldCount])
{
    const Real magnitude = std::sqrt(x * x + y * y);
    for (int k = 0; k < kFieldCount; ++k) {
        const Value value = kind.values[k];
        v[k] = value == kX ? x : value == kY ? y : value == kMagnitude ? magnitude : third;
    }
}

// A history record's values: the magnitude as a 4-byte square root.
void RecordValues(const Kind& kind, const char* record, double (&v)[kFieldCount])
{
    FieldValues<float>(kind, Decode<float>(record + 16), Decode<float>(record + 20), Decode<float>(record + 24), v);
}

// Stores a frame's records and widens the frame's spans over every record node (there is
// no wet test for these kinds).
void StoreFrame(const Kind& kind, const std::vector<char>& frame, const std::vector<int>& nodes,
                const std::vector<CWHScalarField*>& fields, Spans& spans)
{
    const char* record = frame.data() + kHeaderBytes;
    double v[kFieldCount];
    for (int node : nodes) {
        RecordValues(kind, record, v);
        record += kRecordBytes;
        for (std::size_t k = 0; k < kFieldCount; ++k) {
            if (fields[k])
                fields[k]->SetValue(node, v[k]);
            spans.Widen(k, v[k]);
        }
    }
}

void WidenOverFrame(const Kind& kind, const std::vector<char>& frame, std::size_t records, Spans& spans)
{
    const char* record = frame.data() + kHeaderBytes;
    double v[kFieldCount];
    for (std::size_t r = 0; r < records; ++r, record += kRecordBytes) {
        RecordValues(kind, record, v);
        for (std::size_t k = 0; k < kFieldCount; ++k)
            spans.Widen(k, v[k]);
    }
}

bool LoadResultText(CFFOrva2d_eem& m, const Kind& kind, const std::wstring& path)
{
    if (!HasMesh(m))
        return false;
    const std::vector<int> nodes = ActiveNodeIndices(*m.m_mesh, m.m_ni, m.m_nj);
    record_text::Contents contents;
    std::wstring error;
    if (!record_text::Read(path, nodes.size(), contents, error)) {
        Report(L"Invalid " + std::wstring(kind.what) + L" result file " + path + L"\n" + error);
        return false;
    }
    const std::vector<CWHScalarField*> fields = PrepareFields(m, kind, kind.resultFileFirstId);
    for (CWHScalarField* f : fields)
        if (f) {
            f->SetTime(contents.time);
            f->EmptyDataRange();
            f->EmptyDisplayRange();
        }
    Spans spans(kFieldCount, false);
    CProgressBar progress(kind.loading, m.m_nj);
    std::size_t r = 0;
    for (int j = 0; j < m.m_nj; ++j) {
        for (int i = 0; i < m.m_ni; ++i) {
            const int node = i + j * m.m_ni;
            double v[kFieldCount] = {0, 0, 0, 0};
            // A node without a record shows 0 and takes no part in the ranges.
            if (r < nodes.size() && nodes[r] == node) {
                const double* values = contents.values.data() + r * record_text::kValuesPerRecord;
                FieldValues<double>(kind, values[0], values[1], values[2], v);
                for (std::size_t k = 0; k < kFieldCount; ++k)
                    spans.Widen(k, v[k]);
                ++r;
            }
            for (std::size_t k = 0; k < kFieldCount; ++k)
                if (fields[k])
                    fields[k]->SetValue(node, v[k]);
        }
        progress.StepIt();
    }
    for (std::size_t k = 0; k < kFieldCount; ++k)
        if (fields[k] && !spans.Empty(k)) {
            fields[k]->SetDataRange(spans.minimum[k], spans.maximum[k]);
            fields[k]->SetDisplayRange(spans.minimum[k], spans.maximum[k]);
        }
    return true;
}

bool OpenHistory(CFFOrva2d_eem& m, const Kind& kind, const std::wstring& path)
{
    CHistoryChannel& channel = m.History(kind.history);
    if (!HasMesh(m))
        return false;
    const std::vector<int> nodes = ActiveNodeIndices(*m.m_mesh, m.m_ni, m.m_nj);
    const std::int64_t frameSize = std::int64_t(kHeaderBytes) + std::int64_t(kRecordBytes) * std::int64_t(nodes.size());
    if (!channel.OpenWithFirstFrame(path, frameSize, m.m_frameBuffer))
        return false;
    const std::vector<CWHScalarField*> fields = PrepareFields(m, kind, kind.firstSlot);
    const double time = Decode<double>(m.m_frameBuffer.data());
    for (CWHScalarField* f : fields)
        if (f)
            f->SetTime(time);
    Spans spans(kFieldCount, false);
    StoreFrame(kind, m.m_frameBuffer, nodes, fields, spans);
    {
        CProgressBar progress(L"Scanning History File...", channel.m_frameCount);
        for (int f = 2; f <= channel.m_frameCount; ++f) {
            if (!channel.ReadFrame(f, m.m_frameBuffer))
                break;
            WidenOverFrame(kind, m.m_frameBuffer, nodes.size(), spans);
            progress.StepIt();
        }
    }
    SetHistoryRanges(fields, spans);
    channel.m_currentFrame = 0;
    return true;
}

void ReadHistoryFrame(CFFOrva2d_eem& m, const Kind& kind, int exportFlag, int frame, const std::wstring& outputPath,
                      int rangeMode, double rangeMin, double rangeMax)
{
    CHistoryChannel& channel = m.History(kind.history);
    if (!HasMesh(m))
        return;
    const std::vector<int> nodes = ActiveNodeIndices(*m.m_mesh, m.m_ni, m.m_nj);
    // No history, or the mesh changed under it (the coastal history stays open over a
    // mesh load).
    if (std::int64_t(kHeaderBytes + kRecordBytes * nodes.size()) != channel.m_frameSize ||
        !channel.ReadFrame(frame, m.m_frameBuffer))
        return;
    const double time = Decode<double>(m.m_frameBuffer.data());
    if (exportFlag) {
        // The frame as a result text, which the kind's result loader reads back.
        std::string out;
        record_text::AppendHeader(out, time, Decode<double>(m.m_frameBuffer.data() + 8));
        const char* record = m.m_frameBuffer.data() + kHeaderBytes;
        for (std::size_t r = 0; r < nodes.size(); ++r, record += kRecordBytes)
            record_text::AppendRecord(out, record);
        WriteSideFile(outputPath, out);
        return;
    }
    const std::vector<CWHScalarField*> fields = SlotFields(m, kind);
    for (CWHScalarField* f : fields)
        if (f) {
            f->SetTime(time);
            f->EmptyDisplayRange();
        }
    Spans spans(kFieldCount, false);
    StoreFrame(kind, m.m_frameBuffer, nodes, fields, spans);
    ApplyRangeMode(fields, spans, rangeMode, rangeMin, rangeMax);
}

}

bool CFFOrva2d_eem::LoadWaveResults(const std::wstring& path)
{
    return LoadResultText(*this, kWaves, path);
}

bool CFFOrva2d_eem::OpenWaveHistory(const std::wstring& path)
{
    return OpenHistory(*this, kWaves, path);
}

void CFFOrva2d_eem::ReadWaveHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                         const int& rangeMode, const double& rangeMin, const double& rangeMax)
{
    ReadHistoryFrame(*this, kWaves, exportFlag, frame, outputPath, rangeMode, rangeMin, rangeMax);
}

bool CFFOrva2d_eem::LoadCoastSedimentResults(const std::wstring& path)
{
    return LoadResultText(*this, kCoastSediment, path);
}

bool CFFOrva2d_eem::OpenCoastSedimentHistory(const std::wstring& path)
{
    return OpenHistory(*this, kCoastSediment, path);
}

void CFFOrva2d_eem::ReadCoastSedimentHistoryFrame(const int& exportFlag, const int& frame,
                                                  const std::wstring& outputPath, const int& rangeMode,
                                                  const double& rangeMin, const double& rangeMax)
{
    ReadHistoryFrame(*this, kCoastSediment, exportFlag, frame, outputPath, rangeMode, rangeMin, rangeMax);
}

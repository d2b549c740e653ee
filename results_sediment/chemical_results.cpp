// The chemical result text ".ch_mdw" and history ".ch_his": the time and the simulation
// option, then per record node its number, the four water values, its bed-layer count b
// and five values per bed layer. The fields keep L = m_chemicalBedLayerCount layers.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/file_scan.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "datastore/scalar_field.h"
#include "datastore/vector_field.h"
#include "parameters/parameter_record.h"
#include "platform/binary_reader.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "results_flow/export_text_file.h"
#include "results_sediment/constituent_support.h"

namespace {

namespace dn = display_name;
using namespace constituent;

constexpr int kFirstSlot = 38;
constexpr const wchar_t* kScalars[6] = {dn::kConcentrationWater,   dn::kDissolvedFractionWater,
                                        dn::kParticulateFractionWater, dn::kSourceTermsWater,
                                        dn::kDissolvedFractionBed, dn::kParticulateFractionBed};
constexpr const wchar_t* kVectors[3] = {dn::kConcentrationBed, dn::kConcentrationBedPerKg, dn::kSourceTermsBed};
constexpr std::int64_t kChemicalHeaderBytes = 12;
constexpr std::int64_t kNodeBytes = 24;
constexpr std::int64_t kLayerBytes = 20;
constexpr int kMaxLayers = 1000;

int BedLayers()
{
    const int L = g_pGlobalData ? g_pGlobalData->m_chemicalBedLayerCount : 1;
    return L < 0 ? 0 : (L > kMaxLayers ? kMaxLayers : L);
}

// The six scalars (slots 38 to 43) and the 3L components in table order: the mg/l, then
// the mg/kg, then the source-term layers. Null entries for missing ones.
struct Fields {
    std::vector<CWHScalarField*> all;
    int layers = 0;
    CWHScalarField* Scalar(int k) const { return all[static_cast<std::size_t>(k)]; }
    CWHScalarField* Component(int vector, int k) const
    {
        return all[static_cast<std::size_t>(6 + vector * layers + k)];
    }
};

Fields Bind(CFFOrva2d_eem& m, double* time)
{
    Fields f;
    f.layers = BedLayers();
    if (m.m_fieldSlots.size() < static_cast<std::size_t>(CFFOrva2d_eem::kResultFieldSlotCount))
        m.m_fieldSlots.resize(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
    for (int k = 0; k < 6; ++k) {
        CWHScalarField* s = m.m_fieldSet->GetScalarField(kScalars[k]);
        m.m_fieldSlots[static_cast<std::size_t>(kFirstSlot + k)] = s;
        f.all.push_back(s);
        if (s && time)
            s->SetTime(*time);
    }
    for (const wchar_t* name : kVectors) {
        CWHVectorField* v = m.m_fieldSet->GetVectorField(name);
        for (int k = 0; k < f.layers; ++k) {
            // A vector made for another layer count has only the components it has.
            CWHScalarField* c = v && k < v->GetComponentCount() ? v->GetComponentAt(k) : nullptr;
            if (c) {
                c->SetName(L"Layer " + std::to_wstring(k + 1));
                c->SetLabel(m.m_meshName);
                if (time)
                    c->SetTime(*time);
            }
            f.all.push_back(c);
        }
    }
    return f;
}

// The nine fields made afresh with L layers.
Fields Remake(CFFOrva2d_eem& m, double time)
{
    for (const wchar_t* name : kScalars)
        m.m_fieldSet->RemoveScalarField(name);
    for (const wchar_t* name : kVectors)
        m.m_fieldSet->RemoveVectorField(name);
    for (int k = 0; k < 6; ++k)
        m.m_fieldSet->AddScalarField(kScalars[k], kFirstSlot + k, m.m_ni, m.m_nj, 1);
    const int L = BedLayers();
    for (int v = 0; v < 3; ++v)
        m.m_fieldSet->AddVectorField(kVectors[v], 6 + v, L, m.m_ni, m.m_nj, 1);
    return Bind(m, &time);
}

// Each layer's dissolved and particulate fractions (components 2k and 2k + 1) as the
// result text held them, which a saved result writes back; the fields show only the last
// layer's. No variable shows it.
constexpr wchar_t kLayerFractionsKept[] = L"Ch Bed Layer Fractions";

std::vector<CWHScalarField*> KeptLayerFractions(CFFOrva2d_eem& m, int layers)
{
    CWHVectorField* v = m.m_fieldSet->GetVectorField(kLayerFractionsKept);
    std::vector<CWHScalarField*> list;
    if (v && v->GetComponentCount() == 2 * layers && v->GetI() == m.m_ni && v->GetJ() == m.m_nj)
        for (int c = 0; c < 2 * layers; ++c)
            list.push_back(v->GetComponentAt(c));
    return list;
}

// One record node's values as read: the water values, then b layers of five.
struct NodeRecord {
    std::int32_t number = 0;
    double water[4] = {};
    std::vector<double> layers;  // 5 per layer
    int Count() const { return static_cast<int>(layers.size() / 5); }
};

// Stores the node's values as the loader does (the last layer's fractions win, layers past
// L are not stored, components of layers past b are 0) and widens the spans.
void Store(const Fields& f, int node, const NodeRecord& r, Spans* spans)
{
    auto put = [&](std::size_t entry, CWHScalarField* field, double v) {
        if (field)
            field->SetValue(node, v);
        if (spans)
            spans->Widen(entry, v);
    };
    for (int k = 0; k < 4; ++k)
        put(static_cast<std::size_t>(k), f.Scalar(k), r.water[k]);
    for (std::size_t e = 4; e < f.all.size(); ++e)
        if (f.all[e])
            f.all[e]->SetValue(node, 0.0);
    const std::size_t L = static_cast<std::size_t>(f.layers);
    for (int k = 0; k < r.Count(); ++k) {
        const double* l = &r.layers[static_cast<std::size_t>(5 * k)];
        put(4, f.Scalar(4), l[1]);
        put(5, f.Scalar(5), l[2]);
        if (static_cast<std::size_t>(k) < L) {
            put(6 + static_cast<std::size_t>(k), f.Component(0, k), l[0]);
            put(6 + L + static_cast<std::size_t>(k), f.Component(1, k), l[3]);
            put(6 + 2 * L + static_cast<std::size_t>(k), f.Component(2, k), l[4]);
        }
    }
}

// Where the record nodes of a frame stand, from the layer counts of frame 1 (which it
// refers to, not copies: a frame read walks the records in order and needs nothing more).
struct FrameLayout {
    const std::vector<std::int32_t>& layers;  // b per record node
    std::vector<std::int64_t> starts;         // where each record node starts, and the frame's end
    std::int64_t size = 0;
    std::size_t Nodes() const { return layers.size(); }
    std::int64_t Offset(std::size_t k) const { return starts[k]; }
};

FrameLayout LayoutOf(const std::vector<std::int32_t>& counts)
{
    FrameLayout l{counts, {}, 0};
    l.starts.reserve(counts.size() + 1);
    std::int64_t at = kChemicalHeaderBytes;
    for (std::int32_t b : counts) {
        l.starts.push_back(at);
        at += kNodeBytes + kLayerBytes * b;
    }
    l.starts.push_back(at);
    l.size = at;
    return l;
}

// False when the frame's layer counts are not frame 1's.
bool SameLayers(const char* frame, const FrameLayout& l)
{
    const char* at = frame + kChemicalHeaderBytes;
    for (std::int32_t b : l.layers) {
        if (Decode<std::int32_t>(at + 20) != b)
            return false;
        at += kNodeBytes + kLayerBytes * b;
    }
    return true;
}

// Every record node of the frame stored at its mesh node, as Store stores each (the
// fields of the layers set to 0 first, so that their ranges hold 0), with each field's
// ranges widened once over its values.
void StoreFrame(const Fields& f, const std::vector<int>& nodes, const char* frame, const FrameLayout& l, Spans* spans)
{
    std::vector<CWHScalarFieldWriter> fields;
    fields.reserve(f.all.size());
    for (CWHScalarField* field : f.all)
        fields.emplace_back(field);
    const std::size_t L = static_cast<std::size_t>(f.layers);
    auto put = [&](std::size_t entry, int node, double v) {
        fields[entry].Set(node, v);
        if (spans)
            spans->Widen(entry, v);
    };
    const char* at = frame + kChemicalHeaderBytes;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const int node = nodes[k];
        const std::int32_t b = l.layers[k];
        for (std::size_t w = 0; w < 4; ++w)
            put(w, node, Decode<float>(at + 4 + 4 * static_cast<std::int64_t>(w)));
        for (std::size_t e = 4; e < fields.size(); ++e)
            fields[e].Set(node, 0.0);
        const char* layer = at + kNodeBytes;
        for (std::int32_t c = 0; c < b; ++c, layer += kLayerBytes) {
            auto value = [&](int v) { return static_cast<double>(Decode<float>(layer + 4 * v)); };
            put(4, node, value(1));
            put(5, node, value(2));
            if (static_cast<std::size_t>(c) < L) {
                put(6 + static_cast<std::size_t>(c), node, value(0));
                put(6 + L + static_cast<std::size_t>(c), node, value(3));
                put(6 + 2 * L + static_cast<std::size_t>(c), node, value(4));
            }
        }
        at += kNodeBytes + kLayerBytes * b;
    }
}

// The frame's first line: time and option.
void AppendFrameHeader(std::string& out, const char* frame)
{
    orva::AppendScientific(out, Decode<double>(frame), 8);
    out += '\t';
    orva::AppendInt(out, Decode<std::int32_t>(frame + 8));
    out += '\n';
}

// The text of record nodes [begin, end), values as read.
void AppendNodesText(std::string& out, const char* frame, const FrameLayout& l, std::size_t begin, std::size_t end)
{
    orva::NumberWriter text(out);
    // count > 0 reals, TAB between, and the line's end.
    auto line = [&](const char* values, std::size_t count) {
        text.ScientificReals(values, count - 1, 8, '\t');
        text.ScientificReals(values + 4 * (count - 1), 1, 8, '\n');
    };
    const char* at = frame + l.Offset(begin);
    for (std::size_t k = begin; k < end; ++k) {
        const std::int32_t b = l.layers[k];
        text.Ints(at, 1, '\n');
        line(at + 4, 4);
        text.Int(b);
        text.Char('\n');
        for (std::int32_t layer = 0; layer < b; ++layer)
            line(at + kNodeBytes + kLayerBytes * layer, 5);
        at += kNodeBytes + kLayerBytes * b;
    }
}

// The frame as text, values as read.
void AppendFrameText(std::string& out, const char* frame, const FrameLayout& l)
{
    AppendFrameHeader(out, frame);
    AppendNodesText(out, frame, l, 0, l.Nodes());
}

std::vector<CWHScalarField*> Ranged(const Fields& f)
{
    return f.all;
}

}

bool CFFOrva2d_eem::LoadChemicalResults(const std::wstring& path, const std::wstring& name)
{
    if (!HasMesh(*this))
        return false;
    std::string text;
    double time = -9999;
    int option = 0;
    orva::ReadWholeFile(orva::Narrow(path), text);
    orva::TokenScanner scan(text);
    if (!file_scan::Double(scan, time) || !file_scan::Int(scan, option))
        time = -9999;
    if (!(std::fabs(time) <= 1e40) || time < -1000 || option < 0) {
        Report(L"Fail to load chemical result file !\nThe file " + path +
               L" does not start with a result time and a simulation option.");
        return false;
    }
    // The whole body is read before any field changes.
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    std::vector<NodeRecord> records(nodes.size());
    for (NodeRecord& r : records) {
        double number = 0;
        int b = 0;
        bool ok = file_scan::Double(scan, number) && file_scan::Double(scan, r.water[0]) &&
                  file_scan::Double(scan, r.water[1]) && file_scan::Double(scan, r.water[2]) &&
                  file_scan::Double(scan, r.water[3]) && file_scan::Int(scan, b);
        // Every value takes at least a character and a separator.
        ok = ok && b >= 0 && b <= kMaxLayers &&
             static_cast<std::size_t>(b) * 10 <= text.size() - scan.Position() + 1;
        for (int v = 0; ok && v < 5 * b; ++v) {
            double x = 0;
            ok = file_scan::Double(scan, x);
            r.layers.push_back(x);
        }
        if (!ok) {
            Report(L"Invalid chemical result file " + path + L"\n" +
                   file_scan::AtLine(scan, scan.AtEnd() ? L"the file ends early."
                                                        : L"a node holds its number, four water values, a layer "
                                                          L"count of 0 to 1000 and five values per layer."));
            return false;
        }
    }
    m_meshName = name;
    if (m_parameters)
        m_parameters->m_chemicalSimulationOption = option;
    const Fields fields = Remake(*this, time);
    m_fieldSet->RemoveVectorField(kLayerFractionsKept);
    if (fields.layers > 0)
        m_fieldSet->AddVectorField(kLayerFractionsKept, -1, 2 * fields.layers, m_ni, m_nj, 1);
    const std::vector<CWHScalarField*> kept = KeptLayerFractions(*this, fields.layers);
    {
        CProgressBar progress(L"Loading Chemical Results...", m_nj);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            Store(fields, nodes[k], records[k], nullptr);
            const NodeRecord& r = records[k];
            for (std::size_t l = 0; l < kept.size() / 2 && static_cast<int>(l) < r.Count(); ++l)
                for (std::size_t e = 0; e < 2; ++e)
                    kept[2 * l + e]->SetValue(nodes[k], r.layers[5 * l + 1 + e]);
        }
    }
    if (g_pGlobalData)
        g_pGlobalData->m_chemicalResultState = 1;
    return true;
}

bool CFFOrva2d_eem::SaveChemicalResults(const std::wstring& path)
{
    if (!HasMesh(*this))
        return false;
    const Fields f = Bind(*this, nullptr);
    for (CWHScalarField* field : f.all)
        if (!field) {
            Report(L"Fail to write " + path + L": the chemical results are not loaded for " +
                   orva::CountText(f.layers, L"bed layer", L"bed layers") + L".");
            return false;
        }
    std::string out;
    orva::AppendDefault(out, f.Scalar(0)->m_time);
    out += '\t';
    orva::AppendInt(out, m_parameters ? m_parameters->m_chemicalSimulationOption : 1);
    out += '\n';
    auto line = [&](std::initializer_list<double> values) {
        bool first = true;
        for (double v : values) {
            if (!first)
                out += '\t';
            first = false;
            orva::AppendDefault(out, v);
        }
        out += '\n';
    };
    // Each layer's fractions as read where the text held them; the shown ones otherwise.
    const std::vector<CWHScalarField*> kept = KeptLayerFractions(*this, f.layers);
    CProgressBar progress(L"Writing Chemical Results...", m_nj);
    for (int n : ActiveNodeIndices(*m_mesh, m_ni, m_nj)) {
        orva::AppendInt(out, n);
        out += '\n';
        line({f.Scalar(0)->GetValue(n), f.Scalar(1)->GetValue(n), f.Scalar(2)->GetValue(n), f.Scalar(3)->GetValue(n)});
        orva::AppendInt(out, f.layers);
        out += '\n';
        for (int k = 0; k < f.layers; ++k) {
            const std::size_t at = 2 * static_cast<std::size_t>(k);
            line({f.Component(0, k)->GetValue(n), (kept.empty() ? f.Scalar(4) : kept[at])->GetValue(n),
                  (kept.empty() ? f.Scalar(5) : kept[at + 1])->GetValue(n), f.Component(1, k)->GetValue(n),
                  f.Component(2, k)->GetValue(n)});
        }
    }
    return WriteSideFile(path, out);
}

bool CFFOrva2d_eem::OpenChemicalHistory(const std::wstring& path)
{
    CHistoryChannel& channel = History(kChemicalHistory);
    if (!HasMesh(*this))
        return false;
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    // Frame 1's layer counts give the frame size; each is checked against the bytes left
    // before it is used.
    orva::BinaryReader reader;
    double time = -9999;
    std::int32_t option = 0;
    if (!reader.Open(orva::Narrow(path)) || !reader.ReadDouble(time) || !(time >= -1000) || !reader.ReadInt32(option)) {
        Report(L"Fail to load chemical history file !\nThe file " + path + L" holds no frame.");
        return false;
    }
    std::vector<std::int32_t> counts;
    counts.reserve(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        std::int32_t b = 0;
        const bool counted = reader.Skip(20) && reader.ReadInt32(b);
        const bool declared = counted && b >= 0 && b <= kMaxLayers;
        if (!declared || !reader.Skip(static_cast<std::uint64_t>(kLayerBytes) * static_cast<std::uint64_t>(b))) {
            // Frame 1's records are walked by this mesh's record nodes, so a history of another
            // mesh shows here as a count no record holds or a frame that ends too soon.
            Report(L"Fail to load chemical history file !\nThe history file " + path +
                   L" does not fit the current mesh: in frame 1, record node " + std::to_wstring(k + 1) + L" of " +
                   std::to_wstring(nodes.size()) +
                   (counted && !declared ? L" declares " + orva::CountText(b, L"bed layer", L"bed layers") +
                                               L" (0 to 1000 are read)."
                                         : std::wstring(L" is cut short.")));
            return false;
        }
        counts.push_back(b);
    }
    reader.Close();
    const FrameLayout layout = LayoutOf(counts);
    if (!channel.OpenWithFirstFrame(path, layout.size, m_constituentFrameBuffer))
        return false;
    m_chemicalLayerCounts = counts;
    if (m_parameters)
        m_parameters->m_chemicalSimulationOption = option;
    const Fields fields = Remake(*this, time);
    Spans first(fields.all.size(), true);
    StoreFrame(fields, nodes, m_constituentFrameBuffer.data(), layout, &first);

    Spans whole(fields.all.size(), true);
    Fields none = fields;
    for (CWHScalarField*& f : none.all)
        f = nullptr;
    {
        CProgressBar progress(L"Scanning History File...", channel.m_frameCount);
        std::vector<char> frame;
        for (int f = 1; f <= channel.m_frameCount; ++f) {
            if (!channel.ReadFrame(f, frame))
                break;
            // The frames after one whose layers differ cannot be found: the count ends there.
            if (!SameLayers(frame.data(), layout)) {
                Report(L"The history file " + path + L" changes its bed layers in frame " + std::to_wstring(f) +
                       L"; only the " + orva::CountText(f - 1, L"frame before it is", L"frames before it are") + L" shown.");
                channel.m_frameCount = f - 1;
                break;
            }
            StoreFrame(none, nodes, frame.data(), layout, &whole);
            progress.StepIt();
        }
    }
    SetHistoryRanges(Ranged(fields), whole);
    channel.m_currentFrame = 0;
    return true;
}

void CFFOrva2d_eem::ReadChemicalHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                             const int& rangeMode, const double& rangeMin, const double& rangeMax)
{
    CHistoryChannel& channel = History(kChemicalHistory);
    if (!HasMesh(*this))
        return;
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    if (nodes.size() != m_chemicalLayerCounts.size())
        return;
    const FrameLayout layout = LayoutOf(m_chemicalLayerCounts);
    if (channel.m_frameSize != layout.size || !channel.ReadFrame(frame, m_constituentFrameBuffer) ||
        !SameLayers(m_constituentFrameBuffer.data(), layout))
        return;
    const char* bytes = m_constituentFrameBuffer.data();
    double time = Decode<double>(bytes);
    const Fields fields = Bind(*this, &time);
    Spans spans(fields.all.size(), true);
    StoreFrame(fields, nodes, bytes, layout, &spans);
    // The fields now hold the frame: fractions kept from a result text are not its.
    m_fieldSet->RemoveVectorField(kLayerFractionsKept);
    ApplyRangeMode(Ranged(fields), spans, rangeMode, rangeMin, rangeMax);
    if (exportFlag) {
        std::string out;
        AppendFrameText(out, bytes, layout);
        WriteSideFile(outputPath, out);
    }
}

bool CFFOrva2d_eem::ExportChemicalHistory(const std::wstring& path)
{
    CHistoryChannel& channel = History(kChemicalHistory);
    if (channel.m_frameCount == 0)
        return false;
    const FrameLayout layout = LayoutOf(m_chemicalLayerCounts);
    if (channel.m_frameSize != layout.size)
        return false;
    CExportTextFile file;
    if (!file.Open(path))
        return false;
    std::string& out = file.Text();
    orva::AppendInt(out, channel.m_frameCount);
    out += '\n';
    CProgressBar progress(L"Exporting History File...", channel.m_frameCount);
    for (int f = 1; f <= channel.m_frameCount; ++f) {
        if (!channel.ReadFrame(f, m_constituentFrameBuffer) || !SameLayers(m_constituentFrameBuffer.data(), layout)) {
            Report(L"Read error!\nFrame " + std::to_wstring(f) + L" of the chemical history cannot be read; " + path +
                   L" was not written.");
            return false;
        }
        const char* bytes = m_constituentFrameBuffer.data();
        AppendFrameHeader(out, bytes);
        file.FormatInOrder(layout.Nodes(), [&](std::size_t begin, std::size_t end, std::string& text) {
            AppendNodesText(text, bytes, layout, begin, end);
        });
        progress.StepIt();
    }
    return file.Commit();
}

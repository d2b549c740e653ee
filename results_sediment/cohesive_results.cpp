// The cohesive-sediment result text ".cs_mdw", its history and the bed-id file ".id_bed":
// C size classes (from the file) and Lc = m_cohesiveBedLayerCount bed layers (from the
// case's sample file) per record node.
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
#include "platform/binary_reader.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "results_sediment/constituent_support.h"

namespace {

namespace dn = display_name;
using namespace constituent;

constexpr int kTotalSlot = 47;
constexpr int kSampleSlot = 44;
constexpr int kIdSlot = 45;
// Bounds both the size classes and the bed layers, so the int products in the index functions stay
// small: at 1000 of each, a node has 1 + 1000 + 3000 + 1000000 = 1004001 quantities.
constexpr int kMaxCount = 1000;
// A double time in bytes 0 to 7 and the 32-bit class count in bytes 8 to 11; the first node record
// follows directly.
constexpr std::int64_t kHeaderBytes = 12;

// The layer count is stored neither in the result text nor in a history frame, so it must be set
// in the global data before a file is read or its size worked out. Without global data it is 0,
// and a count outside 0 to 1000 is brought to the nearer end.
int BedLayers()
{
    const int L = g_pGlobalData ? g_pGlobalData->m_cohesiveBedLayerCount : 0;
    return L < 0 ? 0 : (L > kMaxCount ? kMaxCount : L);
}

// Only ever grows the table, filling new slots with null and keeping the pointers already there.
// It has to run before a slot is written by index.
void EnsureSlots(CFFOrva2d_eem& m)
{
    if (m.m_fieldSlots.size() < static_cast<std::size_t>(CFFOrva2d_eem::kResultFieldSlotCount))
        m.m_fieldSlots.resize(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
}

// The counts of one file or frame.
struct Shape {
    std::int64_t nodes = 0;
    int classes = 0;
    int layers = 0;
    std::int64_t LayerBytes() const { return 16 + 4 * static_cast<std::int64_t>(classes); }
    // A node record is its number, the total, C class values, a second number and C more values,
    // then the layers; each layer is a number, three values and C fractions. With C = 2 and 3
    // layers that is 12 + 16 + 3 * 24 = 100 bytes, so a frame of 10 nodes takes 12 + 1000 = 1012.
    std::int64_t NodeBytes() const { return 12 + 8 * static_cast<std::int64_t>(classes) + layers * LayerBytes(); }
    std::int64_t FrameSize() const { return kHeaderBytes + nodes * NodeBytes(); }
    // Quantities of the ranges: the total, the classes, thickness, density and strength per
    // layer, then the fractions.
    std::size_t Quantities() const
    {
        // With C = 2 and 3 layers: 1 + 2 + 9 + 6 = 18. Value arrays, spans and Fields::all must
        // all have this length, since one index runs through them together.
        const std::size_t C = static_cast<std::size_t>(classes), L = static_cast<std::size_t>(layers);
        return 1 + C + 3 * L + L * C;
    }
};

// The result fields in the order of the ranges; the ids are separate.
struct Fields {
    // Holds borrowed pointers, one per quantity. A field that could not be had stays in the list
    // as null, because leaving it out would shift each later quantity onto the wrong field.
    std::vector<CWHScalarField*> all;
};

struct VectorRow {
    const wchar_t* name;
    int id;
};
// The row order is part of the index layout: rows 0 to 4 must follow the order computed by
// Thickness, Density, Strength and Fraction, and ComponentCount and ComponentName single out rows
// 0 and 4 by number.
constexpr VectorRow kVectors[] = {{dn::kCohesiveFractionalConcentration, 9},
                                  {dn::kCohesiveBedLayerThickness, 10},
                                  {dn::kCohesiveDryDensity, 11},
                                  {dn::kCohesiveBedShearStrength, 12},
                                  {dn::kCohesiveFractions, 13}};

int ComponentCount(std::size_t row, const Shape& s)
{
    return row == 0 ? s.classes : row == 4 ? s.layers * s.classes : s.layers;
}

std::wstring ComponentName(std::size_t row, int k, const Shape& s)
{
    if (row == 0)
        return L"Class " + std::to_wstring(k + 1);
    // The fractions run through all classes of a layer before the next layer: with 3 classes, k =
    // 5 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3, so "Layer 2_Class 3". The division needs at least
    // one class, which holds because this row has no components when there are none.
    if (row == 4)
        return L"Layer " + std::to_wstring(k / s.classes + 1) + L"_Class " + std::to_wstring(k % s.classes + 1);
    return L"Layer " + std::to_wstring(k + 1);
}

// The six result fields for C and Lc: the total is added (an existing one keeps its values
// and has its ranges emptied); a vector of other component counts is made afresh, since
// the readers index its components by C and Lc. With C = 0 the class vectors have none.
Fields Ensure(CFFOrva2d_eem& m, const Shape& s, const double* time)
{
    EnsureSlots(m);
    CWHFieldSet& set = *m.m_fieldSet;
    Fields f;
    CWHScalarField* total = set.AddScalarField(dn::kCohesiveTotalConcentration, kTotalSlot, m.m_ni, m.m_nj, 1);
    m.m_fieldSlots[kTotalSlot] = total;
    f.all.push_back(total);
    for (std::size_t row = 0; row < 5; ++row) {
        const int count = ComponentCount(row, s);
        const CWHVectorField* existing = set.GetVectorField(kVectors[row].name);
        if (existing && existing->GetComponentCount() != count)
            set.RemoveVectorField(kVectors[row].name);
        CWHVectorField* v = set.GetVectorField(kVectors[row].name);
        if (!v)
            v = set.AddVectorField(kVectors[row].name, kVectors[row].id, count, m.m_ni, m.m_nj, 1);
        for (int k = 0; k < count; ++k) {
            CWHScalarField* c = v ? v->GetComponentAt(k) : nullptr;
            if (c) {
                c->SetName(ComponentName(row, k, s));
                c->SetLabel(m.m_meshName);
            }
            f.all.push_back(c);
        }
    }
    // The order of the ranges: total, classes, thickness, density, strength, fractions.
    if (time)
        for (CWHScalarField* c : f.all)
            if (c)
                c->SetTime(*time);
    return f;
}

// The fields as they are, for a frame of the open history.
Fields Bound(CFFOrva2d_eem& m, const Shape& s)
{
    Fields f;
    CWHFieldSet& set = *m.m_fieldSet;
    f.all.push_back(set.GetScalarField(dn::kCohesiveTotalConcentration));
    for (std::size_t row = 0; row < 5; ++row) {
        CWHVectorField* v = set.GetVectorField(kVectors[row].name);
        const int count = ComponentCount(row, s);
        for (int k = 0; k < count; ++k)
            f.all.push_back(v && v->GetComponentCount() == count ? v->GetComponentAt(k) : nullptr);
    }
    return f;
}

// The C values after a node's second number, which no variable shows and a saved result
// writes back as the text or frame held them.
constexpr wchar_t kSecondClassValues[] = L"Cs Second Class Values";

// With make set, a field of another class count or grid size is replaced; without it, the field
// set is left alone and a misfit gives an empty list. The list is also empty for 0 classes, so
// callers go by its size and not by the class count.
std::vector<CWHScalarField*> SecondClassValues(CFFOrva2d_eem& m, int classes, bool make)
{
    CWHFieldSet& set = *m.m_fieldSet;
    CWHVectorField* v = set.GetVectorField(kSecondClassValues);
    // The grid size is compared as well as the class count, since values are later set and read by
    // node index of the current mesh.
    const bool fits = v && v->GetComponentCount() == classes && v->GetI() == m.m_ni && v->GetJ() == m.m_nj;
    if (!fits && make) {
        set.RemoveVectorField(kSecondClassValues);
        v = classes > 0 ? set.AddVectorField(kSecondClassValues, -1, classes, m.m_ni, m.m_nj, 1) : nullptr;
    } else if (!fits) {
        v = nullptr;
    }
    std::vector<CWHScalarField*> list;
    for (int c = 0; v && c < classes; ++c)
        list.push_back(v->GetComponentAt(c));
    return list;
}

// One record node's values in the order of the ranges.
struct NodeValues {
    std::vector<double> v;
};

// Indices into the quantity order of the node's layer l values.
std::size_t Thickness(const Shape& s, int l) { return 1 + static_cast<std::size_t>(s.classes + l); }
std::size_t Density(const Shape& s, int l) { return 1 + static_cast<std::size_t>(s.classes + s.layers + l); }
std::size_t Strength(const Shape& s, int l) { return 1 + static_cast<std::size_t>(s.classes + 2 * s.layers + l); }
// With C = 2 and 3 layers the total is 0, the classes 1 and 2, thickness 3 to 5, density 6 to 8,
// strength 9 to 11 and the fractions 12 to 17; layer index 2, class index 1 gives 1 + 2 + 9 + 4 +
// 1 = 17.
std::size_t Fraction(const Shape& s, int l, int c)
{
    return 1 + static_cast<std::size_t>(s.classes + 3 * s.layers + l * s.classes + c);
}

// Writes one node's quantities to the fields at the same index; count must not exceed the length
// of f.all or of the spans. A null field is passed over, but its value still widens the span.
void Store(const Fields& f, int node, const double* values, std::size_t count, Spans* spans)
{
    for (std::size_t q = 0; q < count; ++q) {
        if (f.all[q])
            f.all[q]->SetValue(node, values[q]);
        if (spans)
            spans->Widen(q, values[q]);
    }
}

// Decodes node k of a frame into the quantity order.
void DecodeNode(const char* frame, const Shape& s, std::int64_t k, std::vector<double>& out)
{
    // Callers hand in the same vector for node after node; assigning sets its length for this
    // shape and clears what the last node left.
    out.assign(s.Quantities(), 0.0);
    const char* at = frame + kHeaderBytes + k * s.NodeBytes();
    out[0] = Decode<float>(at + 4);
    for (int c = 0; c < s.classes; ++c)
        out[1 + static_cast<std::size_t>(c)] = Decode<float>(at + 8 + 4 * c);
    // Steps over the node number, the total, both sets of C values and the second number. Neither
    // number nor the second set has a place in the quantity order, so code that needs them reads
    // the frame bytes itself.
    const char* layer = at + 12 + 8 * static_cast<std::int64_t>(s.classes);
    for (int l = 0; l < s.layers; ++l, layer += s.LayerBytes()) {
        out[Thickness(s, l)] = Decode<float>(layer + 4);
        out[Density(s, l)] = Decode<float>(layer + 8);
        out[Strength(s, l)] = Decode<float>(layer + 12);
        for (int c = 0; c < s.classes; ++c)
            out[Fraction(s, l, c)] = Decode<float>(layer + 16 + 4 * c);
    }
}

// The frame as a ".cs_mdw" text the loader reads back, every value as the frame holds it.
void AppendFrameText(std::string& out, const char* frame, const Shape& s)
{
    auto value = [&](const char* at) {
        orva::AppendScientific(out, Decode<float>(at), 8);
    };
    orva::AppendScientific(out, Decode<double>(frame), 8);
    out += '\t';
    orva::AppendInt(out, Decode<std::int32_t>(frame + 8));
    out += '\n';
    for (std::int64_t k = 0; k < s.nodes; ++k) {
        const char* at = frame + kHeaderBytes + k * s.NodeBytes();
        orva::AppendInt(out, Decode<std::int32_t>(at));
        out += '\t';
        // Runs to C inclusive because the total sits directly before the class values: c = 0
        // writes the total, c = 1 the first class.
        for (int c = 0; c <= s.classes; ++c) {
            value(at + 4 + 4 * c);
            out += '\t';
        }
        out += '\n';
        const char* second = at + 8 + 4 * static_cast<std::int64_t>(s.classes);
        orva::AppendInt(out, Decode<std::int32_t>(second));
        out += '\t';
        for (int c = 0; c < s.classes; ++c) {
            value(second + 4 + 4 * c);
            out += '\t';
        }
        out += '\n';
        const char* layer = second + 4 + 4 * static_cast<std::int64_t>(s.classes);
        for (int l = 0; l < s.layers; ++l, layer += s.LayerBytes()) {
            orva::AppendInt(out, Decode<std::int32_t>(layer));
            for (int q = 1; q <= 3; ++q) {
                out += '\t';
                value(layer + 4 * q);
            }
            out += '\n';
            for (int c = 0; c < s.classes; ++c) {
                value(layer + 16 + 4 * c);
                out += '\t';
            }
            out += '\n';
        }
    }
}

std::wstring CountText(int classes, int layers)
{
    return orva::CountText(classes, L"size class", L"size classes") + L" and " +
           orva::CountText(layers, L"bed layer", L"bed layers");
}

}

// The id file lies beside the result file but is named after the project key, so all results in
// one folder share a single id file. Loading and saving both build the path here and so find the
// same file.
std::wstring CFFOrva2d_eem::CohesiveBedIdPath(const std::wstring& resultPath)
{
    const std::string base = g_pGlobalData ? orva::FileNamePart(orva::Narrow(g_pGlobalData->m_projectKey)) : "";
    return orva::Widen(orva::JoinPath(orva::ParentFolder(orva::Narrow(resultPath)), base + ".id_bed"));
}

// An unreadable file returns false without a message, as the ids are an addition to the results; a
// file that is too short or holds something other than an integer is reported.
bool CFFOrva2d_eem::LoadCohesiveBedIds(const std::wstring& path)
{
    if (!HasMesh(*this))
        return false;
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return false;
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    // All ids are parsed before a field is added or changed, so a bad file leaves the ids already
    // loaded as they were. The file holds a sample id and an id per active node: node k = 3 takes
    // entries 6 and 7.
    std::vector<long long> ids(2 * nodes.size());
    orva::TokenScanner scan(text);
    for (long long& id : ids)
        if (!file_scan::Int64(scan, id)) {
            Report(L"The cohesive bed-id file " + path + L" holds fewer than two ids per active node; its ids are not "
                   L"shown.");
            return false;
        }
    EnsureSlots(*this);
    CWHScalarField* sample = m_fieldSet->AddScalarField(dn::kCohesiveSampleId, kSampleSlot, m_ni, m_nj, 1);
    CWHScalarField* id = m_fieldSet->AddScalarField(dn::kCohesiveId, kIdSlot, m_ni, m_nj, 1);
    m_fieldSlots[kSampleSlot] = sample;
    m_fieldSlots[kIdSlot] = id;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        sample->SetValue(nodes[k], static_cast<double>(ids[2 * k]));
        id->SetValue(nodes[k], static_cast<double>(ids[2 * k + 1]));
    }
    return true;
}

// Returns 1 only when the file was written. The 0 covers a missing mesh, missing id fields and a
// failed write alike, so SaveCohesiveResults looks at the fields again to tell the cases apart.
int CFFOrva2d_eem::SaveCohesiveBedIds(const std::wstring& path)
{
    if (!HasMesh(*this))
        return 0;
    EnsureSlots(*this);
    CWHScalarField* sample = m_fieldSet->GetScalarField(dn::kCohesiveSampleId);
    CWHScalarField* id = m_fieldSet->GetScalarField(dn::kCohesiveId);
    m_fieldSlots[kSampleSlot] = sample;
    m_fieldSlots[kIdSlot] = id;
    if (!sample || !id)
        return 0;
    std::string out;
    for (int n : ActiveNodeIndices(*m_mesh, m_ni, m_nj)) {
        orva::AppendInt(out, TruncatedValue(sample->GetValue(n)));
        out += '\t';
        orva::AppendInt(out, TruncatedValue(id->GetValue(n)));
        out += '\n';
    }
    return WriteSideFile(path, out) ? 1 : 0;
}

// Reads the text in one pass into plain arrays and creates or fills fields only once each value
// has parsed. The class count comes from the file and the layer count from BedLayers, so the
// case's layer count has to be in place before this call.
bool CFFOrva2d_eem::LoadCohesiveResults(const std::wstring& path)
{
    if (!HasMesh(*this))
        return false;
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text)) {
        Report(L"The cohesive sediment result file " + path + L" cannot be read.");
        return false;
    }
    orva::TokenScanner scan(text);
    double time = 0;
    Shape s;
    s.nodes = static_cast<std::int64_t>(ActiveNodeIndices(*m_mesh, m_ni, m_nj).size());
    s.layers = BedLayers();
    // The class count is checked before anything is sized from it, as a negative or very large one
    // would upset the products below.
    if (!file_scan::Double(scan, time) || !file_scan::Int(scan, s.classes) || s.classes < 0 || s.classes > kMaxCount) {
        Report(L"Fail to load cohesive sediment result file !\nThe file " + path +
               L" does not start with a time and a class count of 0 to 1000.");
        return false;
    }
    // Every value takes at least a character and a separator.
    const std::size_t perNode = 4 + 2 * static_cast<std::size_t>(s.classes) +
                                static_cast<std::size_t>(s.layers) * (4 + static_cast<std::size_t>(s.classes));
    if (static_cast<std::size_t>(s.nodes) * perNode > (text.size() - scan.Position()) / 2 + 1) {
        Report(L"Invalid cohesive sediment result file " + path + L"\nIt is too short for " +
               CountText(s.classes, s.layers) + L" per active node.");
        return false;
    }
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    const std::size_t Q = s.Quantities();
    // Both arrays hold the whole file until its last value is accepted; an earlier return
    // therefore leaves the fields, their time and the stored class count untouched.
    std::vector<double> values(nodes.size() * Q);
    const std::size_t C = static_cast<std::size_t>(s.classes);
    std::vector<double> second(nodes.size() * C);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        double* v = &values[k * Q];
        double skipped = 0;
        // The node number in the text is read only to get past it: record k belongs to the k-th
        // index of ActiveNodeIndices, whatever number it carries. The second number and the layer
        // numbers are passed over in the same way.
        bool ok = file_scan::Double(scan, skipped) && file_scan::Double(scan, v[0]);
        for (int c = 0; ok && c < s.classes; ++c)
            ok = file_scan::Double(scan, v[1 + c]);
        ok = ok && file_scan::Double(scan, skipped);
        for (std::size_t c = 0; ok && c < C; ++c)
            ok = file_scan::Double(scan, second[k * C + c]);
        for (int l = 0; ok && l < s.layers; ++l) {
            ok = file_scan::Double(scan, skipped) && file_scan::Double(scan, v[Thickness(s, l)]) &&
                 file_scan::Double(scan, v[Density(s, l)]) && file_scan::Double(scan, v[Strength(s, l)]);
            for (int c = 0; ok && c < s.classes; ++c)
                ok = file_scan::Double(scan, v[Fraction(s, l, c)]);
        }
        // The ok flag stops all reading at the first failure, so the scanner is not moved on by
        // later reads before its position goes into the message.
        if (!ok) {
            Report(L"Invalid cohesive sediment result file " + path + L"\n" +
                   file_scan::AtLine(scan, scan.AtEnd() ? L"the file ends early."
                                                        : L"a value of an active node is not a number."));
            return false;
        }
    }
    // SaveCohesiveResults and ReadCohesiveHistoryFrame build their shape from this member, so it
    // must change together with the fields that Ensure lays out below.
    m_cohesiveClassCount = s.classes;
    if (g_pGlobalData)
        g_pGlobalData->m_cohesiveClassCount = s.classes;
    const Fields fields = Ensure(*this, s, &time);
    const std::vector<CWHScalarField*> kept = SecondClassValues(*this, s.classes, true);
    {
        CProgressBar progress(L"Loading Cohesive Sediment Results...", m_nj);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            Store(fields, nodes[k], &values[k * Q], Q, nullptr);
            for (std::size_t c = 0; c < kept.size(); ++c)
                kept[c]->SetValue(nodes[k], second[k * C + c]);
        }
    }
    // The result is ignored on purpose of the rule that ids are optional: the concentrations count
    // as loaded with or without them.
    LoadCohesiveBedIds(CohesiveBedIdPath(path));
    return true;
}

// Writes the loaded fields in the value sequence that LoadCohesiveResults scans. It needs fields
// that match the stored class count and the case's present layer count, and writes no file if even
// one of them is missing.
bool CFFOrva2d_eem::SaveCohesiveResults(const std::wstring& path)
{
    if (!HasMesh(*this))
        return false;
    Shape s;
    s.classes = m_cohesiveClassCount;
    s.layers = BedLayers();
    EnsureSlots(*this);
    const Fields f = Bound(*this, s);
    m_fieldSlots[kTotalSlot] = f.all[0];
    for (CWHScalarField* field : f.all)
        if (!field) {
            Report(L"Fail to write " + path + L": the cohesive sediment results are not loaded for " +
                   CountText(s.classes, s.layers) + L".");
            return false;
        }
    auto value = [&](std::string& out, std::size_t q, int n) { orva::AppendDefault(out, f.all[q]->GetValue(n)); };
    // Asked for without creating, so saving does not alter the field set. When no fitting values
    // are kept, a 0 is written for each class, because the loader expects C numbers there.
    const std::vector<CWHScalarField*> kept = SecondClassValues(*this, s.classes, false);
    std::string out;
    orva::AppendDefault(out, f.all[0]->m_time);
    out += '\t';
    orva::AppendInt(out, s.classes);
    out += '\n';
    for (int n : ActiveNodeIndices(*m_mesh, m_ni, m_nj)) {
        // The grid index stands in for the node's two numbers and for each layer's number; the
        // loader skips all of them.
        const std::string index = orva::FormatInt(n);
        out += index + '\t';
        value(out, 0, n);
        out += '\n';
        for (int c = 0; c < s.classes; ++c) {
            value(out, 1 + static_cast<std::size_t>(c), n);
            out += '\t';
        }
        out += '\n' + index + '\n';
        for (int c = 0; c < s.classes; ++c) {
            if (static_cast<std::size_t>(c) < kept.size())
                orva::AppendDefault(out, kept[static_cast<std::size_t>(c)]->GetValue(n));
            else
                out += '0';
            out += '\n';
        }
        for (int l = 0; l < s.layers; ++l) {
            out += index;
            for (std::size_t q : {Thickness(s, l), Density(s, l), Strength(s, l)}) {
                out += '\t';
                value(out, q, n);
            }
            out += '\n';
            for (int c = 0; c < s.classes; ++c) {
                value(out, Fraction(s, l, c), n);
                out += '\t';
            }
            out += '\n';
        }
    }
    const bool written = WriteSideFile(path, out);
    // The ids are attempted even if the result file failed. Having no id fields counts as success,
    // as there is nothing to save; fields that exist but could not be written make the whole save
    // fail.
    const bool ids = SaveCohesiveBedIds(CohesiveBedIdPath(path)) == 1 ||
                     !m_fieldSet->GetScalarField(dn::kCohesiveSampleId) || !m_fieldSet->GetScalarField(dn::kCohesiveId);
    return written && ids;
}

// Reads the header, opens the channel, shows the first frame and then scans all frames for the
// ranges. Frames carry no length of their own, so the class count from the first header and the
// case's layer count fix the frame size for the whole file.
bool CFFOrva2d_eem::OpenCohesiveHistory(const std::wstring& path)
{
    CHistoryChannel& channel = History(kCohesiveHistory);
    if (!HasMesh(*this))
        return false;
    orva::BinaryReader reader;
    double time = 0;
    std::int32_t classes = -1;
    // The header is read on its own first because the channel needs the frame size, and that
    // depends on the class count.
    if (!reader.Open(orva::Narrow(path)) || !reader.ReadDouble(time) || !reader.ReadInt32(classes) || classes < 0 ||
        classes > kMaxCount) {
        Report(L"Fail to load cohesive sediment history file !\nThe file " + path +
               L" does not start with a time and a class count of 0 to 1000.");
        return false;
    }
    reader.Close();
    Shape s;
    s.nodes = static_cast<std::int64_t>(ActiveNodeIndices(*m_mesh, m_ni, m_nj).size());
    s.classes = classes;
    s.layers = BedLayers();
    if (!channel.OpenWithFirstFrame(path, s.FrameSize(), m_constituentFrameBuffer))
        return false;
    // Reset with each opened history, so that a class change is told once per history and not once
    // per frame shown.
    m_cohesiveClassChangeTold = false;
    m_cohesiveClassCount = s.classes;
    // Kept apart from the case's layer count, so later frames are decoded with the layout the
    // channel was opened with even if the case's count changes meanwhile.
    m_cohesiveHistoryLayers = s.layers;
    if (g_pGlobalData)
        g_pGlobalData->m_cohesiveClassCount = s.classes;
    const Fields fields = Ensure(*this, s, &time);
    LoadCohesiveBedIds(CohesiveBedIdPath(path));
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    const std::size_t Q = s.Quantities();
    std::vector<double> values;
    Spans first(Q, false);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        DecodeNode(m_constituentFrameBuffer.data(), s, static_cast<std::int64_t>(k), values);
        Store(fields, nodes[k], values.data(), Q, &first);
    }
    Spans whole(Q, false);
    {
        CProgressBar progress(L"Scanning History File...", channel.m_frameCount);
        // The scan has its own buffer, so m_constituentFrameBuffer still holds the first frame
        // afterwards.
        std::vector<char> frame;
        for (int f = 1; f <= channel.m_frameCount; ++f) {
            if (!channel.ReadFrame(f, frame))
                break;
            // Frames after one of another class count cannot be found: the count ends there.
            if (Decode<std::int32_t>(frame.data() + 8) != s.classes) {
                Report(L"The history file " + path + L" changes its size classes in frame " + std::to_wstring(f) +
                       L"; only the " + orva::CountText(f - 1, L"frame before it is", L"frames before it are") + L" shown.");
                // Frames are numbered from 1: a change found in frame 5 leaves 4 frames. The
                // differing frame is dropped before it can widen the ranges.
                channel.m_frameCount = f - 1;
                break;
            }
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                DecodeNode(frame.data(), s, static_cast<std::int64_t>(k), values);
                for (std::size_t q = 0; q < Q; ++q)
                    whole.Widen(q, values[q]);
            }
            progress.StepIt();
        }
    }
    // A quantity without a value in any scanned frame, as on a mesh with no active nodes, keeps
    // the ranges it had.
    SetHistoryRanges(fields.all, whole);
    channel.m_currentFrame = 0;
    return true;
}

// Needs a history opened by OpenCohesiveHistory. It decodes the frame into the existing fields
// and, with exportFlag set, also writes it as text to outputPath; a frame that does not fit
// returns before any field is changed.
void CFFOrva2d_eem::ReadCohesiveHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                             const int& rangeMode, const double& rangeMin, const double& rangeMax)
{
    CHistoryChannel& channel = History(kCohesiveHistory);
    if (!HasMesh(*this))
        return;
    Shape s;
    s.nodes = static_cast<std::int64_t>(ActiveNodeIndices(*m_mesh, m_ni, m_nj).size());
    s.classes = m_cohesiveClassCount;
    s.layers = m_cohesiveHistoryLayers;
    // The size is worked out again from the present mesh and counts. If the active nodes changed,
    // or a result file with another class count was loaded since the opening, it no longer agrees
    // and the frame is left alone.
    if (channel.m_frameSize != s.FrameSize() || !channel.ReadFrame(frame, m_constituentFrameBuffer))
        return;
    const char* bytes = m_constituentFrameBuffer.data();
    if (Decode<std::int32_t>(bytes + 8) != s.classes) {
        if (!m_cohesiveClassChangeTold)
            Report(L"Frame " + std::to_wstring(frame) + L" of the cohesive sediment history " + channel.m_path +
                   L" has another size class count than its first frame; it is not shown.");
        m_cohesiveClassChangeTold = true;
        return;
    }
    const Fields fields = Bound(*this, s);
    // Without the total, the fields are taken as not set up and nothing is stored. Other missing
    // fields do not stop the frame, as Store passes over them.
    if (!fields.all[0])
        return;
    if (!exportFlag)
        for (CWHScalarField* f : fields.all)
            if (f)
                f->SetTime(Decode<double>(bytes));
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    const std::size_t Q = s.Quantities();
    std::vector<double> values;
    Spans spans(Q, false);
    const std::vector<CWHScalarField*> kept = SecondClassValues(*this, s.classes, true);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        DecodeNode(bytes, s, static_cast<std::int64_t>(k), values);
        Store(fields, nodes[k], values.data(), Q, &spans);
        // The second class values start after the node number, the total, C class values and the
        // second number: with C = 2 that is byte 20 of the record, and the layers follow at byte
        // 28.
        const char* second = bytes + kHeaderBytes + static_cast<std::int64_t>(k) * s.NodeBytes() + 12 + 4 * s.classes;
        for (std::size_t c = 0; c < kept.size(); ++c)
            kept[c]->SetValue(nodes[k], Decode<float>(second + 4 * static_cast<std::int64_t>(c)));
    }
    // The range mode shows the total and the class concentrations only.
    const std::vector<CWHScalarField*> concentrations(fields.all.begin(),
                                                      fields.all.begin() + 1 + static_cast<std::ptrdiff_t>(s.classes));
    ApplyRangeMode(concentrations, spans, rangeMode, rangeMin, rangeMax);
    if (exportFlag) {
        std::string out;
        AppendFrameText(out, bytes, s);
        WriteSideFile(outputPath, out);
    }
}

// The water-quality result text ".wq_mdw" (the time, then the eight constituents of every
// record node) and the water-quality history: frames of the time, n constituent numbers
// and n reals per record node, n being the count of constituents the options turn on.
#include <array>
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
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "results_flow/export_text_file.h"
#include "results_sediment/constituent_support.h"

namespace {

namespace dn = display_name;
using namespace constituent;

// Moves the eight water-quality constituents between result texts, the binary history and the
// scalar fields of the case. Opening a history checks its frame size, fills the fields from the
// first frame and scans the frames for value ranges; reading a frame later refreshes the same
// fields, and the export turns the frames into text without touching them. Values go by position
// in the active node list, so the active nodes and the constituent count must still match those
// the history was opened with, which OpenFrame checks before a frame is decoded.
constexpr int kConstituents = 8;
constexpr int kFirstSlot = 30;  // constituent c (1-based) has id and slot 29 + c

// The eight fields in table order, made when missing (an existing one keeps its values and
// has its ranges emptied), their slots refreshed. Empty without a current mesh.
std::vector<CWHScalarField*> AddFields(CFFOrva2d_eem& m)
{
    std::vector<CWHScalarField*> fields;
    if (!HasMesh(m))
        return fields;
    // Growing adds null slots at the end and keeps the ones already there, which belong to other
    // fields as well.
    if (m.m_fieldSlots.size() < static_cast<std::size_t>(CFFOrva2d_eem::kResultFieldSlotCount))
        m.m_fieldSlots.resize(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
    for (int c = 0; c < kConstituents; ++c) {
        CWHScalarField* f = m.m_fieldSet->AddScalarField(dn::kWaterQualityItems[c], kFirstSlot + c, m.m_ni, m.m_nj, 1);
        m.m_fieldSlots[static_cast<std::size_t>(kFirstSlot + c)] = f;
        fields.push_back(f);
    }
    return fields;
}

// The eight fields looked up by name, slots refreshed; null entries for missing ones.
std::vector<CWHScalarField*> FindFields(CFFOrva2d_eem& m)
{
    // The list has eight entries even without a field set, so callers may index it by constituent
    // but have to test the entries for null.
    std::vector<CWHScalarField*> fields(kConstituents, nullptr);
    if (!m.m_fieldSet)
        return fields;
    if (m.m_fieldSlots.size() < static_cast<std::size_t>(CFFOrva2d_eem::kResultFieldSlotCount))
        m.m_fieldSlots.resize(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
    for (int c = 0; c < kConstituents; ++c) {
        fields[static_cast<std::size_t>(c)] = m.m_fieldSet->GetScalarField(dn::kWaterQualityItems[c]);
        // A missing field clears its slot too, so the slot does not keep pointing at a field that
        // has been removed.
        m.m_fieldSlots[static_cast<std::size_t>(kFirstSlot + c)] = fields[static_cast<std::size_t>(c)];
    }
    return fields;
}

// Offsets within one history frame: an 8-byte time, n constituent numbers of 4 bytes, then n reals
// for each node. With n = 3 and 100 nodes the size is 8 + 12 * 101 = 1220 bytes.
struct Frame {
    std::int64_t nodes = 0;
    int n = 0;
    std::int64_t Size() const { return 8 + 4 * static_cast<std::int64_t>(n) * (1 + nodes); }
    double Time(const char* frame) const { return Decode<double>(frame); }
    // The constituent number of the k-th value, 0 for one outside 1 .. 8.
    int Number(const char* frame, int k) const
    {
        const std::int32_t c = Decode<std::int32_t>(frame + 8 + 4 * k);
        return c >= 1 && c <= kConstituents ? c : 0;
    }
    float Value(const char* frame, std::int64_t node, int k) const
    {
        // The values of one node lie together. With n = 3, value k = 1 of node 2 stands at 8 + 12
        // + 4 * (2 * 3 + 1) = byte 48.
        return Decode<float>(frame + 8 + 4 * n + 4 * (node * n + k));
    }
};

// Works out the layout from the present options and active nodes and compares it with the open
// channel. A mismatch gives an empty Frame, which callers recognise by n == 0. The mesh is
// dereferenced here, so HasMesh has to be tested first.
Frame OpenFrame(const CFFOrva2d_eem& m)
{
    const CHistoryChannel& channel = m.m_histories[kWaterQualityHistory];
    const int n = g_pGlobalData ? g_pGlobalData->m_wqConstituentCount : 0;
    Frame f{static_cast<std::int64_t>(ActiveNodeIndices(*m.m_mesh, m.m_ni, m.m_nj).size()), n};
    return channel.m_frameSize == f.Size() ? f : Frame{};
}

// Stores the frame's values in the fields of their constituents and widens the spans.
void StoreFrame(const char* frame, const Frame& l, const std::vector<int>& nodes,
                const std::vector<CWHScalarField*>& fields, Spans& spans)
{
    // Columns follow the numbers in the frame, not the table order: with the numbers 2 and 5,
    // column 0 goes to entry 1 and column 1 to entry 4, in the fields and in the spans. A number
    // outside 1 to 8 skips its column.
    for (int k = 0; k < l.n; ++k) {
        const int c = l.Number(frame, k);
        if (c == 0)
            continue;
        CWHScalarField* f = fields[static_cast<std::size_t>(c - 1)];
        for (std::size_t node = 0; node < nodes.size(); ++node) {
            const double v = l.Value(frame, static_cast<std::int64_t>(node), k);
            // A null field is passed over while its span still widens; the range scan relies on
            // this to leave the shown values alone.
            if (f)
                f->SetValue(nodes[node], v);
            spans.Widen(static_cast<std::size_t>(c - 1), v);
        }
    }
}

}

// Reads all the values before it changes the mesh name or removes a field, so a file refused for
// its content leaves the present results in place.
bool CFFOrva2d_eem::LoadWaterQualityResults(const std::wstring& path, const std::wstring& name)
{
    if (!HasMesh(*this))
        return false;
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text)) {
        Report(L"The water quality result file " + path + L" cannot be read.");
        return false;
    }
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    orva::TokenScanner scan(text);
    double time = 0;
    // Every value takes at least a character and a separator: a count the file cannot
    // hold is refused before anything is allocated.
    if (!file_scan::Double(scan, time) || nodes.size() * kConstituents > text.size() / 2 + 1) {
        Report(L"The water quality result file " + path + L" needs a time and eight values per active node.");
        return false;
    }
    // Values are kept in file order, eight per node, so constituent c of node k is at k * 8 + c.
    std::vector<double> values(nodes.size() * kConstituents);
    for (double& v : values)
        if (!file_scan::Double(scan, v)) {
            Report(L"Invalid water quality result file " + path + L"\n" +
                   file_scan::AtLine(scan, scan.AtEnd() ? L"the file ends early." : L"a node holds eight values."));
            return false;
        }
    m_meshName = name;
    // Removing the fields first makes AddFields create new ones. An existing field would keep its
    // old values at the nodes that are not in the active list. AddFields then also renews the
    // slots of the removed fields.
    for (const wchar_t* item : dn::kWaterQualityItems)
        m_fieldSet->RemoveScalarField(item);
    const std::vector<CWHScalarField*> fields = AddFields(*this);
    for (CWHScalarField* f : fields)
        f->SetTime(time);
    CProgressBar progress(L"Loading Water Quality Results...", m_nj);
    int row = 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        for (std::size_t c = 0; c < kConstituents; ++c)
            fields[c]->SetValue(nodes[k], values[k * kConstituents + c]);
        // Progress catches up to the row of the node, so rows without active nodes are counted
        // when the next active one is reached. With m_ni = 10, a first node of 34 makes three
        // steps.
        for (; row < nodes[k] / m_ni; ++row)
            progress.StepIt();
    }
    if (g_pGlobalData)
        g_pGlobalData->m_wqResultState = 1;
    return true;
}

// Writes the time, then a line of eight values per active node, the order the loader expects. The
// eight fields must exist, and this is tested before the text is built.
bool CFFOrva2d_eem::SaveWaterQualityResults(const std::wstring& path)
{
    if (!HasMesh(*this))
        return false;
    const std::vector<CWHScalarField*> fields = FindFields(*this);
    for (CWHScalarField* f : fields)
        if (!f) {
            Report(L"Fail to write " + path + L": no water quality results are loaded.");
            return false;
        }
    std::string out;
    orva::AppendDefault(out, fields[0]->m_time);
    out += '\n';
    CProgressBar progress(L"Writing Water Quality Results...", m_nj);
    for (int n : ActiveNodeIndices(*m_mesh, m_ni, m_nj)) {
        for (CWHScalarField* f : fields) {
            orva::AppendDefault(out, f->GetValue(n));
            out += '\t';
        }
        out += '\n';
    }
    return WriteSideFile(path, out);
}

// Opens the history, shows its first frame and scans the frames for the ranges. The constituent
// count comes from the options and not from the file, so the options have to be set beforehand:
// the frame size that the file is opened with is computed from it.
bool CFFOrva2d_eem::OpenWaterQualityHistory(const std::wstring& path)
{
    CHistoryChannel& channel = History(kWaterQualityHistory);
    const int n = g_pGlobalData ? g_pGlobalData->m_wqConstituentCount : 0;
    if (!HasMesh(*this))
        return false;
    if (n < 1 || n > kConstituents) {
        Report(L"Fail to load water quality history file !\nThe water quality options turn on " +
               orva::CountText(n, L"constituent", L"constituents") + L"; a history holds 1 to 8.");
        return false;
    }
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    const Frame layout{static_cast<std::int64_t>(nodes.size()), n};
    // On success the first frame is in m_constituentFrameBuffer, from which the time and the shown
    // values are taken below.
    if (!channel.OpenWithFirstFrame(path, layout.Size(), m_constituentFrameBuffer))
        return false;
    // The flow history beside it, unless one (a sub-domain history, say) is open already;
    // opened only for a file taken, so that a refused one leaves the flow values shown.
    if (!History(kFlowHistory).IsOpen() && g_pGlobalData) {
        // The flow history is looked for in the folder of the water-quality file, under the
        // project's name with the ending ".his". If it cannot be opened it is closed again, and
        // the water-quality history is used without it.
        const std::string base = orva::FileNamePart(orva::Narrow(g_pGlobalData->m_projectKey));
        const std::string flow = orva::JoinPath(orva::ParentFolder(orva::Narrow(path)), base + ".his");
        if (orva::IsRegularFile(flow) && !OpenFlowHistory(orva::Widen(flow), g_pGlobalData->m_projectKey))
            CloseFlowHistory();
    }
    const double t1 = layout.Time(m_constituentFrameBuffer.data());
    const std::vector<CWHScalarField*> fields = AddFields(*this);
    for (CWHScalarField* f : fields)
        f->SetTime(t1);
    Spans first(kConstituents, false);
    StoreFrame(m_constituentFrameBuffer.data(), layout, nodes, fields, first);

    Spans whole(kConstituents, false);
    // With a list of null fields StoreFrame widens the spans and stores nothing, so the fields
    // keep the first frame during the scan.
    const std::vector<CWHScalarField*> none(kConstituents, nullptr);
    double t2 = 0;
    // Stays 0 for a history with fewer than three frames.
    m_wqFrameInterval = 0;
    {
        CProgressBar progress(L"Scanning History File...", channel.m_frameCount);
        // The scan has a buffer of its own, so the member buffer still holds the first frame
        // afterwards.
        std::vector<char> frame;
        for (int f = 1; f <= channel.m_frameCount && channel.ReadFrame(f, frame); ++f) {
            if (f == 2)
                t2 = layout.Time(frame.data());
            if (f == 3) {
                // The interval is the gap between the second and the third frame: times of 60 and
                // 120 give 60, whatever the first frame's time is.
                m_wqFrameInterval = layout.Time(frame.data()) - t2;
                if (m_wqFrameInterval != t1)
                    for (CWHScalarField* field : fields)
                        field->SetTime(m_wqFrameInterval);
            }
            StoreFrame(frame.data(), layout, nodes, none, whole);
            progress.StepIt();
        }
    }
    // The ranges come from the scanned frames and not from the first one alone, so later frames
    // are covered as well.
    SetHistoryRanges(fields, whole);
    channel.m_currentFrame = 0;
    return true;
}

// Brings one frame into the fields and applies the range mode, and with exportFlag set writes the
// result text too. The field values change in both cases, while the field times are set when not
// exporting. Without a mesh, a fitting layout or a readable frame it returns before changing a
// field.
void CFFOrva2d_eem::ReadWaterQualityHistoryFrame(const int& exportFlag, const int& frame,
                                                 const std::wstring& outputPath, const int& rangeMode,
                                                 const double& rangeMin, const double& rangeMax)
{
    if (!HasMesh(*this))
        return;
    CHistoryChannel& channel = History(kWaterQualityHistory);
    const Frame layout = OpenFrame(*this);
    if (layout.n == 0 || !channel.ReadFrame(frame, m_constituentFrameBuffer))
        return;
    const char* bytes = m_constituentFrameBuffer.data();
    const double time = layout.Time(bytes);
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    // Fields are looked up and not created, so one that has been removed stays absent: its values
    // are skipped, and the export writes 0 for it.
    const std::vector<CWHScalarField*> fields = FindFields(*this);
    if (!exportFlag)
        for (CWHScalarField* f : fields)
            if (f)
                f->SetTime(time);
    Spans spans(kConstituents, false);
    StoreFrame(bytes, layout, nodes, fields, spans);
    // The spans cover this frame alone, and so does what the range mode is given to work with.
    ApplyRangeMode(fields, spans, rangeMode, rangeMin, rangeMax);
    if (!exportFlag)
        return;
    // The result text the loader reads: every constituent of every record node, those the
    // frame does not hold with the values their fields have.
    std::string out;
    orva::AppendScientific(out, time, 8);
    out += '\n';
    for (int n : nodes) {
        for (CWHScalarField* f : fields) {
            orva::AppendScientific(out, f ? f->GetValue(n) : 0.0, 8);
            out += '\t';
        }
        out += '\n';
    }
    WriteSideFile(outputPath, out);
}

// Writes the frame count, then for each frame its time, its constituent numbers and a line of
// values per record node. The text comes straight from the frame bytes, so the fields are not
// changed. The output is committed after the last frame, and an unreadable frame ends the export
// before that.
bool CFFOrva2d_eem::ExportWaterQualityHistory(const std::wstring& path)
{
    CHistoryChannel& channel = History(kWaterQualityHistory);
    CHistoryChannel& flow = History(kFlowHistory);
    if (!HasMesh(*this) || channel.m_frameCount == 0)
        return false;
    const Frame layout = OpenFrame(*this);
    if (layout.n == 0)
        return false;
    CExportTextFile file;
    if (!file.Open(path))
        return false;
    std::string& out = file.Text();
    orva::AppendInt(out, channel.m_frameCount);
    out += '\n';
    CProgressBar progress(L"Exporting History File...", channel.m_frameCount);
    for (int f = 1; f <= channel.m_frameCount; ++f) {
        // The flow history is read in step with it, as the frames of one run.
        const bool flowRead = !flow.IsOpen() || flow.ReadFrame(f, m_frameBuffer);
        // An open flow history must yield the frame of the same number, though its values do not
        // enter the text; without one the test passes. A failed flow read skips the water-quality
        // read, which lets the message name the right history.
        if (!flowRead || !channel.ReadFrame(f, m_constituentFrameBuffer)) {
            Report(L"Read error!\nFrame " + std::to_wstring(f) + L" of the " + (flowRead ? L"water quality" : L"flow") +
                   L" history cannot be read; " + path + L" was not written.");
            return false;
        }
        const char* bytes = m_constituentFrameBuffer.data();
        orva::AppendScientific(out, layout.Time(bytes), 8);
        out += '\n';
        for (int k = 0; k < layout.n; ++k) {
            // The number is written as the frame holds it, without the 1 to 8 check that
            // StoreFrame applies, so the columns keep matching the values below.
            orva::AppendInt(out, Decode<std::int32_t>(bytes + 8 + 4 * k));
            out += '\t';
        }
        out += '\n';
        file.FormatInOrder(static_cast<std::size_t>(layout.nodes), [&](std::size_t begin, std::size_t end,
                                                                        std::string& text) {
            orva::NumberWriter line(text);
            for (std::size_t node = begin; node < end; ++node) {
                // A node's reals are contiguous and are written in one call. With n = 3, node 2
                // starts at 8 + 12 + 4 * 2 * 3 = byte 44, the place Frame::Value gives for k = 0.
                line.ScientificReals(bytes + 8 + 4 * layout.n + 4 * static_cast<std::int64_t>(node) * layout.n,
                                     static_cast<std::size_t>(layout.n), 8, '\t');
                line.Char('\n');
            }
        });
        progress.StepIt();
    }
    return file.Commit();
}

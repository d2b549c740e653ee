// The 2D flow result text ".flw"/".mdw": line 1 the time, a second header value and a
// header integer; then per record node an index line and two value lines.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/file_scan.h"
#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "results_flow/flow_fields.h"
#include "results_flow/flow_result_file.h"

namespace {

using flow_fields::NodeValues;

// Holds a whole parsed file apart from the case, so that a bad file is refused before any field is
// touched.
struct FlowFile {
    double time = 0;
    double second = 0;
    int count = 0;
    std::vector<NodeValues> nodes;                // one per record node, in row order
    std::vector<std::array<long long, 4>> ints;  // the index lines, when asked for
};

// Checks the whole text before anything is stored. The index lines may be of any length;
// `withInts` also asks for their four integers.
bool ParseFlowFile(std::string_view text, const CWHStructuredMesh& mesh, int ni, int nj, bool withInts,
                   FlowFile& file, std::wstring& error)
{
    orva::TokenScanner scan(text);
    // At the end of the text the specific complaint is replaced by the one about an early end,
    // since a missing value there means a cut file.
    auto fail = [&](std::wstring_view what) {
        error = file_scan::AtLine(scan, scan.AtEnd() ? std::wstring_view(L"the file ends early.") : what);
        return false;
    };
    if (!file_scan::Double(scan, file.time) || !file_scan::Double(scan, file.second) ||
        !file_scan::Int(scan, file.count))
        return fail(L"the header needs a time, a real and an integer.");
    CProgressBar progress(L"Loading Flow Results...", nj);
    const CWHMeshNode* nodes = mesh.GetNodes();
    const int inactive = mesh.GetInactiveCode();
    long long recordNodes = 0;
    // The number of records the file must hold, needed for the message about another mesh.
    for (int k = 0; k < ni * nj; ++k)
        recordNodes += nodes[k].m_type != inactive;
    // A file of whole records for another mesh is told apart from a cut one.
    auto otherMesh = [&](long long records) {
        error = L"The file does not fit the current mesh: it holds " +
                orva::CountText(records, L"node record", L"node records") + L", the mesh " +
                orva::CountText(recordNodes, L"active node", L"active nodes") + L".";
        return false;
    };
    for (int j = 0; j < nj; ++j) {
        for (int i = 0; i < ni; ++i) {
            if (nodes[i + j * ni].m_type == inactive)
                continue;
            // Values are read token by token, so the scanner still stands on the line of the last
            // number. The rest of that line has to be passed before the index line can be read as
            // a line.
            scan.SkipLine();
            std::string_view indexLine;
            // Ending exactly between two records means whole records for fewer nodes, hence
            // another mesh. Ending inside a record fails at the value loop below, and ending
            // before the first record counts as cut.
            if (!scan.ReadLine(indexLine))
                return file.nodes.empty() ? fail(L"the file ends early.")
                                          : otherMesh(static_cast<long long>(file.nodes.size()));
            if (withInts) {
                // A scanner of its own for the line keeps a short index line from borrowing
                // numbers from the value lines below it.
                orva::TokenScanner line(indexLine);
                std::array<long long, 4> n{};
                for (long long& v : n)
                    if (!file_scan::Int64(line, v)) {
                        // The index line has already been passed, so the position is moved one
                        // character back to land on it when the line number is counted.
                        error = L"Line " + std::to_wstring(file_scan::LineNumberAt(text, scan.Position() - 1)) +
                                L": the index line needs four integers.";
                        return false;
                    }
                file.ints.push_back(n);
            }
            NodeValues v;
            // Three values of the first value line, then five of the second. The breaks between
            // them are not checked; only the order of the numbers counts.
            for (double* target : {&v.u, &v.v, &v.third, &v.surface, &v.bed, &v.xShear, &v.yShear, &v.eighth})
                if (!file_scan::Double(scan, *target))
                    return fail(L"a number is expected.");
            file.nodes.push_back(v);
        }
        progress.StepIt();
    }
    // Records beyond the mesh's: three lines each.
    scan.SkipLine();
    // Blank lines at the end do not count as surplus.
    long long extraLines = 0;
    for (std::string_view line; scan.ReadLine(line);)
        extraLines += line.find_first_not_of(" \t\r") != std::string_view::npos;
    // Rounded up to whole records: with 100 record nodes and 4 surplus lines the message speaks of
    // 100 + (4 + 2) / 3 = 102 records.
    if (extraLines > 0)
        return otherMesh(recordNodes + (extraLines + 2) / 3);
    return true;
}

// The manager must have passed HasMesh, because the mesh is dereferenced without a test. Both an
// unreadable and a malformed file are reported here, so the callers just return false.
bool ReadFlowFile(const std::wstring& path, const CFFOrva2d_eem& manager, bool withInts, FlowFile& file)
{
    std::string text;
    std::wstring error;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        error = L"The file cannot be read.";
    else if (ParseFlowFile(text, *manager.m_mesh, manager.m_ni, manager.m_nj, withInts, file, error))
        return true;
    orva::ShowMessage(L"Invalid flow result file " + path + L"\n" + error, L"ORVA_GUI-File Error",
                      orva::MessageIcon::Warning);
    return false;
}

bool HasMesh(const CFFOrva2d_eem& m)
{
    return m.m_mesh && m.m_fieldSet && m.m_ni > 0 && m.m_nj > 0 && m.m_mesh->GetNodeCount() == m.m_ni * m.m_nj;
}

// A field the case does not have is written as zeros.
double ValueAt(CWHScalarField* field, int node)
{
    return field ? field->GetValue(node) : 0.0;
}

}

void CFFOrva2d_eem::LoadFlowResults(const std::wstring& path, const std::wstring& meshName)
{
    LoadFlowResultFile(*this, path, meshName);
}

// The file is parsed completely first. The header values and the mesh name change only after that,
// then the fields are made sure of, and the values are stored last.
bool LoadFlowResultFile(CFFOrva2d_eem& m, const std::wstring& path, const std::wstring& meshName)
{
    using namespace flow_fields;
    if (!HasMesh(m))
        return false;
    FlowFile file;
    if (!ReadFlowFile(path, m, false, file))
        return false;
    m.m_flowHeaderValue = file.second;
    m.m_flowHeaderCount = file.count;
    m.m_meshName = meshName;
    if (!EnsureFields(m, true))
        return false;
    // Looked up after EnsureFields so that fields it provides are found.
    const EntryFields entries(m);
    for (int slot = kWaterSurface; slot <= kFroude; ++slot)
        if (CWHScalarField* f = SlotField(m, slot))
            f->SetTime(file.time);
    for (CWHScalarField* f : {SlotField(m, kBed), SlotField(m, kArrival)})
        if (f)
            f->SetTime(file.time);
    CWHScalarField* iniBed = m.m_fieldSet->GetScalarField(L"IniBed");
    // These are set to zero at all nodes, inactive ones included, before the new values are
    // stored. Otherwise a node that has no record would keep the velocity of an earlier result.
    CWHScalarField* still[] = {SlotField(m, kU), SlotField(m, kV), SlotField(m, kSpeed)};

    Ranges ranges;
    const CWHMeshNode* nodes = m.m_mesh->GetNodes();
    const int inactive = m.m_mesh->GetInactiveCode();
    // Position in the file's records, which leave inactive nodes out. If node 1 is inactive and
    // nodes 0 and 2 are active, node 2 takes record 1. The parser has made sure there is one
    // record per active node.
    std::size_t record = 0;
    for (int k = 0; k < m.m_ni * m.m_nj; ++k) {
        for (CWHScalarField* f : still)
            if (f)
                f->SetValue(k, 0.0);
        if (nodes[k].m_type == inactive)
            continue;
        const Derived d = DeriveDouble(file.nodes[record++]);
        entries.Store(k, d);
        if (iniBed)
            iniBed->SetValue(k, d[kEntryBed]);
        // Values of dry nodes are stored as well but do not widen the ranges.
        if (IsWet(d))
            for (int e = 0; e <= kEntryBed; ++e)
                ranges.Widen(e, d[static_cast<std::size_t>(e)]);
    }
    // The bed entry is left out of this loop: it gets a new data range below, while its display
    // range stays as it is.
    for (int e = 0; e < kEntryBed; ++e)
        if (CWHScalarField* f = entries.field[static_cast<std::size_t>(e)]) {
            f->SetDataRange(ranges.minimum[static_cast<std::size_t>(e)], ranges.maximum[static_cast<std::size_t>(e)]);
            f->SetDisplayRange(ranges.minimum[static_cast<std::size_t>(e)], ranges.maximum[static_cast<std::size_t>(e)]);
        }
    if (CWHScalarField* bed = entries.field[kEntryBed])
        bed->SetDataRange(ranges.minimum[kEntryBed], ranges.maximum[kEntryBed]);
    return true;
}

// Switches to the named mesh first, so the checks, the node order and the active nodes are those
// of that mesh. The text is built in memory and written in one go.
bool CFFOrva2d_eem::SaveFlowResults(const std::wstring& path, const std::wstring& meshName)
{
    using namespace flow_fields;
    UseNamedMesh(*this, meshName);
    if (!HasMesh(*this))
        return false;
    CWHScalarField* surface = m_fieldSet->GetScalarField(display_name::kWaterSurface);
    CWHScalarField* columns[] = {
        m_fieldSet->GetScalarField(display_name::kUVelocity), m_fieldSet->GetScalarField(display_name::kVVelocity),
        SlotField(*this, kEddy), surface, m_fieldSet->GetScalarField(L"Flw Bed Elevation"),
        SlotField(*this, kXShear), SlotField(*this, kYShear)};
    // The fifth value of value line 2 is the flood kinds' arrival time; the other kinds
    // ignore it and get it back as it was read.
    CWHScalarField* arrival = m_fieldSet->GetScalarField(IsFloodKind() ? display_name::kArrivalTime : kEighthValueField);
    // Without a loaded result the columns would be written as zeros and look like one.
    const int count = m_ni * m_nj;
    // The value counts also guard the reads below, which go up to node count - 1. Surface and both
    // velocities are required; the remaining columns may be absent.
    const bool loaded = surface && surface->GetValueCount() >= count && columns[0] &&
                        columns[0]->GetValueCount() >= count && columns[1] && columns[1]->GetValueCount() >= count;
    if (!loaded) {
        orva::ShowMessage(L"There are no flow results to save in " + path + L".", L"ORVA_GUI-File Error",
                          orva::MessageIcon::Warning);
        return false;
    }

    std::string out;
    orva::AppendFixed(out, surface ? surface->m_time : 0.0, 8);
    out += '\t';
    orva::AppendFixed(out, m_flowHeaderValue, 8);
    out += '\t';
    orva::AppendInt(out, m_flowHeaderCount);
    out += '\n';
    CProgressBar progress(L"Saving Flow Results...", m_nj);
    const CWHMeshNode* nodes = m_mesh->GetNodes();
    const int inactive = m_mesh->GetInactiveCode();
    for (int j = 0; j < m_nj; ++j) {
        for (int i = 0; i < m_ni; ++i) {
            const int k = i + j * m_ni;
            if (nodes[k].m_type == inactive)
                continue;
            const std::string n = std::to_string(k + 1);
            // Node number twice, then J, then I, all 1-based. With I = 10, the node at i = 2, j =
            // 1 is k = 12 and gives 13, 13, 2, 3.
            out += n + '\t' + n + '\t' + std::to_string(j + 1) + '\t' + std::to_string(i + 1) + '\n';
            for (int c = 0; c < 7; ++c) {
                orva::AppendFixed(out, ValueAt(columns[c], k), 8);
                out += c == 2 ? '\n' : '\t';
            }
            orva::AppendFixed(out, ValueAt(arrival, k), 8);
            out += '\n';
        }
        progress.StepIt();
    }
    return WriteSideFile(path, out);
}

// Rewrites the file in place with time 0. The second header value, the header integer and the four
// index integers of each record are carried over, and the case's fields are not touched. The mesh
// is needed because parsing checks the file against it.
bool CFFOrva2d_eem::ResetFlowResultsTime(const std::wstring& path)
{
    if (!HasMesh(*this))
        return false;
    FlowFile file;
    if (!ReadFlowFile(path, *this, true, file))
        return false;
    std::string out;
    auto line = [&out](std::initializer_list<double> values) { orva::AppendScientificLine(out, values, 8); };
    orva::AppendScientific(out, 0.0, 8);
    out += '\t';
    orva::AppendScientific(out, file.second, 8);
    out += '\t';
    orva::AppendInt(out, file.count);
    out += '\n';
    for (std::size_t r = 0; r < file.nodes.size(); ++r) {
        // The index integers were asked for above, so `ints` runs parallel to `nodes`.
        const auto& n = file.ints[r];
        out += std::to_string(n[0]) + '\t' + std::to_string(n[1]) + '\t' + std::to_string(n[2]) + '\t' +
               std::to_string(n[3]) + '\n';
        const NodeValues& v = file.nodes[r];
        line({v.u, v.v, v.third});
        line({v.surface, v.bed, v.xShear, v.yShear, v.eighth});
    }
    return WriteSideFile(path, out);
}

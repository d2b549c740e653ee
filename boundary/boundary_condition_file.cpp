/*
 * Converts boundary condition strings to and from their text file. The file starts with the number
 * of strings; each string then has a line of ten values, a node list if it has an explicit one,
 * and further lines that depend on its kind, flow type and sediment type. LayoutOf decides those
 * further lines for both the parser and the writer, so a change there alters reading and writing
 * together. The parser checks indices against the mesh limits while it reads and stops at the
 * first error with the line number, and the caller then gets no records at all.
 */
#include "boundary/boundary_condition_file.h"

#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"

namespace boundary {

namespace {

// Counted from the start of the line, so on a line with a flow angle the angle uses up part of it.
constexpr std::size_t kNameLineLength = 200;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Used by the writer to find the name for a slot of the layout. The water level slot has no case
// of its own and falls to the default. The result refers into the string and lives only as long as
// it does.
const std::wstring& FileOf(const CWHBndNodeString& s, ConditionLayout::File f)
{
    switch (f) {
    case ConditionLayout::kInletFile: return s.m_inletSeriesFile;
    case ConditionLayout::kBedLoadFile: return s.m_bedLoadFile;
    case ConditionLayout::kSuspendedLoadFile: return s.m_suspendedLoadFile;
    default: return s.m_outletSeriesFile;
    }
}

// Reads the text once from front to back, so a parser serves for a single Parse call. The helpers
// leave their message in m_error and return false; Parse hands that message to the caller. The
// text is held as a view and must outlive the parser.
class RecordParser {
public:
    RecordParser(std::string_view text, const MeshLimits& limits) : m_lines(text), m_limits(limits) {}

    // Appends each record as soon as it is complete, so after a failure the earlier ones are still
    // in the list and the caller has to drop them. Lines after the last counted record are not
    // looked at.
    bool Parse(std::vector<BoundaryRecord>& records, std::wstring& error)
    {
        std::string_view line;
        int count = 0;
        if (!NextLine(line) || !SingleInt(line, count) || count < 0)
            return Fail(error, L"the number of strings is missing");
        for (int n = 0; n < count; ++n) {
            BoundaryRecord r;
            if (!ParseRecord(r)) {
                error = m_error;
                return false;
            }
            records.push_back(std::move(r));
        }
        return true;
    }

private:
    bool NextLine(std::string_view& line)
    {
        if (!m_lines.Next(line)) {
            m_error = L"Line " + std::to_wstring(m_lines.LineNumber() + 1) + L": the file ends too early";
            return false;
        }
        return true;
    }
    // Returns false in every case, so that callers can report and leave in one statement.
    bool Fail(std::wstring& error, const std::wstring& what)
    {
        error = L"Line " + std::to_wstring(m_lines.LineNumber()) + L": " + what;
        return false;
    }
    bool Fail(const std::wstring& what) { return Fail(m_error, what); }

    // Takes the first number on the line and ignores whatever follows it.
    static bool SingleInt(std::string_view line, int& value)
    {
        orva::TokenScanner scan(line);
        return scan.ReadInt(value);
    }

    // Indices count from 0, so on a mesh of 1000 x 1000 nodes 999 is the last valid one.
    bool InMesh(int i, int j) const { return i >= 0 && j >= 0 && i < m_limits.ni && j < m_limits.nj; }
    bool IsNode(long long n) const { return n >= 0 && n < m_limits.nodeCount; }

    // Reads one string in the order the writer puts it out: head line, node list, flow line, tidal
    // flag, sediment files. The types in the head decide which of the later lines exist, so a
    // wrong type shifts the reading of everything after it.
    bool ParseRecord(BoundaryRecord& r)
    {
        std::string_view line;
        if (!NextLine(line))
            return false;
        orva::TokenScanner head(line);
        // The order of these pointers is the column order of the file and must match the list in
        // FormatBoundaryConditionFile.
        int* ints[] = {&r.i1, &r.j1, &r.i2, &r.j2, &r.kind, &r.flowType, &r.sedimentType};
        for (int* v : ints)
            if (!head.ReadInt(*v))
                return Fail(L"ten values expected (i1, j1, i2, j2, kind, flow type, sediment type and three numbers)");
        // The three numbers have to be present but their values are dropped; the writer fills them
        // with zeros.
        for (int k = 0; k < 3; ++k) {
            double ignored;
            if (!head.ReadDouble(ignored))
                return Fail(L"ten values expected (i1, j1, i2, j2, kind, flow type, sediment type and three numbers)");
        }
        // The arguments are grouped as i1, i2, j1, j2, unlike the file's order i1, j1, i2, j2.
        r.hasList = HasExplicitNodeList(r.i1, r.i2, r.j1, r.j2);
        if (r.hasList) {
            // With an explicit list, j1 and j2 hold the end nodes negated: -57 stands for node 57,
            // while a positive 5 becomes -5 and is refused. Widening before the negation matters,
            // as the smallest int has no positive counterpart.
            if (!IsNode(-static_cast<long long>(r.j1)) || !IsNode(-static_cast<long long>(r.j2)))
                return Fail(L"the end nodes of the node list lie outside the mesh");
            if (!ParseNodeList(r))
                return false;
        } else if (!InMesh(r.i1, r.j1) || !InMesh(r.i2, r.j2)) {
            return Fail(L"the index range lies outside the mesh of " + std::to_wstring(m_limits.ni) + L" x " +
                        std::to_wstring(m_limits.nj) + L" nodes");
        }
        const ConditionLayout layout = LayoutOf(r.kind, r.flowType, r.sedimentType);
        if (layout.flow != ConditionLayout::kNoFlowLine) {
            if (!NextLine(line))
                return false;
            orva::TokenScanner scan(line.substr(0, std::min(line.size(), kNameLineLength)));
            if (!scan.ReadDouble(r.angle))
                return Fail(L"the flow angle is missing");
            if (layout.flow == ConditionLayout::kAngleValue && !scan.ReadDouble(r.value))
                return Fail(L"the value is missing");
            // The name is the rest of the line after the angle, so it may contain blanks. If
            // nothing follows the angle, the name is empty and no error is raised.
            if (layout.flow == ConditionLayout::kAngleName)
                r.files[layout.flowFile] = CollapseName(scan.Text().substr(scan.Position()));
        }
        if (layout.tidalFlag) {
            // Either call can fail, but only NextLine sets a message. An empty m_error therefore
            // means that the line was there without a number on it.
            if (!NextLine(line) || !SingleInt(line, r.option))
                return m_error.empty() ? Fail(L"the tidal-effects flag is missing") : false;
        }
        // One line per file, in the order of the layout. An empty line is accepted as an empty
        // name, but the line itself must exist.
        for (int k = 0; k < layout.sedimentCount; ++k) {
            if (!NextLine(line))
                return false;
            r.files[layout.sediment[k]] = CollapseName(line);
        }
        return true;
    }

    bool ParseNodeList(BoundaryRecord& r)
    {
        std::string_view line;
        int n = 0;
        if (!NextLine(line))
            return false;
        if (!SingleInt(line, n) || n < 0)
            return Fail(L"the length of the node list is missing");
        // Each entry takes a line of its own; a longer list cannot be in the file.
        const std::string_view rest = m_lines.Rest();
        // The shortest entry, "0 0 0" with its line break, takes 6 characters, and the + 1 allows
        // for a last line without a break: 11 characters give 11 / 6 + 1 = 2 entries. Testing this
        // before the reserve keeps a wrong count from asking for a huge amount of memory.
        if (static_cast<std::size_t>(n) > rest.size() / 6 + 1)
            return Fail(L"the node list of " + orva::CountText(n, L"entry", L"entries") + L" is longer than the file");
        r.nodeList.reserve(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            if (!NextLine(line))
                return false;
            orva::TokenScanner scan(line);
            CWHNodeListEntry e;
            if (!scan.ReadInt(e.m_element) || !scan.ReadInt(e.m_nodeA) || !scan.ReadInt(e.m_nodeB))
                return Fail(L"three values expected (element, node a, node b)");
            // An entry with -1 for both nodes names no edge, so its element number is accepted
            // unchecked. A single -1 is still an error.
            const bool trailing = e.m_nodeA == -1 && e.m_nodeB == -1;
            if (!trailing && (!IsNode(e.m_nodeA) || !IsNode(e.m_nodeB) || e.m_element < 0 ||
                              e.m_element >= m_limits.elementCount))
                return Fail(L"the edge lies outside the mesh");
            r.nodeList.push_back(e);
        }
        return true;
    }

    orva::LineReader m_lines;
    MeshLimits m_limits;
    std::wstring m_error;
};

}

// Tells which lines follow the head of a string, and in what order. For kind 1, flow type 3 and
// sediment type 3 that is a line with angle and inlet file name, then one for the bed load file
// and one for the suspended load file.
ConditionLayout LayoutOf(int kind, int flowType, int sedimentType)
{
    ConditionLayout l;
    // The flag matters for sediment type 8 alone, which has a suspended load file with kind 1 but
    // no file with kind 2.
    auto sediment = [&](bool withCoastLoad) {
        switch (sedimentType) {
        case 1: case 4: l.sediment[0] = ConditionLayout::kBedLoadFile; l.sedimentCount = 1; break;
        case 2: case 5: case 6: l.sediment[0] = ConditionLayout::kSuspendedLoadFile; l.sedimentCount = 1; break;
        case 3: l.sediment[0] = ConditionLayout::kBedLoadFile; l.sediment[1] = ConditionLayout::kSuspendedLoadFile; l.sedimentCount = 2; break;
        case 8:
            if (withCoastLoad) {
                l.sediment[0] = ConditionLayout::kSuspendedLoadFile;
                l.sedimentCount = 1;
            }
            break;
        default: break;
        }
    };
    switch (kind) {
    case 1:
        if (flowType == 1 || flowType == 2)
            l.flow = ConditionLayout::kAngleValue;
        else if (flowType == 3 || flowType == 4)
            l.flow = ConditionLayout::kAngleName;
        // Set whatever the flow type is; it is only read when the flow line carries a name.
        l.flowFile = ConditionLayout::kInletFile;
        sediment(true);
        break;
    case 2:
        if (flowType == 1)
            l.flow = ConditionLayout::kAngleValue;
        else if (flowType == 2)
            l.flow = ConditionLayout::kAngleOnly;
        else if (flowType == 3 || flowType == 4)
            l.flow = ConditionLayout::kAngleName;
        l.flowFile = ConditionLayout::kWaterLevelFile;
        // Only this combination has the extra flag line, which sits between the flow line and the
        // sediment files.
        l.tidalFlag = flowType == 4;
        sediment(false);
        break;
    // The flow types of this kind start at 0, where those above start at 1, and no sediment files
    // are read or written for it.
    case 3:
        if (flowType == 0)
            l.flow = ConditionLayout::kAngleValue;
        else if (flowType == 1)
            l.flow = ConditionLayout::kAngleName;
        l.flowFile = ConditionLayout::kWaterLevelFile;
        break;
    default: break;
    }
    return l;
}

// Cuts the line to the length limit, then joins its words with single spaces, so "  a \t b.txt "
// becomes "a b.txt". A line of blanks gives an empty name. Runs of blanks inside a name are
// therefore not preserved.
std::wstring CollapseName(std::string_view line)
{
    line = line.substr(0, std::min(line.size(), kNameLineLength));
    std::string out;
    std::size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && (IsBlank(line[k]) || line[k] == '\r' || line[k] == '\n'))
            ++k;
        const std::size_t start = k;
        while (k < line.size() && !IsBlank(line[k]) && line[k] != '\r' && line[k] != '\n')
            ++k;
        // Trailing blanks end the loop with an empty word, which must not add a space to the name.
        if (k > start) {
            if (!out.empty())
                out += ' ';
            out.append(line.substr(start, k - start));
        }
    }
    return orva::Widen(out);
}

// The list is emptied first, so earlier contents never mix with the new records. On failure it is
// empty again and the error text is set; on success the error text is left as it was.
bool ParseBoundaryConditionFile(std::string_view text, const MeshLimits& limits, std::vector<BoundaryRecord>& records,
                                std::wstring& error)
{
    records.clear();
    // An empty file is what the writer leaves when the user declines to write an empty set.
    if (orva::Trim(text).empty())
        return true;
    RecordParser parser(text, limits);
    if (parser.Parse(records, error))
        return true;
    records.clear();
    return false;
}

// Writes the lines in exactly the order RecordParser reads them, so any change to the format has
// to be made in both.
std::string FormatBoundaryConditionFile(const CWHBndNodeStringSet& set)
{
    std::string out;
    auto tab = [&out] { out += '\t'; };
    // Numbers get eight decimals, so 1.5 is written as 1.50000000 and finer digits are lost.
    auto fixed = [&out](double v) { orva::AppendFixed(out, v, 8); };
    orva::AppendInt(out, set.GetStringCount());
    out += '\n';
    for (const auto& ps : set.GetStrings()) {
        const CWHBndNodeString& s = *ps;
        for (int v : {s.m_i1, s.m_j1, s.m_i2, s.m_j2, s.m_kind, s.m_flowType, s.m_sedimentType}) {
            orva::AppendInt(out, v);
            tab();
        }
        // Brings the head line up to the ten values that the parser insists on.
        out += "0.00000000\t0.00000000\t0.00000000\n";
        if (HasExplicitNodeList(s.m_i1, s.m_i2, s.m_j1, s.m_j2)) {
            orva::AppendInt(out, s.GetNodeListCount());
            out += '\n';
            // Entries go out as they are stored, including those with -1 for both nodes, because
            // the count above covers the whole list.
            for (const CWHNodeListEntry& e : s.m_nodeList) {
                orva::AppendInt(out, e.m_element);
                tab();
                orva::AppendInt(out, e.m_nodeA);
                tab();
                orva::AppendInt(out, e.m_nodeB);
                out += '\n';
            }
        }
        const ConditionLayout layout = LayoutOf(s.m_kind, s.m_flowType, s.m_sedimentType);
        switch (layout.flow) {
        case ConditionLayout::kAngleValue: fixed(s.m_angle); tab(); fixed(s.m_value); out += '\n'; break;
        case ConditionLayout::kAngleOnly: fixed(s.m_angle); out += '\n'; break;
        case ConditionLayout::kAngleName:
            fixed(s.m_angle);
            tab();
            out += orva::Narrow(FileOf(s, layout.flowFile));
            out += '\n';
            break;
        // Without a flow line nothing is written, not even an empty line, as the parser would take
        // that for the next item.
        default: break;
        }
        if (layout.tidalFlag) {
            orva::AppendInt(out, s.m_option);
            out += '\n';
        }
        // An empty name still produces its line, which keeps the lines after it in the place where
        // the parser expects them.
        for (int k = 0; k < layout.sedimentCount; ++k) {
            out += orva::Narrow(FileOf(s, layout.sediment[k]));
            out += '\n';
        }
    }
    return out;
}

}

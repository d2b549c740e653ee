// The compile of set 0 and its series files into the eight boundary inputs the model
// programs read. Every series file is read and checked first; the outputs go to temporary
// files that replace the previous inputs only when all eight were written.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "boundary/boundary_files.h"
#include "boundary/boundary_series_file.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "parameters/parameter_record.h"
#include "parameters/rain_series_file.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace {

using boundary::SeriesKind;

// The order is shared by kSuffixes, the writers and the output buffers, and the files are
// committed in it. A new output needs its place in both lists, with kOutputCount kept last.
enum Output { kBnd, kHyd, kRat, kBdl, kSsl, kSdTdl, kOutletWl, kQsInlet, kOutputCount };
const char* const kSuffixes[kOutputCount] = {".bnd", ".hyd", ".rat", ".bdl", ".ssl", ".sd_tdl", "_outlet_wl.dat",
                                             "_qsinlet.dat"};
const wchar_t* const kBoundaryError = L"ORVA_GUI-Boundary Condition Error";

bool Among(int v, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

// A node list is marked by -1 in both i. Its j values are then negated 0-based node numbers, so
// m_j1 = -4 means node 4, which RangeText shows as 5.
bool HasList(const CWHBndNodeString& s)
{
    return s.m_i1 == -1 && s.m_i2 == -1 && (s.m_j1 < 0 || s.m_j2 < 0);
}

// A series file a string needs, with the shape found when it was checked. The values
// are read again when written: holding every file's values at once would cost more than
// reading them twice.
struct SeriesRef {
    std::wstring name;
    SeriesKind kind = SeriesKind::Inflow;
    int rows = 0, columns = 0;
};

// One string of set 0 with its ordinal among its side and the series it needs.
struct CompiledString {
    // Points into the node-string set, which must stay unchanged while the compiler is in use.
    const CWHBndNodeString* s = nullptr;
    int ordinal = 0;
    SeriesRef flow, bed, suspended;
    bool hasFlow = false, hasBed = false, hasSuspended = false;
};

// Output text is handed to its file in pieces of about this size, so a large compile
// never holds its outputs whole.
constexpr std::size_t kSpillBytes = 1 << 20;

std::wstring SideWord(int kind)
{
    return kind == 1 ? L"Inlet" : kind == 2 ? L"Outlet" : L"Coast";
}

std::wstring RangeText(const CWHBndNodeString& s)
{
    auto n = [](int v) { return std::to_wstring(v + 1); };
    if (HasList(s))
        return L"nodes " + std::to_wstring(-s.m_j1 + 1) + L" to " + std::to_wstring(-s.m_j2 + 1);
    if (s.m_i1 == s.m_i2)
        return L"I=" + n(s.m_i1) + L", J=" + n(s.m_j1) + L" to " + n(s.m_j2);
    return L"I=" + n(s.m_i1) + L" to " + n(s.m_i2) + L", J=" + n(s.m_j1);
}

// Works in two passes over the strings: Gather checks each needed series file and keeps only its
// shape, then Build reads the files again and writes the text. Build relies on the ordinals and
// row counts left by Gather, so the order is fixed. One text buffer and one table serve all the
// reading, which means a table returned by Table holds good only until the next file is read. The
// writers belong to the caller, who opens them before and commits them after.
class Compiler {
public:
    Compiler(const CFFOrva2d_eem& manager, const boundary::CaseFolders& folders, std::string outputFolder,
             std::array<orva::AtomicFileWriter, kOutputCount>& writers)
        : m_manager(manager), m_folders(folders), m_outputFolder(std::move(outputFolder)), m_writers(writers)
    {
    }

    // Reads every series file the strings need; false after the message for the first
    // that cannot be used.
    bool Gather(const CWHBndNodeStringSet* set)
    {
        // A case without boundary strings is no failure: Build then writes the headers with zero
        // counts.
        if (!set)
            return true;
        for (const auto& ps : set->GetStrings()) {
            const CWHBndNodeString& s = *ps;
            CompiledString c;
            c.s = &s;
            // Ordinals start at 1 and run separately for each side in the order of the set. A
            // string of another kind is skipped before it can take one, so the numbers have no
            // gaps.
            if (s.m_kind == 1)
                c.ordinal = ++m_inlets;
            else if (s.m_kind == 2)
                c.ordinal = ++m_outlets;
            else if (s.m_kind == 3)
                c.ordinal = ++m_coasts;
            else
                continue;
            const int flow = s.m_flowType, sed = s.m_sedimentType;
            if (s.m_kind == 1 && Among(flow, {3, 4}))
                c.hasFlow = Load(c, s.m_inletSeriesFile, SeriesKind::Inflow, c.flow);
            else if (s.m_kind == 2 && Among(flow, {3, 4}))
                c.hasFlow = Load(c, s.m_outletSeriesFile, SeriesKind::WaterLevel, c.flow);
            else if (s.m_kind == 3 && flow == 1)
                c.hasFlow = Load(c, s.m_outletSeriesFile, SeriesKind::WaterLevel, c.flow);
            // Load also returns its result into hasFlow, where false may just mean that no series
            // was needed, so failure is read from m_failed. Stopping here keeps it to one message
            // per compile.
            if (m_failed)
                return false;
            if (s.m_kind != 3 && Among(sed, {1, 3, 4}))
                c.hasBed = Load(c, s.m_bedLoadFile, SeriesKind::Sediment, c.bed);
            if (m_failed)
                return false;
            // Type 8 asks for a suspended-load file only at an inlet, where WriteSediment sends it
            // to "_qsinlet.dat" instead of ".ssl".
            if ((s.m_kind == 1 && Among(sed, {2, 3, 5, 6, 8})) || (s.m_kind == 2 && Among(sed, {2, 3, 5, 6})))
                c.hasSuspended = Load(c, s.m_suspendedLoadFile, SeriesKind::Sediment, c.suspended);
            if (m_failed)
                return false;
            m_strings.push_back(std::move(c));
        }
        return true;
    }

    // Writes the outputs into their temporary files. False when a series file changed
    // since it was checked (after its message) or an output could not be written (then
    // WriteFailure tells which).
    bool Build()
    {
        // Has to come first: the largest row counts stand in the opening lines of the files, and
        // those lines may already be with the writer when the last series is reached.
        Maxima();
        WriteBnd(m_out[kBnd]);
        WriteHydAndCoast(m_out[kHyd], m_out[kOutletWl]);
        WriteRat(m_out[kRat]);
        WriteSediment(m_out);
        // Sends out what is left in each buffer below the spill size; without this a small output
        // would stay empty.
        for (std::string& out : m_out)
            Spill(out, true);
        return !m_failed && m_writeFailure < 0;
    }
    int WriteFailure() const { return m_writeFailure; }

    bool InletValuesMissing() const { return m_inletMissing > 0; }
    bool OutletValuesMissing() const { return m_outletMissing > 0; }

private:
    bool Load(const CompiledString& c, const std::wstring& name, SeriesKind kind, SeriesRef& ref)
    {
        ref.name = name;
        ref.kind = kind;
        std::wstring reason;
        if (Parse(ref, reason)) {
            // Only the shape outlives this call, since the next Load overwrites m_table. Table
            // compares it with what it finds when writing.
            ref.rows = m_table.rows;
            ref.columns = m_table.columns;
            return true;
        }
        Report(c, name, reason);
        return false;
    }

    bool Parse(const SeriesRef& ref, std::wstring& reason)
    {
        const std::string path = boundary::SeriesFilePath(m_folders, ref.name);
        if (path.empty())
            reason = L"the file is missing.";
        else if (!orva::ReadWholeFile(path, m_text))
            reason = L"the file cannot be read.";
        else
            return boundary::ParseSeriesFile(m_text, ref.kind, m_table, reason);
        return false;
    }

    // The series read again for writing; an empty table after the message when the file
    // no longer holds what it held when checked.
    const boundary::SeriesTable& Table(const CompiledString& c, const SeriesRef& ref)
    {
        std::wstring reason;
        // The second reading must give the same rows and columns as the first, because the maxima
        // are already written. A file checked with 10 rows that now has 12 parses well, leaves the
        // reason empty and is reported as changed. Once m_failed is set no more files are read and
        // no further message appears.
        if (!m_failed && Parse(ref, reason) && m_table.rows == ref.rows && m_table.columns == ref.columns)
            return m_table;
        if (!m_failed)
            Report(c, ref.name, reason.empty() ? L"the file changed during the compile." : reason);
        // When the file is missing, the shared table still holds the series read before it. Zero
        // rows keep the writers' loops from putting those values under this string.
        m_table.rows = 0;
        return m_table;
    }

    void Report(const CompiledString& c, const std::wstring& name, const std::wstring& reason)
    {
        m_failed = true;
        // SeriesFileRefusal begins with "cannot be used:", so the text before it is built as the
        // subject of that sentence.
        orva::ShowMessage(L"WARNING: Error detected! The series file of " + SideWord(c.s->m_kind) + L" " +
                              std::to_wstring(c.ordinal) + L" (" + RangeText(*c.s) + L") " +
                              boundary::SeriesFileRefusal(name, reason),
                          kBoundaryError, orva::MessageIcon::Error);
    }

    void Maxima()
    {
        for (const CompiledString& c : m_strings) {
            const CWHBndNodeString& s = *c.s;
            const int n = c.hasFlow ? c.flow.rows : 0;  // the rows found when checked
            // The row counts follow what WriteHydAndCoast and WriteRat put out: one row for inlet
            // type 2 and outlet type 1, the file's rows for types 3 and 4. As the maxima start at
            // 1, inlets with 24 and 96 rows give 96, and a case without series gives 1.
            if (s.m_kind == 1)
                m_maxIn = std::max(m_maxIn, s.m_flowType == 2 ? 1 : Among(s.m_flowType, {3, 4}) ? n : 0);
            else if (s.m_kind == 2)
                m_maxOut = std::max(m_maxOut, s.m_flowType == 1 ? 1 : Among(s.m_flowType, {3, 4}) ? n : 0);
            else if (s.m_kind == 3 && s.m_flowType == 1)
                m_maxCoast = std::max(m_maxCoast, n);
            if (c.hasBed)
                m_maxBed = std::max(m_maxBed, c.bed.rows);
            if (c.hasSuspended)
                m_maxSus = std::max(m_maxSus, c.suspended.rows);
        }
    }

    static void Line(std::string& out, std::initializer_list<long long> values)
    {
        bool first = true;
        for (long long v : values) {
            if (!first)
                out += '\t';
            orva::AppendInt(out, v);
            first = false;
        }
        out += '\n';
    }
    static void CountAndValue(std::string& out, long long count, double value)
    {
        orva::AppendInt(out, count);
        out += '\t';
        orva::AppendFixed(out, value, 8);
        out += '\n';
    }
    void Rows(std::string& out, const boundary::SeriesTable& t)
    {
        for (int r = 0; r < t.rows; ++r) {
            const double* row = t.Row(r);
            for (int k = 0; k < t.columns; ++k) {
                if (k)
                    out += '\t';
                orva::AppendFixed(out, row[k], 8);
            }
            out += '\n';
            // Called between rows, so a buffer passes the spill size by no more than a row and
            // whatever was added before the loop.
            Spill(out, false);
        }
    }

    void Spill(std::string& out, bool all)
    {
        if (out.empty() || (!all && out.size() < kSpillBytes))
            return;
        // The output's number is worked out from the string's place in m_out. The argument must
        // therefore be an element of that array; a local string would give a meaningless index.
        const int o = static_cast<int>(&out - m_out.data());
        // The first failure is remembered and stops all later writes, to the other outputs too.
        // The buffer is cleared all the same, so memory stays bounded while the rest of the pass
        // runs to its end.
        if (m_writeFailure < 0 && !m_writers[static_cast<std::size_t>(o)].Write(out))
            m_writeFailure = o;
        out.clear();
    }

    static void NodeBlock(std::string& out, const CWHBndNodeString& s)
    {
        if (HasList(s)) {
            // One line is written fewer than there are entries, so a list of 5 gives 4 edges. The
            // lower limit of 0 covers an empty list, which would otherwise give a count of -1.
            const int edges = std::max(0, s.GetNodeListCount() - 1);
            Line(out, {edges});
            for (int k = 0; k < edges; ++k) {
                const CWHNodeListEntry& e = s.m_nodeList[static_cast<std::size_t>(k)];
                Line(out, {e.m_element + 1LL, e.m_nodeA + 1LL, e.m_nodeB + 1LL});
            }
            return;
        }
        Line(out, {s.m_i1 + 1LL, s.m_j1 + 1LL, s.m_i2 + 1LL, s.m_j2 + 1LL});
    }

    void WriteBnd(std::string& out) const
    {
        // Model kind 8 has a third number on the first line, the count of coasts. Without global
        // data the two-number form is used.
        const bool coastModel = g_pGlobalData && g_pGlobalData->m_modelKind == 8;
        if (coastModel)
            Line(out, {m_inlets, m_outlets, m_coasts});
        else
            Line(out, {m_inlets, m_outlets});
        // One pass for each kind groups the blocks as inlets, outlets, coasts. Inside a group the
        // set's order is kept, so the position of an unnumbered block here agrees with the ordinal
        // used in the other files.
        for (int kind : {1, 2, 3})
            for (const CompiledString& c : m_strings) {
                if (c.s->m_kind != kind)
                    continue;
                out += kind == 1 ? "INLET\n" : kind == 2 ? "OUTLET\n" : "TIDEBC\n";
                if (kind == 3)
                    Line(out, {c.s->m_i1 + 1LL, c.s->m_j1 + 1LL, c.s->m_i2 + 1LL, c.s->m_j2 + 1LL});
                else
                    NodeBlock(out, *c.s);
            }
        out += "0\n";
    }

    void WriteHydAndCoast(std::string& hyd, std::string& coast)
    {
        Line(hyd, {m_maxIn});
        Line(coast, {m_maxCoast});
        for (const CompiledString& c : m_strings) {
            const CWHBndNodeString& s = *c.s;
            // Coast blocks carry no ordinal: they follow each other in the order of the set, and a
            // coast with constant elevation adds none.
            if (s.m_kind == 3 && s.m_flowType == 1) {
                const boundary::SeriesTable& t = Table(c, c.flow);
                Line(coast, {t.rows});
                Rows(coast, t);
            }
            if (s.m_kind != 1)
                continue;
            hyd += "INLET\n";
            Line(hyd, {c.ordinal});
            switch (s.m_flowType) {
            case 1:
                // A count of 0 announces no series; the one value is repeated for each node of the
                // line instead. With i1 = i2 and j from 2 to 5, both ends included, that is four
                // lines.
                CountAndValue(hyd, 0, s.m_angle);
                if (s.m_i1 == s.m_i2) {
                    for (int j = s.m_j1; j <= s.m_j2; ++j)
                        ValueLine(hyd, s.m_value);
                } else if (s.m_j1 == s.m_j2) {
                    for (int i = s.m_i1; i <= s.m_i2; ++i)
                        ValueLine(hyd, s.m_value);
                }
                // A value not given is still written and only counted here. The caller warns once
                // after Build, however many inlets are concerned.
                m_inletMissing += s.m_value == CWHBndNodeString::kNotGiven;
                break;
            case 2:
                // Written as a series of a single row with 0 in its first column.
                CountAndValue(hyd, 1, s.m_angle);
                hyd += "0.00000000\t";
                orva::AppendFixed(hyd, s.m_value, 8);
                hyd += '\n';
                m_inletMissing += s.m_value == CWHBndNodeString::kNotGiven;
                break;
            case 3:
            case 4: {
                const boundary::SeriesTable& t = Table(c, c.flow);
                // The sign tells the two row widths apart: 48 rows of three values are announced
                // as -48, 48 rows of two as 48.
                CountAndValue(hyd, t.columns == 3 ? -t.rows : t.rows, s.m_angle);
                Rows(hyd, t);
                break;
            }
            default: break;
            }
        }
    }

    static void ValueLine(std::string& out, double v)
    {
        orva::AppendFixed(out, v, 8);
        out += '\n';
    }

    void WriteRat(std::string& rat)
    {
        Line(rat, {m_maxOut});
        for (const CompiledString& c : m_strings) {
            const CWHBndNodeString& s = *c.s;
            if (s.m_kind != 2)
                continue;
            rat += "OUTLET\n";
            // The ordinal shares its line with the count and the angle, unlike in ".hyd", where it
            // has a line of its own. CountAndValue then ends the line.
            orva::AppendInt(rat, c.ordinal);
            rat += '\t';
            switch (s.m_flowType) {
            case 1:
                CountAndValue(rat, 1, s.m_angle);
                ValueLine(rat, s.m_value);
                m_outletMissing += s.m_value == CWHBndNodeString::kNotGiven;
                break;
            case 2: CountAndValue(rat, 0, s.m_angle); break;
            case 3: {
                const boundary::SeriesTable& t = Table(c, c.flow);
                CountAndValue(rat, t.rows, s.m_angle);
                Rows(rat, t);
                break;
            }
            case 4: {
                const boundary::SeriesTable& t = Table(c, c.flow);
                // Type 4 is told from type 3 by the negative count, and a nonzero option by 360
                // added to the angle: 12 rows at angle 30 give -12 and 390.
                CountAndValue(rat, -t.rows, s.m_option ? s.m_angle + 360.0 : s.m_angle);
                Rows(rat, t);
                break;
            }
            // No count follows the ordinal here, so the line has to be ended by hand or the next
            // OUTLET would run on in it.
            default: rat += '\n'; break;
            }
        }
    }

    // G0 and the values after it from the case's ".sgp", or the record's when the file
    // cannot be read whole.
    void SizeGroups(int& count, std::vector<double>& values) const
    {
        const CFFOrva2d_parameters* record = m_manager.m_parameters.get();
        count = record ? std::max(0, record->m_sizeClassCount) : 0;
        // The record's values are set up first as the fallback. If it lists fewer diameters than
        // its count, the remaining places stay 0.
        values.assign(static_cast<std::size_t>(count), 0.0);
        if (record)
            for (int k = 0; k < count && k < static_cast<int>(record->m_sizeClassDiameters.size()); ++k)
                values[static_cast<std::size_t>(k)] = record->m_sizeClassDiameters[static_cast<std::size_t>(k)];
        std::string text;
        if (!orva::ReadWholeFile(orva::JoinPath(m_outputFolder, m_folders.baseName + ".sgp"), text))
            return;
        orva::TokenScanner scan(text);
        int n = 0;
        // The count is held against the length of the text before anything is allocated: a file of
        // 100 characters may claim 51 values at most.
        if (!scan.ReadInt(n) || n < 0 || static_cast<std::size_t>(n) > text.size() / 2 + 1)
            return;
        // Read into a separate vector, so a file that breaks off half way leaves the record's
        // count and values untouched. Both are replaced together at the end.
        std::vector<double> read(static_cast<std::size_t>(n));
        for (double& v : read)
            if (!scan.ReadDouble(v))
                return;
        count = n;
        values = std::move(read);
    }

    void SedimentBlock(std::string& out, int ordinal, const boundary::SeriesTable& t)
    {
        Line(out, {ordinal, t.rows});
        for (int r = 0; r < t.rows; ++r) {
            const double* row = t.Row(r);
            // The first two columns change places, and the fractions go on a line of their own. A
            // row of 0, 5, 0.4, 0.6 becomes a line with 5 and 0, then one with 0.4 and 0.6. With
            // no size groups the second line is still written, empty.
            orva::AppendFixed(out, row[1], 8);
            out += '\t';
            orva::AppendFixed(out, row[0], 8);
            out += "\t\n";
            for (int g = 0; g < t.groups; ++g) {
                orva::AppendFixed(out, row[2 + g], 8);
                out += '\t';
            }
            out += '\n';
            Spill(out, false);
        }
    }

    void WriteSediment(std::array<std::string, kOutputCount>& out)
    {
        // Two separate findings over all outlets. The flag is the option of the last outlet with
        // flow type 4 and a nonzero option; it is written only if some outlet, not necessarily the
        // same one, has sediment type 2, 5 or 6 with a flow type outside 1 to 4. Otherwise the
        // line holds 0.
        int flag = 0;
        bool suspendedWithoutFlow = false;
        for (const CompiledString& c : m_strings) {
            const CWHBndNodeString& s = *c.s;
            if (s.m_kind != 2)
                continue;
            if (s.m_flowType == 4 && s.m_option != 0)
                flag = s.m_option;
            if (Among(s.m_sedimentType, {2, 5, 6}) && !Among(s.m_flowType, {1, 2, 3, 4}))
                suspendedWithoutFlow = true;
        }
        int groups = 0;
        std::vector<double> sizes;
        SizeGroups(groups, sizes);
        Line(out[kSdTdl], {suspendedWithoutFlow ? flag : 0});
        Line(out[kSdTdl], {groups, m_maxSus});
        Line(out[kBdl], {groups, m_maxBed});
        Line(out[kSsl], {groups, m_maxSus});
        Line(out[kQsInlet], {m_maxSus});
        // The size values close the header of three files, one value to a line; "_qsinlet.dat" has
        // only its row maximum. They must be out before the first block is appended.
        for (double v : sizes)
            for (Output o : {kBdl, kSsl, kSdTdl})
                ValueLine(out[o], v);
        for (const CompiledString& c : m_strings) {
            const CWHBndNodeString& s = *c.s;
            const int sed = s.m_sedimentType;
            if (s.m_kind == 1) {
                // The types tested here and below have to be among those for which Gather loads
                // the same file. For a type it passed over, the reference would have no name or
                // shape to read by.
                if (Among(sed, {1, 3, 4}))
                    SedimentBlock(out[kBdl], c.ordinal, Table(c, c.bed));
                if (Among(sed, {2, 3, 5, 6}))
                    SedimentBlock(out[kSsl], c.ordinal, Table(c, c.suspended));
                if (sed == 8) {
                    const boundary::SeriesTable& t = Table(c, c.suspended);
                    // This block has no ordinal, just its row count, and takes the first two
                    // columns in their original order; the fractions are left out.
                    Line(out[kQsInlet], {t.rows});
                    for (int r = 0; r < t.rows; ++r) {
                        const double* row = t.Row(r);
                        orva::AppendScientific(out[kQsInlet], row[0], 5);
                        out[kQsInlet] += '\t';
                        orva::AppendScientific(out[kQsInlet], row[1], 5);
                        out[kQsInlet] += '\n';
                        Spill(out[kQsInlet], false);
                    }
                }
            } else if (s.m_kind == 2 && Among(sed, {2, 5, 6})) {
                SedimentBlock(out[kSdTdl], c.ordinal, Table(c, c.suspended));
            }
        }
    }

    const CFFOrva2d_eem& m_manager;
    const boundary::CaseFolders& m_folders;
    std::string m_outputFolder;
    std::array<orva::AtomicFileWriter, kOutputCount>& m_writers;
    std::array<std::string, kOutputCount> m_out;
    int m_writeFailure = -1;
    std::string m_text;   // the series file being read, reused
    boundary::SeriesTable m_table;  // its values, reused
    std::vector<CompiledString> m_strings;
    int m_inlets = 0, m_outlets = 0, m_coasts = 0;
    int m_maxIn = 1, m_maxOut = 1, m_maxCoast = 1, m_maxBed = 1, m_maxSus = 1;
    int m_inletMissing = 0, m_outletMissing = 0;
    bool m_failed = false;
};

void SaveError(const std::string& suffix, const std::string& path, const std::string& reason)
{
    orva::ShowMessage(orva::WriteFailureText(L"The \"" + orva::Widen(suffix) +
                                                 L"\" file may be write protected or used by other application.",
                                             orva::Widen(path), reason),
                      L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
}

void SaveError(Output o, const orva::AtomicFileWriter& writer)
{
    SaveError(kSuffixes[o], writer.TargetPath(), writer.Reason());
}

}

// Returns 1 when all files are in place, 0 after a series file was refused, and -1 after a file
// could not be saved; in the last two cases the message has already been shown. The stages run
// from the rain file through opening, checking and writing to finishing and replacing, so that
// most failures come up while the old inputs still stand.
int CFFOrva2d_eem::CompileBoundaryInputs(const std::wstring& path)
{
    const boundary::CaseFolders folders = boundary::FoldersOf(*this);
    const std::string parent = orva::ParentFolder(orva::NormalizeSeparators(orva::Narrow(path)));
    // A bare file name has no parent folder, and the inputs then go to the current directory.
    const std::string outputFolder = parent.empty() ? std::string(1, '.') : parent;
    // The rain series goes beside the other inputs, so a write into a new case stays there.
    const std::string rain = orva::JoinPath(outputFolder, folders.baseName + ".rain");
    std::string reason;
    // Written on its own, ahead of the eight: a series file refused further down does not take it
    // back.
    if (m_parameters && !WriteRainSeriesFile(*m_parameters, rain, &reason)) {
        SaveError(".rain", rain, reason);
        return -1;
    }
    // Any return before the commits leaves the earlier inputs as they were, because a writer
    // replaces its target only in Commit.
    std::array<orva::AtomicFileWriter, kOutputCount> writers;
    for (int o = 0; o < kOutputCount; ++o)
        if (!writers[o].Open(orva::JoinPath(outputFolder, folders.baseName + kSuffixes[o]))) {
            SaveError(static_cast<Output>(o), writers[o]);
            return -1;
        }

    Compiler compiler(*this, folders, outputFolder, writers);
    if (!compiler.Gather(m_boundaryStrings))
        return 0;
    if (!compiler.Build()) {
        // Build returns false for two reasons. A write failure still needs its message, with the
        // writer's reason, while a refused series has already shown its own.
        if (compiler.WriteFailure() >= 0) {
            SaveError(static_cast<Output>(compiler.WriteFailure()), writers[compiler.WriteFailure()]);
            return -1;
        }
        return 0;
    }
    // These warnings do not stop the compile: the files are still put in place and the result is
    // still 1.
    if (compiler.InletValuesMissing())
        orva::ShowMessage(L"WARNING: Error detected! The Inlet B.C. may need to be re-specified !", kBoundaryError,
                          orva::MessageIcon::Error);
    if (compiler.OutletValuesMissing())
        orva::ShowMessage(L"WARNING: Error detected! The Outlet B.C. may need to be re-specified !", kBoundaryError,
                          orva::MessageIcon::Error);
    // All the writers are finished before the first is committed, so an output that cannot be
    // completed is found while none has been replaced.
    for (int o = 0; o < kOutputCount; ++o)
        if (!writers[o].Finish()) {
            SaveError(static_cast<Output>(o), writers[o]);
            return -1;
        }
    // A folder made at a target's name since its writer opened would refuse its rename half
    // way through; refuse it before anything is replaced.
    for (int o = 0; o < kOutputCount; ++o) {
        const std::string& target = writers[o].TargetPath();
        if (orva::IsDirectory(target)) {
            SaveError(kSuffixes[o], target, std::strerror(EISDIR));
            return -1;
        }
    }
    // What remains is the replacing itself, one target after another in the order of the enum,
    // ending at the first that fails.
    for (int o = 0; o < kOutputCount; ++o)
        if (!writers[o].Commit()) {
            SaveError(static_cast<Output>(o), writers[o]);
            return -1;
        }
    return 1;
}

namespace boundary {

const std::vector<std::string_view>& CompiledInputSuffixes()
{
    // Built once, on the first call. The views refer to string literals, so they stay valid for
    // the whole run.
    static const std::vector<std::string_view> suffixes(std::begin(kSuffixes), std::end(kSuffixes));
    return suffixes;
}

}

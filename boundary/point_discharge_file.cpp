/*
 * Converts point discharges between the text of their file and memory. The head holds a node
 * total, the largest series length and the number of discharges; each discharge then has a type
 * line, an index line and, for types 1 to 3, one row per ordinate. The type decides the columns
 * through UsesFlow and UsesLoad on both sides, so reader and writer must change together. Parsing
 * stops with a message at the first error, but a discharge outside the mesh is just counted as
 * skipped.
 */
#include "boundary/point_discharge_file.h"

#include <algorithm>

#include "boundary/structure_files.h"
#include "datastore/scalar_field.h"
#include "datastore/sheet_editor_model.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"

namespace boundary {

namespace {

constexpr std::size_t kIndexLineLength = 200;

bool UsesFlow(int type) { return type == 1 || type == 2; }
bool UsesLoad(int type) { return type == 2 || type == 3; }

std::wstring Bad(int entry, const std::wstring& what)
{
    return L"discharge " + std::to_wstring(entry) + L": " + what;
}

}

bool ParsePointDischargeFile(std::string_view text, const MeshLimits& limits, DischargeParse& out)
{
    StructureTokens t(text, limits);
    orva::TokenScanner& scan = t.Scanner();
    int n = 0, m = 0;
    // The node total is read past; the writer computes it anew.
    if (!t.SkipValue(out.error))
        return false;
    if (!scan.AtEnd() && !scan.ReadInt(n)) {
        out.error = L"the number of ordinates is not a number";
        return false;
    }
    if (!t.Count(m, 6, true, out.error))
        return false;
    // Tokens 1 to 7 of the index line; a missing token keeps the discharge before's value.
    int index[7] = {0, 0, 0, 0, n, 0, 0};
    for (int k = 0; k < m; ++k) {
        DischargeRecord r;
        if (!scan.ReadInt(r.type))
            return out.error = Bad(k + 1, L"the type is missing"), false;
        if (r.type < 0 || r.type > 3)
            return out.error = Bad(k + 1, L"the type " + std::to_wstring(r.type) + L" is not 0 to 3"), false;
        // The rest of the type line is dropped, so the next ReadLine returns the index line.
        scan.SkipLine();
        std::string_view line;
        if (!scan.ReadLine(line))
            return out.error = Bad(k + 1, L"the index line is missing"), false;
        orva::TokenScanner tokens(line.substr(0, std::min(line.size(), kIndexLineLength)));
        for (int& v : index) {
            std::string_view token;
            if (!tokens.ReadToken(token))
                break;
            if (!orva::ParseInt(token, v))
                return out.error = Bad(k + 1, L"the index line holds a bad number"), false;
        }
        const int count = index[4];
        const int columns = 1 + (UsesFlow(r.type) ? 1 : 0) + (UsesLoad(r.type) ? 1 : 0);
        const std::size_t left = text.size() - scan.Position();
        // A row needs at least one character and one separator per column, with no separator after
        // the last, so an impossible count is refused before memory is taken for it. With type 2
        // and 11 characters left, (11 + 1) / 6 allows 2 rows. Type 0 has no rows, so the editor's
        // limit applies.
        const bool fits = r.type == 0 ? count <= CSheetEditorModel::kMaxOrdinates
                                      : static_cast<std::size_t>(count) <= (left + 1) / (2 * columns);
        // A negative count needs its own test, since for type 0 it passes the upper limit.
        if (count < 0 || !fits)
            return out.error = Bad(k + 1, L"the number of ordinates " + std::to_wstring(count) + L" is too large"),
                   false;
        r.i1 = index[0];
        r.j1 = index[1];
        r.i2 = index[2];
        r.j2 = index[3];
        r.layerLow = index[5];
        r.layerHigh = index[6];
        r.time.assign(static_cast<std::size_t>(count), 0.0);
        r.flow = r.time;
        r.load = r.time;
        if (r.type != 0)
            for (int row = 0; row < count; ++row) {
                const auto at = static_cast<std::size_t>(row);
                if (!scan.ReadDouble(r.time[at]) || (UsesFlow(r.type) && !scan.ReadDouble(r.flow[at])) ||
                    (UsesLoad(r.type) && !scan.ReadDouble(r.load[at])))
                    return out.error = Bad(k + 1, L"row " + std::to_wstring(row + 1) + L" is cut short"), false;
            }
        // The mesh test comes after the rows are read, so the scanner already stands at the next
        // discharge when one is skipped.
        if (t.ToMesh(r.i1, r.j1) && t.ToMesh(r.i2, r.j2))
            out.records.push_back(std::move(r));
        else
            ++out.skipped;
    }
    return true;
}

std::string FormatPointDischargeFile(const CWHBndNodeStringSet& set, bool threeD)
{
    std::string text;
    if (set.GetStringCount() == 0)
        return "0\n";
    auto series = [](const CWHBndNodeString& s, const wchar_t* name) -> const CWHScalarField* {
        return s.m_series ? s.m_series->GetScalarField(name) : nullptr;
    };
    // A discharge without a time series takes the length of the one before.
    std::vector<int> lengths;
    long long nodes = 0;
    int length = 0, largest = 0;
    // A first pass is needed because the node total and the largest length stand ahead of the
    // discharges.
    for (const auto& p : set.GetStrings()) {
        if (const CWHScalarField* time = series(*p, kDischargeTime))
            length = static_cast<int>(time->Values().size());
        lengths.push_back(length);
        largest = std::max(largest, length);
        // Both spans include their ends: i 2 to 4 with j 5 to 5 adds 3 nodes.
        nodes += static_cast<long long>(p->m_j2 - p->m_j1 + 1) * (p->m_i2 - p->m_i1 + 1);
    }
    auto line = [&text](std::initializer_list<long long> values) {
        bool first = true;
        for (long long v : values) {
            if (!first)
                text += '\t';
            first = false;
            orva::AppendInt(text, v);
        }
        text += '\n';
    };
    line({nodes});
    line({largest});
    line({set.GetStringCount()});
    std::size_t k = 0;
    for (const auto& p : set.GetStrings()) {
        const CWHBndNodeString& s = *p;
        const int type = -s.m_kind;
        const int n = lengths[k++];
        line({type});
        // Without the layers the index line has five tokens, and the parser leaves both layers at
        // 0.
        if (threeD)
            line({s.m_i1 + 1, s.m_j1 + 1, s.m_i2 + 1, s.m_j2 + 1, n, s.m_layerLow, s.m_layerHigh});
        else
            line({s.m_i1 + 1, s.m_j1 + 1, s.m_i2 + 1, s.m_j2 + 1, n});
        if (type < 1 || type > 3)
            continue;
        const CWHScalarField* time = series(s, kDischargeTime);
        const CWHScalarField* flow = series(s, kDischargeFlow);
        const CWHScalarField* load = series(s, kDischargeLoad);
        // A missing series is written as zeros, which keeps the number of columns the parser
        // expects for the type.
        auto value = [](const CWHScalarField* f, int row) { return f ? f->GetValue(row) : 0.0; };
        for (int row = 0; row < n; ++row) {
            orva::AppendDefault(text, value(time, row));
            if (UsesFlow(type)) {
                text += '\t';
                orva::AppendDefault(text, value(flow, row));
            }
            if (UsesLoad(type)) {
                text += '\t';
                orva::AppendDefault(text, value(load, row));
            }
            text += '\n';
        }
    }
    return text;
}

}

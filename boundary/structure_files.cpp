/*
 * Converts hydraulic structures between their text files and the program's data, for dikes, levee
 * breaches, weirs and gates, and culverts. The Parse functions read a count and then the entries
 * through StructureTokens, and turn node numbers counted from 1 into indices counted from 0. An
 * entry outside the mesh is only counted as skipped, while a bad or missing number ends the parse
 * with a message and leaves the records read so far in the result. The Format functions walk the
 * string set and add the 1 back. Both sides must keep the same order of numbers.
 */
#include "boundary/structure_files.h"

#include "datastore/scalar_field.h"
#include "platform/number_format.h"

namespace boundary {

// Translates the code in the weir file into a structure kind. Codes without a case give 0, which
// ParseWeirFile takes as a sign to keep no values.
int GateKindOfCode(int code)
{
    switch (code) {
    case 0: return kWeir;
    case 1: return kVerticalSluiceGate;
    case 2: return kTurbine;
    case 3: return kTainterGate;
    case 6: return kBridge;
    default: return 0;
    }
}

// Model 2 gives "BreachingType_2"; a model outside 1 to 3 gives an empty name.
std::wstring BreachingSeriesName(int model)
{
    return model >= 1 && model <= 3 ? L"BreachingType_" + std::to_wstring(model) : std::wstring();
}

int BreachingSeriesLength(int model)
{
    // Indexed by the model. The 6 and 10 match the member layouts of CLeveeBreachModel, and the 9
    // matches the values CWinDamModel stores. The range test is needed because the model may come
    // straight from a file.
    static const int kLengths[] = {0, 6, 10, 9};
    return model >= 1 && model <= 3 ? kLengths[model] : 0;
}

// Reads an entry count and refuses one the remaining text cannot hold, before the caller starts
// looping over it. tokensPerEntry is the least number of tokens an entry takes.
bool StructureTokens::Count(int& n, int tokensPerEntry, bool missingIsZero, std::wstring& error)
{
    n = 0;
    m_scan.SkipWhitespace();
    // With missingIsZero a text that ends here means no entries, so an empty file is valid.
    if (m_scan.AtEnd() && missingIsZero)
        return true;
    if (!m_scan.ReadInt(n) || n < 0) {
        error = L"a count is missing or negative";
        return false;
    }
    // Each token takes at least one character and one separator.
    const std::size_t left = m_scan.Text().size() - m_scan.Position();
    // The last token needs no separator, hence the + 1. With 4 tokens per entry, "1 2 3 4 5 6 7 8"
    // has 15 characters and (15 + 1) / 8 allows 2 entries. Longer numbers only make the bound
    // looser.
    if (static_cast<std::size_t>(n) > (left + 1) / (2 * static_cast<std::size_t>(tokensPerEntry))) {
        error = L"the count " + std::to_wstring(n) + L" is larger than the file can hold";
        return false;
    }
    return true;
}

// Passes over a leading number without keeping it. It is read as 64 bits because FormatCulvertFile
// writes its cell total in that width. An empty text is accepted, and the count after it is then
// taken as zero.
bool StructureTokens::SkipValue(std::wstring& error)
{
    long long ignored = 0;
    if (m_scan.AtEnd() || m_scan.ReadInt64(ignored))
        return true;
    error = L"the first line is not a number";
    return false;
}

bool StructureTokens::Int(int& v)
{
    return m_scan.ReadInt(v);
}

bool StructureTokens::Double(double& v)
{
    return m_scan.ReadDouble(v);
}

// Accepts 1 to ni and 1 to nj and changes them to indices from 0. A refused pair is left
// unchanged.
bool StructureTokens::ToMesh(int& i, int& j) const
{
    if (i < 1 || j < 1 || i > m_limits.ni || j > m_limits.nj)
        return false;
    --i;
    --j;
    return true;
}

namespace {

std::wstring Truncated(int entry)
{
    return L"entry " + std::to_wstring(entry) + L" is cut short or holds a bad number";
}

// Moves the record's range onto the mesh; false when it lies outside.
bool PlaceRange(const StructureTokens& t, StructureRecord& r)
{
    // When the second corner fails, the first is already converted, so a record refused here must
    // be dropped and not used.
    return t.ToMesh(r.i1, r.j1) && t.ToMesh(r.i2, r.j2);
}

// An entry outside the mesh is not an error: it raises the skipped count and parsing goes on.
void Keep(StructureParse& out, StructureRecord&& r, bool inMesh)
{
    if (inMesh)
        out.records.push_back(std::move(r));
    else
        ++out.skipped;
}

// Overwrites values already present, so the vector must hold at least from + count elements
// beforehand.
bool ReadValues(StructureTokens& t, std::vector<double>& values, std::size_t from, std::size_t count)
{
    for (std::size_t k = from; k < from + count; ++k)
        if (!t.Double(values[k]))
            return false;
    return true;
}

}

bool ParseOneLineDikeFile(std::string_view text, const MeshLimits& limits, StructureParse& out)
{
    StructureTokens t(text, limits);
    int entry = 0;
    // The file has two sections, dikes and then brink lines, each with its own count. If the text
    // ends after the first, the second counts as empty.
    for (int kind : {kOneLineDike, kBrinkLine}) {
        int n = 0;
        if (!t.Count(n, 4, true, out.error))
            return false;
        for (int k = 0; k < n; ++k) {
            StructureRecord r;
            r.kind = kind;
            // Numbered across both sections: after two dikes, a bad first brink line is reported
            // as entry 3.
            ++entry;
            if (!t.Int(r.i1) || !t.Int(r.i2) || !t.Int(r.j1) || !t.Int(r.j2)) {
                out.error = Truncated(entry);
                return false;
            }
            const bool inMesh = PlaceRange(t, r);
            Keep(out, std::move(r), inMesh);
        }
    }
    return true;
}

bool ParseLeveeBreachFile(std::string_view text, const MeshLimits& limits, StructureParse& out)
{
    StructureTokens t(text, limits);
    int n = 0;
    // Six is the part common to all entries; the breaching values that follow depend on the model
    // and are not included in the bound.
    if (!t.Count(n, 6, true, out.error))
        return false;
    for (int k = 0; k < n; ++k) {
        StructureRecord r;
        r.kind = kLeveeBreaching;
        if (!t.Int(r.flowType) || !t.Int(r.i1) || !t.Int(r.i2) || !t.Int(r.j1) || !t.Int(r.j2) || !t.Int(r.code)) {
            out.error = Truncated(k + 1);
            return false;
        }
        r.seriesName = BreachingSeriesName(r.code);
        // A model outside 1 to 3 has length 0, so no values are read for it and the next entry is
        // expected at once.
        r.values.assign(static_cast<std::size_t>(BreachingSeriesLength(r.code)), 0.0);
        bool read = true;
        if (r.code == 3) {
            // The mesh line numbers are whole numbers; the activation flag is not kept.
            for (std::size_t v = 0; v < 4 && read; ++v) {
                int line = 0;
                // Read as an integer, so a fraction in one of these four makes the entry fail
                // instead of being rounded.
                read = t.Int(line);
                r.values[v] = line;
            }
            read = read && ReadValues(t, r.values, 4, 4);
            // The file has only eight values for this model; the ninth is set to 1, which
            // CWinDamModel reads as active.
            r.values[8] = 1.0;
        } else {
            read = ReadValues(t, r.values, 0, r.values.size());
        }
        if (!read) {
            out.error = Truncated(k + 1);
            return false;
        }
        const bool inMesh = PlaceRange(t, r);
        Keep(out, std::move(r), inMesh);
    }
    return true;
}

bool ParseWeirFile(std::string_view text, const MeshLimits& limits, StructureParse& out)
{
    StructureTokens t(text, limits);
    int n = 0;
    // Seven header numbers and at least seven values make 14; a tainter gate has four values more.
    if (!t.Count(n, 14, true, out.error))
        return false;
    for (int k = 0; k < n; ++k) {
        StructureRecord r;
        if (!t.Int(r.number) || !t.Int(r.code) || !t.Int(r.flowType) || !t.Int(r.i1) || !t.Int(r.j1) ||
            !t.Int(r.i2) || !t.Int(r.j2)) {
            out.error = Truncated(k + 1);
            return false;
        }
        r.values.assign(kBridgeInfoLength, 0.0);
        // Values that are not in the file keep the 0 from the assign above, so the series has its
        // full length for each gate kind.
        if (!ReadValues(t, r.values, 0, r.code == kTainterCode ? 11 : 7)) {
            out.error = Truncated(k + 1);
            return false;
        }
        // The kind is looked up after the values are read, because an entry with an unknown code
        // still has its seven values in the text and they must be consumed. The record itself is
        // kept, with kind 0 and no values.
        r.kind = GateKindOfCode(r.code);
        if (r.kind != 0)
            r.seriesName = kBridgeInfo;
        else
            r.values.clear();
        const bool inMesh = PlaceRange(t, r);
        Keep(out, std::move(r), inMesh);
    }
    return true;
}

bool ParseCulvertFile(std::string_view text, const MeshLimits& limits, StructureParse& out)
{
    StructureTokens t(text, limits);
    int c = 0;
    // An entry has one leading number and, for both ends, four node numbers, three values and a
    // number: 1 + 2 * 8 = 17.
    if (!t.SkipValue(out.error) || !t.Count(c, 17, true, out.error))
        return false;
    for (int k = 0; k < c; ++k) {
        int one = 0;
        StructureRecord ends[2];
        bool read = t.Int(one);
        for (StructureRecord& e : ends) {
            // Once a read has failed, the && stops further reading, and the error is reported once
            // after both ends.
            read = read && t.Int(e.i1) && t.Int(e.j1) && t.Int(e.i2) && t.Int(e.j2);
            e.values.assign(kBridgeInfoLength, 0.0);
            read = read && ReadValues(t, e.values, 0, 3) && t.Int(e.number);
            e.seriesName = kBridgeInfo;
        }
        if (!read) {
            out.error = Truncated(k + 1);
            return false;
        }
        StructureRecord& in = ends[0];
        StructureRecord& outlet = ends[1];
        // The ranges are moved onto the mesh before the links are copied from them, so the links
        // count from 0 as well.
        const bool inMesh = PlaceRange(t, in) && PlaceRange(t, outlet);
        in.kind = kCulvertInlet;
        in.code = kInletCode;
        outlet.kind = kCulvertOutlet;
        outlet.code = kOutletCode;
        // Both ends carry a number in the file; the outlet's is the one used for the pair.
        in.number = outlet.number;
        const int inRange[4] = {in.i1, in.j1, in.i2, in.j2};
        const int outRange[4] = {outlet.i1, outlet.j1, outlet.i2, outlet.j2};
        // Each end stores the other's range as its link. This is how the two are matched later, as
        // there is no pointer between them.
        std::copy(std::begin(outRange), std::end(outRange), in.link);
        std::copy(std::begin(inRange), std::end(inRange), outlet.link);
        // The pair is dropped whole and counted as one, even if just one end lies outside, so no
        // end is left with a link to nothing.
        if (!inMesh) {
            ++out.skipped;
            continue;
        }
        out.records.push_back(std::move(in));
        out.records.push_back(std::move(outlet));
    }
    return true;
}

namespace {

// Builds the text of a file row by row, with tabs between the numbers.
class Lines {
public:
    // Calls Put for each value from left to right and ends the line. The type of the value selects
    // the int or double form; a long long would fit both equally well and not compile, so wider
    // numbers are appended directly.
    template <class... Values>
    void Row(const Values&... values)
    {
        bool first = true;
        (Put(first, values), ...);
        m_text += '\n';
    }
    std::string& Text() { return m_text; }

private:
    void Separate(bool& first)
    {
        if (!first)
            m_text += '\t';
        first = false;
    }
    void Put(bool& first, int v)
    {
        Separate(first);
        orva::AppendInt(m_text, v);
    }
    void Put(bool& first, double v)
    {
        Separate(first);
        orva::AppendDefault(m_text, v);
    }
    std::string m_text;
};

// Values from..from+count of the string's series of id 0; zeros when it has none.
void PutSeries(Lines& out, const CWHBndNodeString& s, int from, int count, bool asIntegers = false)
{
    // Zeros in place of a missing series keep the number of values in the row, which the parser
    // relies on to stay in step.
    const CWHScalarField* series = s.m_series ? s.m_series->GetScalarFieldById(0) : nullptr;
    std::string& text = out.Text();
    for (int k = from; k < from + count; ++k) {
        if (k > from)
            text += '\t';
        const double v = series ? series->GetValue(k) : 0.0;
        // The cast cuts the fraction off, as the parser accepts only whole numbers at these
        // positions.
        if (asIntegers)
            orva::AppendInt(text, static_cast<long long>(v));
        else
            orva::AppendDefault(text, v);
    }
    text += '\n';
}

// The count stands before the entries in the file, so it takes a pass of its own. The condition
// must be the same one that later selects the rows.
int CountKind(const CWHBndNodeStringSet& set, bool (*pred)(int kind))
{
    int n = 0;
    for (const auto& s : set.GetStrings())
        n += pred(s->m_kind) ? 1 : 0;
    return n;
}

}

std::string FormatOneLineDikeFile(const CWHBndNodeStringSet& set)
{
    Lines out;
    // An empty set gives an empty text without any counts, which ParseOneLineDikeFile reads back
    // as no entries.
    if (set.GetStringCount() == 0)
        return {};
    for (int kind : {kOneLineDike, kBrinkLine}) {
        int n = 0;
        for (const auto& s : set.GetStrings())
            n += s->m_kind == kind ? 1 : 0;
        out.Row(n);
        for (const auto& s : set.GetStrings())
            if (s->m_kind == kind)
                out.Row(s->m_i1 + 1, s->m_i2 + 1, s->m_j1 + 1, s->m_j2 + 1);
    }
    // Text() returns a reference to the member, so without the move the whole text would be
    // copied.
    return std::move(out.Text());
}

std::string FormatLeveeBreachFile(const CWHBndNodeStringSet& set)
{
    Lines out;
    out.Row(CountKind(set, [](int kind) { return kind == kLeveeBreaching; }));
    for (const auto& p : set.GetStrings()) {
        const CWHBndNodeString& s = *p;
        if (s.m_kind != kLeveeBreaching)
            continue;
        out.Row(s.m_flowType, s.m_i1 + 1, s.m_i2 + 1, s.m_j1 + 1, s.m_j2 + 1);
        out.Row(s.m_sedimentType);
        // Model 3 writes four whole numbers and then four plain values. The ninth value, the
        // activation flag, is left out because the parser does not expect it.
        if (s.m_sedimentType == 3) {
            PutSeries(out, s, 0, 4, true);
            PutSeries(out, s, 4, 4);
        } else if (const int length = BreachingSeriesLength(s.m_sedimentType)) {
            PutSeries(out, s, 0, length);
        }
    }
    return std::move(out.Text());
}

std::string FormatWeirFile(const CWHBndNodeStringSet& set)
{
    Lines out;
    out.Row(CountKind(set, IsGateType));
    for (const auto& p : set.GetStrings()) {
        const CWHBndNodeString& s = *p;
        if (!IsGateType(s.m_kind))
            continue;
        out.Row(s.m_option);
        out.Row(s.m_sedimentType, s.m_flowType);
        out.Row(s.m_i1 + 1, s.m_j1 + 1, s.m_i2 + 1, s.m_j2 + 1);
        // Four and three values are the seven that ParseWeirFile reads for each code; the tainter
        // code adds values 7 to 10.
        PutSeries(out, s, 0, 4);
        PutSeries(out, s, 4, 3);
        if (s.m_sedimentType == kTainterCode)
            PutSeries(out, s, 7, 4);
    }
    return std::move(out.Text());
}

std::string FormatCulvertFile(const CWHBndNodeStringSet& set)
{
    struct Pair {
        const CWHBndNodeString* in;
        const CWHBndNodeString* out;
    };
    std::vector<Pair> pairs;
    // Pairs each inlet with the first outlet whose range equals the inlet's link. An inlet without
    // such an outlet, and an outlet no inlet points to, do not reach the file.
    for (const auto& p : set.GetStrings()) {
        if (p->m_kind != kCulvertInlet)
            continue;
        for (const auto& q : set.GetStrings())
            if (q->m_kind == kCulvertOutlet && q->m_i1 == p->m_linkI1 && q->m_j1 == p->m_linkJ1 &&
                q->m_i2 == p->m_linkI2 && q->m_j2 == p->m_linkJ2) {
                pairs.push_back({p.get(), q.get()});
                break;
            }
    }
    Lines out;
    long long cells = 0;
    for (const Pair& pair : pairs)
        for (const CWHBndNodeString* e : {pair.in, pair.out})
            if (e->m_i1 < e->m_i2 && e->m_j1 < e->m_j2)
                cells += static_cast<long long>(e->m_i2 - e->m_i1) * (e->m_j2 - e->m_j1);
    orva::AppendInt(out.Text(), cells);
    out.Text() += '\n';
    if (pairs.empty())
        return std::move(out.Text());
    out.Row(static_cast<int>(pairs.size()));
    for (const Pair& pair : pairs) {
        out.Row(1);
        for (const CWHBndNodeString* e : {pair.in, pair.out}) {
            const CWHScalarField* series = e->m_series ? e->m_series->GetScalarFieldById(0) : nullptr;
            auto value = [&](int k) { return series ? series->GetValue(k) : 0.0; };
            // The inlet's number is written for both ends, so it does not matter on reading that
            // only the outlet's is kept.
            out.Row(e->m_i1 + 1, e->m_j1 + 1, e->m_i2 + 1, e->m_j2 + 1, value(0), value(1), value(2),
                    pair.in->m_option);
        }
    }
    return std::move(out.Text());
}

}

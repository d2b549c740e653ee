// The 2D sediment result text ".sdm"/".mds": the time, the transport mode, the thickness
// with the layer and class counts, then per record node the composition block (L records),
// the bed block and the transport pairs the mode holds.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/file_scan.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "results_sediment/sediment_fields.h"

namespace {

namespace sf = sediment_fields;
namespace dn = display_name;

// Loads a sediment result text into the fields of the case, writes those fields back as the same
// kind of text, and resets the time on the first line of such a file. Loading takes the bed file
// first, checks the header counts against it, parses the whole body into plain vectors and then
// stores it node by node, so a malformed body does not reach the fields. Loading and saving go
// through the active nodes in the same order, because records are matched by position and not by
// the node numbers they carry. Values with no field of their own on display are kept at load time
// and written again on saving.
constexpr wchar_t kFailure[] = L"\n Fail to load sediment result file !";
constexpr wchar_t kCaption[] = L"ORVA_GUI-File Error";

// The fixed failure line is put after the given reason, so callers pass the reason alone.
void Report(const std::wstring& first)
{
    orva::ShowMessage(first + kFailure, kCaption, orva::MessageIcon::Warning);
}

// The head of the text form. The numbers are parsed as tokens, so their spread over lines does not
// matter to the loader.
struct Header {
    double time = 0;
    int mode = 0;
    double thickness = 0;
    int layers = 0;
    int classes = 0;
};

// The values of every record node in row order: per node C composition fractions (layer
// 1), each layer's thickness and C fractions, d50, change, C fractional changes and, when
// present, the rate and concentration with their C fractions and record 2 of each pair
// (its double and C values).
struct Body {
    std::vector<double> composition, layers, d50, change, fractional, bedLoad, bedLoadFractions, bedLoadSecond,
        suspended, suspendedFractions, suspendedSecond;
};

// Progress moves by a whole block of rows at a time, as the parser and the writer go through the
// nodes once per block.
void StepBlock(CProgressBar& progress, int steps)
{
    for (int k = 0; k < steps; ++k)
        progress.StepIt();
}

// The values are dropped but still have to parse as numbers, so a stray word in the index columns
// fails the record.
bool SkipValues(orva::TokenScanner& scan, std::size_t count)
{
    double v = 0;
    for (std::size_t k = 0; k < count; ++k)
        if (!file_scan::Double(scan, v))
            return false;
    return true;
}

// Appends to the vector, and on failure leaves the values read so far in it. That does no harm
// here, as the caller gives up the whole Body when parsing fails.
bool ReadValues(orva::TokenScanner& scan, std::size_t count, std::vector<double>& into)
{
    double v = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (!file_scan::Double(scan, v))
            return false;
        into.push_back(v);
    }
    return true;
}

// Reads the blocks whole, before anything is stored. Integers of the records are matched
// by order, so they are read as any number.
bool ParseBody(orva::TokenScanner& scan, std::size_t nodes, const Header& h, int pairMode, int nj, Body& b,
               std::wstring& error)
{
    const std::size_t C = static_cast<std::size_t>(h.classes);
    const std::size_t L = static_cast<std::size_t>(h.layers);
    // Every value takes at least a character and a separator.
    const std::size_t pairs = static_cast<std::size_t>(sf::PairCount(pairMode));
    // Per node, a composition record has 4 integers, a thickness and C fractions; the bed record 3
    // integers, 2 values and C changes; a pair two records of 3 integers, a value and C more. With
    // L = 2, C = 3 and one pair that is 2 * 8 + 8 + 2 * 7 = 38 values. The check stops a false
    // count before the vectors are reserved.
    const std::size_t values = nodes * (L * (5 + C) + (5 + C) + pairs * 2 * (4 + C));
    if (values > (scan.Text().size() - scan.Position()) / 2 + 1) {
        error = L"The sediment result file is too short for the counts of its header.";
        return false;
    }
    // At the end of the text the cause is a short file, whatever record was expected, so that
    // message replaces the one passed in. The false it returns lets a caller report and leave in
    // one statement.
    auto fail = [&](std::wstring_view what) {
        error = file_scan::AtLine(scan, scan.AtEnd() ? std::wstring_view(L"the file ends early.") : what);
        return false;
    };
    CProgressBar progress(L"Loading Sediment Results...", 3 * nj);
    b.composition.reserve(nodes * C);
    b.layers.reserve(nodes * L * (1 + C));
    for (std::size_t n = 0; n < nodes; ++n) {
        for (std::size_t k = 0; k < L; ++k)
            if (!SkipValues(scan, 4) || !ReadValues(scan, 1 + C, b.layers))
                return fail(L"a composition record holds n, j, i, k, the thickness and a fraction per class.");
        // The last L * (1 + C) values belong to this node, and the first of them is the thickness
        // of layer 1, hence the + 1. With L = 2 and C = 3 it goes back 8 values and copies the 2nd
        // to 4th. L must be at least 1, which the loader has checked.
        const auto layer1 = b.layers.end() - static_cast<std::ptrdiff_t>(L * (1 + C)) + 1;
        b.composition.insert(b.composition.end(), layer1, layer1 + static_cast<std::ptrdiff_t>(C));
    }
    StepBlock(progress, nj);
    b.fractional.reserve(nodes * C);
    for (std::size_t n = 0; n < nodes; ++n) {
        if (!SkipValues(scan, 3) || !ReadValues(scan, 1, b.d50) || !ReadValues(scan, 1, b.change) ||
            !ReadValues(scan, C, b.fractional))
            return fail(L"a bed record holds n, j, i, the median grain size, the bed change and a change per class.");
    }
    StepBlock(progress, nj);
    // The pairs alternate within a node: both bed-load records, then both suspended ones, before
    // the next node begins. Reading them as two separate blocks would mix up the values when the
    // mode has both.
    for (std::size_t n = 0; n < nodes; ++n) {
        if (sf::HasBedLoadPair(pairMode) &&
            (!SkipValues(scan, 3) || !ReadValues(scan, 1, b.bedLoad) || !ReadValues(scan, C, b.bedLoadFractions) ||
             !SkipValues(scan, 3) || !ReadValues(scan, 1 + C, b.bedLoadSecond)))
            return fail(L"a bed-load record holds n, j, i, the rate and a rate per class.");
        if (sf::HasSuspendedLoadPair(pairMode) &&
            (!SkipValues(scan, 3) || !ReadValues(scan, 1, b.suspended) || !ReadValues(scan, C, b.suspendedFractions) ||
             !SkipValues(scan, 3) || !ReadValues(scan, 1 + C, b.suspendedSecond)))
            return fail(L"a suspended-load record holds n, j, i, the concentration and one per class.");
    }
    StepBlock(progress, nj);
    return true;
}

// Tested before m_mesh is used; the full-grid count lets row and column be taken from a node
// index.
bool HasMesh(const CFFOrva2d_eem& m)
{
    return m.m_mesh && m.m_fieldSet && m.m_ni > 0 && m.m_nj > 0 && m.m_mesh->GetNodeCount() == m.m_ni * m.m_nj;
}

// A record takes two lines: the integers and leading values on the first, the class values on the
// second, each of those followed by a tab. The class values come from a callback, so the same
// writer serves fields and kept values.
void AppendRecord(std::string& out, std::initializer_list<long long> ints, std::initializer_list<double> firsts,
                  std::size_t classes, const std::function<double(std::size_t)>& value)
{
    for (long long v : ints) {
        orva::AppendInt(out, v);
        out += '\t';
    }
    bool first = true;
    for (double v : firsts) {
        if (!first)
            out += '\t';
        first = false;
        orva::AppendFixed(out, v, 8);
    }
    out += '\n';
    for (std::size_t c = 0; c < classes; ++c) {
        orva::AppendFixed(out, value(c), 8);
        out += '\t';
    }
    out += '\n';
}

// A missing vector or component gives 0, so saving still writes the full number of values per
// record.
double ComponentValue(CWHVectorField* vector, std::size_t c, int node)
{
    const CWHScalarField* f = vector ? vector->GetComponentAt(static_cast<int>(c)) : nullptr;
    return f ? f->GetValue(node) : 0.0;
}

}

// Returns 1 once the values are stored and 0 on a refusal. The order matters: the bed file is
// loaded before the header is compared with the layer and class counts, and the body is parsed
// after both counts agree, since they determine its size.
int CFFOrva2d_eem::LoadSedimentResults(const std::wstring& path)
{
    CGlobalData* g = g_pGlobalData;
    m_sedimentResultPath = path;
    if (!g || !HasMesh(*this))
        return 0;
    std::wstring bedPath;
    if (!sf::BedFileHasValues(path, bedPath)) {
        Report(L"The .bed file is emepty!");
        return 0;
    }
    LoadBedFile(bedPath);

    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text)) {
        Report(L"The sediment result file " + path + L" cannot be read.");
        return 0;
    }
    orva::TokenScanner scan(text);
    Header h;
    if (!file_scan::Double(scan, h.time) || !file_scan::Int(scan, h.mode) || !file_scan::Double(scan, h.thickness) ||
        !file_scan::Int(scan, h.layers) || !file_scan::Int(scan, h.classes)) {
        Report(L"The sediment result file " + path + L" needs a time, the mode, the thickness and the layer and class counts.");
        return 0;
    }
    m_sedimentResultTime = h.time;
    m_sedimentTransportMode = h.mode;
    // The minimum layer thickness of the parameter record wins over the file's own value when
    // there is one. The saver writes this member into its header line.
    m_bedHeaderValue = m_parameters ? m_parameters->m_minLayerThickness : h.thickness;
    g->m_sedimentTransportMode = h.mode;
    RebuildDataTree();
    if (h.classes != g->m_sizeClassCount) {
        Report(L"Inconsistent size class number in bed file!");
        return 0;
    }
    // The component entries were made for the bed file's layers.
    if (h.layers != g->m_bedLayerCount || h.layers < 1) {
        Report(L"Inconsistent bed layer number in bed file!");
        return 0;
    }
    m_bedLayerCount = h.layers;
    m_sizeClassCount = h.classes;

    // The saver builds the same list, so the k-th record read here belongs to the node it was
    // written for.
    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    Body body;
    std::wstring error;
    // This reads back the mode stored from the header above; it decides which pairs the body is
    // expected to hold.
    const int pairMode = g->m_sedimentTransportMode;
    if (!ParseBody(scan, nodes.size(), h, pairMode, m_nj, body, error)) {
        Report(L"Invalid sediment result file " + path + L"\n" + error);
        return 0;
    }
    // Swapping with an empty string releases the file text before the fields are made. The scanner
    // was reading from it and must not be used below this line.
    std::string().swap(text);

    sf::Fields fields;
    if (!sf::Ensure(*this, h.classes, h.time, fields))
        return 0;
    // Old ranges are emptied before the new values go in; the ranges gathered in the loop are set
    // afterwards.
    for (CWHScalarField* f : fields.scalar)
        f->EmptyDataRange();
    const std::size_t C = static_cast<std::size_t>(h.classes);
    const std::size_t L = static_cast<std::size_t>(h.layers);
    sf::Ranges ranges(h.classes);
    // The vectors are flat, so node k starts at k times its values per node. With L = 2 and C = 3,
    // node 2 has its composition at 6, its layers at 16 and its second pair records at 8. The
    // pointers lead into the Body, which has to outlive the Store call.
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        sf::NodeValues v;
        v.composition = &body.composition[k * C];
        v.d50 = body.d50[k];
        v.change = body.change[k];
        v.fractionalChanges = &body.fractional[k * C];
        v.layers = &body.layers[k * L * (1 + C)];
        v.hasBedLoad = sf::HasBedLoadPair(pairMode);
        v.hasSuspended = sf::HasSuspendedLoadPair(pairMode);
        // The pair vectors stay empty when the mode lacks the pair, so they are indexed under this
        // test alone.
        if (v.hasBedLoad) {
            v.bedLoad = body.bedLoad[k];
            v.bedLoadFractions = &body.bedLoadFractions[k * C];
            v.bedLoadSecond = &body.bedLoadSecond[k * (1 + C)];
        }
        if (v.hasSuspended) {
            v.suspended = body.suspended[k];
            v.suspendedFractions = &body.suspendedFractions[k * C];
            v.suspendedSecond = &body.suspendedSecond[k * (1 + C)];
        }
        sf::Store(fields, nodes[k], v, ranges);
    }
    // The first five scalar fields get the span of the loaded values as data range, display range
    // and cumulative range alike.
    for (std::size_t e = 0; e < 5; ++e) {
        CWHScalarField* f = fields.scalar[e];
        f->SetDataRange(ranges.minimum[e], ranges.maximum[e]);
        f->SetDisplayRange(ranges.minimum[e], ranges.maximum[e]);
        f->m_cumulativeMin = ranges.minimum[e];
        f->m_cumulativeMax = ranges.maximum[e];
    }
    return 1;
}

// A nonzero resetTime rewrites the time of the existing file and leaves out the rest. Otherwise
// the named mesh is made current first, because the fields, the node list and the mesh size below
// are taken from it.
bool CFFOrva2d_eem::SaveSedimentResults(const std::wstring& path, const std::wstring& meshName, int resetTime)
{
    if (resetTime)
        return ResetSedimentResultsTime(path);
    UseNamedMesh(*this, meshName);
    if (!HasMesh(*this))
        return false;
    CWHFieldSet& set = *m_fieldSet;
    CWHScalarField* d50 = set.GetScalarField(dn::kD50Distribution);
    CWHScalarField* change = set.GetScalarField(dn::kBedChange);
    CWHScalarField* bedLoad = set.GetScalarField(dn::kBedLoadTransportRate);
    CWHScalarField* suspended = set.GetScalarField(dn::kSuspendedLoadConcentration);
    CWHVectorField* thickness = set.GetVectorField(dn::kLayerThickness);
    CWHVectorField* composition = set.GetVectorField(dn::kFinalBedComposition);
    CWHVectorField* bedLoadFractions = set.GetVectorField(dn::kBedLoadFractionalTransportRate);
    CWHVectorField* suspendedFractions = set.GetVectorField(dn::kSuspendedLoadFractionalConcentration);
    CWHVectorField* fractionalChanges = set.GetVectorField(dn::kFractionalBedChanges);
    auto value = [](CWHScalarField* f, int node) { return f ? f->GetValue(node) : 0.0; };
    const CWHScalarField* timed = set.GetScalarField(dn::kBedElevation);
    const long long L = m_bedLayerCount;
    // At least one class is written, so a case without a class count still gets a class column,
    // filled with 0 where no component exists.
    const std::size_t C = static_cast<std::size_t>(m_sizeClassCount > 0 ? m_sizeClassCount : 1);
    // The values the file held that no variable shows, as it was read; without them (results
    // of another source) the bed file's thickness and zeros stand in.
    const sf::Fields kept = sf::Bound(*this, static_cast<int>(C));
    // An index beyond the kept list yields the substitute, so an empty list needs no test of its
    // own.
    auto keptValue = [](const std::vector<CWHScalarField*>& list, std::size_t e, int node, double otherwise) {
        return e < list.size() ? list[e]->GetValue(node) : otherwise;
    };

    std::string out;
    orva::AppendFixed(out, timed ? timed->m_time : m_sedimentResultTime, 8);
    out += '\n';
    orva::AppendInt(out, m_sedimentTransportMode);
    out += '\n';
    orva::AppendFixed(out, m_bedHeaderValue, 8);
    out += '\t';
    orva::AppendInt(out, L);
    out += '\t';
    orva::AppendInt(out, static_cast<long long>(C));
    out += '\n';

    const std::vector<int> nodes = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    CProgressBar progress(L"Saving Sediment Results...", 3 * m_nj);
    for (int n : nodes) {
        // The file counts nodes, rows and columns from 1: with m_ni = 10, index 23 becomes node
        // 24, j = 3, i = 4.
        const long long number = n + 1, j = n / m_ni + 1, i = n % m_ni + 1;
        for (long long k = 1; k <= L; ++k) {
            // The kept layers lie flat, a thickness followed by C fractions per layer. With C = 3,
            // layer 2 has its thickness at 4 and its fractions at 5 to 7. Layer 1 takes its
            // fractions from the final bed composition field instead of the kept copy.
            const std::size_t at = static_cast<std::size_t>(k - 1) * (1 + C);
            const double layerThickness =
                keptValue(kept.layers, at, n, ComponentValue(thickness, static_cast<std::size_t>(k - 1), n));
            AppendRecord(out, {number, j, i, k}, {layerThickness}, C, [&](std::size_t c) {
                return k == 1 ? ComponentValue(composition, c, n) : keptValue(kept.layers, at + 1 + c, n, 0.0);
            });
        }
    }
    StepBlock(progress, m_nj);
    for (int n : nodes)
        AppendRecord(out, {n + 1LL, n / m_ni + 1LL, n % m_ni + 1LL}, {value(d50, n), value(change, n)}, C,
                     [&](std::size_t c) { return ComponentValue(fractionalChanges, c, n); });
    StepBlock(progress, m_nj);
    const int mode = g_pGlobalData ? g_pGlobalData->m_sedimentTransportMode : m_sedimentTransportMode;
    for (int n : nodes) {
        // The list is a named variable because the lambda below and both records of a pair use it;
        // its numbers live as long as the variable does.
        const std::initializer_list<long long> ints = {n + 1LL, n / m_ni + 1LL, n % m_ni + 1LL};
        const double layer1 = ComponentValue(thickness, 0, n);
        // Writes the second record of a pair from the kept values, with the layer 1 thickness
        // standing in for a missing leading value and 0 for the missing class values.
        auto second = [&](const std::vector<CWHScalarField*>& record) {
            AppendRecord(out, ints, {keptValue(record, 0, n, layer1)}, C,
                         [&](std::size_t c) { return keptValue(record, 1 + c, n, 0.0); });
        };
        if (sf::HasBedLoadPair(mode)) {
            AppendRecord(out, ints, {value(bedLoad, n)}, C, [&](std::size_t c) { return ComponentValue(bedLoadFractions, c, n); });
            second(kept.bedLoadSecond);
        }
        if (sf::HasSuspendedLoadPair(mode)) {
            AppendRecord(out, ints, {value(suspended, n)}, C,
                         [&](std::size_t c) { return ComponentValue(suspendedFractions, c, n); });
            second(kept.suspendedSecond);
        }
    }
    StepBlock(progress, m_nj);
    return WriteSideFile(path, out);
}

// Reads the whole file, exchanges the first line and writes it back to the same path. An empty
// file counts as unreadable and is left alone.
bool CFFOrva2d_eem::ResetSedimentResultsTime(const std::wstring& path)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text) || text.empty()) {
        orva::ShowMessage(L"Fail to reset the time of " + path + L": the file cannot be read.", kCaption,
                          orva::MessageIcon::Warning);
        return false;
    }
    // The first line gives way to a zero time of the width the model program writes; the
    // rest of the file stays byte for byte.
    const bool hybrid = g_pGlobalData && g_pGlobalData->m_modelKind == 7;
    // The search stops at the first CR or LF, so the line ending itself survives in either style.
    // Text without a line break is replaced as a whole.
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos)
        end = text.size();
    text.replace(0, end, hybrid ? "0.000000E+00      " : "0.000000000000000E+000");
    return WriteSideFile(path, text);
}

// The bed-property file ".bed" of a case: size classes, bed layers and samples, then per
// node that is not inactive its erodibility, erosion and deposition limits and layers,
// then the bed-rock erodibility.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datastore/bed_sample.h"
#include "datastore/case_data.h"
#include "results_sediment/bed_file_check.h"
#include "datastore/case_side_support.h"
#include "datastore/file_scan.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "datastore/display_names.h"
#include "results_sediment/bed_sample_lines.h"

namespace {

// ParseBedFile turns away a file with fewer layers, and SaveBedFile raises a smaller record count
// to this number, so a saved file meets the lower limit when it is loaded again.
constexpr int kMinBedLayers = 3;
// The record holds no more size classes; more layers than any bed model uses.
constexpr int kMaxSizeClasses = CFFOrva2d_parameters::kDensityTableSize;
constexpr int kMaxBedLayers = 1000;

// An integer column, written by truncation; a value written as a double is truncated too.
bool ReadTruncated(orva::TokenScanner& scan, int& value)
{
    double v = 0.0;
    // The limit of 2e9 stays below the largest int, 2147483647, so the cast below is defined. 3.9
    // gives 3 and -1.5 gives -1; NaN and infinity fail the read.
    if (!file_scan::Double(scan, v) || !std::isfinite(v) || std::fabs(v) > 2e9)
        return false;
    value = static_cast<int>(v);
    return true;
}

// For saving, where a value cannot be refused: NaN, infinity and magnitudes from 9e18 up become 0,
// which keeps the cast within long long. 2.7 gives 2.
long long Truncated(double v)
{
    return std::isfinite(v) && std::fabs(v) < 9e18 ? static_cast<long long>(v) : 0;
}

// One sample as the file gives it; `fractions` is sized to BedFile::classes, so it has at least
// one entry even when the header says 0 classes.
struct BedSampleLine {
    double porosity = 0.0;
    std::vector<double> fractions;
};

// Filled in two passes of the parser: the first three members from the node's own line, `rock`
// from the separate section at the end of the file.
struct NodeBed {
    int erodibility = 0;
    double maxErosion = 0.0;
    double maxDeposition = 0.0;
    int rock = 0;
};

// The whole file, read and checked before any field or record is changed.
struct BedFile {
    // The header's number untouched, 0 included, for the comparison with the parameter record;
    // `classes` is the same number with 0 raised to 1 and sizes the arrays.
    int classesAsRead = 0;
    int classes = 1;
    int layers = 0;
    int samples = 0;
    double minThickness = 0.0;
    std::vector<BedSampleLine> sampleLines;
    std::vector<NodeBed> nodes;
    // Indexed [k * layers + l], where k is the place in the active list and not the mesh node
    // number. With 4 layers, the third layer of k = 2 is entry 2 * 4 + 2 = 10.
    std::vector<double> layerThickness;  // layers per node
    std::vector<double> layerSample;
};

// TooFewLayers is kept apart from Damaged because the callers treat it differently: CheckBedFile
// lets it pass, and LoadBedFile shows a message of its own for it.
enum class BedRead { Ok, TooFewLayers, Damaged };

// Reads strictly in the order SaveBedFile writes. `error` is set only for Damaged, and `bed` is
// complete only for Ok; after the other results it may be partly filled.
BedRead ParseBedFile(std::string_view text, const std::vector<int>& active, BedFile& bed, std::wstring& error)
{
    orva::TokenScanner scan(text);
    // Builds the message from the scanner's present position, so it must be called right where a
    // read failed. Reaching the end of the text takes precedence over the given wording.
    auto damaged = [&](std::wstring_view what) {
        error = file_scan::AtLine(scan, scan.AtEnd() ? std::wstring_view(L"the file ends early.") : what);
        return BedRead::Damaged;
    };
    if (!file_scan::Int(scan, bed.classesAsRead) || !file_scan::Int(scan, bed.layers))
        return damaged(L"the numbers of size classes and bed layers must be integers.");
    // Tested before the rest of the header is read, so a file with 2 layers gives this result
    // whatever follows. Negative counts end here too.
    if (bed.layers < kMinBedLayers)
        return BedRead::TooFewLayers;
    if (!file_scan::Double(scan, bed.minThickness))
        return damaged(L"the minimum layer thickness is not a number.");
    if (!file_scan::Int(scan, bed.samples))
        return damaged(L"the number of samples must be an integer.");
    // These limits come before any product or resize below, so that no negative or huge count
    // reaches them.
    if (bed.classesAsRead < 0 || bed.classesAsRead > kMaxSizeClasses || bed.layers > kMaxBedLayers || bed.samples < 0)
        return damaged(L"a count of the header is out of range.");
    // A file that declares 0 classes must still carry one fraction on each sample line.
    bed.classes = bed.classesAsRead == 0 ? 1 : bed.classesAsRead;
    const long long nodeCount = static_cast<long long>(active.size());
    // Every value takes at least a character and a separator.
    const long long values = static_cast<long long>(bed.samples) * (2 + bed.classes) +
                             nodeCount * (5 + 3LL * bed.layers + 3);
    // Example: 2 samples of 1 class and 100 nodes of 3 layers need 2 * 3 + 100 * (5 + 9 + 3) =
    // 1706 values, so a text under 3410 characters is refused. The sums are in long long because
    // the sample count has no upper limit of its own.
    if (values > static_cast<long long>(text.size()) / 2 + 1)
        return damaged(L"the file is too short for the counts of its header.");

    bed.sampleLines.resize(static_cast<std::size_t>(bed.samples));
    for (BedSampleLine& sample : bed.sampleLines) {
        int number = 0;
        if (!file_scan::Int(scan, number) || !file_scan::Double(scan, sample.porosity))
            return damaged(L"a sample line must begin with its number and porosity.");
        sample.fractions.resize(static_cast<std::size_t>(bed.classes));
        for (double& f : sample.fractions)
            if (!file_scan::Double(scan, f))
                return damaged(L"a size-class fraction is not a number.");
    }
    const std::size_t L = static_cast<std::size_t>(bed.layers);
    bed.nodes.resize(active.size());
    bed.layerThickness.resize(active.size() * L);
    bed.layerSample.resize(active.size() * L);
    // Node lines are matched by order alone: the k-th one belongs to active[k]. The j, i and layer
    // numbers are read to move past them and are not stored.
    for (std::size_t k = 0; k < active.size(); ++k) {
        NodeBed& node = bed.nodes[k];
        int j = 0, i = 0;
        if (!file_scan::Int(scan, j) || !file_scan::Int(scan, i) || !ReadTruncated(scan, node.erodibility) ||
            !file_scan::Double(scan, node.maxErosion) || !file_scan::Double(scan, node.maxDeposition))
            return damaged(L"a node line holds j, i, erodibility and the two thickness limits.");
        for (std::size_t l = 0; l < L; ++l) {
            int number = 0;
            if (!file_scan::Int(scan, number) || !file_scan::Double(scan, bed.layerThickness[k * L + l]) ||
                !file_scan::Double(scan, bed.layerSample[k * L + l]))
                return damaged(L"a layer line holds its number, thickness and sample.");
        }
    }
    // The bed-rock lines follow after all nodes and their layers, one per node in the same order,
    // hence a second pass.
    for (NodeBed& node : bed.nodes) {
        int j = 0, i = 0;
        if (!file_scan::Int(scan, j) || !file_scan::Int(scan, i) || !ReadTruncated(scan, node.rock))
            return damaged(L"a bed-rock line holds j, i and the bed-rock erodibility.");
    }
    return BedRead::Ok;
}

// LoadBedFile writes through the raw value pointers and gathers each field's extremes in a span on
// the way; this hands them over as both the data and the display range.
void ApplyRange(const ValueSpan& span, CWHScalarField* field)
{
    field->SetDataRange(span.minimum, span.maximum);
    field->SetDisplayRange(span.minimum, span.maximum);
}

}

// Runs the same parser as LoadBedFile but changes no field or record. A file with fewer than 3
// layers also returns true, with `error` left as it was.
bool CheckBedFile(const std::wstring& path, const std::vector<int>& active, std::wstring& error)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text)) {
        error = L"The file cannot be read.";
        return false;
    }
    BedFile bed;
    return ParseBedFile(text, active, bed, error) != BedRead::Damaged;
}

// Parses everything into a local BedFile first, so a file that fails leaves fields, counts and
// records alone. After that come the question about the record, the counts, the fields, the
// record's samples, and last the node values with their ranges.
void CFFOrva2d_eem::LoadBedFile(const std::wstring& path)
{
    CGlobalData* g = g_pGlobalData;
    if (!g || !m_mesh || !m_fieldSet)
        return;
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text)) {
        orva::ShowMessage(L"Fail to load .bed file !", L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
        return;
    }
    const std::vector<int> active = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    BedFile bed;
    std::wstring error;
    switch (ParseBedFile(text, active, bed, error)) {
    case BedRead::TooFewLayers:
        orva::ShowMessage(L"Num of bed layers less than 3 !", L"ORVA_GUI-Error", orva::MessageIcon::Warning);
        return;
    case BedRead::Damaged:
        orva::ShowMessage(L"Fail to load .bed file !\n" + error, L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
        return;
    case BedRead::Ok:
        break;
    }
    // Swapping with an empty string gives the memory back before the fields are made; clear()
    // would be free to keep it.
    std::string().swap(text);

    bool updateRecord = m_parameters != nullptr;
    if (m_parameters) {
        m_parameters->ReadSedimentParameters();
        // A record count of 0 means nothing to compare and never conflicts. A record with 3
        // classes against a file with 2 asks the user; a record with 0 does not.
        const bool conflict = (m_parameters->m_sizeClassCount > 0 && m_parameters->m_sizeClassCount != bed.classesAsRead) ||
                              (m_parameters->m_bedSampleCount > 0 && m_parameters->m_bedSampleCount != bed.samples);
        // Answering Yes only keeps the file's samples out of the parameter record. The counts and
        // fields below are still taken from the file.
        if (conflict &&
            orva::ShowMessage(L"The sediment information contained in this bed file is NOT compatible with the sediment "
                              L"parameter files! \nDo you want to ignore the sediment information in this bed file?",
                              L"ORVA-GUI-Question", orva::MessageIcon::Question,
                              orva::MessageButtons::YesNo) == orva::kAnswerYes)
            updateRecord = false;
    }

    const int C = bed.classes;
    const int L = bed.layers;
    const int S = bed.samples;
    // Slots run as L thicknesses, L samples, then C compositions; the remaining 4 C stay null
    // here. With C = 2 and L = 3 there are 16: 0-2, 3-5, 6-7, and 8-15 null.
    m_sedimentFieldSlots.assign(static_cast<std::size_t>(5 * C + 2 * L), nullptr);
    m_sizeClassCount = C;
    m_bedLayerCount = L;
    m_bedHeaderCount = S;
    m_bedHeaderValue = bed.minThickness;
    g->m_sizeClassCount = C;
    g->m_bedLayerCount = L;
    g->m_bedSampleCount = S;

    CWHFieldSet& fields = *m_fieldSet;
    CWHScalarField* erodibility = fields.AddScalarField(display_name::kBedErodibility, 3, m_ni, m_nj, 1);
    CWHScalarField* rock = fields.AddScalarField(display_name::kBedRockErodibility, 55, m_ni, m_nj, 1);
    CWHScalarField* deposition = fields.AddScalarField(display_name::kMaximumDepositionThickness, 4, m_ni, m_nj, 1);
    CWHScalarField* erosion = fields.AddScalarField(display_name::kMaximumErosionThickness, 5, m_ni, m_nj, 1);
    // An earlier load may have left these with another number of components, so they are removed
    // and made anew with L or C of them.
    fields.RemoveVectorField(display_name::kLayerThickness);
    fields.RemoveVectorField(display_name::kLayerSample);
    fields.RemoveVectorField(display_name::kInitialBedComposition);
    CWHVectorField* thickness = fields.AddVectorField(display_name::kLayerThickness, 0, L, m_ni, m_nj, 1);
    CWHVectorField* sample = fields.AddVectorField(display_name::kLayerSample, 1, L, m_ni, m_nj, 1);
    CWHVectorField* composition = fields.AddVectorField(display_name::kInitialBedComposition, 2, C, m_ni, m_nj, 1);
    // Only ever grown, so entries already present survive. Slots 3, 4 and 5 agree with the numbers
    // given to AddScalarField above.
    if (m_fieldSlots.size() < static_cast<std::size_t>(kResultFieldSlotCount))
        m_fieldSlots.resize(kResultFieldSlotCount, nullptr);
    m_fieldSlots[3] = erodibility;
    m_fieldSlots[4] = deposition;
    m_fieldSlots[5] = erosion;
    if (!thickness || !sample || !composition)
        return;

    if (updateRecord) {
        // The record takes no more samples than it has room for: a file with 12 against room for
        // 10 stores the first 10, and the record's count becomes 10.
        const int kept = std::min<int>(S, static_cast<int>(m_parameters->m_bedSamples.size()));
        m_parameters->m_bedSampleCount = kept;
        for (int s = 0; s < kept; ++s) {
            COrva2d_BedSample& record = m_parameters->m_bedSamples[static_cast<std::size_t>(s)];
            const BedSampleLine& line = bed.sampleLines[static_cast<std::size_t>(s)];
            record.SetClassCount(C);
            // Porosity sits behind the C fractions, at index C; AppendBedSampleLines likewise
            // looks for it at the sample's class count.
            record.SetValue(C, line.porosity);
            for (int c = 0; c < C; ++c)
                record.SetValue(c, line.fractions[static_cast<std::size_t>(c)]);
        }
    }

    for (int l = 0; l < L; ++l) {
        m_sedimentFieldSlots[static_cast<std::size_t>(l)] = thickness->GetComponentAt(l);
        m_sedimentFieldSlots[static_cast<std::size_t>(L + l)] = sample->GetComponentAt(l);
    }
    for (int c = 0; c < C; ++c)
        m_sedimentFieldSlots[static_cast<std::size_t>(2 * L + c)] = composition->GetComponentAt(c);
    auto name = [&](CWHVectorField* vector, const wchar_t* prefix) {
        for (int k = 0; k < vector->GetComponentCount(); ++k) {
            vector->GetComponentAt(k)->SetName(prefix + std::to_wstring(k + 1));
            vector->GetComponentAt(k)->SetLabel(m_meshName);
        }
    };
    name(thickness, L"Layer ");
    name(sample, L"Layer ");
    name(composition, L"Class ");

    // Every node gets the first sample's fractions as its bed composition.
    std::vector<double> firstFractions(static_cast<std::size_t>(C), 0.0);
    // Without samples the composition stays 0 for each class. Otherwise the parser has sized this
    // vector to C, which the loop over classes below relies on.
    if (S > 0)
        firstFractions = bed.sampleLines[0].fractions;

    // Spans 0 to 2 are erodibility, deposition and erosion, then L thicknesses, L samples and C
    // compositions. With L = 3 and C = 2 that makes 11: 3-5, 6-8 and 9-10. The ApplyRange calls
    // below must keep this order.
    std::vector<ValueSpan> spans(static_cast<std::size_t>(3 + 2 * L + C));
    double* e = erodibility->GetValues();
    double* d = deposition->GetValues();
    // `r` is erosion, not rock; the rock field is filled separately at the end.
    double* r = erosion->GetValues();
    const std::size_t layers = static_cast<std::size_t>(L);
    // k counts through the parsed arrays while n is the mesh node they belong to. Nodes outside
    // the active list are not written here and do not enter the ranges.
    for (std::size_t k = 0; k < active.size(); ++k) {
        const int n = active[k];
        const NodeBed& node = bed.nodes[k];
        e[n] = node.erodibility;
        d[n] = node.maxDeposition;
        r[n] = node.maxErosion;
        spans[0].Add(e[n]);
        spans[1].Add(d[n]);
        spans[2].Add(r[n]);
        for (std::size_t l = 0; l < layers; ++l) {
            const double t = bed.layerThickness[k * layers + l];
            const double s = bed.layerSample[k * layers + l];
            thickness->GetComponentAt(static_cast<int>(l))->GetValues()[n] = t;
            sample->GetComponentAt(static_cast<int>(l))->GetValues()[n] = s;
            spans[3 + l].Add(t);
            spans[3 + layers + l].Add(s);
        }
        for (int c = 0; c < C; ++c) {
            const double f = firstFractions[static_cast<std::size_t>(c)];
            composition->GetComponentAt(c)->GetValues()[n] = f;
            spans[3 + 2 * layers + static_cast<std::size_t>(c)].Add(f);
        }
    }
    ApplyRange(spans[0], erodibility);
    ApplyRange(spans[1], deposition);
    ApplyRange(spans[2], erosion);
    for (int l = 0; l < L; ++l) {
        ApplyRange(spans[3 + static_cast<std::size_t>(l)], thickness->GetComponentAt(l));
        ApplyRange(spans[3 + layers + static_cast<std::size_t>(l)], sample->GetComponentAt(l));
    }
    for (int c = 0; c < C; ++c)
        ApplyRange(spans[3 + 2 * layers + static_cast<std::size_t>(c)], composition->GetComponentAt(c));
    // Rock goes through SetValue and has no span, so no ApplyRange call belongs to it.
    for (std::size_t k = 0; k < active.size(); ++k)
        rock->SetValue(active[k], bed.nodes[k].rock);
}

// Returns 1 once the file is written, 0 when something needed is absent or the write fails. The
// text is built whole in memory first. The manager's current mesh and field set become those of
// `meshName` and stay so afterwards.
int CFFOrva2d_eem::SaveBedFile(const std::wstring& path, const std::wstring& meshName)
{
    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!dataSet || !m_parameters)
        return 0;
    CWHStructuredMesh* mesh = dataSet->GetStructuredMesh(meshName);
    CWHFieldSet* fields = dataSet->GetFieldSet(meshName);
    if (!mesh || !fields)
        return 0;
    m_mesh = mesh;
    m_fieldSet = fields;

    const CFFOrva2d_parameters& record = *m_parameters;
    // The header must declare what is really written: a record with 0 classes and 2 layers is
    // saved as 1 class and 3 layers, and the sample count is cut to the samples the record holds.
    const int C = record.m_sizeClassCount == 0 ? 1 : record.m_sizeClassCount;
    const int L = std::max(record.m_bedLayerCount, kMinBedLayers);
    const int S = std::clamp(record.m_bedSampleCount, 0, static_cast<int>(record.m_bedSamples.size()));
    m_sizeClassCount = C;
    m_bedLayerCount = L;
    m_bedHeaderCount = S;
    m_bedHeaderValue = record.m_minLayerThickness;

    CWHScalarField* erodibility = fields->GetScalarField(display_name::kBedErodibility);
    CWHScalarField* erosion = fields->GetScalarField(display_name::kMaximumErosionThickness);
    CWHScalarField* deposition = fields->GetScalarField(display_name::kMaximumDepositionThickness);
    CWHScalarField* rock = fields->GetScalarField(display_name::kBedRockErodibility);
    CWHVectorField* thickness = fields->GetVectorField(display_name::kLayerThickness);
    CWHVectorField* sample = fields->GetVectorField(display_name::kLayerSample);
    // The composition field is not required, because the fractions are written from the record's
    // samples.
    if (!erodibility || !erosion || !deposition || !rock || !thickness || !sample)
        return 0;

    // The grid size comes from the manager, so it must already be that of the mesh named in the
    // call; the node numbers and the j, i columns depend on it.
    const int ni = m_ni;
    const int nj = m_nj;
    std::string out;
    orva::AppendInt(out, C);
    out += '\t';
    orva::AppendInt(out, L);
    out += '\n';
    orva::AppendFixed(out, record.m_minLayerThickness, 8);
    out += '\n';
    orva::AppendInt(out, S);
    out += '\n';

    CProgressBar progress(L"Saving Bed Properties...", nj, 1);
    AppendBedSampleLines(out, record, C, S);

    // Layers the fields do not hold (the record's count was raised since) get the
    // default bed: the minimum thickness of the defaults and sample 1.
    auto component = [](CWHVectorField* vector, int l, int n, double fallback) {
        const CWHScalarField* c = vector->GetComponentAt(l);
        return c && n < c->GetValueCount() ? c->GetValue(n) : fallback;
    };
    const std::vector<int> active = ActiveNodeIndices(*mesh, ni, nj);
    // Splits a node number into the file's j and i, both counted from 1. With ni = 5, node 7 is
    // written as j = 2, i = 3.
    auto appendNodeIndices = [&](int n) {
        orva::AppendInt(out, n / ni + 1);
        out += '\t';
        orva::AppendInt(out, n % ni + 1);
        out += '\t';
    };
    // Carries on from row to row, so each active node is written once. This needs the list in
    // rising order: with ni = 5, the pass for j = 1 takes the nodes up to 9. Going by rows lets
    // the progress bar advance once for each of its nj steps, even where a row has no active node.
    std::size_t next = 0;
    for (int j = 0; j < nj; ++j) {
        for (; next < active.size() && active[next] < (j + 1) * ni; ++next) {
            const int n = active[next];
            appendNodeIndices(n);
            // The field holds doubles while the column is an integer one, so the fraction is
            // dropped.
            orva::AppendInt(out, Truncated(erodibility->GetValue(n)));
            out += '\t';
            orva::AppendFixed(out, erosion->GetValue(n), 8);
            out += '\t';
            orva::AppendFixed(out, deposition->GetValue(n), 8);
            out += '\n';
            for (int l = 0; l < L; ++l) {
                orva::AppendInt(out, l + 1);
                out += '\t';
                orva::AppendFixed(out, component(thickness, l, n, 0.05), 8);
                out += '\t';
                orva::AppendFixed(out, component(sample, l, n, 1.0), 8);
                out += '\n';
            }
        }
        progress.StepIt();
    }
    // A second pass over the same list, because the parser expects the bed-rock lines together
    // after the last layer line.
    for (int n : active) {
        appendNodeIndices(n);
        orva::AppendInt(out, Truncated(rock->GetValue(n)));
        out += '\n';
    }
    if (std::string reason; !orva::WriteFileAtomically(orva::Narrow(path), out, nullptr, &reason)) {
        orva::ShowMessage(
            orva::WriteFailureText(L"The \".bed\" file may be write protected or used by other application.", path, reason),
            L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
        return 0;
    }
    return 1;
}

// Writes each sample's number, porosity and exactly `sizeClassCount` fractions, whatever the
// sample itself holds. At most as many samples are written as the record has, so the caller's
// header count must be limited in the same way.
void AppendBedSampleLines(std::string& out, const CFFOrva2d_parameters& record, int sizeClassCount, int sampleCount)
{
    const int S = std::clamp(sampleCount, 0, static_cast<int>(record.m_bedSamples.size()));
    for (int s = 0; s < S; ++s) {
        const COrva2d_BedSample& bedSample = record.m_bedSamples[static_cast<std::size_t>(s)];
        // The sample's own class count may differ from the one asked for. Its porosity lies at
        // this index, so looking at `sizeClassCount` instead could pick up another entry.
        const int held = bedSample.m_classCount;
        auto value = [&](int i, double fallback) {
            // An index beyond the stored values gives the fallback, such as 0.4 for a missing
            // porosity.
            return i >= 0 && static_cast<std::size_t>(i) < bedSample.m_values.size() ? bedSample.m_values[static_cast<std::size_t>(i)]
                                                                                     : fallback;
        };
        orva::AppendInt(out, s + 1);
        out += '\t';
        orva::AppendFixed(out, value(held, 0.4), 8);
        out += '\t';
        // A record without size classes still declares one, wholly of that class.
        for (int c = 0; c < sizeClassCount; ++c) {
            // The test c < held also stops the porosity behind the fractions from being written as
            // one. Fractions 0.3 and 0.7 asked for 3 classes give 0.3, 0.7, 0; a sample without
            // classes gives 1, then zeros.
            orva::AppendFixed(out, c < held ? value(c, 0.0) : (held == 0 && c == 0 ? 1.0 : 0.0), 8);
            out += '\t';
        }
        out += '\n';
    }
}

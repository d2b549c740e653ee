// The coastal maxima: the parser of "_MAXVars.dat" and CFFOrva2d_eem::LoadCoastMaxResults,
// which stores blocks 3, 5, 6, 7, 9 and 10 and the two components of the maximum wave
// height (block 6 along the direction of block 8) in fields 61 to 68.
#include "results_flow/coast_maxima_file.h"

#include <cmath>
#include <cstddef>

#include "datastore/case_data.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/file_scan.h"
#include "datastore/global_data.h"
#include "datastore/parse_progress_bar.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "results_sediment/constituent_support.h"

namespace {

namespace dn = display_name;

// The most blocks a file can hold, five plain, three for waves and two for bed changes. With both
// flags zero only 5 of the 10 steps are taken.
constexpr int kBlockSteps = 10;

// One row ties a field's name to its slot, to the block that fills it and to the header flag it
// depends on. Rows with block 0 are skipped by the copying loop and computed from blocks 6 and 8
// instead.
struct MaxField {
    int slot;
    const wchar_t* name;
    int block;  // the block stored, 0 for a component of the wave direction
    enum Needs { Always, Waves, BedChanges } needs;
};

constexpr MaxField kFields[] = {
    {61, dn::kMaxWaterSurface, 3, MaxField::Always},
    {62, dn::kMaxWaterDepth, 5, MaxField::Always},
    {63, dn::kMaxSignificantWaveHeight, 6, MaxField::Waves},
    {64, dn::kMaxSignificantWavePeriod, 7, MaxField::Waves},
    {65, dn::kXMaxSignificantWaveHeight, 0, MaxField::Waves},
    {66, dn::kMaxDeposition, 9, MaxField::BedChanges},
    {67, dn::kMaxErosion, 10, MaxField::BedChanges},
    {68, dn::kYMaxSignificantWaveHeight, 0, MaxField::Waves},
};

bool Wanted(const MaxField& f, const CoastMaxima& m)
{
    return f.needs == MaxField::Always || (f.needs == MaxField::Waves && m.hasWaves != 0) ||
           (f.needs == MaxField::BedChanges && m.hasBedChanges != 0);
}

}

// Lists the block numbers in the order they stand in the file, any nonzero flag counting as set.
// Flags 0 and 1 give 1 to 5, then 9 and 10, seven blocks in all.
std::vector<int> CoastMaximaBlocks(int hasWaves, int hasBedChanges)
{
    std::vector<int> blocks = {1, 2, 3, 4, 5};
    if (hasWaves)
        blocks.insert(blocks.end(), {6, 7, 8});
    if (hasBedChanges)
        blocks.insert(blocks.end(), {9, 10});
    return blocks;
}

// Reads the three header values, then every block the flags call for, one value per node. On
// false, `error` holds the reason and `maxima` may be partly filled, so the caller must not use
// it.
bool ParseCoastMaxima(std::string_view text, std::size_t nodeCount, CoastMaxima& maxima, std::wstring& error,
                      const ParseProgress& progress)
{
    orva::TokenScanner scan(text);
    if (!file_scan::Int(scan, maxima.hasWaves) || !file_scan::Int(scan, maxima.hasBedChanges) ||
        !file_scan::Double(scan, maxima.time)) {
        error = file_scan::AtLine(scan, L"the header needs the wave flag, the bed-change flag and the time.");
        return false;
    }
    const std::vector<int> blocks = CoastMaximaBlocks(maxima.hasWaves, maxima.hasBedChanges);
    // Every value takes at least a character and a separator.
    if (nodeCount * blocks.size() > text.size() / 2 + 1) {
        error = L"The file holds fewer than the " +
                orva::CountText(static_cast<long long>(blocks.size()), L"block", L"blocks") + L" of " +
                orva::CountText(static_cast<long long>(nodeCount), L"value", L"values") + L" its flags call for.";
        return false;
    }
    progress.Begin(kBlockSteps);
    // Blocks follow one another without a number of their own, so 1, 2 and 4 must be read too,
    // though no field stores them; skipping one would shift all later values.
    for (int b : blocks) {
        std::vector<double>& values = maxima.blocks[b];
        values.assign(nodeCount, 0.0);
        for (double& v : values)
            if (!file_scan::Double(scan, v)) {
                error = file_scan::AtLine(scan, scan.AtEnd() ? L"the file ends inside block " + std::to_wstring(b) + L"."
                                                             : L"block " + std::to_wstring(b) + L" holds a value that is no number.");
                return false;
            }
        progress.Step();
    }
    return true;
}

// Parses the whole file before touching the flags or fields, so a refused file leaves the results
// already loaded as they were.
bool CFFOrva2d_eem::LoadCoastMaxResults(const std::wstring& path)
{
    if (!constituent::HasMesh(*this))
        return false;
    std::string text;
    CoastMaxima maxima;
    // Stands when the read itself fails, since the parser, which sets its own text, is then not
    // run.
    std::wstring error = L"The file cannot be read.";
    const std::size_t nodes = static_cast<std::size_t>(m_ni) * static_cast<std::size_t>(m_nj);
    {
        CParseProgressBar bar(L"Loading Coast Max Results...");
        if (!orva::ReadWholeFile(orva::Narrow(path), text) || !ParseCoastMaxima(text, nodes, maxima, error, bar.Progress())) {
            constituent::Report(L"Invalid coast max results file " + path + L"\n" + error);
            return false;
        }
    }
    if (g_pGlobalData) {
        g_pGlobalData->m_coastMaxHasWaves = maxima.hasWaves;
        g_pGlobalData->m_coastMaxHasSediment = maxima.hasBedChanges;
    }

    CWHFieldSet& set = *m_fieldSet;
    // The water surface is wanted whatever the flags, so it stands for the whole group: when it is
    // missing or sized for another mesh, all eight fields are dropped and made anew.
    CWHScalarField* probe = set.GetScalarField(dn::kMaxWaterSurface);
    if (!probe || probe->GetI() != m_ni || probe->GetJ() != m_nj)
        for (const MaxField& f : kFields)
            set.RemoveScalarField(f.name);
    // Fields the flags call for that are missing are added, also beside kept ones.
    for (const MaxField& f : kFields)
        if (Wanted(f, maxima) && !set.GetScalarField(f.name))
            set.AddScalarField(f.name, f.slot, m_ni, m_nj, 1);
    if (m_fieldSlots.size() < static_cast<std::size_t>(kResultFieldSlotCount))
        m_fieldSlots.resize(kResultFieldSlotCount, nullptr);
    for (const MaxField& f : kFields) {
        CWHScalarField* field = set.GetScalarField(f.name);
        // Null is stored for an absent field too, so no slot keeps a pointer to one removed above.
        m_fieldSlots[static_cast<std::size_t>(f.slot)] = field;
        if (field)
            field->SetTime(maxima.time);
    }

    const CWHMeshNode* meshNodes = m_mesh->GetNodes();
    const int inactive = m_mesh->GetInactiveCode();
    // Writes a value at every node but takes the ranges from active nodes alone, so values at
    // inactive ones don't stretch the scale. With no active node the ranges aren't set here.
    auto store = [&](CWHScalarField* field, auto valueOf) {
        if (!field)
            return;
        constituent::Spans span(1, false);
        for (std::size_t n = 0; n < nodes; ++n) {
            const double v = valueOf(n);
            field->SetValue(static_cast<int>(n), v);
            if (meshNodes[n].m_type != inactive)
                span.Widen(0, v);
        }
        if (!span.Empty(0)) {
            field->SetDataRange(span.minimum[0], span.maximum[0]);
            field->SetDisplayRange(span.minimum[0], span.maximum[0]);
        }
    };
    for (const MaxField& f : kFields)
        if (f.block != 0 && Wanted(f, maxima))
            store(m_fieldSlots[static_cast<std::size_t>(f.slot)],
                  [&](std::size_t n) { return maxima.blocks[f.block][n]; });
    if (maxima.hasWaves) {
        const std::vector<double>& height = maxima.blocks[6];
        const std::vector<double>& direction = maxima.blocks[8];
        // The direction goes to the cosine and sine unconverted, hence in radians: height 2 at
        // direction 0 gives 2 in slot 65 and 0 in slot 68.
        store(m_fieldSlots[65], [&](std::size_t n) { return height[n] * std::cos(direction[n]); });
        store(m_fieldSlots[68], [&](std::size_t n) { return height[n] * std::sin(direction[n]); });
    }
    return true;
}

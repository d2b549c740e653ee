/*
 * Edits the cohesive bed samples through two cell grids, one with a row per sample and one with a
 * row per bed layer of the chosen sample. The values live in the record's series set: a series
 * runs over the samples, and a vector has one component per class, per layer, or per class and
 * layer. FillGrids copies series to cells and the two grid store methods copy them back. The layer
 * grid shows one sample at a time, so its cells must be stored before another sample is chosen or
 * the series grow.
 */
#include "parameters/cohesive_sample_page.h"

#include <algorithm>

#include "datastore/field_set.h"
#include "datastore/vector_field.h"
#include "parameters/parameter_record.h"
#include "parameters/series_columns.h"
#include "platform/number_format.h"
#include "platform/seams.h"

namespace {

constexpr const wchar_t* kCaption = L"ORVA_GUI-Error";
const wchar_t* const kScalarNames[] = {L"NSUR", L"CRITIC_DEP", L"SUS_CON"};
// The order must match the enum below and the component counts listed in AddSample, since all
// three are used with the same index.
const wchar_t* const kVectorNames[] = {L"SUS_FRACTION",  L"DRY_DENSITY",   L"SHEAR_STRENGTH",
                                       L"LAY_AGE",       L"LAY_THICKNESS", L"BED_FRACTION"};
// The four from kDryDensity to kLayerThickness must stay adjacent and in this order: the layer
// grid reaches them as kDryDensity + c for its value columns.
enum { kSuspendedFraction, kDryDensity, kShearStrength, kLayerAge, kLayerThickness, kBedFraction };
constexpr int kSampleHeaderRows = 2, kLayerColumns = 4;

double ValueOf(const CWHScalarField* series, int i)
{
    return series ? parameter_io::SeriesValue(*series, i) : 0.0;
}

// A missing vector or component reads as 0, so the grids can be filled before any series exists.
double ComponentOf(CWHVectorField* vector, int c, int i)
{
    return vector ? ValueOf(vector->GetComponentAt(c), i) : 0.0;
}

void SetComponent(CWHVectorField* vector, int c, int i, double v)
{
    // Without the vector or the component the value is dropped; only AddSample creates series.
    if (CWHScalarField* component = vector ? vector->GetComponentAt(c) : nullptr)
        parameter_io::SetSeriesValue(*component, i, v);
}

// Keeps the first values and gives the new ones `fill`.
void Lengthen(CWHScalarField& series, int length, double fill)
{
    // The values are copied out first because the series is set up anew below. Going from length 2
    // to 3 keeps two values and gives the third `fill`.
    std::vector<double> values;
    for (int i = 0; i < std::min(length, parameter_io::SeriesLength(series)); ++i)
        values.push_back(parameter_io::SeriesValue(series, i));
    // Name and id are passed back in unchanged, so later lookups by name still find the series.
    series.SetupSeries(series.Name(), series.GetId(), length);
    for (int i = 0; i < length; ++i)
        parameter_io::SetSeriesValue(series, i, i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : fill);
}

std::string Text(double value)
{
    return orva::FormatDefault(value);
}

}

CDLGCohesiveSampleModel::SampleSeries CDLGCohesiveSampleModel::Lookup() const
{
    // All pointers stay null without a record or a series set; callers then show zeros and store
    // nothing.
    SampleSeries found;
    if (!m_record || !m_record->m_cohesiveSeries)
        return found;
    CWHFieldSet& set = *m_record->m_cohesiveSeries;
    for (int s = 0; s < 3; ++s)
        found.scalars[s] = parameter_io::FindSeries(set, kScalarNames[s]);
    for (int v = 0; v < 6; ++v)
        found.vectors[v] = set.GetVectorField(kVectorNames[v]);
    return found;
}

void CDLGCohesiveSampleModel::Init(orva::IDialogControls& controls)
{
    if (m_record) {
        // A negative count in the record is taken as 0, so the grid sizes and loops below never
        // see one.
        m_classCount = std::max(m_record->m_cohesiveClassCount, 0);
        m_layerCount = std::max(m_record->m_cohesiveLayerCount, 0);
        if (m_classCount == 0)
            orva::ShowMessage(L"Please define size classes first !", kCaption, orva::MessageIcon::Warning);
        if (m_layerCount == 0)
            orva::ShowMessage(L"Please set number of bed layers !", kCaption, orva::MessageIcon::Warning);
        m_sampleCount = std::max(m_record->m_cohesiveSampleCount, 0);
    }
    m_chosen = 0;
    // Names and cells are built from the counts and the chosen sample, so both steps come after
    // those are set.
    NameSamples();
    FillGrids();
    Load(controls);
}

void CDLGCohesiveSampleModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kLayerCount, m_layerCount);
}

void CDLGCohesiveSampleModel::NameSamples()
{
    m_sampleNames.clear();
    for (int s = 1; s <= m_sampleCount; ++s)
        m_sampleNames.push_back(L"Sample-" + std::to_wstring(s));
}

void CDLGCohesiveSampleModel::FillGrids()
{
    const int n = m_classCount, L = m_layerCount;
    const SampleSeries series = Lookup();
    CWHScalarField* diameters =
        m_record && m_record->m_cohesiveSeries ? parameter_io::FindSeries(*m_record->m_cohesiveSeries, L"CS_SGP") : nullptr;

    // Five samples need 7 rows and get the minimum of 100; 150 samples get 152.
    const int rows = std::max(kMinimumRows, m_sampleCount + kSampleHeaderRows);
    m_sampleCells.SetSize(0, 0);
    // Column 0 is the label, 1 to 3 the scalar series, and from 4 on one suspended fraction per
    // class. StoreSampleGrid relies on the same offsets.
    m_sampleCells.SetSize(rows, n + 4);
    m_sampleCells.SetFixed(kSampleHeaderRows, 1);
    const char* sampleHeads[] = {"Sample", "1st Layer No.", "Cri.Shear.Depo", "Ini.Tol.Sus.Con"};
    for (int c = 0; c < 4; ++c)
        m_sampleCells.SetText(0, c, sampleHeads[c]);
    m_sampleCells.SetText(1, 2, "N/m^2");
    m_sampleCells.SetText(1, 3, "mg/l");
    for (int k = 0; k < n; ++k) {
        m_sampleCells.SetText(0, k + 4, "Class-" + std::to_string(k + 1));
        m_sampleCells.SetText(1, k + 4, Text(ValueOf(diameters, k)));
    }
    // Spare rows are numbered too: row 2 reads 1, whether or not that sample exists.
    for (int r = kSampleHeaderRows; r < rows; ++r)
        m_sampleCells.SetText(r, 0, orva::FormatInt(r - 1));
    for (int s = 0; s < m_sampleCount; ++s) {
        for (int c = 0; c < 3; ++c)
            m_sampleCells.SetText(s + 2, c + 1, Text(ValueOf(series.scalars[c], s)));
        for (int k = 0; k < n; ++k)
            m_sampleCells.SetText(s + 2, k + 4, Text(ComponentOf(series.vectors[kSuspendedFraction], k, s)));
    }

    m_layerCells.SetSize(0, 0);
    // Here the class columns begin at 5, after the label and the four layer values; StoreLayerGrid
    // reads them back from the same places.
    m_layerCells.SetSize(L + 2, n + 5);
    m_layerCells.SetFixed(2, 1);
    const char* layerHeads[] = {"Layer", "Dry Density", "Shear.Stren", "Layer Age", "Layer Thickness"};
    const char* layerUnits[] = {"", "kg/m^3", "N/m^2", "Day", "m"};
    for (int c = 0; c < 5; ++c) {
        m_layerCells.SetText(0, c, layerHeads[c]);
        m_layerCells.SetText(1, c, layerUnits[c]);
    }
    for (int k = 0; k < n; ++k) {
        m_layerCells.SetText(0, k + 5, "Class-" + std::to_string(k + 1));
        m_layerCells.SetText(1, k + 5, Text(ValueOf(diameters, k)));
    }
    const int s = m_chosen;
    for (int l = 0; l < L; ++l) {
        m_layerCells.SetText(l + 2, 0, orva::FormatInt(l + 1));
        // With no sample to show, the layer rows keep their number and their values stay empty.
        if (s >= m_sampleCount)
            continue;
        for (int c = 0; c < kLayerColumns; ++c)
            m_layerCells.SetText(l + 2, c + 1, Text(ComponentOf(series.vectors[kDryDensity + c], l, s)));
        // Bed fractions are laid out layer by layer. With n = 3, class index 2 of layer index 1 is
        // component 2 + 1 * 3 = 5.
        for (int k = 0; k < n; ++k)
            m_layerCells.SetText(l + 2, k + 5, Text(ComponentOf(series.vectors[kBedFraction], k + l * n, s)));
    }
}

void CDLGCohesiveSampleModel::StoreSampleGrid()
{
    // Only rows of existing samples are read back, so text in the spare rows is not stored.
    const SampleSeries series = Lookup();
    for (int s = 0; s < m_sampleCount; ++s) {
        for (int c = 0; c < 3; ++c)
            if (series.scalars[c])
                parameter_io::SetSeriesValue(*series.scalars[c], s, m_sampleCells.Number(s + 2, c + 1));
        for (int k = 0; k < m_classCount; ++k)
            SetComponent(series.vectors[kSuspendedFraction], k, s, m_sampleCells.Number(s + 2, k + 4));
    }
}

void CDLGCohesiveSampleModel::StoreLayerGrid()
{
    // Without samples m_chosen is 0, which equals the count, so nothing is written.
    if (m_chosen < 0 || m_chosen >= m_sampleCount)
        return;
    const SampleSeries series = Lookup();
    for (int l = 0; l < m_layerCount; ++l) {
        for (int c = 0; c < kLayerColumns; ++c)
            SetComponent(series.vectors[kDryDensity + c], l, m_chosen, m_layerCells.Number(l + 2, c + 1));
        for (int k = 0; k < m_classCount; ++k)
            SetComponent(series.vectors[kBedFraction], k + l * m_classCount, m_chosen,
                         m_layerCells.Number(l + 2, k + 5));
    }
}

bool CDLGCohesiveSampleModel::AddSample()
{
    // Classes are also needed because the equal share below divides by their number.
    if (!m_record || m_classCount <= 0 || m_layerCount <= 0)
        return false;
    // What the grids show is kept before the series grow.
    StoreSampleGrid();
    StoreLayerGrid();
    // The count grows only after storing, as the store loops run up to it and the new sample has
    // no cells or values yet.
    ++m_sampleCount;
    if (!m_record->m_cohesiveSeries)
        m_record->m_cohesiveSeries = std::make_unique<CWHFieldSet>();
    CWHFieldSet& set = *m_record->m_cohesiveSeries;
    // New fractions start equal and add up to one: four classes get 0.25 each, in suspension and
    // in every bed layer.
    const double share = 1.0 / m_classCount;
    for (const wchar_t* name : kScalarNames) {
        CWHScalarField* series = parameter_io::FindSeries(set, name);
        // A missing series starts at length 0, so Lengthen then gives every sample the fill value,
        // not just the new one.
        if (!series)
            series = parameter_io::RecreateSeries(set, name, 0);
        if (series)
            Lengthen(*series, m_sampleCount, 0.0);
    }
    // In the order of kVectorNames. Three classes and two layers give 3, 2, 2, 2, 2 and 6
    // components.
    const int components[] = {m_classCount, m_layerCount, m_layerCount, m_layerCount, m_layerCount,
                              m_classCount * m_layerCount};
    for (int v = 0; v < 6; ++v) {
        CWHVectorField* vector = set.GetVectorField(kVectorNames[v]);
        if (!vector)
            vector = set.AddVectorSeries(kVectorNames[v], set.GetVectorCount(), components[v], 0);
        const double fill = v == kSuspendedFraction || v == kBedFraction ? share : 0.0;
        for (int c = 0; vector && c < vector->GetComponentCount(); ++c)
            Lengthen(*vector->GetComponentAt(c), m_sampleCount, fill);
    }
    // The view returns to the first sample. This must follow StoreLayerGrid, which writes to the
    // sample chosen until now.
    m_chosen = 0;
    NameSamples();
    FillGrids();
    return true;
}

void CDLGCohesiveSampleModel::ChooseSample(int sample)
{
    if (sample < 0 || sample >= m_sampleCount)
        return;
    // The layer cells still belong to the previous sample, so they are stored before m_chosen
    // moves; FillGrids then overwrites them.
    StoreLayerGrid();
    StoreSampleGrid();
    m_chosen = sample;
    FillGrids();
}

bool CDLGCohesiveSampleModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kAddSample:
        return AddSample();
    case kSampleList:
        // An index outside the samples, such as -1, is ignored there. The choice itself is not
        // reported as an edit.
        ChooseSample(controls.GetState(kSampleList));
        return false;
    case kReset:
        // The page's samples go; the record follows when the page is stored.
        m_sampleCount = 0;
        m_chosen = 0;
        NameSamples();
        FillGrids();
        return true;
    case kLayerCount:
        return true;
    default:
        return false;
    }
}

int CDLGCohesiveSampleModel::StoreParameters()
{
    if (!m_record)
        return 1;
    // The count reaches the record only here, whereas AddSample and ChooseSample already write
    // cell values into the record's series.
    m_record->m_cohesiveSampleCount = m_sampleCount;
    StoreSampleGrid();
    StoreLayerGrid();
    return 1;
}

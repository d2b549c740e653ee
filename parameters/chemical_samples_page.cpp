/*
 * Edits the chemical bed and water samples of the parameter record in one grid that is rebuilt for
 * the kind being shown. The grid is filled from the record, and a store reads the cells back by
 * the same index rule. The sample counts are kept on the page until a store, but adding a sample
 * sizes its slot in the record at once. Since the grid holds one kind at a time, its cells have to
 * be stored before the kind changes.
 */
#include "parameters/chemical_samples_page.h"

#include <algorithm>
#include <string>

#include "datastore/bed_sample.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/seams.h"

namespace {

using M = CDLGCHIniModel;
constexpr int kValuesPerLayer = 4;
const char* const kValueNames[kValuesPerLayer] = {"Thickness(m)", "Con.(mg/l)", "Porosity", "Background Con. (mg/l)"};
// Cell texts of an added layer, in the order of kValueNames: 0.05 m thick, porosity 0.4 and no
// concentration.
const char* const kNewLayer[kValuesPerLayer] = {"0.05", "0", "0.4", "0"};
constexpr int kMaxSamples = CFFOrva2d_parameters::kBedSampleTableSize;

std::string CellText(double value)
{
    return orva::FormatDefault(value);
}

// Cells that are no number, or a negative one, count as 0.
double CellValue(const CCellTable& cells, int row, int column)
{
    return std::max(0.0, cells.Number(row, column));
}

double SampleValue(const COrva2d_BedSample& sample, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < sample.m_values.size() ? sample.m_values[static_cast<std::size_t>(i)]
                                                                           : 0.0;
}

void ReportNoMemory()
{
    orva::ShowMessage(L"Out of memory.", L"ORVA_GUI", orva::MessageIcon::Warning);
}

}

void CDLGCHIniModel::Init(orva::IDialogControls& controls)
{
    if (!m_record)
        return;
    // The counts index the record's fixed sample tables, so they are held within 0 and the table
    // size.
    m_bedSamples = std::clamp(m_record->m_chemicalBedSampleCount, 0, kMaxSamples);
    m_waterSamples = std::clamp(m_record->m_chemicalWaterSampleCount, 0, kMaxSamples);
    m_kind = kBedKind;
    controls.SetState(kKind, m_kind);
    FillGrid();
    Load(controls);
}

int CDLGCHIniModel::LayersOf(int sample) const
{
    // The layer count belongs to each sample and comes from the record; m_layers is only the count
    // for the next sample added.
    return m_record ? m_record->m_chemicalBedLayerCounts[static_cast<std::size_t>(sample)] : 0;
}

// Grows only: each direction takes the larger of the present and the requested size. Added rows
// and columns have no titles yet, so the headers of the shown kind are written again.
bool CDLGCHIniModel::Fit(int rows, int columns)
{
    if (rows <= m_cells.Rows() && columns <= m_cells.Columns())
        return true;
    if (!m_cells.SetSize(std::max(rows, m_cells.Rows()), std::max(columns, m_cells.Columns()))) {
        ReportNoMemory();
        return false;
    }
    if (m_kind == kBedKind)
        WriteBedHeaders();
    else
        WriteWaterHeaders();
    return true;
}

void CDLGCHIniModel::WriteBedHeaders()
{
    m_cells.SetText(0, 0, "Layer");
    // Two header rows come first, so row 2 is layer 1.
    for (int r = 2; r < m_cells.Rows(); ++r)
        m_cells.SetText(r, 0, std::to_string(r - 1));
    for (int s = 0; kValuesPerLayer * s + 1 < m_cells.Columns(); ++s) {
        // Column 0 holds the layer numbers and each sample takes four columns, so the third sample
        // (s = 2) starts at column 9.
        const int first = kValuesPerLayer * s + 1;
        m_cells.SetText(0, first, "Sample-" + std::to_string(s + 1));
        for (int g = 0; g < kValuesPerLayer; ++g) {
            // Writing blanks also replaces the marks that Reset puts in these cells.
            if (g > 0)
                m_cells.SetText(0, first + g, "      ");
            m_cells.SetText(1, first + g, kValueNames[g]);
        }
    }
}

void CDLGCHIniModel::WriteWaterHeaders()
{
    m_cells.SetText(0, 0, "Sample");
    m_cells.SetText(0, 1, "Con. (mg/l)");
    for (int r = 1; r < m_cells.Rows(); ++r)
        m_cells.SetText(r, 0, std::to_string(r));
}

bool CDLGCHIniModel::FillGrid()
{
    if (!m_record)
        return false;
    // The new table replaces the shown one only after its size was granted, so a memory failure
    // leaves the present grid in place.
    CCellTable fresh;
    if (m_kind == kBedKind) {
        int layers = kShownLayers;
        for (int s = 0; s < m_bedSamples; ++s)
            layers = std::max(layers, LayersOf(s));
        if (!fresh.SetSize(2 + layers, 1 + kValuesPerLayer * std::max(kShownBedSamples, m_bedSamples))) {
            ReportNoMemory();
            return false;
        }
        fresh.SetFixed(2, 1);
        m_cells = std::move(fresh);
        WriteBedHeaders();
        for (int s = 0; s < m_bedSamples; ++s) {
            const int l = LayersOf(s);
            const COrva2d_BedSample& sample = m_record->m_chemicalBedSamples[static_cast<std::size_t>(s)];
            for (int n = 0; n < l; ++n) {
                // Values are stored property by property, not layer by layer. With l = 3, the
                // porosity (g = 2) of the second layer (n = 1) is value 2 * 3 + 1 = 7; for the
                // first sample it goes to row 3, column 3.
                for (int g = 0; g < kValuesPerLayer; ++g)
                    m_cells.SetText(n + 2, kValuesPerLayer * s + 1 + g, CellText(SampleValue(sample, g * l + n)));
            }
        }
    } else {
        // One row more than samples, for the header: 499 samples fit the usual 500 rows, 500 need
        // 501.
        if (!fresh.SetSize(std::max(kShownWaterRows, m_waterSamples + 1), 2)) {
            ReportNoMemory();
            return false;
        }
        fresh.SetFixed(1, 1);
        m_cells = std::move(fresh);
        WriteWaterHeaders();
        for (int j = 0; j < m_waterSamples; ++j)
            m_cells.SetText(j + 1, 1, CellText(SampleValue(m_record->m_chemicalWaterSamples[static_cast<std::size_t>(j)], 0)));
    }
    return true;
}

void CDLGCHIniModel::AddSample(orva::IDialogControls& controls)
{
    // Fetch brings in the typed layer count, limited to 1 to 18 by Exchange, before it sizes a
    // sample; when it fails nothing is added.
    if (!m_record || !Fetch(controls))
        return;
    int& count = m_kind == kBedKind ? m_bedSamples : m_waterSamples;
    if (count >= kMaxSamples) {
        orva::ShowMessage(kTooManySamples, L"ORVA_GUI-Error", orva::MessageIcon::Warning);
        return;
    }
    const auto k = static_cast<std::size_t>(count);
    if (m_kind == kWaterKind) {
        if (!Fit(count + 2, 2))
            return;
        m_record->m_chemicalWaterSamples[k].SetClassCount(1);
        m_record->m_chemicalWaterValueCounts[k] = 1;
        ++count;
        // The count is already raised, and row 0 is the header, so it is the row of the new
        // sample.
        m_cells.SetText(count, 1, "0");
        return;
    }
    const int first = kValuesPerLayer * count + 1;
    // Comes before the record is touched, so a failure adds no sample. A 21st sample starts at
    // column 81 and needs 85 columns, where the usual grid has 81.
    if (!Fit(2 + m_layers, first + kValuesPerLayer))
        return;
    m_record->m_chemicalBedSamples[k].SetClassCount(kValuesPerLayer * m_layers);
    m_record->m_chemicalBedLayerCounts[k] = m_layers;
    ++count;
    for (int n = 0; n < m_layers; ++n) {
        for (int g = 0; g < kValuesPerLayer; ++g)
            m_cells.SetText(n + 2, first + g, kNewLayer[g]);
    }
}

// Clears the shown kind only. The record's count stays until the next store, and the cells are
// emptied before the page's count drops to 0 because the loops run on it.
void CDLGCHIniModel::Reset()
{
    if (m_kind == kBedKind) {
        WriteBedHeaders();
        // Reset marks every first-row value column, unlike a fresh fill.
        for (int s = 0; kValuesPerLayer * s + 1 < m_cells.Columns(); ++s) {
            for (int g = 1; g < kValuesPerLayer; ++g)
                m_cells.SetText(0, kValuesPerLayer * s + 1 + g, "      .");
        }
        for (int s = 0; s < m_bedSamples; ++s) {
            for (int n = 0; n < LayersOf(s); ++n) {
                for (int g = 0; g < kValuesPerLayer; ++g)
                    m_cells.SetText(n + 2, kValuesPerLayer * s + 1 + g, "");
            }
        }
        m_bedSamples = 0;
    } else {
        WriteWaterHeaders();
        for (int j = 0; j < m_waterSamples; ++j)
            m_cells.SetText(j + 1, 1, "");
        m_waterSamples = 0;
    }
}

int CDLGCHIniModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    r.m_chemicalBedSampleCount = m_bedSamples;
    r.m_chemicalWaterSampleCount = m_waterSamples;
    // The region tools offer these sample numbers.
    if (g_pGlobalData) {
        g_pGlobalData->m_chemicalBedSampleCount = m_bedSamples;
        g_pGlobalData->m_chemicalWaterSampleCount = m_waterSamples;
    }
    // Both counts are stored above, but cell values only for the shown kind; the other kind's were
    // stored when the page switched away from it.
    if (m_kind == kWaterKind) {
        for (int j = 0; j < m_waterSamples; ++j)
            r.m_chemicalWaterSamples[static_cast<std::size_t>(j)].SetValue(0, CellValue(m_cells, j + 1, 1));
        return 1;
    }
    // Starts at 1, so the record's largest layer count is 1 even without bed samples.
    int largest = 1;
    for (int s = 0; s < m_bedSamples; ++s) {
        const int l = LayersOf(s);
        largest = std::max(largest, l);
        COrva2d_BedSample& sample = r.m_chemicalBedSamples[static_cast<std::size_t>(s)];
        for (int n = 0; n < l; ++n) {
            // The inverse of the index used in FillGrid; the two have to change together.
            for (int g = 0; g < kValuesPerLayer; ++g)
                sample.SetValue(g * l + n, CellValue(m_cells, n + 2, kValuesPerLayer * s + 1 + g));
        }
    }
    r.m_chemicalBedLayerCount = largest;
    return 1;
}

bool CDLGCHIniModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kKind: {
        const int selected = controls.GetState(kKind);
        if (selected != kBedKind && selected != kWaterKind)
            return false;
        // Must run while m_kind still names the kind in the grid; after the change, bed cells
        // would be read as water concentrations.
        StoreParameters();
        m_kind = selected;
        // Keeps a typed layer count across the switch. Its result is not used, so a bad entry does
        // not hold the switch back.
        Fetch(controls);
        FillGrid();
        return true;
    }
    case kAddSample:
        AddSample(controls);
        return false;
    case kReset:
        Reset();
        return false;
    case kSave:
        StoreParameters();
        return false;
    default:
        return false;
    }
}

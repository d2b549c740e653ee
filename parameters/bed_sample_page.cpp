/*
 * Edits bed samples in a text grid with one row per sample: its number, its porosity, then a
 * fraction for each size class. FillGrid builds the grid from the record, AddSample and Reset
 * change only the grid and m_sampleCount, and StoreParameters parses the cells back. The record
 * stays untouched until every sample has passed its check. Row sums such as r - 1 and
 * m_sampleCount + 1 count on kHeaderRows being 2.
 */
#include "parameters/bed_sample_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datastore/bed_sample.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"

namespace {

constexpr const wchar_t* kCaption = L"ORVA_GUI-Error";
constexpr double kNewPorosity = 0.4;

}

void CDLGBedSampleModel::Init(orva::IDialogControls&)
{
    if (m_record) {
        // A negative class count is treated as none. The grid is still built, with just the number
        // and porosity columns, while Enables switches both buttons off.
        m_classCount = std::max(m_record->m_sizeClassCount, 0);
        if (m_classCount == 0)
            orva::ShowMessage(L"Please define size classes first !", kCaption, orva::MessageIcon::Warning);
    }
    FillGrid();
}

void CDLGBedSampleModel::EnsureRows(int rows)
{
    // Grows the grid but does not shrink it, and numbers only the added rows; the max keeps the
    // numbering out of the heading rows.
    const int first = m_cells.Rows();
    if (rows <= first || !m_cells.SetSize(rows, m_classCount + 2))
        return;
    for (int r = std::max(first, kHeaderRows); r < rows; ++r)
        m_cells.SetText(r, 0, orva::FormatInt(r - 1));
}

void CDLGBedSampleModel::FillGrid()
{
    const int n = m_classCount;
    // The length of m_bedSamples is the capacity and m_bedSampleCount the part in use, so the
    // count is limited to what can be indexed.
    const int tableSize = m_record ? static_cast<int>(m_record->m_bedSamples.size()) : 0;
    m_sampleCount = m_record ? std::clamp(m_record->m_bedSampleCount, 0, tableSize) : 0;
    // Every sample of the record is shown, however many.
    const int rows = std::max(kMinimumRows, m_sampleCount + kHeaderRows);
    m_cells.SetSize(0, 0);
    if (!m_cells.SetSize(rows, n + 2))
        return;
    m_cells.SetFixed(kHeaderRows, 1);
    m_cells.SetText(0, 0, "Sample");
    m_cells.SetText(0, 1, "Porosity");
    for (int c = 2; c <= n + 1; ++c) {
        m_cells.SetText(0, c, "Size Class-" + std::to_string(c - 1));
        // A class without a diameter in the record gets a heading of 0 instead of a read past the
        // end of the list.
        const double diameter = m_record && static_cast<std::size_t>(c - 2) < m_record->m_sizeClassDiameters.size()
                                    ? m_record->m_sizeClassDiameters[static_cast<std::size_t>(c - 2)]
                                    : 0.0;
        m_cells.SetText(1, c, '(' + orva::FormatDefault(diameter) + ')');
    }
    for (int r = kHeaderRows; r < rows; ++r)
        m_cells.SetText(r, 0, orva::FormatInt(r - 1));
    for (int s = 0; s < m_sampleCount; ++s) {
        const COrva2d_BedSample& sample = m_record->m_bedSamples[static_cast<std::size_t>(s)];
        // Guards against a sample whose m_values is shorter than its m_classCount claims; missing
        // entries read as 0.
        const auto value = [&sample](int i) {
            return static_cast<std::size_t>(i) < sample.m_values.size() ? sample.m_values[static_cast<std::size_t>(i)]
                                                                         : 0.0;
        };
        // A sample made for another number of classes keeps its porosity and its first
        // fractions.
        m_cells.SetText(s + kHeaderRows, 1,
                        orva::FormatDefault(sample.m_values.empty() ? kNewPorosity : value(sample.m_classCount)));
        for (int c = 0; c < std::min(n, sample.m_classCount); ++c)
            m_cells.SetText(s + kHeaderRows, c + 2, orva::FormatDefault(value(c)));
    }
}

bool CDLGBedSampleModel::AddSample()
{
    // This also protects the division by m_classCount below.
    if (m_classCount <= 0)
        return false;
    const int capacity = m_record ? static_cast<int>(m_record->m_bedSamples.size()) : 0;
    if (m_sampleCount >= capacity) {
        orva::ShowMessage(L"At most " + orva::CountText(capacity, L"bed sample is", L"bed samples are") + L" allowed.", kCaption,
                          orva::MessageIcon::Warning);
        return false;
    }
    ++m_sampleCount;
    // The count is already raised, so the first sample goes to row 2, right under the headings,
    // and the grid needs at least 3 rows.
    const int row = m_sampleCount + 1;
    EnsureRows(row + 1);
    m_cells.SetText(row, 1, orva::FormatDefault(kNewPorosity));
    // Equal shares give a new sample a total of about 1, as the check in StoreParameters asks: 4
    // classes get 0.25 each.
    const std::string fraction = orva::FormatDefault(1.0 / m_classCount);
    for (int c = 2; c <= m_classCount + 1; ++c)
        m_cells.SetText(row, c, fraction);
    return true;
}

void CDLGBedSampleModel::Reset()
{
    // The old count sets the range, so the cells must be emptied before it drops to 0. Rows and
    // their numbers remain, and the record keeps its samples until the page is stored.
    for (int r = kHeaderRows; r < m_sampleCount + kHeaderRows; ++r)
        for (int c = 1; c <= m_classCount + 1; ++c)
            m_cells.SetText(r, c, "");
    m_sampleCount = 0;
}

bool CDLGBedSampleModel::OnControl(int id, orva::IDialogControls&)
{
    switch (id) {
    case kAddSample:
        return AddSample();
    case kReset:
        Reset();
        return true;
    default:
        return false;
    }
}

std::vector<std::pair<int, bool>> CDLGBedSampleModel::Enables() const
{
    return {{kReset, m_classCount > 0}, {kAddSample, m_classCount > 0}};
}

int CDLGBedSampleModel::StoreParameters()
{
    // Without size classes the page shows no fractions, so it has nothing to store.
    if (!m_record || m_classCount <= 0)
        return 1;
    const int n = m_classCount;
    // The samples are built in a local list, so a failed check can return 0 with the record
    // unchanged.
    std::vector<COrva2d_BedSample> samples(static_cast<std::size_t>(m_sampleCount));
    bool allValid = true;
    for (int s = 0; s < m_sampleCount; ++s) {
        COrva2d_BedSample& sample = samples[static_cast<std::size_t>(s)];
        sample.SetClassCount(n);
        const int row = s + kHeaderRows;
        for (int c = 2; c <= n + 1; ++c)
            sample.SetValue(c - 2, m_cells.Number(row, c));
        // The grid has porosity first, the sample has it last: column 1 goes to index n, and
        // columns 2 to n + 1 go to indexes 0 to n - 1.
        sample.SetValue(n, m_cells.Number(row, 1));
        if (!sample.IsValid()) {
            orva::ShowMessage(L"The sum of the fractions of Sample " + std::to_wstring(s + 1) + L" should be 1.",
                              kCaption, orva::MessageIcon::Warning);
            // The loop carries on after a bad sample, so each one is named in its own message.
            allValid = false;
        }
    }
    // Every sample is checked before any reaches the record.
    if (!allValid)
        return 0;
    // The index stays within the record's list because FillGrid and AddSample hold m_sampleCount
    // to its size. Entries past the new count keep their old values and are excluded by the count
    // alone.
    for (int s = 0; s < m_sampleCount; ++s)
        m_record->m_bedSamples[static_cast<std::size_t>(s)] = samples[static_cast<std::size_t>(s)];
    m_record->m_bedSampleCount = m_sampleCount;
    // The global copy of the count, where one exists, has to change together with the record's.
    if (g_pGlobalData)
        g_pGlobalData->m_bedSampleCount = m_sampleCount;
    return 1;
}

/*
 * Edits a list of grain diameters with a density for each, for either the non-cohesive or the
 * cohesive classes of the record. The texts and the densities are two parallel vectors: index k in
 * both is the same class, shown in list line k and grid row k + 1. Densities typed in the grid
 * reach the vector through TakeDensities(), so this has to run before classes move or the grid is
 * refilled. SetSheetMode() must come before Init(), since the mode selects which part of the
 * record is read and later written.
 */
#include "parameters/size_class_page.h"

#include <algorithm>

#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "parameters/series_columns.h"
#include "platform/number_format.h"
#include "platform/seams.h"

namespace {

constexpr double kDefaultDensity = 2650.0;
constexpr int kDefaultBedLayers = 3, kDefaultCohesiveLayers = 7;
constexpr const wchar_t* kClassSeries = L"CS_SGP";

// Eight decimals make the class's identity: sorting, the duplicate test and the stored diameter
// all use this text. 0.00025 becomes "0.00025000", and diameters that differ only beyond the
// eighth decimal are one class.
std::wstring ClassText(double diameter)
{
    return orva::Widen(orva::FormatFixed(diameter, 8));
}

// Turns a list text back into a number; text that does not parse gives 0.
double ClassDiameter(const std::wstring& text)
{
    double value = 0;
    return orva::ParseExchangeDouble(text, value) ? value : 0.0;
}

}

// Rebuilds the list from the record, dropping what an earlier call left. Text and density travel
// as pairs until they are sorted, then are split into the two vectors.
void CDLGSizeClassModel::Init(orva::IDialogControls& controls)
{
    m_classTexts.clear();
    m_densities.clear();
    std::vector<std::pair<std::wstring, double>> classes;
    if (m_record && !m_cohesive) {
        const CFFOrva2d_parameters& r = *m_record;
        // The stored count may exceed the diameters actually held, so it is limited to them; a
        // negative count gives an empty list.
        const int count = std::clamp(r.m_sizeClassCount, 0, static_cast<int>(r.m_sizeClassDiameters.size()));
        for (int k = 0; k < count; ++k) {
            // The density table has a fixed size, so classes past its end get 2650.
            const double density = k < CFFOrva2d_parameters::kDensityTableSize
                                       ? r.m_sizeClassDensities[static_cast<std::size_t>(k)]
                                       : kDefaultDensity;
            classes.emplace_back(ClassText(r.m_sizeClassDiameters[static_cast<std::size_t>(k)]), density);
        }
        if (g_pGlobalData)
            g_pGlobalData->m_sizeClassCount = r.m_sizeClassCount;
        // A layer count of 0 counts as not set and becomes 3 here, or 7 for cohesive sediment.
        m_bedLayers = r.m_bedLayerCount == 0 ? kDefaultBedLayers : r.m_bedLayerCount;
        m_minThickness = r.m_minLayerThickness;
    } else if (m_record && m_cohesive && m_record->m_cohesiveSeries) {
        const CFFOrva2d_parameters& r = *m_record;
        if (CWHScalarField* series = parameter_io::FindSeries(*r.m_cohesiveSeries, kClassSeries)) {
            // The cohesive series holds diameters alone, so each class starts with the default
            // density. The count is limited to the length of the series.
            const int count = std::clamp(r.m_cohesiveClassCount, 0, parameter_io::SeriesLength(*series));
            for (int k = 0; k < count; ++k)
                classes.emplace_back(ClassText(parameter_io::SeriesValue(*series, k)), kDefaultDensity);
        }
        m_bedLayers = r.m_cohesiveLayerCount == 0 ? kDefaultCohesiveLayers : r.m_cohesiveLayerCount;
    }
    // The list shows its texts sorted; each class keeps its density.
    std::stable_sort(classes.begin(), classes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [text, density] : classes) {
        m_classTexts.push_back(text);
        m_densities.push_back(density);
    }
    m_diameter = 0;
    FillGrid();
    Load(controls);
}

void CDLGSizeClassModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kBedLayers, m_bedLayers);
    dx.Double(kDiameter, m_diameter);
    dx.Double(kMinThickness, m_minThickness);
}

// Rebuilds the whole table: a header row, a fixed column of numbers and 30 density rows. Rows
// beyond the last class are not written here, so they rely on the reset to size 0 to be blank. If
// the table cannot be sized, it is left empty.
void CDLGSizeClassModel::FillGrid()
{
    m_cells.SetSize(0, 0);
    if (!m_cells.SetSize(kDensityRows + 1, 2))
        return;
    m_cells.SetFixed(1, 1);
    m_cells.SetText(0, 0, "Size");
    m_cells.SetText(0, 1, "Density (kg/m^3)");
    for (int k = 1; k <= kDensityRows; ++k)
        m_cells.SetText(k, 0, orva::FormatInt(k));
    const int rows = std::min(static_cast<int>(m_densities.size()), kDensityRows);
    for (int k = 1; k <= rows; ++k) {
        const double density = m_densities[static_cast<std::size_t>(k - 1)];
        // A density of 1 or less is shown as 2650. As TakeDensities() reads the cells back, such a
        // value is then replaced in the vector too.
        m_cells.SetText(k, 1, orva::FormatDefault(density <= 1.0 ? kDefaultDensity : density));
    }
}

// Grid row k + 1 belongs to class k only as long as the vectors have not changed since FillGrid().
// Call it before inserting or erasing. Classes beyond the 30 rows keep the density they have.
void CDLGSizeClassModel::TakeDensities()
{
    for (std::size_t k = 0; k < m_densities.size() && k < static_cast<std::size_t>(kDensityRows); ++k)
        m_densities[k] = m_cells.Number(static_cast<int>(k) + 1, 1);
}

void CDLGSizeClassModel::Insert(const std::wstring& text)
{
    const auto at = std::upper_bound(m_classTexts.begin(), m_classTexts.end(), text);
    // The index is worked out before the insertion, which invalidates the iterator, and then
    // places the density at the same spot. With 0.0001 and 0.0005 listed, 0.0002 goes to index 1
    // in both vectors.
    const auto position = at - m_classTexts.begin();
    m_classTexts.insert(at, text);
    m_densities.insert(m_densities.begin() + position, kDefaultDensity);
}

bool CDLGSizeClassModel::AddSizeClass(orva::IDialogControls& controls)
{
    // The selection is dropped first, as an insertion can shift the lines and leave the old index
    // on another class.
    controls.SetState(kList, -1);
    bool added = false;
    if (Fetch(controls) && m_diameter != 0) {
        const std::wstring text = ClassText(m_diameter);
        // The limit is tested before the duplicate check, so a full list gives the message for a
        // listed diameter too. This way out leaves the diameter box as typed.
        if (static_cast<int>(m_classTexts.size()) >= kMaxClasses) {
            orva::ShowMessage(L"At most 20 size classes are allowed.", L"ORVA_GUI-Add Size Class Error",
                              orva::MessageIcon::Warning);
            return false;
        }
        // A class already listed is dropped without a word.
        if (std::find(m_classTexts.begin(), m_classTexts.end(), text) == m_classTexts.end()) {
            // The order matters: save the typed densities under their old rows, shift the classes,
            // then redraw the grid.
            TakeDensities();
            Insert(text);
            FillGrid();
            added = true;
        }
    }
    m_diameter = 0;
    Load(controls);
    return added;
}

bool CDLGSizeClassModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kAdd:
        return AddSizeClass(controls);
    case kDelete: {
        const int selected = controls.GetState(kList);
        // Saves the typed densities while the rows still match the classes; FillGrid() below would
        // otherwise overwrite them. With nothing selected no class goes, but the diameter box is
        // still emptied.
        TakeDensities();
        if (selected >= 0 && selected < static_cast<int>(m_classTexts.size())) {
            m_classTexts.erase(m_classTexts.begin() + selected);
            m_densities.erase(m_densities.begin() + selected);
        }
        m_diameter = 0;
        FillGrid();
        // The boxes keep what is typed in them; only the diameter is emptied.
        controls.SetText(kDiameter, orva::ExchangeText(m_diameter));
        return true;
    }
    case kClearAll:
        // The typed densities need no saving here, as their classes go too.
        m_classTexts.clear();
        m_densities.clear();
        m_diameter = 0;
        FillGrid();
        controls.SetText(kDiameter, orva::ExchangeText(m_diameter));
        return true;
    case kList: {
        const int selected = controls.GetState(kList);
        if (selected >= 0 && selected < static_cast<int>(m_classTexts.size()))
            controls.SetText(kDiameter, orva::ExchangeText(ClassDiameter(m_classTexts[static_cast<std::size_t>(selected)])));
        return false;
    }
    case kDiameter:
        return true;
    default:
        return false;
    }
}

// Without a record there is nothing to write and the page counts as stored. Otherwise the classes
// are written in list order, so the record comes out sorted even if it was not before.
int CDLGSizeClassModel::StoreParameters()
{
    if (!m_record)
        return 1;
    CFFOrva2d_parameters& r = *m_record;
    TakeDensities();
    int count = static_cast<int>(m_classTexts.size());
    if (!m_cohesive) {
        r.m_bedLayerCount = m_bedLayers;
        r.m_minLayerThickness = m_minThickness;
        r.SetSizeClassCount(&count);
        for (int k = 0; k < count; ++k) {
            double diameter = ClassDiameter(m_classTexts[static_cast<std::size_t>(k)]);
            r.SetSizeClassDiameter(&k, &diameter);
        }
        if (g_pGlobalData)
            g_pGlobalData->m_sizeClassCount = count;
    } else {
        r.m_cohesiveLayerCount = m_bedLayers;
        r.m_cohesiveClassCount = count;
        // A new case has no cohesive series yet; the classes are made to the list's count.
        if (!r.m_cohesiveSeries)
            r.m_cohesiveSeries = std::make_unique<CWHFieldSet>();
        CWHFieldSet& set = *r.m_cohesiveSeries;
        CWHScalarField* old = parameter_io::FindSeries(set, kClassSeries);
        // An existing series is made anew under its old id, so it keeps its place in the set. The
        // old pointer is not used after this call.
        CWHScalarField* series = old ? parameter_io::RecreateSeries(set, kClassSeries, old->GetId(), count)
                                     : parameter_io::RecreateSeries(set, kClassSeries, count);
        // The test of series skips the loop when no series could be made.
        for (int k = 0; series && k < count; ++k)
            parameter_io::SetSeriesValue(*series, k, ClassDiameter(m_classTexts[static_cast<std::size_t>(k)]));
    }
    // Densities past the end of the record's table are not written; Init() gives those classes
    // 2650 the next time.
    for (int k = 0; k < static_cast<int>(m_densities.size()) && k < CFFOrva2d_parameters::kDensityTableSize; ++k) {
        double density = m_densities[static_cast<std::size_t>(k)];
        r.SetSizeClassDensity(&k, &density);
    }
    return 1;
}

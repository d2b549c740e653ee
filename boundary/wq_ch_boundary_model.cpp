/*
 * Prepares the time and load series behind the page and keeps the row counts in step with them.
 * Initialise builds the list of simulated constituents that the selection, the texts and the
 * water-quality edit index into. Both edit methods find or add the companion string, then share
 * Edit, which creates missing series, runs the editor and takes over its row count. The series
 * belong to the case data and are edited in place.
 */
#include "boundary/wq_ch_boundary_model.h"

#include <algorithm>

#include "boundary/companion_strings.h"
#include "boundary/constituent_boundary_files.h"
#include "datastore/case_data.h"
#include "datastore/spread_sheet_model.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "parameters/parameter_record.h"
#include "parameters/water_quality_constituents.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"

void WqChBoundaryModel::Initialise()
{
    m_parameters = m_eem ? m_eem->m_parameters.get() : nullptr;
    m_constituents.clear();
    if (m_parameters)
        for (int k = 0; k < kWaterQualityConstituentCount; ++k)
            if (m_parameters->m_wqConstituentState[static_cast<std::size_t>(k)] == 1)
                m_constituents.push_back(k);
    // Position 0 is selected when the list has entries, -1 when it is empty; the water-quality
    // count keeps its default until a selection change or an edit.
    m_selection = m_constituents.empty() ? -1 : 0;
    // Companion adds the chemical string when it is missing, so merely opening the page can extend
    // that set.
    if (CWHBndNodeString* chemical = Companion(kChemicalStringSet))
        if (CWHScalarField* time = chemical->m_series ? chemical->m_series->GetScalarFieldById(0) : nullptr)
            m_chOrdinates = time->GetValueCount();
}

void WqChBoundaryModel::Exchange(orva::DataExchange& dx)
{
    dx.Choice(kConstituentCombo, m_selection);
    dx.Int(kWqOrdinatesBox, m_wqOrdinates, 0, kMaxOrdinates);
    dx.Int(kChOrdinatesBox, m_chOrdinates, 0, kMaxOrdinates);
}

std::vector<std::wstring> WqChBoundaryModel::ConstituentTexts() const
{
    std::vector<std::wstring> texts;
    for (int k : m_constituents)
        texts.emplace_back(kWaterQualityDisplayNames[k]);
    return texts;
}

int WqChBoundaryModel::ConstituentAt(int position) const
{
    // With constituents 2 and 5 simulated, position 1 gives 5, while positions -1 and 2 give 0. A
    // 0 can therefore also mean "no entry"; callers that care must check the position themselves.
    return position >= 0 && position < static_cast<int>(m_constituents.size())
               ? m_constituents[static_cast<std::size_t>(position)]
               : 0;
}

void WqChBoundaryModel::SelectConstituent(int position)
{
    m_selection = position;
    if (!m_eem || !m_eem->m_wqStrings || !m_string)
        return;
    const int k = ConstituentAt(position);
    // Looks the string up directly instead of through Companion, so that browsing the list adds
    // nothing to the case.
    CWHBndNodeString* wq = m_eem->m_wqStrings->GetStringByIndices(m_string->m_i1, m_string->m_j1, m_string->m_i2,
                                                                   m_string->m_j2);
    // Constituent k keeps its times under id 2k and its loads under 2k + 1, so k = 3 uses 6 and 7.
    // Without a time series the count of the previous selection stays.
    if (CWHScalarField* time = wq && wq->m_series ? wq->m_series->GetScalarFieldById(2 * k) : nullptr)
        m_wqOrdinates = time->GetValueCount();
}

CWHBndNodeString* WqChBoundaryModel::Companion(const wchar_t* setName) const
{
    if (!m_eem || !m_string)
        return nullptr;
    // Compares the pointers, not the text: callers must pass the set-name constant itself, as any
    // other pointer selects the chemical set.
    CWHBndNodeStringSet* set = setName == kWaterQualityStringSet ? m_eem->m_wqStrings : m_eem->m_chStrings;
    if (!set)
        return nullptr;
    return FindOrAddCompanionString(*set, m_string->m_i1, m_string->m_j1, m_string->m_i2, m_string->m_j2);
}

bool WqChBoundaryModel::EditWaterQualitySeries(const Editor& editor)
{
    // Outside the list k falls back to 0, which keeps the ids and the length index in range; the
    // caption is then left blank.
    const int k = ConstituentAt(m_selection);
    const std::wstring caption = m_selection >= 0 && m_selection < static_cast<int>(m_constituents.size())
                                     ? std::wstring(kWaterQualityDisplayNames[k])
                                     : std::wstring();
    CWHBndNodeString* companion = Companion(kWaterQualityStringSet);
    if (!companion || !m_eem)
        return false;
    // The ids and the length array count from 0, but the series names are asked for with k + 1.
    return Edit(companion, 2 * k, WaterQualityTimeSeriesName(k + 1), 2 * k + 1, WaterQualityLoadSeriesName(k + 1),
                m_wqOrdinates, caption, m_eem->m_wqSeriesLength[static_cast<std::size_t>(k)], editor);
}

bool WqChBoundaryModel::EditChemicalSeries(const Editor& editor)
{
    CWHBndNodeString* companion = Companion(kChemicalStringSet);
    if (!companion || !m_eem)
        return false;
    return Edit(companion, 0, kChemicalTimeSeries, 1, kChemicalLoadSeries, m_chOrdinates, L"Chemical (mg/l)",
                m_eem->m_chSeriesLength, editor);
}

bool WqChBoundaryModel::Edit(CWHBndNodeString* companion, int timeId, const std::wstring& timeName, int loadId,
                             const std::wstring& loadName, int& ordinates, const std::wstring& caption, int& longest,
                             const Editor& editor)
{
    if (!companion->m_series)
        return false;
    CWHFieldSet& series = *companion->m_series;
    // The box is typed by the user: held to what the editor takes.
    int n = std::clamp(ordinates, 0, kMaxOrdinates);
    // An existing time series overrides the typed count; the box only sizes a new one.
    if (CWHScalarField* time = series.GetScalarFieldById(timeId)) {
        n = time->GetValueCount();
    } else if (CWHScalarField* made = series.AddScalarSeries(timeName, timeId, n)) {
        // Times are in seconds, one hour apart: three rows get 0, 3600 and 7200.
        for (int i = 0; i < n; ++i)
            made->SetValue(i, i * 3600.0);
    }
    // An existing load series has the last word on the row count; a missing one gets the length
    // settled for the times.
    if (CWHScalarField* load = series.GetScalarFieldById(loadId))
        n = load->GetValueCount();
    else
        series.AddScalarSeries(loadName, loadId, n);

    EditRequest request;
    request.series = &series;
    request.timeId = timeId;
    request.loadId = loadId;
    request.rows = n;
    request.caption = caption;
    int rows = n;
    // On cancel the box and the longest length stay as they were, but series created above remain
    // in the set.
    if (!editor || !editor(request, rows))
        return false;
    ordinates = rows;
    // The case's longest length only grows: from 40, an edit to 25 rows leaves 40 and one to 60
    // gives 60.
    longest = std::max(longest, rows);
    return true;
}

bool WqChBoundaryModel::RunSpreadSheet(const EditRequest& request, int& rows)
{
    if (!request.series)
        return false;
    CSpreadSheetModel editor(request.rows, 2, request.caption, request.xLabel, request.yLabel,
                             request.series->GetScalarFieldById(request.timeId),
                             request.series->GetScalarFieldById(request.loadId), nullptr);
    // The caller's row count is touched only after OK.
    if (orva::RunDialog(editor) != orva::kDialogOk)
        return false;
    rows = editor.Ordinates();
    return true;
}

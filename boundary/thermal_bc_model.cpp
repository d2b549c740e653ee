/*
 * Edits an inlet's temperature series through its thermal companion string. Initialise swaps the
 * inlet for that companion and sets m_bound, and the editing and storing methods do nothing until
 * it has. Profiles come in from the string's stored file name or from an import, go into the
 * string's series and then to the series sheet. Series edits land directly in the string, while
 * the factor and profile path wait in members until StoreValues copies them over.
 */
#include "boundary/thermal_bc_model.h"

#include <fstream>

#include "boundary/boundary_files.h"
#include "boundary/companion_strings.h"
#include "boundary/series_import.h"
#include "boundary/thermal_boundary_file.h"
#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/scalar_field.h"
#include "parameters/series_sheet_model.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"

void CThermalBCModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kFactorBox, m_interpolationFactor, 0.0, 1.0);
    dx.Text(kProfileBox, m_profileFile);
}

void CThermalBCModel::RaiseSeriesLength(int n)
{
    // Only grows the case-wide length, so a shorter profile on this string cannot cut off a longer
    // one elsewhere.
    if (m_caseData && n > m_caseData->m_thSeriesLength)
        m_caseData->m_thSeriesLength = n;
}

void CThermalBCModel::Initialise()
{
    if (!m_string || !m_caseData || !m_caseData->m_thBoundaryStrings)
        return;
    CWHBndNodeString* thermal = FindOrAddCompanionString(*m_caseData->m_thBoundaryStrings, m_string->m_i1,
                                                         m_string->m_j1, m_string->m_i2, m_string->m_j2);
    if (!thermal)
        return;
    // From here on m_string is the companion; the inlet pointer is no longer held.
    m_string = thermal;
    m_bound = true;
    // A negative stored factor is shown as 0, because the box takes 0 to 1.
    m_interpolationFactor = m_string->m_value < 0 ? 0.0 : m_string->m_value;
    m_profileFile = m_string->GetWaterLevelFile();
    if (!m_profileFile.empty() && orva::IsRegularFile(orva::Narrow(m_profileFile)))
        LoadAndEditProfile(m_profileFile);
    else
        OnViewEditProfile();
}

int CThermalBCModel::StoreValues()
{
    // While unbound, m_string is still the inlet, and storing would overwrite the inlet's own
    // value and file.
    if (!m_bound)
        return 1;
    m_string->SetOutletSeriesFile(m_profileFile);
    m_string->SetValue(m_interpolationFactor);
    return 1;
}

void CThermalBCModel::LoadAndEditProfile(const std::wstring& path)
{
    if (!m_bound || !m_string->m_series)
        return;
    const int n = LoadTemperatureProfile(path, *m_string->m_series);
    if (n < 0)
        return;
    RaiseSeriesLength(n);
    if (n == 0)
        return;
    CSeriesSheetModel sheet(kSheetKind, n, L"Temperature Profile", m_string->m_series.get());
    if (orva::RunDialog(sheet) != orva::kDialogOk)
        return;
    // The sheet may have changed the number of rows, so the count is read again from the time
    // series instead of reusing n.
    if (const CWHScalarField* time = m_string->m_series->GetScalarFieldById(0))
        RaiseSeriesLength(time->GetValueCount());
    RewriteTemperatureProfile(path, orva::Widen(boundary::FoldersOf(*m_caseData).caseFolder), *m_string->m_series);
}

bool CThermalBCModel::OnImportProfile()
{
    if (!m_caseData)
        return false;
    const boundary::SeriesImport import = boundary::ImportSeriesFileKeepingName(
        boundary::FoldersOf(*m_caseData),
        boundary::OpenSeriesRequest(L"Open a Temperature Hydrograph File",
                                    L"Temperature Hydrograph Files (*.thg)|*.thg||", L"thg"),
        SeriesFileKind::TemperatureProfile);
    if (import.outcome != boundary::ImportOutcome::Taken)
        return false;
    m_profileFile = orva::Widen(import.copyPath);
    LoadAndEditProfile(m_profileFile);
    return true;
}

void CThermalBCModel::OnViewEditProfile()
{
    if (!m_bound || !m_string->m_series)
        return;
    CWHScalarField* time = m_string->m_series->GetScalarFieldById(0);
    const int n = time ? time->GetValueCount() : 0;
    if (n <= 0)
        return;
    CSeriesSheetModel sheet(kSheetKind, n, L"Temperature Profile", m_string->m_series.get());
    if (orva::RunDialog(sheet) != orva::kDialogOk)
        return;
    if (CWHScalarField* edited = m_string->m_series->GetScalarFieldById(0))
        RaiseSeriesLength(edited->GetValueCount());
}

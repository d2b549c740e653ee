/*
 * Holds the state of the coast page between the string and the controls. Initialise copies the
 * string's condition into the members, Exchange moves the members to and from the boxes, and
 * StoreValues puts them back into the string. The two option handlers change the members and
 * control states, and the string's own condition waits for StoreValues.
 */
#include "boundary/coast_bc_model.h"

#include "boundary/boundary_files.h"
#include "boundary/series_import.h"
#include "boundary/series_viewers.h"
#include "datastore/case_data.h"
#include "datastore/node_string.h"
#include "platform/data_exchange.h"
#include "platform/number_format.h"

void CCoastBCModel::Exchange(orva::DataExchange& dx)
{
    dx.Text(kSeriesBox, m_seriesFile);
    // -99999 is the files' "not given": the box shows it empty.
    dx.OptionalDouble(kElevationBox, m_waterLevel, CWHBndNodeString::kNotGiven);
}

void CCoastBCModel::Select(int id)
{
    m_states.Check(kWaterSurfaceElevation, id == kWaterSurfaceElevation);
    m_states.Check(kTimeSeries, id == kTimeSeries);
}

void CCoastBCModel::Initialise()
{
    if (!m_bndString)
        return;
    m_bndString->SetKind(3);
    m_flowType = m_bndString->m_flowType;
    // Any flow type other than 0 is shown as a time series, and the number itself is kept in
    // m_flowType, so storing without a change gives it back.
    if (m_flowType != 0) {
        Select(kTimeSeries);
        m_seriesFile = m_bndString->GetWaterLevelFile();
        if (m_eem) {
            const std::string path = boundary::SeriesFilePath(boundary::FoldersOf(*m_eem), m_seriesFile);
            if (!path.empty())
                ShowStageHydrograph(orva::Widen(path));
        }
    } else {
        Select(kWaterSurfaceElevation);
    }
    m_waterLevel = m_bndString->m_value;
}

int CCoastBCModel::StoreValues()
{
    // Without a string there is nothing to store, and 1 is still returned because the sheet takes
    // 0 as a refusal.
    if (!m_bndString)
        return 1;
    m_bndString->SetFlowType(m_flowType);
    m_bndString->SetOutletSeriesFile(m_seriesFile);
    m_bndString->SetValue(m_waterLevel);
    return 1;
}

bool CCoastBCModel::OnWaterSurfaceElevation()
{
    m_flowType = 0;
    Select(kWaterSurfaceElevation);
    return false;
}

bool CCoastBCModel::OnTimeSeries()
{
    bool taken = false;
    if (m_bndString && m_eem) {
        // The arguments go i1, i2, j1, j2, unlike the i1, j1, i2, j2 order of the range functions.
        const std::wstring name = boundary::SeriesCopyName(m_bndString->m_i1, m_bndString->m_i2, m_bndString->m_j1,
                                                           m_bndString->m_j2, 3) +
                                  L".shg";
        const boundary::SeriesImport import = boundary::ImportSeriesFile(
            boundary::FoldersOf(*m_eem),
            boundary::OpenSeriesRequest(L"Open a Stage Hydrograph File", L"Stage Hydrograph Files (*.shg)|*.shg||",
                                        L"shg"),
            SeriesFileKind::StageHydrograph, name);
        if (import.outcome == boundary::ImportOutcome::Taken) {
            taken = true;
            m_seriesFile = import.name;
            ShowStageHydrograph(orva::Widen(import.copyPath));
        }
    }
    // These steps run even when no file was taken: the page still switches to time series, but the
    // elevation box stays usable and the earlier file name is kept.
    m_states.Enable(kElevationBox, !taken);
    m_flowType = 1;
    Select(kTimeSeries);
    return taken;
}

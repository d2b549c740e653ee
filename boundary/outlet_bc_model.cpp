/*
 * Holds the outlet condition of one boundary string while it is edited in a dialog. Initialise
 * copies the string into the members and sets the controls to match, Exchange moves the members to
 * and from the boxes, and the handlers change members and control states. StoreValues then writes
 * the members back to the string. The flow type ties these steps together: 1 is a water surface
 * level, 2 an open boundary, 3 a rating curve and 4 a stage hydrograph.
 */
#include "boundary/outlet_bc_model.h"

#include "boundary/boundary_files.h"
#include "boundary/series_import.h"
#include "boundary/series_viewers.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "platform/data_exchange.h"
#include "platform/number_format.h"

void COutletBCModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kAngleBox, m_flowAngle);
    // -99999 is the files' "not given": the box shows it empty, as the inlet's discharge.
    dx.OptionalDouble(kWaterLevelBox, m_waterLevel, CWHBndNodeString::kNotGiven);
    dx.Text(kRatingCurveBox, m_ratingCurveFile);
    dx.Text(kStageHydrographBox, m_stageHydrographFile);
    dx.Text(kSuspendedBox, m_suspendedLoadFile);
    dx.Text(kBedLoadBox, m_bedLoadFile);
}

// Goes through all four flow choices, so that checking one also clears the one chosen before.
void COutletBCModel::SelectFlow(int id)
{
    for (int choice : {kOpenBoundary, kWaterSurfaceLevel, kRatingCurve, kStageHydrograph})
        m_states.Check(choice, choice == id);
}

namespace {

// The stored name as a file to show: a bare name in the case folder; nothing when it leads
// nowhere.
std::wstring StoredPath(CFFOrva2d_eem* manager, const std::wstring& name)
{
    // Without a manager there is no case folder to resolve the name in. The callers take an empty
    // path as a sign to show no viewer.
    if (!manager)
        return {};
    return orva::Widen(boundary::SeriesFilePath(boundary::FoldersOf(*manager), name));
}

}

void COutletBCModel::Initialise()
{
    // These controls start enabled, and the cases below switch off what the flow type does not
    // use. Without a string they stay that way.
    for (int id : {kOpenBoundary, kWaterSurfaceLevel, kRatingCurve, kStageHydrograph, kAngleBox, kDeleteFlow})
        m_states.Enable(id);
    if (!m_bndString)
        return;
    // The kind is written to the string at once, whereas the edited values wait for StoreValues.
    m_bndString->SetKind(2);
    m_flowAngle = m_bndString->m_angle;
    m_flowType = m_bndString->m_flowType;
    m_bedLoadFile = m_bndString->GetBedLoadFile();
    m_suspendedLoadFile = m_bndString->GetSuspendedLoadFile();
    m_sedimentType = m_bndString->m_sedimentType;
    // Any non-zero option becomes 1, the form that OnTidalEffects toggles.
    m_tidalEffects = m_bndString->m_option != 0 ? 1 : 0;
    m_states.Check(kTidalEffects, m_tidalEffects != 0);
    // The check mark is shown for every flow type, but only the stage hydrograph case below lets
    // the user change it.
    m_states.Disable(kTidalEffects);
    switch (m_flowType) {
    case 2:
        for (int id : {kWaterLevelBox, kRatingCurveBox, kStageHydrographBox})
            m_states.Disable(id);
        SelectFlow(kOpenBoundary);
        break;
    case 1:
        m_states.Enable(kWaterLevelBox);
        m_states.Disable(kRatingCurveBox);
        m_states.Disable(kStageHydrographBox);
        SelectFlow(kWaterSurfaceLevel);
        break;
    case 3: {
        m_states.Disable(kWaterLevelBox);
        m_states.Disable(kStageHydrographBox);
        m_states.Enable(kRatingCurveBox);
        SelectFlow(kRatingCurve);
        // Flow types 3 and 4 read the same file name of the string; the type decides which member
        // and which viewer it belongs to.
        m_ratingCurveFile = m_bndString->GetWaterLevelFile();
        if (const std::wstring path = StoredPath(m_eem, m_ratingCurveFile); !path.empty())
            ShowRatingCurve(path);
        break;
    }
    case 4: {
        m_states.Disable(kWaterLevelBox);
        m_states.Disable(kRatingCurveBox);
        m_states.Enable(kStageHydrographBox);
        SelectFlow(kStageHydrograph);
        m_states.Enable(kTidalEffects);
        m_stageHydrographFile = m_bndString->GetWaterLevelFile();
        if (const std::wstring path = StoredPath(m_eem, m_stageHydrographFile); !path.empty())
            ShowStageHydrograph(path);
        break;
    }
    // A string with any other flow type has no flow condition to delete and is presented as a
    // water surface level. The member is set to 1 as well, so StoreValues saves that type even if
    // the user chooses nothing.
    default:
        m_states.Disable(kDeleteFlow);
        SelectFlow(kWaterSurfaceLevel);
        m_flowType = 1;
        break;
    }
    // Read for every flow type; the value -99999 appears as an empty box.
    m_waterLevel = m_bndString->m_value;
    // Types 1 and 4 open only the bed-load box, 2 and 5 only the suspended-load box, and 3 opens
    // both. A type not listed leaves the sediment controls as they are.
    switch (m_sedimentType) {
    case 0:
        m_states.Disable(kDeleteSediment);
        m_states.Disable(kSuspendedBox);
        m_states.Disable(kBedLoadBox);
        break;
    case 1:
    case 4:
        m_states.Enable(kBedLoadBox);
        m_states.Disable(kSuspendedBox);
        break;
    case 2:
    case 5:
        m_states.Disable(kBedLoadBox);
        m_states.Enable(kSuspendedBox);
        break;
    case 3:
        m_states.Enable(kBedLoadBox);
        m_states.Enable(kSuspendedBox);
        break;
    default: break;
    }
}

// Returns 1 even without a string, when there is nothing to write.
int COutletBCModel::StoreValues()
{
    if (!m_bndString)
        return 1;
    m_bndString->SetTidalEffects(m_tidalEffects);
    m_bndString->SetAngle(m_flowAngle);
    m_bndString->SetFlowType(m_flowType);
    m_bndString->SetBedLoadFile(m_bedLoadFile);
    m_bndString->SetSuspendedLoadFile(m_suspendedLoadFile);
    m_bndString->SetSedimentType(m_sedimentType);
    // The string takes a single series file, so the flow type picks the member to store. Types 1
    // and 2 store an empty name, even if a table was imported before the user switched to them.
    m_bndString->SetOutletSeriesFile(m_flowType == 3   ? m_ratingCurveFile
                                     : m_flowType == 4 ? m_stageHydrographFile
                                                       : std::wstring());
    m_bndString->SetValue(m_waterLevel);
    return 1;
}

bool COutletBCModel::OnOpenBoundary()
{
    m_flowType = 2;
    SelectFlow(kOpenBoundary);
    for (int id : {kWaterLevelBox, kRatingCurveBox, kStageHydrographBox})
        m_states.Disable(id);
    return true;
}

bool COutletBCModel::OnWaterSurfaceLevel()
{
    m_flowType = 1;
    SelectFlow(kWaterSurfaceLevel);
    m_states.Enable(kWaterLevelBox);
    m_states.Disable(kRatingCurveBox);
    m_states.Disable(kStageHydrographBox);
    return false;
}

// Serves both table types and returns true only when a file was taken. The flow type and the boxes
// switch to the table type in either case, and a failed or cancelled import keeps the file name
// the member had.
bool COutletBCModel::ImportTable(bool stage)
{
    bool taken = false;
    if (m_bndString && m_eem) {
        const orva::FileChooserRequest request =
            stage ? boundary::OpenSeriesRequest(L"Open a Stage Hydrograph File",
                                                L"Stage Hydrograph Files (*.shg)|*.shg||", L"shg")
                  : boundary::OpenSeriesRequest(L"Open a Rating Curve File", L"Rating Curve Files (*.rcv)|*.rcv||",
                                                L"rcv");
        // The copy is named from the string's index range and not from the file the user chose;
        // the extension tells the two table types apart.
        const std::wstring name = boundary::SeriesCopyName(m_bndString->m_i1, m_bndString->m_i2, m_bndString->m_j1,
                                                           m_bndString->m_j2, 2) +
                                  (stage ? L".shg" : L".rcv");
        const boundary::SeriesImport import = boundary::ImportSeriesFile(
            boundary::FoldersOf(*m_eem), request, stage ? SeriesFileKind::StageHydrograph : SeriesFileKind::RatingCurve,
            name);
        // The member gets the name of the copy, and the viewer opens the copy, not the chosen
        // file.
        if (import.outcome == boundary::ImportOutcome::Taken) {
            taken = true;
            (stage ? m_stageHydrographFile : m_ratingCurveFile) = import.name;
            if (stage)
                ShowStageHydrograph(orva::Widen(import.copyPath));
            else
                ShowRatingCurve(orva::Widen(import.copyPath));
        }
    }
    m_flowType = stage ? 4 : 3;
    SelectFlow(stage ? kStageHydrograph : kRatingCurve);
    m_states.Disable(kWaterLevelBox);
    // The second argument is the state to set, so one of the two table boxes is open and the other
    // closed.
    m_states.Enable(kRatingCurveBox, !stage);
    m_states.Enable(kStageHydrographBox, stage);
    // Tidal effects can be switched only once a stage hydrograph has actually been taken.
    if (stage)
        m_states.Enable(kTidalEffects, taken);
    return taken;
}

bool COutletBCModel::OnRatingCurve()
{
    return ImportTable(false);
}

bool COutletBCModel::OnStageHydrograph()
{
    return ImportTable(true);
}

bool COutletBCModel::OnTidalEffects()
{
    // Only the member changes here; the string gets the new setting in StoreValues.
    m_tidalEffects = m_tidalEffects ? 0 : 1;
    m_states.Check(kTidalEffects, m_tidalEffects != 0);
    return true;
}

// Returns true only when a file was taken; otherwise the members and controls stay as they were.
bool COutletBCModel::OnImportSBCFile()
{
    if (!m_bndString || !m_eem)
        return false;
    const orva::FileChooserRequest request = boundary::OpenSeriesRequest(
        L"Open a Suspended Sediment File", L"Suspended Sediment Files (*.sbc)|*.sbc||", L"sbc");
    const std::wstring name =
        boundary::SeriesCopyName(m_bndString->m_i1, m_bndString->m_i2, m_bndString->m_j1, m_bndString->m_j2, 2) +
        L".sbc";
    // Without global data the file is checked against one size class.
    const int sizeClasses = g_pGlobalData ? g_pGlobalData->m_sizeClassCount : 1;
    // The check passed along runs on the chosen file's path. It shows its own warning on a
    // mismatch and hands the verdict back to the import.
    const boundary::SeriesImport import = boundary::ImportSeriesFile(
        boundary::FoldersOf(*m_eem), request, SeriesFileKind::OutletSuspendedLoad, name,
        [sizeClasses](const std::wstring& chosen) {
            const SeriesFileCheck classes = CheckSedimentSizeClasses(chosen, sizeClasses, false);
            if (!classes.ok)
                orva::ShowMessage(classes.message, classes.caption, orva::MessageIcon::Warning);
            return classes.ok;
        });
    if (import.outcome != boundary::ImportOutcome::Taken)
        return false;
    m_states.Enable(kSuspendedBox);
    m_suspendedLoadFile = import.name;
    // The shared name changes at once, ahead of StoreValues. RecordSedimentBoundaryFiles sets it
    // afresh from the strings whenever it is called.
    if (g_pGlobalData)
        g_pGlobalData->m_suspendedLoadBoundaryFile = import.name;
    m_states.Enable(kDeleteSediment, !m_suspendedLoadFile.empty() || !m_bedLoadFile.empty());
    // A bed-load file already held makes the type 3, for both loads; without one it is 2,
    // suspended load alone. Initialise opens the boxes by the same numbers.
    m_sedimentType = m_bedLoadFile.empty() ? 2 : 3;
    return true;
}

// Clears the members only, so the string keeps its sediment condition until StoreValues writes
// type 0 and two empty names.
bool COutletBCModel::OnDeleteSedimentBC()
{
    m_sedimentType = 0;
    m_suspendedLoadFile.clear();
    m_bedLoadFile.clear();
    m_states.Disable(kDeleteSediment);
    return true;
}

/*
 * Runs the flow and sediment page of one inlet string. Initialise copies the string's condition
 * into members and sets the control states, the button handlers then change only those members and
 * states, and StoreValues writes the members back. The flow type (2 value, 3 hydrograph, 4
 * discharge with water surface, 0 none) and the sediment type decide which boxes are enabled. Both
 * kinds of import go through a shared helper that copies the chosen file into the case. Initialise
 * has to run before StoreValues, or defaults replace the string's own values.
 */
#include "boundary/inlet_bc_model.h"

#include "boundary/boundary_files.h"
#include "boundary/series_import.h"
#include "boundary/series_viewer_readers.h"
#include "boundary/series_viewers.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "platform/data_exchange.h"
#include "platform/number_format.h"

namespace {

// Gives 0 when there is no global data. That differs from kCoastKind, so the page then behaves as
// for a model that is not coastal.
int ModelKind()
{
    return g_pGlobalData ? g_pGlobalData->m_modelKind : 0;
}

}

void CFlwSedBCModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kAngleBox, m_flowAngle);
    dx.Text(kBedLoadBox, m_bedLoadFile);
    dx.Text(kHydrographBox, m_hydrographFile);
    dx.Text(kSuspendedBox, m_suspendedLoadFile);
    // -99999 is the files' "not given": the box shows it empty.
    dx.OptionalDouble(kDischargeBox, m_discharge, CWHBndNodeString::kNotGiven);
    dx.Text(kDischargeWsBox, m_dischargeWsFile);
}

// Sets all three radio states in one pass, so one choice stays checked. With kHydrograph (1058),
// 1057 and 1759 are cleared.
void CFlwSedBCModel::SelectFlowChoice(int id)
{
    for (int choice : {kTotalDischarge, kHydrograph, kDischargeWs})
        m_states.Check(choice, choice == id);
}

void CFlwSedBCModel::ShowStored(const std::wstring& name) const
{
    if (!m_eem)
        return;
    const std::string path = boundary::SeriesFilePath(boundary::FoldersOf(*m_eem), name);
    // An empty path means there is no series to show, so the viewer stays closed.
    if (path.empty())
        return;
    const std::wstring wide = orva::Widen(path);
    ShowFlowSeries(wide, FlowSeriesColumnCount(wide));
}

void CFlwSedBCModel::Initialise()
{
    m_states.Enable(kDeleteFlow);
    m_states.Enable(kDeleteSediment);
    // The three flow boxes start disabled, and stay so when there is no string. The switch below
    // then only has to enable the one that fits the type.
    m_states.Disable(kDischargeBox);
    m_states.Disable(kHydrographBox);
    m_states.Disable(kDischargeWsBox);
    if (!m_string)
        return;
    // Changes the string at once, without waiting for StoreValues.
    m_string->SetKind(1);
    m_flowAngle = m_string->m_angle;
    // Must be read before the series file name: the string keeps a single name, and type 4 decides
    // which of the two members receives it.
    m_flowType = m_string->m_flowType;
    m_discharge = m_string->m_value;
    (m_flowType == 4 ? m_dischargeWsFile : m_hydrographFile) = m_string->GetInletSeriesFile();
    m_bedLoadFile = m_string->GetBedLoadFile();
    m_suspendedLoadFile = m_string->GetSuspendedLoadFile();
    m_sedimentType = m_string->m_sedimentType;

    // Default choice for types without a radio button of their own. Cases 3 and 4 move the check
    // mark afterwards.
    SelectFlowChoice(kTotalDischarge);
    switch (m_flowType) {
    case 0: m_states.Disable(kDeleteFlow); break;
    case 2: m_states.Enable(kDischargeBox); break;
    case 3:
        SelectFlowChoice(kHydrograph);
        m_states.Enable(kHydrographBox);
        m_states.Disable(kDischargeWsBox);
        ShowStored(m_hydrographFile);
        break;
    case 4:
        SelectFlowChoice(kDischargeWs);
        m_states.Disable(kHydrographBox);
        m_states.Enable(kDischargeWsBox);
        ShowStored(m_dischargeWsFile);
        break;
    default: break;
    }
    m_states.Disable(kBedLoadBox);
    m_states.Disable(kSuspendedBox);
    // Type 0 becomes 2 only after the switch, so the delete button is already disabled by case 0.
    // A string without a flow condition thus opens with an enabled discharge box, and StoreValues
    // writes type 2 unless another choice is made.
    if (m_flowType == 0) {
        SelectFlowChoice(kTotalDischarge);
        m_flowType = 2;
        m_states.Enable(kDischargeBox);
    }
    // Types 1 and 4 open the bed load box, 2 and 5 the suspended load box, 3 both.
    switch (m_sedimentType) {
    case 0: m_states.Disable(kDeleteSediment); break;
    case 1:
    case 4: m_states.Enable(kBedLoadBox); break;
    case 2:
    case 5: m_states.Enable(kSuspendedBox); break;
    case 3:
        m_states.Enable(kBedLoadBox);
        m_states.Enable(kSuspendedBox);
        break;
    default: break;
    }
    // The coastal model's own sediment type, 8, has no case above, so its suspended load box is
    // enabled by model kind instead.
    if (ModelKind() == kCoastKind)
        m_states.Enable(kSuspendedBox);
}

int CFlwSedBCModel::StoreValues()
{
    if (!m_string)
        return 1;
    m_string->SetAngle(m_flowAngle);
    m_string->SetFlowType(m_flowType);
    m_string->SetValue(m_discharge);
    // Mirrors the choice in Initialise. Every type but 4 stores the hydrograph name, so with type
    // 2 a name read earlier goes back unchanged.
    m_string->SetInletSeriesFile(m_flowType == 4 ? m_dischargeWsFile : m_hydrographFile);
    m_string->SetBedLoadFile(m_bedLoadFile);
    m_string->SetSuspendedLoadFile(m_suspendedLoadFile);
    m_string->SetSedimentType(m_sedimentType);
    return 1;
}

// Both file names stay in their members; only their boxes are disabled. The new type still reaches
// the string through StoreValues.
bool CFlwSedBCModel::OnTotalDischarge()
{
    m_flowType = 2;
    SelectFlowChoice(kTotalDischarge);
    m_states.Disable(kHydrographBox);
    m_states.Disable(kDischargeWsBox);
    m_states.Enable(kDischargeBox);
    return false;
}

// Shared by both series buttons. The radio choice and boxes are set before the file chooser opens,
// so they follow the button pressed and not the outcome of the import.
bool CFlwSedBCModel::ImportFlowSeries(bool waterSurface)
{
    SelectFlowChoice(waterSurface ? kDischargeWs : kHydrograph);
    m_states.Enable(kHydrographBox, !waterSurface);
    m_states.Enable(kDischargeWsBox, waterSurface);
    m_states.Disable(kDischargeBox);
    const orva::FileChooserRequest request =
        waterSurface ? boundary::OpenSeriesRequest(L"Open a Discharge+WS Hydrograph File",
                                                   L"Discharge+WS Hydrograph Files (*.dsg)|*.dsg||", L"dsg")
                     : boundary::OpenSeriesRequest(L"Open a Discharge Hydrograph File",
                                                   L"Discharge Hydrograph Files (*.dhg)|*.dhg||", L"dhg");
    if (m_string && m_eem) {
        // The copy's name is built from the string's index range, and the extension keeps the two
        // kinds of series apart.
        const std::wstring name = boundary::SeriesCopyName(m_string->m_i1, m_string->m_i2, m_string->m_j1,
                                                           m_string->m_j2, 1) +
                                  (waterSurface ? L".dsg" : L".dhg");
        const boundary::SeriesImport import = boundary::ImportSeriesFile(
            boundary::FoldersOf(*m_eem), request,
            waterSurface ? SeriesFileKind::DischargeWaterSurface : SeriesFileKind::DischargeHydrograph, name);
        // Any other outcome leaves the earlier file name in place and opens no viewer.
        if (import.outcome == boundary::ImportOutcome::Taken) {
            (waterSurface ? m_dischargeWsFile : m_hydrographFile) = import.name;
            ShowFlowSeries(orva::Widen(import.copyPath), import.check.lastEntryValueCount);
        }
    }
    m_flowType = waterSurface ? 4 : 3;
    m_states.Disable(kDischargeBox);
    return true;
}

bool CFlwSedBCModel::OnDischargeHydrograph()
{
    return ImportFlowSeries(false);
}

bool CFlwSedBCModel::OnDischargeWaterSurface()
{
    return ImportFlowSeries(true);
}

// Unlike the flow import, changes nothing until a file has been taken: every earlier return leaves
// names, type and states as they were.
bool CFlwSedBCModel::ImportSediment(bool bedLoad)
{
    if (!m_string || !m_eem)
        return false;
    const bool coast = ModelKind() == kCoastKind;
    const orva::FileChooserRequest request =
        bedLoad ? boundary::OpenSeriesRequest(L"Open a Bedload Sediment File",
                                              L"Bedload Sediment Files (*.bbc)|*.bbc||", L"bbc")
                : boundary::OpenSeriesRequest(L"Open a Sediment Boundary Condition File",
                                              L"Sediment Boundary Condition Files |*.sbc; *.cbc|Suspended Sediment "
                                              L"Files (*.sbc)|*.sbc|Sediment Concentration Files (*.cbc)||",
                                              L"sbc/cbc");
    // The extension asked for the suspended load copy follows the model kind: .cbc for the coastal
    // model, .sbc otherwise.
    const std::wstring extension = bedLoad ? L".bbc" : coast ? L".cbc" : L".sbc";
    const std::wstring name =
        boundary::SeriesCopyName(m_string->m_i1, m_string->m_i2, m_string->m_j1, m_string->m_j2, 1) + extension;
    const boundary::SeriesImport import = boundary::ImportSeriesFile(
        boundary::FoldersOf(*m_eem), request,
        bedLoad ? SeriesFileKind::InletBedLoad : SeriesFileKind::InletSuspendedLoad, name);
    if (import.outcome != boundary::ImportOutcome::Taken)
        return false;
    m_states.Enable(bedLoad ? kBedLoadBox : kSuspendedBox);
    if (bedLoad) {
        m_bedLoadFile = import.name;
        // The global copy of the name changes right away, while the string waits for StoreValues.
        if (g_pGlobalData)
            g_pGlobalData->m_bedLoadBoundaryFile = import.name;
        // The type tells which files are present. A bed load import gives 1 alone, or 3 when a
        // suspended load name is already held.
        m_sedimentType = m_suspendedLoadFile.empty() ? 1 : 3;
    } else {
        m_suspendedLoadFile = import.name;
        if (g_pGlobalData)
            g_pGlobalData->m_suspendedLoadBoundaryFile = import.name;
        // The coastal kind is tested first, so it gives 8 even when a bed load file is held too.
        m_sedimentType = coast ? 8 : m_bedLoadFile.empty() ? 2 : 3;
    }
    m_states.Enable(kDeleteSediment, !m_bedLoadFile.empty() || !m_suspendedLoadFile.empty());
    return true;
}

bool CFlwSedBCModel::OnImportSbcFile()
{
    return ImportSediment(false);
}

bool CFlwSedBCModel::OnImportBbcFile()
{
    return ImportSediment(true);
}

// Leaves type 0 although the total discharge button is checked and its box enabled. StoreValues
// then writes 0, unless a flow button is pressed first and sets a type again.
bool CFlwSedBCModel::OnDeleteFlowBC()
{
    m_flowType = 0;
    m_flowAngle = 0;
    m_discharge = 0;
    m_hydrographFile.clear();
    m_dischargeWsFile.clear();
    m_states.Disable(kDeleteFlow);
    SelectFlowChoice(kTotalDischarge);
    m_states.Enable(kDischargeBox);
    m_states.Disable(kHydrographBox);
    m_states.Disable(kDischargeWsBox);
    return true;
}

bool CFlwSedBCModel::OnDeleteSedimentBC()
{
    // Only members change here; the string keeps its sediment condition until StoreValues.
    m_sedimentType = 0;
    m_suspendedLoadFile.clear();
    m_bedLoadFile.clear();
    m_states.Disable(kDeleteSediment);
    return true;
}

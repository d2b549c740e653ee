/*
 * Decides, by mode and model kind, which pages a parameter sheet shows, in which order OK stores
 * them and which files are written afterwards. The page list is fixed in the constructor, and a
 * page's position in it is the index passed to the IParameterSheetPages calls. Apply stores the
 * active page alone, while Ok walks through the whole sheet; both set the case folder first, then
 * let pages store, and write files last from the shared parameter record. Both return false when a
 * file could not be written.
 */
#include "parameters/parameter_sheet_logic.h"

#include <utility>

#include "datastore/case_layout.h"
#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "platform/seams.h"

namespace {

using P = ParameterPage;

}

// The page's numeric value picks the row, so the rows must stand in the order of the ParameterPage
// values; a row added in the wrong place shifts the title and number of the pages after it. Titles
// are not unique: "Sediment" occurs with 111 and with 391, so a page can't be identified by its
// title.
const ParameterPageInfo& PageInfo(ParameterPage page)
{
    static const ParameterPageInfo kInfo[] = {
        {L"Simulation Parameters", 113},
        {L"Bed Roughness", 108},
        {L"Wind and Rain", 284},
        {L"Advanced", 110},
        {L"Sediment Size Classes", 109},
        {L"Sediment Transport", 112},
        {L"Sediment", 111},
        {L"Soft Rock", 419},
        {L"Bank Erosion", 257},
        {L"Bed Samples", 285},
        {L"Boundary Condition File", 286},
        {L"Simulation Options", 260},
        {L"Constants", 261},
        {L"Initial Concentration", 265},
        {L"Climate and Temperature", 266},
        {L"Time-series Profiles", 267},
        {L"Diffusivity", 268},
        {L"Options", 277},
        {L"Dspersion", 278},
        {L"Chemical Samples", 281},
        {L"Cohesive Bed Samples", 287},
        {L"Consolidation", 288},
        {L"Parameters", 297},
        {L"3D Parameters", 311},
        {L"Thermal", 429},
        {L"Tidal", 393},
        {L"Storm", 392},
        {L"Wave", 394},
        {L"Sediment", 391},
    };
    return kInfo[static_cast<int>(page)];
}

// The order here sets the indices: in mode 5, Thermal is page 4. Only mode 0 looks at modelKind,
// where the reduced flow kind drops Bed Roughness and Advanced. An unknown mode gives an empty
// sheet, for which Ok succeeds without writing and Apply returns false.
std::vector<ParameterPage> CParameterSheetLogic::PageSet(int mode, int modelKind)
{
    switch (mode) {
    case 0:
        if (modelKind == kReducedFlowKind)
            return {P::SimulationParameters, P::WindAndRain};
        return {P::SimulationParameters, P::BedRoughness, P::WindAndRain, P::Advanced};
    case 1:
        return {P::SedimentSizeClasses, P::SedimentTransport, P::Sediment,   P::SoftRock,
                P::BedRoughness,        P::BankErosion,       P::BedSamples, P::BoundaryConditionFile};
    case 2:
        return {P::WqSimulationOptions,  P::WqConstants, P::WqInitialConcentration,
                P::WqClimateTemperature, P::WqProfiles,  P::WqDiffusivity};
    case 3:
        return {P::ChemicalOptions, P::ChemicalDispersion, P::ChemicalSamples};
    case 4:
        return {P::SedimentSizeClasses, P::CohesiveBedSamples, P::Consolidation, P::CohesiveParameters};
    case 5:
        return {P::SimulationParameters, P::ThreeDParameters, P::WindAndRain,
                P::BedRoughness,         P::Thermal,          P::Advanced};
    case 6:
        return {P::CoastTidal, P::CoastStorm, P::CoastWave, P::CoastSediment, P::BoundaryConditionFile};
    default:
        return {};
    }
}

// Holds the same pages as PageSet for each mode, though often in another order. A page added to
// PageSet must be added here too, or OK would not store its edits.
std::vector<ParameterPage> CParameterSheetLogic::StoreOrder(int mode, int modelKind)
{
    switch (mode) {
    case 0:
        if (modelKind == kReducedFlowKind)
            return {P::SimulationParameters, P::WindAndRain};
        return {P::SimulationParameters, P::Advanced, P::WindAndRain, P::BedRoughness};
    case 1:
        return {P::SedimentTransport,     P::Sediment,   P::SoftRock,     P::SedimentSizeClasses,
                P::BoundaryConditionFile, P::BedSamples, P::BedRoughness, P::BankErosion};
    case 2:
        return PageSet(2, modelKind);
    case 3:
        return PageSet(3, modelKind);
    case 4:
        return {P::SedimentSizeClasses, P::CohesiveBedSamples, P::CohesiveParameters, P::Consolidation};
    case 5:
        // "Wind and Rain" too: its series are written with all files, so OK keeps its edits.
        return {P::Advanced,         P::SimulationParameters, P::BedRoughness,
                P::ThreeDParameters, P::WindAndRain,          P::Thermal};
    case 6:
        // The boundary-condition page stores nothing; it is made active last.
        return {P::CoastSediment, P::CoastStorm, P::CoastTidal, P::CoastWave, P::BoundaryConditionFile};
    default:
        return {};
    }
}

// Lists the writers in the order WriteFiles calls them. In mode 1 that order depends on the
// button: OK writes the sediment parameters before all files, Apply after them.
std::vector<ParameterFiles> CParameterSheetLogic::FilesWritten(int mode, bool afterOk)
{
    using F = ParameterFiles;
    switch (mode) {
    case 0:
        return {F::Flow, F::All, F::Wind};
    case 1:
        if (afterOk)
            return {F::Sediment, F::All};
        return {F::All, F::Sediment};
    case 2:
        return {F::WaterQuality};
    case 3:
        return {F::Chemical};
    case 4:
        return {F::Cohesive};
    case 5:
        return {F::Flow, F::All, F::ThreeD, F::Thermal};
    case 6:
        return {F::Flow, F::Coastal};
    default:
        return {};
    }
}

CParameterSheetLogic::CParameterSheetLogic(int mode, int modelKind, std::wstring caseName,
                                           CFFOrva2d_parameters& record)
    : m_mode(mode), m_modelKind(modelKind), m_caseName(std::move(caseName)), m_record(record),
      m_pages(PageSet(mode, modelKind))
{
}

// Gives -1 for a page this sheet does not have, so callers that look up pages from a wider list
// must test the result before using it as an index.
int CParameterSheetLogic::IndexOf(ParameterPage page) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == page)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> CParameterSheetLogic::OpeningActivations() const
{
    if (m_pages.empty())
        return {};
    // Both pages are in the mode 6 set, so this gives 1 and then 0, with the first tab coming
    // last.
    if (m_mode == 6)
        return {IndexOf(P::CoastStorm), IndexOf(P::CoastTidal)};
    return {0};
}

void CParameterSheetLogic::SetCaseFolder(bool fromOk)
{
    CGlobalData* shared = g_pGlobalData;
    // A record on a run's copies keeps their folder and changes no input of the case.
    if (!shared || !m_record.m_writableFiles.empty())
        return;
    // With the first case converted, the folder is built from the project key and the case name,
    // and Apply leaves the changed flag alone. Otherwise the loaded case's folder is used and the
    // flag is set for both buttons.
    if (shared->m_firstCaseConverted) {
        m_record.m_caseFolder = CaseFolderPath(shared->m_projectKey, m_caseName);
    } else {
        m_record.m_caseFolder = shared->LoadedCaseFolder();
        shared->m_inputChanged[2] = 1;
    }
    if (fromOk)
        shared->m_inputChanged[2] = 1;
}

bool CParameterSheetLogic::WriteFiles(bool afterOk)
{
    int noModules = 0;
    // The batch spans all the writers: one that fails does not stop those after it, and the user
    // gets a single message naming the failures together.
    const std::size_t batch = m_record.BeginWriteBatch();
    for (ParameterFiles files : FilesWritten(m_mode, afterOk)) {
        switch (files) {
        case ParameterFiles::Flow: m_record.WriteFlowParameters(); break;
        case ParameterFiles::All: m_record.WriteAllFiles(&noModules); break;
        case ParameterFiles::Wind: m_record.WriteWindFile(); break;
        case ParameterFiles::Sediment: m_record.WriteSedimentParameters(); break;
        case ParameterFiles::ThreeD: m_record.Write3DParameters(); break;
        case ParameterFiles::Thermal: m_record.WriteThermalParameters(); break;
        case ParameterFiles::WaterQuality: m_record.WriteWaterQualityFiles(); break;
        case ParameterFiles::Chemical: m_record.WriteChemicalFiles(); break;
        case ParameterFiles::Cohesive: m_record.WriteCohesiveFiles(); break;
        case ParameterFiles::Coastal: m_record.WriteCoastalFiles(); break;
        }
    }
    // The writers' results also count series a module does not use; only files that
    // could not be written are failures here.
    const std::vector<std::string> failed = m_record.EndWriteBatch(batch);
    if (failed.empty())
        return true;
    orva::ShowMessage(m_record.FailedWritesText(failed), L"ORVA_GUI-File Save Error",
                      orva::MessageIcon::Error);
    return false;
}

// Pages that depend on the stored one are refreshed, each being activated first. In mode 4,
// storing Sediment Size Classes (index 0) finds no Boundary Condition File or Bed Samples page,
// refreshes Cohesive Bed Samples at index 1 and then returns to 0. The stored index must be valid
// for m_pages.
void CParameterSheetLogic::RefreshAfterStore(IParameterSheetPages& pages, int stored)
{
    const ParameterPage page = m_pages[static_cast<std::size_t>(stored)];
    std::vector<ParameterPage> followers;
    if (page == P::SedimentSizeClasses)
        followers = {P::BoundaryConditionFile, P::BedSamples, P::CohesiveBedSamples};
    else if (page == P::WqSimulationOptions)
        followers = {P::WqInitialConcentration};
    bool moved = false;
    for (ParameterPage follower : followers) {
        const int index = IndexOf(follower);
        if (index < 0 || !pages.Activate(index))
            continue;
        moved = true;
        pages.Refresh(index);
    }
    // Going back is needed only if a follower really became active.
    if (moved)
        pages.Activate(stored);
}

bool CParameterSheetLogic::Apply(IParameterSheetPages& pages)
{
    const int active = pages.ActiveIndex();
    // A failed exchange ends Apply before the folder, the record or a file is touched.
    if (active < 0 || active >= static_cast<int>(m_pages.size()) || !pages.Exchange(active))
        return false;
    SetCaseFolder(false);
    // A refused store leaves the page marked as modified and its followers unrefreshed.
    if (pages.Store(active)) {
        pages.SetModified(active, false);
        RefreshAfterStore(pages, active);
    }
    // The files are written from what the record holds, also after a refused value.
    return WriteFiles(false);
}

bool CParameterSheetLogic::Ok(IParameterSheetPages& pages)
{
    if (m_pages.empty())
        return true;
    const int remembered = pages.ActiveIndex();
    // The page in view is exchanged before the loop activates another one, so bad input there
    // stops OK while nothing has been stored yet.
    if (remembered >= 0 && remembered < static_cast<int>(m_pages.size()) && !pages.Exchange(remembered))
        return false;
    SetCaseFolder(true);
    for (ParameterPage page : StoreOrder(m_mode, m_modelKind)) {
        const int index = IndexOf(page);
        if (index < 0)
            continue;
        if (!pages.Activate(index))
            return false;
        // A refusal returns to the page the user was on and writes no files, but pages stored
        // earlier in the loop stay stored and unmarked.
        if (!pages.Exchange(index) || !pages.Store(index)) {
            pages.Activate(remembered);
            return false;
        }
        pages.SetModified(index, false);
    }
    // A file that could not be written keeps the sheet open, so the user can try again.
    return WriteFiles(true);
}

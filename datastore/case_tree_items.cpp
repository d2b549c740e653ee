/*
 * Fills the project tree during a full rebuild with the file and run items of the cases shown.
 * Both methods walk the cases through ForEachShownCase and hand tables of rows to AddRowFiles with
 * sorted placement. The model kind in the global data chooses the suffixes; without global data
 * the 2D ones apply. The case items and catalogue sets must be in place before, as nothing here
 * creates them.
 */
#include "datastore/case_data.h"
#include "datastore/case_layout.h"
#include "datastore/case_tree_files.h"
#include "datastore/file_catalogue.h"
#include "datastore/global_data.h"
#include "datastore/project_tree_labels.h"

using case_tree::CaseFileRow;
namespace labels = project_tree;

namespace {

constexpr int kModelKind3D = 6;

bool Is3DKind()
{
    return g_pGlobalData && g_pGlobalData->m_modelKind == kModelKind3D;
}

// The cases the builders handle: those with a catalogue set whose folder holds a case
// file, which are the cases the root builder gave an item.
template <class Handle>
void ForEachShownCase(CFFOrva2d_eem& manager, Handle handle)
{
    if (!manager.m_fileCatalogue)
        return;
    const std::wstring key = manager.m_projectFolder + manager.m_caseFileStem;
    for (int n = 1; n <= kHighestCaseNumber; ++n) {
        CFMFileSet* simulation = manager.m_fileCatalogue->FindSet(labels::kSimulation);
        // Case numbers may have gaps, so a missing case is passed over and the search goes on to
        // the highest number.
        if (!simulation || !simulation->FindSubSet(CaseName(n)))
            continue;
        if (!FolderHoldsCaseFile(CaseFolderPath(key, n), manager.m_caseFileStem))
            continue;
        handle(n);
    }
}

void AddRows(CFFOrva2d_eem& manager, int caseNumber, std::initializer_list<CaseFileRow> rows)
{
    for (const CaseFileRow& row : rows)
        case_tree::AddRowFiles(manager, caseNumber, row, case_tree::Placement::RebuildSorted);
}

}

void CFFOrva2d_eem::InsertFlowAndConstituentItems()
{
    const bool is3D = Is3DKind();
    ForEachShownCase(*this, [&](int n) {
        // Plain rows are appended, so their order here is the order of their items. The suffix
        // .flw also begins .flw_pmt and .flw3d, so names holding those are kept out of the 2D
        // runs; in 3D .flw3d is the wanted suffix and its skip slot stays null.
        AddRows(*this, n,
                {{labels::kMesh, L".geo"},
                 {labels::kBoundaryConditions, L".nsg"},
                 {labels::kFlowParameters, is3D ? L".pmt3d" : L".flw_pmt"},
                 {labels::kFlowFinalResults, is3D ? L".flw3d" : L".flw", true,
                  {L".flw_pmt", is3D ? nullptr : L".flw3d"}},
                 {labels::kFlowHistoryResults, is3D ? L".flw3d_his" : L".his"}});
        // Leaves the handler for this case only; the loop goes on with the next one.
        if (is3D)
            return;
        AddRows(*this, n,
                {{labels::kWaterQualityHistoryResults, L".wq_his1"},
                 {labels::kWaterQualityResults, L".wq_mdw"},
                 {labels::kWaterQualityParameters, L".wq_opt"},
                 {labels::kChemicalHistoryResults, L".ch_his"},
                 {labels::kChemicalResults, L".ch_mdw"},
                 {labels::kChemicalParameters, L".ch_opt"},
                 {labels::kCohesiveHistoryResults, L".cs_con"},
                 {labels::kCohesiveResults, L".cs_mdw"}});
    });
}

void CFFOrva2d_eem::InsertSedimentItems()
{
    const bool is3D = Is3DKind();
    ForEachShownCase(*this, [&](int n) {
        // In 3D the .sdm3d marker is left out, since it would skip the very results that row looks
        // for.
        AddRows(*this, n,
                {{labels::kSedimentParameters, L".Sed_pmt"},
                 {labels::kSedimentFinalResults, is3D ? L".sdm3d" : L".sdm", true, {is3D ? nullptr : L".sdm3d"}},
                 {labels::kSedimentHistoryResults, L".sed"},
                 {labels::kBankErosionHistoryResults, L".geo_his"}});
    });
}

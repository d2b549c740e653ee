// The water-quality, chemical and cohesive-sediment families of the load hub: a results
// file (sub-kind 1) or a history (sub-kind 3) each, shown with the family's default
// variable.
#include "playback/ui/constituent_families.h"

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "playback/history_frame_readers.h"
#include "playback/ui/result_family_display.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

// Loads three constituent families through one procedure, with what differs between them kept in a
// constant Family row. The row names the state flag, the path member and the history opener as
// member pointers, which Load applies to the view, its global data and the case manager.
// InstallConstituentFamilies binds each row to a service of the view, and puts the frame readers
// in a separate table keyed by history kind.
struct Family {
    int code;
    HistoryKind kind;
    int CGlobalData::*state;
    // (manager, path, project key)
    bool (*loadResults)(CFFOrva2d_eem&, const std::wstring&, const std::wstring&);
    bool (CFFOrva2d_eem::*openHistory)(const std::wstring&);
    std::wstring CORVA_GUIView::*pathMember;
};

bool Load(CORVA_GUIView& view, const std::wstring& path, int subKind, const Family& family)
{
    // The row is looked up before any file is opened, so an unknown pair of family code and
    // sub-kind fails with nothing changed.
    const ResultFamilyRow* row = FindResultFamilyRow(family.code, subKind);
    CFFOrva2d_eem* manager = view.CaseManager();
    if (!row || !manager)
        return false;
    CGlobalData& g = view.Global();
    const bool history = subKind == 3;
    // A refused file (told by its reader) leaves the state as it was and stops the hub.
    if (history) {
        // State and kind are set before the history is opened, so the old values are kept for a
        // refusal: with state 1, a refused history takes it 1, 3, 1.
        const int state = g.*family.state, kind = view.m_currentHistoryKind;
        g.*family.state = subKind;
        view.m_currentHistoryKind = family.kind;
        if (!(manager->*family.openHistory)(path)) {
            g.*family.state = state;
            view.m_currentHistoryKind = kind;
            return false;
        }
    } else if (!family.loadResults(*manager, path, g.m_projectKey)) {
        return false;
    }
    ShowFamilyVariable(view, *row);
    // A history set its state before opening; a results file sets it only here, after the reader
    // succeeded. Only a results file replaces the stored path.
    if (!history) {
        g.*family.state = subKind;
        view.*family.pathMember = path;
    }
    // The rebuild comes after the state is set, so that the tree is built with the new value in
    // place.
    manager->RebuildDataTree();
    return true;
}

// The results reader is a lambda without captures, so it converts to the plain function pointer in
// the row.
const Family kWaterQuality{
    4, kWaterQualityHistory, &CGlobalData::m_wqResultState,
    [](CFFOrva2d_eem& m, const std::wstring& path, const std::wstring& key) { return m.LoadWaterQualityResults(path, key); },
    &CFFOrva2d_eem::OpenWaterQualityHistory, &CORVA_GUIView::m_wqFilePath};
const Family kChemical{
    5, kChemicalHistory, &CGlobalData::m_chemicalResultState,
    [](CFFOrva2d_eem& m, const std::wstring& path, const std::wstring& key) { return m.LoadChemicalResults(path, key); },
    &CFFOrva2d_eem::OpenChemicalHistory, &CORVA_GUIView::m_chemicalFilePath};
// The cohesive results share the chemical path member.
const Family kCohesive{
    6, kCohesiveHistory, &CGlobalData::m_cohesiveResultState,
    [](CFFOrva2d_eem& m, const std::wstring& path, const std::wstring&) { return m.LoadCohesiveResults(path); },
    &CFFOrva2d_eem::OpenCohesiveHistory, &CORVA_GUIView::m_chemicalFilePath};

// The manager's method is a template argument, so each instantiation is an ordinary function that
// needs no capture; without a manager it returns false.
template <bool (CFFOrva2d_eem::*Operation)(const std::wstring&)>
bool ConstituentOnManager(CORVA_GUIView& view, const std::wstring& path)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    return manager && (manager->*Operation)(path);
}

}

void InstallConstituentFamilies(CViewServices& services)
{
    services.loadWaterQualityResults = [](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return Load(view, path, subKind, kWaterQuality);
    };
    services.loadChemicalResults = [](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return Load(view, path, subKind, kChemical);
    };
    services.loadCohesiveResults = [](CORVA_GUIView& view, const std::wstring& path, int subKind) {
        return Load(view, path, subKind, kCohesive);
    };
    HistoryFrameReaders().Install(kWaterQualityHistory, FrameReaderOf(&CFFOrva2d_eem::ReadWaterQualityHistoryFrame));
    HistoryFrameReaders().Install(kChemicalHistory, FrameReaderOf(&CFFOrva2d_eem::ReadChemicalHistoryFrame));
    HistoryFrameReaders().Install(kCohesiveHistory, FrameReaderOf(&CFFOrva2d_eem::ReadCohesiveHistoryFrame));
    services.exportWaterQualityHistory = ConstituentOnManager<&CFFOrva2d_eem::ExportWaterQualityHistory>;
    services.exportChemicalHistory = ConstituentOnManager<&CFFOrva2d_eem::ExportChemicalHistory>;
    services.saveConstituentResults = [](CORVA_GUIView& view, const std::wstring& runStem) {
        CFFOrva2d_eem* manager = view.CaseManager();
        const CGlobalData& g = view.Global();
        if (!manager)
            return false;
        // Each save stands to the left of && so that it runs even after an earlier failure: if the
        // first fails, the other two are still tried and the result stays false. Families with
        // state 0 are skipped, so with none loaded the answer is true and nothing is written.
        bool saved = true;
        if (g.m_wqResultState != 0)
            saved = manager->SaveWaterQualityResults(runStem + L".wq_mdw") && saved;
        if (g.m_chemicalResultState != 0)
            saved = manager->SaveChemicalResults(runStem + L".ch_mdw") && saved;
        if (g.m_cohesiveResultState != 0)
            saved = manager->SaveCohesiveResults(runStem + L".cs_mdw") && saved;
        return saved;
    };
}

// The view's side of the history player: opening and re-targeting it, its frame and close
// messages, the frame commands of its tool bar and the two editor commands.
#include <algorithm>
#include <filesystem>

#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/display_names.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/message_text.h"
#include "platform/seams.h"
#include "playback/display_variable_rules.h"
#include "playback/history_frame_readers.h"
#include "playback/module_history_files.h"
#include "playback/ui/history_player_dialog.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/project_seams.h"
#include "shell/shown_data.h"
#include "shell/view_services.h"

namespace {

int FrameCount(CFFOrva2d_eem* manager, int kind)
{
    return manager && kind >= 0 && kind < kHistoryKindCount ? manager->m_histories[kind].m_frameCount : 0;
}

// A frame of the 3D flow or suspended-load player past the last frame of the companion
// history read beside it holds no values of the companion's variable: the player's own
// variable is shown instead, with its values of that frame, and the status bar says why.
// False when the shown variable is the player's own (or a case input).
bool ShowOwnVariablePastCompanion(CORVA_GUIView& view, const CHistoryPlayerModel& player)
{
    CGlobalData& g = view.Global();
    const HistoryCompanion companion = CompanionHistory(player.m_historyKind);
    CFFOrva2d_eem* manager = view.CaseManager();
    if (companion.kind < 0 || !manager || display_rules::IsCaseInput(g.m_scalarVariable, g.m_vectorVariable) ||
        ShownOf3DHistoryPair(g.m_scalarVariable, g.m_vectorVariable) != companion.kind)
        return false;
    const CHistoryChannel& channel = manager->m_histories[static_cast<std::size_t>(companion.kind)];
    const int frame = player.m_currentFrame;
    if (!channel.IsOpen() || frame <= channel.m_frameCount)
        return false;
    const std::wstring shown = g.m_scalarVariable;
    if (player.m_historyKind == kFlow3DHistory) {
        g.m_scalarVariable = display_name::kVelocityMagnitude;
        g.m_vectorVariable.clear();
    } else {
        g.m_scalarVariable = display_name::ClassItem(1);
        g.m_vectorVariable = display_name::kSuspendedLoadFractionalConcentration;
    }
    // Short enough to be read whole beside the pointer's readout in a window 1600 pixels wide.
    orva::ShowStatus(L"Frame " + std::to_wstring(frame) + L" has no values of " + shown + L" (its history file holds " +
                     std::to_wstring(channel.m_frameCount) + L" frames): the view shows " + g.m_scalarVariable + L".");
    return true;
}

constexpr int kHistoryFileEditor = 32846;
constexpr int kBankPlaneSet = 3;

// The result state a history of `kind` sets, and its value while that history is loaded.
struct HistoryState {
    int CGlobalData::*state;
    int value;
};
constexpr HistoryState kHistoryStates[kHistoryKindCount][2] = {
    {{&CGlobalData::m_flowResultState, 4}, {}},
    {{&CGlobalData::m_sedimentResultState, 3}, {&CGlobalData::m_fractionResultState, 3}},
    {{&CGlobalData::m_sedimentResultState, 4}, {}},
    {{&CGlobalData::m_wqResultState, 3}, {}},
    {{&CGlobalData::m_chemicalResultState, 3}, {}},
    {{&CGlobalData::m_cohesiveResultState, 3}, {}},
    {{&CGlobalData::m_flow3dResultState, 3}, {}},
    {{&CGlobalData::m_flow3dResultState, 4}, {}},
    {{&CGlobalData::m_sediment3dResultState, 3}, {}},
    {{&CGlobalData::m_waveResultState, 3}, {}},
    {{&CGlobalData::m_thermalResultState, 3}, {}},
    {{&CGlobalData::m_coastSedimentResultState, 3}, {}},
};

bool SameFile(const std::wstring& a, const std::wstring& b)
{
    return std::filesystem::path(orva::Narrow(a)).lexically_normal() ==
           std::filesystem::path(orva::Narrow(b)).lexically_normal();
}
constexpr int kFlowHistoryFileEditor = 32778;

}

CDLGHistoryEditor* CORVA_GUIView::HistoryPlayer()
{
    return dynamic_cast<CDLGHistoryEditor*>(m_historyPlayer);
}

void CORVA_GUIView::OpenHistoryPlayer(int frameCount, bool keepWizard)
{
    // A history opened since the player last opened was read for the mesh as it is now
    // (the load takes no file of another mesh and none while a mesh-size edit is unsaved).
    if (CFFOrva2d_eem* manager = CaseManager(); manager && manager->m_mesh)
        for (int kind = 0; kind < kHistoryKindCount; ++kind)
            if (CHistoryChannel& history = manager->m_histories[kind]; history.IsOpen() && history.m_meshI == 0) {
                history.m_meshI = manager->m_mesh->GetI();
                history.m_meshJ = manager->m_mesh->GetJ();
                history.m_levels = HoldsLevelValues(kind) ? Global().m_levelCount : 0;
            }
    if (!keepWizard)
        CloseModeless(m_wizard);
    CloseProbeWindow();
    if (CDLGHistoryEditor* player = HistoryPlayer()) {
        player->SetHistoryKind(m_currentHistoryKind);
        player->SetFrameCount(frameCount);
        player->SetFocus();
    } else {
        CloseModeless(m_historyPlayer);
        auto* created = new CDLGHistoryEditor(m_currentHistoryKind, m_historyRangeMode, frameCount, CaseManager(), this,
                                              m_displayRangeMin, m_displayRangeMax);
        if (!created->Create(this)) {
            created->Destroy();
            return;
        }
        m_historyPlayer = created;
        // Beside the view's right edge, so that the mesh stays clear to click.
        if (m_mainFrame)
            m_mainFrame->PlaceBesideView(*created, false);
    }
    // A player opened again over a history already played starts on the frame the view
    // shows (the frame read last; a history just opened shows its first).
    if (CFFOrva2d_eem* manager = CaseManager();
        manager && m_currentHistoryKind >= 0 && m_currentHistoryKind < kHistoryKindCount) {
        const int shown = std::max(manager->m_histories[m_currentHistoryKind].m_currentFrame, 1);
        if (shown != HistoryPlayer()->Model().m_currentFrame)
            HistoryPlayer()->Model().FollowShownFrame(shown);
    }
    // Min and Max say what the legend spans now, not what the last history's did.
    ShowLegendRangeInPlayer();
    m_historyPlayer->Show();
}

long CORVA_GUIView::OnHistoryFrameMessage(int wParam)
{
    CDLGHistoryEditor* player = HistoryPlayer();
    if (player)
        m_historyRangeMode = player->Model().m_rangeMode;
    // A frame was read (every step, the slider and each played frame): streamlines of the
    // frame before are not drawn over it. A range radio reads no frame.
    if (wParam == CHistoryPlayerModel::kPlayFrame)
        DiscardStreamlines();
    if (m_renderer)
        m_renderer->MovePlaneSetToFrontByIndex(0);
    if (m_currentHistoryKind == kBankHistory && player && ViewServices().showBankHistoryMesh)
        ViewServices().showBankHistoryMesh(*this, player->Model().m_currentFrame);
    const bool switched =
        wParam == CHistoryPlayerModel::kPlayFrame && player && ShowOwnVariablePastCompanion(*this, player->Model());
    if (Global().m_modelKind == 6)
        UpdatePlaneFields(Global().m_scalarVariable);
    if (switched)
        ShowData(*this);
    else
        ApplyDisplayVariable();
    return 0;
}

void CORVA_GUIView::OnCloseHistoryPlayer()
{
    if (CDLGHistoryEditor* player = HistoryPlayer())
        m_historyRangeMode = player->Model().m_rangeMode;
    CloseModeless(m_historyPlayer);
}

void CORVA_GUIView::CloseHistoryOfRefusedFile(const std::wstring& path)
{
    CFFOrva2d_eem* manager = CaseManager();
    const int kind = m_currentHistoryKind;
    if (!manager || kind < 0 || kind >= kHistoryKindCount)
        return;
    CHistoryChannel& channel = manager->m_histories[static_cast<std::size_t>(kind)];
    if (channel.m_path.empty() || !SameFile(channel.m_path, path))
        return;
    // The file on disk is no longer the history the player plays: no frame of it is read
    // again, and nothing offers it as loaded.
    channel.Close();
    CGlobalData& g = Global();
    for (const HistoryState& s : kHistoryStates[kind])
        if (s.state && g.*s.state == s.value)
            g.*s.state = 0;
    if (kind == kBankHistory && m_renderer) {
        m_renderer->DeletePlaneSetByIndex(kBankPlaneSet);
        m_renderer->m_showNegativePlanes = 0;
        m_renderer->MovePlaneSetToFrontByIndex(0);
    }
    CloseModeless(m_historyPlayer);
    // The variable the tree offers in the history's place.
    manager->RebuildDataTree();
    if (orva::ITreeControl* tree = manager->m_dataTree) {
        const orva::TreeItem item = tree->GetSelection();
        g.m_scalarVariable = item != orva::kTreeNone ? tree->GetItemText(item) : std::wstring();
        g.m_vectorVariable = item != orva::kTreeNone ? tree->GetItemText(tree->GetParent(item)) : std::wstring();
    }
    if (g.m_modelKind == 6)
        UpdatePlaneFields(g.m_scalarVariable);
    ShowData(*this);
    Refresh();
    orva::ShowMessage(L"The history " + path +
                          L" was replaced on disk by a file that cannot be shown: the history and its player are closed.",
                      L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
}

void CORVA_GUIView::OnHistoryFileEditor()
{
    const int kind = m_currentHistoryKind;
    if (kind < 0 || kind >= kHistoryKindCount) {
        if (CDLGHistoryEditor* player = HistoryPlayer()) {
            player->SetHistoryKind(kind);
            player->SetFocus();
            player->Show();
        }
        return;
    }
    OpenHistoryPlayer(FrameCount(CaseManager(), kind));
}

void CORVA_GUIView::OnFlowHistoryFileEditor()
{
    // Any kind but the 2D flow history takes the 3D flow history's count.
    const int countKind = m_currentHistoryKind == kFlowHistory ? kFlowHistory : kFlow3DHistory;
    OpenHistoryPlayer(FrameCount(CaseManager(), countKind));
}

void CORVA_GUIView::OnPlayFrame()
{
    if (CDLGHistoryEditor* player = HistoryPlayer())
        player->PlayFrames();
}

void CORVA_GUIView::OnNextFrame()
{
    if (CDLGHistoryEditor* player = HistoryPlayer())
        player->ShowNextFrame();
}

void CORVA_GUIView::OnLastFrame()
{
    if (CDLGHistoryEditor* player = HistoryPlayer())
        player->ShowLastFrame();
}

void CORVA_GUIView::OnFirstFrame()
{
    if (CDLGHistoryEditor* player = HistoryPlayer())
        player->ShowFirstFrame();
}

void CORVA_GUIView::OnPreviousFrame()
{
    if (CDLGHistoryEditor* player = HistoryPlayer())
        player->ShowPreviousFrame();
}

void CORVA_GUIView::BindHistoryPlayerCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnHistoryFileEditor(); }, kHistoryFileEditor);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        const CGlobalData& g = Global();
        event.Enable(g.m_flowResultState == 4 || g.m_sedimentResultState == 3 || g.m_sedimentResultState == 4 ||
                     g.m_wqResultState == 3 || g.m_chemicalResultState == 3);
    }, kHistoryFileEditor);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFlowHistoryFileEditor(); }, kFlowHistoryFileEditor);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        event.Enable(Global().m_flowResultState == 4 || Global().m_flow3dResultState == 3);
    }, kFlowHistoryFileEditor);
    const struct {
        int id;
        void (CORVA_GUIView::*handler)();
    } frameCommands[] = {{CHistoryPlayerModel::kPlayFrame, &CORVA_GUIView::OnPlayFrame},
                         {CHistoryPlayerModel::kNextFrame, &CORVA_GUIView::OnNextFrame},
                         {CHistoryPlayerModel::kPreviousFrame, &CORVA_GUIView::OnPreviousFrame},
                         {CHistoryPlayerModel::kLastFrame, &CORVA_GUIView::OnLastFrame},
                         {CHistoryPlayerModel::kFirstFrame, &CORVA_GUIView::OnFirstFrame}};
    for (const auto& c : frameCommands)
        Bind(wxEVT_MENU, [this, handler = c.handler](wxCommandEvent&) { (this->*handler)(); }, c.id);

    // The project file's reader and the project tree open the player through this seam.
    ProjectSeams().openHistoryPlayer = [](CORVA_GUIView& view, int kind, int frames) {
        view.m_currentHistoryKind = kind;
        view.OpenHistoryPlayer(frames);
    };
}

// The view's side of the history player: opening and re-targeting it, its frame and close
// messages, the frame commands of its tool bar and the two editor commands.
#include <algorithm>

#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/structured_mesh.h"
#include "platform/seams.h"
#include "playback/ui/history_player_dialog.h"
#include "project/ui/project_seams.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

int FrameCount(CFFOrva2d_eem* manager, int kind)
{
    return manager && kind >= 0 && kind < kHistoryKindCount ? manager->m_histories[kind].m_frameCount : 0;
}

constexpr int kHistoryFileEditor = 32846;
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
        for (CHistoryChannel& history : manager->m_histories)
            if (history.IsOpen() && history.m_meshI == 0) {
                history.m_meshI = manager->m_mesh->GetI();
                history.m_meshJ = manager->m_mesh->GetJ();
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
    if (Global().m_modelKind == 6)
        UpdatePlaneFields(Global().m_scalarVariable);
    ApplyDisplayVariable();
    return 0;
}

void CORVA_GUIView::OnCloseHistoryPlayer()
{
    if (CDLGHistoryEditor* player = HistoryPlayer())
        m_historyRangeMode = player->Model().m_rangeMode;
    CloseModeless(m_historyPlayer);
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

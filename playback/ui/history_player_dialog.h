#pragma once
// The history player window: template 183 with its tool bar 184, bound to the window-free
// CHistoryPlayerModel. Modeless and owned by the view; "Exit" and Escape only hide it.
// The tool bar's frame commands go to the view's handlers.
#include <vector>

#include "playback/history_player_model.h"
#include "shell/dialog_base.h"

class CFFOrva2d_eem;
class CORVA_GUIView;
class wxAuiToolBar;
class wxSlider;

class CDLGHistoryEditor : public CDialogBase, public IHistoryPlayerHost {
public:
    CDLGHistoryEditor(const int& historyKind, const int& rangeMode, const int& frameCount, CFFOrva2d_eem* caseData,
                      CORVA_GUIView* view, const double& rangeMin, const double& rangeMax);

    // Creates the window from template 183 with `parent` and initialises it; false when
    // the template is missing.
    bool Create(wxWindow* parent);

    CHistoryPlayerModel& Model() { return m_model; }
    void SetFrameCount(const int& frameCount) { m_model.SetFrameCount(frameCount); }
    void SetHistoryKind(const int& kind) { m_model.SetHistoryKind(kind); }
    // Play blocks the other windows until it ends; its own "Play Frame" button or Escape
    // stops it between frames.
    void PlayFrames();
    void ShowFirstFrame() { m_model.ShowFirstFrame(); }
    void ShowLastFrame() { m_model.ShowLastFrame(); }
    void ShowPreviousFrame() { m_model.ShowPreviousFrame(); }
    void ShowNextFrame() { m_model.ShowNextFrame(); }

    wxAuiToolBar* ToolBar() const { return m_toolBar; }
    wxSlider* Slider() const { return m_slider; }

    // The host side of the model.
    void SetTitle(const std::wstring& title) override;
    void SetSliderRange(int minimum, int maximum) override;
    void SetSliderPosition(int position) override;
    void EnableStepping(bool enable) override;
    void Repaint() override;
    void FrameMessage(int wParam) override;
    void Wait(int milliseconds) override;
    void PlayStateChanged(bool playing) override;

private:
    void OnInitDialog();
    void OnSliderScroll();
    void ShowSliderPosition();
    void OnToolCommand(int id);
    void OnCharHook(wxKeyEvent& event);
    // Hides the player; a running Play is stopped first.
    void Exit();

    CHistoryPlayerModel m_model;
    CORVA_GUIView* m_view = nullptr;  // not owned
    wxSlider* m_slider = nullptr;
    wxAuiToolBar* m_toolBar = nullptr;
    bool m_sliderPending = false;
    // What Play disabled, given back when it ends.
    std::vector<wxWindow*> m_disabledByPlay;
    std::vector<int> m_toolsDisabledByPlay;
};

#pragma once
// The one top-level window: menu, tool bars, status bar and the docking bars around the
// main view, their layout kept in the settings store, the bar toggles and the context
// menus of the project tree.
#include <string>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "shell/window_places.h"

class CORVA_GUIView;
class CSliderToolBarForXYPlot;
class CTreeViewBar;
class CXYPlotBar;

class CMainFrame : public wxFrame {
public:
    // Window ids of the bars, which also name the commands that toggle them.
    enum BarId : int {
        kStandardBar = 59392,
        kStatusBar = 59393,
        kPlotControl3DBar = 120,
        kXYPlotSliderBar = 122,
        kViewBar = 123,
        kViewToolBar = 125,
        kSimulationBar = 126,
        kMeshEditingBar = 127,
        kImageEditingBar = 128,
        kXYPlotBar = 129,
        kFileViewBar = 130,
        kVariableViewBar = 131,
        kShapeBar = 132,
    };
    enum TreeId : int { kFileViewTree = 134, kVariableViewTree = 133 };
    enum StatusPane : int { kMessagePane = 0, kCapsPane = 1, kNumPane = 2, kPointInfoPane = 3, kCaseRunPane = 4 };
    enum Command : int {
        kCmdVariableView = 32784,
        kCmdXYPlotView = 32853,
        kCmdMeshEditing = 32978,
        kCmdSimulation = 32977,
        kCmdView = 32981,
        kCmdViewTool = 32980,
        kCmdImageEditing = 32979,
        kCmdPlotControl3D = 33083,
        kCmdView2D = 32785,
        kCmdFileView = 32783,
    };

    CMainFrame();
    ~CMainFrame() override;

    // Creates the window, the view and every bar and restores the saved layout; false
    // when the menu resource or a bar cannot be made.
    bool Create();
    // The first show maximises the frame.
    bool Show(bool show = true) override;

    // Restored size and place: 4/5 of the screen, centred.
    static wxRect RestoredRect(const wxSize& screen);
    // Where the floating bars start: the top-left corner of that rectangle.
    static wxPoint FloatingBarPosition(const wxSize& screen);
    void SaveBarState();
    bool LoadBarState();

    // The readout of the point under the pointer, and the widest text it can have for what
    // the view shows (the room its pane keeps).
    void SetPointInfoText(const std::wstring& text, const std::wstring& widest = {});
    void SetCaseRunText(const std::wstring& text);

    bool IsBarVisible(int barId) const;
    // Where a window of the view's (the player, the Probe window, the XY plot) opens:
    // against the view's right edge, at its top or its bottom, unless that covers the
    // legend, the title, the time, a bar or another such window; then at the nearest place
    // that covers none of them, in the view clear of the mesh if it can (ClearWindowPlace).
    // `placing` is the window itself, when it is there already.
    wxPoint BesideView(const wxSize& size, bool atBottom, const wxWindow* placing = nullptr) const;
    // The window moved there; placed there again whenever the frame's size changes, until the
    // user moves it.
    void PlaceBesideView(wxWindow& window, bool atBottom);
    void ShowBar(int barId, bool show);
    // The "3D Plot Control" bar is shown for the 3D model kind (6) only.
    void ShowPlotControlForModelKind(int modelKind);
    // The popup menu a right click shows now: 229, 258 or 270 for a pending tree
    // request, else 256.
    int ContextMenuResource() const;
    void ShowContextMenu(const wxPoint& screenPoint);

    CORVA_GUIView* View() const { return m_view; }
    CTreeViewBar* FileViewBar() const { return m_fileViewBar; }
    CTreeViewBar* VariableViewBar() const { return m_variableViewBar; }
    CXYPlotBar* XYPlotBar() const { return m_xyPlotBar; }
    CSliderToolBarForXYPlot* XYPlotSliderBar() const { return m_xySliderBar; }
    CSliderToolBarForXYPlot* PlotControl3DBar() const { return m_plotControlBar; }
    wxAuiManager& Aui() { return m_aui; }
    static wxString PaneName(int barId);

protected:
    // A highlighted menu item or button shows its prompt; "Ready" when there is none and
    // once the menu closes.
    void DoGiveHelp(const wxString& text, bool show) override;
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;

private:
    bool TryBefore(wxEvent& event) override;
    // A tool's tip put away before a command runs or another window takes the keyboard,
    // so that no tip stays over a dialog opened by a key.
    void HideToolBarTips();
    void OnMenuItemHighlight(wxMenuEvent& event);
    bool IsFromView(const wxEvent& event) const;
    bool AddBars();
    // The view's place on the screen as the frame has laid it out (the toolkit may not have
    // moved its window there yet).
    wxRect ViewOnScreen() const;
    // What a window opened beside the view keeps clear of, on the screen.
    WindowPlaceClearance KeptClearOf(const wxWindow* placing) const;
    void ToggleBar(int barId);
    void OnToggle(wxCommandEvent& event);
    void OnUpdateToggle(wxUpdateUIEvent& event);
    void OnToggleXYPlot(wxCommandEvent& event);
    void OnUpdateXYPlot(wxUpdateUIEvent& event);
    void OnToggleStatusBar(wxCommandEvent& event);
    void OnUpdateStatusBar(wxUpdateUIEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnFrameSize(wxSizeEvent& event);
    void OnFrameMove(wxMoveEvent& event);
    // The windows placed beside the view, where they were placed.
    struct BesideViewWindow {
        wxWeakRef<wxWindow> window;
        bool atBottom = false;
        wxPoint at;
        int sizesFollowed = 0;
    };
    static constexpr int kSizesFollowed = 3;
    void NotePlacedBesideView(wxWindow& window, bool atBottom);
    // Each window placed beside the view (or `only` that one) that is up where it was placed,
    // placed again for the frame and the window as they are now.
    void PlaceBesideViewAgain(wxWindow* only = nullptr);

    wxAuiManager m_aui;
    CORVA_GUIView* m_view = nullptr;
    CTreeViewBar* m_fileViewBar = nullptr;
    CTreeViewBar* m_variableViewBar = nullptr;
    CXYPlotBar* m_xyPlotBar = nullptr;
    CSliderToolBarForXYPlot* m_xySliderBar = nullptr;
    CSliderToolBarForXYPlot* m_plotControlBar = nullptr;
    bool m_barStateSaved = false;
    bool m_xyPlotPlaced = false;  // the XY plot placed beside the view once a session
    std::vector<BesideViewWindow> m_besideView;
    bool m_shownOnce = false;
    // The size and place the frame has when it is not maximised: un-maximising restores it.
    wxRect m_normalRect;
    bool m_wasMaximized = false;
    // The frame maximises at its first show: the places it passes through while it is mapped
    // (the screen's corner before the window manager has placed it) are no normal size.
    bool m_maximisedOnce = false;
};

#include "shell/main_frame.h"

#include <algorithm>
#include <cmath>

#include <wx/aui/auibar.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "datastore/global_data.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "render/view/annotation_layout.h"
#include "shell/bar_state.h"
#include "shell/command_table.h"
#include "shell/import_menu_hints.h"
#include "shell/main_status_bar.h"
#include "shell/orva_gui_view.h"
#include "shell/sheet_grid.h"
#include "shell/slider_tool_bar.h"
#include "shell/tool_bars.h"
#include "shell/tree_view_bar.h"
#include "shell/ui_resources.h"
#include "shell/window_places.h"
#include "shell/xy_plot_bar.h"

namespace {

struct BarName {
    int id;
    const char* name;
    const char* caption;
};

constexpr BarName kBars[] = {
    {CMainFrame::kStandardBar, "Standard", "Standard"},
    {CMainFrame::kPlotControl3DBar, "PlotControl3D", "3D Plot Control"},
    {CMainFrame::kXYPlotSliderBar, "XYPlotSlider", "XY Plot Slider"},
    {CMainFrame::kViewBar, "View", "View"},
    {CMainFrame::kViewToolBar, "ViewTool", "View Tool"},
    {CMainFrame::kSimulationBar, "Simulation", "Simulation"},
    {CMainFrame::kMeshEditingBar, "MeshEditing", "Mesh Editing"},
    {CMainFrame::kImageEditingBar, "ImageEditing", "Image Editing"},
    {CMainFrame::kXYPlotBar, "XYPlot", "XY Plot"},
    {CMainFrame::kFileViewBar, "FileView", "File View"},
    {CMainFrame::kVariableViewBar, "VariableView", "Variable View"},
    {CMainFrame::kShapeBar, "Shape", "Shape"},
};
constexpr const char* kViewPaneName = "MainView";

struct Toggle {
    int command;
    int bar;
};

constexpr Toggle kToggles[] = {
    {CMainFrame::kCmdVariableView, CMainFrame::kVariableViewBar},
    {CMainFrame::kCmdMeshEditing, CMainFrame::kMeshEditingBar},
    {CMainFrame::kCmdSimulation, CMainFrame::kSimulationBar},
    {CMainFrame::kCmdView, CMainFrame::kViewBar},
    {CMainFrame::kCmdViewTool, CMainFrame::kViewToolBar},
    {CMainFrame::kCmdImageEditing, CMainFrame::kImageEditingBar},
    {CMainFrame::kCmdPlotControl3D, CMainFrame::kPlotControl3DBar},
    {CMainFrame::kStandardBar, CMainFrame::kStandardBar},
};

int BarOfToggle(int command)
{
    for (const auto& toggle : kToggles)
        if (toggle.command == command)
            return toggle.bar;
    return 0;
}

bool DataLoaded()
{
    return g_pGlobalData && g_pGlobalData->m_geometryLoaded != 0;
}

int ModelKind()
{
    return g_pGlobalData ? g_pGlobalData->m_modelKind : 0;
}

wxAuiPaneInfo ToolBarPane(int barId)
{
    return wxAuiPaneInfo().Name(CMainFrame::PaneName(barId)).Caption(CMainFrame::PaneName(barId)).ToolbarPane();
}

// The "3D Plot Control" bar's place: docked at the top under the other bars, never floated.
wxAuiPaneInfo PlotControl3DPane(wxAuiPaneInfo pane)
{
    return pane.Caption("3D Plot Control").Top().Row(2).Position(0).Floatable(false);
}

}

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    m_aui.UnInit();
}

wxRect CMainFrame::RestoredRect(const wxSize& screen)
{
    const int height = 4 * screen.GetHeight() / 5;
    const int width = 4 * screen.GetWidth() / 5;
    return wxRect((width * 5 / 4 - width) / 2, (height * 5 / 4 - height) / 2, width, height);
}

wxPoint CMainFrame::FloatingBarPosition(const wxSize& screen)
{
    return wxPoint((screen.GetWidth() - 4 * screen.GetWidth() / 5) / 2, (screen.GetHeight() - 4 * screen.GetHeight() / 5) / 2);
}

wxString CMainFrame::PaneName(int barId)
{
    for (const auto& bar : kBars)
        if (bar.id == barId)
            return bar.name;
    return wxString();
}

bool CMainFrame::Create()
{
    const wxSize screen = wxGetDisplaySize();
    const wxRect rect = RestoredRect(screen);
    if (!wxFrame::Create(nullptr, wxID_ANY, "ORVA_GUI", rect.GetPosition(), rect.GetSize(),
                         wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN))
        return false;
    // Given as a client size, the frame is shown at once at that size. Otherwise wx shows it
    // only once the window manager has told the decorations' size, and lays it out then at
    // the 2 px wide allocation it was realised with: the menu bar squeezed below its
    // minimum, a toolkit critical at every start.
    SetClientSize(rect.GetSize());
    wxMenuBar* menu = LoadMenuBarResource(128);
    if (!menu)
        return false;
    ApplyImportMenuHelp(*menu);
    SetMenuBar(menu);
    m_aui.SetManagedWindow(this);

    // The framework creates the view before the bars.
    m_view = new CORVA_GUIView(this);
    // The view laid out anew (the frame resized, a bar shown or hidden) moves its work: the
    // windows beside it are placed again, once the view has taken its size.
    m_view->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (!m_besideView.empty())
            CallAfter([this] { PlaceBesideViewAgain(); });
    });
    m_aui.AddPane(m_view, wxAuiPaneInfo().Name(kViewPaneName).CenterPane());

    // The message pane shortens a long path itself and gives its whole text as the tooltip.
    auto* status = dynamic_cast<CMainStatusBar*>(
        CreateStatusBar(CMainStatusBar::kPaneCount, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, kStatusBar));
    if (!status)
        return false;
    const int styles[5] = {wxSB_FLAT, wxSB_NORMAL, wxSB_NORMAL, wxSB_NORMAL, wxSB_NORMAL};
    status->LayOutPanes();
    status->SetStatusStyles(5, styles);
    SetStatusBarPane(kMessagePane);
    SetStatusText(kReadyPrompt, kMessagePane);

    if (!AddBars())
        return false;
    m_aui.Update();
    LoadBarState();
    ShowPlotControlForModelKind(ModelKind());

    Bind(wxEVT_CONTEXT_MENU, &CMainFrame::OnContextMenu, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &CMainFrame::OnMenuItemHighlight, this);
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        ShowImportMenuHint(*this, event.GetMenu());
        event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (!event.GetActive())
            HideToolBarTips();
        event.Skip();
    });
    m_normalRect = rect;
    Bind(wxEVT_SIZE, &CMainFrame::OnFrameSize, this);
    Bind(wxEVT_MOVE, &CMainFrame::OnFrameMove, this);
    for (const auto& toggle : kToggles) {
        Bind(wxEVT_MENU, &CMainFrame::OnToggle, this, toggle.command);
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToggle, this, toggle.command);
    }
    Bind(wxEVT_MENU, &CMainFrame::OnToggleXYPlot, this, kCmdXYPlotView);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateXYPlot, this, kCmdXYPlotView);
    // Entries without a handler anywhere show disabled; Cut, Copy and Paste are answered
    // only by the grids of dialogs, never in the main window.
    for (int command : {int(kCmdView2D), int(kCmdFileView), kCmdEditCut, kCmdEditCopy, kCmdEditPaste})
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, command);
    Bind(wxEVT_MENU, &CMainFrame::OnToggleStatusBar, this, kStatusBar);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateStatusBar, this, kStatusBar);
    return true;
}

wxStatusBar* CMainFrame::OnCreateStatusBar(int number, long style, wxWindowID id, const wxString&)
{
    auto* bar = new CMainStatusBar(this, id, style);
    bar->SetFieldsCount(number);
    return bar;
}

bool CMainFrame::Show(bool show)
{
    const bool changed = wxFrame::Show(show);
    // Maximised once it is on the screen at its normal size: a window maximised before it is
    // mapped leaves the window manager no normal size to restore, and un-maximising shrank
    // it to its menu bar.
    if (show && !m_shownOnce) {
        m_shownOnce = true;
        Maximize();
    }
    return changed;
}

void CMainFrame::OnFrameSize(wxSizeEvent& event)
{
    event.Skip();
    if (IsIconized())
        return;
    const bool maximized = IsMaximized();
    if (!maximized && m_wasMaximized) {
        // Un-maximised: the normal size the frame had, which the window manager does not
        // always know (GTK gave it the menu bar's size).
        m_wasMaximized = false;
        if (GetRect() != m_normalRect)
            CallAfter([this] {
                if (!IsMaximized() && !IsIconized())
                    SetSize(m_normalRect);
            });
        return;
    }
    m_wasMaximized = maximized;
    m_maximisedOnce = m_maximisedOnce || maximized;
    if (!maximized && IsShown() && m_maximisedOnce)
        m_normalRect = GetRect();
}

void CMainFrame::OnFrameMove(wxMoveEvent& event)
{
    event.Skip();
    if (IsShown() && m_maximisedOnce && !IsMaximized() && !IsIconized() && !m_wasMaximized)
        m_normalRect = GetRect();
}

bool CMainFrame::AddBars()
{
    const wxPoint floating = FloatingBarPosition(wxGetDisplaySize());

    wxAuiToolBar* standard = CreateToolBarResource(this, kStandardBar, 128);
    // The bars docked at the sides are made upright: a bar turns to its dock at its first
    // idle otherwise, and lays out the whole frame again each time.
    wxAuiToolBar* view = CreateToolBarResource(this, kViewBar, 134, wxVERTICAL);
    wxAuiToolBar* viewTool = CreateToolBarResource(this, kViewToolBar, 136, wxVERTICAL);
    wxAuiToolBar* simulation = CreateToolBarResource(this, kSimulationBar, 159);
    wxAuiToolBar* meshEditing = CreateToolBarResource(this, kMeshEditingBar, 157);
    wxAuiToolBar* imageEditing = CreateToolBarResource(this, kImageEditingBar, 161);
    wxAuiToolBar* shape = CreateToolBarResource(this, kShapeBar, 301);
    if (!standard || !view || !viewTool || !simulation || !meshEditing || !imageEditing || !shape)
        return false;
    m_aui.AddPane(standard, ToolBarPane(kStandardBar).Caption("Standard").Top().Row(0).Position(0));

    // Docked: a floating bar is a window of its own, which a window manager may put behind
    // the frame, and the plane controls must stay in sight while the user works the view.
    m_plotControlBar = new CSliderToolBarForXYPlot(this, kPlotControl3DBar, CSliderToolBarForXYPlot::kPlotControl3D);
    m_aui.AddPane(m_plotControlBar, PlotControl3DPane(ToolBarPane(kPlotControl3DBar)).Hide());

    m_xySliderBar = new CSliderToolBarForXYPlot(this, kXYPlotSliderBar, CSliderToolBarForXYPlot::kXYPlot);
    m_aui.AddPane(m_xySliderBar, ToolBarPane(kXYPlotSliderBar).Caption("XY Plot Slider").Bottom().Row(1).Hide());

    m_aui.AddPane(view, ToolBarPane(kViewBar).Caption("View").Left().Layer(2).BestSize(view->GetHintSize(wxAUI_DOCK_LEFT)));
    m_aui.AddPane(viewTool, ToolBarPane(kViewToolBar)
                                .Caption("View Tool")
                                .Right()
                                .Layer(2)
                                .BestSize(viewTool->GetHintSize(wxAUI_DOCK_RIGHT)));
    m_aui.AddPane(simulation,
                  ToolBarPane(kSimulationBar).Caption("Simulation").Top().Row(1).Position(0));
    m_aui.AddPane(meshEditing,
                  ToolBarPane(kMeshEditingBar).Caption("Mesh Editing").Top().Row(0).Position(1));
    m_aui.AddPane(imageEditing,
                  ToolBarPane(kImageEditingBar).Caption("Image Editing").Top().Row(0).Position(2));
    m_aui.AddPane(shape, ToolBarPane(kShapeBar).Caption("Shape").Top().Row(0).Position(3));

    m_xyPlotBar = new CXYPlotBar(this, kXYPlotBar);
    m_aui.AddPane(m_xyPlotBar, wxAuiPaneInfo()
                                   .Name(PaneName(kXYPlotBar))
                                   .Caption("XY Plot")
                                   .Float()
                                   .FloatingPosition(floating)
                                   .FloatingSize(700, 350)
                                   .Dockable(false)
                                   .Hide());

    m_fileViewBar = new CTreeViewBar(this, kFileViewBar, kFileViewTree);
    m_aui.AddPane(m_fileViewBar, wxAuiPaneInfo()
                                     .Name(PaneName(kFileViewBar))
                                     .Caption("File View")
                                     .Left()
                                     .Layer(1)
                                     .Position(0)
                                     .BestSize(240, 400)
                                     .MinSize(120, 100));
    m_variableViewBar = new CTreeViewBar(this, kVariableViewBar, kVariableViewTree);
    m_aui.AddPane(m_variableViewBar, wxAuiPaneInfo()
                                         .Name(PaneName(kVariableViewBar))
                                         .Caption("Variable View")
                                         .Left()
                                         .Layer(1)
                                         .Position(1)
                                         .BestSize(240, 300)
                                         .MinSize(120, 100));
    return true;
}

void CMainFrame::SaveBarState()
{
    orva::Settings().SetString(BarStateKey(), m_aui.SavePerspective().utf8_string());
    if (std::string reason; !orva::Settings().Save(&reason))
        orva::ShowMessage(orva::WriteFailureText(L"The layout of the bars cannot be saved.",
                                                 orva::Widen(orva::Settings().FilePath()), reason),
                          L"ORVA_GUI", orva::MessageIcon::Warning);
    m_barStateSaved = true;
}

bool CMainFrame::LoadBarState()
{
    std::vector<std::string> names{kViewPaneName};
    for (const auto& bar : kBars)
        names.push_back(bar.name);
    // A layout saved by another set of bars is ignored.
    const wxString saved = wxString::FromUTF8(SavedBarState(orva::Settings(), names));
    if (saved.empty())
        return false;
    // Applied once the XY plot is hidden again: its floating window, shown and hidden in
    // one go before the frame is mapped, was never mapped by a later show.
    if (!m_aui.LoadPerspective(saved, false))
        return false;
    // The XY plot opens when the user asks for it, not by itself at every start.
    m_aui.GetPane(PaneName(kXYPlotBar)).Hide();
    m_aui.GetPane(PaneName(kXYPlotSliderBar)).Hide();
    m_aui.Update();
    // A layout saved when the bar floated docks it again.
    wxAuiPaneInfo& plotControl = m_aui.GetPane(PaneName(kPlotControl3DBar));
    if (plotControl.IsOk() && (plotControl.IsFloating() || plotControl.IsFloatable())) {
        plotControl = PlotControl3DPane(plotControl.Dock());
        m_aui.Update();
    }
    return true;
}

wxRect CMainFrame::ViewOnScreen() const
{
    return m_view ? wxRect(ClientToScreen(m_view->GetPosition()), m_view->GetSize()) : GetScreenRect();
}

WindowPlaceClearance CMainFrame::KeptClearOf(const wxWindow* placing) const
{
    WindowPlaceClearance clear;
    const wxRect view = ViewOnScreen();
    if (m_view && m_view->m_renderer) {
        const CGlobalData& g = m_view->Global();
        const double scale = g.m_pixelScale > 0 ? g.m_pixelScale : 1.0;
        for (const PixelBox& box : AnnotationBoxes(*m_view->m_renderer, g.m_viewportWidth, g.m_viewportHeight)) {
            // The view's pixels count upwards from its bottom, in the screen's own pixels.
            const double height = g.m_viewportHeight;
            const wxPoint topLeft(view.x + static_cast<int>(std::floor(box.left / scale)),
                                  view.y + static_cast<int>(std::floor((height - box.top) / scale)));
            const wxPoint bottomRight(view.x + static_cast<int>(std::ceil(box.right / scale)),
                                      view.y + static_cast<int>(std::ceil((height - box.bottom) / scale)));
            clear.texts.emplace_back(topLeft, bottomRight);
        }
        clear.mesh = m_view->DrawnMeshOnScreen();
    }
    // The bars docked where the frame has just laid them out; the floating ones and the
    // other windows where they stand.
    const wxAuiPaneInfoArray& panes = const_cast<wxAuiManager&>(m_aui).GetAllPanes();
    for (size_t k = 0; k < panes.GetCount(); ++k)
        if (const wxAuiPaneInfo& pane = panes.Item(k); pane.IsShown() && pane.window && pane.window != m_view && pane.window != placing && !pane.IsFloating())
            clear.bars.emplace_back(ClientToScreen(pane.window->GetPosition()), pane.window->GetSize());
    if (const wxStatusBar* status = GetStatusBar(); status && status->IsShown())
        clear.bars.push_back(status->GetScreenRect());
    if (const wxMenuBar* menus = GetMenuBar(); menus && menus->IsShown())
        clear.bars.push_back(menus->GetScreenRect());
    for (const wxWindow* top : wxTopLevelWindows)
        if (top != this && top != placing && top->IsShown())
            clear.windows.push_back(top->GetScreenRect());
    return clear;
}

wxPoint CMainFrame::BesideView(const wxSize& size, bool atBottom, const wxWindow* placing) const
{
    constexpr int kMargin = 8;
    const wxRect view = ViewOnScreen();
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    int x = view.GetRight() - size.x - kMargin;
    int y = atBottom ? view.GetBottom() - size.y - kMargin : view.GetTop() + kMargin;
    x = std::max(screen.GetLeft(), std::min(x, screen.GetRight() - size.x));
    y = std::max(screen.GetTop(), std::min(y, screen.GetBottom() - size.y));
    return ClearWindowPlace(WindowPlaceRequest{size, view, screen, wxPoint(x, y), KeptClearOf(placing)});
}

void CMainFrame::PlaceBesideView(wxWindow& window, bool atBottom)
{
    const wxPoint at = BesideView(window.GetSize(), atBottom, &window);
    window.Move(at);
    NotePlacedBesideView(window, atBottom);
}

void CMainFrame::NotePlacedBesideView(wxWindow& window, bool atBottom)
{
    std::erase_if(m_besideView, [](const BesideViewWindow& w) { return !w.window; });
    const auto known = std::find_if(m_besideView.begin(), m_besideView.end(),
                                    [&](const BesideViewWindow& w) { return w.window == &window; });
    if (known != m_besideView.end()) {
        known->atBottom = atBottom;
        known->at = window.GetPosition();
        return;
    }
    m_besideView.push_back({&window, atBottom, window.GetPosition()});
    // Its frame's size comes once it is mapped (the window manager's decorations, the size of
    // what it shows): its first sizes place it again. A size the user gives it later does not.
    window.Bind(wxEVT_SIZE, [this, &window](wxSizeEvent& event) {
        event.Skip();
        const auto placed = std::find_if(m_besideView.begin(), m_besideView.end(),
                                         [&](const BesideViewWindow& w) { return w.window == &window; });
        if (placed == m_besideView.end() || placed->sizesFollowed >= kSizesFollowed)
            return;
        ++placed->sizesFollowed;
        CallAfter([this, target = wxWeakRef<wxWindow>(&window)] {
            if (target)
                PlaceBesideViewAgain(target.get());
        });
    });
}

void CMainFrame::PlaceBesideViewAgain(wxWindow* only)
{
    // A window the user moved since stays where the user put it.
    const std::vector<BesideViewWindow> placed = m_besideView;
    for (const BesideViewWindow& w : placed)
        if (w.window && (!only || w.window == only) && w.window->IsShown() && w.window->GetPosition() == w.at)
            PlaceBesideView(*w.window, w.atBottom);
}

void CMainFrame::SetPointInfoText(const std::wstring& text, const std::wstring& widest)
{
    if (auto* status = dynamic_cast<CMainStatusBar*>(GetStatusBar()))
        status->SetWidestPointInfo(wxString(widest));
    SetStatusText(wxString(text), kPointInfoPane);
}

void CMainFrame::SetCaseRunText(const std::wstring& text)
{
    SetStatusText(wxString(text), kCaseRunPane);
}

bool CMainFrame::IsBarVisible(int barId) const
{
    if (barId == kStatusBar)
        return GetStatusBar() && GetStatusBar()->IsShown();
    const wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(m_aui).GetPane(PaneName(barId));
    return pane.IsOk() && pane.IsShown();
}

void CMainFrame::ShowBar(int barId, bool show)
{
    wxAuiPaneInfo& pane = m_aui.GetPane(PaneName(barId));
    if (!pane.IsOk() || pane.IsShown() == show)
        return;
    pane.Show(show);
    m_aui.Update();
}

void CMainFrame::ToggleBar(int barId)
{
    ShowBar(barId, !IsBarVisible(barId));
}

void CMainFrame::ShowPlotControlForModelKind(int modelKind)
{
    ShowBar(kPlotControl3DBar, modelKind == 6);
}

void CMainFrame::OnToggle(wxCommandEvent& event)
{
    ToggleBar(BarOfToggle(event.GetId()));
}

void CMainFrame::OnUpdateToggle(wxUpdateUIEvent& event)
{
    const int bar = BarOfToggle(event.GetId());
    bool enabled = true;
    if (event.GetId() == kCmdSimulation || event.GetId() == kCmdImageEditing)
        enabled = DataLoaded();
    else if (event.GetId() == kCmdPlotControl3D)
        enabled = ModelKind() == 6;
    event.Enable(enabled);
    event.Check(IsBarVisible(bar));
}

void CMainFrame::OnToggleXYPlot(wxCommandEvent&)
{
    // The plot and its slider bar go together, both following the plot bar.
    const bool show = !IsBarVisible(kXYPlotBar);
    wxAuiPaneInfo& plot = m_aui.GetPane(PaneName(kXYPlotBar));
    m_aui.GetPane(PaneName(kXYPlotSliderBar)).Show(show);
    if (show && !m_xyPlotPlaced && plot.IsOk()) {
        // The slider bar in its place first: the plot keeps clear of its controls and of
        // the time, which moves up with the view's bottom.
        m_aui.Update();
        m_xyPlotPlaced = true;
        const wxSize size = plot.floating_size.x > 0 ? plot.floating_size : wxSize(700, 350);
        plot.FloatingPosition(BesideView(size, true, plot.frame));
    }
    plot.Show(show);
    m_aui.Update();
    if (show && plot.frame)
        NotePlacedBesideView(*plot.frame, true);
    if (show && m_view)
        m_view->RefreshXYPlotSection();
}

void CMainFrame::OnUpdateXYPlot(wxUpdateUIEvent& event)
{
    event.Enable(DataLoaded() && ModelKind() != 7);
    event.Check(IsBarVisible(kXYPlotBar));
}

void CMainFrame::OnToggleStatusBar(wxCommandEvent&)
{
    if (wxStatusBar* status = GetStatusBar()) {
        status->Show(!status->IsShown());
        SendSizeEvent();
    }
}

void CMainFrame::OnUpdateStatusBar(wxUpdateUIEvent& event)
{
    event.Check(IsBarVisible(kStatusBar));
}

int CMainFrame::ContextMenuResource() const
{
    if (g_pGlobalData && g_pGlobalData->m_treeMenuPending && DataLoaded()) {
        switch (g_pGlobalData->m_requestKind) {
        case 8: return 229;
        case 9:
        case 10: return 258;
        case 11: return 270;
        default: break;
        }
    }
    return 256;
}

void CMainFrame::ShowContextMenu(const wxPoint& screenPoint)
{
    const bool fromTree = g_pGlobalData && g_pGlobalData->m_treeMenuPending && DataLoaded();
    const int resource = ContextMenuResource();
    if (wxMenu* menu = LoadMenuResource(resource)) {
        PopupMenu(menu, ScreenToClient(screenPoint));
        delete menu;
    }
    if (fromTree)
        g_pGlobalData->m_treeMenuPending = 0;
}

void CMainFrame::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint point = event.GetPosition();
    if (point == wxDefaultPosition)
        point = wxGetMousePosition();
    ShowContextMenu(point);
}

bool CMainFrame::IsFromView(const wxEvent& event) const
{
    for (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window; window = window->GetParent())
        if (window == m_view)
            return true;
    return false;
}

bool CMainFrame::TryBefore(wxEvent& event)
{
    // Commands, their update handlers and the notifications of the bars' controls reach
    // the view first, then the frame, then the application.
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU)
        HideToolBarTips();
    if (m_view && event.IsCommandEvent() && type != wxEVT_CONTEXT_MENU && !IsFromView(event)) {
        if (m_view->GetEventHandler()->ProcessEventLocally(event))
            return true;
    }
    return wxFrame::TryBefore(event);
}

void CMainFrame::HideToolBarTips()
{
    for (wxWindow* child : GetChildren()) {
        auto* bar = dynamic_cast<wxAuiToolBar*>(child);
        if (!bar || !bar->GetToolTip())
            continue;
        // As if the pointer left the bar: it shows a tool's tip again at the next move.
        wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
        leave.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(leave);
        bar->UnsetToolTip();
    }
}

void CMainFrame::OnMenuItemHighlight(wxMenuEvent& event)
{
    // Popup items are not in the menu bar: look in the highlighted item's own menu first.
    const int id = event.GetMenuId();
    wxMenuItem* item = nullptr;
    if (id != wxID_NONE && id != wxID_SEPARATOR) {
        if (wxMenu* menu = event.GetMenu())
            item = menu->FindItem(id);
        if (!item && GetMenuBar())
            item = GetMenuBar()->FindItem(id);
    }
    DoGiveHelp(item ? item->GetHelp() : wxString(), true);
}

void CMainFrame::DoGiveHelp(const wxString& text, bool show)
{
    if (GetStatusBar() && GetStatusBarPane() >= 0)
        SetStatusText(show && !text.empty() ? text : wxString(kReadyPrompt), GetStatusBarPane());
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // The exit's questions come while every bar and menu is still there; Cancel keeps the
    // program as it was.
    if (CORVA_GUIView* view = View(); view && !view->m_savedForExit) {
        if (!view->SaveBeforeLeavingProject(true) && event.CanVeto()) {
            event.Veto();
            return;
        }
        view->m_savedForExit = true;
    }
    if (!m_barStateSaved)
        SaveBarState();
    event.Skip();
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    wxStatusBar* status = GetStatusBar();
    if (status && status->GetFieldsCount() == 5) {
        const wxString caps = wxGetKeyState(WXK_CAPITAL) ? "CAP" : "";
        const wxString num = wxGetKeyState(WXK_NUMLOCK) ? "NUM" : "";
        if (status->GetStatusText(kCapsPane) != caps)
            status->SetStatusText(caps, kCapsPane);
        if (status->GetStatusText(kNumPane) != num)
            status->SetStatusText(num, kNumPane);
    }
    event.Skip();
}

/*
 * Puts the window-free playback model on screen and carries its input and output. A tool click
 * goes to the view, whose handlers for the frame commands call back into this dialog and so into
 * the model; the slider and the range radios reach the model directly. The model answers through
 * the host overrides, which move the slider, enable the tools and pass frame messages on to the
 * view. Create has to succeed before the dialog is used, since it finds the controls and attaches
 * them to the model. Whether the model is playing decides if Play, Escape and closing start or
 * hide something, or just stop the run.
 */
#include "playback/ui/history_player_dialog.h"

#include <chrono>
#include <thread>
#include <utility>

#include <wx/aui/auibar.h>
#include <wx/evtloop.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include "shell/command_pictures.h"
#include "shell/command_table.h"
#include "shell/orva_gui_view.h"
#include "shell/tool_bars.h"
#include "shell/view_services.h"

namespace {

// The caption of the range radios' group in the template.
const wxString kRangeGroup = "Min and Max Values";

constexpr int kHistoryPlayerTemplateId = 183;
constexpr int kToolBarResource = 184;
// Binding, enabling and the lock during Play all walk this list, so a new tool needs an entry here
// as well as a case in OnToolCommand.
constexpr int kTools[] = {CHistoryPlayerModel::kPlayFrame,        CHistoryPlayerModel::kNextFrame,
                          CHistoryPlayerModel::kLastFrame,        CHistoryPlayerModel::kPreviousFrame,
                          CHistoryPlayerModel::kFirstFrame,       CHistoryPlayerModel::kExtractFrameData,
                          CHistoryPlayerModel::kExportImage,      CHistoryPlayerModel::kCreateAvi};

}

CDLGHistoryEditor::CDLGHistoryEditor(const int& historyKind, const int& rangeMode, const int& frameCount,
                                     CFFOrva2d_eem* caseData, CORVA_GUIView* view, const double& rangeMin,
                                     const double& rangeMax)
    : m_model(historyKind, rangeMode, frameCount, caseData, rangeMin, rangeMax), m_view(view)
{
}

bool CDLGHistoryEditor::Create(wxWindow* parent)
{
    // Nothing is attached or bound yet at this point; on false the caller destroys the object.
    if (!CreateFromResource(parent, kHistoryPlayerTemplateId))
        return false;
    // The slider is looked up before the model starts, so that host calls made during
    // initialisation find it. It stays null if the template has no such slider, hence the tests in
    // the slider methods.
    m_slider = dynamic_cast<wxSlider*>(FindWindow(CHistoryPlayerModel::kSlider));
    m_model.Attach(Controls(), *this);
    OnInitDialog();

    // Bound after OnInitDialog, so control changes made while initialising do not run these
    // handlers.
    Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnSliderScroll(); }, CHistoryPlayerModel::kSlider);
    for (int id : {CHistoryPlayerModel::kLocalRadio, CHistoryPlayerModel::kGlobalRadio,
                   CHistoryPlayerModel::kCustomizedRadio})
        Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { m_model.OnRangeRadio(id); }, id);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.OnExportTiff(); }, CHistoryPlayerModel::kExportTiffCheck);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Exit(); }, wxID_CANCEL);
    // The event is not skipped, so closing only goes through Exit and the view's pointer to the
    // player stays valid.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Exit(); });
    Bind(wxEVT_CHAR_HOOK, &CDLGHistoryEditor::OnCharHook, this);
    for (int id : kTools)
        Bind(wxEVT_TOOL, [this, id](wxCommandEvent&) { OnToolCommand(id); }, id);
    return true;
}

void CDLGHistoryEditor::OnInitDialog()
{
    // The bar takes the place of the hidden placeholder; without it the player still
    // steps through the view's commands.
    m_toolBar = CreateToolBarResource(this, wxID_ANY, kToolBarResource);
    if (m_toolBar) {
        if (wxWindow* place = FindWindow(CHistoryPlayerModel::kToolBarPlace)) {
            const wxRect rect = place->GetRect();
            // The larger of placeholder and best size wins in each direction: a place of 200 by 30
            // and a best size of 260 by 24 give a bar of 260 by 30.
            m_toolBar->SetSize(rect.x, rect.y, std::max(rect.width, m_toolBar->GetBestSize().x),
                               std::max(rect.height, m_toolBar->GetBestSize().y));
        }
    }
    // Runs once the tool bar exists, so that an EnableStepping call from the model also reaches
    // the tools.
    m_model.OnInitDialog();
    // Each range radio says which range it is; in the 3D kind Global spans the plane on show.
    const bool plane = m_view && m_view->Global().m_modelKind == 6;
    const std::pair<int, const char*> tips[] = {
        {CHistoryPlayerModel::kLocalRadio, "The range of the frame on show"},
        {CHistoryPlayerModel::kGlobalRadio, plane ? "The range over every frame of the history, on the plane on show"
                                                  : "The range over every frame of the history"},
        {CHistoryPlayerModel::kCustomizedRadio, "The Min and Max typed below"}};
    for (const auto& [id, tip] : tips)
        if (wxWindow* radio = FindWindow(id))
            radio->SetToolTip(tip);
    // The radios' group names the plane in the 3D kind: Local and Global are that plane's.
    if (plane)
        for (wxWindow* child : GetChildren())
            if (auto* group = dynamic_cast<wxStaticBox*>(child); group && group->GetLabel() == kRangeGroup)
                group->SetLabel(kRangeGroup + wxString(" of the Plane on Show"));
    // TIFF pictures are made by the GIS conversion; without it the box is not offered.
    if (wxWindow* box = FindWindow(CHistoryPlayerModel::kExportTiffCheck))
        box->Enable(static_cast<bool>(ViewServices().exportTiffWithWorldFile));
}

void CDLGHistoryEditor::SetTitle(const std::wstring& title)
{
    wxDialog::SetTitle(title);
}

void CDLGHistoryEditor::SetSliderRange(int minimum, int maximum)
{
    if (m_slider)
        m_slider->SetRange(minimum, maximum);
}

void CDLGHistoryEditor::SetSliderPosition(int position)
{
    if (!m_slider)
        return;
    m_slider->SetValue(position);
}

void CDLGHistoryEditor::EnableStepping(bool enable)
{
    if (m_slider)
        m_slider->Enable(enable);
    if (m_toolBar) {
        for (int id : kTools)
            m_toolBar->EnableTool(id, enable);
        // wxAuiToolBar does not repaint by itself when a tool's state changes.
        m_toolBar->Refresh();
    }
}

void CDLGHistoryEditor::Repaint()
{
    Refresh();
}

// Carries only the message code; the view reads the frame and the range mode back from Model().
void CDLGHistoryEditor::FrameMessage(int wParam)
{
    if (m_view)
        m_view->OnHistoryFrameMessage(wParam);
}

void CDLGHistoryEditor::PlayStateChanged(bool playing)
{
    // While Play runs its button (showing Stop), Escape and closing the window stop it;
    // nothing else of the player takes input, so no click is carried out afterwards.
    constexpr int kPlay = CHistoryPlayerModel::kPlayFrame;
    if (playing) {
        m_disabledByPlay.clear();
        m_toolsDisabledByPlay.clear();
        for (wxWindow* child : GetChildren())
            if (child != m_toolBar && child->IsEnabled()) {
                // Only children that are enabled now are disabled and noted. A box that was
                // already grey, such as the TIFF box without its conversion, is therefore still
                // grey after Play.
                child->Disable();
                m_disabledByPlay.push_back(child);
            }
        if (m_toolBar)
            for (int id : kTools)
                if (id != kPlay && m_toolBar->GetToolEnabled(id)) {
                    m_toolBar->EnableTool(id, false);
                    m_toolsDisabledByPlay.push_back(id);
                }
    } else {
        for (wxWindow* child : m_disabledByPlay)
            child->Enable();
        if (m_toolBar)
            for (int id : m_toolsDisabledByPlay)
                m_toolBar->EnableTool(id, true);
        m_disabledByPlay.clear();
        m_toolsDisabledByPlay.clear();
    }
    if (m_toolBar) {
        m_toolBar->SetToolBitmap(kPlay, playing ? SvgPicture("stop") : CommandPicture(kPlay));
        m_toolBar->SetToolShortHelp(kPlay, playing ? wxString("Stop") : CommandTip(kPlay));
        m_toolBar->Refresh();
        // Paints the changed button at once instead of waiting for the next paint event, as the
        // run keeps control between its pauses.
        m_toolBar->Update();
    }
}

void CDLGHistoryEditor::Wait(int milliseconds)
{
    // The pause lets the player's own input through (its Play button and Escape stop the
    // run); the other windows are disabled while Play runs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The loop yields before it looks at the clock, so even a wait of 0 ms lets a Stop click
    // through. A wait of 50 ms sleeps in slices of about 20, 20 and 10 ms, with input served
    // between them.
    do {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
        // A stop requested during the yield ends the pause early.
        if (!m_model.Playing())
            break;
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            break;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(20)));
    } while (true);
}

void CDLGHistoryEditor::PlayFrames()
{
    // Input served inside Wait can call this again while the outer call is still running; the
    // second call asks for a stop rather than starting a nested run.
    if (m_model.Playing()) {
        m_model.RequestStop();
        return;
    }
    // Disables the other top-level windows until this scope ends, which is when the run has
    // returned.
    wxWindowDisabler others(this);
    m_model.PlayFrames();
}

void CDLGHistoryEditor::OnSliderScroll()
{
    // A burst of scroll notifications reads one frame: the thumb's latest position.
    if (m_sliderPending)
        return;
    m_sliderPending = true;
    // Runs once the pending events are served. If the thumb passes 3, 4 and 5 before that, one
    // call is queued and it reads 5.
    CallAfter(&CDLGHistoryEditor::ShowSliderPosition);
}

void CDLGHistoryEditor::ShowSliderPosition()
{
    // Cleared before the frame is read, so that a scroll arriving during the read queues another
    // call.
    m_sliderPending = false;
    // A thumb back on the current frame costs no read.
    if (m_slider && m_slider->GetValue() != m_model.m_currentFrame)
        m_model.ShowSliderFrame(m_slider->GetValue());
}

void CDLGHistoryEditor::OnToolCommand(int id)
{
    if (id == CHistoryPlayerModel::kPlayFrame && m_model.Playing()) {
        m_model.RequestStop();
        return;
    }
    if (!m_view)
        return;
    // The frame tools use the same view handlers as the menu commands of the same ids, so both
    // ways behave alike.
    switch (id) {
    case CHistoryPlayerModel::kPlayFrame: m_view->OnPlayFrame(); break;
    case CHistoryPlayerModel::kNextFrame: m_view->OnNextFrame(); break;
    case CHistoryPlayerModel::kLastFrame: m_view->OnLastFrame(); break;
    case CHistoryPlayerModel::kPreviousFrame: m_view->OnPreviousFrame(); break;
    case CHistoryPlayerModel::kFirstFrame: m_view->OnFirstFrame(); break;
    case CHistoryPlayerModel::kExtractFrameData: m_view->OnExtractFrameData(); break;
    case CHistoryPlayerModel::kExportImage: m_view->OnExportImage(); break;
    case CHistoryPlayerModel::kCreateAvi: m_view->OnCreateAvi(); break;
    default: break;
    }
}

void CDLGHistoryEditor::OnCharHook(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return;  // Enter in a box neither presses "Exit" nor closes the player
    case WXK_ESCAPE:
        Exit();
        return;
    default:
        // Other keys must go on to the focused control, or nothing could be typed in the Min and
        // Max boxes.
        event.Skip();
    }
}

void CDLGHistoryEditor::Exit()
{
    // During Play this only requests the stop and leaves the window up; a further Exit hides it.
    if (m_model.Playing()) {
        m_model.RequestStop();
        return;
    }
    // Hidden, not destroyed: OpenHistoryPlayer finds the same object again and re-targets it.
    Hide();
}

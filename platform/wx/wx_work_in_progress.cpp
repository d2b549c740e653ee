#include "platform/wx/wx_work_in_progress.h"

#include <chrono>
#include <memory>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

namespace orva {

namespace {

// Mouse and keys go nowhere while the work runs: the disabled windows drop what the window
// system delivers, this filter what reaches the program's own handlers. A modal box the work
// raises (a warning, a question) is the one place the user is asked to answer: its input
// passes.
class DropInput : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventCategory() != wxEVT_CATEGORY_USER_INPUT)
            return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        auto* dialog = window ? dynamic_cast<wxDialog*>(wxGetTopLevelParent(window)) : nullptr;
        return dialog && dialog->IsModal() ? Event_Skip : Event_Ignore;
    }
};

struct Busy {
    int depth = 0;
    std::unique_ptr<wxWindowDisabler> disabler;
    DropInput filter;
    std::chrono::steady_clock::time_point lastPaint;
    bool painting = false;
};

Busy& State()
{
    static Busy busy;
    return busy;
}

// Repaints happen at least this often.
constexpr auto kPaintInterval = std::chrono::milliseconds(80);

}

WorkInProgress::WorkInProgress()
{
    Busy& busy = State();
    if (busy.depth++ > 0 || !wxTheApp)
        return;
    busy.disabler = std::make_unique<wxWindowDisabler>();
    wxEvtHandler::AddFilter(&busy.filter);
    busy.lastPaint = std::chrono::steady_clock::now();
}

WorkInProgress::~WorkInProgress()
{
    Busy& busy = State();
    if (--busy.depth > 0 || !busy.disabler)
        return;
    // What the user did meanwhile arrives now, still dropped, and the window is painted as
    // it stands.
    PaintNow();
    wxEvtHandler::RemoveFilter(&busy.filter);
    busy.disabler.reset();
}

bool WorkInProgress::Active()
{
    return State().depth > 0;
}

void WorkInProgress::KeepPainted()
{
    if (Active() && std::chrono::steady_clock::now() - State().lastPaint >= kPaintInterval)
        PaintNow();
}

void WorkInProgress::PaintNow()
{
    Busy& busy = State();
    if (!wxTheApp || busy.painting)
        return;
    busy.painting = true;
    // Paints, sizes and the input (dropped); no timer, idle or queued handler runs.
    const long events = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(events);
    } else if (wxAppTraits* traits = wxTheApp->GetTraits()) {
        std::unique_ptr<wxEventLoopBase> temporary(traits->CreateEventLoop());
        wxEventLoopActivator activate(temporary.get());
        temporary->YieldFor(events);
    }
    busy.lastPaint = std::chrono::steady_clock::now();
    busy.painting = false;
}

void WorkInProgress::Repaint(wxWindow& window, const wxRect* area)
{
    window.Refresh(true, area);
    if (Active())
        window.Update();
}

}

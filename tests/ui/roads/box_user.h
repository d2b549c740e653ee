#pragma once
// The user of the program's own message boxes on a desktop (a display with a window
// manager): while a BoxUser lives the message seam is the program's real box, and each box
// is answered with a real key press or mouse click once the manager has given it the focus.
// What each box showed is kept: its texts, where it stands and what of it is cut.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "platform/seams.h"
#include "platform/wx/wx_message_box.h"
#include "tests/ui/roads/focus_wait.h"
#include "tests/ui/roads/road_screen.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/whole_texts.h"

namespace orva::test {

enum class BoxAnswer { Enter, Escape, CloseBox, Yes, No, Ok, Cancel };

inline const char* AnswerName(BoxAnswer answer)
{
    switch (answer) {
    case BoxAnswer::Enter: return "Enter";
    case BoxAnswer::Escape: return "Escape";
    case BoxAnswer::CloseBox: return "the close box";
    case BoxAnswer::Yes: return "Yes";
    case BoxAnswer::No: return "No";
    case BoxAnswer::Ok: return "OK";
    case BoxAnswer::Cancel: return "Cancel";
    }
    return "?";
}

struct SeenBox {
    std::wstring caption, message;
    // The texts of the box's labels as laid out, one after the other (compared through
    // ShowsText).
    std::wstring shown;
    // The frame the window manager put round the box, and the screen's work area then.
    wxRect frame, workArea;
    // Where each button and each label's visible part stand on the screen.
    std::vector<wxRect> buttons, labels;
    // Texts cut at an edge, buttons over each other, a label running out of the box.
    std::vector<std::string> faults;
    // The text is in a pane that scrolls it.
    bool scrolls = false;
};

class BoxUser {
public:
    explicit BoxUser(std::function<BoxAnswer(const SeenBox&)> answer) : m_answer(std::move(answer))
    {
        m_scripted = Seams().messageBox;
        Seams().messageBox = &m_real;
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_timer.Start(40);
    }
    ~BoxUser()
    {
        m_timer.Stop();
        Seams().messageBox = m_scripted;
        // The keys' releases and the manager's focus changes after the last box.
        for (int k = 0; k < 30; ++k) {
            PumpEvents(1);
            wxMilliSleep(10);
        }
    }
    BoxUser(const BoxUser&) = delete;
    BoxUser& operator=(const BoxUser&) = delete;

    std::vector<SeenBox> seen;

private:
    void Tick()
    {
        if (m_busy)
            return;
        m_busy = true;
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(top); box && box->IsModal() && box->IsShownOnScreen()) {
                if (box->GetClientData() != this) {
                    Work(*box);
                } else if (++m_unanswered > 250) {
                    // The key or click went elsewhere: the road goes on, failed.
                    ADD_FAILURE() << "the box stayed after the answer: " << Narrow(box->GetMessage().ToStdWstring());
                    box->EndModal(wxID_CANCEL);
                }
                break;
            }
        m_busy = false;
    }

    void Work(wxMessageDialogBase& box)
    {
        wxRect frame;
        wxPoint closeBox;
        // A box the manager leaves unfocused is clicked on its text.
        const wxRect area = box.GetScreenRect();
        switch (m_focus.Tick(box, area.GetPosition() + wxPoint(area.width / 2, 8), frame, closeBox)) {
        case FocusWait::Outcome::Waiting: return;
        case FocusWait::Outcome::GaveUp:
            ADD_FAILURE() << "the box never took the focus: " << Narrow(box.GetMessage().ToStdWstring());
            box.SetClientData(this);
            box.EndModal(wxID_CANCEL);
            return;
        case FocusWait::Outcome::Ready: break;
        }
        m_unanswered = 0;
        box.SetClientData(this);
        SeenBox s = Look(box, frame);
        const BoxAnswer answer = m_answer(s);
        seen.push_back(std::move(s));
        wxUIActionSimulator user;
        const auto click = [&](const wxPoint& at) {
            user.MouseMove(at);
            user.MouseClick();
        };
        const auto clickButton = [&](int id) {
            if (wxWindow* button = box.FindWindow(id))
                click(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
            else
                ADD_FAILURE() << "the box has no button " << AnswerName(answer);
        };
        switch (answer) {
        case BoxAnswer::Enter: user.Char(WXK_RETURN); break;
        case BoxAnswer::Escape: user.Char(WXK_ESCAPE); break;
        case BoxAnswer::CloseBox: click(closeBox); break;
        case BoxAnswer::Yes: clickButton(wxID_YES); break;
        case BoxAnswer::No: clickButton(wxID_NO); break;
        case BoxAnswer::Ok: clickButton(wxID_OK); break;
        case BoxAnswer::Cancel: clickButton(wxID_CANCEL); break;
        }
    }

    static void Walk(wxWindow& window, SeenBox& s)
    {
        for (wxWindow* child : window.GetChildren()) {
            if (!child->IsShown())
                continue;
            Walk(*child, s);
            if (dynamic_cast<wxButton*>(child))
                s.buttons.push_back(child->GetScreenRect());
            if (auto* pane = dynamic_cast<wxScrolledWindow*>(child))
                s.scrolls = s.scrolls || pane->GetVirtualSize().y > pane->GetClientSize().y;
            if (auto* label = dynamic_cast<wxStaticText*>(child)) {
                // The text as drawn: the label's own member keeps the mnemonic marks.
                s.shown += (s.shown.empty() ? L"" : L"\n") + label->GetLabelText().ToStdWstring();
                // What of the label its parent shows: a pane scrolls the rest into view.
                wxWindow* parent = label->GetParent();
                const wxRect room(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
                const wxRect whole = label->GetScreenRect();
                s.labels.push_back(whole.Intersect(room));
                if (!dynamic_cast<wxScrolledWindow*>(parent) && !room.Contains(whole))
                    s.faults.push_back(DescribeWindow(*label) + ": runs out of the box");
            }
        }
    }

    static SeenBox Look(wxMessageDialogBase& box, const wxRect& frame)
    {
        SeenBox s;
        s.caption = box.GetTitle().ToStdWstring();
        s.message = box.GetMessage().ToStdWstring();
        s.frame = frame;
        s.workArea = wxDisplay(&box).GetClientArea();
        Walk(box, s);
        CutTextFaults(box, s.faults);
        OverlappingButtonFaults(box, s.faults);
        return s;
    }

    std::function<BoxAnswer(const SeenBox&)> m_answer;
    WxMessageBox m_real;
    IMessageBox* m_scripted = nullptr;
    wxTimer m_timer;
    bool m_busy = false;
    FocusWait m_focus;
    int m_unanswered = 0;
};

// The box as the user sees it: inside the work area with its buttons, every text whole, its
// text that of the message; scrolled when (and only when) the text does not fit.
inline void ExpectWholeOnTheWorkArea(const SeenBox& s)
{
    const std::string what = Narrow(s.message.substr(0, 60));
    EXPECT_TRUE(s.workArea.Contains(s.frame)) << what << ": the box " << s.frame.x << "," << s.frame.y << " "
                                              << s.frame.width << "x" << s.frame.height << " leaves the work area "
                                              << s.workArea.width << "x" << s.workArea.height;
    for (const wxRect& button : s.buttons)
        EXPECT_TRUE(s.workArea.Contains(button)) << what << ": a button off the work area";
    EXPECT_FALSE(s.buttons.empty()) << what;
    for (const std::string& fault : s.faults)
        ADD_FAILURE() << what << ": " << fault;
    EXPECT_TRUE(ShowsText(s.shown, s.message)) << what;
}

}  // namespace orva::test

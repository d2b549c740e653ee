#include "shell/template_labels.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "shell/whole_text.h"

namespace {

constexpr int kGap = 4;  // pixels kept between a widened label and what comes after it

bool IsLabel(const wxWindow& window)
{
    return dynamic_cast<const wxStaticText*>(&window) || dynamic_cast<const wxCheckBox*>(&window) ||
           dynamic_cast<const wxRadioButton*>(&window) || dynamic_cast<const wxButton*>(&window);
}

// The size the text itself needs, whatever least size the template gave the control.
wxSize TextNeed(wxWindow& label)
{
    return WholeTextSize(label);
}

bool IsBox(const wxWindow& window)
{
    return dynamic_cast<const wxStaticBox*>(&window) != nullptr;
}

bool Counts(const wxWindow& sibling)
{
    return !sibling.IsTopLevel() && sibling.IsShown();
}

// Two controls share a row when they overlap by more than half the lower one's height (the
// toolkit's choices are taller than the template's rows and touch the next row).
bool SameRow(const wxRect& a, const wxRect& b)
{
    const int overlap = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return overlap > std::min(a.height, b.height) / 2;
}

// The nearest control after (or before) `label` in its row, boxes aside; null when none.
wxWindow* NeighbourInRow(wxWindow& parent, const wxWindow& label, const wxRect& r, bool after)
{
    wxWindow* nearest = nullptr;
    for (wxWindow* sibling : parent.GetChildren()) {
        if (sibling == &label || !Counts(*sibling) || IsBox(*sibling))
            continue;
        const wxRect o = sibling->GetRect();
        if ((after ? o.x <= r.x : o.x >= r.x) || !SameRow(o, r))
            continue;
        if (!nearest || (after ? o.x < nearest->GetRect().x : o.x > nearest->GetRect().x))
            nearest = sibling;
    }
    return nearest;
}

// The innermost box that holds the top left corner of `r`; null when none.
const wxWindow* BoxHolding(const wxWindow& parent, const wxRect& r)
{
    const wxWindow* holder = nullptr;
    for (const wxWindow* sibling : parent.GetChildren()) {
        if (!IsBox(*sibling) || !Counts(*sibling) || !sibling->GetRect().Contains(r.GetTopLeft()))
            continue;
        if (!holder || holder->GetRect().Contains(sibling->GetRect()))
            holder = sibling;
    }
    return holder;
}

bool IsField(const wxWindow& window)
{
    return dynamic_cast<const wxTextCtrl*>(&window) || dynamic_cast<const wxChoice*>(&window) ||
           dynamic_cast<const wxComboBox*>(&window);
}

// A text field or a choice gives up part of its width to the label before it when enough is
// left to show a value in.
bool GivesWidth(const wxWindow& field, int from)
{
    if (!IsField(field))
        return false;
    const wxRect o = field.GetRect();
    return o.x + o.width - from >= std::max(o.width / 2, 4 * field.GetCharWidth());
}

// A left-aligned static text moves its start right when its text still fits.
bool GivesStart(wxWindow& label, int from)
{
    const auto* text = dynamic_cast<const wxStaticText*>(&label);
    if (!text || (text->GetWindowStyle() & (wxALIGN_RIGHT | wxALIGN_CENTRE_HORIZONTAL)))
        return false;
    const wxRect o = label.GetRect();
    return o.x + o.width - from >= TextNeed(label).x;
}

// The label's words broken into lines no wider than `width`.
wxString Broken(const wxWindow& window, const wxString& text, int width)
{
    wxString out, line;
    for (const wxString& word : wxSplit(text, ' ', '\0')) {
        if (word.empty())
            continue;
        const wxString longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && window.GetTextExtent(longer).x > width) {
            out += line + "\n";
            line = word;
        } else {
            line = longer;
        }
    }
    return out + line;
}

// A label with no room in its row to grow into takes more lines instead, centred on the
// row it had.
void WrapInto(wxWindow& label, const wxRect& r, int width)
{
    if (auto* text = dynamic_cast<wxStaticText*>(&label)) {
        text->Wrap(width);
    } else if (dynamic_cast<wxCheckBox*>(&label) || dynamic_cast<wxRadioButton*>(&label)) {
        const wxString plain = label.GetLabel();
        const int indicator = std::max(0, label.GetBestSize().x - label.GetTextExtent(plain).x);
        label.SetLabel(Broken(label, plain, width - indicator));
    } else {
        return;
    }
    label.InvalidateBestSize();
    const wxSize best = label.GetBestSize();
    const int height = std::max(r.height, best.y);
    const int y = std::max(0, r.y - (height - r.height) / 2);
    label.SetSize(r.x, y, std::max(width, std::min(best.x, r.width)), height);
}

// The room a label has inside the box holding its start (or its parent), short of the edges.
void RoomInside(const wxWindow& parent, const wxRect& r, int& left, int& right)
{
    const int room = parent.GetClientSize().x;
    left = 0;
    right = room > 0 ? room : std::numeric_limits<int>::max();
    if (const wxWindow* box = BoxHolding(parent, r)) {
        left = box->GetRect().x + kGap;
        right = std::min(right, box->GetRect().GetRight() - kGap);
    }
}

// Whether the control before a label may end at `end`: a text field or a choice keeping
// enough to show a value in, a label keeping its whole text.
bool CanEndAt(wxWindow& previous, int end)
{
    const wxRect o = previous.GetRect();
    if (IsField(previous))
        return end - o.x >= std::max(o.width / 2, 4 * previous.GetCharWidth());
    return IsLabel(previous) && !IsBox(previous) && end - o.x >= TextNeed(previous).x;
}

// A label that would run across the right edge of its box grows to the left instead, where
// the control before it is clear of it or can end sooner. False when there is no such room.
bool GrowLeftInside(wxWindow& parent, wxWindow& label, const wxRect& r, int needed)
{
    int left = 0, right = 0;
    RoomInside(parent, r, left, right);
    const int x = right - needed;
    if (r.x + needed <= right || x < left)
        return false;
    wxWindow* previous = NeighbourInRow(parent, label, r, false);
    if (previous) {
        const wxRect o = previous->GetRect();
        if (o.x + o.width + kGap > x) {
            if (!CanEndAt(*previous, x - kGap))
                return false;
            previous->SetMinSize(wxSize(x - kGap - o.x, o.height));
            previous->SetSize(o.x, o.y, x - kGap - o.x, o.height);
        }
    }
    label.SetSize(x, r.y, needed, r.height);
    return true;
}

// The free room of `parent` to the right of the box holding the start of `r`: no other
// control there, level with the box. 0 when there is no box.
int RoomRightOfBox(const wxWindow& parent, const wxRect& r)
{
    const wxWindow* box = BoxHolding(parent, r);
    if (!box)
        return 0;
    const wxRect b = box->GetRect();
    int room = parent.GetClientSize().x - kGap - (b.x + b.width);
    for (const wxWindow* other : parent.GetChildren()) {
        if (other == box || !Counts(*other))
            continue;
        const wxRect o = other->GetRect();
        const bool level = std::min(o.y + o.height, b.y + b.height) > std::max(o.y, b.y);
        if (level && o.x >= b.x + b.width)
            room = std::min(room, o.x - kGap - (b.x + b.width));
    }
    return std::max(0, room);
}

// Where a control's row has no more room inside its box, the box grows to the right into
// the free room, up to `more` pixels, and the controls after `control` in its row move with
// its right side: fields, and buttons showing their whole text (a label moved is measured
// again by the toolkit, and one already short of its text would show cut). The pixels
// gained; 0 when something else stands in the row.
int WidenBoxToTheRight(wxWindow& parent, const wxWindow& control, const wxRect& r, int more)
{
    const int room = std::min(RoomRightOfBox(parent, r), std::max(0, more));
    if (room == 0)
        return 0;
    wxWindow& box = *const_cast<wxWindow*>(BoxHolding(parent, r));
    const wxRect b = box.GetRect();
    std::vector<wxWindow*> moving;
    for (wxWindow* other : parent.GetChildren()) {
        const wxRect o = other->GetRect();
        if (other == &control || !Counts(*other) || IsBox(*other) || o.x <= r.x || !SameRow(o, r) ||
            !b.Contains(o.GetTopLeft()))
            continue;
        const bool wholeButton = dynamic_cast<wxButton*>(other) && TextNeed(*other).x <= o.width;
        if (!IsField(*other) && !wholeButton)
            return 0;
        moving.push_back(other);
    }
    box.SetSize(b.x, b.y, b.width + room, b.height);
    for (wxWindow* other : moving)
        other->Move(other->GetPosition().x + room, other->GetPosition().y);
    return room;
}

// A button whose text does not fit inside its box (or short of `until`, when given) takes
// more lines, centred on the row it had; false (nothing changed) when a single word is still
// too long, or, when `clear`, when the taller button would run over another control.
bool WrapButtonInside(wxWindow& parent, wxWindow& button, const wxRect& r, int needed, bool clear, int until = -1)
{
    int left = 0, right = 0;
    RoomInside(parent, r, left, right);
    if (until >= 0)
        right = std::min(right, until);
    if (r.x + needed <= right)
        return false;
    const int width = std::max(r.width, right - r.x);
    const wxString plain = button.GetLabel();
    const int frame = std::max(0, needed - button.GetTextExtent(plain).x);
    button.SetLabel(Broken(button, plain, width - frame));
    button.InvalidateBestSize();
    const wxSize best = button.GetBestSize();
    if (best.x > width) {
        button.SetLabel(plain);
        button.InvalidateBestSize();
        return false;
    }
    const int height = std::max(r.height, best.y);
    const wxRect wrapped(r.x, std::max(0, r.y - (height - r.height) / 2), width, height);
    if (clear)
        for (const wxWindow* other : parent.GetChildren())
            if (other != &button && Counts(*other) && !IsBox(*other) && other->GetRect().Intersects(wrapped)) {
                button.SetLabel(plain);
                button.InvalidateBestSize();
                return false;
            }
    button.SetSize(wrapped);
    return true;
}

// A button whose text does not fit inside its box widens the box to the right, where the
// window has free room for the whole text.
bool WidenBoxForButton(wxWindow& parent, wxWindow& button, const wxRect& r, int needed)
{
    int left = 0, right = 0;
    RoomInside(parent, r, left, right);
    const int more = r.x + needed - right;
    if (more <= 0 || RoomRightOfBox(parent, r) < more || WidenBoxToTheRight(parent, button, r, more) < more)
        return false;
    button.SetSize(r.x, r.y, needed, r.height);
    return true;
}

// A box holds whole each control whose top left corner it holds, as far as the parent
// reaches and short of the other boxes.
void GrowBoxesAroundTheirControls(wxWindow& window)
{
    const wxSize room = window.GetClientSize();
    for (wxWindow* box : window.GetChildren()) {
        if (!IsBox(*box) || !Counts(*box))
            continue;
        const wxRect was = box->GetRect();
        wxRect b = was;
        for (const wxWindow* control : window.GetChildren()) {
            if (control == box || IsBox(*control) || !Counts(*control))
                continue;
            const wxRect c = control->GetRect();
            if (!was.Contains(c.GetTopLeft()))
                continue;
            // A control inside the box as it is needs no more room.
            const int right = c.x + c.width + kGap, bottom = c.y + c.height + kGap;
            if (c.GetRight() > was.GetRight())
                b.width = std::max(b.width, (room.x > 0 ? std::min(right, room.x) : right) - b.x);
            if (c.GetBottom() > was.GetBottom())
                b.height = std::max(b.height, (room.y > 0 ? std::min(bottom, room.y) : bottom) - b.y);
        }
        if (b == was)
            continue;
        bool meetsAnother = false;
        for (const wxWindow* other : window.GetChildren())
            if (other != box && IsBox(*other) && Counts(*other) && !was.Intersects(other->GetRect()) &&
                b.Intersects(other->GetRect()))
                meetsAnother = true;
        if (!meetsAnother)
            box->SetSize(b);
    }
}

}

void FitLabelsToTheirText(wxWindow& window)
{
    const int room = window.GetClientSize().x;
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (!IsBox(*child))
            FitLabelsToTheirText(*child);
        if (!IsLabel(*child) || child->GetLabel().empty())
            continue;
        // A check box or radio button lower than its indicator is made as high, centred on
        // its row, where that meets no other control (the toolkit cannot draw it lower).
        if (dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child)) {
            const wxRect was = child->GetRect();
            const int high = TextNeed(*child).y;
            const wxRect higher(was.x, std::max(0, was.y - (high - was.height) / 2), was.width, high);
            bool meets = false;
            for (const wxWindow* other : window.GetChildren())
                if (other != child && Counts(*other) && !IsBox(*other) && other->GetRect().Intersects(higher))
                    meets = true;
            if (was.height < high && !meets)
                child->SetSize(higher);
        }
        const wxRect r = child->GetRect();
        const bool button = dynamic_cast<wxButton*>(child) != nullptr;
        // How far a label other than a button may reach: to the control after it in its
        // row, and inside the box holding it.
        wxWindow* next = button ? nullptr : NeighbourInRow(window, *child, r, true);
        const int toNext = next ? next->GetRect().x - r.x : std::numeric_limits<int>::max();
        // A static text given room for more than one line wraps its text there, as the
        // original dialogs did.
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (text && r.height >= 2 * text->GetCharHeight()) {
            // Short of the next control when the text still fits the height there.
            const wxString plain = text->GetLabel();
            int width = std::min(r.width, toNext - kGap);
            text->Wrap(width);
            if (width < r.width && (TextNeed(*text).y > r.height || TextNeed(*text).x > width)) {
                text->SetLabel(plain);
                width = r.width;
                text->Wrap(width);
            }
            text->SetSize(r.x, r.y, width, r.height);
        }
        const int needed = button ? TextNeed(*child).x : child->GetBestSize().x;
        if (needed <= r.width) {
            // A label whose template runs under the next control ends short of it.
            if (!button && r.width > toNext - kGap && TextNeed(*child).x <= toNext - kGap) {
                child->SetMinSize(wxSize(toNext - kGap, r.height));
                child->SetSize(r.x, r.y, toNext - kGap, r.height);
            }
            continue;
        }
        // A button that would run over the control after it in its row grows to the left,
        // clear of the control before it, or takes more lines where that runs over nothing.
        if (button) {
            wxWindow* after = NeighbourInRow(window, *child, r, true);
            if (after && r.x + needed + kGap > after->GetRect().x) {
                int left = 0, right = 0;
                RoomInside(window, r, left, right);
                const wxWindow* before = NeighbourInRow(window, *child, r, false);
                const int from = before ? std::max(left, before->GetRect().GetRight() + 1 + kGap) : left;
                const int x = after->GetRect().x - kGap - needed;
                if (x >= from) {
                    child->SetSize(x, r.y, needed, r.height);
                    continue;
                }
                if (WrapButtonInside(window, *child, r, needed, true, after->GetRect().x - kGap))
                    continue;
            }
        }
        // A label stays inside its box: it grows to the left where there is room. A button
        // takes more lines where the taller button runs over nothing, else widens its box
        // into free room, else takes more lines all the same.
        if (GrowLeftInside(window, *child, r, needed) ||
            (button && (WrapButtonInside(window, *child, r, needed, true) || WidenBoxForButton(window, *child, r, needed) ||
                        WrapButtonInside(window, *child, r, needed, false))))
            continue;
        int width = room > 0 ? std::min(needed, room - r.x) : needed;
        if (!button) {
            // A label never runs under the control after it in its row: that control (a
            // text field, a choice) gives up some width, or the label takes more lines.
            if (const wxWindow* box = BoxHolding(window, r))
                width = std::min(width, box->GetRect().GetRight() - kGap - r.x);
            if (next && width > toNext + 1) {  // a pixel of a glyph's side bearing may reach it
                const wxRect o = next->GetRect();
                const int clear = r.x + width + kGap;
                if (GivesWidth(*next, clear) || GivesStart(*next, clear))
                    next->SetSize(clear, o.y, o.x + o.width - clear, o.height);
                else
                    width = toNext - kGap;
            }
            if (width < needed) {
                WrapInto(*child, r, std::max(width, r.width));
                continue;
            }
        }
        if (width > r.width)
            child->SetSize(r.x, r.y, width, r.height);
    }
    GrowBoxesAroundTheirControls(window);
}

namespace {

bool IsList(const wxWindow& window)
{
    return dynamic_cast<const wxChoice*>(&window) != nullptr;  // a combo box is one too
}

// The latest x at which the control after a widened list may start: a field keeping enough
// to show a value in; any other control where it is.
int LatestStart(wxWindow& next)
{
    const wxRect o = next.GetRect();
    if (IsField(next))
        return o.x + o.width - std::max(o.width / 2, 4 * next.GetCharWidth());
    return o.x;
}

}

void FitListsToTheirEntries(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (!IsBox(*child))
            FitListsToTheirEntries(*child);
        if (!IsList(*child) || !Counts(*child))
            continue;
        const wxRect r = child->GetRect();
        const int needed = WholeTextSize(*child).x;
        if (needed <= r.width)
            continue;
        // Inside the box holding it, up to the control after it (which gives up what it can
        // spare), then to the left up to the control before it.
        int left = 0, right = 0;
        RoomInside(window, r, left, right);
        wxWindow* next = NeighbourInRow(window, *child, r, true);
        const int limit = next ? std::min(right, LatestStart(*next) - kGap) : right;
        wxWindow* previous = NeighbourInRow(window, *child, r, false);
        const int leftLimit = previous ? std::max(left, previous->GetRect().GetRight() + 1 + kGap) : left;
        int end = std::max(r.x + r.width, std::min(limit, r.x + needed));
        const int x = std::min(r.x, std::max(leftLimit, end - needed));
        if (end - x < needed)
            end += WidenBoxToTheRight(window, *child, r, needed - (end - x));
        if (next && end > r.x + r.width && end + kGap > next->GetRect().x) {
            const wxRect o = next->GetRect();
            const int start = end + kGap;
            next->SetSize(start, o.y, o.x + o.width - start, o.height);
        }
        child->SetMinSize(wxSize(end - x, r.height));
        child->SetSize(x, r.y, end - x, r.height);
    }
}


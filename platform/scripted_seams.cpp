/*
 * Stands in for the user in memory: the message box and choosers record what they were asked and
 * take their answers from the front of a queue, while the status bar, progress control and tree
 * keep what they are told for a test to read back. ScopedScriptedSeams points Seams() at its own
 * members, so code that calls ShowMessage or FileChooserSeam reaches them, and puts the former set
 * back when it ends. The tree and the dialog controls are not installed there. A tree item's
 * handle is its key in m_items, where key 0 holds the root.
 */
#include "platform/scripted_seams.h"

#include <algorithm>

namespace orva {

std::vector<std::wstring> ScriptedMessageBox::Texts() const
{
    std::vector<std::wstring> texts;
    for (const Call& call : m_calls)
        texts.push_back(call.text);
    return texts;
}

// A queued answer is not checked against the buttons: a queued kAnswerYes comes back even from an
// Ok box.
int ScriptedMessageBox::Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon,
                             MessageButtons buttons)
{
    int answer;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    } else {
        // OkCancel, RetryCancel and the three-button sets fall through to Cancel, the same mapping
        // as QuietAnswer in platform/seams.cpp.
        answer = buttons == MessageButtons::Ok ? kAnswerOk
                 : buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo ? kAnswerNo
                                                    : kAnswerCancel;
    }
    m_calls.push_back({text, caption, icon, buttons, answer});
    return answer;
}

// The request is recorded before the queue is looked at, so cancelled requests are remembered too.
// With an empty queue `paths` keeps what the caller had in it; a queued cancel is used up and
// leaves it empty.
bool ScriptedFileChooser::Choose(const FileChooserRequest& request, std::vector<std::wstring>& paths)
{
    m_requests.push_back(request);
    if (m_results.empty())
        return false;
    paths = std::move(m_results.front());
    m_results.pop_front();
    return !paths.empty();
}

// Takes from the same queue as Choose, so results must be queued in the order of the calls,
// whichever kind they are. Only the first path of a result is used, and `folder` is left alone on
// cancel.
bool ScriptedFileChooser::ChooseFolder(const std::wstring& caption, const std::wstring& initialFolder,
                                       std::wstring& folder)
{
    FileChooserRequest request;
    request.caption = caption;
    request.initialFolder = initialFolder;
    m_requests.push_back(request);
    if (m_results.empty())
        return false;
    auto result = std::move(m_results.front());
    m_results.pop_front();
    if (result.empty())
        return false;
    folder = result.front();
    return true;
}

// Both an empty queue and a queued nullopt mean cancel, but only the latter uses up an entry;
// chosenRgb is then unchanged.
bool ScriptedColourChooser::Choose(int initialRgb, int& chosenRgb)
{
    m_initials.push_back(initialRgb);
    if (m_results.empty())
        return false;
    auto result = m_results.front();
    m_results.pop_front();
    if (!result)
        return false;
    chosenRgb = *result;
    return true;
}

void RecordingProgressControl::StepIt()
{
    // With range 0 to 100 and step 10, a step from 95 gives 105 and wraps to 5, while a step from
    // 90 rests at 100, since only a position beyond the end wraps.
    m_pos += m_step;
    // A progress control wraps to the start when stepped past its end.
    if (m_pos > m_max)
        m_pos = m_min + (m_pos - m_max);
    m_positions.push_back(m_pos);
}

void RecordingProgressControl::SetPosition(int position)
{
    // std::clamp is undefined when its upper bound is below its lower one, so a reversed range is
    // first narrowed to m_min alone: range 10 to 5 gives 10.
    m_pos = std::clamp(position, m_min, std::max(m_min, m_max));
    m_positions.push_back(m_pos);
}

RecordingStatusBar::RecordingStatusBar(int paneCount)
{
    m_texts.assign(static_cast<std::size_t>(paneCount), std::wstring());
    // Panes lie side by side from x = 0: pane 2 covers 200 to 300.
    for (int i = 0; i < paneCount; ++i)
        m_rects.push_back(PixelRect{i * 100, 0, i * 100 + 100, 20});
}

std::wstring RecordingStatusBar::GetPaneText(int pane) const
{
    if (pane < 0 || pane >= PaneCount())
        return {};
    return m_texts[static_cast<std::size_t>(pane)];
}

// A pane out of range is ignored, but a text for pane 0 still goes into m_messages when the bar
// has no panes.
void RecordingStatusBar::SetPaneText(int pane, const std::wstring& text)
{
    if (pane >= 0 && pane < PaneCount())
        m_texts[static_cast<std::size_t>(pane)] = text;
    if (pane == 0)
        m_messages.push_back(text);
}

PixelRect RecordingStatusBar::PaneRect(int pane) const
{
    if (pane < 0 || pane >= PaneCount())
        return {};
    return m_rects[static_cast<std::size_t>(pane)];
}

std::unique_ptr<IProgressControl> RecordingStatusBar::CreateProgressControl(bool smooth, const PixelRect& rect)
{
    auto control = std::make_unique<RecordingProgressControl>();
    control->m_smooth = smooth;
    control->m_rect = rect;
    // The control's destructor writes through this pointer, so the bar must outlive the control.
    // m_lastControl is not reset then: check m_lastControlAlive before using it.
    control->m_aliveFlag = &m_lastControlAlive;
    m_lastControl = control.get();
    m_lastControlAlive = true;
    ++m_controlsMade;
    return control;
}

RecordingTree::RecordingTree()
{
    m_items[kTreeRoot] = Item{};
}

// An unknown parent inserts nothing and gives kTreeNone. kTreeNone and kTreeRoot are both 0, so
// kTreeNone as a parent means the top level. An insertAfter that is not among the parent's
// children appends.
TreeItem RecordingTree::InsertItem(TreeItem parent, const std::wstring& text, int image, int selectedImage,
                                   TreeItem insertAfter)
{
    auto it = m_items.find(parent);
    if (it == m_items.end())
        return kTreeNone;
    // Handles count up from 1 and are not reused after a deletion, so a stale handle does not come
    // to mean a newer item.
    TreeItem id = m_next++;
    Item item;
    item.parent = parent;
    item.text = text;
    item.image = image;
    item.selectedImage = selectedImage;
    auto& siblings = it->second.children;
    if (insertAfter == kTreeFirst) {
        siblings.insert(siblings.begin(), id);
    } else {
        auto pos = std::find(siblings.begin(), siblings.end(), insertAfter);
        if (insertAfter == kTreeLast || pos == siblings.end())
            siblings.push_back(id);
        else
            siblings.insert(pos + 1, id);
    }
    // `siblings` refers into the parent's entry; adding to a std::map leaves such references
    // valid.
    m_items[id] = std::move(item);
    return id;
}

// Removes the item and everything below it from the map, and drops the selection if it was among
// them. The parent's child list is not touched: the callers take care of that, or it would keep a
// dead handle on which FindByText and Dump throw from at().
void RecordingTree::Erase(TreeItem item)
{
    auto it = m_items.find(item);
    if (it == m_items.end())
        return;
    for (TreeItem child : std::vector<TreeItem>(it->second.children))
        Erase(child);
    if (m_selection == item)
        m_selection = kTreeNone;
    m_items.erase(item);
}

void RecordingTree::DeleteItem(TreeItem item)
{
    if (item == kTreeRoot || !Contains(item))
        return;
    auto& siblings = m_items[m_items[item].parent].children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    Erase(item);
}

void RecordingTree::DeleteChildren(TreeItem item)
{
    auto it = m_items.find(item);
    if (it == m_items.end())
        return;
    // The loop runs over a copy, and the item's own list is emptied once the children are gone.
    // The root is accepted, which is how DeleteAllItems works.
    auto children = it->second.children;
    for (TreeItem child : children)
        Erase(child);
    m_items[item].children.clear();
}

void RecordingTree::DeleteAllItems()
{
    DeleteChildren(kTreeRoot);
}

void RecordingTree::SetItemText(TreeItem item, const std::wstring& text)
{
    if (item != kTreeRoot && Contains(item))
        m_items[item].text = text;
}

std::wstring RecordingTree::GetItemText(TreeItem item) const
{
    const Item* i = Find(item);
    return i ? i->text : std::wstring();
}

void RecordingTree::SetItemImage(TreeItem item, int image, int selectedImage)
{
    if (item != kTreeRoot && Contains(item)) {
        m_items[item].image = image;
        m_items[item].selectedImage = selectedImage;
    }
}

// A top-level item gives kTreeRoot, which equals the kTreeNone given for an unknown item.
TreeItem RecordingTree::GetParent(TreeItem item) const
{
    const Item* i = Find(item);
    return i ? i->parent : kTreeNone;
}

TreeItem RecordingTree::GetFirstChild(TreeItem item) const
{
    auto it = m_items.find(item);
    if (it == m_items.end() || it->second.children.empty())
        return kTreeNone;
    return it->second.children.front();
}

TreeItem RecordingTree::GetNextSibling(TreeItem item) const
{
    const Item* i = Find(item);
    if (!i)
        return kTreeNone;
    const auto& siblings = m_items.at(i->parent).children;
    auto pos = std::find(siblings.begin(), siblings.end(), item);
    if (pos == siblings.end() || pos + 1 == siblings.end())
        return kTreeNone;
    return *(pos + 1);
}

void RecordingTree::SetItemData(TreeItem item, std::intptr_t data)
{
    if (item != kTreeRoot && Contains(item))
        m_items[item].data = data;
}

std::intptr_t RecordingTree::GetItemData(TreeItem item) const
{
    const Item* i = Find(item);
    return i ? i->data : 0;
}

void RecordingTree::SetCheck(TreeItem item, bool checked)
{
    if (item != kTreeRoot && Contains(item))
        m_items[item].checked = checked;
}

bool RecordingTree::GetCheck(TreeItem item) const
{
    const Item* i = Find(item);
    return i && i->checked;
}

void RecordingTree::Expand(TreeItem item)
{
    if (item != kTreeRoot && Contains(item))
        m_items[item].expanded = true;
}

// The root counts as not found, so the getters built on this give empty values for it.
// GetFirstChild, Children and FindByText search the map directly because they must accept the
// root.
const RecordingTree::Item* RecordingTree::Find(TreeItem item) const
{
    if (item == kTreeRoot)
        return nullptr;
    auto it = m_items.find(item);
    return it == m_items.end() ? nullptr : &it->second;
}

// Each child is tested before its descendants, and those before the next sibling. `under` itself
// is not tested.
TreeItem RecordingTree::FindByText(const std::wstring& text, TreeItem under) const
{
    auto it = m_items.find(under);
    if (it == m_items.end())
        return kTreeNone;
    for (TreeItem child : it->second.children) {
        if (m_items.at(child).text == text)
            return child;
        if (TreeItem found = FindByText(text, child); found != kTreeNone)
            return found;
    }
    return kTreeNone;
}

std::vector<TreeItem> RecordingTree::Children(TreeItem item) const
{
    auto it = m_items.find(item);
    return it == m_items.end() ? std::vector<TreeItem>{} : it->second.children;
}

// An item at depth 1 with a check gives two blanks, "[x] ", its text and a newline.
void RecordingTree::DumpItem(TreeItem item, int depth, bool withChecks, std::wstring& out) const
{
    const Item& i = m_items.at(item);
    out.append(static_cast<std::size_t>(depth) * 2, L' ');
    if (withChecks && i.checked)
        out += L"[x] ";
    out += i.text;
    out += L'\n';
    for (TreeItem child : i.children)
        DumpItem(child, depth + 1, withChecks, out);
}

std::wstring RecordingTree::Dump(bool withChecks) const
{
    std::wstring out;
    for (TreeItem child : m_items.at(kTreeRoot).children)
        DumpItem(child, 0, withChecks, out);
    return out;
}

// A stored empty string still counts as text; without any, `utf8` is unchanged.
bool ScriptedClipboard::GetText(std::string& utf8)
{
    if (!text)
        return false;
    utf8 = *text;
    return true;
}

std::wstring ScriptedControls::GetText(int id) const
{
    const auto found = m_texts.find(id);
    return found == m_texts.end() ? std::wstring() : found->second;
}

// After SetItems the state reads -1, not 0, until SetState changes it.
int ScriptedControls::GetState(int id) const
{
    const auto found = m_states.find(id);
    return found == m_states.end() ? 0 : found->second;
}

// m_previous copies the whole set before the body overwrites it. Scopes may nest, provided they
// end in reverse order.
ScopedScriptedSeams::ScopedScriptedSeams() : m_previous(Seams())
{
    Seams().messageBox = &messageBox;
    Seams().fileChooser = &fileChooser;
    Seams().colourChooser = &colourChooser;
    Seams().statusBar = &statusBar;
    Seams().waitCursor = &waitCursor;
    Seams().clipboard = &clipboard;
}

ScopedScriptedSeams::~ScopedScriptedSeams()
{
    // Runs before the members are destroyed, so Seams() is not left pointing at them. It also
    // undoes WithoutStatusBar.
    Seams() = m_previous;
}

}

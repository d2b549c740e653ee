#pragma once
// Scripted, recording implementations of the seams, for tests: they answer from a queue
// and remember every call, so tests check message texts, captions, icons and answers.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_exchange.h"
#include "platform/seams.h"

namespace orva {

class ScriptedMessageBox : public IMessageBox {
public:
    struct Call {
        std::wstring text;
        std::wstring caption;
        MessageIcon icon;
        MessageButtons buttons;
        int answer;
    };
    int Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon,
             MessageButtons buttons) override;
    // Queues the answers of the coming questions; an empty queue answers Ok for Ok boxes,
    // Cancel or No for questions.
    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    const std::vector<Call>& Calls() const { return m_calls; }
    // The texts of the calls, in order.
    std::vector<std::wstring> Texts() const;
    void Clear() { m_calls.clear(); m_answers.clear(); }

private:
    std::deque<int> m_answers;
    std::vector<Call> m_calls;
};

class ScriptedFileChooser : public IFileChooser {
public:
    bool Choose(const FileChooserRequest& request, std::vector<std::wstring>& paths) override;
    bool ChooseFolder(const std::wstring& caption, const std::wstring& initialFolder, std::wstring& folder) override;
    // An empty vector answers Cancel.
    void QueueResult(std::vector<std::wstring> paths) { m_results.push_back(std::move(paths)); }
    void QueueCancel() { m_results.push_back({}); }
    const std::vector<FileChooserRequest>& Requests() const { return m_requests; }

private:
    std::deque<std::vector<std::wstring>> m_results;
    std::vector<FileChooserRequest> m_requests;
};

class ScriptedColourChooser : public IColourChooser {
public:
    bool Choose(int initialRgb, int& chosenRgb) override;
    void QueueColour(std::optional<int> rgb) { m_results.push_back(rgb); }
    const std::vector<int>& Initials() const { return m_initials; }

private:
    std::deque<std::optional<int>> m_results;
    std::vector<int> m_initials;
};

// A clipboard in memory: holds one text or none.
class ScriptedClipboard : public IClipboard {
public:
    bool HasText() const override { return text.has_value(); }
    bool GetText(std::string& utf8) override;
    bool SetText(const std::string& utf8) override { text = utf8; return true; }

    std::optional<std::string> text;
};

class RecordingProgressControl : public IProgressControl {
public:
    void SetRange(int minimum, int maximum) override { m_min = minimum; m_max = maximum; }
    void SetStep(int step) override { m_step = step; }
    void StepIt() override;
    void SetPosition(int position) override;
    int Position() const override { return m_pos; }
    void Show(bool visible) override { m_visible = visible; }
    bool IsVisible() const override { return m_visible; }
    void Move(const PixelRect& rect) override { m_rect = rect; ++m_moves; }

    int m_min = 0, m_max = 100, m_step = 10, m_pos = 0, m_moves = 0;
    std::vector<int> m_positions;  // every position a step or a placing gave it, in order
    bool m_visible = false;
    bool m_smooth = false;
    PixelRect m_rect;
    bool* m_aliveFlag = nullptr;  // set false on destruction
    ~RecordingProgressControl() override { if (m_aliveFlag) *m_aliveFlag = false; }
};

// A status bar of `paneCount` panes, 100 pixels wide and 20 high each; text is 6 pixels a
// character.
class RecordingStatusBar : public IStatusBar {
public:
    explicit RecordingStatusBar(int paneCount = 5);
    int PaneCount() const override { return static_cast<int>(m_texts.size()); }
    std::wstring GetPaneText(int pane) const override;
    void SetPaneText(int pane, const std::wstring& text) override;
    PixelRect PaneRect(int pane) const override;
    int TextWidth(const std::wstring& text) const override { return 6 * static_cast<int>(text.size()); }
    void RepaintNow() override { ++m_repaints; }
    std::unique_ptr<IProgressControl> CreateProgressControl(bool smooth, const PixelRect& rect) override;

    std::vector<std::wstring> m_texts;
    std::vector<std::wstring> m_messages;  // every text pane 0 was given, in order
    std::vector<PixelRect> m_rects;
    int m_repaints = 0;
    int m_controlsMade = 0;
    // The last control created, while it lives.
    RecordingProgressControl* m_lastControl = nullptr;
    bool m_lastControlAlive = false;
};

class RecordingWaitCursor : public IWaitCursor {
public:
    void Begin() override { ++m_begins; ++m_depth; }
    void End() override { ++m_ends; --m_depth; }
    int m_begins = 0, m_ends = 0, m_depth = 0;
};

// A whole tree in memory; Dump() gives its items as indented text for assertions.
class RecordingTree : public ITreeControl {
public:
    struct Item {
        TreeItem parent = kTreeRoot;
        std::wstring text;
        int image = 0, selectedImage = 0;
        std::intptr_t data = 0;
        bool checked = false;
        bool expanded = false;
        std::vector<TreeItem> children;
    };

    RecordingTree();
    TreeItem InsertItem(TreeItem parent, const std::wstring& text, int image, int selectedImage,
                        TreeItem insertAfter = kTreeLast) override;
    void DeleteItem(TreeItem item) override;
    void DeleteChildren(TreeItem item) override;
    void DeleteAllItems() override;
    void SetItemText(TreeItem item, const std::wstring& text) override;
    std::wstring GetItemText(TreeItem item) const override;
    void SetItemImage(TreeItem item, int image, int selectedImage) override;
    TreeItem GetParent(TreeItem item) const override;
    TreeItem GetFirstChild(TreeItem item) const override;
    TreeItem GetNextSibling(TreeItem item) const override;
    void SetItemData(TreeItem item, std::intptr_t data) override;
    std::intptr_t GetItemData(TreeItem item) const override;
    void SetCheck(TreeItem item, bool checked) override;
    bool GetCheck(TreeItem item) const override;
    void Expand(TreeItem item) override;
    void SelectItem(TreeItem item) override { m_selection = item; }
    TreeItem GetSelection() const override { return m_selection; }
    void SetImageListKind(int kind) override { m_imageListKind = kind; }

    bool Contains(TreeItem item) const { return m_items.count(item) != 0; }
    const Item* Find(TreeItem item) const;
    // First item (depth first) with this text, or kTreeNone.
    TreeItem FindByText(const std::wstring& text, TreeItem under = kTreeRoot) const;
    std::vector<TreeItem> Children(TreeItem item) const;
    std::size_t Size() const { return m_items.size() - 1; }
    // One line per item, two blanks of indent per level; "[x] " before checked items
    // when withChecks is set.
    std::wstring Dump(bool withChecks = false) const;

    int m_imageListKind = -1;

private:
    void DumpItem(TreeItem item, int depth, bool withChecks, std::wstring& out) const;
    void Erase(TreeItem item);

    std::map<TreeItem, Item> m_items;  // key 0 is the invisible root
    TreeItem m_next = 1;
    TreeItem m_selection = kTreeNone;
};

// A dialog's controls in memory: texts and states by id, and where the focus went.
// A control never set reads as an empty text and state 0.
class ScriptedControls : public IDialogControls {
public:
    std::wstring GetText(int id) const override;
    void SetText(int id, const std::wstring& text) override { m_texts[id] = text; }
    int GetState(int id) const override;
    void SetState(int id, int state) override { m_states[id] = state; }
    void Focus(int id) override { m_focus = id; }
    void SetItems(int id, const std::vector<std::wstring>& items) override
    {
        m_items[id] = items;
        m_states[id] = -1;
    }

    int FocusedControl() const { return m_focus; }
    // The entries SetItems gave the control; none when it was given none.
    std::vector<std::wstring> Items(int id) const
    {
        auto found = m_items.find(id);
        return found == m_items.end() ? std::vector<std::wstring>{} : found->second;
    }

private:
    std::map<int, std::wstring> m_texts;
    std::map<int, int> m_states;
    std::map<int, std::vector<std::wstring>> m_items;
    int m_focus = 0;
};

// Installs scripted seams for its lifetime and restores the previous ones after.
class ScopedScriptedSeams {
public:
    ScopedScriptedSeams();
    ~ScopedScriptedSeams();
    ScopedScriptedSeams(const ScopedScriptedSeams&) = delete;
    ScopedScriptedSeams& operator=(const ScopedScriptedSeams&) = delete;

    ScriptedMessageBox messageBox;
    ScriptedFileChooser fileChooser;
    ScriptedColourChooser colourChooser;
    RecordingStatusBar statusBar;
    RecordingWaitCursor waitCursor;
    ScriptedClipboard clipboard;

    // Removes the status bar (as before the main window exists).
    void WithoutStatusBar() { Seams().statusBar = nullptr; }

private:
    UserSeams m_previous;
};

}

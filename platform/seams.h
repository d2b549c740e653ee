#pragma once
// The seams through which data code reaches the user: message boxes, file and colour
// choosers, the status bar (with the progress control in its pane), the wait cursor and
// tree controls. The program installs wxWidgets implementations (platform/wx); tests
// install the scripted, recording ones of scripted_seams.h.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orva {

// Values as the original framework numbers them, so stored answers compare as before.
enum class MessageIcon { None, Warning, Error, Information, Question };
// YesNoDefaultNo: Yes and No with No as the default button, for questions that overwrite;
// YesNoCancelDefaultNo the same with Cancel, where the question is one step of a longer way;
// YesNoCancelDefaultCancel where both Yes and No write or drop something.
enum class MessageButtons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
    YesNoDefaultNo,
    YesNoCancelDefaultNo,
    YesNoCancelDefaultCancel
};
enum MessageAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerRetry = 4, kAnswerYes = 6, kAnswerNo = 7 };

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual int Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon,
                     MessageButtons buttons) = 0;
};

struct FileChooserRequest {
    bool save = false;                // false: open an existing file
    std::wstring caption;
    std::wstring defaultExtension;    // without the dot
    std::wstring initialFolder;
    std::wstring initialName;
    // Filter in the framework's form: "Geometry Files (*.geo)|*.geo|All Files (*.*)|*.*||".
    std::wstring filter;
    bool allowMultiple = false;
    bool overwritePrompt = true;
};

class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // False when the user cancelled; `paths` holds one path, or several with allowMultiple.
    virtual bool Choose(const FileChooserRequest& request, std::vector<std::wstring>& paths) = 0;
    // Folder chooser; false when cancelled.
    virtual bool ChooseFolder(const std::wstring& caption, const std::wstring& initialFolder, std::wstring& folder) = 0;
};

class IColourChooser {
public:
    virtual ~IColourChooser() = default;
    // Colours are Windows RGB values (red in the low byte). False when cancelled.
    virtual bool Choose(int initialRgb, int& chosenRgb) = 0;
};

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

class IProgressControl {
public:
    virtual ~IProgressControl() = default;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetStep(int step) = 0;
    virtual void StepIt() = 0;
    // Puts the bar at `position` (within the range) and lets the window keep painted, as a
    // step does.
    virtual void SetPosition(int position) = 0;
    virtual int Position() const = 0;
    virtual void Show(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual void Move(const PixelRect& rect) = 0;
};

// Characters [begin, end) of a text.
struct TextSpan {
    std::size_t begin = 0, end = 0;
    bool operator==(const TextSpan&) const = default;
};

class IStatusBar {
public:
    virtual ~IStatusBar() = default;
    virtual int PaneCount() const = 0;
    virtual std::wstring GetPaneText(int pane) const = 0;
    virtual void SetPaneText(int pane, const std::wstring& text) = 0;
    // The text, of which only the paths at `paths` may be shortened to fit the pane (a bar
    // that shortens nothing shows it as SetPaneText does).
    virtual void SetPaneTextWithPaths(int pane, const std::wstring& text, const std::vector<TextSpan>& paths)
    {
        (void)paths;
        SetPaneText(pane, text);
    }
    virtual PixelRect PaneRect(int pane) const = 0;
    // Width in pixels of `text` in the status bar's font.
    virtual int TextWidth(const std::wstring& text) const = 0;
    // What the pane shows of its text (a bar may shorten a long one to fit).
    virtual std::wstring ShownPaneText(int pane) const { return GetPaneText(pane); }
    virtual void RepaintNow() = 0;
    // A progress control as a child of the status bar, hidden until shown.
    virtual std::unique_ptr<IProgressControl> CreateProgressControl(bool smooth, const PixelRect& rect) = 0;
};

class IWaitCursor {
public:
    virtual ~IWaitCursor() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
};

// Tree controls (project tree, variable tree). Items are opaque non-zero handles;
// kTreeRoot as a parent inserts at the top level.
using TreeItem = std::uint64_t;
inline constexpr TreeItem kTreeNone = 0;
inline constexpr TreeItem kTreeRoot = 0;
inline constexpr TreeItem kTreeLast = ~TreeItem{0};
inline constexpr TreeItem kTreeFirst = ~TreeItem{0} - 1;

class ITreeControl {
public:
    virtual ~ITreeControl() = default;
    virtual TreeItem InsertItem(TreeItem parent, const std::wstring& text, int image, int selectedImage,
                                TreeItem insertAfter = kTreeLast) = 0;
    virtual void DeleteItem(TreeItem item) = 0;
    virtual void DeleteChildren(TreeItem item) = 0;
    virtual void DeleteAllItems() = 0;
    virtual void SetItemText(TreeItem item, const std::wstring& text) = 0;
    virtual std::wstring GetItemText(TreeItem item) const = 0;
    virtual void SetItemImage(TreeItem item, int image, int selectedImage) = 0;
    virtual TreeItem GetParent(TreeItem item) const = 0;
    virtual TreeItem GetFirstChild(TreeItem item) const = 0;  // kTreeRoot: first top-level item
    virtual TreeItem GetNextSibling(TreeItem item) const = 0;
    virtual void SetItemData(TreeItem item, std::intptr_t data) = 0;
    virtual std::intptr_t GetItemData(TreeItem item) const = 0;
    virtual void SetCheck(TreeItem item, bool checked) = 0;
    virtual bool GetCheck(TreeItem item) const = 0;
    virtual void Expand(TreeItem item) = 0;
    virtual void SelectItem(TreeItem item) = 0;
    virtual TreeItem GetSelection() const = 0;
    // Which image list the tree shows (the case data manager's lists by model kind).
    virtual void SetImageListKind(int kind) = 0;
};

// The clipboard's plain text, UTF-8 in the program.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual bool HasText() const = 0;
    // False when the clipboard holds no text.
    virtual bool GetText(std::string& utf8) = 0;
    virtual bool SetText(const std::string& utf8) = 0;
};

// The seams in force. Never null: where nothing was installed a quiet default answers
// (questions get the non-destructive answer: Cancel or No; choosers cancel; no status bar).
struct UserSeams {
    IMessageBox* messageBox = nullptr;
    IFileChooser* fileChooser = nullptr;
    IColourChooser* colourChooser = nullptr;
    IStatusBar* statusBar = nullptr;  // null: there is no status bar
    IWaitCursor* waitCursor = nullptr;
    IClipboard* clipboard = nullptr;  // null: an empty clipboard that takes nothing
};

UserSeams& Seams();
IMessageBox& MessageBoxSeam();
IFileChooser& FileChooserSeam();
// One file chosen through the file-chooser seam; false when the user cancelled.
bool ChooseOneFile(const FileChooserRequest& request, std::wstring& path);
IColourChooser& ColourChooserSeam();
IWaitCursor& WaitCursorSeam();
IClipboard& ClipboardSeam();

// Shorthand for a message through the seam in force.
int ShowMessage(const std::wstring& text, const std::wstring& caption,
                MessageIcon icon = MessageIcon::Warning, MessageButtons buttons = MessageButtons::Ok);
// A question whose Yes deletes or replaces what the user made: No is its default button, so
// a hurried Enter keeps everything (Escape and the close box answer No as well). True for Yes.
bool AskBeforeDeleting(const std::wstring& text, const std::wstring& caption);

// Shows the wait cursor for its lifetime.
class WaitCursorScope {
public:
    WaitCursorScope() { WaitCursorSeam().Begin(); }
    ~WaitCursorScope() { WaitCursorSeam().End(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}

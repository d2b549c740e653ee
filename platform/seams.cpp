#include "platform/seams.h"

#include "platform/file_guard.h"
#include "platform/main_thread.h"

namespace orva {

namespace {

// Serves both the quiet message box and the messages ShowMessage holds back. Yes/No boxes have no
// Cancel, so they get No; sets that offer Cancel get Cancel.
int QuietAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return kAnswerOk;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo: return kAnswerNo;
    default: return kAnswerCancel;
    }
}

// Used when no user interface is installed (tools, tests that install nothing).
class QuietMessageBox : public IMessageBox {
public:
    int Show(const std::wstring&, const std::wstring&, MessageIcon, MessageButtons buttons) override
    {
        return QuietAnswer(buttons);
    }
};

// Cancels without writing to the output arguments.
class QuietFileChooser : public IFileChooser {
public:
    bool Choose(const FileChooserRequest&, std::vector<std::wstring>&) override { return false; }
    bool ChooseFolder(const std::wstring&, const std::wstring&, std::wstring&) override { return false; }
};

class QuietColourChooser : public IColourChooser {
public:
    bool Choose(int, int&) override { return false; }
};

class QuietWaitCursor : public IWaitCursor {
public:
    void Begin() override {}
    void End() override {}
};

class QuietClipboard : public IClipboard {
public:
    bool HasText() const override { return false; }
    bool GetText(std::string&) override { return false; }
    bool SetText(const std::string&) override { return false; }
};

QuietClipboard g_quietClipboard;
QuietMessageBox g_quietMessageBox;
QuietFileChooser g_quietFileChooser;
QuietColourChooser g_quietColourChooser;
QuietWaitCursor g_quietWaitCursor;

}

// The set is created at first use, and the thread is checked on every call, so the accessors below
// are bound to the main thread too.
UserSeams& Seams()
{
    ExpectMainThread("The seams to the user (message boxes, status bar, choosers, trees, clipboard)");
    static UserSeams seams;
    return seams;
}

IMessageBox& MessageBoxSeam()
{
    return Seams().messageBox ? *Seams().messageBox : g_quietMessageBox;
}

IFileChooser& FileChooserSeam()
{
    return Seams().fileChooser ? *Seams().fileChooser : g_quietFileChooser;
}

// Only the first path counts, even if the request allows several. `path` is written only on
// success; the empty() test covers a chooser that reports success without a path.
bool ChooseOneFile(const FileChooserRequest& request, std::wstring& path)
{
    std::vector<std::wstring> paths;
    if (!FileChooserSeam().Choose(request, paths) || paths.empty())
        return false;
    path = paths.front();
    return true;
}

IColourChooser& ColourChooserSeam()
{
    return Seams().colourChooser ? *Seams().colourChooser : g_quietColourChooser;
}

// WaitCursorScope calls this once for Begin and again for End, so swapping the seam inside a scope
// would split the pair between two cursors.
IWaitCursor& WaitCursorSeam()
{
    return Seams().waitCursor ? *Seams().waitCursor : g_quietWaitCursor;
}

IClipboard& ClipboardSeam()
{
    return Seams().clipboard ? *Seams().clipboard : g_quietClipboard;
}

int ShowMessage(const std::wstring& text, const std::wstring& caption, MessageIcon icon, MessageButtons buttons)
{
    // A write the user declined failed as asked: the box telling of it would say nothing new.
    if (TellsOfDeclinedWrite(text))
        return QuietAnswer(buttons);
    return MessageBoxSeam().Show(text, caption, icon, buttons);
}

// A message held back by ShowMessage, or one with no box installed, is answered No, so the result
// is false and nothing gets deleted on its account.
bool AskBeforeDeleting(const std::wstring& text, const std::wstring& caption)
{
    return ShowMessage(text, caption, MessageIcon::Question, MessageButtons::YesNoDefaultNo) == kAnswerYes;
}

}

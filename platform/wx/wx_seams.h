#pragma once
// Installs the wxWidgets implementations of the seams for the program's life and
// restores what was there before when it ends.
#include <memory>

#include <wx/statusbr.h>
#include <wx/window.h>

#include "platform/seams.h"
#include "platform/wx/wx_clipboard.h"
#include "platform/wx/wx_colour_chooser.h"
#include "platform/wx/wx_file_chooser.h"
#include "platform/wx/wx_message_box.h"
#include "platform/wx/wx_status_bar.h"
#include "platform/wx/wx_wait_cursor.h"

namespace orva {

class WxSeamsInstaller {
public:
    WxSeamsInstaller();
    ~WxSeamsInstaller();
    WxSeamsInstaller(const WxSeamsInstaller&) = delete;
    WxSeamsInstaller& operator=(const WxSeamsInstaller&) = delete;

    // The main frame's status bar becomes the status-bar seam; nullptr removes it.
    void AttachStatusBar(wxStatusBar* bar);
    // Owner window of the message boxes and choosers (the main view).
    void SetOwner(wxWindow* owner);
    // Where file and folder choosers that name no folder open.
    void SetDefaultFolder(std::function<std::wstring()> folder) { m_fileChooser.SetDefaultFolder(std::move(folder)); }
    void SetDefaultStem(std::function<std::wstring()> stem) { m_fileChooser.SetDefaultStem(std::move(stem)); }

private:
    UserSeams m_previous;
    WxMessageBox m_messageBox;
    WxFileChooser m_fileChooser;
    WxColourChooser m_colourChooser;
    WxWaitCursor m_waitCursor;
    WxClipboard m_clipboard;
    std::unique_ptr<WxStatusBar> m_statusBar;
};

}

/*
 * Points the global seams at this object's own members, after copying the earlier set for the
 * destructor to put back.
 */
#include "platform/wx/wx_seams.h"

namespace orva {

WxSeamsInstaller::WxSeamsInstaller() : m_previous(Seams())
{
    UserSeams& seams = Seams();
    seams.messageBox = &m_messageBox;
    seams.fileChooser = &m_fileChooser;
    seams.colourChooser = &m_colourChooser;
    seams.waitCursor = &m_waitCursor;
    seams.clipboard = &m_clipboard;
    seams.statusBar = nullptr;
}

WxSeamsInstaller::~WxSeamsInstaller()
{
    Seams() = m_previous;
}

void WxSeamsInstaller::AttachStatusBar(wxStatusBar* bar)
{
    // This destroys the earlier adapter, so the seam's pointer is renewed straight after; without
    // a bar it becomes null.
    m_statusBar = bar ? std::make_unique<WxStatusBar>(bar) : nullptr;
    Seams().statusBar = m_statusBar.get();
}

void WxSeamsInstaller::SetOwner(wxWindow* owner)
{
    m_messageBox.SetOwner(owner);
    m_fileChooser.SetOwner(owner);
    m_colourChooser.SetOwner(owner);
}

}

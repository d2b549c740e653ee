#include "platform/wx/wx_wait_cursor.h"

#include <wx/utils.h>

namespace orva {

WxWaitCursor::~WxWaitCursor()
{
    while (m_depth > 0)
        End();
}

void WxWaitCursor::Begin()
{
    ++m_depth;
    wxBeginBusyCursor();
}

void WxWaitCursor::End()
{
    // An unbalanced End must not pop a busy cursor someone else began.
    if (m_depth == 0)
        return;
    --m_depth;
    wxEndBusyCursor();
}

}

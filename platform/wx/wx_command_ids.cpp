/*
 * Puts an assertion handler in front of the current one that drops two id range checks and
 * forwards the rest.
 */
#include "platform/wx/wx_command_ids.h"

#include <wx/debug.h>
#include <wx/string.h>

namespace orva {

namespace {

wxAssertHandler_t g_previous = nullptr;

void Handler(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    const bool idCheck = (file.EndsWith("menucmn.cpp") && cond.Contains("itemid < 0x7fff")) ||
                         (file.EndsWith("wincmn.cpp") && cond.Contains("id < 32767"));
    if (idCheck)
        return;
    if (g_previous)
        g_previous(file, line, func, cond, msg);
}

}

void AllowResourceCommandIds()
{
    static bool installed = false;
    // A second install would get Handler itself back as g_previous, which would then call itself
    // without end.
    if (installed)
        return;
    installed = true;
    g_previous = wxSetAssertHandler(Handler);
}

}

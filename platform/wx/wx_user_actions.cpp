/*
 * Keeps a UserAction alive around each event handler's run, ending with its scope.
 */
#include "platform/wx/wx_user_actions.h"

#include "platform/file_guard.h"

namespace orva {

void UserActionApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const
{
    const UserAction action;
    wxApp::CallEventHandler(handler, functor, event);
}

}

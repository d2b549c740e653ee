#pragma once
// The application's run of every event handler as one action of the user (UserAction): what
// the guard of the case's files asked while a handler ran holds until it returns, and what
// must wait for the end of the user's action (a case read again) comes then. The program's
// application and every program that makes the program's windows (the tests) derive from it.
#include <wx/app.h>

namespace orva {

class UserActionApp : public wxApp {
public:
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;
};

}

#include <wx/app.h>
#include <wx/frame.h>

namespace {

class OrvaApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "ORVA_GUI", wxDefaultPosition, wxSize(1280, 900));
        frame->Show();
        return true;
    }
};

}

wxIMPLEMENT_APP(OrvaApp);

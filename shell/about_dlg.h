#pragma once
// The "About ORVA_GUI" box: the program's name, its 64-bit build, version and build
// date, its picture and an "OK" button.
#include <wx/dialog.h>

class CAboutDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 100;
    explicit CAboutDlg(wxWindow* parent);
    static wxString ProgramLine();
};

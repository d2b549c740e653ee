/*
 * Draws a small picture in memory and shows it beside the version line, above an OK button, in a
 * dialog sized to fit its contents.
 */
#include "shell/about_dlg.h"

#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/command_line.h"

namespace {

// The program's picture: a river meandering through a mesh.
wxBitmap ProgramPicture()
{
    wxBitmap bitmap(64, 64, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(235, 245, 255)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(170, 190, 210)));
    for (int i = 8; i < 64; i += 8) {
        dc.DrawLine(i, 0, i, 64);
        dc.DrawLine(0, i, 64, i);
    }
    dc.SetPen(wxPen(wxColour(30, 90, 200), 6));
    const wxPoint river[] = {{0, 50}, {16, 40}, {28, 48}, {40, 24}, {52, 20}, {64, 8}};
    dc.DrawSpline(6, river);
    // Takes the bitmap out of the drawing context first, since a bitmap still selected into one
    // must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}

wxString CAboutDlg::ProgramLine()
{
    // __DATE__ is fixed when this file is compiled, so rebuilding only other files leaves the
    // shown date as it was.
    return wxString::Format("ORVA_GUI (64-bit) Version %s, built %s", orva::kProgramVersion, __DATE__);
}

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, kTemplateId, "About ORVA_GUI")
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, 411, ProgramPicture()), 0, wxALL, 10);
    row->Add(new wxStaticText(this, wxID_STATIC, ProgramLine()), 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxEXPAND);
    column->Add(CreateButtonSizer(wxOK), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(column);
    // There is no Cancel button, so Escape is mapped to OK to let the key close the box.
    SetEscapeId(wxID_OK);
    CentreOnParent();
}

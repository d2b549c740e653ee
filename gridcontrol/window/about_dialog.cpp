/*
 * Lays out the about box with nested sizers: two lines of text in a column, that column in a row
 * between the icon and the OK button, and a margin around the row.
 */
#include "gridcontrol/window/about_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace quadrel {

AboutDialog::AboutDialog(wxWindow* parent) : wxDialog(parent, 1, "About Quadrel Control") {
  auto* text = new wxBoxSizer(wxVERTICAL);
  text->Add(new wxStaticText(this, wxID_ANY, "Quadrel Control, Version 1.0"), 0, wxBOTTOM, 6);
  text->Add(new wxStaticText(this, wxID_ANY, "Grid control of the ORVA pre- and post-processor"));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0, wxRIGHT, 12);
  row->Add(text, 1);
  // The stock id wxID_OK lets wxDialog close itself, so no handler is needed.
  row->Add(new wxButton(this, wxID_OK, "OK"), 0, wxLEFT | wxALIGN_TOP, 12);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(row, 1, wxALL | wxEXPAND, 12);
  SetSizerAndFit(outer);
}

}  // namespace quadrel

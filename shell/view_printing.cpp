// The view's print and print-preview commands: one page, rendered by the printing
// subsystem's page renderer; without it the commands stay disabled.
#include <wx/print.h>

#include "playback/ui/view_page_print.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

namespace {

class CViewPrintout : public wxPrintout {
public:
    explicit CViewPrintout(CORVA_GUIView& view) : wxPrintout("ORVA_GUI"), m_view(view) {}

    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override
    {
        *minPage = *maxPage = *pageFrom = *pageTo = 1;
    }
    bool OnPrintPage(int page) override
    {
        wxDC* dc = GetDC();
        return dc && ViewServices().printPage && ViewServices().printPage(m_view, *dc, page);
    }

private:
    CORVA_GUIView& m_view;
};

}

void CORVA_GUIView::BindPrintCommands()
{
    InstallViewPagePrinting();
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFilePrint(); }, kCmdPrint);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFilePrint(false); }, kCmdPrintDirect);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFilePrintPreview(); }, kCmdPrintPreview);
    auto enable = [](wxUpdateUIEvent& event) { event.Enable(static_cast<bool>(ViewServices().printPage)); };
    Bind(wxEVT_UPDATE_UI, enable, kCmdPrint);
    Bind(wxEVT_UPDATE_UI, enable, kCmdPrintDirect);
    Bind(wxEVT_UPDATE_UI, enable, kCmdPrintPreview);
}

wxPrintData& CORVA_GUIView::PrintSettings()
{
    static wxPrintData settings;
    return settings;
}

void CORVA_GUIView::OnFilePrint(bool askPrinter)
{
    if (!ViewServices().printPage)
        return;
    wxPrintDialogData data(PrintSettings());
    wxPrinter printer(&data);
    CViewPrintout printout(*this);
    if (printer.Print(this, &printout, askPrinter))
        PrintSettings() = printer.GetPrintDialogData().GetPrintData();
}

std::unique_ptr<wxPrintout> CORVA_GUIView::CreatePrintout()
{
    return std::make_unique<CViewPrintout>(*this);
}

void CORVA_GUIView::OnFilePrintPreview()
{
    if (!ViewServices().printPage)
        return;
    wxPrintDialogData data(PrintSettings());
    auto* preview = new wxPrintPreview(new CViewPrintout(*this), new CViewPrintout(*this), &data);
    if (!preview->IsOk()) {
        delete preview;
        return;
    }
    auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(this), "Print Preview");
    // It takes the frame's input away (Initialize disables the other windows): the keys go to
    // it, Escape closing it, without a click to give it the focus. Asked once it is mapped
    // (the toolkit tells its show then): a window manager activates no window before.
    frame->Bind(wxEVT_SHOW, [frame](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            frame->CallAfter([frame] { frame->Raise(); });
    });
    frame->Initialize();
    frame->Show();
}

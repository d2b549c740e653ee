/*
 * Writes help texts for the items of File > Import and puts a hint in the status bar when that
 * menu opens with its DEM item disabled. Both ways find the menu through ImportMenu and do nothing
 * when it is missing.
 */
#include "shell/import_menu_hints.h"

namespace {

constexpr int kImportDem = 33063;
constexpr const char* kProjectOpen = " is enabled once a project is open (File > Open Geometry File..., File > "
                                     "Open Project File...), in every model kind";
constexpr const char* kFloodAndCoastKinds =
    "Model > ORVA2D Flood Model (FEM), ORVA2D Flood Model (FVM) or ORVA2D Coast Model";

wxMenu* ImportMenu(wxMenuBar& menuBar)
{
    const int id = menuBar.FindMenuItem("File", "Import");
    wxMenuItem* item = id != wxNOT_FOUND ? menuBar.FindItem(id) : nullptr;
    return item ? item->GetSubMenu() : nullptr;
}

}

void ApplyImportMenuHelp(wxMenuBar& menuBar)
{
    wxMenu* import = ImportMenu(menuBar);
    if (!import)
        return;
    for (wxMenuItem* item : import->GetMenuItems()) {
        // GetLabelText drops the mnemonic mark and the accelerator, so "&Name\tCtrl+N" reads
        // "Name" in the help.
        const wxString name = wxMenuItem::GetLabelText(item->GetItemLabel());
        if (item->GetId() == kImportDem)
            item->SetHelp(name + " is enabled once a project is open, and with nothing open in the flood and coast "
                                 "model kinds (" + kFloodAndCoastKinds + "), where the grid becomes a new project");
        else if (!item->IsSeparator())
            item->SetHelp(name + kProjectOpen);
    }
}

wxString ImportMenuHint()
{
    return wxString("Import needs an open project (File > Open Geometry File..., File > Open Project File...); a "
                    "Digital Elevation Model also imports with nothing open in the flood and coast model kinds (") +
           kFloodAndCoastKinds + "), as a new project";
}

void ShowImportMenuHint(wxFrame& frame, wxMenu* opened)
{
    wxMenuBar* menuBar = frame.GetMenuBar();
    if (!opened || !menuBar || opened != ImportMenu(*menuBar))
        return;
    // The update handlers run first; otherwise IsEnabled below would answer with the state left by
    // an earlier update.
    frame.DoMenuUpdates(opened);
    // The DEM item stands for the whole menu: by the help texts above it is enabled wherever the
    // others are.
    if (wxMenuItem* dem = opened->FindItem(kImportDem); dem && !dem->IsEnabled())
        frame.DoGiveHelp(ImportMenuHint(), true);
}

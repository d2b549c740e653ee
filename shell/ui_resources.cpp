#include "shell/ui_resources.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/xrc/xmlres.h>

#include "platform/command_line.h"
#include "platform/paths.h"
#include "shell/command_table.h"

namespace {

bool g_loaded = false;

}

std::string FindResourceFolder(const std::string& fallback)
{
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    return orva::FindResourceFolder(executable.GetPath().utf8_string(), fallback);
}

bool LoadUiResources(const std::string& folder)
{
    if (g_loaded)
        return true;
    wxXmlResource::Get()->InitAllHandlers();
    bool any = false;
    for (const std::string& name : orva::ListFolder(folder, "", ".xrc", orva::ListKind::Files))
        any = wxXmlResource::Get()->Load(wxString::FromUTF8(orva::JoinPath(folder, name))) || any;
    g_loaded = any;
    return any;
}

bool UiResourcesLoaded()
{
    return g_loaded;
}

wxMenuBar* LoadMenuBarResource(int id)
{
    wxMenuBar* menuBar = g_loaded ? wxXmlResource::Get()->LoadMenuBar(nullptr, wxString::Format("%d", id)) : nullptr;
    if (menuBar)
        ApplyMenuPrompts(*menuBar);
    return menuBar;
}

wxMenu* LoadMenuResource(int id)
{
    wxMenu* menu = g_loaded ? wxXmlResource::Get()->LoadMenu(wxString::Format("%d", id)) : nullptr;
    if (menu)
        ApplyMenuPrompts(*menu);
    return menu;
}

/*
 * Loads the XRC files of a folder into the toolkit's global resource set and builds menus from it
 * by number. LoadUiResources must have succeeded before a menu is asked for, because both menu
 * loaders return nullptr until g_loaded is set.
 */
#include "shell/ui_resources.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/stdpaths.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <memory>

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
    // After one success the folder argument of later calls is ignored.
    if (g_loaded)
        return true;
    wxXmlResource::Get()->InitAllHandlers();
    bool any = false;
    for (const std::string& name : orva::ListFolder(folder, "", ".xrc", orva::ListKind::Files)) {
        // Each file read as a document under its own address, not found by a file mask: a
        // mask lists the whole folder again for every file.
        const wxFileName file(wxString::FromUTF8(orva::JoinPath(folder, name)));
        auto document = std::make_unique<wxXmlDocument>();
        // The call stands before "|| any", so each readable document is handed over even after an
        // earlier success.
        if (document->Load(file.GetFullPath()))
            any = wxXmlResource::Get()->LoadDocument(document.release(), wxFileSystem::FileNameToURL(file)) || any;
    }
    // When nothing could be loaded the flag stays false, and a later call may try another folder.
    g_loaded = any;
    return any;
}

bool UiResourcesLoaded()
{
    return g_loaded;
}

wxMenuBar* LoadMenuBarResource(int id)
{
    // Resources are named by their decimal id: 128 is looked up as "128".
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

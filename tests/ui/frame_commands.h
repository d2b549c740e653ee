#pragma once
// Every command of the main frame's menu bar (its submenus too) and of its tool bars, by id,
// with what the user reads for it: the commands a walk over the program's commands visits.
#include <functional>
#include <map>
#include <string>

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>

#include "shell/main_frame.h"

namespace orva::test {

// The items of `menu` and its submenus into `commands`.
inline void AddMenuCommands(wxMenu& menu, std::map<int, std::string>& commands)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu())
            AddMenuCommands(*item->GetSubMenu(), commands);
        else if (!item->IsSeparator())
            commands.emplace(item->GetId(), item->GetItemLabelText().utf8_string());
    }
}

inline std::map<int, std::string> FrameCommands(CMainFrame& frame)
{
    std::map<int, std::string> commands;
    wxMenuBar* bar = frame.GetMenuBar();
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
        AddMenuCommands(*bar->GetMenu(i), commands);
    wxAuiPaneInfoArray& panes = frame.Aui().GetAllPanes();
    for (size_t p = 0; p < panes.GetCount(); ++p) {
        auto* tools = dynamic_cast<wxAuiToolBar*>(panes[p].window);
        for (int t = 0; tools && t < static_cast<int>(tools->GetToolCount()); ++t) {
            wxAuiToolBarItem* tool = tools->FindToolByIndex(t);
            if (tool && (tool->GetKind() == wxITEM_NORMAL || tool->GetKind() == wxITEM_CHECK ||
                         tool->GetKind() == wxITEM_RADIO))
                commands.emplace(tool->GetId(), tool->GetShortHelp().utf8_string());
        }
    }
    return commands;
}

}  // namespace orva::test

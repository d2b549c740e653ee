#pragma once
// The history player's tool bar worked as the user works it.
#include <wx/event.h>

#include "playback/ui/history_player_dialog.h"
#include "tests/ui/ui_test_support.h"

namespace orva::test {

// The player's tool `id` pressed, and the events it posts handled.
inline void PressPlayerTool(CDLGHistoryEditor& player, int id)
{
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(player.ToolBar());
    player.ToolBar()->GetEventHandler()->ProcessEvent(event);
    PumpEvents(2);
}

}

#pragma once
// The history player's tool bar and slider worked as the user works them.
#include <wx/aui/auibar.h>
#include <wx/event.h>
#include <wx/slider.h>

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

// The player's slider dragged to `position`.
inline void SlidePlayer(CDLGHistoryEditor& player, int position)
{
    wxSlider* slider = player.Slider();
    slider->SetValue(position);
    wxCommandEvent event(wxEVT_SLIDER, slider->GetId());
    event.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(event);
    PumpEvents(3);
}

}

// The sandbag tools on the mouse: a release places a group of the checked-out bag type
// (mode 51) or deletes the group under it (52). Every second placement the running
// model's intermediate results are looked at, and loaded again when they are newer than
// the results shown.
#include <string>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/regular_file.h"
#include "platform/text_reader.h"
#include "playback/geometry_load.h"
#include "shell/orva_gui_view.h"
#include "tools/interaction_modes.h"
#include "tools/ui/picking_steps.h"

namespace {

// The first number of the file (only its first line is read), false when there is none.
bool FirstNumber(const std::wstring& path, double& value)
{
    orva::RegularFileInput in(orva::Narrow(path));
    std::string line;
    if (!in || !std::getline(in, line))
        return false;
    orva::TokenScanner scan(line);
    return scan.ReadDouble(value);
}

void CheckForNewerResults(CORVA_GUIView& view)
{
    if (view.m_sandbagPlacementCount++ != 1)
        return;
    double time = 0;
    if (FirstNumber(CaseFiles::Of(view.Global()).Path(L".mdw"), time) && time > view.m_currentTime)
        view.OnFlowIntermediateFile();
    view.m_sandbagPlacementCount = 0;
}

void AddRelease(CORVA_GUIView& view, int x, int y)
{
    const picking::WorldPoint p = picking::ToWorld(view, x, y);
    if (view.SandbagAddToolStep(p.x, p.y))
        CheckForNewerResults(view);
}

void DeleteRelease(CORVA_GUIView& view, int x, int y)
{
    const picking::WorldPoint p = picking::ToWorld(view, x, y);
    view.SandbagDeleteToolStep(p.x, p.y);
}

}

void InstallSandbagSteps(ViewMouseHooks& hooks)
{
    hooks.toolSteps[interaction::kAddSandbag] = picking::On(MouseStep::Release, AddRelease);
    hooks.toolSteps[interaction::kDeleteSandbag] = picking::On(MouseStep::Release, DeleteRelease);
}

/*
 * Small steps that the result commands run around a load: building file names, bringing the plot
 * and the contour labels into line with the new result, and asking or telling the user something.
 * Those that reach through the view test each pointer on the way and do nothing when a part of the
 * scene or window is absent.
 */
#include "playback/ui/result_command_steps.h"

#include "datastore/case_data.h"
#include "datastore/path_functions.h"
#include "playback/open_request.h"
#include "platform/seams.h"
#include "render/gl_text.h"
#include "render/mesh_plane.h"
#include "render/plane_set.h"
#include "render/renderer.h"
#include "shell/dgraph2dqor_64.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/xy_plot_bar.h"

std::wstring CaseStem(CORVA_GUIView& view)
{
    // Callers append the extension themselves, as in stem + L".mdw".
    return view.Global().LoadedCaseFolder() + L"/" + view.m_projectName;
}

void TimeMarker(CORVA_GUIView& view)
{
    if (view.m_mainFrame && view.m_mainFrame->XYPlotBar())
        view.m_mainFrame->XYPlotBar()->Graph().SetTimeMarker(view.m_currentTime);
}

void RemoveContourLabels(CORVA_GUIView& view)
{
    CGLPlaneSet* set = view.m_renderer ? view.m_renderer->GetFirstPlaneSet() : nullptr;
    CGLStructuredMeshPlane* plane = set ? set->GetFirstPlane() : nullptr;
    CGLTextSet* labels = plane ? plane->ContourLabels() : nullptr;
    if (!labels)
        return;
    // Read once before the first deletion, so that ids 0 to count - 1 are all visited even if
    // Count() drops as labels go.
    const int count = labels->Count();
    for (int id = 0; id < count; ++id)
        labels->DeleteText(id);
}

void RebuildVariableTree(CORVA_GUIView& view)
{
    if (CFFOrva2d_eem* manager = view.CaseManager())
        manager->RebuildDataTree();
}

bool CaseFileExists(const std::wstring& path)
{
    return FileExists(path) != 0;
}

void ShowFileError(const wchar_t* text)
{
    orva::ShowMessage(text, kFileErrorCaption, orva::MessageIcon::Warning, orva::MessageButtons::Ok);
}

int HistoryFrameCount(CORVA_GUIView& view, int kind)
{
    CFFOrva2d_eem* manager = view.CaseManager();
    // The kind is an index into m_histories, so one below 0 or from kHistoryKindCount on gives 0
    // frames instead of a read outside the array.
    return manager && kind >= 0 && kind < kHistoryKindCount ? manager->m_histories[kind].m_frameCount : 0;
}

bool ChooseTextExportFile(std::wstring& path)
{
    orva::FileChooserRequest request;
    request.save = true;
    request.caption = L"Export as Text File";
    request.defaultExtension = L"Text";
    request.initialName = L"*.txt";
    request.filter = L"Text Files (*.txt)|*.txt||";
    request.overwritePrompt = true;
    std::vector<std::wstring> paths;
    // A cancelled dialog and an empty list are treated alike, and path keeps its old value.
    if (!orva::FileChooserSeam().Choose(request, paths) || paths.empty())
        return false;
    path = paths.front();
    return true;
}

/*
 * Writes the main view's picture to a BMP file, either straight to a path given by the caller or
 * from menu command 32851, which asks for the path first and reports the outcome.
 */
#include "shell/view_bitmap_export.h"

#include <wx/event.h>

#include "platform/message_text.h"
#include "platform/seams.h"
#include "render/view/screen_bitmap.h"
#include "shell/orva_gui_view.h"

bool SaveScreenAsBMP(const std::wstring& path, std::wstring* failure, const std::wstring& namedAs)
{
    // The global data holds the view as a bare handle, so the cast relies on a CORVA_GUIView being
    // stored there.
    auto* view = g_pGlobalData ? reinterpret_cast<CORVA_GUIView*>(g_pGlobalData->m_mainViewWindow) : nullptr;
    // The view's drawing context must be current before the scene is drawn and read back.
    if (!view || !view->MakeCurrent()) {
        if (failure)
            *failure = kBitmapMemoryFailure;
        return false;
    }
    const CGlobalData& g = view->Global();
    return CaptureViewAsBMP(path, g.m_viewportWidth, g.m_viewportHeight, [view] { view->RenderScene(); }, failure,
                            namedAs);
}

void CORVA_GUIView::BindBitmapExport()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExportBitmap(); }, 32851);
}

void CORVA_GUIView::OnExportBitmap()
{
    orva::FileChooserRequest request;
    request.save = true;
    request.caption = L"Export Image As BMP File";
    request.defaultExtension = L"BMP";
    request.initialName = L"*.BMP";
    request.filter = L"DIB Files (*.BMP)|*.BMP||";
    request.overwritePrompt = true;
    std::wstring path;
    // Cancelling the chooser ends the command without a message.
    if (!orva::ChooseOneFile(request, path))
        return;
    std::wstring failure;
    bool saved = false;
    {
        // The inner block restores the normal cursor before a message box can open.
        orva::WaitCursorScope wait;
        saved = SaveScreenAsBMP(path, &failure);
    }
    if (!saved) {
        orva::ShowMessage(failure, L"ORVA_GUI-Error", orva::MessageIcon::Warning);
        return;
    }
    orva::ShowStatus(orva::WrittenFilesText({path}, L"picture", L"pictures"));
}

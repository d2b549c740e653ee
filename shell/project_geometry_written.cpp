/*
 * Gives the document its project's geometry path once that file is on disk; with the key "dam"
 * only "dam.geo" passes, and a path the document already has is left alone.
 */
#include "shell/project_geometry_written.h"

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"

void NoteProjectGeometryWritten(CORVA_GUIView& view, const std::wstring& path)
{
    const std::wstring& key = view.Global().m_projectKey;
    CORVA_GUIDoc* document = view.GetDocument();
    if (!document || key.empty() || path != key + L".geo" || document->GetPathName() == path ||
        !orva::IsRegularFile(orva::Narrow(path)))
        return;
    document->SetPathName(path);
}

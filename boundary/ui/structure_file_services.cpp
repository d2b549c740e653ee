/*
 * Fills four of the view's service hooks with lambdas that fetch the case data manager from the
 * view at call time and pass it the path. The three writes return nothing, so a caller is not told
 * whether a file was written or the replacement was declined.
 */
#include "boundary/ui/structure_file_services.h"

#include "datastore/case_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

void InstallStructureFileServices(CViewServices& services)
{
    // Each write asks first when another program changed the file since this window saw it.
    services.writeOneLineDikeFile = [](CORVA_GUIView& view, const std::wstring& path) {
        if (CFFOrva2d_eem* manager = view.CaseManager(); manager && manager->MayReplaceCaseFiles({path}))
            manager->WriteOneLineDikeFile(path);
    };
    services.writeWeirAndCulvertFiles = [](CORVA_GUIView& view, const std::wstring& path) {
        CFFOrva2d_eem* manager = view.CaseManager();
        // One request covers both files: for "a.weir" the second name is "a.culvt", and a refusal
        // leaves both unwritten.
        const std::wstring culvert = orva::Widen(orva::WithoutExtension(orva::Narrow(path)) + ".culvt");
        if (manager && manager->MayReplaceCaseFiles({path, culvert}))
            manager->WriteWeirAndCulvertFiles(path);
    };
    services.readPointDischargeFile = [](CORVA_GUIView& view, const std::wstring& path) {
        CFFOrva2d_eem* manager = view.CaseManager();
        // Only a result of 1 counts as read; a view without a manager gives false.
        return manager && manager->ReadPointDischargeFile(path) == 1;
    };
    services.writePointDischargeFile = [](CORVA_GUIView& view, const std::wstring& path) {
        if (CFFOrva2d_eem* manager = view.CaseManager(); manager && manager->MayReplaceCaseFiles({path}))
            manager->WritePointDischargeFile(path);
    };
}

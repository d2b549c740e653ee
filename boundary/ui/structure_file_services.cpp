#include "boundary/ui/structure_file_services.h"

#include "datastore/case_data.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"

void InstallStructureFileServices(CViewServices& services)
{
    services.writeOneLineDikeFile = [](CORVA_GUIView& view, const std::wstring& path) {
        if (CFFOrva2d_eem* manager = view.CaseManager())
            manager->WriteOneLineDikeFile(path);
    };
    services.writeWeirAndCulvertFiles = [](CORVA_GUIView& view, const std::wstring& path) {
        if (CFFOrva2d_eem* manager = view.CaseManager())
            manager->WriteWeirAndCulvertFiles(path);
    };
    services.readPointDischargeFile = [](CORVA_GUIView& view, const std::wstring& path) {
        CFFOrva2d_eem* manager = view.CaseManager();
        return manager && manager->ReadPointDischargeFile(path) == 1;
    };
    services.writePointDischargeFile = [](CORVA_GUIView& view, const std::wstring& path) {
        if (CFFOrva2d_eem* manager = view.CaseManager())
            manager->WritePointDischargeFile(path);
    };
}

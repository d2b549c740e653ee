// The view's TIFF exports of Export As: "TIFF Image (*.tif)" (33099), the view's picture
// as a PackBits TIFF with its world file, also the conversion of the history player's
// frame pictures; and "GeoTIFF (*.tif)" (33162), the shown variable through the cell-size
// dialog.
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <wx/event.h>

#include "datastore/case_data.h"
#include "gis/bmp_to_tiff.h"
#include "gis/cell_size_model.h"
#include "gis/ui/file_choice.h"
#include "gis/world_file.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "render/view/screen_bitmap.h"
#include "shell/orva_gui_view.h"
#include "shell/view_bitmap_export.h"
#include "shell/view_services.h"
#include "shell/written_files.h"

namespace {

constexpr int kExportTiff = 33099, kExportGeoTiff = 33162;
const wchar_t* const kErrorCaption = L"ORVA_GUI-Error";

}

void CORVA_GUIView::BindTiffExportCommands()
{
    ViewServices().exportTiffWithWorldFile = [](CORVA_GUIView& view, const std::wstring& bmp, const std::wstring& tiff,
                                                const std::wstring& world, std::wstring* failure) {
        return view.ExportTiffWithWorldFile(bmp, tiff, world, failure);
    };
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExportTiff(); }, kExportTiff);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExportGeoTiff(); }, kExportGeoTiff);
}

void CORVA_GUIView::OnExportTiff()
{
    std::wstring path;
    if (!gis::ChooseFile({true, L"Export Image As TIFF File", L"tif", L"*.tif", L"TIFF Files (*.tif)|*.tif||"}, path))
        return;
    const std::wstring base = gis::ExportBase(path);
    const std::wstring tiff = base + L".tif", world = base + L".tfw";
    orva::WaitCursorScope wait;
    // The view's picture goes to a file of its own, so no bitmap of the user's is replaced;
    // its failures name the file the user chose, not that hidden temporary.
    std::string bitmap, error;
    const int fd = orva::CreateTempFileBeside(orva::Narrow(base + L".BMP"), bitmap, error);
    const int fault = errno;
    if (fd >= 0)
        ::close(fd);
    std::wstring failure;
    if (fd < 0 || !SaveScreenAsBMP(orva::Widen(bitmap), &failure, tiff)) {
        if (fd >= 0)
            orva::RemoveFile(bitmap);
        else
            failure = orva::WriteFailureText(kBitmapOpenFailure, tiff, std::strerror(fault));
        orva::ShowMessage(failure, kErrorCaption, orva::MessageIcon::Warning);
        return;
    }
    const bool exported = ExportTiffWithWorldFile(orva::Widen(bitmap), tiff, world, &failure);
    orva::RemoveFile(bitmap);
    if (!exported) {
        orva::ShowMessage(failure, kErrorCaption, orva::MessageIcon::Warning);
        return;
    }
    orva::ShowStatus(orva::WrittenFilesText({tiff}, L"TIFF picture", L"TIFF pictures") + L" (with its world file " +
                     orva::Widen(orva::FileNamePart(orva::Narrow(world))) + L")");
    ShowWrittenFilesInTree(*this, {tiff, world});
}

bool CORVA_GUIView::ExportTiffWithWorldFile(const std::wstring& bmpPath, const std::wstring& tiffPath,
                                            const std::wstring& worldPath, std::wstring* failure)
{
    const gis::TiffStatus status = CConvertBmp2Tif().ConvertBmpToTiff(orva::Narrow(bmpPath), orva::Narrow(tiffPath));
    if (!status) {
        // A write that failed names the picture and the system's reason, as a failed save of
        // the view's picture does; libtiff's own text only where the system gave none.
        if (failure)
            *failure = status.reason.empty()
                           ? orva::Widen(status.message)
                           : orva::WriteFailureText(L"The TIFF picture could not be written.", tiffPath, status.reason);
        return false;
    }
    const CGlobalData& g = Global();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0;
    ScreenToWorld(0, 0, x0, y0, z);
    ScreenToWorld(g.m_viewportWidth, g.m_viewportHeight, x1, y1, z);
    const auto lines = gis::ViewWorldFileLines(x0 + g.m_originX, y0 + g.m_originY, x1 + g.m_originX,
                                               y1 + g.m_originY, g.m_viewportWidth, g.m_viewportHeight);
    if (std::string error; !gis::WriteWorldFile(worldPath, lines, &error)) {
        if (failure)
            *failure = orva::WriteFailureText(L"The world file could not be written.", worldPath, error);
        return false;
    }
    return true;
}

void CORVA_GUIView::OnExportGeoTiff()
{
    std::wstring path;
    if (!gis::ChooseFile({true, L"Export As TIFF File", L"tif", L"*.TIF", L"GeoTIFF Files (*.tif)|*.tif||"}, path))
        return;
    CCellSizeModel model(0, 0);
    if (!AskExportCellSize(model))
        return;
    const std::wstring base = gis::ExportBase(path);
    bool exported = false;
    {
        orva::WaitCursorScope wait;
        if (CFFOrva2d_eem* manager = CaseManager())
            exported = manager->ExportGeoTiff(base + L".tif", base + L".tfw", model.m_cellSize);
    }
    if (exported) {
        orva::ShowStatus(orva::WrittenFilesText({base + L".tif"}, L"GeoTIFF", L"GeoTIFFs") + L" (with its world file " +
                         orva::Widen(orva::FileNamePart(orva::Narrow(base + L".tfw"))) + L")");
        ShowWrittenFilesInTree(*this, {base + L".tif", base + L".tfw"});
    }
}

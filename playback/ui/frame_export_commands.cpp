// The frame commands of the history player's tool bar that make files: "Extract Frame
// Data" (32936), "Export Image" (32937) and "Create AVI" (32938).
#include <wx/event.h>

#include "datastore/case_data.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scratch_folder.h"
#include "platform/seams.h"
#include "playback/frame_export.h"
#include "playback/history_frame_readers.h"
#include "playback/ui/history_player_dialog.h"
#include "render/bmp_file.h"
#include "shell/orva_gui_view.h"
#include "shell/view_bitmap_export.h"
#include "shell/view_services.h"
#include "shell/written_files.h"

namespace {

// Turns frames of the loaded history into files: one frame's data, a picture per chosen frame, or
// a movie. Pictures and movie share RenderHistoryFrame, which reads a frame into the case, redraws
// the view and saves the screen, so exporting changes what the view shows. Afterwards the player
// is told which frame that is. The movie command first renders its pictures to a scratch folder,
// then packs them through hooks that load a picture, write a TIFF and delete a file.
constexpr const wchar_t* kExportCaption = L"ORVA_GUI-Error";

// Fills picture from the file and returns false with a message in failure when the file is
// unreadable or not 24-bit. The picture is given the address of the pixels held by bitmap, so the
// caller must keep bitmap alive and unchanged while picture is in use.
bool LoadMoviePicture(const std::wstring& path, CGLBitmap24& bitmap, DibPicture& picture, std::wstring& failure)
{
    switch (ReadBmpFile(orva::Narrow(path), bitmap)) {
    case BmpReadResult::Ok: break;
    case BmpReadResult::Not24Bit: failure = L"The picture " + path + L" is not a 24-bit bitmap."; return false;
    default: failure = L"The picture " + path + L" cannot be read."; return false;
    }
    picture = {bitmap.width, bitmap.height, bitmap.bitsPerPixel, bitmap.pixels.data(), bitmap.pixels.size()};
    return true;
}

}

void CORVA_GUIView::BindFrameExportCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExtractFrameData(); }, CHistoryPlayerModel::kExtractFrameData);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExportImage(); }, CHistoryPlayerModel::kExportImage);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCreateAvi(); }, CHistoryPlayerModel::kCreateAvi);
}

void CORVA_GUIView::OnExtractFrameData()
{
    CDLGHistoryEditor* player = HistoryPlayer();
    CFFOrva2d_eem* manager = CaseManager();
    orva::FileChooserRequest request;
    // FrameDataChooser both fills the request and decides whether this kind of history can be
    // extracted, so it has to succeed before the file dialog opens.
    if (!player || !manager || !FrameDataChooser(m_currentHistoryKind, request) || !player->Model().FramesFitMesh())
        return;
    std::wstring path;
    if (!orva::ChooseOneFile(request, path))
        return;
    bool written = false;
    {
        orva::WaitCursorScope wait;
        // This call passes 1 and a path to have the frame written, where rendering passes 0 and an
        // empty path. Success also requires that the file exists afterwards, so the status line
        // and the tree never name a file that is not there.
        written = HistoryFrameReaders().Read(m_currentHistoryKind, *manager, 1, player->Model().m_currentFrame, path,
                                             m_historyRangeMode, m_displayRangeMin, m_displayRangeMax) &&
                  orva::IsRegularFile(orva::Narrow(path));
    }
    if (!written)
        return;
    orva::ShowStatus(orva::WrittenFilesText({path}, L"result file", L"result files") + L" (frame " +
                     std::to_wstring(player->Model().m_currentFrame) + L")");
    ShowWrittenFilesInTree(*this, {path});
}

// Makes the given frame the displayed one and saves the screen to picturePath. The order matters:
// the frame is read first, then old streamlines are dropped and the variable applied, and only
// then is the screen saved. On a failed save the user has already been told when false is
// returned, so callers just stop.
bool CORVA_GUIView::RenderHistoryFrame(int frame, const std::wstring& picturePath, bool moveBankMesh, double rangeMin,
                                       double rangeMax)
{
    if (CFFOrva2d_eem* manager = CaseManager())
        HistoryFrameReaders().Read(m_currentHistoryKind, *manager, 0, frame, std::wstring(), m_historyRangeMode,
                                   rangeMin, rangeMax);
    // Only the movie asks for the bank mesh to move, and it does so only for a bank history whose
    // service is installed.
    if (moveBankMesh && m_currentHistoryKind == kBankHistory && ViewServices().showBankHistoryMesh)
        ViewServices().showBankHistoryMesh(*this, frame);
    DiscardStreamlines();
    ApplyDisplayVariable();
    std::wstring failure;
    if (SaveScreenAsBMP(picturePath, &failure))
        return true;
    orva::ShowMessage(failure, kExportCaption, orva::MessageIcon::Warning);
    return false;
}

void CORVA_GUIView::OnExportImage()
{
    CDLGHistoryEditor* player = HistoryPlayer();
    // The frames typed in the boxes, as Create AVI takes them: a From or To typed just
    // before is not passed over for values read earlier.
    if (!player || Global().m_projectKey.empty() || !player->Model().FramesFitMesh() || !player->Model().ReadBoxes())
        return;
    const CHistoryPlayerModel& model = player->Model();
    // RenderHistoryFrame takes the range mode from the view but the limits as arguments, so the
    // mode must be stored before the first frame is rendered.
    m_historyRangeMode = model.m_rangeMode;
    const double rangeMin = model.m_rangeMin, rangeMax = model.m_rangeMax;
    const std::vector<int> frames = ExportFrameNumbers(model.m_fromFrame, model.m_toFrame, model.m_skipFrames);
    // The pictures of an earlier export under the same names are the user's: asked first.
    if (!AskToReplaceEarlierExport(FrameImagePaths(Global().m_projectKey, frames))) {
        orva::ShowStatus(orva::WrittenFilesText({}, L"picture", L"pictures"));
        return;
    }
    std::vector<std::wstring> written;
    int shown = 0;
    {
        orva::WaitCursorScope wait;
        for (int f : frames) {
            const std::wstring path = FrameImageName(Global().m_projectKey, f);
            // Set before rendering, so a frame whose save failed still counts as shown. With
            // frames 5, 10 and 15 and a failure at 10, one picture is listed as written but the
            // player moves to 10, the frame now in the view.
            shown = f;
            if (!RenderHistoryFrame(f, path, false, rangeMin, rangeMax))
                break;
            written.push_back(path);
        }
    }
    if (shown > 0)
        player->Model().FollowShownFrame(shown);
    orva::ShowStatus(orva::WrittenFilesText(written, L"picture", L"pictures"));
}

void CORVA_GUIView::OnCreateAvi()
{
    CDLGHistoryEditor* player = HistoryPlayer();
    if (!player || Global().m_projectKey.empty() || !player->Model().FramesFitMesh() || !player->Model().ReadBoxes())
        return;
    const CHistoryPlayerModel& model = player->Model();
    const std::vector<int> frames = ExportFrameNumbers(model.m_fromFrame, model.m_toFrame, model.m_skipFrames);
    // Requiring the service here as well as the option lets the TIFF hook below call it without
    // testing it again.
    const bool exportTiff = model.m_exportTiff != 0 && static_cast<bool>(ViewServices().exportTiffWithWorldFile);
    const double rangeMin = model.m_rangeMin, rangeMax = model.m_rangeMax;
    // A delay of zero or less becomes 1.
    const int delay = std::max(model.m_delaySeconds, 1);
    const int split = model.m_splitFrameCount;
    m_historyRangeMode = model.m_rangeMode;

    // The movie's pictures are work files: they live in a private folder, named so that
    // no picture the user exported (or any other file) is ever overwritten or deleted.
    orva::ScratchFolder scratch("orva-avi");
    if (!scratch.Made()) {
        orva::ShowMessage(L"The movie's pictures cannot be made.\n" + orva::Widen(scratch.Error()), kExportCaption,
                          orva::MessageIcon::Warning);
        return;
    }
    const std::wstring pictureBase =
        orva::Widen(scratch / orva::FileNamePart(orva::Narrow(Global().m_projectKey)));
    std::vector<std::wstring> pictures;
    bool rendered = true;
    {
        orva::WaitCursorScope wait;
        for (int n = 0; n < static_cast<int>(frames.size()) && rendered; ++n) {
            // Movie pictures are numbered by position, not by frame: frames 10, 20 and 30 become
            // pictures 0, 1 and 2. The path is added before rendering, so the last entry always
            // belongs to the last frame tried.
            pictures.push_back(FrameImageName(pictureBase, n));
            rendered = RenderHistoryFrame(frames[n], pictures.back(), true, rangeMin, rangeMax);
        }
    }
    // If the third of five frames fails, pictures holds three paths and frames[2] is the frame
    // left in the view.
    if (!pictures.empty())
        player->Model().FollowShownFrame(frames[pictures.size() - 1]);
    if (!rendered)
        return;
    // The pictures go with their private folder whenever no movie is written.
    std::wstring moviePath;
    // The dialog asks about the movie's own file; its parts and TIFF pictures are asked here.
    if (!orva::ChooseOneFile(MovieChooser(), moviePath) ||
        !AskToReplaceEarlierExport(MovieSideFiles(moviePath, static_cast<int>(pictures.size()), split, exportTiff))) {
        orva::ShowStatus(orva::WrittenFilesText({}, L"movie", L"movies"));
        return;
    }

    // One buffer serves every picture the packing loads, each load replacing the one before. The
    // hooks capture it and tiffFailure by reference, so both are declared here to outlive the
    // PackMovie call.
    CGLBitmap24 bitmap;
    std::wstring tiffFailure;
    MoviePackingHooks hooks;
    hooks.loadPicture = [&bitmap](const std::wstring& path, std::vector<unsigned char>&, DibPicture& picture,
                                  std::wstring& failure) { return LoadMoviePicture(path, bitmap, picture, failure); };
    hooks.exportTiff = [this, &tiffFailure](const std::wstring& bmp, const std::wstring& tiff,
                                            const std::wstring& world) {
        std::wstring failure;
        // Only the first TIFF failure is kept, so a run of failing frames ends in one message
        // rather than one for each.
        if (!ViewServices().exportTiffWithWorldFile(*this, bmp, tiff, world, &failure) && tiffFailure.empty())
            tiffFailure = failure;
    };
    hooks.deletePicture = [](const std::wstring& path) { orva::RemoveFile(orva::Narrow(path)); };
    MoviePackingResult result;
    {
        orva::WaitCursorScope wait;
        result = PackMovie(pictures, moviePath, split, delay, exportTiff, hooks);
    }
    if (!result.failure.empty()) {
        orva::ShowMessage(result.failure, kExportCaption, orva::MessageIcon::Warning);
        return;
    }
    // A TIFF failure is only a warning, since the movie itself was written; the status line is
    // still shown, without the TIFF remark.
    if (!tiffFailure.empty())
        orva::ShowMessage(tiffFailure, kExportCaption, orva::MessageIcon::Warning);
    std::vector<std::wstring> parts;
    // Each part's name depends on the total as well as its index, so the names can be built only
    // once packing has returned the count.
    for (int j = 0; j < result.parts; ++j)
        parts.push_back(MoviePartPath(moviePath, j, result.parts));
    // The bracket opened here is closed in the final ShowStatus call, which leaves room for the
    // TIFF remark inside it.
    std::wstring status = orva::WrittenFilesText(parts, L"movie", L"movie parts") + L" (" +
                          orva::CountText(result.framesWritten, L"frame", L"frames");
    if (exportTiff && tiffFailure.empty())
        status += L", each also a TIFF picture with its world file";
    orva::ShowStatus(status + L")");
}

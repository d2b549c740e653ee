#pragma once
// The history player's frame exports without a window: the names of frame pictures and
// TIFF files, the frames a range renders, the save dialog of each history kind's frame
// data, and packing rendered pictures into one movie or a movie split into parts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "playback/my_avi.h"
#include "platform/seams.h"

// base, "-", the number with at least five digits, ".BMP".
std::wstring FrameImageName(const std::wstring& base, int number);
// base, "-", the number with at least five digits (the TIFF and world file names add ".tif", ".tfw").
std::wstring FrameNumberStem(const std::wstring& base, int number);

// from, from + skip + 1, ... while <= to.
std::vector<int> ExportFrameNumbers(int from, int to, int skip);

// The "Extract Frame Data" save dialog of a history kind; false for kind 2 (bank erosion,
// which has no result file) and any kind outside 0..11.
bool FrameDataChooser(int kind, orva::FileChooserRequest& request);
// The "Create AVI" movie dialog.
orva::FileChooserRequest MovieChooser();

// ceil(pictures / split), at least 1.
int MoviePartCount(int pictures, int splitFrameCount);
// The chosen path for one part; else the path without its extension, "_Part-", j, ".avi".
std::wstring MoviePartPath(const std::wstring& chosenPath, int part, int parts);

// The files an export would write: the pictures of `frames` (Export Image), or the parts
// of a movie split into more than one and the TIFF pictures with their world files that
// packing makes beside them (the movie's own chosen file was asked about by its dialog).
std::vector<std::wstring> FrameImagePaths(const std::wstring& base, const std::vector<int>& frames);
std::vector<std::wstring> MovieSideFiles(const std::wstring& chosenPath, int pictures, int splitFrameCount,
                                         bool exportTiff);
// Before files the user made are replaced: true when none of `paths` is there, or when the
// user answers Yes to "N files of an earlier export will be replaced" (No writes nothing).
bool AskToReplaceEarlierExport(const std::vector<std::wstring>& paths);

// What packing needs of the outside world; tests replace each.
struct MoviePackingHooks {
    // Loads a picture file; false (with the text) when it cannot be read or is not 24-bit.
    std::function<bool(const std::wstring& path, std::vector<unsigned char>& bits, DibPicture& picture,
                       std::wstring& failure)> loadPicture;
    // The TIFF picture and its world file of one picture (null: the flag is ignored).
    std::function<void(const std::wstring& bmpPath, const std::wstring& tiffPath, const std::wstring& worldPath)>
        exportTiff;
    std::function<void(const std::wstring& path)> deletePicture;
    std::uint64_t riffLimit = CMyAVI::kRiffLimit;
};

struct MoviePackingResult {
    int parts = 0;
    int framesWritten = 0;
    // Empty when every part was written; otherwise the first failure, after which packing
    // stopped and the pictures not yet packed (those of the failed part too) were kept.
    std::wstring failure;
};

// Packs `pictures` (rendered picture files in order) into movies at `chosenPath`, each
// part `splitFrameCount` pictures long, each frame shown `delaySeconds`. With `exportTiff`
// every picture n also becomes base-nnnnn.tif/.tfw, base being the chosen path without its
// extension. A packed picture file is deleted once its part is complete.
MoviePackingResult PackMovie(const std::vector<std::wstring>& pictures, const std::wstring& chosenPath,
                             int splitFrameCount, int delaySeconds, bool exportTiff, const MoviePackingHooks& hooks);

// The text of a movie writer's error code: for a movie not made or not written, the file
// and the system's `reason`; else what kept the pictures out, the movie at `path` being
// incomplete when it was `made` with the frames before, and not made otherwise.
std::wstring MovieErrorText(std::uint32_t code, const std::wstring& path, const std::string& reason, bool made);

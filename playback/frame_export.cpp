/*
 * Names the files of a frame export, fills its save dialogs and packs rendered pictures into a
 * movie of one or more parts. PackMovie works in two passes: it completes each part in a temporary
 * file, then puts the parts in place one after another, stopping at the first failure in either
 * pass. MovieSideFiles lists the names that PackMovie will write beside the chosen file, so both
 * take them from MoviePartPath and FrameNumberStem and must stay in step.
 * AskToReplaceEarlierExport takes such a list and has to be asked before the writing starts.
 */
#include "playback/frame_export.h"

#include <algorithm>
#include <cstdio>

#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"

std::wstring FrameNumberStem(const std::wstring& base, int number)
{
    wchar_t digits[32];
    // Five is a minimum width, not a limit: 7 gives "-00007" and 123456 gives "-123456". The
    // buffer has room for the longest int.
    std::swprintf(digits, 32, L"-%05d", number);
    return base + digits;
}

std::wstring FrameImageName(const std::wstring& base, int number)
{
    return FrameNumberStem(base, number) + L".BMP";
}

std::vector<int> ExportFrameNumbers(int from, int to, int skip)
{
    std::vector<int> frames;
    // The 64-bit step and counter keep the sum from wrapping when the range ends near the largest
    // int. A skip of 2 over 0 to 10 gives 0, 3, 6, 9; a negative skip counts as 0, and a range
    // that ends before it starts gives no frames.
    const long long step = static_cast<long long>(std::max(skip, 0)) + 1;
    for (long long f = from; f <= to; f += step)
        frames.push_back(static_cast<int>(f));
    return frames;
}

bool FrameDataChooser(int kind, orva::FileChooserRequest& request)
{
    struct Kind {
        const wchar_t* extension;
        const wchar_t* filter;
        const wchar_t* title;
    };
    // The position in this table is the history kind, so rows must not be moved or removed. The
    // null row keeps place 2 for the kind without a file.
    static const Kind kinds[] = {
        {L"flw", L"Flow Result Files (*.flw)|*.flw||", L"Save as Flow Result File"},
        {L"sdm", L"Sediment Result Files (*.sdm)|*.sdm||", L"Save as Sediment Result File"},
        {nullptr, nullptr, nullptr},
        {L"wq_mdw", L"Water Quality Result Files (*.wq_mdw)|*.wq_mdw||", L"Save as Water Quality Result File"},
        {L"ch_mdw", L"Chemical Result Files (*.ch_mdw)|*.ch_mdw||", L"Save as Chemical Result File"},
        {L"cs_mdw", L"Cohesive Sediment Result Files (*.cs_mdw)|*.cs_mdw||", L"Save as Cohesive Sediment Result File"},
        {L"flw3d", L"Flow Result Files (*.flw3d)|*.flw3d||", L"Save as Flow 3D Result File"},
        {L"con3d", L"Concentration Result Files (*.con3d)|*.con3d||", L"Save as Concentration 3D Result File"},
        // The suspended-load loader reads ".sdm3d" names, so the frame is offered under that one.
        {L"sdm3d", L"Sediment Concentration Result Files (*.sdm3d)|*.sdm3d||",
         L"Save as 3D Sediment Concentration Result File"},
        {L"wave_mdw", L"Wave Intermediate Files (*.wave_mdw)|*.wave_mdw||", L"Save as Wave Intermediate File"},
        {L"thermal_mdw", L"Thermal Intermediate Files (*.thermal_mdw)|*.thermal_mdw||",
         L"Save as Thermal Intermediate File"},
        {L"sed_mdw", L"Coast Sediment Intermediate Files (*.sed_mdw)|*.sed_mdw||",
         L"Save as Coast Sediment Intermediate File"},
    };
    // The range is tested before the table is indexed, and a refused kind returns before the
    // request is touched.
    if (kind < 0 || kind >= static_cast<int>(std::size(kinds)) || !kinds[kind].extension)
        return false;
    // Clears settings left from an earlier use, so only the fields set below differ from the
    // defaults.
    request = {};
    request.save = true;
    request.overwritePrompt = true;
    request.defaultExtension = kinds[kind].extension;
    request.initialName = std::wstring(L"*.") + kinds[kind].extension;
    request.filter = kinds[kind].filter;
    request.caption = kinds[kind].title;
    return true;
}

orva::FileChooserRequest MovieChooser()
{
    orva::FileChooserRequest request;
    request.save = true;
    request.overwritePrompt = true;
    request.defaultExtension = L"AVI";
    request.initialName = L"*.avi";
    request.filter = L"AVI Files (*.avi)|*.avi||";
    request.caption = L"Save as AVI File";
    return request;
}

int MoviePartCount(int pictures, int splitFrameCount)
{
    const int split = std::max(splitFrameCount, 1);
    // Adding split - 1 rounds the division up: 10 pictures in parts of 4 give 13 / 4 = 3 parts. No
    // pictures still give one part.
    return std::max(1, (pictures + split - 1) / split);
}

namespace {

std::wstring WithoutExtension(const std::wstring& path)
{
    // Cuts four characters without looking for a dot, so the path is expected to end in an
    // extension like ".avi": "run.avi" gives "run". A path of four characters or fewer gives an
    // empty text.
    return path.size() > 4 ? path.substr(0, path.size() - 4) : std::wstring();
}

}

// Parts are numbered from 0: part 1 of 3 for "run.avi" is "run_Part-1.avi".
std::wstring MoviePartPath(const std::wstring& chosenPath, int part, int parts)
{
    if (parts <= 1)
        return chosenPath;
    return WithoutExtension(chosenPath) + L"_Part-" + std::to_wstring(part) + L".avi";
}

std::wstring MovieErrorText(std::uint32_t code, const std::wstring& path, const std::string& reason, bool made)
{
    // A movie that could not be made or written was not put in place: the box names the file
    // and the system's reason, as every other failed write does.
    if (code == CMyAVI::kFileWrite || code == CMyAVI::kBadHandle)
        return orva::WriteFailureText(L"The movie could not be written.", path, reason);
    wchar_t hex[16];
    std::swprintf(hex, 16, L"0x%08X", code);
    // Kept for any code the switch does not name; the hexadecimal code in the text then tells such
    // cases apart.
    const wchar_t* why = L"it could not be written";
    switch (code) {
    case CMyAVI::kBadParameter: why = L"a picture is not a 24-bit bitmap"; break;
    case CMyAVI::kBadSize: why = L"the pictures differ in size (the view was resized)"; break;
    default: break;
    }
    return L"The movie " + path + (made ? L" is incomplete: " : L" was not made: ") + why + L" (error " + hex + L").";
}

namespace {

// The first of `paths` in full and the file name of the last, as the replace question names them.
std::wstring NamedFiles(const std::vector<std::wstring>& paths)
{
    // The list must not be empty, since front and back are read unchecked; the callers make sure
    // of that.
    std::wstring text = paths.front();
    if (paths.size() > 1)
        text += L" ... " + orva::Widen(orva::FileNamePart(orva::Narrow(paths.back())));
    return text;
}

// After a part failed: no part was put in place, and the files at the parts' names are
// what they were.
std::wstring KeptPartsText(const std::wstring& chosenPath, int parts)
{
    std::vector<std::wstring> older;
    // The disk is looked at now, after the failure, so the text names only parts that are really
    // there.
    for (int j = 0; j < parts; ++j)
        if (const std::wstring path = MoviePartPath(chosenPath, j, parts); orva::PathExists(orva::Narrow(path)))
            older.push_back(path);
    std::wstring text = L"\nNo part of this movie was put in place";
    if (older.empty())
        return text + L".";
    return text + L"; " + orva::CountText(static_cast<int>(older.size()), L"older part", L"older parts") +
           (older.size() == 1 ? L" is kept as it was: " : L" are kept as they were: ") + NamedFiles(older) + L".";
}

}

MoviePackingResult PackMovie(const std::vector<std::wstring>& pictures, const std::wstring& chosenPath,
                             int splitFrameCount, int delaySeconds, bool exportTiff, const MoviePackingHooks& hooks)
{
    MoviePackingResult result;
    const int count = static_cast<int>(pictures.size());
    // Clamped just as MoviePartCount does it, so the ranges cut below agree with the number of
    // parts.
    const int split = std::max(splitFrameCount, 1);
    const int parts = MoviePartCount(count, split);
    const std::wstring base = WithoutExtension(chosenPath);
    CMyAVI writer;
    int delay = std::max(delaySeconds, 1);
    // Every part is made whole in its temporary file before any replaces its name, so a
    // part that fails (a full disk) leaves the older movie's parts all as they were, never
    // some new ones beside old ones.
    std::vector<std::unique_ptr<AviMovie>> whole;
    for (int j = 0; j < parts; ++j) {
        const std::wstring path = MoviePartPath(chosenPath, j, parts);
        std::unique_ptr<AviMovie> movie = writer.OpenMovie(path, hooks.riffLimit);
        // A movie that could not be opened enters the loop with an error already set, so no
        // picture is loaded and the failure text is made below.
        std::uint32_t error = movie ? 0 : CMyAVI::kBadHandle;
        int framesOfPart = 0;
        // The last part takes what is left: with 10 pictures and a split of 4, part 2 covers 8 and
        // 9. With no pictures the range is empty, and one part without frames is still opened and
        // completed.
        const int first = j * split, last = std::min((j + 1) * split, count);
        std::vector<unsigned char> bits;
        for (int n = first; n < last && !error; ++n) {
            DibPicture picture;
            std::wstring failure;
            // A missing load hook counts as a picture that cannot be read, so packing stops with a
            // text instead of calling an empty function.
            if (!hooks.loadPicture || !hooks.loadPicture(pictures[n], bits, picture, failure)) {
                result.failure = failure.empty() ? L"The picture " + pictures[n] + L" cannot be read." : failure;
                break;
            }
            error = writer.AddFrame(movie.get(), &picture, delay);
            if (error)
                break;
            ++result.framesWritten;
            ++framesOfPart;
            if (exportTiff && hooks.exportTiff) {
                // Numbered by the position in the whole movie, not in the part, so the pictures of
                // later parts do not overwrite those of earlier ones.
                const std::wstring stem = FrameNumberStem(base, n);
                hooks.exportTiff(pictures[n], stem + L".tif", stem + L".tfw");
            }
        }
        if (movie) {
            // A movie that could not be completed cannot be put in place: that outweighs
            // what stopped its frames.
            const std::uint32_t completed = writer.CompleteMovie(movie.get());
            // Completing is tried even after a frame failed. Clearing the earlier text lets the
            // write error below take its place.
            if (completed == CMyAVI::kFileWrite) {
                error = completed;
                result.failure.clear();
            }
        }
        // A text already set by the loader is more exact and is kept. Whether the part had
        // received frames decides between "is incomplete" and "was not made".
        if (error && result.failure.empty())
            result.failure = MovieErrorText(error, path, writer.Reason(), framesOfPart > 0);
        // Set before the failure test, so the count includes the part that failed.
        result.parts = j + 1;
        if (!result.failure.empty()) {
            if (parts > 1)
                result.failure += KeptPartsText(chosenPath, parts);
            return result;  // the parts made so far go with their temporary files
        }
        whole.push_back(std::move(movie));
        // Reached only when the part is complete, so the pictures of a failed part stay on disk.
        if (hooks.deletePicture)
            for (int n = first; n < last; ++n)
                hooks.deletePicture(pictures[n]);
    }
    // Starts only when all parts are whole. Each entry is given up to PlaceMovie, so it must not
    // be used again afterwards.
    for (int j = 0; j < parts; ++j) {
        if (writer.PlaceMovie(std::move(whole[static_cast<std::size_t>(j)])) == 0)
            continue;
        const std::wstring path = MoviePartPath(chosenPath, j, parts);
        result.failure = MovieErrorText(CMyAVI::kFileWrite, path, writer.Reason(), true);
        // Parts go in place in order, so at a failure j is also the number already placed: failing
        // at part 2 names parts 0 and 1.
        if (j > 0) {
            std::vector<std::wstring> placed;
            for (int k = 0; k < j; ++k)
                placed.push_back(MoviePartPath(chosenPath, k, parts));
            result.failure += L"\n" + orva::CountText(j, L"part", L"parts") + L" of this movie " +
                              (j == 1 ? L"was" : L"were") + L" put in place before it: " + NamedFiles(placed) + L".";
        }
        return result;
    }
    return result;
}

std::vector<std::wstring> FrameImagePaths(const std::wstring& base, const std::vector<int>& frames)
{
    std::vector<std::wstring> paths;
    for (int f : frames)
        paths.push_back(FrameImageName(base, f));
    return paths;
}

std::vector<std::wstring> MovieSideFiles(const std::wstring& chosenPath, int pictures, int splitFrameCount,
                                         bool exportTiff)
{
    std::vector<std::wstring> paths;
    const int parts = MoviePartCount(pictures, splitFrameCount);
    // A single part is written to the chosen path itself, which is not listed. 10 pictures with a
    // split of 4 and TIFF export list 3 parts and 20 picture and world files.
    if (parts > 1)
        for (int j = 0; j < parts; ++j)
            paths.push_back(MoviePartPath(chosenPath, j, parts));
    if (exportTiff)
        for (int n = 0; n < pictures; ++n) {
            const std::wstring stem = FrameNumberStem(WithoutExtension(chosenPath), n);
            paths.push_back(stem + L".tif");
            paths.push_back(stem + L".tfw");
        }
    return paths;
}

bool AskToReplaceEarlierExport(const std::vector<std::wstring>& paths)
{
    std::vector<std::wstring> existing;
    for (const std::wstring& path : paths)
        if (orva::PathExists(orva::Narrow(path)))
            existing.push_back(path);
    // With nothing to replace the answer is yes without a question, so a first export shows no
    // box.
    if (existing.empty())
        return true;
    const std::wstring text = orva::CountText(static_cast<int>(existing.size()), L"file", L"files") +
                              L" of an earlier export will be replaced:\n" + NamedFiles(existing) + L"\nReplace them?";
    return orva::AskBeforeDeleting(text, L"ORVA-GUI-Question");
}

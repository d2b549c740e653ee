/*
 * Builds the sentences the program shows about files and counts, and fits a status line into a
 * given width. Text and width go in and a string comes out: nothing here draws, and the caller's
 * measure function alone decides what fits. Fitting gives up detail in steps: the text whole, then
 * the middles of the folders in its paths, then its end. Paths are either guessed from the text or
 * handed over as spans, and both ways meet in one routine. Only the status and copy functions
 * reach outside, through the status bar seam and a message box.
 */
#include "platform/message_text.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"

namespace orva {

void ShowStatus(const std::wstring& text)
{
    if (IStatusBar* bar = Seams().statusBar; bar && bar->PaneCount() > 0) {
        bar->SetPaneText(0, text);
        bar->RepaintNow();
    }
}

void ShowStatus(const std::wstring& text, const std::vector<TextSpan>& paths)
{
    if (IStatusBar* bar = Seams().statusBar; bar && bar->PaneCount() > 0) {
        bar->SetPaneTextWithPaths(0, text, paths);
        bar->RepaintNow();
    }
}

// Only exactly 1 takes the singular, so 0 gives "0 files" when the plural is "files".
std::wstring CountText(long long count, std::wstring_view singular, std::wstring_view plural)
{
    return std::to_wstring(count) + L" " + std::wstring(count == 1 ? singular : plural);
}

namespace {

std::wstring Capitalised(std::wstring_view noun)
{
    std::wstring text(noun);
    if (!text.empty())
        text[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[0])));
    return text;
}

std::wstring FolderOf(const std::wstring& path)
{
    return Widen(ParentFolder(Narrow(path)));
}

// The name alone when the file lies in `folder`, else its whole path.
std::wstring NameIn(const std::wstring& folder, const std::wstring& path)
{
    return FolderOf(path) == folder ? Widen(FileNamePart(Narrow(path))) : path;
}

}

// Only the first and last paths are named, and the folder given is the first one's. Files a.txt,
// b.txt and c.txt of one folder read "3 files written in", the folder, then ": a.txt ... c.txt". A
// last file from another folder keeps its whole path; the ones between are neither shown nor
// compared.
std::wstring WrittenFilesText(const std::vector<std::wstring>& paths, std::wstring_view singular,
                              std::wstring_view plural)
{
    if (paths.empty())
        return L"No " + std::wstring(plural) + L" written.";
    if (paths.size() == 1)
        return Capitalised(singular) + L" written: " + paths.front();
    const std::wstring folder = FolderOf(paths.front());
    std::wstring text = CountText(static_cast<long long>(paths.size()), singular, plural) + L" written in " +
                        (folder.empty() ? std::wstring(L".") : folder) + L": " + NameIn(folder, paths.front());
    text += paths.size() == 2 ? L", " : L" ... ";
    return text + NameIn(folder, paths.back());
}

namespace {

struct PathSpan {
    std::size_t begin = 0, end = 0;  // the path's characters
    std::size_t folderEnd = 0;       // one past the last '/': the file name follows
};

PathSpan SpanOf(const std::wstring& text, std::size_t begin, std::size_t end)
{
    // The test of end against begin keeps end - 1 from wrapping below zero. The search runs
    // backwards and may pass the path's start, so a slash before begin counts as none. In "Read
    // /a/b.txt" with begin 5 and end 13 the last slash is at 7, so folderEnd is 8.
    const std::size_t slash = end > begin ? text.rfind(L'/', end - 1) : std::wstring::npos;
    return {begin, end, slash == std::wstring::npos || slash < begin ? begin : slash + 1};
}

std::vector<PathSpan> PathSpans(const std::wstring& text)
{
    std::vector<PathSpan> spans;
    // The separators that may follow a path in a status text. A path that itself contains one of
    // them ends there, which the overload of FitStatusText taking spans avoids.
    static const std::wstring_view kEnds[] = {L" (", L", ", L": ", L" ... "};
    std::size_t at = 0;
    while ((at = text.find(L'/', at)) != std::wstring::npos) {
        // A path starts at the text's beginning or after a space, so the slash in "and/or" starts
        // none.
        if (at != 0 && text[at - 1] != L' ') {
            ++at;
            continue;
        }
        std::size_t end = text.size();
        for (std::wstring_view e : kEnds)
            end = std::min(end, text.find(e, at));
        spans.push_back(SpanOf(text, at, end));
        at = end;
    }
    return spans;
}

// The most characters, up to `most`, for which `shorten` gives a text that fits `width`,
// given that every fewer fit too and none fits below 0.
std::wstring LongestThatFits(std::size_t most, int width, const std::function<int(const std::wstring&)>& measure,
                             const std::function<std::wstring(std::size_t)>& shorten)
{
    std::size_t lo = 0, hi = most;
    while (lo < hi) {
        // Rounded up so that the loop ends: with lo 0 and hi 1, rounding down would try 0 again
        // and again. It also keeps mid at 1 or more, so mid - 1 cannot wrap.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (measure(shorten(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // With lo still 0 this form was never measured, so a caller that needs to know whether it fits
    // measures it.
    return shorten(lo);
}

// The folder parts of the text's paths shortened in the middle to the most characters that
// fit; the text itself without a path, the shortest form when none fits.
std::wstring ShortenedFolders(const std::wstring& text, const std::vector<PathSpan>& spans, int width,
                              const std::function<int(const std::wstring&)>& measure)
{
    std::size_t longest = 0;
    // The length between the folder part's first and last slash: 1 for "/a/b.txt", 0 for "/b.txt".
    // The comparison comes first because the subtraction is unsigned.
    for (const PathSpan& span : spans)
        longest = std::max(longest, span.folderEnd > span.begin + 2 ? span.folderEnd - span.begin - 2 : 0);
    if (longest == 0)
        return text;
    // Every folder part (without its first and last '/', which stay) keeps at most `kept`
    // characters, its start and its end, "..." between.
    auto shortened = [&](std::size_t kept) {
        std::wstring out;
        std::size_t at = 0;
        for (const PathSpan& span : spans) {
            if (span.folderEnd <= span.begin + 2)
                continue;
            const std::size_t first = span.begin + 1, last = span.folderEnd - 1;
            out += text.substr(at, first - at);
            const std::wstring folder = text.substr(first, last - first);
            if (folder.size() <= kept)
                out += folder;
            else
                out += folder.substr(0, (kept + 1) / 2) + L"..." + folder.substr(folder.size() - kept / 2);
            // The folder's closing slash is left for the next copy, which starts at it.
            at = last;
        }
        return out + text.substr(at);
    };
    // The caller has already found the whole text too wide, so the search starts one below the
    // longest folder, where at least that one is shortened.
    return LongestThatFits(longest - 1, width, measure, shortened);
}

// The text's start that fits with "..." after it; "..." alone when no character does, and
// nothing when not even that fits.
std::wstring ShortenedAtEnd(const std::wstring& text, int width, const std::function<int(const std::wstring&)>& measure)
{
    auto cut = [&](std::size_t kept) {
        std::wstring out = text.substr(0, kept);
        while (!out.empty() && out.back() == L' ')
            out.pop_back();
        return out + L"...";
    };
    if (measure(cut(0)) > width)
        return {};
    return LongestThatFits(text.size(), width, measure, cut);
}

}

namespace {

std::wstring FitWithPaths(const std::wstring& text, const std::vector<PathSpan>& spans, int width,
                          const std::function<int(const std::wstring&)>& measure)
{
    if (measure(text) <= width)
        return text;
    const std::wstring folders = ShortenedFolders(text, spans, width, measure);
    // The end is cut from the text whose folders are already at their shortest, so a file name is
    // lost only after the folders have given what they can.
    return measure(folders) <= width ? folders : ShortenedAtEnd(folders, width, measure);
}

}

std::wstring FitStatusText(const std::wstring& text, int width, const std::function<int(const std::wstring&)>& measure)
{
    return FitWithPaths(text, PathSpans(text), width, measure);
}

// Spans that overlap one before them, lie outside the text or start with no '/' are no paths.
std::wstring FitStatusText(const std::wstring& text, const std::vector<TextSpan>& paths, int width,
                           const std::function<int(const std::wstring&)>& measure)
{
    std::vector<PathSpan> spans;
    std::size_t after = 0;
    for (const TextSpan& path : paths)
        if (path.begin >= after && path.begin < path.end && path.end <= text.size() && text[path.begin] == L'/') {
            spans.push_back(SpanOf(text, path.begin, path.end));
            after = path.end;
        }
    return FitWithPaths(text, spans, width, measure);
}

// Backslashes already in the text pass unchanged, so the result is for showing and cannot be
// turned back with certainty.
std::wstring OneLineText(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        if (c == L'\n')
            out += L"\\n";
        else if (c == L'\r')
            out += L"\\r";
        else if (c == L'\t')
            out += L"\\t";
        else if (c >= 0 && c < 0x20) {
            wchar_t escaped[8];
            std::swprintf(escaped, 8, L"\\x%02X", static_cast<unsigned>(c));
            out += escaped;
        } else
            out += c;
    }
    return out;
}

namespace {

std::wstring ChangedSinceText(std::wstring_view subject)
{
    return std::wstring(subject) +
           L" was changed since this program last read or wrote it (another instance of the program may have saved "
           L"it).";
}

}

// The path stands on a line of its own, and an empty reason leaves out the colon too.
std::wstring WriteFailureText(std::wstring_view text, std::wstring_view path, std::string_view reason)
{
    std::wstring out(text);
    out += L"\n";
    out += path;
    if (!reason.empty())
        out += L": " + Widen(reason);
    return out;
}

std::wstring ChangedOutsideQuestion(std::wstring_view subject)
{
    return ChangedSinceText(subject) + L"\nDo you want to replace it ?";
}

std::wstring MeshChangedOutsideQuestion(std::wstring_view meshPath, std::wstring_view unsavedCase)
{
    std::wstring text = ChangedSinceText(std::wstring(L"The mesh file ") + std::wstring(meshPath)) +
                        L"\nThis window holds the mesh it read before: no file naming its nodes is written and no "
                        L"model is run until the case is read again.";
    // An empty unsavedCase means there are no changes to lose, and the warning is left out.
    if (!unsavedCase.empty())
        text += L"\nThe changes to " + std::wstring(unsavedCase) + L" are not saved: reading the case again gives "
                L"them up.";
    return text + L"\nDo you want to read the case again ?";
}

}

namespace orva {

// On failure the user has been told by the time false comes back, so a caller needs no message of
// its own.
bool CopyFileOrTell(const std::string& from, const std::string& to)
{
    std::string reason;
    if (CopyFileTo(from, to, true, &reason))
        return true;
    ShowMessage(WriteFailureText(L"The file could not be copied.", Widen(to), reason), L"ORVA_GUI-File Save Error",
                MessageIcon::Warning);
    return false;
}

}

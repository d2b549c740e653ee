#include "platform/message_text.h"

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

std::wstring WriteFailureText(std::wstring_view text, std::wstring_view path, std::string_view reason)
{
    std::wstring out(text);
    out += L"\n";
    out += path;
    if (!reason.empty())
        out += L": " + Widen(reason);
    return out;
}

}

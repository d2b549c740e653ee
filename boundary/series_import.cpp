/*
 * Takes a series file from the user's choice to a copy in the case folder. Both public functions
 * go through Import and differ in how the copy is named and in whether a further check can be
 * given. Import asks for the file, checks its layout, runs the further check and copies last, so a
 * refused file never reaches the case folder.
 */
#include "boundary/series_import.h"

#include <vector>

#include "platform/number_format.h"
#include "platform/paths.h"

namespace boundary {

orva::FileChooserRequest OpenSeriesRequest(const std::wstring& caption, const std::wstring& filter,
                                           const std::wstring& defaultExtension)
{
    orva::FileChooserRequest request;
    request.caption = caption;
    request.filter = filter;
    request.defaultExtension = defaultExtension;
    return request;
}

namespace {

SeriesImport Import(const CaseFolders& folders, const orva::FileChooserRequest& request, SeriesFileKind kind,
                    const std::function<std::wstring(const std::wstring& chosen)>& copyNameOf,
                    const std::function<bool(const std::wstring& chosen)>& afterCheck)
{
    SeriesImport result;
    std::vector<std::wstring> chosen;
    if (!orva::FileChooserSeam().Choose(request, chosen) || chosen.empty())
        return result;
    result.chosen = chosen.front();
    // Set ahead of the checks, so each early return below reports a rejection; only a finished
    // copy changes it to Taken.
    result.outcome = ImportOutcome::Rejected;
    result.check = CheckSeriesFile(kind, result.chosen);
    if (!result.check.ok)
        orva::ShowMessage(result.check.message, result.check.caption, orva::MessageIcon::Warning);
    // The message text is the only sign that the file could not be opened. A file with a bad
    // layout still goes to `afterCheck`, so the user may see two messages.
    const bool opened = result.check.ok || result.check.message != kCannotOpenMessage;
    const bool passed = afterCheck && opened ? afterCheck(result.chosen) : true;
    if (!result.check.ok || !passed)
        return result;
    const std::wstring copyName = copyNameOf(result.chosen);
    // An empty name must not be joined, as the target would then not name a file; it ends in the
    // copy failure message instead.
    const std::string target = copyName.empty() ? std::string()
                                                : orva::JoinPath(folders.caseFolder, orva::Narrow(copyName));
    if (target.empty() || !CopyFileSafely(orva::Narrow(result.chosen), target)) {
        orva::ShowMessage(kCopyFailedMessage, SeriesFileCaption(kind), orva::MessageIcon::Warning);
        return result;
    }
    result.outcome = ImportOutcome::Taken;
    result.name = copyName;
    result.copyPath = target;
    return result;
}

}

SeriesImport ImportSeriesFile(const CaseFolders& folders, const orva::FileChooserRequest& request,
                              SeriesFileKind kind, const std::wstring& copyName,
                              const std::function<bool(const std::wstring& chosen)>& afterCheck)
{
    return Import(folders, request, kind, [&copyName](const std::wstring&) { return copyName; }, afterCheck);
}

SeriesImport ImportSeriesFileKeepingName(const CaseFolders& folders, const orva::FileChooserRequest& request,
                                         SeriesFileKind kind)
{
    return Import(
        folders, request, kind,
        [](const std::wstring& chosen) { return orva::Widen(orva::FileNamePart(orva::Narrow(chosen))); }, {});
}

}

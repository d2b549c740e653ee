#pragma once
// The import step shared by the boundary pages: the open-file dialog, the layout check of
// the kind, and the copy into the case folder. A failed copy is reported and the page keeps
// its old name; choosing the case folder's own copy leaves that file whole.
#include <functional>
#include <string>

#include "boundary/boundary_files.h"
#include "boundary/series_file_checks.h"
#include "platform/seams.h"

namespace boundary {

inline constexpr const wchar_t* kCopyFailedMessage = L"The file could not be copied into the case folder.";

enum class ImportOutcome {
    Cancelled,  // the file dialog was cancelled
    Rejected,   // a check failed or the copy could not be made (message shown)
    Taken,      // the file was copied; `name` is the copy's bare name
};

struct SeriesImport {
    ImportOutcome outcome = ImportOutcome::Cancelled;
    std::wstring chosen;    // the file the user picked
    std::wstring name;      // the copy's bare name in the case folder
    std::string copyPath;   // the copy's full path
    SeriesFileCheck check;  // what the layout check found
};

// An open-file dialog of the pages: open mode, no initial name.
orva::FileChooserRequest OpenSeriesRequest(const std::wstring& caption, const std::wstring& filter,
                                           const std::wstring& defaultExtension);

// Runs the dialog, checks the chosen file (its message shown with the kind's caption and the
// warning icon), then `afterCheck` when given (it runs on a file that opened, whether or not
// its layout passed, and may show its own message; false refuses the file), and copies the file into the case
// folder as `copyName`. An empty copy name (a string along no mesh line) cannot be copied.
SeriesImport ImportSeriesFile(const CaseFolders& folders, const orva::FileChooserRequest& request,
                              SeriesFileKind kind, const std::wstring& copyName,
                              const std::function<bool(const std::wstring& chosen)>& afterCheck = {});

// The same, the copy keeping the chosen file's own name.
SeriesImport ImportSeriesFileKeepingName(const CaseFolders& folders, const orva::FileChooserRequest& request,
                                         SeriesFileKind kind);

inline constexpr const wchar_t* kCannotOpenMessage = L"File could not be opened.";

}

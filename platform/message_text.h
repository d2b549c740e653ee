#pragma once
// The status-bar message, and texts the program's messages share: a count with its noun
// in the right number, the status-bar line that says which files an export wrote and
// where, and a write failure with the file and the system's reason on its second line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seams.h"

namespace orva {

// The status bar's message pane (pane 0) shows `text`; nothing without a status bar.
void ShowStatus(const std::wstring& text);
// The same, where only the paths at `paths` may be shortened to fit (the rest is shown
// whole): for a text whose paths FitStatusText cannot find alone.
void ShowStatus(const std::wstring& text, const std::vector<TextSpan>& paths);

// "1 frame", "3 frames": the count and its noun, singular for exactly one.
std::wstring CountText(long long count, std::wstring_view singular, std::wstring_view plural);

// What an export wrote, for the status bar: one file gives "<Noun> written: <path>";
// several give "<n> <plural> written in <folder>: <first name> ... <last name>" (the
// folder of the first; names of files elsewhere keep their folder). Nothing written
// gives "No <plural> written.".
std::wstring WrittenFilesText(const std::vector<std::wstring>& paths, std::wstring_view singular,
                              std::wstring_view plural);

// `text` as a pane `width` pixels wide shows it, `measure` giving a text's width in pixels:
// the whole text when it fits, else the folder parts of its paths shortened in the middle
// to the same most characters ("/home/u/.../out/movie.avi"), never a file name. A text
// that still does not fit (or has no path) ends in "..." where the width ends. A path
// starts at a '/' at the text's start or after a blank and ends before " (", ", ", ": ",
// " ... " or the text's end.
std::wstring FitStatusText(const std::wstring& text, int width, const std::function<int(const std::wstring&)>& measure);
// The same with the paths given: each span is a path, and nothing else is shortened but
// by the "..." at the end.
std::wstring FitStatusText(const std::wstring& text, const std::vector<TextSpan>& paths, int width,
                           const std::function<int(const std::wstring&)>& measure);

// `text` on one line, as a status pane shows it: a line break, a tab or another control
// character of a name is shown as its escape ("\n", "\t", "\x1B") rather than ending the
// line there.
std::wstring OneLineText(const std::wstring& text);

// A failed write (or a refused open): the message's own text, then on a second line the
// file the user chose and the system's reason ("<text>\n<path>: <reason>"); without a
// reason only the path.
std::wstring WriteFailureText(std::wstring_view text, std::wstring_view path, std::string_view reason);

// The question before a file that another program wrote since this one last read or wrote
// it is replaced; `subject` names it ("The project file <path>").
std::wstring ChangedOutsideQuestion(std::wstring_view subject);
// The question before files naming the nodes of a case's mesh are written or a model is run
// while the mesh file `meshPath` on disk is another program's, not the one the window holds;
// `unsavedCase` names the case whose edits reading it again would give up (empty: none).
std::wstring MeshChangedOutsideQuestion(std::wstring_view meshPath, std::wstring_view unsavedCase);

// Copies `from` over `to` (CopyFileTo with overwrite); a copy that fails is told in a warning
// box with the copy's path and the system's reason. False when it failed.
bool CopyFileOrTell(const std::string& from, const std::string& to);

}

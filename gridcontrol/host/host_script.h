#pragma once
// The container test host's script: one call or step per line.
//   call NAME ARG...       a dispatch method by name      invoke DISPID ARG...  by DISPID
//   expect VALUE           the last call's result          status CODE           the last call's status
//   click X Y | dblclick X Y | drag X1 Y1 X2 Y2 | rdown X Y | menu ID | key NAME | type TEXT
//   advise | unadvise | events N (the sink's call count) | paint
//   dismiss (close every later modal dialog with OK) | propertypage (open, report, close the page)
//   picture FILE (the control drawn onto a picture; a path with blanks in quotes)
//   pixel X Y 0xBBGGRR (of the last picture)
// Arguments: "text" a string, 0x... a colour, i2:N a short, r8:X a double, N a long.
// Blank lines and lines starting with '#' are skipped.
#include <optional>
#include <string>
#include <vector>

#include "gridcontrol/dispatch/variant.h"

namespace quadrel_host {

struct ScriptLine {
  std::string command;
  std::vector<std::string> words;  // after the command, quotes kept on strings
};

// Splits a line into words, a double-quoted word (with \" and \\ escapes) kept whole.
// Empty for a blank or comment line; nullopt for an unterminated quote.
std::optional<ScriptLine> ParseLine(const std::string& line);

// A word's text: a double-quoted word without its quotes, any other as it stands.
std::string Unquoted(const std::string& word);

// A typed literal; nullopt when the word is none of the forms.
std::optional<od::Variant> ParseArgument(const std::string& word);

std::string Describe(const od::Variant& value);

}  // namespace quadrel_host

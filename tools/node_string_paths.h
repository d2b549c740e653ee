#pragma once
// Where the node-string tools write the case's boundary files: the loaded case's folder,
// whichever way the project was first opened (a flat project's conversion makes its case
// "Case-1", and every later case has its own folder).
#include <string>

class CGlobalData;

namespace node_string_paths {

// The project key, "_" and the case name.
std::wstring Folder(const CGlobalData& global);
// The folder, the project name and the extension (".nsg", ".cs_hyd").
std::wstring CaseFile(const CGlobalData& global, const std::wstring& projectName, const std::wstring& extension);

}

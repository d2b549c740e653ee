#pragma once
// Where the node-string tools write the case's boundary files: the case folder, or, for a
// project opened without case folders, the folder of the case count.
#include <string>

class CGlobalData;

namespace node_string_paths {

std::wstring Folder(const CGlobalData& global, int caseCount);
// The folder, the project name and the extension (".nsg", ".cs_hyd").
std::wstring CaseFile(const CGlobalData& global, int caseCount, const std::wstring& projectName,
                      const std::wstring& extension);

}

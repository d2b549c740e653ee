#include "tools/node_string_paths.h"

#include "datastore/global_data.h"

namespace node_string_paths {

std::wstring Folder(const CGlobalData& global, int caseCount)
{
    if (global.m_noCaseFolder)
        return global.m_projectKey + L"_Case-" + std::to_wstring(caseCount);
    return global.m_projectKey + L"_" + global.m_caseName;
}

std::wstring CaseFile(const CGlobalData& global, int caseCount, const std::wstring& projectName,
                      const std::wstring& extension)
{
    return Folder(global, caseCount) + L"/" + projectName + extension;
}

}

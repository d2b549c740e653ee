/*
 * Builds a path from the loaded case's folder, the project name and an extension that brings its
 * own dot.
 */
#include "tools/node_string_paths.h"

#include "datastore/global_data.h"

namespace node_string_paths {

std::wstring Folder(const CGlobalData& global)
{
    return global.LoadedCaseFolder();
}

std::wstring CaseFile(const CGlobalData& global, const std::wstring& projectName, const std::wstring& extension)
{
    return Folder(global) + L"/" + projectName + extension;
}

}

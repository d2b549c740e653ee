#pragma once
// Path helpers shared by every subsystem. Both '/' and '\\' separate folders, so paths
// stored by projects written on Windows still split and resolve.
#include <string>

// 1 when at least one file or folder matches `path`, else 0. The name part may hold the
// wildcards '*' and '?', matched case-insensitively against the entries of the one folder.
int FileExists(const std::wstring& path);

// mode 0: the folder part (before the last separator, without it); mode 1: the name part
// (after it). A path without a separator is stored whole in both modes; any other mode
// leaves `out` unchanged.
void SplitPath(const std::wstring& path, std::wstring& out, int mode);

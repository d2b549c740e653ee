#pragma once
// What a command wrote reaches the project tree: after files were written, each case folder
// of the project that holds one is rescanned, so its case lists them at once, as after
// Case > Refresh.
#include <string>
#include <vector>

class CORVA_GUIView;

void ShowWrittenFilesInTree(CORVA_GUIView& view, const std::vector<std::wstring>& paths);

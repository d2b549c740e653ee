#pragma once
// The case-and-run label of the status bar. It names a run only while a result of that run
// is loaded, so a case without runs shows nothing there.
#include <string>

class CGlobalData;

// Case name + "_" + run name of the loaded results: the sediment run first when
// `sedimentFirst` and a sediment result is loaded, else the flow run when a flow result is
// loaded, else the sediment run when only sediment is; empty when no run result is loaded.
std::wstring LoadedRunText(const CGlobalData& g, bool sedimentFirst = false);

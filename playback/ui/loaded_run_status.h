#pragma once
// The status bar's case-and-run pane: the case and run of the loaded results, or empty.
class CORVA_GUIView;

void ShowLoadedRunText(CORVA_GUIView& view, bool sedimentFirst = false);

#pragma once
// Steps the Visualization menu's result commands and the project tree's requests share.
#include <string>

class CORVA_GUIView;

// Folder of the project key / project name + "_" + case name / project name: a case file
// without its extension.
std::wstring CaseStem(CORVA_GUIView& view);
// The XY plot's time marker on the time of the result shown.
void TimeMarker(CORVA_GUIView& view);
// The labels of a contour drawn for the result before are not left on the new one.
void RemoveContourLabels(CORVA_GUIView& view);
void RebuildVariableTree(CORVA_GUIView& view);
// Whether a case file exists.
bool CaseFileExists(const std::wstring& path);
// The module commands' file message: caption "ORVA_GUI-File Error", warning icon, OK.
void ShowFileError(const wchar_t* text);
// Whole frames of the case manager's history of that kind; 0 without one.
int HistoryFrameCount(CORVA_GUIView& view, int kind);
// The save dialog of the text exports ("Export as Text File"); false when cancelled.
bool ChooseTextExportFile(std::wstring& path);

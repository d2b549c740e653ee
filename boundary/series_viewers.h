#pragma once
// The boundary pages' viewers: a series file shown in the "Spread Sheet" editor (through
// the dialog seam) on temporary series. When the user saves the sheet (OK, then Yes) the
// edited rows replace the file (written whole, then renamed over it), in its layout: the
// count, then a row of TAB-separated values per line; No keeps the file. A file that
// cannot be read shows nothing.
#include <string>

// A ".dhg" (2 columns) or ".dsg" (3 columns) file: "Discharge Hydrograph" or
// "Discharge+WS Hydrograph".
void ShowFlowSeries(const std::wstring& path, int columnCount);
// ".rcv": "Rating Curve"; ".shg": "Stage Hydrograph".
void ShowRatingCurve(const std::wstring& path);
void ShowStageHydrograph(const std::wstring& path);

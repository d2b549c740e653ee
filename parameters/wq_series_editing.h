#pragma once
// The water-quality pages' way of editing a series pair in the "Spread Sheet" editor: the
// time series of the record's set decides the ordinate count when it exists, else the
// pair is created with the count shown; after the editor's OK the count is the edited
// time series' length.
#include <string>
#include <vector>

class CWHFieldSet;

struct WqSeriesEdit {
    std::wstring time, value;
    double secondsPerRow;  // 3600 for times i * 3600 in a new time series, 0 for zeros
    std::wstring caption, xLabel, yLabel;
    // Further columns sharing the time series, kept at its length before and after.
    std::vector<std::wstring> sharing;
};

// True after the editor's OK; `ordinates` follows as said above.
bool EditWqSeries(CWHFieldSet* set, const WqSeriesEdit& edit, int& ordinates);

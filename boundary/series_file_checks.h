#pragma once
// The layout checks of the series files a boundary page takes (".dhg", ".dsg", ".sbc",
// ".cbc", ".bbc", ".rcv", ".shg", ".thg"). They run without a window and return the message
// the page shows, with its caption; the page shows it with the warning icon.
#include <string>

enum class SeriesFileKind {
    DischargeHydrograph,    // ".dhg" of an inlet
    DischargeWaterSurface,  // ".dsg" of an inlet
    InletSuspendedLoad,     // ".sbc" or ".cbc" of an inlet
    InletBedLoad,           // ".bbc" of an inlet
    OutletSuspendedLoad,    // ".sbc" of an outlet
    OutletBedLoad,          // ".bbc" of an outlet
    RatingCurve,            // ".rcv"
    StageHydrograph,        // ".shg"
    TemperatureProfile,     // ".thg"
};

struct SeriesFileCheck {
    bool ok = false;
    std::wstring message;  // empty when the file passed
    std::wstring caption;
    int declaredCount = 0;        // the entry or row count of the header
    int sizeGroups = 0;           // G of a sediment file
    int lastEntryValueCount = 0;  // values on the last entry line read
};

// The caption of the kind's messages, e.g. "ORVA_GUI-Rating Curve File Error".
std::wstring SeriesFileCaption(SeriesFileKind kind);

// The first failed rule of the kind's layout, or ok. An empty path or a file that cannot be
// opened gives "File could not be opened.".
SeriesFileCheck CheckSeriesFile(SeriesFileKind kind, const std::wstring& path);

// The outlet's comparison of a sediment file's first integer (its size groups) with the
// case's size classes: an empty message when they agree; caption "ORVA_GUI-Error".
SeriesFileCheck CheckSedimentSizeClasses(const std::wstring& path, int sizeClassCount, bool bedLoad);

#pragma once
// Sediment boundary series files (".sbc" suspended sediment, ".cbc" concentration, ".bbc"
// bed load): the class count n and the row count m on line 1 ("n TAB m"), then m rows of
// a time, a total and n class fractions.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SedimentBoundarySeries {
    static constexpr int kMaxClasses = 20;
    static constexpr int kMaxRows = 10000;

    int classCount = 0;
    int rowCount = 0;
    std::vector<double> values;  // row by row, classCount + 2 a row

    int Width() const { return classCount + 2; }
    double Value(int row, int k) const { return values[static_cast<std::size_t>(row) * Width() + k]; }
};

enum class SedimentBoundaryReadResult { Ok, CannotOpen, Invalid, TooManyRows };

// Invalid for a short or non-numeric text or counts outside 0 to 20 classes; TooManyRows
// above 10000 rows. Counts are checked against the text's size before anything is made.
// `series` is changed only on Ok.
// The two counts of line 1; false when they are not two integers.
bool ReadSedimentBoundaryCounts(std::string_view text, int& classCount, int& rowCount);
SedimentBoundaryReadResult ParseSedimentBoundaryText(std::string_view text, SedimentBoundarySeries& series);
SedimentBoundaryReadResult ReadSedimentBoundaryFile(const std::string& path, SedimentBoundarySeries& series);

// The file's text: "n TAB m", then each row's texts of its n + 2 values, each followed by
// a TAB. `cell(row, k)` gives value k of a row as it is to be written.
std::string SedimentBoundaryText(int classCount, int rowCount,
                                 const std::function<std::string_view(int row, int k)>& cell);
// Written atomically: on failure an existing file stays as it was, and `reason` (optional)
// holds the system's reason.
bool WriteSedimentBoundaryFile(const std::string& path, int classCount, int rowCount,
                               const std::function<std::string_view(int row, int k)>& cell,
                               std::string* reason = nullptr);

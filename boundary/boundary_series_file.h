#pragma once
// The series files that boundary strings name, as the compile of the model inputs reads
// them: inflow hydrographs (".dhg", ".dsg": n, then n rows of 2 or 3 values), rating
// curves and stage hydrographs (".rcv", ".shg": n, then n rows of 2 values) and sediment
// loads (".bbc", ".sbc", ".cbc": the size-group count g and n, then n rows of 2 + g values).
#include <string>
#include <string_view>
#include <vector>

namespace boundary {

enum class SeriesKind { Inflow, WaterLevel, Sediment };

struct SeriesTable {
    int rows = 0;
    int columns = 0;  // values per row
    int groups = 0;   // sediment files: the fractions per row
    std::vector<double> values;  // row by row
    const double* Row(int k) const { return values.data() + static_cast<std::size_t>(k) * columns; }
};

// False, with the reason in the system's words, for a file that does not hold what its
// counts say.
bool ParseSeriesFile(std::string_view text, SeriesKind kind, SeriesTable& table, std::wstring& reason);

// The words that refuse a series file, for the page that imports it and for the compile
// (which names the string before them): "cannot be used:", the file's name, the reason.
std::wstring SeriesFileRefusal(const std::wstring& name, const std::wstring& reason);

}

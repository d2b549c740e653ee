/*
 * Tests counts against inclusive limits and reports the ones outside, deriving the limit from the
 * unread text where no table sets it.
 */
#include "parameters/module_counts.h"

#include <algorithm>

#include "parameters/parameter_text.h"

namespace parameter_io {

bool CountInRange(const std::string& path, const wchar_t* what, long long value, long long minimum,
                  long long maximum)
{
    if (value >= minimum && value <= maximum)
        return true;
    ReportCountOutOfRange(path, what, value, minimum, maximum);
    return false;
}

bool RowsFitFile(const std::string& path, const wchar_t* what, long long rows, long long valuesPerRow,
                 std::size_t remaining)
{
    // Avoids a division by zero. With 10 characters left and 3 values a row, at most 3 rows pass.
    long long perRow = std::max(1LL, valuesPerRow);
    long long maximum = static_cast<long long>(remaining) / perRow;
    return CountInRange(path, what, rows, 0, maximum);
}

}

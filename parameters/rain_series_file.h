#pragma once
// The case's rain series file (".rain"): n, then n rows of time and intensity, in the
// stream's default number format with CR LF line ends. The case data manager's
// WriteRainSeries and ReadRainSeries (taking the path) hand their record to these.
#include <string>

class CFFOrva2d_parameters;

// Writes "Rain_Time" and "Rain_Intensity" of the record's rain series ("0" alone when
// either is missing). False when the file could not be written (`reason`, optional, then
// holds the system's reason).
bool WriteRainSeriesFile(const CFFOrva2d_parameters& record, const std::string& path, std::string* reason = nullptr);
// Replaces the record's rain series by the file's: with a count of 0 or less the record
// is left without rain series. A file that cannot be opened, whose count is larger than
// it can hold, that ends before its count of rows or holds a word for a value leaves the
// series as they were (the last two are reported with the file and the line). Returns 1, or 0 when a series just
// created cannot be found again.
int ReadRainSeriesFile(CFFOrva2d_parameters& record, const std::string& path);

// The seven files of the coastal model. They are written with CR LF line ends, doubles
// in fixed notation with 10 decimals, a "#" line before most values and flags as
// ".TRUE." / ".FALSE."; readers skip the "#" lines by position and read each value from
// the line where it stands.
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "datastore/field_set.h"
#include "parameters/module_counts.h"
#include "parameters/module_text.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "parameters/series_columns.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

using parameter_io::FindSeries;
using parameter_io::RecreateSeries;
using parameter_io::SeriesValue;
using parameter_io::SetSeriesValue;
using parameter_io::TextBuilder;

namespace {

// Moves the coastal model's settings and time series between the members of CFFOrva2d_parameters
// and text files. A writer builds a whole file in a TextBuilder and hands it to CommitFile; a
// reader loads the file whole and walks through it with CoastalText, storing values into members
// as it goes. Nothing in a file names its values, so writer and reader must go through the same
// lines in the same order, with the same conditions on optional lines. The tidal file has to be
// read before the wave files, because the wave-current interval it holds sets how many wave
// records are expected.
constexpr int kDecimals = 10;
constexpr const char* kLineEnd = "\r\n";
// Lines read whole go through a buffer of 201 characters.
constexpr std::size_t kLineLimit = 200;
// Offshore wave records the reader makes room for; the count is derived, not read.
constexpr long long kMaxWaveRecords = 1000000;

// The order in these three tables is the order of the columns in the files and of the pointers in
// the column vectors, so moving a name changes what a file column means. The wave table's first
// entry also gives the length that decides how many records are written.
const wchar_t* const kTrackColumns[] = {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_P", L"TRACK_R"};
const wchar_t* const kWaveColumns[] = {L"WAVE_H3", L"WAVE_T3", L"WAVE_ALFA", L"WAVE_TIDE", L"WAVE_GAMA", L"WAVE_SMAX"};
const wchar_t* const kWindColumns[] = {L"WIND_TIME", L"WIND_VEL", L"WIND_ANG"};

// Flags are held as ints and 1 alone counts as true: 2 or -1 is written as ".FALSE." and comes
// back as 0.
const char* FlagText(int flag)
{
    return flag == 1 ? ".TRUE." : ".FALSE.";
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// A flag line; the test is case-sensitive, so ".true." is false.
bool FlagLineIsTrue(std::string_view line)
{
    // The dots belong to the match and it may stand anywhere in the line. ".TRUE." and ".t." pass,
    // while ".True." holds none of the three forms and reads as false.
    return Contains(line, ".t.") || Contains(line, ".TRUE.") || Contains(line, ".T.");
}

// A flag piece of the storm and wave lines that are split before the test.
bool PieceIsTrue(std::string_view piece)
{
    // One letter is enough here, since "FALSE" has no T in either case. That lets the test work on
    // pieces that lost their dots as well as on pieces that still have them.
    return Contains(piece, "t") || Contains(piece, "TRUE") || Contains(piece, "T");
}

bool PieceIsFalse(std::string_view piece)
{
    return Contains(piece, "f") || Contains(piece, "FALSE") || Contains(piece, "F");
}

// The storm file's method line: two flags between dots, "best track" first and "HStar
// wind" second. Both false is the linear storm track, as the writer writes it.
int TrackMethodFromLine(std::string_view line)
{
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    // The loop also runs with pos equal to the size, so text after the last dot is looked at too;
    // pos then becomes size + 1 and ends it. ".TRUE. .FALSE." gives "", "TRUE", " ", "FALSE" and
    // "", of which "TRUE" and "FALSE" are kept.
    while (pos <= line.size()) {
        std::size_t end = line.find('.', pos);
        if (end == std::string_view::npos)
            end = line.size();
        std::string_view piece = line.substr(pos, end - pos);
        if (!piece.empty() && piece.find_first_of(" \t") == std::string_view::npos)
            pieces.push_back(piece);
        pos = end + 1;
    }
    if (pieces.empty())
        return 2;
    std::string_view first = pieces.front();
    std::string_view second = pieces.back();
    // The order of the tests decides: a true first flag gives 1 whatever follows, then a true
    // second flag gives 0, and two false flags give 2. With ".FALSE. .TRUE." the first test fails
    // and the second returns 0.
    if (PieceIsTrue(first))
        return 1;
    if (pieces.size() >= 2) {
        if (PieceIsTrue(second))
            return 0;
        if (PieceIsFalse(first) && PieceIsFalse(second))
            return 2;
    }
    // Reached with a single piece, or when the second piece is neither true nor false. A line with
    // just ".FALSE." therefore gives 0, not the 2 that two false flags give.
    if (PieceIsFalse(first) || Contains(second, "FALSE"))
        return 0;
    return 2;
}

TextBuilder& Comment(TextBuilder& t)
{
    return t.Word("#").EndLine();
}

// Counterpart of CoastalText::Commented: the values share one line under their "#" line, so the
// number of arguments here must match the number of targets there.
template <class... Values>
void CommentedRow(TextBuilder& t, Values... values)
{
    Comment(t);
    t.Row(values...);
}

void CommentedFlag(TextBuilder& t, int flag)
{
    Comment(t);
    t.Keywords(FlagText(flag));
}

// The n values of a row, each followed by a TAB.
template <std::size_t N>
void TabbedRow(TextBuilder& t, const std::array<double, N>& values, int n)
{
    // n is not checked against N here, so the caller must keep it within the array. With n = 0 the
    // loop writes nothing and the line end alone remains, which CoastalText::Row takes back as the
    // empty line of an empty row.
    for (int i = 0; i < n; ++i)
        t.ValueThenTab(values[static_cast<std::size_t>(i)]);
    t.EndLine();
}

// Reading line by line: "#" lines are skipped whatever they hold, values are read from
// their own line, and after the first failure every read fails and changes nothing.
class CoastalText {
public:
    explicit CoastalText(std::string_view text) : m_scanner(text) {}

    bool Ok() const { return m_ok; }
    // Characters not yet consumed. Callers compare a row count taken from the file with this
    // before they create series of that length.
    std::size_t Remaining() const { return m_scanner.Text().size() - m_scanner.Position(); }

    bool Line(std::string_view& line)
    {
        // The assignment is also the return value. No code sets m_ok back to true, so one missing
        // line makes the later reads fail and keeps values from being taken from shifted lines.
        if (!m_ok || !m_scanner.ReadLine(line))
            return m_ok = false;
        line = parameter_io::LineHead(line, kLineLimit);
        return true;
    }
    bool Skip()
    {
        std::string_view line;
        return Line(line);
    }

    template <class... Targets>
    bool Values(Targets&... targets)
    {
        std::string_view line;
        if (!Line(line))
            return false;
        // The scanner sees this one line, so a line with too few values fails instead of borrowing
        // from the next. Surplus text after the last target is ignored.
        orva::TokenScanner values(line);
        // The values are parsed into copies and stored back once the whole line has parsed. For
        // two targets and the line "5 x", the 5 is read, the x fails, and both targets keep their
        // old values.
        std::tuple<Targets...> read{targets...};
        bool ok = std::apply([&values](auto&... v) { return (Read(values, v) && ...); }, read);
        if (!ok)
            return m_ok = false;
        std::tie(targets...) = read;
        return true;
    }
    // A "#" line, then the line of the values.
    template <class... Targets>
    bool Commented(Targets&... targets)
    {
        return Skip() && Values(targets...);
    }
    bool Flag(int& target)
    {
        std::string_view line;
        if (!Line(line))
            return false;
        // A line without a recognised true form is a valid false, not an error; what fails here is
        // a line that is not there.
        target = FlagLineIsTrue(line) ? 1 : 0;
        return true;
    }
    bool CommentedFlag(int& target) { return Skip() && Flag(target); }

    // Values read one after the other across line ends, then the rest of the line of the last.
    template <class T>
    bool Stream(T& target)
    {
        // Reads from the shared scanner and not from a single line, so it leaves the position in
        // the middle of a line. A caller that goes on with Line or Skip needs EndOfLine first, or
        // it would be given the rest of the current line.
        if (!m_ok || !Read(m_scanner, target))
            return m_ok = false;
        return true;
    }
    void EndOfLine()
    {
        if (m_ok)
            m_scanner.SkipLine();
    }
    // A row of n values written on one line; an empty row is its empty line.
    template <std::size_t N>
    bool Row(std::array<double, N>& values, int n)
    {
        // An empty row has to be consumed as a line. Stream passes over line ends, so reading on
        // without this would leave the empty line to be taken as the next "#" line and shift what
        // follows by one.
        if (n <= 0)
            return Skip();
        // The values go straight into the array, so those before a bad one stay stored. n must not
        // exceed N, which the callers check before they come here.
        for (int i = 0; i < n; ++i) {
            if (!Stream(values[static_cast<std::size_t>(i)]))
                return false;
        }
        EndOfLine();
        return true;
    }

private:
    // The overloads let the type of the target choose the parser, so Values and Stream take int
    // and double targets.
    static bool Read(orva::TokenScanner& s, int& v) { return s.ReadInt(v); }
    static bool Read(orva::TokenScanner& s, double& v) { return s.ReadDouble(v); }

    orva::TokenScanner m_scanner;
    bool m_ok = true;
};

bool AllSeriesPresent(CWHFieldSet& set, const wchar_t* const* names, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!FindSeries(set, names[i]))
            return false;
    }
    return true;
}

// Deletes the columns and creates them again, in their order, with `rows` zeros.
std::vector<CWHScalarField*> RecreateColumns(CWHFieldSet& set, const wchar_t* const* names, std::size_t count,
                                             int rows)
{
    std::vector<CWHScalarField*> columns;
    // The pointers come back in the order of names, which ReadColumnRows relies on to match a
    // value to its column.
    for (std::size_t i = 0; i < count; ++i)
        columns.push_back(RecreateSeries(set, names[i], rows));
    return columns;
}

// Rows of TAB-separated column values; zero past the end of a column.
void AppendColumnRows(TextBuilder& t, CWHFieldSet& set, const wchar_t* const* names, std::size_t count, int rows)
{
    std::vector<const CWHScalarField*> columns;
    for (std::size_t i = 0; i < count; ++i)
        columns.push_back(FindSeries(set, names[i]));
    for (int i = 0; i < rows; ++i) {
        // A column that was not found yields 0.0 in its place, so the later columns of the row
        // keep their positions.
        for (const CWHScalarField* column : columns)
            t.Value(column ? SeriesValue(*column, i) : 0.0);
        t.EndLine();
    }
}

// Reads rows of whitespace-separated values into the columns, stopping at the first
// value that does not parse.
void ReadColumnRows(CoastalText& r, const std::vector<CWHScalarField*>& columns, int rows, bool leadingIndex)
{
    for (int i = 0; i < rows; ++i) {
        // The row number in the file is read to get past it and then dropped; the row counter i
        // decides where the values go, so gaps or repeats in the file's numbering have no effect.
        if (leadingIndex) {
            double index = 0;
            if (!r.Stream(index))
                return;
        }
        for (CWHScalarField* column : columns) {
            double v = 0;
            // The columns already have their full length, so after an early stop the remaining
            // rows keep the zeros they were created with.
            if (!r.Stream(v))
                return;
            SetSeriesValue(*column, i, v);
        }
    }
}

}

// ---- all seven -----------------------------------------------------------------------

void CFFOrva2d_parameters::ReadCoastalFiles()
{
    ReadTidalFile();
    ReadStormFiles();
    ReadWaveFiles();
    ReadCoastSedimentFile();
    ReadWindHistoryFile();
}

int CFFOrva2d_parameters::WriteCoastalFiles()
{
    // Missing series are the pages' business; a file that could not be written is not.
    const std::size_t failuresBefore = m_failedWrites.size();
    WriteTidalFile();
    WriteStormFiles();
    WriteWaveFiles();
    WriteCoastSedimentFile();
    WriteWindHistoryFile();
    // Success is judged by whether the list of failed paths grew, not by the writers' return
    // values, because those are also 0 when a series is missing.
    if (m_failedWrites.size() == failuresBefore)
        return 1;
    // The sheet that calls this goes on regardless, so the user is told here.
    if (m_batchDepth == 0) {
        // Starts at the old size of the list, so failures from before this call are not reported a
        // second time.
        std::vector<std::string> failed(m_failedWrites.begin() + static_cast<std::ptrdiff_t>(failuresBefore),
                                        m_failedWrites.end());
        orva::ShowMessage(FailedWritesText(failed), L"ORVA_GUI-Error", orva::MessageIcon::Error);
    }
    return 0;
}

// ---- "_tidalcnt.dat" -----------------------------------------------------------------

int CFFOrva2d_parameters::WriteTidalFile()
{
    const std::string path = FilePath("_tidalcnt.dat");
    // The arrays hold no more; such a file would not read back.
    if (m_tideConstituentCount < 0 || m_tideConstituentCount > kMaxTideConstituents) {
        m_failedWrites.push_back(path);
        return 0;
    }
    const int n = m_tideConstituentCount;
    TextBuilder t(kDecimals, kLineEnd);
    CommentedRow(t, m_coastFlowType);
    // With type 2 these lines are left out altogether, not written empty. The reader tests the
    // same value, which it has met just before, so both sides need the same condition at the same
    // place.
    if (m_coastFlowType != 2) {
        CommentedRow(t, m_offshoreLocation);
        CommentedRow(t, m_waveCurrentFrequency);
    }
    CommentedFlag(t, m_inputStructureInfo);
    if (m_coastFlowType != 2) {
        CommentedFlag(t, m_waveCurrentInteraction);
        if (m_waveCurrentInteraction == 1)
            CommentedRow(t, m_currentEffectStartLine);
    }
    CommentedRow(t, m_openBoundaryType);
    CommentedFlag(t, m_adjustTimeStep);
    // The count has to stand before the three rows, because the reader needs it to know how many
    // values to take from them.
    CommentedRow(t, n);
    Comment(t);
    TabbedRow(t, m_tidePeriod, n);
    Comment(t);
    TabbedRow(t, m_tideAmplitude, n);
    Comment(t);
    TabbedRow(t, m_tidePhase, n);
    CommentedRow(t, m_staticWaterDepth);
    CommentedRow(t, m_reflectionCoefficient);
    CommentedRow(t, m_incidentWaveAngle);
    CommentedRow(t, m_outputStartTime);
    CommentedRow(t, m_lastPeriodOutputInterval);
    CommentedRow(t, m_bottomFriction);
    CommentedRow(t, m_checkPointI, m_checkPointJ);
    CommentedRow(t, m_residualStartTime, m_residualEndTime);
    CommentedRow(t, m_coastWindField);
    CommentedRow(t, m_windFrictionCoefficient);
    if (m_coastWindField == 1) {
        CommentedRow(t, m_coastWindSpeed);
        CommentedRow(t, m_coastWindAngle);
    }
    CommentedRow(t, m_equationScheme);
    if (m_openBoundaryType == 6)
        CommentedRow(t, m_tidalTimeScale);
    Comment(t);
    t.Value(m_iterationCount);  // the last line has no line end
    return CommitFile(path, t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadTidalFile()
{
    const std::string path = FilePath("_tidalcnt.dat");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    CoastalText r(text);
    // Each condition is decided from the values just read.
    r.Commented(m_coastFlowType);
    // Ok() keeps a value left from before the read from choosing the branch when the type itself
    // could not be read.
    if (r.Ok() && m_coastFlowType != 2) {
        r.Commented(m_offshoreLocation);
        r.Commented(m_waveCurrentFrequency);
    }
    r.CommentedFlag(m_inputStructureInfo);
    if (r.Ok() && m_coastFlowType != 2) {
        r.CommentedFlag(m_waveCurrentInteraction);
        if (r.Ok() && m_waveCurrentInteraction == 1)
            r.Commented(m_currentEffectStartLine);
    }
    r.Commented(m_openBoundaryType);
    r.CommentedFlag(m_adjustTimeStep);
    int n = 0;
    // The count is checked in a local before it reaches the member, since it is the index limit
    // for three fixed arrays. When it is refused, the member and the values further down keep what
    // they had.
    if (!r.Commented(n) ||
        !parameter_io::CountInRange(path, L"tidal constituents", n, 0, kMaxTideConstituents))
        return;
    m_tideConstituentCount = n;
    // Skip takes the "#" line and Row the values below it; the && is there for its short circuit
    // and its result is dropped. With n = 0 both still consume a line, matching the "#" line and
    // the empty line of the writer.
    r.Skip() && r.Row(m_tidePeriod, n);
    r.Skip() && r.Row(m_tideAmplitude, n);
    r.Skip() && r.Row(m_tidePhase, n);
    r.Commented(m_staticWaterDepth);
    r.Commented(m_reflectionCoefficient);
    r.Commented(m_incidentWaveAngle);
    r.Commented(m_outputStartTime);
    r.Commented(m_lastPeriodOutputInterval);
    r.Commented(m_bottomFriction);
    r.Commented(m_checkPointI, m_checkPointJ);
    r.Commented(m_residualStartTime, m_residualEndTime);
    r.Commented(m_coastWindField);
    r.Commented(m_windFrictionCoefficient);
    if (r.Ok() && m_coastWindField == 1) {
        r.Commented(m_coastWindSpeed);
        r.Commented(m_coastWindAngle);
    }
    r.Commented(m_equationScheme);
    if (r.Ok() && m_openBoundaryType == 6)
        r.Commented(m_tidalTimeScale);
    r.Commented(m_iterationCount);
}

// ---- "_storm.dat" and "_besttrack.dat" -----------------------------------------------

int CFFOrva2d_parameters::WriteStormFiles()
{
    TextBuilder t(kDecimals, kLineEnd);
    Comment(t);
    switch (m_trackMethod) {
    case 1: t.Keywords(".TRUE.", ".FALSE."); break;
    case 0: t.Keywords(".FALSE.", ".TRUE."); break;
    case 2: t.Keywords(".FALSE.", ".FALSE."); break;
    default: break;
    }
    CommentedRow(t, m_centerPressure);
    CommentedRow(t, m_ambientPressure);
    CommentedRow(t, m_hurricaneRadius);
    CommentedRow(t, m_stormForwardSpeed);
    CommentedRow(t, m_stormDirection);
    CommentedRow(t, m_hollandB);
    CommentedRow(t, m_hollandK);
    CommentedRow(t, m_stormX0, m_stormY0);
    if (!CommitFile(FilePath("_storm.dat"), t.Text()))
        return 0;
    // The other two methods need no track, so an existing best-track file stays untouched and the
    // call counts as successful.
    if (m_trackMethod != 1)
        return 1;
    // Without the track series the old best track is left as it is.
    if (!AllSeriesPresent(*m_trackSeries, kTrackColumns, std::size(kTrackColumns)))
        return 0;
    TextBuilder track(kDecimals, kLineEnd);
    // The count opens this file without a "#" line before it, and the "#" line comes after it; the
    // reader therefore calls Values first and then Skip.
    track.Row(m_trackPointCount);
    Comment(track);
    AppendColumnRows(track, *m_trackSeries, kTrackColumns, std::size(kTrackColumns), m_trackPointCount);
    return CommitFile(FilePath("_besttrack.dat"), track.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadStormFiles()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath("_storm.dat"), text))
        return;
    CoastalText r(text);
    std::string_view methodLine;
    if (!r.Skip() || !r.Line(methodLine))
        return;
    m_trackMethod = TrackMethodFromLine(methodLine);
    r.Commented(m_centerPressure);
    r.Commented(m_ambientPressure);
    r.Commented(m_hurricaneRadius);
    r.Commented(m_stormForwardSpeed);
    r.Commented(m_stormDirection);
    r.Commented(m_hollandB);
    r.Commented(m_hollandK);
    r.Commented(m_stormX0, m_stormY0);
    // For the other methods the track count and the track series in memory stay as they are, even
    // if a best-track file exists.
    if (m_trackMethod != 1)
        return;

    const std::string trackPath = FilePath("_besttrack.dat");
    std::string trackText;
    if (!orva::ReadWholeFile(trackPath, trackText))
        return;
    CoastalText track(trackText);
    int n = 0;
    if (!track.Values(n) || !track.Skip())
        return;
    // Has to come before RecreateColumns, which deletes the present track and creates five columns
    // of n values. A refused count leaves the old track in place.
    if (n > 0 && !parameter_io::RowsFitFile(trackPath, L"best-track points", n, std::size(kTrackColumns),
                                            track.Remaining()))
        return;
    m_trackPointCount = n;
    if (n <= 0)
        return;
    auto columns = RecreateColumns(*m_trackSeries, kTrackColumns, std::size(kTrackColumns), n);
    ReadColumnRows(track, columns, n, false);
}

// ---- "_n_karl.dat" and "_wave.dat" ---------------------------------------------------

int CFFOrva2d_parameters::WriteWaveFiles()
{
    const std::size_t failuresBefore = m_failedWrites.size();
    const std::string settingsPath = FilePath("_n_karl.dat");
    // A count outside the array range drops the settings file and records its path as failed, but
    // the wave records below are still written.
    if (m_structureTypeCount < 0 || m_structureTypeCount > kMaxStructureTypes) {
        m_failedWrites.push_back(settingsPath);
    } else {
        TextBuilder t(kDecimals, kLineEnd);
        CommentedFlag(t, m_unsteadyWave);
        CommentedFlag(t, m_fullPlane);
        CommentedRow(t, m_onshoreLine);
        // The closing 1 is a fixed value. The reader takes it into a local and drops it, yet must
        // read it, because Commented wants three values on this line.
        CommentedRow(t, m_directionBins, m_frequencyBins, 1);
        Comment(t);
        t.Row(m_dryDepth);
        // This 0 and the -99 below are constants that hold a place. The reader streams both into
        // scratch, so leaving one out would move the values after it up by one.
        t.Row(0);
        t.Row(m_breakingScale);
        t.Row(m_waveOption1, m_waveOption2);
        t.Row(m_eddyViscosityModel, m_waveViscosityCoefficient, m_waveMinViscosity);
        t.Row(m_diffractionCoefficient);
        t.Row(-99);
        t.Row(m_breakingFormula, m_breakingGamma, m_transitionZoneWidth);
        t.Row(m_structureTypeCount);
        TabbedRow(t, m_transmissionCoefficient, m_structureTypeCount);
        t.Keywords(FlagText(m_windInput), FlagText(m_whitecapping));
        t.Row(m_windInputCoefficient1, m_windInputCoefficient2);
        CommitFile(settingsPath, t.Text());  // the wave records are written all the same
    }

    TextBuilder t(kDecimals, kLineEnd);
    CommentedRow(t, m_waveMinAngle, m_waveMaxAngle);
    CommentedRow(t, m_waveLowerFrequency, m_waveUpperFrequency);
    CommentedRow(t, m_waveSpectrum);
    CommentedRow(t, m_waveSmax);
    // If a column is missing, the file is still written, but it ends after the four settings above
    // and the method returns 0.
    const bool complete = AllSeriesPresent(*m_waveSeries, kWaveColumns, std::size(kWaveColumns));
    if (complete) {
        const CWHScalarField* heights = FindSeries(*m_waveSeries, kWaveColumns[0]);
        // Writing can raise the member, but does not lower it. With a count of 10 and 24 values in
        // the first column it becomes 24; with 8 values it stays 10, and records 8 and 9 lie past
        // the end of that column.
        if (parameter_io::SeriesLength(*heights) >= m_waveRecordCount)
            m_waveRecordCount = parameter_io::SeriesLength(*heights);
        Comment(t);
        std::vector<const CWHScalarField*> columns;
        for (const wchar_t* name : kWaveColumns)
            columns.push_back(FindSeries(*m_waveSeries, name));
        for (int i = 0; i < m_waveRecordCount; ++i) {
            // The record number starts at 0 and is the leading index that ReadColumnRows is told
            // to pass over.
            t.Value(i);
            for (const CWHScalarField* column : columns)
                t.Value(SeriesValue(*column, i));
            t.EndLine();
        }
    }
    CommitFile(FilePath("_wave.dat"), t.Text());
    return complete && m_failedWrites.size() == failuresBefore ? 1 : 0;
}

void CFFOrva2d_parameters::ReadWaveFiles()
{
    std::string text;
    // A settings file that cannot be read does not end the method; the wave records are still
    // tried.
    if (orva::ReadWholeFile(FilePath("_n_karl.dat"), text)) {
        const std::string path = FilePath("_n_karl.dat");
        CoastalText r(text);
        int constant = 0;
        r.CommentedFlag(m_unsteadyWave);
        r.CommentedFlag(m_fullPlane);
        r.Commented(m_onshoreLine);
        r.Commented(m_directionBins, m_frequencyBins, constant);
        r.Skip();
        double scratch = 0;
        int types = 0;
        // From here to the structure count the values are streamed, so how they are spread over
        // lines does not matter, while their order does.
        r.Stream(m_dryDepth);
        r.Stream(scratch);
        r.Stream(m_breakingScale);
        r.Stream(m_waveOption1);
        r.Stream(m_waveOption2);
        r.Stream(m_eddyViscosityModel);
        r.Stream(m_waveViscosityCoefficient);
        r.Stream(m_waveMinViscosity);
        r.Stream(m_diffractionCoefficient);
        r.Stream(scratch);
        r.Stream(m_breakingFormula);
        r.Stream(m_breakingGamma);
        r.Stream(m_transitionZoneWidth);
        if (r.Stream(types) && parameter_io::CountInRange(path, L"structure types", types, 0, kMaxStructureTypes)) {
            m_structureTypeCount = types;
            // The scanner stands right behind the count. Without this step a Row of 0 types would
            // skip the rest of the count's line, and the empty row would then be read as the flag
            // line, setting neither flag.
            r.EndOfLine();
            std::string_view flags;
            if (r.Row(m_transmissionCoefficient, types) && r.Line(flags)) {
                auto pieces = parameter_io::SplitAtBlanks(flags);
                // The first piece is the wind input flag and the last the whitecapping flag, so a
                // line with a single piece sets both. A blank line leaves both unchanged.
                if (!pieces.empty()) {
                    m_windInput = PieceIsTrue(pieces.front()) ? 1 : 0;
                    m_whitecapping = PieceIsTrue(pieces.back()) ? 1 : 0;
                }
                r.Values(m_windInputCoefficient1, m_windInputCoefficient2);
            }
        }
    }

    const std::string path = FilePath("_wave.dat");
    // The buffer is used again; the views into the settings text ended with the block above.
    if (!orva::ReadWholeFile(path, text))
        return;
    CoastalText r(text);
    r.Commented(m_waveMinAngle, m_waveMaxAngle);
    r.Commented(m_waveLowerFrequency, m_waveUpperFrequency);
    r.Commented(m_waveSpectrum);
    r.Commented(m_waveSmax);
    // One record per wave-current interval of the simulation, when there is an interval.
    long long count = m_waveRecordCount;
    // m_simulationTime must be set beforehand, as no coastal reader does it. A time of 10 with an
    // interval of 4 gives 2.5, cut to 2, plus 1 for the record at the start: 3 records. With an
    // interval of 0 the present count is kept.
    if (m_waveCurrentFrequency != 0.0) {
        double intervals = m_simulationTime / m_waveCurrentFrequency;
        // The test comes before the cast because converting a double that does not fit into long
        // long is undefined. Such a quotient becomes 1000001, one above the limit, so that the
        // range check below refuses it.
        count = std::isfinite(intervals) && std::fabs(intervals) < 1e15 ? static_cast<long long>(intervals) + 1
                                                                        : kMaxWaveRecords + 1;
    }
    // The lower limit is negative, so a negative count is not reported as an error; it is stored,
    // and the test below ends the read without touching the series.
    if (!parameter_io::CountInRange(path, L"offshore wave records", count, -kMaxWaveRecords, kMaxWaveRecords))
        return;
    m_waveRecordCount = static_cast<int>(count);
    if (m_waveRecordCount <= 0)
        return;
    // The columns are recreated before the "#" line is looked for, so a file that ends after its
    // settings leaves columns of zeros.
    auto columns = RecreateColumns(*m_waveSeries, kWaveColumns, std::size(kWaveColumns), m_waveRecordCount);
    if (r.Skip())
        ReadColumnRows(r, columns, m_waveRecordCount, true);
}

// ---- "_wvsed.dat" --------------------------------------------------------------------

int CFFOrva2d_parameters::WriteCoastSedimentFile()
{
    TextBuilder t(kDecimals, kLineEnd);
    CommentedRow(t, m_coastD50, m_coastD90);
    CommentedFlag(t, m_coastSedimentTransport);
    CommentedRow(t, m_coastSedimentModel);
    CommentedRow(t, m_coastPorosity);
    CommentedRow(t, m_coastBw);
    CommentedRow(t, m_coastCriticalShields);
    CommentedRow(t, m_coastShieldsBedToSuspended);
    CommentedRow(t, m_coastShieldsSuspendedToSheet);
    Comment(t);
    // A number and a flag share this line, so the reader cannot use Commented and splits the line
    // at blanks instead.
    t.Value(m_coastCriticalSlope).Word(FlagText(m_coastFieldScale)).EndLine();
    CommentedRow(t, m_seaWaterTemperature);
    CommentedRow(t, m_salinity);
    CommentedRow(t, m_coastTimeIncrement);
    CommentedRow(t, m_coastDuration);
    CommentedRow(t, m_coastEpsilon);
    CommentedRow(t, m_feedbackProcessCount);
    CommentedRow(t, m_eastBoundarySediment, m_southBoundarySediment, m_westBoundarySediment,
                 m_northBoundarySediment);
    // These two headings carry text, but they begin with "#" and fill one line each, so the reader
    // skips them like the bare "#" lines.
    t.Keywords("#D50 File Flag");
    t.Keywords(FlagText(m_spatialD50));
    t.Keywords("#Max Erosion (-) and Max Deposition (+)");
    t.Row(m_maxErosion, m_maxDeposition);
    return CommitFile(FilePath("_wvsed.dat"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadCoastSedimentFile()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath("_wvsed.dat"), text))
        return;
    CoastalText r(text);
    r.Commented(m_coastD50, m_coastD90);
    r.CommentedFlag(m_coastSedimentTransport);
    r.Commented(m_coastSedimentModel);
    r.Commented(m_coastPorosity);
    r.Commented(m_coastBw);
    r.Commented(m_coastCriticalShields);
    r.Commented(m_coastShieldsBedToSuspended);
    r.Commented(m_coastShieldsSuspendedToSheet);
    std::string_view slopeLine;
    if (r.Skip() && r.Line(slopeLine)) {
        auto pieces = parameter_io::SplitAtBlanks(slopeLine);
        // A blank line leaves both members unchanged and the reading goes on. Unlike the wave
        // flags, this flag is tested with its dots, so a bare "T" counts as false.
        if (!pieces.empty()) {
            m_coastCriticalSlope = parameter_io::LeadingNumber(pieces.front());
            m_coastFieldScale = FlagLineIsTrue(pieces.back()) ? 1 : 0;
        }
    }
    r.Commented(m_seaWaterTemperature);
    r.Commented(m_salinity);
    r.Commented(m_coastTimeIncrement);
    r.Commented(m_coastDuration);
    r.Commented(m_coastEpsilon);
    r.Commented(m_feedbackProcessCount);
    r.Commented(m_eastBoundarySediment, m_southBoundarySediment, m_westBoundarySediment, m_northBoundarySediment);
    r.CommentedFlag(m_spatialD50);
    r.Commented(m_maxErosion, m_maxDeposition);
}

// ---- "_wind_his.dat" -----------------------------------------------------------------

int CFFOrva2d_parameters::WriteWindHistoryFile()
{
    const std::string path = FilePath("_wind_his.dat");
    // Without the series the file is emptied, so no stale history stays behind.
    if (!AllSeriesPresent(*m_windHistorySeries, kWindColumns, std::size(kWindColumns))) {
        CommitFile(path, {});
        return 0;
    }
    TextBuilder t(kDecimals, kLineEnd);
    // This file has no "#" lines: the count stands on the first line and the rows follow directly.
    t.Row(m_windHistoryCount);
    AppendColumnRows(t, *m_windHistorySeries, kWindColumns, std::size(kWindColumns), m_windHistoryCount);
    return CommitFile(path, t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadWindHistoryFile()
{
    const std::string path = FilePath("_wind_his.dat");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    CoastalText r(text);
    int n = 0;
    // Remaining is taken after the count line has been consumed, so it covers the rows alone. A
    // refused count leaves the old history and its count in place.
    if (!r.Values(n) ||
        !parameter_io::RowsFitFile(path, L"rows of the wind history", n, std::size(kWindColumns), r.Remaining()))
        return;
    m_windHistoryCount = n;
    auto columns = RecreateColumns(*m_windHistorySeries, kWindColumns, std::size(kWindColumns), n);
    ReadColumnRows(r, columns, n, false);
}

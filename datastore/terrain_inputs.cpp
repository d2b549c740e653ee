#include "datastore/terrain_inputs.h"

#include <climits>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "datastore/case_data.h"
#include "datastore/file_scan.h"
#include "datastore/parse_progress_bar.h"
#include "datastore/progress_bar.h"
#include "datastore/warehouse.h"
#include "platform/large_array.h"
#include "platform/mapped_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "platform/worker_pool.h"

namespace {

bool Fail(std::wstring& error, std::wstring text)
{
    error = std::move(text);
    return false;
}

// The last blank- or TAB-separated value of a line.
std::string_view LastValue(std::string_view line)
{
    line = orva::Trim(line);
    const std::size_t cut = line.find_last_of(" \t");
    return cut == std::string_view::npos ? line : line.substr(cut + 1);
}

// A count written as an integer (or as a double with no fraction).
bool ParseCount(std::string_view token, long long& value)
{
    double v = 0.0;
    if (!orva::ParseDouble(token, v) || !std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 1e15)
        return false;
    value = static_cast<long long>(v);
    return true;
}

constexpr int kMaxSectionValue = 1000000;

// Whether a header line's keyword is "xllcorner" or "yllcorner", in any case.
bool IsCornerKeyword(std::string_view line)
{
    line = orva::Trim(line);
    const std::string_view key = line.substr(0, line.find_first_of(" \t"));
    return orva::EqualsNoCase(key, "xllcorner") || orva::EqualsNoCase(key, "yllcorner");
}

}

namespace {

// Grids of at least this many values, one row a line, are read by several threads.
constexpr std::size_t kGridValuesReadInPieces = std::size_t(1) << 20;

// The n values of a grid of one row a line, from `start` (the first row's line) into the
// array whole() gives, in pieces of whole lines: the first on this thread (stepping the progress),
// the others beside it. False, with nothing reported, when a piece does not read whole or
// the pieces do not meet; the caller then reads the values in one pass, which finds the
// fault and its line.
bool ReadGridInPieces(std::string_view text, std::size_t start, const AsciiGrid& grid, std::size_t n,
                      const std::function<double*()>& whole, const ParseProgress& progress)
{
    const int pieces = 1 + orva::WorkerPool::HelpersFor(3);
    file_scan::LineSplit split;
    const std::size_t row = static_cast<std::size_t>(grid.columns);
    if (pieces < 2 || !file_scan::SplitAtLines(text, start, pieces, split) || split.linesBefore.back() * row >= n)
        return false;
    // The text leaves memory before the values fill theirs (each piece reads its text back
    // from the file cache and lets it go behind it), so that the read holds about the
    // larger of the two rather than both.
    progress.ReadSpan(start, text.size());
    double* values = whole();
    const std::size_t count = split.starts.size();
    // Piece k reads rows [linesBefore[k], linesBefore[k + 1]) from starts[k]; its text leaves
    // memory a few megabytes at a time behind it.
    auto read = [&](std::size_t k, bool stepping, std::size_t& position) {
        constexpr std::size_t kReleaseStep = std::size_t(4) << 20;
        orva::TokenScanner scan(text);
        scan.SetPosition(split.starts[k]);
        const std::size_t first = split.linesBefore[k] * row;
        const std::size_t last = k + 1 < count ? split.linesBefore[k + 1] * row : n;
        std::size_t released = split.starts[k];
        bool ok = true;
        for (std::size_t v = first; v < last && ok; ++v) {
            if ((v - first) % row == 0 && v > first) {
                if (stepping)
                    progress.Step();
                if (scan.Position() >= released + kReleaseStep) {
                    progress.ReadSpan(released, scan.Position());
                    released = scan.Position();
                }
            }
            ok = file_scan::Double(scan, values[v]);
        }
        progress.ReadSpan(released, scan.Position());
        position = scan.Position();
        return ok;
    };
    if (!file_scan::ReadPiecesBeside(text, split, read))
        return false;
    // The other pieces' rows, stepped now that they are read.
    for (std::size_t r = split.linesBefore[1]; r < static_cast<std::size_t>(grid.rows); ++r)
        progress.Step();
    return true;
}

// The header into `grid`, then every value in file order to store(k, value); a store that
// can give all its values as one array (Whole) has a large grid of one row a line read
// into it by several threads.
template <class Store>
bool ParseGridValues(std::string_view text, AsciiGrid& grid, std::wstring& error, const ParseProgress& progress,
                     Store&& store)
{
    grid = AsciiGrid{};
    orva::LineReader lines(text);
    double header[6] = {0, 0, 0, 0, 0, 0};
    long long counts[2] = {0, 0};
    bool corner[2] = {false, false};  // lines 3 and 4 name the outer corner, not a cell centre
    for (int k = 0; k < 6; ++k) {
        std::string_view line;
        if (!lines.Next(line))
            return Fail(error, L"Line " + std::to_wstring(k + 1) + L": the file ends inside its six header lines.");
        if (k == 2 || k == 3)
            corner[k - 2] = IsCornerKeyword(line);
        const std::string_view value = LastValue(line);
        const bool ok = k < 2 ? ParseCount(value, counts[k]) : orva::ParseDouble(value, header[k]);
        if (value.empty() || !ok)
            return Fail(error, L"Line " + std::to_wstring(k + 1) + L": the header value is missing or not a number.");
    }
    if (counts[0] < 1 || counts[1] < 1)
        return Fail(error, L"Lines 1-2: the numbers of columns and rows must be positive.");
    // Every value takes at least one character and a separator.
    const long long available = static_cast<long long>(lines.Rest().size()) + 1;
    if (counts[0] > INT_MAX || counts[1] > INT_MAX || counts[0] * counts[1] > available / 2 ||
        counts[0] * counts[1] > INT_MAX)
        return Fail(error, L"Lines 1-2: the file is too short for its numbers of columns and rows.");
    grid.columns = static_cast<int>(counts[0]);
    grid.rows = static_cast<int>(counts[1]);
    grid.cellSize = header[4];
    // "xllcorner" (what GDAL writes) places the cell centres half a cell inside the corner;
    // "xllcenter" (the program's own export) gives the first centre itself.
    grid.xLowerLeft = corner[0] ? header[2] + 0.5 * header[4] : header[2];
    grid.yLowerLeft = corner[1] ? header[3] + 0.5 * header[4] : header[3];
    grid.noData = header[5];

    const std::size_t n = static_cast<std::size_t>(counts[0] * counts[1]);
    store.Begin(grid, n);
    progress.Begin(grid.rows);
    if constexpr (requires { store.Whole(n); }) {
        if (n >= kGridValuesReadInPieces &&
            ReadGridInPieces(text, lines.Position(), grid, n, [&] { return store.Whole(n); }, progress)) {
            progress.Step();
            progress.Read(text.size());
            return true;
        }
        store.Begin(grid, n);  // read again in one pass; a fault is found with its line
    }
    orva::TokenScanner scan(text);
    scan.SetPosition(lines.Position());
    const std::size_t row = static_cast<std::size_t>(grid.columns);
    for (std::size_t k = 0; k < n; ++k) {
        if (k % row == 0 && k > 0) {
            progress.Step();
            progress.Read(scan.Position());
        }
        double value = 0;
        if (!file_scan::Double(scan, value)) {
            const std::wstring what = L"value " + std::to_wstring(k + 1) + L" of " + std::to_wstring(n) +
                                      (scan.AtEnd() ? L": the file ends before its last row." : L": not a number.");
            return Fail(error, file_scan::AtLine(scan, what));
        }
        store.Add(k, value);
    }
    progress.Step();
    progress.Read(scan.Position());
    return true;
}

}

bool ParseAsciiGrid(std::string_view text, AsciiGrid& grid, std::wstring& error, const ParseProgress& progress)
{
    struct Values {
        std::vector<double>* values = nullptr;
        void Begin(AsciiGrid& g, std::size_t n)
        {
            values = &g.values;
            values->clear();
            orva::ReserveLarge(*values, n);
            values->reserve(n);
        }
        void Add(std::size_t, double v) { values->push_back(v); }
        double* Whole(std::size_t n)
        {
            orva::AssignLarge(*values, n, 0.0);
            return values->data();
        }
    };
    return ParseGridValues(text, grid, error, progress, Values{});
}

bool ScanAsciiGrid(std::string_view text, AsciiGrid& grid, const std::function<void(std::size_t, double)>& each,
                   std::wstring& error, const ParseProgress& progress)
{
    struct Visit {
        const std::function<void(std::size_t, double)>& each;
        void Begin(AsciiGrid&, std::size_t) {}
        void Add(std::size_t k, double v) { each(k, v); }
    };
    return ParseGridValues(text, grid, error, progress, Visit{each});
}

bool ParseScatterPoints(std::string_view text, std::vector<SurveyPoint>& points, std::wstring& error)
{
    points.clear();
    orva::TokenScanner scan(text);
    long long n = 0;
    if (!file_scan::Int64(scan, n) || n < 0)
        return Fail(error, L"Line 1: the point count is missing or not a count.");
    if (n > static_cast<long long>(text.size()) / 6 || n > INT_MAX)
        return Fail(error, L"Line 1: the file is too short for its point count.");
    points.resize(static_cast<std::size_t>(n));
    for (SurveyPoint& p : points)
        if (!file_scan::Double(scan, p.x) || !file_scan::Double(scan, p.y) || !file_scan::Double(scan, p.z))
            return Fail(error, file_scan::AtLine(scan, scan.AtEnd() ? L"the file ends before its last point."
                                                                    : L"a coordinate is not a number."));
    return true;
}

bool ParseCrossSections(std::string_view text, CrossSectionFile& file, std::wstring& error)
{
    file = CrossSectionFile{};
    orva::LineReader lines(text);
    std::string_view first, second;
    lines.Next(first);
    lines.Next(second);
    orva::TokenScanner scan(text);
    long long count = 0;
    if (!file_scan::Int64(scan, count) || count < 0)
        return Fail(error, L"Line 1: the section count is missing or not a count.");
    const int headerValues = file_scan::CountValues(second);
    if (count > 0 && headerValues != 2 && headerValues != 3)
        return Fail(error, L"Line 2: a section header holds an id and a point count, and may hold a flag.");
    file.withFlags = headerValues == 3;
    scan.SkipLine();
    // A section takes at least its header line.
    if (count > static_cast<long long>(text.size()) / 4)
        return Fail(error, L"Line 1: the file is too short for its section count.");
    file.sections.resize(static_cast<std::size_t>(count));
    long long total = 0;
    for (CrossSection& section : file.sections) {
        long long id = 0, points = 0, flag = 0;
        if (!file_scan::Int64(scan, id) || !file_scan::Int64(scan, points) ||
            (file.withFlags && !file_scan::Int64(scan, flag)))
            return Fail(error, file_scan::AtLine(scan, scan.AtEnd() ? L"the file ends before its last section."
                                                                    : L"a section header value is not an integer."));
        if (id < 0 || points < 0 || id > kMaxSectionValue || points > kMaxSectionValue)
            return Fail(error, file_scan::AtLine(scan, L"a section id or point count is out of range."));
        total += points;
        if (total > INT_MAX || total > static_cast<long long>(text.size()) / 6)
            return Fail(error, file_scan::AtLine(scan, L"the file is too short for its point counts."));
        section.id = static_cast<int>(id);
        section.flag = static_cast<int>(flag);
        section.points.resize(static_cast<std::size_t>(points));
        for (SurveyPoint& p : section.points)
            if (!file_scan::Double(scan, p.x) || !file_scan::Double(scan, p.y) || !file_scan::Double(scan, p.z))
                return Fail(error, file_scan::AtLine(scan, scan.AtEnd() ? L"the file ends before its last point."
                                                                        : L"a coordinate is not a number."));
        if (points > file.largestSection)
            file.largestSection = static_cast<int>(points);
    }
    file.totalPoints = static_cast<int>(total);
    return true;
}

namespace {

constexpr const wchar_t* kCannotLoad = L"File cannot be loaded!";

}

std::wstring CannotLoadText(const std::wstring& path, const std::wstring& reason)
{
    return kCannotLoad + (L"\n" + path) + (reason.empty() ? std::wstring() : L"\n" + reason);
}

std::wstring CannotOpenText(const std::wstring& path)
{
    const std::string reason = orva::RegularFileRefusal(orva::Narrow(path));
    return reason.empty() ? CannotLoadText(path) : orva::WriteFailureText(kCannotLoad, path, reason);
}

// ---- Readers of the case data manager ----

namespace {

void ReportRefused(const std::wstring& path, const std::wstring& reason = {})
{
    orva::ShowMessage(CannotLoadText(path, reason), L"ORVA_GUI-Error", orva::MessageIcon::Warning);
}

// A fresh "Scatter Points" cloud of id 0 in data set 0.
CWHUnStructuredMesh* FreshScatterPoints(CWHDataSet& dataSet, int nodeCount)
{
    dataSet.RemovePointCloudById(0);
    dataSet.AddPointCloud(L"Scatter Points", 0, nodeCount);
    return dataSet.GetPointCloudById(0);
}

}

int CFFOrva2d_eem::ReadMeasuredCrossSections(const std::wstring& path)
{
    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!dataSet)
        return 0;
    CrossSectionFile file;
    {
        std::string text;
        std::wstring error;
        if (!orva::ReadWholeFile(orva::Narrow(path), text) || !ParseCrossSections(text, file, error)) {
            ReportRefused(path, error);
            return 0;
        }
    }
    CWHUnStructuredMesh* cloud = FreshScatterPoints(*dataSet, file.totalPoints);
    if (!cloud)
        return 0;
    const int sectionCount = static_cast<int>(file.sections.size());
    cloud->SetupPolyLines(sectionCount);
    cloud->m_largestPolyLine = file.largestSection;

    CProgressBar progress(L"Loading...", sectionCount, 1);
    const int firstFlag = sectionCount > 0 ? file.sections[0].flag : 0;
    int next = 0;
    for (int s = 0; s < sectionCount; ++s) {
        const CrossSection& section = file.sections[static_cast<std::size_t>(s)];
        CWHPolyLine* line = cloud->GetPolyLine(s);
        if (!file.withFlags || section.flag == firstFlag) {
            int k = 0;
            for (const SurveyPoint& p : section.points) {
                line->AddPoint(p.x, p.y, p.z, k++);
                if (CWHMeshNode* node = cloud->GetNode(next))
                    node->Set(p.x, p.y, p.z, next);
                ++next;
            }
        } else {
            // Sections drawn the other way round are turned, so all run alike.
            CWHPolyLine held;
            int k = 0;
            for (const SurveyPoint& p : section.points)
                held.AddPoint(p.x, p.y, p.z, k++);
            k = 0;
            for (int m = held.GetPointCount() - 1; m >= 0; --m) {
                const CWHMeshNodeE* p = held.GetPoint(m);
                line->AddPoint(p->m_x, p->m_y, p->m_z, k++);
                if (CWHMeshNode* node = cloud->GetNode(next))
                    node->Set(p->m_x, p->m_y, p->m_z, next);
                ++next;
            }
        }
        progress.StepIt();
    }
    return 1;
}

void CFFOrva2d_eem::ReadScatterPoints(const std::wstring& path)
{
    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!dataSet)
        return;
    std::vector<SurveyPoint> points;
    {
        std::string text;
        std::wstring error;
        if (!orva::ReadWholeFile(orva::Narrow(path), text) || !ParseScatterPoints(text, points, error)) {
            ReportRefused(path, error);
            return;
        }
    }
    const int n = static_cast<int>(points.size());
    CWHUnStructuredMesh* cloud = FreshScatterPoints(*dataSet, n);
    if (!cloud)
        return;
    CProgressBar progress(L"Loading Database...", n, 1);
    for (int i = 0; i < n; ++i) {
        const SurveyPoint& p = points[static_cast<std::size_t>(i)];
        cloud->GetNode(i)->Set(p.x, p.y, p.z, i);
        progress.StepIt();
    }
}

bool CFFOrva2d_eem::ReadDemGrid(const std::wstring& path)
{
    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!dataSet)
        return false;
    auto grid = std::make_shared<AsciiGrid>();
    // The bar moves with the parse, the bulk of the work, and stays until the mesh is made.
    CParseProgressBar progress(L"Loading DEM...");
    {
        orva::MappedFile text;
        std::wstring error;
        if (!text.Open(orva::Narrow(path))) {
            orva::ShowMessage(CannotOpenText(path), L"ORVA_GUI-Error", orva::MessageIcon::Warning);
            return false;
        }
        // The text already read gives its pages back, so the import holds about the larger
        // of the file and its values rather than both.
        ParseProgress parse = progress.Progress();
        parse.read = [&text](std::size_t bytes) { text.Release(bytes); };
        parse.readSpan = [&text](std::size_t from, std::size_t to) { text.ReleaseSpan(from, to); };
        const bool parsed = ParseAsciiGrid(text.Text(), *grid, error, parse);
        // A text spoilt under the read is refused for that, whatever the parse made of it.
        const std::wstring fault = text.ReadFault();
        if (!parsed || !fault.empty()) {
            progress.Close();
            ReportRefused(path, fault.empty() ? error : fault);
            return false;
        }
    }
    m_demCellSize = grid->cellSize;
    dataSet->RemoveStructuredMeshById(1000);
    dataSet->AddStructuredMesh(L"DEM", 1000, 0, 0, 1);
    CWHStructuredMesh* mesh = dataSet->GetStructuredMeshById(1000);
    if (!mesh)
        return false;
    // The values alone: nodes are made only for a caller that asks for them, and no cells
    // (nothing reads them, and boundary marking would give no-data points next to data the
    // boundary code, as if they held an elevation).
    mesh->Setup(L"DEM", 1000, std::move(grid));
    progress.Close();
    return true;
}

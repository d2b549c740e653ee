#include "datastore/geo_mesh_reader.h"
#include "datastore/geo_mesh_read_ahead.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/file_scan.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/parse_progress_bar.h"
#include "datastore/progress_bar.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/large_array.h"
#include "platform/mapped_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/plain_decimal.h"
#include "platform/regular_file.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "platform/worker_pool.h"
#include "datastore/display_names.h"

namespace {

// The shortest text a node line can take ("0 0 0 0 0 0" and its line end): a header
// asking for more nodes than the file could hold is refused before anything is sized.
constexpr long long kMinNodeBytes = 12;
constexpr long long kMinGeoNodeBytes = 16;
constexpr long long kMinElementBytes = 6;

std::string_view FirstLine(std::string_view text, std::size_t& next)
{
    const std::size_t end = text.find('\n');
    next = end == std::string_view::npos ? text.size() : end + 1;
    return text.substr(0, end == std::string_view::npos ? text.size() : end);
}

bool Fail(std::wstring& error, std::wstring text)
{
    error = std::move(text);
    return false;
}

// A value that parses but is no finite number (nan, inf, or past the range of a double) is
// refused like one that does not parse: no extent, depth or level can be computed from it.
// `nonFinite` then tells the two apart, and the scanner is left on the value, so that its
// line is the one reported.
bool FiniteDouble(orva::TokenScanner& scan, double& value, bool& nonFinite)
{
    const std::size_t start = scan.Position();
    if (!file_scan::Double(scan, value))
        return false;
    if (std::isfinite(value))
        return true;
    nonFinite = true;
    scan.SetPosition(start);
    return false;
}

// Node k's values: x, y, water surface, bed, type, roughness (and longitude, latitude).
bool ReadNodeScanned(orva::TokenScanner& scan, GeoMeshFile& mesh, std::size_t k, bool geo, bool& nonFinite)
{
    CWHMeshNode& node = mesh.nodes[k];
    return FiniteDouble(scan, node.m_x, nonFinite) && FiniteDouble(scan, node.m_y, nonFinite) &&
           FiniteDouble(scan, mesh.waterSurface[k], nonFinite) && FiniteDouble(scan, node.m_z, nonFinite) &&
           file_scan::Int(scan, node.m_type) && FiniteDouble(scan, mesh.roughness[k], nonFinite) &&
           (!geo || (FiniteDouble(scan, mesh.longitude[k], nonFinite) && FiniteDouble(scan, mesh.latitude[k], nonFinite)));
}

[[gnu::always_inline]] inline bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The values as the program writes them, read in place: after blanks, a plain decimal (or
// an integer of up to nine digits) that ends at a blank or at the end of the text. Such a
// value is read exactly as the scanner reads it; for any other text these give false and
// the scanner reads the node.
[[gnu::always_inline]] inline bool PlainDouble(const char*& p, const char* end, double& value)
{
    while (p < end && Blank(*p))
        ++p;
    const char* stop = nullptr;
    if (!orva::ParsePlainDecimal(p, end, value, stop) || (stop < end && !Blank(*stop)))
        return false;
    p = stop;
    return true;
}

[[gnu::always_inline]] inline bool PlainInt(const char*& p, const char* end, int& value)
{
    while (p < end && Blank(*p))
        ++p;
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (negative)
        ++q;
    const char* digits = q;
    int v = 0;
    while (q < end && q - digits < 9 && static_cast<unsigned>(*q - '0') < 10u)
        v = v * 10 + (*q++ - '0');
    if (q == digits || (q < end && !Blank(*q)))
        return false;
    value = negative ? -v : v;
    p = q;
    return true;
}

// Node k's values as ReadNodeScanned reads them, the plain ones of the program's own files in
// place and any other through the scanner (which then also finds a fault and its line); its
// bed elevation also into the two bed columns.
[[gnu::always_inline]] inline bool ReadNode(orva::TokenScanner& scan, GeoMeshFile& mesh, std::size_t k, bool geo,
                                            bool& nonFinite)
{
    const std::string_view text = scan.Text();
    const char* p = text.data() + scan.Position();
    const char* end = text.data() + text.size();
    CWHMeshNode& node = mesh.nodes[k];
    if (PlainDouble(p, end, node.m_x) && PlainDouble(p, end, node.m_y) && PlainDouble(p, end, mesh.waterSurface[k]) &&
        PlainDouble(p, end, node.m_z) && PlainInt(p, end, node.m_type) && PlainDouble(p, end, mesh.roughness[k]) &&
        (!geo || (PlainDouble(p, end, mesh.longitude[k]) && PlainDouble(p, end, mesh.latitude[k])))) {
        scan.SetPosition(static_cast<std::size_t>(p - text.data()));
    } else if (!ReadNodeScanned(scan, mesh, k, geo, nonFinite)) {
        return false;
    }
    mesh.bed[k] = node.m_z;
    mesh.initialBed[k] = node.m_z;
    return true;
}

// Node k's values into the spans.
[[gnu::always_inline]] inline void AddToSpans(GeoMeshSpans& spans, const GeoMeshFile& mesh, std::size_t k)
{
    const CWHMeshNode& node = mesh.nodes[k];
    spans.waterSurface.Add(mesh.waterSurface[k]);
    spans.bed.Add(node.m_z);
    spans.roughness.Add(mesh.roughness[k]);
    if (node.m_type != kInactiveNodeType) {
        spans.x.Add(node.m_x);
        spans.y.Add(node.m_y);
        spans.z.Add(node.m_z);
    } else {
        spans.anyInactive = true;
    }
}

// The spans of a later piece after those of the pieces before it: the same as adding its
// values one by one.
void AddToSpans(GeoMeshSpans& spans, const GeoMeshSpans& later)
{
    auto add = [](ValueSpan& to, const ValueSpan& from) {
        if (from.minimum < to.minimum)
            to.minimum = from.minimum;
        if (from.maximum > to.maximum)
            to.maximum = from.maximum;
    };
    add(spans.waterSurface, later.waterSurface);
    add(spans.bed, later.bed);
    add(spans.roughness, later.roughness);
    add(spans.x, later.x);
    add(spans.y, later.y);
    add(spans.z, later.z);
    spans.anyInactive = spans.anyInactive || later.anyInactive;
}

// The reason of a value that was not read.
const wchar_t* ValueFault(bool nonFinite)
{
    return nonFinite ? L"is not a finite number." : L"is not a number.";
}

// The bytes [data, data + bytes) in pieces of 4 MiB bounded at multiples of 4 MiB (as
// offsets from data and sizes), so that no page is in two pieces.
void AddShares(const void* data, std::size_t bytes, std::vector<std::pair<std::size_t, std::size_t>>& pieces)
{
    constexpr std::uintptr_t kShare = std::uintptr_t(4) << 20;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data), end = begin + bytes;
    for (std::uintptr_t at = begin; at < end;) {
        const std::uintptr_t next = std::min(end, (at & ~(kShare - 1)) + kShare);
        pieces.emplace_back(static_cast<std::size_t>(at - begin), static_cast<std::size_t>(next - at));
        at = next;
    }
}

// The file's arrays for `room` nodes, and the text's pages present (a mapped file's are made
// on first read otherwise, one fault at a time). With helpers, on as many more threads: the
// system's clearing of the arrays' new pages is most of the cost, so the pages are made first,
// then the arrays are filled and the text's pages made, in pieces each taken by whichever
// thread is free, so that a thread on a slower core holds the others up by a piece at most.
void MakeArrays(GeoMeshFile& mesh, std::size_t room, bool geo, std::string_view text, int helpers)
{
    std::vector<std::vector<double>*> columns{&mesh.waterSurface, &mesh.roughness, &mesh.bed, &mesh.initialBed};
    if (geo) {
        columns.push_back(&mesh.longitude);
        columns.push_back(&mesh.latitude);
    }
    if (helpers < 1) {
        orva::AssignLarge(mesh.nodes, room);
        for (std::vector<double>* column : columns)
            orva::AssignLarge(*column, room);
        orva::PrefaultForRead(text.data(), text.size());
        return;
    }
    struct Block {
        char* data;
        std::size_t bytes;
    };
    std::vector<Block> blocks;
    auto reserve = [&](auto& v) {
        orva::ReserveLarge(v, room);
        v.reserve(room);
        blocks.push_back({reinterpret_cast<char*>(v.data()), room * sizeof(*v.data())});
    };
    reserve(mesh.nodes);
    for (std::vector<double>* column : columns)
        reserve(*column);
    std::vector<Block> pages;
    for (const Block& block : blocks) {
        std::vector<std::pair<std::size_t, std::size_t>> shares;
        AddShares(block.data, block.bytes, shares);
        for (const auto& [offset, bytes] : shares)
            pages.push_back({block.data + offset, bytes});
    }
    // The fills the largest first, the text's pages after them.
    std::vector<std::function<void()>> fills;
    fills.emplace_back([&] { mesh.nodes.assign(room, CWHMeshNode{}); });
    for (std::vector<double>* column : columns)
        fills.emplace_back([column, room] { column->assign(room, 0.0); });
    std::vector<std::pair<std::size_t, std::size_t>> textShares;
    AddShares(text.data(), text.size(), textShares);
    for (const auto& [offset, bytes] : textShares)
        fills.emplace_back([data = text.data() + offset, size = bytes] { orva::PrefaultForRead(data, size); });
    orva::WorkerPool pool(helpers);
    pool.Run(pages.size(), [&](std::size_t k) { orva::PrefaultForFillHere(pages[k].data, pages[k].bytes); });
    pool.Run(fills.size(), [&](std::size_t k) { fills[k](); });
}

// The program's large files have their node lines read in several pieces a reader, each
// taken by whichever reader is free: a reader on a slower core (one whose sibling or whose
// host is busy) then holds the read up by a piece at most rather than by its whole share of
// the file. Smaller meshes read in pieces (the fuzz target's) keep a piece a reader.
constexpr std::size_t kPiecesPerReader = 8;

// All nodes of a file of one node a line, in pieces read by this thread and the helpers
// beside it. False, with nothing reported, when a piece does not read whole or the pieces do
// not meet: the caller then reads the file in one pass, which finds the fault and its line.
// stepTo(k) is called, on this thread, for k = row, 2 row, ... below the node count, one
// call a row as the rows are read, whichever reader read them.
template <class Step>
bool ReadNodesInPieces(std::string_view text, std::size_t nodesStart, GeoMeshFile& mesh, bool geo, std::size_t row,
                       Step& stepTo)
{
    const std::size_t n = mesh.nodes.size();
    const std::size_t headerEnd = text.find('\n', nodesStart);
    // Up to four readers, as the cores this process may use allow.
    const int helpers = orva::WorkerPool::HelpersFor(3);
    const std::size_t readers = static_cast<std::size_t>(helpers) + 1;
    const std::size_t pieces = readers * (n >= kGeoNodesReadInPieces ? kPiecesPerReader : 1);
    file_scan::LineSplit split;
    if (headerEnd == std::string_view::npos || helpers < 1 ||
        !file_scan::SplitAtLines(text, headerEnd + 1, static_cast<int>(pieces), split) || split.linesBefore.back() >= n)
        return false;
    const std::size_t count = split.starts.size();
    std::vector<GeoMeshSpans> spans(count);
    std::vector<char> whole(count, 0);
    // The nodes of the pieces read so far, and the rows stepped for them.
    std::atomic<std::size_t> nodesRead{0};
    std::size_t rowsShown = 0;
    const std::size_t lastRow = (n - 1) / row;
    const std::thread::id caller = std::this_thread::get_id();
    // A step that throws (a read given up) leaves the pieces not begun unread.
    std::atomic<bool> givenUp{false};
    auto show = [&](std::size_t reading) {
        const std::size_t rows = std::min(lastRow, (nodesRead.load(std::memory_order_relaxed) + reading) / row);
        try {
            for (; rowsShown < rows; ++rowsShown)
                stepTo((rowsShown + 1) * row);
        } catch (...) {
            givenUp.store(true, std::memory_order_relaxed);
            throw;
        }
    };
    // Piece k holds nodes [linesBefore[k], linesBefore[k + 1]) from starts[k]; the first
    // starts at the first node's value, wherever on its line that is.
    auto read = [&](std::size_t k) {
        if (givenUp.load(std::memory_order_relaxed))
            return;
        orva::TokenScanner scan(text);
        scan.SetPosition(k == 0 ? nodesStart : split.starts[k]);
        const std::size_t first = split.linesBefore[k];
        const std::size_t last = k + 1 < count ? split.linesBefore[k + 1] : n;
        const bool stepping = std::this_thread::get_id() == caller;
        bool ok = true, nonFinite = false;
        GeoMeshSpans pieceSpans;
        // On this thread the rows are stepped every `row` nodes read.
        std::size_t nextShow = stepping ? first + row : n;
        for (std::size_t node = first; node < last && ok; ++node) {
            if (node == nextShow) {
                show(node - first);
                nextShow += row;
            }
            ok = ReadNode(scan, mesh, node, geo, nonFinite);
            AddToSpans(pieceSpans, mesh, node);
        }
        spans[k] = pieceSpans;
        whole[k] = ok && (k + 1 == count || file_scan::ReachedStart(text, scan.Position(), split.starts[k + 1]));
        nodesRead.fetch_add(last - first, std::memory_order_relaxed);
        if (stepping)
            show(0);
    };
    orva::WorkerPool(helpers).Run(count, read);
    if (std::find(whole.begin(), whole.end(), 0) != whole.end())
        return false;
    mesh.spans = GeoMeshSpans{};
    for (const GeoMeshSpans& piece : spans)
        AddToSpans(mesh.spans, piece);
    // The rows of the pieces the helpers read last.
    show(0);
    return true;
}

}

bool ParseGeoMeshFile(std::string_view text, GeoMeshFile& mesh, std::wstring& error, const ParseProgress& progress,
                      std::size_t nodesReadInPieces)
{
    mesh = GeoMeshFile{};
    std::size_t secondStart = 0;
    const std::string_view first = FirstLine(text, secondStart);
    std::size_t afterSecond = 0;
    const std::string_view second = FirstLine(text.substr(secondStart), afterSecond);

    const int headerValues = file_scan::CountValues(first);
    if (headerValues != 2 && headerValues != 3)
        return Fail(error, L"Line 1: the header must hold two or three node counts.");

    orva::TokenScanner scan(text);
    long long h[3] = {0, 0, 0};
    for (int k = 0; k < headerValues; ++k)
        if (!file_scan::Int64(scan, h[k]))
            return Fail(error, L"Line 1: the header counts must be integers.");

    const long long size = static_cast<long long>(text.size());
    if (headerValues == 3 && h[2] <= 0) {
        mesh.layout = 4;
        if (h[0] < 1 || h[1] < 0)
            return Fail(error, L"Line 1: the node and element counts must be positive.");
        if (h[2] != -1 && h[2] != -2 && h[2] != -3)
            return Fail(error, L"Line 1: the element kind must be -1, -2 or -3.");
        if (h[0] > INT_MAX || h[1] > INT_MAX)
            return Fail(error, L"Line 1: the node and element counts are larger than a mesh can hold.");
        mesh.ni = 1;
        mesh.nj = static_cast<int>(h[0]);
        mesh.elementKind = static_cast<int>(h[2]);
    } else {
        mesh.layout = headerValues == 3 ? 3 : 2;
        if (headerValues == 2 && file_scan::CountValues(second) == 8)
            mesh.layout = 5;
        if (h[0] < 1 || h[1] < 1)
            return Fail(error, L"Line 1: the I and J node counts must be positive.");
        if (mesh.layout == 3 && h[2] > kMaxMeshLayers)
            return Fail(error, L"Line 1: the number of layers is larger than " + std::to_wstring(kMaxMeshLayers) + L".");
        if (h[0] > INT_MAX || h[1] > INT_MAX || h[0] * h[1] > INT_MAX)
            return Fail(error, L"Line 1: the node counts are larger than a mesh can hold.");
        mesh.ni = static_cast<int>(h[0]);
        mesh.nj = static_cast<int>(h[1]);
        mesh.layers = mesh.layout == 3 ? static_cast<int>(h[2]) : 0;
    }

    const std::size_t n = static_cast<std::size_t>(mesh.ni) * static_cast<std::size_t>(mesh.nj);
    const bool geo = mesh.layout == 5;
    // Sized for the nodes the file can hold at most, so a header asking for more costs
    // no giant allocation and the file is reported where it ends.
    const std::size_t room = std::min<std::size_t>(n, static_cast<std::size_t>(size / (geo ? kMinGeoNodeBytes : kMinNodeBytes)) + 1);
    MakeArrays(mesh, room, geo, text, room >= nodesReadInPieces ? orva::WorkerPool::HelpersFor(2) : 0);
    const bool unstructured = mesh.layout == 4;
    progress.Begin(unstructured ? static_cast<int>(std::min<long long>(h[0] + h[1], INT_MAX)) : mesh.nj);
    const std::size_t row = unstructured ? 100 : static_cast<std::size_t>(mesh.ni);
    // One step per row once: a pass read again after a failed split does not step twice.
    std::size_t rowsStepped = 0;
    auto stepTo = [&](std::size_t k) {
        if (k % row == 0 && k > 0 && k / row > rowsStepped) {
            rowsStepped = k / row;
            progress.Step();
        }
    };
    const std::size_t nodesStart = scan.Position();
    if (!(!unstructured && n >= nodesReadInPieces && room == n && ReadNodesInPieces(text, nodesStart, mesh, geo, row, stepTo))) {
        scan.SetPosition(nodesStart);
        mesh.spans = GeoMeshSpans{};
        for (std::size_t k = 0; k < n; ++k) {
            if (k == room)
                return Fail(error, file_scan::AtLine(scan, L"node " + std::to_wstring(k + 1) + L" of " +
                                                               std::to_wstring(n) + L": the file ends before its last node."));
            stepTo(k);
            bool nonFinite = false;
            const bool read = ReadNode(scan, mesh, k, geo, nonFinite);
            AddToSpans(mesh.spans, mesh, k);
            if (!read) {
                std::wstring what = L"node " + std::to_wstring(k + 1) + L" of " + std::to_wstring(n) +
                                    (scan.AtEnd() ? L": the file ends before its last node."
                                                  : std::wstring(L": a value ") + ValueFault(nonFinite));
                return Fail(error, file_scan::AtLine(scan, what));
            }
        }
    }

    if (n > 0)
        progress.Step();

    if (mesh.layout == 4) {
        const int nodeCount = mesh.nj;
        const long long elementCount = h[1];
        const long long elementRoom = std::min(elementCount, size / kMinElementBytes + 1);
        mesh.elements.resize(static_cast<std::size_t>(elementRoom));
        for (long long e = 0; e < elementCount; ++e) {
            auto bad = [&](std::wstring_view unreadable) {
                std::wstring what = L"element " + std::to_wstring(e + 1) + L" of " + std::to_wstring(elementCount);
                what += scan.AtEnd() ? std::wstring_view(L": the file ends before its last element.") : unreadable;
                return Fail(error, file_scan::AtLine(scan, what));
            };
            if (e == elementRoom)
                return bad(L": the file ends before its last element.");
            GeoMeshElement& element = mesh.elements[static_cast<std::size_t>(e)];
            int count = mesh.elementKind == -1 ? 3 : 4;
            if (mesh.elementKind == -3 && !file_scan::Int(scan, count))
                return bad(L": the vertex count is not an integer.");
            if (count != 3 && count != 4)
                return bad(L": an element has 3 or 4 vertices.");
            element.m_count = count;
            for (int v = 0; v < count; ++v) {
                int number = 0;
                if (!file_scan::Int(scan, number))
                    return bad(L": a node number is not an integer.");
                if (number < 1 || number > nodeCount)
                    return bad(L": node " + std::to_wstring(number) + L" does not exist.");
                element.m_nodes[v] = number - 1;
            }
        }
    }
    return true;
}

bool ReadGeoMeshFile(const std::string& path, GeoMeshFile& mesh, std::wstring& error)
{
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return Fail(error, L"The file cannot be opened.");
    return ParseGeoMeshFile(text, mesh, error);
}

bool ParseLevelFile(std::string_view text, int blockCount, int levelCount, LevelFile& levels, std::wstring& error)
{
    levels = LevelFile{};
    if (levelCount < 1)
        return Fail(error, L"The level file has no levels to read.");
    if (blockCount < 0) {
        const long long values = file_scan::CountValues(text);
        if (values % (5 + levelCount) != 0)
            return Fail(error, L"The level file does not hold whole blocks of " + orva::CountText(levelCount, L"level", L"levels") + L".");
        blockCount = static_cast<int>(std::min<long long>(values / (5 + levelCount), INT_MAX));
    }
    // A block is five integers and its levels, each value at least one character and a
    // separator.
    const long long needed = static_cast<long long>(blockCount) * (10 + 2LL * levelCount);
    if (needed > static_cast<long long>(text.size()) + 1)
        return Fail(error, L"The level file is too short for the nodes of the mesh.");
    levels.levelCount = levelCount;
    levels.nodeNumbers.resize(static_cast<std::size_t>(blockCount));
    levels.bedLevelCounts.resize(static_cast<std::size_t>(blockCount));
    levels.levels.resize(static_cast<std::size_t>(blockCount) * static_cast<std::size_t>(levelCount));
    orva::TokenScanner scan(text);
    double* out = levels.levels.data();
    for (int b = 0; b < blockCount; ++b) {
        int header[5] = {0, 0, 0, 0, 0};
        const orva::TokenScanner headerStart = scan;
        for (int& value : header)
            if (!file_scan::Int(scan, value))
                return Fail(error, file_scan::AtLine(scan, L"level block " + std::to_wstring(b + 1) + L" of " + std::to_wstring(blockCount) +
                                                           (scan.AtEnd() ? L": the file ends early." : L": the block header must hold five integers.")));
        levels.nodeNumbers[static_cast<std::size_t>(b)] = header[0];
        // A count outside 1..L would drop the node's water column from every slice.
        if (header[1] < 1 || header[1] > levelCount)
            return Fail(error, file_scan::AtLine(headerStart, L"level block " + std::to_wstring(b + 1) + L" of " +
                                                                  std::to_wstring(blockCount) + L": the bed-level count " +
                                                                  std::to_wstring(header[1]) + L" is not between 1 and " +
                                                                  std::to_wstring(levelCount) + L"."));
        levels.bedLevelCounts[static_cast<std::size_t>(b)] = header[1];
        for (int k = 0; k < levelCount; ++k) {
            bool nonFinite = false;
            if (!FiniteDouble(scan, *out++, nonFinite))
                return Fail(error, file_scan::AtLine(scan, L"level block " + std::to_wstring(b + 1) + L" of " + std::to_wstring(blockCount) +
                                                           (scan.AtEnd() ? std::wstring(L": the file ends early.")
                                                                         : std::wstring(L": a level ") + ValueFault(nonFinite))));
        }
    }
    return true;
}

namespace {

const std::wstring kReadErrorCaption = L"ORVA_GUI-Geometry File Reading Error";

}

bool ReadGeoMeshFileReported(const std::wstring& path, GeoMeshFile& mesh, const ParseProgress& progress)
{
    // The file named at the start may have been read beside the window's making.
    GeoMeshReadOutcome read;
    if (!TakeGeoMeshReadAhead(orva::Narrow(path), read, progress))
        read = ReadGeoMeshOutcome(orva::Narrow(path), progress);
    if (!read.opened) {
        orva::ShowMessage(L"Fail to load geometry file (.geo) !\n" + path, kReadErrorCaption, orva::MessageIcon::Warning);
        return false;
    }
    if (!read.parsed) {
        orva::ShowMessage(L"Invalid geometry file (.geo) !\n" + path + L"\n" + read.error, kReadErrorCaption,
                          orva::MessageIcon::Warning);
        return false;
    }
    mesh = std::move(read.mesh);
    return true;
}

namespace {

struct CheckedGeoMesh {
    bool held = false;
    std::string path;
    orva::FileStamp stamp;
    GeoMeshFile mesh;
};

CheckedGeoMesh& Checked()
{
    static CheckedGeoMesh checked;
    return checked;
}

// Whether two mapped files hold the same bytes, compared in pieces: a large file's comparison
// moves the bar of the load it is part of on, and the window is painted meanwhile. Each piece
// is compared in shares taken by whichever thread is free, which also makes the mapped pages
// present on several threads at once; a piece compared leaves the process's memory, so that
// the two files are never resident whole beside the parse they confirm.
bool SameText(const orva::MappedFile& first, const orva::MappedFile& second)
{
    const std::string_view a = first.Text(), b = second.Text();
    constexpr std::size_t kPiece = std::size_t{64} << 20;
    constexpr std::size_t kShare = std::size_t{1} << 20;
    if (a.size() != b.size())
        return false;
    std::optional<CProgressBar> progress;
    if (a.size() > kPiece)
        progress.emplace(std::wstring(), static_cast<int>(std::min<std::size_t>((a.size() + kPiece - 1) / kPiece, INT_MAX)));
    orva::WorkerPool pool(a.size() >= 4 * kShare ? orva::WorkerPool::HelpersFor(3) : 0);
    std::atomic<bool> differ{false};
    for (std::size_t at = 0; at < a.size(); at += kPiece) {
        const std::size_t end = std::min(a.size(), at + kPiece);
        pool.Run((end - at + kShare - 1) / kShare, [&](std::size_t k) {
            const std::size_t from = at + k * kShare, length = std::min(kShare, end - from);
            if (!differ.load(std::memory_order_relaxed) && a.substr(from, length) != b.substr(from, length))
                differ.store(true, std::memory_order_relaxed);
        });
        if (differ.load())
            return false;
        first.ReleaseSpan(at, end);
        second.ReleaseSpan(at, end);
        if (progress)
            progress->StepIt();
    }
    return true;
}

}

void HoldCheckedGeoMesh(const std::wstring& path, GeoMeshFile&& mesh)
{
    CheckedGeoMesh& checked = Checked();
    checked = CheckedGeoMesh{};
    checked.path = orva::Narrow(path);
    checked.stamp = orva::StampOfFile(checked.path);
    if (checked.stamp.size < 0)
        return;
    checked.mesh = std::move(mesh);
    checked.held = true;
}

void DropCheckedGeoMesh()
{
    Checked() = CheckedGeoMesh{};
}

bool TakeCheckedGeoMesh(const std::wstring& path, GeoMeshFile& mesh)
{
    CheckedGeoMesh& checked = Checked();
    bool same = false;
    // The checked file must still be what was parsed; another file must hold its bytes.
    if (checked.held && orva::StampOfFile(checked.path) == checked.stamp) {
        const std::string target = orva::Narrow(path);
        if (target == checked.path) {
            same = true;
        } else if (orva::StampOfFile(target).size == checked.stamp.size) {
            // Mapped without reading ahead: the comparison's threads make the pages present.
            orva::MappedFile a, b;
            same = a.Open(checked.path, false) && b.Open(target, false) && SameText(a, b) && a.ReadFault().empty() &&
                   b.ReadFault().empty();
        }
    }
    if (same)
        mesh = std::move(checked.mesh);
    DropCheckedGeoMesh();
    return same;
}

// ---- The case load ----

namespace {
constexpr int kBoundary = -20000;

using Range = ValueSpan;

// The ranges SetValue would leave after setting a field made with one value everywhere.
void RangesOfEveryValue(CWHScalarField* field)
{
    if (field && field->GetValueCount() > 0)
        field->WidenRanges(field->GetValue(0), field->GetValue(0));
}

void SetRanges(CWHScalarField* field, const Range& range)
{
    field->SetDataRange(range.minimum, range.maximum);
    field->SetDisplayRange(range.minimum, range.maximum);
}

// A mesh of that name in data set 0 with these dimensions: a fresh one, or, when a mesh
// of that name and one of that id exist already (the data set was not re-created), the
// named one set up anew.
CWHStructuredMesh* FreshMesh(CWHDataSet& dataSet, const std::wstring& name, int id, int I, int J)
{
    if (!dataSet.AddStructuredMesh(name, id, I, J, 1)) {
        if (CWHStructuredMesh* old = dataSet.GetStructuredMesh(name))
            old->Setup(name, id, I, J, 1);
    }
    return dataSet.GetStructuredMesh(name);
}

// The same, the mesh taking the reader's nodes over.
CWHStructuredMesh* FreshMesh(CWHDataSet& dataSet, const std::wstring& name, int id, int I, int J,
                             std::vector<CWHMeshNode>&& nodes)
{
    dataSet.AddStructuredMesh(name, id, 0, 0, 1);
    CWHStructuredMesh* mesh = dataSet.GetStructuredMesh(name);
    if (mesh)
        mesh->Setup(name, id, I, J, std::move(nodes));
    return mesh;
}

// Widens the field's ranges as SetValue of every value would, from its smallest and
// largest value.
void WidenToValues(CWHScalarField* field)
{
    const double* v = field ? field->GetValues() : nullptr;
    if (!v)
        return;
    const auto [low, high] = std::minmax_element(v, v + field->GetValueCount());
    field->SetValue(static_cast<int>(low - v), *low);
    field->SetValue(static_cast<int>(high - v), *high);
}

CWHFieldSet* FreshFieldSet(CWHDataSet& dataSet, const std::wstring& name, int I, int J)
{
    if (!dataSet.AddFieldSet(name, 0, I, J, 1)) {
        if (CWHFieldSet* old = dataSet.GetFieldSet(name)) {
            old->Clear();
            old->Setup(name, 0, I, J, 1);
        }
    }
    return dataSet.GetFieldSet(name);
}

std::wstring Numbered(const wchar_t* prefix, int k)
{
    return prefix + std::to_wstring(k);
}

// Node types of a vertical slice node at level k, with b the main node's bed-level count
// less one: the bed level is a rim, the levels below it are inactive.
int BedLevelType(int type, int bedLevel, int k)
{
    if (bedLevel > 0 && bedLevel == k)
        return kBoundary;
    if (bedLevel > k)
        return kInactiveNodeType;
    return type;
}

void CloseResultFiles(CFFOrva2d_eem& manager)
{
    // The thermal and coastal sediment histories stay open over a mesh load.
    for (int kind = 0; kind < kHistoryKindCount; ++kind)
        if (kind != kThermal3DHistory && kind != kCoastSedimentHistory)
            manager.m_histories[static_cast<std::size_t>(kind)].Close();
    for (auto& file : manager.m_resultFiles)
        file.reset();
}

// The slice meshes of a 3D case: one per level (I x J) and the vertical slices along
// each J line (levels x I) and each I line (levels x J), with their bed-level rims.
void BuildSliceMeshes(CFFOrva2d_eem& manager, CWHDataSet& dataSet, int L)
{
    CWHFieldSet& fields = *manager.m_fieldSet;
    const CWHStructuredMesh& main = *manager.m_mesh;
    const int ni = manager.m_ni;
    const int nj = manager.m_nj;
    const int n = ni * nj;
    const CWHMeshNode* nodes = main.GetNodes();
    const CWHScalarField* bedLevels = fields.GetScalarField(display_name::k3DBedLevel);
    std::vector<const double*> level(static_cast<std::size_t>(L));
    for (int k = 0; k < L; ++k)
        level[static_cast<std::size_t>(k)] = fields.GetScalarField(Numbered(L"Initial Bed Elevation_IJ_", k))->GetValues();
    std::vector<int> bedLevel(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        bedLevel[static_cast<std::size_t>(k)] = static_cast<int>(std::trunc(bedLevels->GetValue(k))) - 1;

    for (int k = 0; k < L; ++k) {
        CWHStructuredMesh* mesh = FreshMesh(dataSet, Numbered(L"Mesh_IJ_", k), k, ni, nj);
        CWHMeshNode* out = mesh->GetNodesForWrite();
        for (int m = 0; m < n; ++m)
            out[m].Set(nodes[m].m_x, nodes[m].m_y, level[static_cast<std::size_t>(k)][m],
                       BedLevelType(nodes[m].m_type, bedLevel[static_cast<std::size_t>(m)], k));
        mesh->NodesChanged();
        mesh->BuildElements();
    }

    // The main node's own type decides last: inactive stays inactive, and a boundary node
    // inside the mesh is a rim of every slice through it.
    auto sliceType = [&](int m, int k, bool rim, bool inside) {
        int t = rim ? kBoundary : 0;
        t = BedLevelType(t, bedLevel[static_cast<std::size_t>(m)], k);
        if (nodes[m].m_type == kInactiveNodeType)
            t = kInactiveNodeType;
        else if (nodes[m].m_type == kBoundary && inside)
            t = kBoundary;
        return t;
    };
    for (int j = 0; j < nj; ++j) {
        CWHStructuredMesh* mesh = FreshMesh(dataSet, Numbered(L"Mesh_KI_", j), j, L, ni);
        CWHScalarField* field = fields.GetScalarField(Numbered(L"Initial Bed Elevation_KI_", j));
        CWHMeshNode* out = mesh->GetNodesForWrite();
        for (int i = 0; i < ni; ++i) {
            const int m = i + j * ni;
            const bool inside = j > 0 && j < nj - 1 && i > 0 && i < ni - 1;
            for (int k = 0; k < L; ++k) {
                const bool rim = i == 0 || i == ni - 1 || k == 0 || k == L - 1;
                const double z = level[static_cast<std::size_t>(k)][m];
                out[k + i * L].Set(nodes[m].m_x, nodes[m].m_y, z, sliceType(m, k, rim, inside));
                field->SetValue(k + i * L, z);
            }
        }
        mesh->NodesChanged();
        mesh->BuildElements();
    }
    for (int i = 0; i < ni; ++i) {
        CWHStructuredMesh* mesh = FreshMesh(dataSet, Numbered(L"Mesh_JK_", i), i, L, nj);
        CWHScalarField* field = fields.GetScalarField(Numbered(L"Initial Bed Elevation_JK_", i));
        CWHMeshNode* out = mesh->GetNodesForWrite();
        for (int j = 0; j < nj; ++j) {
            const int m = i + j * ni;
            const bool inside = j > 0 && j < nj - 1 && i > 0 && i < ni - 1;
            for (int k = 0; k < L; ++k) {
                const bool rim = j == 0 || j == nj - 1 || k == 0 || k == L - 1;
                const double z = level[static_cast<std::size_t>(k)][m];
                out[k + j * L].Set(nodes[m].m_x, nodes[m].m_y, z, sliceType(m, k, rim, inside));
                field->SetValue(k + j * L, z);
            }
        }
        mesh->NodesChanged();
        mesh->BuildElements();
    }
}

// Whether the first line of a file holds at least one value.
bool FirstLineHoldsValue(const std::wstring& path)
{
    orva::RegularFileInput in(orva::Narrow(path));
    std::string line;
    return in && std::getline(in, line) && file_scan::CountValues(line) > 0;
}

// Bed properties of a case without a usable bed file. `noneInactive`: the file's read met
// no inactive node, so the mesh holds none (the build only turns inactive nodes into
// boundary nodes) and its nodes need no search.
void CreateDefaultBedProperties(CFFOrva2d_eem& manager, bool noneInactive)
{
    const CGlobalData& g = *g_pGlobalData;
    CWHFieldSet& fields = *manager.m_fieldSet;
    const int ni = manager.m_ni;
    const int nj = manager.m_nj;
    const CWHMeshNode* nodes = manager.m_mesh->GetNodes();
    const int n = std::min(ni * nj, manager.m_mesh->GetNodeCount());
    // Inactive nodes keep 0; without any, every field is made with its value at once.
    const bool everyNodeActive =
        n == ni * nj &&
        (noneInactive || std::none_of(nodes, nodes + n, [](const CWHMeshNode& node) { return node.m_type == kInactiveNodeType; }));
    auto initial = [&](double value) { return everyNodeActive ? value : 0.0; };
    // With every node active, each field holds one value everywhere: no array is made until
    // one is asked for.
    const int layerCount = std::max(g.m_bedLayerCount, 0);
    const int classCount = std::max(g.m_sizeClassCount, 0);
    CWHScalarField* erodibility = fields.AddScalarField(display_name::kBedErodibility, 3, ni, nj, 1, initial(1.0));
    CWHScalarField* deposition =
        fields.AddScalarField(display_name::kMaximumDepositionThickness, 4, ni, nj, 1, initial(90.0));
    CWHScalarField* erosion =
        fields.AddScalarField(display_name::kMaximumErosionThickness, 5, ni, nj, 1, initial(-90.0));
    CWHScalarField* rock = fields.AddScalarField(display_name::kBedRockErodibility, 55, ni, nj, 1, initial(1.0));
    CWHVectorField* thickness =
        fields.AddVectorField(display_name::kLayerThickness, 0, layerCount, ni, nj, 1, initial(0.05));
    CWHVectorField* sample = fields.AddVectorField(display_name::kLayerSample, 1, layerCount, ni, nj, 1, initial(1.0));
    fields.AddVectorField(display_name::kInitialBedComposition, 2, classCount, ni, nj, 1, 0.0);
    manager.m_fieldSlots[3] = erodibility;
    manager.m_fieldSlots[4] = deposition;
    manager.m_fieldSlots[5] = erosion;

    const int layers = thickness ? thickness->GetComponentCount() : 0;
    const int sampleLayers = sample ? sample->GetComponentCount() : 0;
    bool anyActive = everyNodeActive && n > 0;
    if (!everyNodeActive) {
        double* e = erodibility->GetValues();
        double* d = deposition->GetValues();
        double* r = erosion->GetValues();
        double* rocks = rock->GetValues();
        for (int k = 0; k < n; ++k) {
            if (nodes[k].m_type == kInactiveNodeType)
                continue;
            e[k] = 1.0;
            d[k] = 90.0;
            r[k] = -90.0;
            rocks[k] = 1.0;
            anyActive = true;
        }
    }
    if (anyActive)
        rock->WidenRanges(1.0, 1.0);  // the ranges SetValue gives every active node
    auto fillLayers = [&](CWHVectorField* vector, int count, double value) {
        for (int l = 0; l < count; ++l) {
            CWHScalarField* component = vector->GetComponentAt(l);
            if (!everyNodeActive) {
                double* v = component->GetValues();
                for (int k = 0; k < n; ++k)
                    if (nodes[k].m_type != kInactiveNodeType)
                        v[k] = value;
            }
            component->SetDataRange(value, value);
            component->SetDisplayRange(value, value);
            component->SetLabel(manager.m_meshName);
            component->SetName(L"Layer " + std::to_wstring(l + 1));
        }
    };
    fillLayers(thickness, layers, 0.05);
    fillLayers(sample, sampleLayers, 1.0);
    erodibility->SetDataRange(1.0, 1.0);
    erodibility->SetDisplayRange(1.0, 1.0);
    deposition->SetDataRange(90.0, 90.0);
    deposition->SetDisplayRange(90.0, 90.0);
    erosion->SetDataRange(-90.0, -90.0);
    erosion->SetDisplayRange(-90.0, -90.0);

    const int room = std::max(0, 5 * g.m_sizeClassCount + 2 * g.m_bedLayerCount);
    manager.m_sedimentFieldSlots.assign(static_cast<std::size_t>(std::max(room, layers + sampleLayers)), nullptr);
    for (int l = 0; l < layers; ++l)
        manager.m_sedimentFieldSlots[static_cast<std::size_t>(l)] = thickness->GetComponentAt(l);
    for (int l = 0; l < sampleLayers; ++l)
        manager.m_sedimentFieldSlots[static_cast<std::size_t>(layers + l)] = sample->GetComponentAt(l);
}

// The named node-string sets of a new case, all empty.
void RecreateNodeStringSets(CFFOrva2d_eem& manager, CWHDataSet& dataSet, const std::wstring& meshName)
{
    struct SetName {
        const wchar_t* name;  // null: the mesh name
        int id;
        bool byId;
    };
    static const SetName kSets[] = {
        {nullptr, 0, true},          {L"OneLineDike", 4, false},    {L"WQBNDSTRING", 1, true},
        {L"CHBNDSTRING", 2, true},   {L"THBNDSTRING", 10, true},    {L"CSBNDSTRING", 5, true},
        {L"POINTDISCHARGE", 6, false}, {L"3D_MESH", 7, false},      {L"3D_EDS", 8, false},
    };
    for (const SetName& set : kSets) {
        const std::wstring name = set.name ? std::wstring(set.name) : meshName;
        dataSet.RemoveNodeStringSet(name);
        if (set.byId)
            dataSet.RemoveNodeStringSetById(set.id);
        dataSet.AddNodeStringSet(name, set.id);
    }
    manager.m_boundaryStrings = dataSet.GetNodeStringSet(meshName);
    manager.m_structureStrings = dataSet.GetNodeStringSet(L"OneLineDike");
    manager.m_wqStrings = dataSet.GetNodeStringSet(L"WQBNDSTRING");
    manager.m_chStrings = dataSet.GetNodeStringSet(L"CHBNDSTRING");
    manager.m_csBoundaryStrings = dataSet.GetNodeStringSet(L"CSBNDSTRING");
    manager.m_thBoundaryStrings = dataSet.GetNodeStringSet(L"THBNDSTRING");
    manager.m_dischargeStrings = dataSet.GetNodeStringSet(L"POINTDISCHARGE");
    manager.m_subdomainStrings = nullptr;
    manager.m_currentString = nullptr;
}

}

void CFFOrva2d_eem::ReadGeoMesh(const std::wstring& path, const std::wstring& meshName)
{
    CGlobalData* g = g_pGlobalData;
    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!g || !dataSet)
        return;

    // Everything is read and checked before the case in memory is touched. The bar moves
    // with the parse, the bulk of the work, and stays until the case is built.
    GeoMeshFile file;
    CParseProgressBar progress(L"Loading Mesh...");
    if (!TakeCheckedGeoMesh(path, file) && !ReadGeoMeshFileReported(path, file, progress.Progress()))
        return;

    std::wstring stem, meshFolder;
    SplitPath(g->m_projectKey, stem, 1);
    SplitPath(path, meshFolder, 0);
    const std::wstring caseFolder = g->LoadedCaseFolder();

    // A 3D case needs the 3D header; any other header loads as its own layout.
    const int L = file.layout == 3 ? file.layers + 1 : 0;
    LevelFile levelFile;
    bool threeD = false;
    if (file.layout == 3 && g->m_useVerticalLevels != 0 && g->m_modelKind == 6) {
        const std::wstring levelPath = meshFolder + L"/" + stem + L".fuz";
        std::string text;
        if (orva::ReadWholeFile(orva::Narrow(levelPath), text)) {
            int blocks = 0;
            for (const CWHMeshNode& node : file.nodes)
                if (node.m_type != kInactiveNodeType)
                    ++blocks;
            std::wstring error;
            if (!ParseLevelFile(text, blocks, L, levelFile, error)) {
                orva::ShowMessage(L"Invalid level file (.fuz) !\n" + levelPath + L"\n" + error, kReadErrorCaption,
                                  orva::MessageIcon::Warning);
                return;
            }
            threeD = true;
        }
    }

    // The case is replaced from here on: its files are the ones guarded.
    m_caseFileGuard.HoldMesh(path);
    m_parameters = std::make_unique<CFFOrva2d_parameters>();
    m_parameters->m_fileStem = stem;
    m_parameters->m_caseFolder = meshFolder;
    m_parameters->ReadAllFiles();
    CloseResultFiles(*this);

    const int ni = file.ni;
    const int nj = file.nj;
    const int n = file.NodeCount();
    g->m_meshLayoutKind = file.layout;
    // Every load sets the level count of its own layout, so none is left from a case
    // loaded before (a 2D layout has no vertical levels).
    g->m_levelCount = L;
    if (file.layout == 4) {
        g->m_levelCount = 1;
        g->m_elementKind = file.elementKind;
    }
    m_meshName = meshName;
    m_ni = ni;
    m_nj = nj;
    g->m_meshImax = ni;
    g->m_meshJmax = nj;

    // The case's build from the parsed arrays moves the load's bar on between its passes.
    CProgressBar build(std::wstring(), 4);
    // The ranges and the bed column with its initial copy came with the parse. The mesh and
    // the fields take the parsed arrays over, so each large array is written once.
    const Range wsRange = file.spans.waterSurface, zbRange = file.spans.bed, roughRange = file.spans.roughness;
    const Range xRange = file.spans.x, yRange = file.spans.y;
    Range zRange = file.spans.z;
    build.StepIt();
    m_fieldSlots.assign(kResultFieldSlotCount, nullptr);
    m_sedimentFieldSlots.clear();
    m_mesh = FreshMesh(*dataSet, meshName, 0, ni, nj, std::move(file.nodes));
    m_fieldSet = FreshFieldSet(*dataSet, meshName, ni, nj);
    if (!m_mesh || !m_fieldSet)
        return;
    CWHFieldSet& fields = *m_fieldSet;
    // The unstructured layout leaves the structure index and the chemical samples at 0.
    const double sample = file.layout != 4 ? 1.0 : 0.0;
    CWHScalarField* waterSurface =
        fields.AddScalarField(display_name::kInitialWaterSurface, 0, ni, nj, 1, std::move(file.waterSurface));
    CWHScalarField* bed = fields.AddScalarField(display_name::kInitialBedElevation, 1, ni, nj, 1, std::move(file.bed));
    CWHScalarField* roughness = fields.AddScalarField(display_name::kBedRoughness, 2, ni, nj, 1, std::move(file.roughness));
    fields.AddScalarField(L"IniBed", 49, ni, nj, 1, std::move(file.initialBed));
    // The fields of one value everywhere, whose arrays are made when first asked for.
    CWHScalarField* structureIndex = fields.AddScalarField(display_name::kCoastalStructureIndex, 59, ni, nj, 1, 0.0);
    fields.AddScalarField(display_name::kBedTemperature, 60, ni, nj, 1, 0.0);
    fields.AddScalarField(display_name::kInternalBankLine, 63, ni, nj, 1, 0.0);
    CWHScalarField* longitude = nullptr;
    CWHScalarField* latitude = nullptr;
    if (file.layout == 5) {
        longitude = fields.AddScalarField(L"Longitude", 61, ni, nj, 1, std::move(file.longitude));
        latitude = fields.AddScalarField(L"Latitude", 62, ni, nj, 1, std::move(file.latitude));
    }
    CWHVectorField* chemicalBed = fields.AddVectorField(display_name::kChemicalBedSample, 57, 3, ni, nj, 1, sample);
    CWHScalarField* chemicalWater = fields.AddScalarField(display_name::kChemicalWaterSample, 58, ni, nj, 1, sample);
    m_fieldSlots[0] = waterSurface;
    m_fieldSlots[1] = bed;
    m_fieldSlots[2] = roughness;

    build.StepIt();
    CWHScalarField* bedLevels = nullptr;
    if (threeD) {
        bedLevels = fields.AddScalarField(display_name::k3DBedLevel, 0, ni, nj, 1);
        for (int k = 0; k < L; ++k)
            fields.AddScalarField(Numbered(L"Initial Bed Elevation_IJ_", k), -1 - k, ni, nj, 1);
        for (int i = 0; i < ni; ++i)
            fields.AddScalarField(Numbered(L"Initial Bed Elevation_JK_", i), -1 - i, L, nj, 1);
        for (int j = 0; j < nj; ++j)
            fields.AddScalarField(Numbered(L"Initial Bed Elevation_KI_", j), -1 - j, L, ni, 1);
        g->m_modelKind = 6;
        g->InitLayerLevels(L);
    } else if (file.layout == 4) {
        g->m_modelKind = 7;
    }

    {
        if (file.layout != 4) {
            RangesOfEveryValue(structureIndex);
            RangesOfEveryValue(chemicalWater);
            for (int c = 0; c < 3; ++c)
                RangesOfEveryValue(chemicalBed ? chemicalBed->GetComponentAt(c) : nullptr);
            WidenToValues(longitude);
            WidenToValues(latitude);
        }

        if (threeD) {
            std::vector<CWHScalarField*> slices(static_cast<std::size_t>(L));
            for (int k = 0; k < L; ++k)
                slices[static_cast<std::size_t>(k)] = fields.GetScalarField(Numbered(L"Initial Bed Elevation_IJ_", k));
            std::size_t block = 0;
            const CWHMeshNode* loaded = m_mesh->GetNodes();
            for (int k = 0; k < n; ++k) {
                if (loaded[k].m_type == kInactiveNodeType) {
                    bedLevels->SetValue(k, 1.0);
                    for (CWHScalarField* slice : slices)
                        slice->SetValue(k, 0.0);
                    continue;
                }
                const int b = levelFile.bedLevelCounts[block];
                const double* levels = levelFile.levels.data() + block * static_cast<std::size_t>(L);
                ++block;
                bedLevels->SetValue(k, b > 0 ? b : 1);
                for (int l = 0; l < L; ++l)
                    zRange.Add(levels[l]);
                if (levels[L - 1] > levels[0]) {
                    for (int l = 0; l < L; ++l) {
                        g->m_levels[static_cast<std::size_t>(l)] = levels[l];
                        slices[static_cast<std::size_t>(l)]->SetValue(k, levels[l]);
                    }
                } else {
                    for (CWHScalarField* slice : slices)
                        slice->SetValue(k, levels[0]);
                }
            }
        }
        if (file.layout != 4)
            m_mesh->BuildElements();
        SetRanges(waterSurface, wsRange);
        SetRanges(bed, zbRange);
        SetRanges(roughness, roughRange);

        if (file.layout == 4) {
            BuildUnstructuredElements(*m_mesh, file.elements);
            std::vector<GeoMeshElement>().swap(file.elements);
        }
        progress.Close();
    }
    build.StepIt();

    if (threeD) {
        double hint = std::trunc((((xRange.maximum - xRange.minimum) + (yRange.maximum - yRange.minimum)) * 0.5 /
                                  ((zRange.maximum - zRange.minimum) + 1e-8)) / 100.0);
        g->m_verticalScaleHint = hint < 10.0 ? 1.0 : hint;
        BuildSliceMeshes(*this, *dataSet, L);
    }

    ReadCoastalStructureIndex();
    ReadBedTemperature();
    ReadInternalBankLine();

    const std::wstring bedPath = caseFolder + L"/" + stem + L".bed";
    if (FirstLineHoldsValue(bedPath))
        LoadBedFile(bedPath);
    // A bed file that could not be read leaves no bed fields; the case still gets them.
    if (!m_fieldSet->GetScalarField(display_name::kBedErodibility))
        CreateDefaultBedProperties(*this, !file.spans.anyInactive);

    ReadChemicalSamples(caseFolder + L"/" + stem + L".ch_bed", caseFolder + L"/" + stem + L".ch_ini");
    build.StepIt();

    g->m_extentZMin = zRange.minimum;
    g->m_extentZMax = zRange.maximum;
    g->m_originX = xRange.minimum;
    g->m_originY = yRange.minimum;
    g->m_originZ = zRange.minimum;
    const double dx = 0.05 * (xRange.maximum - xRange.minimum);
    const double dy = 0.05 * (yRange.maximum - yRange.minimum);
    g->m_extentXMax = g->m_windowXMax = xRange.maximum + dx;
    g->m_extentXMin = g->m_windowXMin = xRange.minimum - dx;
    g->m_extentYMax = g->m_windowYMax = yRange.maximum + dy;
    g->m_extentYMin = g->m_windowYMin = yRange.minimum - dy;

    RecreateNodeStringSets(*this, *dataSet, meshName);

    // The view hands coordinates relative to the origin to the graphics as single-precision
    // numbers; past this extent they overflow and nothing is drawn. Say so rather than show
    // an empty view without a word.
    constexpr double kDrawableExtent = 1e30;
    const auto span = [](const Range& r) { return r.maximum - r.minimum; };
    if (!(span(xRange) <= kDrawableExtent && span(yRange) <= kDrawableExtent && span(zRange) <= kDrawableExtent)) {
        const auto text = [](const Range& r) {
            return orva::Widen(orva::FormatDefault(r.minimum)) + L" to " + orva::Widen(orva::FormatDefault(r.maximum));
        };
        orva::ShowMessage(L"The mesh extends in x from " + text(xRange) + L", in y from " + text(yRange) +
                              L" and in z from " + text(zRange) + L": more than the view can draw (" +
                              orva::Widen(orva::FormatDefault(kDrawableExtent)) + L"), so the view stays empty.\n" + path,
                          kReadErrorCaption, orva::MessageIcon::Warning);
    }
}

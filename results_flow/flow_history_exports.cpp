// The text exports of the 2D flow history: one series ".mnt_k" per monitor point of the
// case, and every frame of the open history over the selected (or all) record nodes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/file_scan.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "datastore/structured_mesh.h"
#include "platform/atomic_file.h"
#include "platform/little_endian.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "results_flow/export_text_file.h"
#include "results_flow/history_window.h"

namespace {

// Shortens the decoding calls below. History frames are read as little-endian values from any byte
// position.
template <class T>
T Decode(const char* bytes)
{
    return orva::DecodeLittleEndian<T>(bytes);
}

// A frame is a 16-byte header followed by 48-byte records. The node number is a 32-bit integer at
// offset 4 of a record, and the floats used here lie at offsets 16 to 40.
constexpr std::size_t kRecordBytes = 48;
// Buffered series text above this goes to the series' temporary files.
constexpr std::size_t kSeriesChunk = 8 << 20;

bool HasMesh(const CFFOrva2d_eem& m)
{
    return m.m_mesh && m.m_ni > 0 && m.m_nj > 0 && m.m_mesh->GetNodeCount() == m.m_ni * m.m_nj;
}

// One series. Lines collect in `text`, move to `temporary` when FlushSeries runs, and reach
// `target` by a rename once all series are complete.
struct MonitorPoint {
    int i = 0, j = 0;  // 1-based, as the ".mon" file gives them
    std::string target, temporary;
    std::string text;
    bool started = false;  // the temporary file is made
};

// The ".mon" file: the point count, then I and J per point. Points are taken as they are
// read, so a count larger than the file's lines allocates nothing for the missing ones.
bool ReadMonitorPoints(const std::string& path, std::vector<MonitorPoint>& points)
{
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return false;
    orva::TokenScanner scan(text);
    long long count = 0;
    if (!file_scan::Int64(scan, count))
        return false;
    for (long long k = 0; k < count; ++k) {
        MonitorPoint p;
        // An incomplete or unreadable pair ends the list. The points before it are kept and the
        // function still succeeds.
        if (!file_scan::Int(scan, p.i) || !file_scan::Int(scan, p.j))
            break;
        points.push_back(std::move(p));
    }
    return true;
}

// Appends the buffered text of every series to its temporary file, one file open at a
// time; at the end every series has its file, an empty one where nothing matched.
bool FlushSeries(std::vector<MonitorPoint>& points, bool last)
{
    bool ok = true;
    for (MonitorPoint& p : points) {
        // A series with nothing buffered is left alone, except that the last flush creates the
        // file of a series that was not started, so that the later sync and rename find it.
        if (p.text.empty() && (p.started || !last))
            continue;
        // Reopened as every named file is: what took the temporary file's place is refused.
        std::FILE* file = orva::OpenRegularFileStream(p.temporary, p.started ? "ab" : "wb").release();
        // Set even when the open or the write goes wrong, because the caller's cleanup removes the
        // temporary files of started series.
        p.started = true;
        // `ok` stands last in the chain so that a failure in one series does not skip the write of
        // the next ones, while the overall result stays false.
        ok = file && std::fwrite(p.text.data(), 1, p.text.size(), file) == p.text.size() && ok;
        if (file)
            ok = std::fclose(file) == 0 && ok;
        // Swapping with an empty string gives the buffer's memory back, which clear() need not do.
        std::string().swap(p.text);
    }
    return ok;
}

// Appends one tab-separated line with eight decimals per value.
void Fixed(std::string& out, std::initializer_list<double> values)
{
    orva::NumberWriter line(out);
    bool first = true;
    for (double v : values) {
        if (!first)
            line.Char('\t');
        first = false;
        line.Fixed(v, 8);
    }
    line.Char('\n');
}

}

// Series names come from the project key, but the files lie in the history's folder, where the
// ".mon" file is looked for too. Data goes from frames to per-point buffers, then to ".part"
// files, then to the final names.
bool CFFOrva2d_eem::ExtractMonitorPoints(const std::wstring& historyPath)
{
    if (!HasMesh(*this) || !g_pGlobalData)
        return false;
    const std::string folder = orva::ParentFolder(orva::Narrow(historyPath));
    const std::string base = orva::FileNamePart(orva::Narrow(g_pGlobalData->m_projectKey));
    std::vector<MonitorPoint> points;
    if (!ReadMonitorPoints(orva::JoinPath(folder, base + ".mon"), points))
        return true;  // no monitor points, no series

    // The points of each node number, so a record finds its points at once.
    const int nodeCount = m_ni * m_nj;
    // Index of a counting sort: the points of node n stand in pointsOfNode from first[n] up to,
    // not including, first[n + 1]. Node numbers start at 1, so reading first[n + 1] for the last
    // node needs nodeCount + 2 entries. With points on nodes 5, 3 and 5, first[3] is 0, first[4]
    // and first[5] are 1, first[6] is 3, and pointsOfNode is 1, 0, 2.
    std::vector<int> first(static_cast<std::size_t>(nodeCount) + 2, 0);
    std::vector<int> pointsOfNode;
    {
        std::vector<int> number(points.size(), 0);
        for (std::size_t k = 0; k < points.size(); ++k) {
            MonitorPoint& p = points[k];
            p.target = orva::JoinPath(folder, base + ".mnt_" + std::to_string(k + 1));
            p.temporary = p.target + ".part";
            const long long n = (p.i - 1LL) + (p.j - 1LL) * m_ni + 1;
            if (p.i >= 1 && p.i <= m_ni && p.j >= 1 && p.j <= m_nj) {
                number[k] = static_cast<int>(n);
                ++first[static_cast<std::size_t>(n) + 1];
            }
        }
        // Running sums turn the counts, stored one place higher, into start positions.
        for (std::size_t n = 1; n < first.size(); ++n)
            first[n] += first[n - 1];
        pointsOfNode.resize(static_cast<std::size_t>(first.back()));
        // A working copy of the start positions, advanced as points are placed. Points that share
        // a node stay in file order.
        std::vector<int> next(first.begin(), first.end() - 1);
        for (std::size_t k = 0; k < points.size(); ++k)
            if (number[k] > 0)
                pointsOfNode[static_cast<std::size_t>(next[static_cast<std::size_t>(number[k])]++)] = static_cast<int>(k);
    }
    // Used for a failed flush, sync or rename. It removes the temporary files; series that were
    // already renamed stay under their final names.
    auto fail = [&]() {
        for (MonitorPoint& p : points)
            if (p.started)
                orva::RemoveFile(p.temporary);
        orva::ShowMessage(L"Fail to write the monitor point series in " + orva::Widen(folder) + L" !",
                          L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
        return false;
    };
    // The list of the whole mesh's record nodes sets the frame size and the record count. Which
    // node a record belongs to is taken from the record itself.
    const std::vector<int> records = history_window::WindowNodes(*m_mesh, m_ni, {0, 0, m_ni, m_nj, -1});
    CHistoryChannel history;
    // For 1000 record nodes a frame takes 16 + 48 * 1000 = 48016 bytes.
    const std::int64_t frameSize = 16 + static_cast<std::int64_t>(kRecordBytes * records.size());
    if (history.Open(historyPath, frameSize)) {
        std::vector<char> frame;
        std::size_t buffered = 0;
        CProgressBar progress(L"Extracting Monitor Points...", history.m_frameCount);
        // A frame that cannot be read ends the loop, and the lines gathered so far are still
        // written.
        for (int f = 1; f <= history.m_frameCount && history.ReadFrame(f, frame); ++f) {
            const double time = Decode<double>(frame.data());
            const char* record = frame.data() + 16;
            for (std::size_t r = 0; r < records.size(); ++r, record += kRecordBytes) {
                const std::int32_t n = Decode<std::int32_t>(record + 4);
                // The number comes from the file and indexes `first`, so a value outside 1 to
                // nodeCount must be dropped here.
                if (n < 1 || n > nodeCount)
                    continue;
                for (int at = first[static_cast<std::size_t>(n)]; at < first[static_cast<std::size_t>(n) + 1]; ++at) {
                    const std::size_t k = static_cast<std::size_t>(pointsOfNode[static_cast<std::size_t>(at)]);
                    MonitorPoint& p = points[k];
                    const std::size_t before = p.text.size();
                    // The two title lines go in with the first frame, ahead of the first value
                    // line.
                    if (f == 1)
                        p.text += std::to_string(k + 1) + '\t' + std::to_string(p.i) + '\t' + std::to_string(p.j) +
                                  '\t' + std::to_string(n) + "\nTIME,  SUF,  BED,  UEL,  VEL,  ED,  RXA,  RYA\n";
                    auto value = [&](int offset) { return double(Decode<float>(record + offset)); };
                    // The order follows the title line and not the record layout: surface and bed
                    // come before the velocities although they lie behind them in the record.
                    Fixed(p.text, {time, value(28), value(32), value(16), value(20), value(24), value(36), value(40)});
                    buffered += p.text.size() - before;
                }
            }
            // Tested after a whole frame, so the buffers can pass the limit by one frame's lines.
            // This keeps memory bounded however long the history is.
            if (buffered >= kSeriesChunk) {
                if (!FlushSeries(points, false))
                    return fail();
                buffered = 0;
            }
            progress.StepIt();
        }
    }
    if (!FlushSeries(points, true))
        return fail();
    // Every series is on the disk before any of them replaces an older one.
    for (MonitorPoint& p : points)
        if (!orva::SyncToDisk(p.temporary))
            return fail();
    for (MonitorPoint& p : points)
        if (!orva::RenameDurably(p.temporary, p.target))
            return fail();
    return true;
}

bool CFFOrva2d_eem::ExportFlowHistory(const std::wstring& path)
{
    CHistoryChannel& flow = History(kFlowHistory);
    if (flow.m_frameCount == 0 || !HasMesh(*this))
        return false;
    const std::vector<int> nodes = history_window::WindowNodes(*m_mesh, m_ni, m_historyWindow);
    // A longer frame is accepted, since a sub-domain frame can carry a block of reals behind its
    // records. A shorter one would make the record loop read past the buffer.
    if (16 + static_cast<std::int64_t>(kRecordBytes * nodes.size()) > flow.m_frameSize)
        return false;  // the mesh changed under the open history
    std::vector<char> marked;
    long long selected = 0;
    bool selection = false;
    {
        std::string text;
        if (orva::ReadWholeFile(orva::Narrow(CaseSideFilePath(*this, L".sel")), text)) {
            orva::TokenScanner scan(text);
            // A number takes at least one character, so a count above the text's size cannot be
            // real, and the ".sel" file is then ignored and all record nodes are exported.
            selection = file_scan::Int64(scan, selected) && selected >= 0 &&
                        selected <= static_cast<long long>(text.size());
            if (selection) {
                marked.assign(static_cast<std::size_t>(m_ni) * static_cast<std::size_t>(m_nj), 0);
                long long n = 0;
                // The ".sel" file holds 0-based node indices, while the export writes 1-based
                // numbers. Indices outside the mesh are ignored.
                for (long long k = 0; k < selected && file_scan::Int64(scan, n); ++k)
                    if (n >= 0 && n < static_cast<long long>(marked.size()))
                        marked[static_cast<std::size_t>(n)] = 1;
            }
        }
    }
    CExportTextFile file;
    if (!file.Open(path))
        return false;
    std::string& out = file.Text();
    orva::AppendInt(out, flow.m_frameCount);
    out += '\n';
    // Smallest depth written. With 0.04, a surface of 1.00 over a bed of 0.99 is exported with
    // depth 0.04 and not 0.01.
    const double critical = g_pGlobalData ? g_pGlobalData->m_minDepth : 0.04;
    const CWHMeshNode* mesh = m_mesh->GetNodes();
    CProgressBar progress(L"Exporting History File...", flow.m_frameCount);
    for (int f = 1; f <= flow.m_frameCount; ++f) {
        if (!flow.ReadFrame(f, m_frameBuffer))
            break;
        const char* frame = m_frameBuffer.data();
        m_flowHeaderValue = Decode<double>(frame + 8);
        orva::AppendScientific(out, Decode<double>(frame), 8);
        out += '\t';
        orva::AppendInt(out, selection ? selected : static_cast<long long>(nodes.size()));
        out += '\n';
        const char* records = frame + 16;
        // Record w is found from its index and not by a running pointer, so the callback depends
        // on nothing but its own range and the shared read-only data.
        file.FormatInOrder(nodes.size(), [&](std::size_t begin, std::size_t end, std::string& text) {
            orva::NumberWriter line(text);
            for (std::size_t w = begin; w < end; ++w) {
                const int k = nodes[w];
                if (selection && !marked[static_cast<std::size_t>(k)])
                    continue;
                const char* record = records + kRecordBytes * w;
                const double surface = Decode<float>(record + 28), bed = Decode<float>(record + 32);
                line.Int(k + 1);
                for (double v : {mesh[k].m_x, mesh[k].m_y, surface, std::max(critical, surface - bed),
                                 double(Decode<float>(record + 16)), double(Decode<float>(record + 20))}) {
                    line.Char('\t');
                    line.Scientific(v, 8);
                }
                line.Char('\n');
            }
        });
        progress.StepIt();
    }
    return file.Commit();
}

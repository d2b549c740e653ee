/*
 * Builds the contents of mesh result and input files in memory, as text or as binary frames, and
 * reads some of the texts back into numbers. Values come from caller-supplied functions called per
 * node; frames count from 1, and the result texts ask for frame 1. Writers and readers depend on
 * one shared order: rows j outside, columns i inside, skipping nodes that are not records. The
 * FrameSize methods repeat by arithmetic what the matching Frame methods append, so a change to a
 * record has to be made in both, and in the text reader if there is one. WriteFrames and
 * WriteSparseFrames put finished frames on disk.
 */
#include "tests/support/result_files.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace orva::test::results {

namespace {

// Appends the bytes of a 4- or 8-byte value in little-endian order whatever the machine. The
// memcpy avoids reading the value through a pointer of another type.
template <class T>
void AppendRaw(std::string& out, T value)
{
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // A big-endian machine holds the highest byte first, so the bytes are swapped end for end;
    // half the size is enough, as each swap settles two of them.
    if (std::endian::native == std::endian::big)
        for (std::size_t k = 0; k < sizeof(T) / 2; ++k)
            std::swap(bytes[k], bytes[sizeof(T) - 1 - k]);
    out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

// Exact in both directions: 9 significant digits give back every float, 17 every double.
void AppendText(std::string& out, double value, int digits)
{
    // Seventeen digits with sign, point and a three-digit exponent take 24 characters, so 40
    // leaves room for the terminator at both digit counts used here.
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    out += text;
}

// Owns a binary output file for the length of a scope. Opening truncates an existing file, and a
// failed open throws, so a constructed object has a usable handle.
struct File {
    explicit File(const std::string& path) : file(std::fopen(path.c_str(), "wb"))
    {
        if (!file)
            throw std::runtime_error("cannot write " + path);
    }
    ~File()
    {
        if (file)
            std::fclose(file);
    }
    // Writes at an absolute offset, so calls may come in any order. Seeking past the end and
    // writing there leaves a gap that reads as zero bytes. An empty string writes nothing and
    // succeeds.
    void At(std::int64_t offset, const std::string& bytes)
    {
        if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0 ||
            std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            throw std::runtime_error("cannot write a frame");
    }
    // Sets the file length, cutting or extending it. The flush has to come first: ftruncate works
    // on the descriptor and knows nothing of bytes still held in the stdio buffer, which would
    // otherwise land after the resize.
    void Truncate(std::int64_t size)
    {
        if (std::fflush(file) != 0 || ftruncate(fileno(file), static_cast<off_t>(size)) != 0)
            throw std::runtime_error("cannot size the file");
    }
    std::FILE* file;
};

}

// These three fix the width of what is written by their parameter type, where a direct AppendRaw
// call would take it from the argument.
void AppendInt32(std::string& out, std::int32_t value) { AppendRaw(out, value); }
void AppendFloat(std::string& out, float value) { AppendRaw(out, value); }
void AppendDouble(std::string& out, double value) { AppendRaw(out, value); }

NodeTypes NodeTypes::Uniform(int ni, int nj, int type)
{
    NodeTypes nodes;
    nodes.ni = ni;
    nodes.nj = nj;
    // Each factor is widened before the multiplication, so a large mesh does not overflow int.
    nodes.types.assign(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj), type);
    return nodes;
}

// Counts through the window that spans the mesh, so whole-mesh and windowed sizes rest on the same
// loop.
int NodeTypes::RecordCount() const
{
    return Window::Whole(*this).RecordCount(*this);
}

// The window is half open: firstI and firstJ are inside, endI and endJ are not. An empty window
// gives 0.
int Window::RecordCount(const NodeTypes& nodes) const
{
    int count = 0;
    for (int j = firstJ; j < endJ; ++j)
        for (int i = firstI; i < endI; ++i)
            count += nodes.IsRecord(i, j) ? 1 : 0;
    return count;
}

// Node numbers count from 1 along the rows. With ni = 5, node i = 2, j = 1 gets n = 2 + 5 + 1 = 8
// and the integers 8, 8, 2, 3: the row comes before the column.
FlowInts DefaultFlowInts(const NodeTypes& nodes, int i, int j)
{
    const std::int32_t n = i + j * nodes.ni + 1;
    return {n, n, j + 1, i + 1};
}

// The header is two doubles, 16 bytes. A record is four integers and eight floats, 48 bytes, and
// each block value after the records is a double. Widening the count first keeps the product in 64
// bits.
std::int64_t FlowHistory::FrameSize() const
{
    return 16 + 48 * std::int64_t(window.RecordCount(nodes)) + 8 * window.BlockValues();
}

// Appends the header, the records inside the window and then the block values. FrameSize only
// reserves memory here; nothing compares it with the final length.
std::string FlowHistory::Frame(int frame) const
{
    std::string out;
    out.reserve(static_cast<std::size_t>(FrameSize()));
    const FrameHeader h = header(frame);
    AppendDouble(out, h.time);
    AppendDouble(out, h.second);
    for (int j = window.firstJ; j < window.endJ; ++j)
        for (int i = window.firstI; i < window.endI; ++i) {
            if (!nodes.IsRecord(i, j))
                continue;
            // The default integers use the ni of the whole mesh, so a node keeps its mesh number
            // even when the window starts further in.
            const FlowInts n = ints ? ints(frame, i, j) : DefaultFlowInts(nodes, i, j);
            for (std::int32_t v : {n.first, n.node, n.third, n.fourth})
                AppendInt32(out, v);
            const FlowValues v = values ? values(frame, i, j) : FlowValues{};
            for (float f : {v.u, v.v, v.third, v.surface, v.bed, v.xShear, v.yShear, v.eighth})
                AppendFloat(out, f);
        }
    // Each block slot gets its own negative number, -1 for k = 0, -2 for k = 1 and so on, so the
    // slots can be told apart when read.
    for (std::int64_t k = 0; k < window.BlockValues(); ++k)
        AppendDouble(out, -1.0 - double(k));
    return out;
}

// Gives each record node three lines: four integers, three values, five values. Tabs stand between
// the values and not after the last. ReadFlowResultText expects these same twelve numbers in this
// order.
std::string FlowResultText(const NodeTypes& nodes, const FlowResultHeader& header, const FlowValueFn& values,
                           const std::string& lineEnd)
{
    std::string out;
    AppendText(out, header.time, 17);
    out += '\t';
    AppendText(out, header.second, 17);
    out += '\t' + std::to_string(header.count) + lineEnd;
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i) {
            if (!nodes.IsRecord(i, j))
                continue;
            const FlowInts n = DefaultFlowInts(nodes, i, j);
            out += std::to_string(n.first) + '\t' + std::to_string(n.node) + '\t' + std::to_string(n.third) + '\t' +
                   std::to_string(n.fourth) + lineEnd;
            // Without a value function the node gets a default-constructed FlowValues, so the
            // record keeps its full length.
            const FlowValues v = values ? values(1, i, j) : FlowValues{};
            const float line1[] = {v.u, v.v, v.third};
            const float line2[] = {v.surface, v.bed, v.xShear, v.yShear, v.eighth};
            for (std::size_t k = 0; k < 3; ++k) {
                if (k)
                    out += '\t';
                AppendText(out, line1[k], 9);
            }
            out += lineEnd;
            for (std::size_t k = 0; k < 5; ++k) {
                if (k)
                    out += '\t';
                AppendText(out, line2[k], 9);
            }
            out += lineEnd;
        }
    return out;
}

namespace {

// Lets callers supply short lists: an entry past the end counts as 0. A negative index becomes a
// huge unsigned number in the cast and gives 0 too.
double At(const std::vector<double>& values, int c)
{
    return static_cast<std::size_t>(c) < values.size() ? values[static_cast<std::size_t>(c)] : 0.0;
}

// One sediment record: its integers, its leading values and its C class values, as text
// (integers and leading values on a line, the class values each followed by a TAB on the
// next) or as binary (4-byte integers and reals).
struct SedimentRecordWriter {
    // The writer holds references to the output and the line end, so both must outlive it.
    std::string& out;
    bool binary;
    const std::string& lineEnd;
    // Both forms take the same arguments in the same order, so a record is described once for text
    // and binary. `value` is called with class indices from 0 to classes - 1.
    void Record(std::initializer_list<std::int32_t> ints, std::initializer_list<double> firsts, int classes,
                const std::function<double(int)>& value)
    {
        if (binary) {
            for (std::int32_t v : ints)
                AppendInt32(out, v);
            for (double first : firsts)
                AppendFloat(out, static_cast<float>(first));
            for (int c = 0; c < classes; ++c)
                AppendFloat(out, static_cast<float>(value(c)));
            return;
        }
        for (std::int32_t v : ints)
            out += std::to_string(v) + '\t';
        bool firstValue = true;
        for (double first : firsts) {
            if (!firstValue)
                out += '\t';
            firstValue = false;
            // Narrowing to float before printing gives the text the same value that the binary
            // form stores; 0.1 comes out as 0.100000001.
            AppendText(out, static_cast<float>(first), 9);
        }
        out += lineEnd;
        for (int c = 0; c < classes; ++c) {
            AppendText(out, static_cast<float>(value(c)), 9);
            out += '\t';
        }
        // Written even when there are no classes, so a text record keeps its two lines.
        out += lineEnd;
    }
};

// Goes over the nodes three times, because the records are grouped by kind: all composition layers
// first, then all bed records, then all transport records. ReadSedimentResultText repeats these
// passes, so their order must change in both places together.
void SedimentBody(const Sediment& s, const Window& w, int frame, bool binary, const std::string& lineEnd,
                  std::string& out)
{
    SedimentRecordWriter writer{out, binary, lineEnd};
    const int C = s.classes;
    auto number = [&](int i, int j) { return s.nodeNumber ? s.nodeNumber(i, j) : i + j * s.nodes.ni + 1; };
    // The value function is called again in every pass, so it should give the same answer for the
    // same frame and node; otherwise the three groups describe different states.
    auto forNodes = [&](const std::function<void(int, int, const SedimentValues&)>& body) {
        for (int j = w.firstJ; j < w.endJ; ++j)
            for (int i = w.firstI; i < w.endI; ++i)
                if (s.nodes.IsRecord(i, j))
                    body(i, j, s.values ? s.values(frame, i, j) : SedimentValues{});
    };
    forNodes([&](int i, int j, const SedimentValues& v) {
        for (int k = 1; k <= s.layers; ++k) {
            // Layer 1 has its own list, so layer 2 maps to otherLayers[0] and layer 3 to
            // otherLayers[1]. For k = 1 the cast wraps to a huge number, which does no harm
            // because that case is decided before `other` is used.
            const std::size_t other = static_cast<std::size_t>(k - 2);
            // Thickness comes from the per-layer list as far as it reaches, then from the common
            // `thickness`. Composition works likewise: a layer without a list of its own gets
            // `otherLayer` for every class.
            writer.Record({number(i, j), j + 1, i + 1, k},
                          {k - 1 < static_cast<int>(v.layerThickness.size()) ? At(v.layerThickness, k - 1) : v.thickness},
                          C, [&](int c) {
                              return k == 1                          ? At(v.composition, c)
                                     : other < v.otherLayers.size() ? At(v.otherLayers[other], c)
                                                                    : v.otherLayer;
                          });
        }
    });
    forNodes([&](int i, int j, const SedimentValues& v) {
        writer.Record({number(i, j), j + 1, i + 1}, {v.d50, v.bedChange}, C,
                      [&](int c) { return At(v.fractionalChanges, c); });
    });
    forNodes([&](int i, int j, const SedimentValues& v) {
        const std::int32_t n = number(i, j);
        // An empty list fills the whole record with secondRecord. Otherwise entry 0 is the leading
        // value and class c takes entry c + 1, so three classes use four entries; missing ones are
        // written as 0.
        auto second = [&](const std::vector<double>& values) {
            writer.Record({n, j + 1, i + 1}, {values.empty() ? v.secondRecord : At(values, 0)}, C,
                          [&](int c) { return values.empty() ? v.secondRecord : At(values, c + 1); });
        };
        // A node's bed load pair comes before its suspended load pair, and both are finished
        // before the next node starts.
        if (HasBedLoadPair(s.mode)) {
            writer.Record({n, j + 1, i + 1}, {v.bedLoad}, C, [&](int c) { return At(v.bedLoadFractions, c); });
            second(v.bedLoadSecond);
        }
        if (HasSuspendedLoadPair(s.mode)) {
            writer.Record({n, j + 1, i + 1}, {v.suspended}, C, [&](int c) { return At(v.suspendedFractions, c); });
            second(v.suspendedSecond);
        }
    });
}

}

// Writes a header, then a block per record node with a line for each layer, and last a second list
// with one line per record node. Nodes are given as row, then column, both from 1. Fractions
// missing from the list become 0.
std::string BedFileText(const NodeTypes& nodes, int classes, int layers, const std::vector<double>& fractions)
{
    std::string out = std::to_string(classes) + "\t" + std::to_string(layers) + "\n0.05\n1\n1\t0.4\t";
    // At least one fraction is written, even when the class count is 0.
    for (int c = 0; c < std::max(classes, 1); ++c) {
        AppendText(out, At(fractions, c), 17);
        out += '\t';
    }
    out += '\n';
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i) {
            if (!nodes.IsRecord(i, j))
                continue;
            out += std::to_string(j + 1) + "\t" + std::to_string(i + 1) + "\t1\t-1\t1\n";
            for (int l = 1; l <= layers; ++l)
                out += std::to_string(l) + "\t0.1\t1\n";
        }
    // The second list needs a loop of its own, since it starts only after the layer lines of the
    // last node.
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i)
            if (nodes.IsRecord(i, j))
                out += std::to_string(j + 1) + "\t" + std::to_string(i + 1) + "\t0\n";
    return out;
}

// Modes 1 and 4 have the bed load pair alone, modes 2, 5 and 6 the suspended load pair alone, and
// other values have both. No mode is without a pair. The writer, FrameSize and the reader share
// these two tests, which keeps their record counts equal.
bool HasBedLoadPair(int mode) { return mode != 2 && mode != 5 && mode != 6; }
bool HasSuspendedLoadPair(int mode) { return mode != 1 && mode != 4; }

// The header holds five numbers over three lines: time, mode, then minimum thickness, layers and
// classes. ReadSedimentResultText picks mode, layers and classes out by these positions.
std::string Sediment::ResultText(const std::string& lineEnd) const
{
    std::string out;
    AppendText(out, time(1), 17);
    out += lineEnd + std::to_string(mode) + lineEnd;
    AppendText(out, minThickness, 17);
    out += '\t' + std::to_string(layers) + '\t' + std::to_string(classes) + lineEnd;
    // The text covers the whole mesh, whereas Frame keeps to the object's window.
    SedimentBody(*this, Window::Whole(nodes), 1, false, lineEnd, out);
    return out;
}

// The header takes 8 + 4 * 4 = 24 bytes. Per node, a composition or bed record takes 20 + 4C bytes
// and a transport record 16 + 4C, two to a pair. With C = 2, three layers and both pairs that is 3
// * 28 + 28 + 4 * 24 = 208.
std::int64_t Sediment::FrameSize() const
{
    const std::int64_t C = classes;
    const int pairs = (HasBedLoadPair(mode) ? 1 : 0) + (HasSuspendedLoadPair(mode) ? 1 : 0);
    return 24 + std::int64_t(window.RecordCount(nodes)) * (layers * (20 + 4 * C) + (20 + 4 * C) + pairs * 2 * (16 + 4 * C));
}

std::string Sediment::Frame(int frame) const
{
    std::string out;
    out.reserve(static_cast<std::size_t>(FrameSize()));
    AppendDouble(out, time(frame));
    AppendInt32(out, mode);
    AppendFloat(out, static_cast<float>(minThickness));
    AppendInt32(out, layers);
    AppendInt32(out, classes);
    // The line end passed here has no effect, since binary records return before using it.
    SedimentBody(*this, window, frame, true, "\n", out);
    return out;
}

// Unlike FlowResultText, each value is followed by a tab, the last on a line included, and
// indexLineTail is added after the four integers.
std::string ComponentResults::ResultText(const std::string& lineEnd) const
{
    std::string out;
    const FrameHeader h = header(1);
    AppendText(out, h.time, 17);
    out += '\t';
    AppendText(out, h.second, 17);
    out += "\t0" + lineEnd;
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i) {
            if (!nodes.IsRecord(i, j))
                continue;
            const FlowInts n = DefaultFlowInts(nodes, i, j);
            out += std::to_string(n.first) + '\t' + std::to_string(n.node) + '\t' + std::to_string(n.third) + '\t' +
                   std::to_string(n.fourth) + indexLineTail + lineEnd;
            const ComponentValues v = values ? values(1, i, j) : ComponentValues{};
            for (float f : {v.x, v.y, v.third}) {
                AppendText(out, f, 9);
                out += '\t';
            }
            out += lineEnd;
            for (float f : v.rest) {
                AppendText(out, f, 9);
                out += '\t';
            }
            out += lineEnd;
        }
    return out;
}

// Per node, 16 bytes of integers leave 32 for floats: three named values and five in `rest`. A
// different length of `rest` would need another number here.
std::int64_t ComponentResults::FrameSize() const
{
    return 16 + 48 * std::int64_t(nodes.RecordCount());
}

// A frame of the whole mesh: the header, then per record node in row order what `record`
// appends.
template <class Record>
std::string WholeMeshFrame(const NodeTypes& nodes, const FrameHeader& h, std::int64_t size, Record record)
{
    std::string out;
    // The size is only a reservation; the frame's true length comes from what `record` appends.
    out.reserve(static_cast<std::size_t>(size));
    AppendDouble(out, h.time);
    AppendDouble(out, h.second);
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i)
            if (nodes.IsRecord(i, j))
                record(out, i, j);
    return out;
}

// The order first, node, third, fourth is the file order, and FlowHistory::Frame writes its
// integers the same way.
void AppendInts(std::string& out, const FlowInts& n)
{
    for (std::int32_t v : {n.first, n.node, n.third, n.fourth})
        AppendInt32(out, v);
}

std::string ComponentResults::Frame(int frame) const
{
    return WholeMeshFrame(nodes, header(frame), FrameSize(), [&](std::string& out, int i, int j) {
        AppendInts(out, DefaultFlowInts(nodes, i, j));
        const ComponentValues v = values ? values(frame, i, j) : ComponentValues{};
        for (float f : {v.x, v.y, v.third})
            AppendFloat(out, f);
        for (float f : v.rest)
            AppendFloat(out, f);
    });
}

// A record is the 48 bytes of a flow record plus two floats for the node's position, hence 56.
std::int64_t BankHistory::FrameSize() const
{
    return 16 + 56 * std::int64_t(nodes.RecordCount());
}

std::string BankHistory::Frame(int frame) const
{
    return WholeMeshFrame(nodes, header(frame), FrameSize(), [&](std::string& out, int i, int j) {
        AppendInts(out, ints ? ints(frame, i, j) : DefaultFlowInts(nodes, i, j));
        const FlowValues v = values ? values(frame, i, j) : FlowValues{};
        for (float f : {v.u, v.v, v.third, v.surface, v.bed, v.xShear, v.yShear, v.eighth})
            AppendFloat(out, f);
        // Without a position function a node sits at its own indices, so node (2, 1) is written as
        // 2, 1.
        const std::pair<float, float> xy = moved ? moved(frame, i, j) : std::pair<float, float>{float(i), float(j)};
        AppendFloat(out, xy.first);
        AppendFloat(out, xy.second);
    });
}

// Writes one block after another, each with nj lines of ni values. Every node is written, since
// this layout takes no node types and skips nothing.
std::string CoastMaximaText(int ni, int nj, int waveFlag, int bedChangeFlag, double time,
                            const std::function<double(int block, int i, int j)>& value, int blocks)
{
    std::string out = std::to_string(waveFlag) + ' ' + std::to_string(bedChangeFlag) + ' ';
    AppendText(out, time, 17);
    out += '\n';
    // Block numbers keep their meaning when a group is absent. With waveFlag 0 and bedChangeFlag 1
    // the list is 1 to 5, 9, 10, and `value` is asked for block 9 right after block 5.
    std::vector<int> present = {1, 2, 3, 4, 5};
    if (waveFlag)
        present.insert(present.end(), {6, 7, 8});
    if (bedChangeFlag)
        present.insert(present.end(), {9, 10});
    // Cuts the file short while its flags still announce the full set; blocks = 6 in the example
    // above leaves 1 to 5 and 9. A negative count, or one at least as large as the list, changes
    // nothing.
    if (blocks >= 0 && static_cast<std::size_t>(blocks) < present.size())
        present.resize(static_cast<std::size_t>(blocks));
    for (int b : present)
        for (int j = 0; j < nj; ++j) {
            for (int i = 0; i < ni; ++i) {
                AppendText(out, value ? value(b, i, j) : 0.0, 17);
                out += ' ';
            }
            out += '\n';
        }
    return out;
}

// The indices go out as given, with no shift to counting from 1, so the caller chooses the base.
// The count on the first line comes from the list itself.
std::string MonitorPointsText(const std::vector<std::pair<int, int>>& points)
{
    std::string out = std::to_string(points.size()) + "\n";
    for (const auto& [i, j] : points)
        out += std::to_string(i) + "\t" + std::to_string(j) + "\n";
    return out;
}

std::string SelectionText(const std::vector<int>& nodes)
{
    std::string out = std::to_string(nodes.size()) + "\n";
    for (int n : nodes)
        out += std::to_string(n) + "\n";
    return out;
}

// Corners are written as i1, j1, i2, j2 without sorting or shifting, so a region with its ends
// swapped stays swapped in the file.
std::string SubdomainText(const std::vector<Region>& regions)
{
    std::string out = std::to_string(regions.size()) + "\n";
    for (const Region& r : regions)
        out += std::to_string(r.i1) + " " + std::to_string(r.j1) + " " + std::to_string(r.i2) + " " +
               std::to_string(r.j2) + "\n";
    return out;
}

namespace {

// Calls fn with i, j and the node number counted from 0; callers add 1 where the file counts from
// 1.
template <class Fn>
void ForEachRecord(const NodeTypes& nodes, Fn fn)
{
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i)
            if (nodes.IsRecord(i, j))
                fn(i, j, i + j * nodes.ni);
}

void AppendValues(std::string& out, std::initializer_list<double> values, int digits)
{
    bool first = true;
    for (double v : values) {
        if (!first)
            out += '\t';
        first = false;
        AppendText(out, v, digits);
    }
    out += '\n';
}

}

// Per node there are 16 bytes of integers, five floats a level, or six with pressure, and a
// trailer of five floats. Three levels with pressure give 16 + 72 + 20 = 108 bytes, after 8 bytes
// of time for the frame.
std::int64_t Flow3DHistory::FrameSize() const
{
    return 8 + std::int64_t(nodes.RecordCount()) * (16 + (pressure ? 24 : 20) * std::int64_t(levels) + 20);
}

std::string Flow3DHistory::Frame(int frame) const
{
    std::string out;
    out.reserve(static_cast<std::size_t>(FrameSize()));
    AppendDouble(out, time(frame));
    ForEachRecord(nodes, [&](int i, int j, int n) {
        // Here the row j + 1 comes before the column i + 1; the text form in Flow3DResultText has
        // them the other way round.
        for (std::int32_t v : {n + 1, n + 1, j + 1, i + 1})
            AppendInt32(out, v);
        for (int k = 0; k < levels; ++k) {
            const Level3D l = level ? level(frame, i, j, k) : Level3D{};
            for (float f : {l.z, l.u, l.v, l.w, l.eddy})
                AppendFloat(out, f);
            if (pressure)
                AppendFloat(out, l.pressure);
        }
        const Trailer3D t = trailer ? trailer(frame, i, j) : Trailer3D{};
        for (float f : {t.surface, t.bed, t.xShear, t.yShear, t.zShear})
            AppendFloat(out, f);
    });
    return out;
}

// Levels carry no height in this text; LevelFileText writes the `z` of each level instead. The
// pressure flag in the header also decides whether level lines have a fifth value, so the two
// agree.
std::string Flow3DResultText(const NodeTypes& nodes, int levels, const Flow3DResultHeader& header,
                             const Level3DFn& level, const Trailer3DFn& trailer)
{
    std::string out;
    AppendText(out, header.time, 17);
    out += '\t';
    AppendText(out, header.second, 17);
    out += '\t' + std::to_string(header.first) + '\t' + std::to_string(header.secondInt) + '\t' +
           std::to_string(header.pressure) + '\n';
    ForEachRecord(nodes, [&](int i, int j, int n) {
        out += std::to_string(n + 1) + '\t' + std::to_string(i + 1) + '\t' + std::to_string(j + 1) + '\n';
        for (int k = 0; k < levels; ++k) {
            const Level3D l = level ? level(1, i, j, k) : Level3D{};
            if (header.pressure)
                AppendValues(out, {l.u, l.v, l.w, l.eddy, l.pressure}, 9);
            else
                AppendValues(out, {l.u, l.v, l.w, l.eddy}, 9);
        }
        const Trailer3D t = trailer ? trailer(1, i, j) : Trailer3D{};
        AppendValues(out, {t.surface, t.bed, t.xShear, t.yShear, t.zShear}, 9);
    });
    return out;
}

// Writes a line for each node, then the height of each level. A negative `records` means all
// nodes; a smaller number than the mesh has gives a file that stops early.
std::string LevelFileText(const NodeTypes& nodes, int levels, const Level3DFn& level, int records)
{
    std::string out;
    int written = 0;
    ForEachRecord(nodes, [&](int i, int j, int n) {
        // The return leaves only the callback, so the loop still visits the remaining nodes but
        // writes nothing for them.
        if (records >= 0 && written >= records)
            return;
        ++written;
        out += std::to_string(n + 1) + "\t1\t0\t1\t0\n";
        for (int k = 0; k < levels; ++k) {
            // Without a level function the heights are the level indices 0, 1, 2 and so on, which
            // rise from level to level.
            AppendText(out, level ? level(1, i, j, k).z : float(k), 9);
            out += '\n';
        }
    });
    return out;
}

// Levels are numbered from 1 in the file, while the level function is asked with k from 0.
std::string PressureFileText(const NodeTypes& nodes, int levels, double time, const Level3DFn& level)
{
    std::string out;
    AppendText(out, time, 17);
    out += '\n';
    ForEachRecord(nodes, [&](int i, int j, int n) {
        out += std::to_string(n + 1) + '\n';
        for (int k = 0; k < levels; ++k) {
            out += std::to_string(k + 1) + '\t';
            AppendText(out, level ? level(1, i, j, k).pressure : 0.0f, 9);
            out += '\n';
        }
    });
    return out;
}

// A Concentration record has one integer, the other layouts three, followed by a float per level.
// With ten levels that is 44 bytes against 52.
std::int64_t LayerHistory::FrameSize() const
{
    const std::int64_t records = nodes.RecordCount();
    if (layout == LayerLayout::Concentration)
        return 8 + records * (4 + 4 * std::int64_t(levels));
    return 8 + std::int64_t(classes) * records * (12 + 4 * std::int64_t(levels));
}

std::string LayerHistory::Frame(int frame) const
{
    std::string out;
    out.reserve(static_cast<std::size_t>(FrameSize()));
    AppendDouble(out, time(frame));
    // Only the suspended load layout repeats the node list per class. The class is the outer loop,
    // so all nodes of class 0 come before the first node of class 1.
    const int classCount = layout == LayerLayout::SuspendedLoad ? classes : 1;
    for (int c = 0; c < classCount; ++c)
        ForEachRecord(nodes, [&](int i, int j, int n) {
            AppendInt32(out, n + 1);
            if (layout != LayerLayout::Concentration) {
                AppendInt32(out, i + 1);
                AppendInt32(out, j + 1);
            }
            for (int k = 0; k < levels; ++k)
                AppendFloat(out, value ? value(frame, c, i, j, k) : 0.0f);
        });
    return out;
}

// A negative fileLevels stands for the object's own level count. Another number is used for both
// the header and the loop, so the value function may be asked for levels beyond `levels`.
std::string LayerHistory::ResultText(int fileLevels) const
{
    std::string out;
    AppendText(out, time(1), 17);
    const int written = fileLevels < 0 ? levels : fileLevels;
    if (layout == LayerLayout::Concentration)
        out += "\t0\t" + std::to_string(written) + "\t0";
    out += '\n';
    const int classCount = layout == LayerLayout::SuspendedLoad ? classes : 1;
    for (int c = 0; c < classCount; ++c)
        ForEachRecord(nodes, [&](int i, int j, int n) {
            // Concentration text has no node lines, so its values are matched to nodes by order
            // alone.
            if (layout != LayerLayout::Concentration)
                out += std::to_string(n + 1) + '\t' + std::to_string(i + 1) + '\t' + std::to_string(j + 1) + '\n';
            for (int k = 0; k < written; ++k) {
                AppendText(out, value ? value(1, c, i, j, k) : 0.0f, 9);
                out += '\n';
            }
        });
    return out;
}

// Adds up the offset from the real length of each frame, so frames may differ in size, as Chemical
// and Cohesive frames can. The tail follows the last frame directly.
void WriteFrames(const std::string& path, int count, const FrameFn& frame, const std::string& tail)
{
    File file(path);
    std::int64_t offset = 0;
    for (int f = 1; f <= count; ++f) {
        const std::string bytes = frame(f);
        file.At(offset, bytes);
        offset += static_cast<std::int64_t>(bytes.size());
    }
    file.At(offset, tail);
}

// Writes only the listed frames, each at its place in a file of `count` equal frames. The list may
// be in any order, and a repeated number overwrites the earlier copy.
void WriteSparseFrames(const std::string& path, std::int64_t frameSize, int count, const std::vector<int>& frames,
                       const FrameFn& frame, const std::string& tail)
{
    File file(path);
    for (int f : frames) {
        const std::string bytes = frame(f);
        // Positions are computed from frameSize alone, so a longer frame would run into its
        // neighbour and a shorter one would leave a hole. For frameSize 100, frame 3 starts at
        // byte 200.
        if (static_cast<std::int64_t>(bytes.size()) != frameSize)
            throw std::runtime_error("a frame of another size");
        file.At((f - 1) * frameSize, bytes);
    }
    // Gives the file its full length even when the last frames are not listed; the gaps read as
    // zeros. It must come before the tail, which lies beyond this length and would be cut off.
    file.Truncate(count * frameSize);
    if (!tail.empty())
        file.At(count * frameSize, tail);
}

// ---- Water quality ----

std::string WaterQuality::ResultText(const std::string& lineEnd) const
{
    std::string out;
    AppendText(out, time(1), 17);
    out += lineEnd;
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i) {
            if (!nodes.IsRecord(i, j))
                continue;
            // The text has all eight components, numbered from 1, whereas Frame writes just those
            // in `numbers`. `values` is called without a test, so it must be set.
            for (int c = 1; c <= 8; ++c) {
                AppendText(out, values(1, i, j, c), 17);
                out += '\t';
            }
            out += lineEnd;
        }
    return out;
}

// After the time come the component numbers and then one float per number and node. Three numbers
// and ten nodes give 8 + 12 + 120 = 140 bytes.
std::int64_t WaterQuality::FrameSize() const
{
    const std::int64_t n = static_cast<std::int64_t>(numbers.size());
    return 8 + 4 * n + 4 * n * nodes.RecordCount();
}

std::string WaterQuality::Frame(int frame) const
{
    std::string out;
    AppendDouble(out, time(frame));
    // The list of numbers heads every frame and fixes both the choice and the order of the floats
    // in each node's record.
    for (std::int32_t c : numbers)
        AppendInt32(out, c);
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i)
            if (nodes.IsRecord(i, j))
                for (std::int32_t c : numbers)
                    AppendFloat(out, static_cast<float>(values(frame, i, j, c)));
    return out;
}

// ---- Chemical ----

namespace {

// The value -2 asks for the real number of layers. Any other is written as it stands, so a file
// can declare a count that differs from the layers that follow.
std::int32_t DeclaredLayers(const ChemicalNode& v)
{
    return v.declaredLayers == -2 ? static_cast<std::int32_t>(v.layers.size()) : v.declaredLayers;
}

}

// A node takes its number, a line of four values, the declared layer count and a line of five
// values for each layer it really has. ReadChemicalResultText relies on this order.
std::string Chemical::ResultText() const
{
    std::string out;
    AppendText(out, time(1), 17);
    out += '\t' + std::to_string(option) + '\n';
    auto line = [&](std::initializer_list<double> values) {
        bool first = true;
        for (double v : values) {
            if (!first)
                out += '\t';
            first = false;
            AppendText(out, v, 17);
        }
        out += '\n';
    };
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i) {
            if (!nodes.IsRecord(i, j))
                continue;
            const ChemicalNode v = values(1, i, j);
            out += std::to_string(v.number) + '\n';
            line({v.concentration, v.dissolved, v.particulate, v.source});
            out += std::to_string(DeclaredLayers(v)) + '\n';
            for (const ChemicalLayer& l : v.layers)
                line({l.concentration, l.dissolved, l.particulate, l.perKg, l.source});
        }
    return out;
}

// Has the same order as the text, but values narrow to float. The length varies with the layers of
// each node, so no size can be reserved from the node count alone.
std::string Chemical::Frame(int frame) const
{
    std::string out;
    AppendDouble(out, time(frame));
    AppendInt32(out, option);
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i) {
            if (!nodes.IsRecord(i, j))
                continue;
            const ChemicalNode v = values(frame, i, j);
            AppendInt32(out, v.number);
            for (double x : {v.concentration, v.dissolved, v.particulate, v.source})
                AppendFloat(out, static_cast<float>(x));
            AppendInt32(out, DeclaredLayers(v));
            for (const ChemicalLayer& l : v.layers)
                for (double x : {l.concentration, l.dissolved, l.particulate, l.perKg, l.source})
                    AppendFloat(out, static_cast<float>(x));
        }
    return out;
}

// ---- Cohesive sediment ----

namespace {

// Takes a copy and brings it to exactly `count` entries, padding with zeros or dropping the
// excess, so a record's length never depends on the caller's list.
std::vector<double> Sized(std::vector<double> values, std::size_t count)
{
    values.resize(count, 0.0);
    return values;
}

}

// Each node has a total with its class values, then a second block with one value a line, then its
// layers. `skipped` is the value written for every class of the second block when a node has none.
std::string Cohesive::ResultText(double skipped) const
{
    std::string out;
    AppendText(out, time(1), 17);
    out += '\t' + std::to_string(classes) + '\n';
    const std::size_t C = static_cast<std::size_t>(classes);
    auto list = [&](const std::vector<double>& values) {
        for (double v : Sized(values, C)) {
            AppendText(out, v, 17);
            out += '\t';
        }
        out += '\n';
    };
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i) {
            if (!nodes.IsRecord(i, j))
                continue;
            const CohesiveNode v = values(1, i, j);
            // The text counts nodes from 0, the binary frame from 1: with ni = 5, node (2, 1) is 7
            // here and 8 in Frame. ReadCohesiveResultText checks for the number from 0.
            const std::string number = std::to_string(i + j * nodes.ni);
            out += number + '\t';
            AppendText(out, v.total, 17);
            out += '\n';
            list(v.classes);
            out += number + '\n';
            for (std::size_t c = 0; c < C; ++c) {
                AppendText(out, v.second.empty() ? skipped : At(v.second, static_cast<int>(c)), 17);
                out += '\n';
            }
            for (const CohesiveLayer& l : v.layers) {
                out += number;
                for (double x : {l.thickness, l.density, l.strength}) {
                    out += '\t';
                    AppendText(out, x, 17);
                }
                out += '\n';
                list(l.fractions);
            }
        }
    return out;
}

// Frames may differ in length, as both the class count and the layers of a node can change from
// frame to frame.
std::string Cohesive::Frame(int frame, double skipped) const
{
    std::string out;
    const int C = frameClasses ? frameClasses(frame) : classes;
    // The header keeps C as given, even when negative, while the lists use a count of at least 0.
    // Without this a negative C would turn into an enormous size in the cast.
    const std::size_t count = static_cast<std::size_t>(C > 0 ? C : 0);
    AppendDouble(out, time(frame));
    AppendInt32(out, C);
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i) {
            if (!nodes.IsRecord(i, j))
                continue;
            const CohesiveNode v = values(frame, i, j);
            const std::int32_t number = i + j * nodes.ni + 1;
            AppendInt32(out, number);
            AppendFloat(out, static_cast<float>(v.total));
            for (double x : Sized(v.classes, count))
                AppendFloat(out, static_cast<float>(x));
            // The second block is marked by the negated node number. Since numbers start at 1
            // here, the sign always tells it from the first; a number of 0 would not.
            AppendInt32(out, -number);
            for (std::size_t c = 0; c < count; ++c)
                AppendFloat(out, static_cast<float>(v.second.empty() ? skipped : At(v.second, static_cast<int>(c))));
            for (const CohesiveLayer& l : v.layers) {
                AppendInt32(out, 7);
                for (double x : {l.thickness, l.density, l.strength})
                    AppendFloat(out, static_cast<float>(x));
                for (double x : Sized(l.fractions, count))
                    AppendFloat(out, static_cast<float>(x));
            }
        }
    return out;
}

// The lines name no node, so their order is the only link between an id pair and its node.
std::string BedIdText(const NodeTypes& nodes, const std::function<std::pair<int, int>(int i, int j)>& ids)
{
    std::string out;
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i)
            if (nodes.IsRecord(i, j)) {
                const auto [sample, id] = ids(i, j);
                out += std::to_string(sample) + '\t' + std::to_string(id) + '\n';
            }
    return out;
}

namespace {

// The numbers of a text in order, each as written (integers too).
class Numbers {
public:
    // Keeps a reference, not a copy, so the text must outlive the reader.
    explicit Numbers(const std::string& text) : m_text(text) {}
    // strtod skips leading white space, line breaks included, so the readers ignore how numbers
    // are spread over lines and accept any line end. When no number is found the position stays
    // where it was.
    bool Next(double& v)
    {
        const char* begin = m_text.c_str() + m_at;
        char* end = nullptr;
        v = std::strtod(begin, &end);
        if (end == begin)
            return false;
        m_at += static_cast<std::size_t>(end - begin);
        return true;
    }
    // A number that must equal `expected`.
    bool Is(double expected)
    {
        double v = 0;
        return Next(v) && v == expected;
    }
    // Appends to `out`, so repeated calls build up one list. Numbers read before a failure stay in
    // it.
    bool Into(std::vector<double>& out, std::size_t count)
    {
        for (std::size_t k = 0; k < count; ++k) {
            double v = 0;
            if (!Next(v))
                return false;
            out.push_back(v);
        }
        return true;
    }
    // White space may remain, such as the tab or line end after the last value; anything else
    // counts as leftover.
    bool AtEnd() const { return m_text.find_first_not_of(" \t\r\n", m_at) == std::string::npos; }

private:
    const std::string& m_text;
    std::size_t m_at = 0;
};

struct RecordNode {
    int i, j;
};
// Lists the record nodes in the writers' order, so entry k of ResultRecords::nodes belongs to
// entry k here.
std::vector<RecordNode> RecordNodes(const NodeTypes& nodes)
{
    std::vector<RecordNode> list;
    for (int j = 0; j < nodes.nj; ++j)
        for (int i = 0; i < nodes.ni; ++i)
            if (nodes.IsRecord(i, j))
                list.push_back({i, j});
    return list;
}

// Always returns false, so a caller can set the message and leave in one statement. The node is
// named by its indices from 0.
bool Failed(std::string& error, const std::string& what, const RecordNode& n)
{
    error = what + " of node (" + std::to_string(n.i) + ", " + std::to_string(n.j) + ") does not read";
    return false;
}

// Reads the header and then, node by node, `record` (which appends the node's numbers);
// the text must end after the last node.
bool ReadPerNode(const std::string& text, const NodeTypes& nodes, std::size_t headerCount, ResultRecords& out,
                 std::string& error, const std::function<bool(Numbers&, const RecordNode&, std::vector<double>&)>& record)
{
    Numbers in(text);
    // Clears results of an earlier read. After a failure `out` holds what was read up to that
    // point, so only a true return makes it complete.
    out = {};
    if (!in.Into(out.header, headerCount)) {
        error = "the header does not read";
        return false;
    }
    for (const RecordNode& n : RecordNodes(nodes)) {
        out.nodes.emplace_back();
        if (!record(in, n, out.nodes.back()))
            return Failed(error, "the record", n);
    }
    if (!in.AtEnd()) {
        error = "numbers follow the last node";
        return false;
    }
    return true;
}

}

// Follows the three passes of SedimentBody. With C = 2, three layers and both pairs a node
// collects 3 * 3 + 4 + 4 * 3 = 25 numbers; its integers are checked but not stored.
bool ReadSedimentResultText(const std::string& text, const NodeTypes& nodes, ResultRecords& out, std::string& error)
{
    Numbers in(text);
    out = {};
    if (!in.Into(out.header, 5)) {
        error = "the header does not read";
        return false;
    }
    const int mode = static_cast<int>(out.header[1]);
    const std::size_t L = static_cast<std::size_t>(out.header[3]), C = static_cast<std::size_t>(out.header[4]);
    const std::vector<RecordNode> list = RecordNodes(nodes);
    // All nodes must exist from the start, because each pass adds to every node's list before the
    // next pass begins.
    out.nodes.assign(list.size(), {});
    // Expects the default numbering, so a text written with a different nodeNumber function fails
    // here. A mismatch also shows that reading has lost step with the records.
    auto ints = [&](const RecordNode& n) {
        return in.Is(n.i + n.j * nodes.ni + 1) && in.Is(n.j + 1) && in.Is(n.i + 1);
    };
    // The conditions run left to right and each one consumes numbers, so their order is the order
    // in the file.
    for (std::size_t k = 0; k < list.size(); ++k)
        for (std::size_t layer = 1; layer <= L; ++layer)
            if (!ints(list[k]) || !in.Is(static_cast<double>(layer)) || !in.Into(out.nodes[k], 1 + C))
                return Failed(error, "composition layer " + std::to_string(layer), list[k]);
    for (std::size_t k = 0; k < list.size(); ++k)
        if (!ints(list[k]) || !in.Into(out.nodes[k], 2 + C))
            return Failed(error, "the bed record", list[k]);
    for (std::size_t k = 0; k < list.size(); ++k)
        for (int pair = 0; pair < 2; ++pair) {
            if (!(pair == 0 ? HasBedLoadPair(mode) : HasSuspendedLoadPair(mode)))
                continue;
            for (int record = 0; record < 2; ++record)
                if (!ints(list[k]) || !in.Into(out.nodes[k], 1 + C))
                    return Failed(error, "a transport record", list[k]);
        }
    if (!in.AtEnd()) {
        error = "numbers follow the last node";
        return false;
    }
    return true;
}

// The node number is checked twice because the default integers hold it twice. The eight values
// cover the lines of three and five that FlowResultText writes.
bool ReadFlowResultText(const std::string& text, const NodeTypes& nodes, ResultRecords& out, std::string& error)
{
    return ReadPerNode(text, nodes, 3, out, error, [&](Numbers& in, const RecordNode& n, std::vector<double>& v) {
        const double number = n.i + n.j * nodes.ni + 1;
        return in.Is(number) && in.Is(number) && in.Is(n.j + 1) && in.Is(n.i + 1) && in.Into(v, 8);
    });
}

// With no node numbers in the text, a missing value shifts all later ones and shows up only when
// the last record runs short.
bool ReadWaterQualityResultText(const std::string& text, const NodeTypes& nodes, ResultRecords& out,
                                std::string& error)
{
    return ReadPerNode(text, nodes, 1, out, error,
                       [&](Numbers& in, const RecordNode&, std::vector<double>& v) { return in.Into(v, 8); });
}

// The node number is read but not compared, since the writer takes it from the caller's data.
// Every node must declare the same `layers`; two of them give 4 + 10 = 14 numbers a node.
bool ReadChemicalResultText(const std::string& text, const NodeTypes& nodes, int layers, ResultRecords& out,
                            std::string& error)
{
    return ReadPerNode(text, nodes, 2, out, error, [&](Numbers& in, const RecordNode&, std::vector<double>& v) {
        double number = 0;
        return in.Next(number) && in.Into(v, 4) && in.Is(layers) && in.Into(v, 5 * static_cast<std::size_t>(layers));
    });
}

bool ReadCohesiveResultText(const std::string& text, const NodeTypes& nodes, int layers, ResultRecords& out,
                            std::string& error)
{
    std::size_t C = 0;
    {
        // Reads the header once in advance, because the record callback needs the class count and
        // ReadPerNode starts over from the beginning of the text.
        Numbers head(text);
        double time = 0, classes = 0;
        if (!head.Next(time) || !head.Next(classes))
            return false;
        C = static_cast<std::size_t>(classes);
    }
    return ReadPerNode(text, nodes, 2, out, error, [&](Numbers& in, const RecordNode& n, std::vector<double>& v) {
        const double index = n.i + n.j * nodes.ni;
        // The node index must appear before the first block, the second block and each layer. With
        // C = 2 and one layer a node yields 3 + 2 + 5 = 10 numbers.
        bool ok = in.Is(index) && in.Into(v, 1 + C) && in.Is(index) && in.Into(v, C);
        for (int l = 0; ok && l < layers; ++l)
            ok = in.Is(index) && in.Into(v, 3 + C);
        return ok;
    });
}

}

#pragma once
// Writes the files the model programs write (result texts and binary histories) from node
// types and values, byte for byte as the programs lay them out, so that the readers are
// tested against files they did not make themselves.
//
// A layout is an encoder from (node types, window, frame number) to the bytes of one
// frame or the text of one file; adding a layout means adding its encoder here. The frame
// writers place encoded frames in a file, densely or sparsely: a sparse history has the
// size of all its frames, but only the frames asked for hold data and the rest are holes,
// so frames past 2 GiB or 4 GiB cost no disk space.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orva::test::results {

inline constexpr int kActive = 0;
inline constexpr int kInactive = -10000;
inline constexpr int kBoundary = -20000;

// Node types of an I x J mesh in row order (index i + j * I). Every node whose type is not
// kInactive carries a record.
struct NodeTypes {
    int ni = 0;
    int nj = 0;
    std::vector<int> types;

    static NodeTypes Uniform(int ni, int nj, int type = kActive);
    int& At(int i, int j) { return types[static_cast<std::size_t>(i + j * ni)]; }
    int At(int i, int j) const { return types[static_cast<std::size_t>(i + j * ni)]; }
    bool IsRecord(int i, int j) const { return At(i, j) != kInactive; }
    int RecordCount() const;
};

// The nodes a history covers: first I and J (0-based), end I and J (exclusive) and the
// sub-domain number (-1 for a whole-mesh history). A sub-domain frame ends with a block of
// (end I - first I + 1) x (end J - first J + 1) reals.
struct Window {
    int firstI = 0;
    int firstJ = 0;
    int endI = 0;
    int endJ = 0;
    int subdomain = -1;

    static Window Whole(const NodeTypes& nodes) { return {0, 0, nodes.ni, nodes.nj, -1}; }
    // Region n of a ".subdomain" file, given as its 1-based i1 j1 i2 j2.
    static Window Region(int n, int i1, int j1, int i2, int j2) { return {i1 - 1, j1 - 1, i2, j2, n}; }
    std::int64_t BlockValues() const
    {
        return subdomain > 0 ? std::int64_t(endI - firstI + 1) * (endJ - firstJ + 1) : 0;
    }
    int RecordCount(const NodeTypes& nodes) const;
};

// ---- 2D flow: ".flw"/".mdw" text and ".his" history ----

// The eight values of a node in the order of a history record; in the result text they are
// value line 1 (u, v, third) and value line 2 (surface, bed, xShear, yShear, eighth). The
// flood kinds read third, xShear, yShear and eighth as peak depth, peak velocity, peak
// point discharge and arrival time.
struct FlowValues {
    float u = 0, v = 0, third = 0, surface = 0, bed = 0, xShear = 0, yShear = 0, eighth = 0;
};
// The four integers of a history record (the result text's index line).
struct FlowInts {
    std::int32_t first = 0, node = 0, third = 0, fourth = 0;
};
// Values of node (i, j) in frame `frame` (1-based; 1 for a result text).
using FlowValueFn = std::function<FlowValues(int frame, int i, int j)>;
// By default the node number is i + j * I + 1, first the same, then j + 1 and i + 1.
FlowInts DefaultFlowInts(const NodeTypes& nodes, int i, int j);
using FlowIntsFn = std::function<FlowInts(int frame, int i, int j)>;

struct FrameHeader {
    double time = 0;
    double second = 0;
};
using FrameHeaderFn = std::function<FrameHeader(int frame)>;

struct FlowHistory {
    NodeTypes nodes;
    Window window;
    FrameHeaderFn header = [](int frame) { return FrameHeader{100.0 * frame, 0.5 * frame}; };
    FlowValueFn values;
    FlowIntsFn ints;  // empty: DefaultFlowInts

    std::int64_t FrameSize() const;
    std::string Frame(int frame) const;
};

struct FlowResultHeader {
    double time = 0;
    double second = 0;
    int count = 0;
};
// The result text: line 1 the header, then per record node of the whole mesh the index
// line, value line 1 and value line 2, each value separated by one TAB, lines ended by
// `lineEnd`.
std::string FlowResultText(const NodeTypes& nodes, const FlowResultHeader& header, const FlowValueFn& values,
                           const std::string& lineEnd = "\n");

// A ".subdomain" file: the region count, then i1 j1 i2 j2 per region.
struct Region {
    int i1, j1, i2, j2;
};
std::string SubdomainText(const std::vector<Region>& regions);

// ---- 2D sediment: ".bed", ".sdm"/".mds" text and ".sed" history ----

// A ".bed" file of `classes` size classes and `layers` bed layers with one sample whose
// fractions are `fractions` (classes of them), porosity 0.4, every record node with
// erodibility 1, the limits -1 and 1, layers 0.1 thick of sample 1, bed-rock 0.
std::string BedFileText(const NodeTypes& nodes, int classes, int layers, const std::vector<double>& fractions);

// The values of a node in a sediment result or frame. Vectors shorter than the class
// count are filled with zeros. Layers 2 and up carry `otherLayer` in every fraction and
// record 2 of each pair carries `secondRecord` everywhere unless their own values are
// given: values no variable shows, which a saved result writes back.
struct SedimentValues {
    double thickness = 0.1;
    std::vector<double> composition;  // layer 1
    double d50 = 0, bedChange = 0;
    std::vector<double> fractionalChanges;
    double bedLoad = 0;
    std::vector<double> bedLoadFractions;
    double suspended = 0;
    std::vector<double> suspendedFractions;
    double otherLayer = -7.0;
    double secondRecord = 99.0;
    // Layer k's thickness at k - 1 (missing: `thickness`) and fractions of layer k >= 2 at
    // k - 2 (missing: `otherLayer`).
    std::vector<double> layerThickness;
    std::vector<std::vector<double>> otherLayers;
    // Record 2 of each pair: its first value and C class values (missing: `secondRecord`).
    std::vector<double> bedLoadSecond, suspendedSecond;
};
using SedimentValueFn = std::function<SedimentValues(int frame, int i, int j)>;

// Mode 1 or 4: bed load only; 2, 5 or 6: suspended load only; otherwise both.
bool HasBedLoadPair(int mode);
bool HasSuspendedLoadPair(int mode);

struct Sediment {
    NodeTypes nodes;
    Window window;  // the history's; the result text covers the whole mesh
    int mode = 3;
    int layers = 3;
    int classes = 2;
    double minThickness = 0.05;
    std::function<double(int frame)> time = [](int frame) { return 100.0 * frame; };
    SedimentValueFn values;
    // The node number written in the records of node (i, j); empty: i + j * I + 1.
    std::function<std::int32_t(int i, int j)> nodeNumber;

    // The result text of frame 1 over the whole mesh: each record's integers and first
    // value on one line, its class values each followed by a TAB on the next.
    std::string ResultText(const std::string& lineEnd = "\n") const;
    std::int64_t FrameSize() const;
    std::string Frame(int frame) const;
};

// The generator's own reading of a result text the program wrote back in one of the
// layouts above: the header's numbers and per record node of the mesh (row order) every
// number of its records but the integers that name the node, which are checked instead
// (node, I, J, layer). False with `error` naming the first record that does not fit.
struct ResultRecords {
    std::vector<double> header;
    std::vector<std::vector<double>> nodes;
};
bool ReadSedimentResultText(const std::string& text, const NodeTypes& nodes, ResultRecords& out, std::string& error);
bool ReadFlowResultText(const std::string& text, const NodeTypes& nodes, ResultRecords& out, std::string& error);
bool ReadWaterQualityResultText(const std::string& text, const NodeTypes& nodes, ResultRecords& out,
                                std::string& error);
// `layers` per node (its declared count is checked).
bool ReadChemicalResultText(const std::string& text, const NodeTypes& nodes, int layers, ResultRecords& out,
                            std::string& error);
bool ReadCohesiveResultText(const std::string& text, const NodeTypes& nodes, int layers, ResultRecords& out,
                            std::string& error);

// ---- Water quality: ".wq_mdw" text and history ----

// Constituent c (1 to 8) of node (i, j) in frame `frame` (1 for a result text).
using ConstituentValueFn = std::function<double(int frame, int i, int j, int constituent)>;

struct WaterQuality {
    NodeTypes nodes;
    // The constituent numbers every frame declares; n is their count.
    std::vector<std::int32_t> numbers = {1, 2, 3, 4, 5, 6, 7, 8};
    std::function<double(int frame)> time = [](int frame) { return 100.0 * frame; };
    ConstituentValueFn values;

    // The time, then per record node the eight constituents in number order.
    std::string ResultText(const std::string& lineEnd = "\n") const;
    std::int64_t FrameSize() const;
    std::string Frame(int frame) const;
};

// ---- Chemical: ".ch_mdw" text and ".ch_his" history ----

struct ChemicalLayer {
    double concentration = 0, dissolved = 0, particulate = 0, perKg = 0, source = 0;
};
struct ChemicalNode {
    std::int32_t number = 0;
    double concentration = 0, dissolved = 0, particulate = 0, source = 0;
    std::vector<ChemicalLayer> layers;  // b of them
    // The count written before the layers; unset (-2): the number of layers.
    std::int32_t declaredLayers = -2;
};
struct Chemical {
    NodeTypes nodes;
    int option = 2;
    std::function<double(int frame)> time = [](int frame) { return 100.0 * frame; };
    std::function<ChemicalNode(int frame, int i, int j)> values;

    std::string ResultText() const;  // of frame 1
    std::string Frame(int frame) const;
};

// ---- Cohesive sediment: ".cs_mdw" text, history and ".id_bed" ----

struct CohesiveLayer {
    double thickness = 0, density = 0, strength = 0;
    std::vector<double> fractions;  // C of them
};
struct CohesiveNode {
    double total = 0;
    std::vector<double> classes;       // C
    std::vector<double> second;        // C values after the second number; empty: `skipped`
    std::vector<CohesiveLayer> layers;  // Lc
};
struct Cohesive {
    NodeTypes nodes;
    int classes = 2;
    std::function<int(int frame)> frameClasses;  // the C a frame declares; empty: classes
    std::function<double(int frame)> time = [](int frame) { return 100.0 * frame; };
    std::function<CohesiveNode(int frame, int i, int j)> values;

    // The header, then per record node the node number with the total, the classes, the
    // second number, C uninterpreted values (`skipped`) and the layers.
    std::string ResultText(double skipped = 0.0) const;
    std::string Frame(int frame, double skipped = 0.0) const;
};

// One line per record node: the cohesive sample number and the cohesive id.
std::string BedIdText(const NodeTypes& nodes, const std::function<std::pair<int, int>(int i, int j)>& ids);

// ---- Monitor points ".mon" and selections ".sel" ----
// The point count, then the 1-based I and J of each point.
std::string MonitorPointsText(const std::vector<std::pair<int, int>>& points);
// The count, then the 0-based node indices i + j * I.
std::string SelectionText(const std::vector<int>& nodes);

// ---- 3D results: the levels of each record node ----

// Level k of node (i, j): its elevation and the flow values there.
struct Level3D {
    float z = 0, u = 0, v = 0, w = 0, eddy = 0, pressure = 0;
};
// The node trailer: water surface, bed elevation and the three shear stresses.
struct Trailer3D {
    float surface = 0, bed = 0, xShear = 0, yShear = 0, zShear = 0;
};
using Level3DFn = std::function<Level3D(int frame, int i, int j, int k)>;
using Trailer3DFn = std::function<Trailer3D(int frame, int i, int j)>;
using TimeFn = std::function<double(int frame)>;

// ".flw3d_his": time, then per record node four integers (n + 1, n + 1, j + 1, i + 1), per
// level z, u, v, w, eddy viscosity (and the pressure), the trailer; f32 values.
struct Flow3DHistory {
    NodeTypes nodes;
    int levels = 1;
    bool pressure = false;
    TimeFn time = [](int frame) { return 60.0 * frame; };
    Level3DFn level;
    Trailer3DFn trailer;

    std::int64_t FrameSize() const;
    std::string Frame(int frame) const;
};

struct Flow3DResultHeader {
    double time = 0;
    double second = 0;
    int first = 0;
    int secondInt = 0;
    int pressure = 0;
};
// ".flw3d"/".mdw3d": the header line, then per record node a line of n + 1, i + 1, j + 1,
// one line per level (u, v, w, eddy viscosity and, with the flag, the pressure) and the
// trailer line; the values of frame 1.
std::string Flow3DResultText(const NodeTypes& nodes, int levels, const Flow3DResultHeader& header,
                             const Level3DFn& level, const Trailer3DFn& trailer);
// ".fuz": per record node the integers n + 1, the bed-level count, 0, 1, 0, then one line
// per level elevation (frame 1's z); `records` cuts it after that many nodes (-1: all).
std::string LevelFileText(const NodeTypes& nodes, int levels, const Level3DFn& level, int records = -1);
// ".prss3du": a time, then per record node an integer and per level an integer and a
// pressure (frame 1's).
std::string PressureFileText(const NodeTypes& nodes, int levels, double time, const Level3DFn& level);

// The per-layer scalar results: the 3D suspended load (value per class and level), the
// 3D concentration and the water temperature (one class).
using LayerValueFn = std::function<float(int frame, int c, int i, int j, int k)>;
enum class LayerLayout { SuspendedLoad, Concentration, Thermal };
struct LayerHistory {
    LayerLayout layout = LayerLayout::Thermal;
    NodeTypes nodes;
    int levels = 1;
    int classes = 1;
    TimeFn time = [](int frame) { return 60.0 * frame; };
    LayerValueFn value;

    std::int64_t FrameSize() const;
    // ".sdm3d_his" and ".thermal_his": per class, per record node three i32 (n + 1, i + 1,
    // j + 1) and L f32; ".con3d_his": per record node one i32 (n + 1) and L f32.
    std::string Frame(int frame) const;
    // ".sdm3d", ".con3d" and ".thermal_mdw" texts of frame 1. The concentration header
    // is "time 0 K 0" with K = `fileLevels` (-1: the levels), each node then K values.
    std::string ResultText(int fileLevels = -1) const;
};

// ---- Waves ".wave_mdw"/".wave_his" and coastal sediment ".sed_mdw"/".sed_his" ----

// The eight reals of a record: the two components (wave height or sediment transport
// rate), the third value (wave period or bed change) and five values no reader takes.
struct ComponentValues {
    float x = 0, y = 0, third = 0;
    float rest[5] = {1.5f, -2.5f, 3.5f, -4.5f, 5.5f};
};
using ComponentValueFn = std::function<ComponentValues(int frame, int i, int j)>;

struct ComponentResults {
    NodeTypes nodes;
    FrameHeaderFn header = [](int frame) { return FrameHeader{100.0 * frame, 0.5 * frame}; };
    ComponentValueFn values = [](int frame, int i, int) {  // any whole frames
        return ComponentValues{0.3f * float(frame) + 0.01f * float(i), 0.4f * float(frame), 5.0f + float(frame)};
    };
    // Characters appended to every index line of the result text (a long line, say).
    std::string indexLineTail;

    // The header line "time second 0", then per record node the index line (the four
    // integers of DefaultFlowInts), a line of x, y, third and a line of the other five.
    std::string ResultText(const std::string& lineEnd = "\n") const;
    // 16-byte header, then per record node four i32 and eight f32.
    std::int64_t FrameSize() const;
    std::string Frame(int frame) const;
};

// ---- Bank erosion ".geo_his" ----

struct BankHistory {
    NodeTypes nodes;
    FrameHeaderFn header = [](int frame) { return FrameHeader{100.0 * frame, 0.5 * frame}; };
    FlowValueFn values;
    // The moved position of node (i, j) in a frame.
    std::function<std::pair<float, float>(int frame, int i, int j)> moved;
    FlowIntsFn ints;  // empty: DefaultFlowInts

    // 16-byte header, then per record node four i32, the eight flow f32 and moved x, y.
    std::int64_t FrameSize() const;
    std::string Frame(int frame) const;
};

// ---- Coastal maxima "_MAXVars.dat" ----

// The header (wave flag, bed-change flag, time), then blocks 1 to 5, 6 to 8 with the wave
// flag and 9 and 10 with the bed-change flag, each one value per node of the mesh (inactive
// ones too) from `value`(block, i, j), one J line per text line. `blocks` cuts the file
// after that many blocks (-1: all the flags call for).
std::string CoastMaximaText(int ni, int nj, int waveFlag, int bedChangeFlag, double time,
                            const std::function<double(int block, int i, int j)>& value, int blocks = -1);

// ---- Placing frames in files ----

using FrameFn = std::function<std::string(int frame)>;
// Frames 1 .. count one after another, then `tail` (a cut last frame, say).
void WriteFrames(const std::string& path, int count, const FrameFn& frame, const std::string& tail = {});
// A file of `count` frames of `frameSize` bytes plus `tail`, holding data only in the
// frames listed; the other frames are holes that read as zeros.
void WriteSparseFrames(const std::string& path, std::int64_t frameSize, int count, const std::vector<int>& frames,
                       const FrameFn& frame, const std::string& tail = {});

// Raw little-endian helpers for hand-made layouts.
void AppendInt32(std::string& out, std::int32_t value);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);

}

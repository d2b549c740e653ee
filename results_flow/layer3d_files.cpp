// The per-layer scalar results of the 3D model: the suspended-load concentration of every
// size class (".sdm3d", ".sdm_mdw3d", ".sdm3d_his"), a concentration (".con3d",
// ".con3d_his") and the water temperature (".thermal_mdw", ".thermal_his"). Each is held
// while it is read in a per-layer vector whose component k holds level k of every class
// (class c of node n at n + I*J*c) and is then sliced into plane fields.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/field_set.h"
#include "datastore/file_scan.h"
#include "datastore/global_data.h"
#include "datastore/progress_bar.h"
#include "platform/binary_reader.h"
#include "platform/little_endian.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "results_flow/plane_slices.h"
#include "results_flow/plane_writer.h"

namespace {

using namespace plane_slices;

// Decides the record layout, the use of size classes and the way the planes are built.
enum class Kind { SuspendedLoad, Concentration, Thermal };

// Describes one family of files. LayerReader contains the steps common to all three and takes
// names, ids and texts from here, so the public methods differ in little more than the description
// they pass.
struct Spec {
    Kind kind;
    HistoryKind history;
    const wchar_t* layerName;  // the per-layer vector
    int layerId;
    const wchar_t* planeName;  // scalar planes, or the class vectors of the suspended load
    // Null for the families without size classes, which build no sums.
    const wchar_t* sumName;    // the class sums of the suspended load
    int rangeEntry;
    const wchar_t* progress;
    const wchar_t* what;  // in messages
};

// The descriptions are constants with static lifetime because LayerReader keeps a reference to the
// one it is given.
const Spec kSuspendedLoad{Kind::SuspendedLoad, kSuspendedLoad3DHistory, L"3D Suspended Load Fractional Concentration",
                          207, L"Suspended Load Fractional Concentration", L"Suspended Load Concentration",
                          kRangeBed, L"Loading 3D SS Concentration...", L"3D suspended-load"};
const Spec kConcentration{Kind::Concentration, kConcentration3DHistory, L"Concentration", 206, L"Concentration",
                          nullptr, kRangeConcentration, L"Loading 3D Concentration...", L"3D concentration"};
const Spec kThermal{Kind::Thermal, kThermal3DHistory, L"Temperature", 210, L"Water Temperature", nullptr,
                    kRangeTemperature, L"Loading 3D Thermal Results...", L"3D thermal"};

constexpr wchar_t kCaption[] = L"ORVA_GUI-File Error";

// A result or frame as read: per class, per record node, the record's integers and its
// level values.
struct LayerData {
    double time = 0;
    int classes = 1;
    int levels = 1;     // levels per record
    int intCount = 3;   // integers per record
    // Flat, `intCount` entries per record, with records in the same order as in `values`.
    std::vector<long long> ints;
    // Level k of record node r in class c stands at (c * nodes + r) * levels + k. With 100 nodes
    // and 5 levels, class 1, node 2, level 3 is at (100 + 2) * 5 + 3 = 513.
    std::vector<double> values;
};

// The suspended load has as many classes as the case has sizes, but at least one, so the sizes
// computed from it do not become zero. Without global data, and for the other families, it is one.
int Classes(const Spec& s)
{
    return s.kind == Kind::SuspendedLoad && g_pGlobalData ? std::max(g_pGlobalData->m_sizeClassCount, 1) : 1;
}

// Memory for the fields built from one result. Each class needs one copy of the mesh for the
// per-layer vector and one for each of the three plane directions, and the class sums add three
// more. Two classes on a 100 x 50 mesh with 10 levels give 11 * 10 * 5000 * 8 = 4,400,000 bytes.
// The product is formed in 64 bits because it can exceed an int.
std::uint64_t PlaneBytes(const Dimensions& d, int classes)
{
    return (4ull * static_cast<std::uint64_t>(classes) + 3) * static_cast<std::uint64_t>(d.levels) *
           static_cast<std::uint64_t>(d.ni) * static_cast<std::uint64_t>(d.nj) * sizeof(double);
}

// Fills `data` from a result text. `records` is the number of record nodes of the current mesh,
// and the text must supply that many records for every class.
bool ParseText(const Spec& s, std::string_view text, std::size_t records, const Dimensions& d, LayerData& data,
               std::wstring& error)
{
    orva::TokenScanner scan(text);
    auto fail = [&](std::wstring_view what) {
        error = file_scan::AtLine(scan, scan.AtEnd() ? std::wstring_view(L"the file ends early.") : what);
        return false;
    };
    if (!file_scan::Double(scan, data.time))
        return fail(L"the file must start with a time.");
    data.classes = Classes(s);
    data.levels = d.levels;
    data.intCount = 3;
    // A concentration text has a longer header and no integers in front of its records. The middle
    // header integer is the number of levels in the file, which may be smaller than the mesh's;
    // the other two are read to get past them.
    if (s.kind == Kind::Concentration) {
        long long unused = 0;
        int K = 0;
        if (!file_scan::Int64(scan, unused) || !file_scan::Int(scan, K) || !file_scan::Int64(scan, unused))
            return fail(L"the header needs a time and three integers.");
        // The level count sizes the arrays below and the planes later, so it must be at least 1
        // and no larger than the mesh's.
        if (K < 1 || K > d.levels) {
            error = L"The file holds " + orva::CountText(K, L"level", L"levels") + L"; the mesh has " + std::to_wstring(d.levels) + L".";
            return false;
        }
        data.levels = K;
        data.intCount = 0;
    }
    const std::uint64_t perRecord = static_cast<std::uint64_t>(data.intCount + data.levels);
    // All numbers that must follow the header. It is compared below with what the text can hold at
    // most: 9 characters have room for (9 + 1) / 2 = 5 one-digit numbers.
    const std::uint64_t count = perRecord * records * static_cast<std::uint64_t>(data.classes);
    // Every value takes a character and a separator: nothing is allocated for a file that
    // cannot hold them.
    if (count > (static_cast<std::uint64_t>(text.size()) + 1) / 2) {
        error = L"The file is too short for the " +
                orva::CountText(static_cast<long long>(records), L"node", L"nodes") + L", " +
                orva::CountText(data.levels, L"level", L"levels") + L" and " +
                orva::CountText(data.classes, L"class", L"classes") + L" of the case.";
        return false;
    }
    const std::size_t n = records * static_cast<std::size_t>(data.classes);
    data.ints.resize(n * static_cast<std::size_t>(data.intCount));
    data.values.resize(n * static_cast<std::size_t>(data.levels));
    // Both pointers run through their arrays once, in file order: class by class, within a class
    // node by node, and within a node level by level.
    long long* i = data.ints.data();
    double* v = data.values.data();
    for (std::size_t r = 0; r < n; ++r) {
        for (int k = 0; k < data.intCount; ++k)
            if (!file_scan::Int64(scan, *i++))
                return fail(L"a node's record must start with three integers.");
        for (int k = 0; k < data.levels; ++k)
            if (!file_scan::Double(scan, *v++))
                return fail(L"a level value is not a number.");
    }
    return true;
}

// Integers per record of a binary frame. Concentration records have one here although their text
// form has none, so this cannot stand in for the count in ParseText.
int FrameInts(const Spec& s) { return s.kind == Kind::Concentration ? 1 : 3; }

// An 8-byte time, then for each class and record node 4-byte integers and one 4-byte real per
// level. Thermal frames of 1000 nodes and 10 levels take 8 + 1000 * (12 + 40) = 52008 bytes.
std::int64_t FrameSize(const Spec& s, std::size_t records, const Dimensions& d)
{
    return 8 + static_cast<std::int64_t>(Classes(s)) * static_cast<std::int64_t>(records) *
                   (4 * FrameInts(s) + 4 * static_cast<std::int64_t>(d.levels));
}

// The frame must be at least FrameSize bytes long for the same description, nodes and dimensions,
// since nothing is checked here. A frame holds all levels of the mesh, unlike a concentration
// text, which may hold fewer.
void DecodeFrame(const Spec& s, const std::vector<char>& frame, std::size_t records, const Dimensions& d,
                 LayerData& data)
{
    data.time = orva::DecodeLittleEndian<double>(frame.data());
    data.classes = Classes(s);
    data.levels = d.levels;
    data.intCount = FrameInts(s);
    const std::size_t n = records * static_cast<std::size_t>(data.classes);
    data.ints.resize(n * static_cast<std::size_t>(data.intCount));
    data.values.resize(n * static_cast<std::size_t>(data.levels));
    const char* at = frame.data() + 8;
    long long* i = data.ints.data();
    double* v = data.values.data();
    for (std::size_t r = 0; r < n; ++r) {
        // Integers and reals are widened to the types the text parser delivers, so Build and
        // ExportText need not know where the data came from.
        for (int k = 0; k < data.intCount; ++k, at += 4)
            *i++ = orva::DecodeLittleEndian<std::int32_t>(at);
        for (int k = 0; k < data.levels; ++k, at += 4)
            *v++ = orva::DecodeLittleEndian<float>(at);
    }
}

// The frame as a result text of the family.
std::string ExportText(const Spec& s, const LayerData& data, std::size_t records, const Dimensions& d)
{
    std::string out;
    orva::AppendScientific(out, data.time, 8);
    // Supplies the three header integers ParseText expects. For a 20 x 10 mesh with 5 levels they
    // are 1000, 5 and 1.
    if (s.kind == Kind::Concentration)
        out += '\t' + std::to_string(static_cast<long long>(d.ni) * d.nj * d.levels) + '\t' +
               std::to_string(d.levels) + "\t1";
    out += '\n';
    const std::size_t n = records * static_cast<std::size_t>(data.classes);
    for (std::size_t r = 0; r < n; ++r) {
        // The single integer of a concentration record is dropped, because the text form goes
        // straight from value to value. The other families have three, hence the factor 3 below.
        if (s.kind != Kind::Concentration) {
            const long long* i = data.ints.data() + r * 3;
            out += std::to_string(i[0]) + '\t' + std::to_string(i[1]) + '\t' + std::to_string(i[2]) + '\n';
        }
        const double* v = data.values.data() + r * static_cast<std::size_t>(data.levels);
        for (int k = 0; k < data.levels; ++k) {
            orva::AppendScientific(out, v[k], 8);
            out += '\n';
        }
    }
    return out;
}

// Class vectors and class sums of the suspended load on every plane. Only the record
// nodes (`nodes`) are written: an inactive node holds a zero no range takes, as in the
// other 3D planes.
void BuildClassPlanes(CWHFieldSet& set, const Spec& s, const CWHVectorField& layers, const Dimensions& d,
                      int classes, double time, const std::vector<int>& nodes, CProgressBar* progress)
{
    const int ni = d.ni, nj = d.nj, L = d.levels, IJ = ni * nj;
    // A flag per mesh node answers whether a plane point belongs to a record node without
    // searching the list for each point.
    std::vector<char> record(static_cast<std::size_t>(IJ), 0);
    for (int n : nodes)
        if (n >= 0 && n < IJ)
            record[static_cast<std::size_t>(n)] = 1;
    auto value = [&](int k, int n, int c) { return layers.GetComponentAt(k)->GetValue(n + IJ * c); };
    // `node(p)`: the mesh node of plane point p.
    auto plane = [&](Family family, int index, int a, int b, auto at, auto node) {
        const std::wstring vectorName = PlaneName(s.planeName, family, index);
        const std::wstring sumName = PlaneName(s.sumName, family, index);
        CWHVectorField* vector = FreshClassPlane(set, vectorName, index, classes, a, b);
        CWHScalarField* sum = FreshPlane(set, sumName, index, a, b);
        // Sums are gathered outside the field and stored when complete, so partial sums do not
        // reach the field or its range.
        std::vector<double> sums(static_cast<std::size_t>(a) * static_cast<std::size_t>(b), 0.0);
        for (int c = 0; c < classes; ++c) {
            CWHScalarField* component = vector ? vector->GetComponentAt(c) : nullptr;
            for (int p = 0; p < a * b; ++p) {
                if (!record[static_cast<std::size_t>(node(p))])
                    continue;
                const double v = at(p, c);
                sums[static_cast<std::size_t>(p)] += v;
                if (component)
                    component->SetValue(p, v);
            }
            // The display range is taken after all points of the class are stored, when the data
            // range is final.
            if (component) {
                component->SetTime(time);
                component->SetDisplayRange(component->m_dataMin, component->m_dataMax);
            }
        }
        for (int p = 0; p < a * b; ++p)
            if (record[static_cast<std::size_t>(node(p))])
                sum->SetValue(p, sums[static_cast<std::size_t>(p)]);
        sum->SetDisplayRange(sum->m_dataMin, sum->m_dataMax);
        sum->SetTime(time);
        if (progress)
            progress->StepIt();
    };
    // On a horizontal plane the plane point and the mesh node have the same index.
    for (int k = 0; k < L; ++k)
        plane(kHorizontal, k, ni, nj, [&](int p, int c) { return value(k, p, c); }, [](int p) { return p; });
    for (int j = 0; j < nj; ++j)
        plane(kAlongI, j, L, ni, [&](int p, int c) { return value(p % L, p / L + ni * j, c); },
              [&](int p) { return p / L + ni * j; });
    // Planes along J use the same layout with the row as the slow index. Point 17 with 5 levels is
    // level 2 in row 3, which for i = 2 and I = 20 is node 2 + 60 = 62.
    for (int i = 0; i < ni; ++i)
        plane(kAlongJ, i, L, nj, [&](int p, int c) { return value(p % L, i + ni * (p / L), c); },
              [&](int p) { return i + ni * (p / L); });
}

// The planes of `name` sliced from its per-level values, only the nodes the file gives
// (`given`) written: an inactive node holds a zero no range takes, as in the 3D flow planes.
void SliceGivenNodes(CFFOrva2d_eem& m, const std::wstring& name, const std::vector<const double*>& levels,
                     std::vector<int> given, int levelCount, double time, CProgressBar* progress)
{
    PlaneWriter planes(m, {name}, levelCount, false);
    if (!planes.Ready())
        return;
    // The nodes are handed to the writer in ascending order whatever order the caller had. The
    // list is a copy, so the caller's pairing of records and nodes stays intact.
    std::sort(given.begin(), given.end());
    const std::size_t L = static_cast<std::size_t>(levelCount);
    std::vector<double> node(L, 0.0);
    for (int n : given) {
        // A level without values counts as zero, so the writer gets a full column of levels for
        // each node.
        for (std::size_t k = 0; k < L; ++k)
            node[k] = k < levels.size() && levels[k] ? levels[k][n] : 0.0;
        planes.Node(n, node.data());
    }
    planes.Finish(time, progress);
}

// Carries one load, open or frame read from file to planes. Prepare has to come first, as it sets
// the dimensions and the record nodes on which sizes and indices depend; then the data is decoded,
// and Build stores it. It refers to the manager and the description without owning them, and the
// public methods create a new one per call.
class LayerReader {
public:
    LayerReader(CFFOrva2d_eem& manager, const Spec& spec) : m(manager), s(spec) {}

    // Run again by each entry method, so sizes and nodes follow the mesh as it is at that moment.
    bool Prepare()
    {
        if (!MeshDimensions(m, d))
            return false;
        nodes = RecordNodes(m);
        return true;
    }

    // Stores the data in a fresh per-layer vector and slices it into the planes.
    void Build(const LayerData& data, CProgressBar* progress, bool storeRange, const int* rangeMode = nullptr,
               double rangeMin = 0, double rangeMax = 0)
    {
        CWHFieldSet& set = *m.m_fieldSet;
        // The planes take the level count of the data, which for a concentration text can be below
        // the mesh's.
        Dimensions planes = d;
        planes.levels = data.levels;
        const int IJ = d.ni * d.nj;
        CWHVectorField* layers = FreshLayerField(set, s.layerName, s.layerId, data.levels, d.ni, d.nj, data.classes);
        if (!layers)
            return;
        for (int c = 0; c < data.classes; ++c) {
            for (std::size_t r = 0; r < nodes.size(); ++r) {
                // Skips the records of the classes before c and then the r nodes before this one,
                // `levels` values each.
                const double* v = data.values.data() +
                                  (static_cast<std::size_t>(c) * nodes.size() + r) * static_cast<std::size_t>(data.levels);
                for (int k = 0; k < data.levels; ++k)
                    layers->GetComponentAt(k)->SetValue(nodes[r] + IJ * c, v[k]);
            }
            // Class steps are reported for the suspended load alone, matching the step count set
            // up in LoadResult.
            if (progress && s.kind == Kind::SuspendedLoad)
                progress->StepIt();
        }
        // The planes whose range counts: the class sums for the suspended load, the scalar planes
        // for the others.
        const std::wstring ranged = s.kind == Kind::SuspendedLoad ? s.sumName : s.planeName;
        if (s.kind == Kind::SuspendedLoad)
            BuildClassPlanes(set, s, *layers, planes, data.classes, data.time, nodes, progress);
        else
            SliceGivenNodes(m, s.planeName, LevelValues(layers, data.levels, static_cast<std::size_t>(IJ)), nodes,
                            data.levels, data.time, progress);
        // The stored range is that of the horizontal plane with the highest level index, and not
        // of the whole volume.
        if (storeRange)
            if (const CWHScalarField* last = set.GetScalarField(PlaneName(ranged, kHorizontal, data.levels - 1))) {
                double lo = 0, hi = 0;
                ValueRange(*last, lo, hi);
                SetRangeEntry(s.rangeEntry, lo, hi);
            }
        // Mode 2 puts the caller's limits on all planes in place of their own ranges. For the
        // suspended load the class vectors get them as well as the sums. Loading and opening pass
        // no mode and keep the planes' own ranges.
        if (rangeMode && *rangeMode == 2) {
            SetPlaneDisplayRanges(set, ranged, planes, rangeMin, rangeMax);
            if (s.kind == Kind::SuspendedLoad)
                SetPlaneDisplayRanges(set, s.planeName, planes, rangeMin, rangeMax, true);
        }
        // The per-layer vector is just a source for the slices, so it is removed after they are
        // built and its memory is not held alongside the planes.
        set.RemoveVectorField(s.layerName);
    }

    // Nothing in the field set changes until the text has been parsed and the memory estimate
    // accepted. An unreadable file returns false without a message from here, while a malformed
    // one is reported.
    bool LoadResult(const std::wstring& path)
    {
        if (!Prepare())
            return false;
        std::string text;
        if (!orva::ReadWholeFile(orva::Narrow(path), text))
            return false;
        LayerData data;
        std::wstring error;
        if (!ParseText(s, text, nodes.size(), d, data, error)) {
            orva::ShowMessage(L"Invalid " + std::wstring(s.what) + L" result file " + path + L"\n" + error, kCaption,
                              orva::MessageIcon::Warning);
            return false;
        }
        if (!FitsInMemory(PlaneBytes(d, data.classes), L"The " + std::wstring(s.what) + L" result " + path))
            return false;
        // For the suspended load there is one step per class stored and one per plane. A 20 x 10
        // mesh with 5 levels and 3 classes makes 20 + 10 + 5 + 3 = 38.
        const int steps = s.kind == Kind::SuspendedLoad ? d.ni + d.nj + d.levels + data.classes
                                                        : d.ni + 2 * d.nj + data.levels;
        CProgressBar progress(s.progress, steps);
        Build(data, &progress, true);
        return true;
    }

    // The frame size follows from the current mesh and classes and is not read from the file.
    // After opening, the first frame is shown and its range stored.
    bool OpenHistory(const std::wstring& path)
    {
        if (!Prepare())
            return false;
        const std::int64_t frameSize = FrameSize(s, nodes.size(), d);
        // The raw frame is counted too, because the manager's buffer holds it while the planes are
        // built.
        if (!FitsInMemory(PlaneBytes(d, Classes(s)) + static_cast<std::uint64_t>(frameSize),
                          L"The " + std::wstring(s.what) + L" history " + path))
            return false;
        CHistoryChannel& channel = m.History(s.history);
        if (!channel.OpenWithFirstFrame(path, frameSize, m.m_frameBuffer))
            return false;
        LayerData data;
        DecodeFrame(s, m.m_frameBuffer, nodes.size(), d, data);
        channel.m_currentFrame = 0;
        Build(data, nullptr, true);
        return true;
    }

    // Shows one frame of the open history and, if asked, writes it as text. The stored range entry
    // is left alone, so stepping through frames does not change it.
    void ReadFrame(int exportFlag, int frame, const std::wstring& outputPath, int rangeMode, double lo, double hi)
    {
        CHistoryChannel& channel = m.History(s.history);
        // If the mesh or the class count has changed since the history was opened, the sizes
        // differ and decoding would use wrong offsets. In that case, and when the frame cannot be
        // read, the planes stay as they are.
        if (!Prepare() || channel.m_frameSize != FrameSize(s, nodes.size(), d) ||
            !channel.ReadFrame(frame, m.m_frameBuffer))
            return;
        LayerData data;
        DecodeFrame(s, m.m_frameBuffer, nodes.size(), d, data);
        if (exportFlag)
            WriteSideFile(outputPath, ExportText(s, data, nodes.size(), d));
        Build(data, nullptr, false, &rangeMode, lo, hi);
    }

private:
    // References, so the manager and the description must outlive the reader.
    CFFOrva2d_eem& m;
    const Spec& s;
    // Filled by Prepare, as is the node list below.
    Dimensions d;
    std::vector<int> nodes;
};

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

}

bool CFFOrva2d_eem::LoadSuspendedLoad3DResults(const std::wstring& path)
{
    // The plain name of the suspended-load result is accepted as well: "run.sdm" is read as
    // "run.sdm3d" and "run.sdm_mdw" as "run.sdm_mdw3d". A path that already contains one of the 3D
    // endings is used unchanged.
    return LayerReader(*this, kSuspendedLoad)
        .LoadResult(Contains(path, L".sdm3d") || Contains(path, L".sdm_mdw3d") ? path : path + L"3d");
}

bool CFFOrva2d_eem::OpenSuspendedLoad3DHistory(const std::wstring& path)
{
    return LayerReader(*this, kSuspendedLoad).OpenHistory(path);
}

void CFFOrva2d_eem::ReadSuspendedLoad3DHistoryFrame(const int& exportFlag, const int& frame,
                                                    const std::wstring& outputPath, const int& rangeMode,
                                                    const double& rangeMin, const double& rangeMax)
{
    LayerReader(*this, kSuspendedLoad).ReadFrame(exportFlag, frame, outputPath, rangeMode, rangeMin, rangeMax);
}

// The path is used as given, with no ending added as there is for the suspended load.
bool CFFOrva2d_eem::LoadConcentration3DResults(const std::wstring& path)
{
    return LayerReader(*this, kConcentration).LoadResult(path);
}

bool CFFOrva2d_eem::OpenConcentration3DHistory(const std::wstring& path)
{
    return LayerReader(*this, kConcentration).OpenHistory(path);
}

// An exported frame has the header of a concentration result, so LoadConcentration3DResults can
// read it back on the same mesh.
void CFFOrva2d_eem::ReadConcentration3DHistoryFrame(const int& exportFlag, const int& frame,
                                                    const std::wstring& outputPath, const int& rangeMode,
                                                    const double& rangeMin, const double& rangeMax)
{
    LayerReader(*this, kConcentration).ReadFrame(exportFlag, frame, outputPath, rangeMode, rangeMin, rangeMax);
}

bool CFFOrva2d_eem::LoadThermal3DResults(const std::wstring& path)
{
    return LayerReader(*this, kThermal).LoadResult(path);
}

bool CFFOrva2d_eem::OpenThermal3DHistory(const std::wstring& path)
{
    return LayerReader(*this, kThermal).OpenHistory(path);
}

// With a non-zero export flag the frame also goes to `outputPath` as the time, then per node a
// line of three integers and one line per level, which is the form LoadThermal3DResults reads.
void CFFOrva2d_eem::ReadThermal3DHistoryFrame(const int& exportFlag, const int& frame, const std::wstring& outputPath,
                                              const int& rangeMode, const double& rangeMin, const double& rangeMax)
{
    LayerReader(*this, kThermal).ReadFrame(exportFlag, frame, outputPath, rangeMode, rangeMin, rangeMax);
}

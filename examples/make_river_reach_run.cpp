// Writes a finished Run-1 into Case-1 of the example project that make_river_reach.py made:
// what the program writes before a run (parameter files as its sheets write them, boundary
// strings with the inlet's hydrograph, the "case" control file, the run table, the run
// copies, the bed-property file ".bed"), what a model program leaves when the run has ended (final and intermediate flow
// and sediment results, the flow and sediment histories), and a project file that opens the
// run's final result. What the program writes is written by the program's own writers.
//
// The results are synthetic, not a model's output: a flood wave passes down the reach as a
// stage rise travelling at the kinematic-wave speed, with uniform flow by Manning's equation
// at every node. The model programs' layouts come from the test generators, so the example
// and the tests read the same bytes.
//
//   make_river_reach_run <project folder holding river_reach.geo and river_reach_Case-1/>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "boundary/boundary_condition_file.h"
#include "datastore/bed_sample.h"
#include "datastore/case_data.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "datastore/node_string.h"
#include "datastore/run_table.h"
#include "examples/river_reach_run.h"
#include "parameters/parameter_record.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "project/project_file.h"
#include "project/run_launch.h"
#include "tests/support/result_files.h"

namespace {

namespace r = orva::test::results;
namespace rr = river_reach_run;

constexpr double kRho = 1000.0, kGravity = 9.81;

// The reach's mesh and the flow state of every node at any time.
class Reach {
public:
    // The mesh as its file holds it, and the node types the program gives its nodes (the
    // nodes that carry records in the model's files).
    Reach(GeoMeshFile mesh, std::vector<int> types) : m_mesh(std::move(mesh)), m_nodes{m_mesh.ni, m_mesh.nj, std::move(types)}
    {
        const int ni = m_mesh.ni, nj = m_mesh.nj;
        // Distance along the centre line, and the downstream direction of every node.
        m_distance.assign(static_cast<std::size_t>(nj), 0.0);
        const int mid = ni / 2;
        for (int j = 1; j < nj; ++j)
            m_distance[static_cast<std::size_t>(j)] =
                m_distance[static_cast<std::size_t>(j - 1)] + std::hypot(X(mid, j) - X(mid, j - 1), Y(mid, j) - Y(mid, j - 1));
        m_direction.resize(static_cast<std::size_t>(ni * nj));
        for (int j = 0; j < nj; ++j)
            for (int i = 0; i < ni; ++i) {
                const int a = std::max(j - 1, 0), b = std::min(j + 1, nj - 1);
                const double dx = X(i, b) - X(i, a), dy = Y(i, b) - Y(i, a), length = std::hypot(dx, dy);
                m_direction[Index(i, j)] = {dx / length, dy / length};
            }
        m_celerity = 5.0 / 3.0 * Speed(BaseDepth(mid, 0));
    }

    const r::NodeTypes& Nodes() const { return m_nodes; }
    const GeoMeshFile& Mesh() const { return m_mesh; }
    int NI() const { return m_mesh.ni; }
    int NJ() const { return m_mesh.nj; }
    double X(int i, int j) const { return Node(i, j).m_x; }
    double Y(int i, int j) const { return Node(i, j).m_y; }
    double Bed(int i, int j) const { return Node(i, j).m_z; }

    // The stage rise at the inlet: a flood wave that peaks at kPeakTime.
    static double Rise(double t)
    {
        const double s = (t - rr::kPeakTime) / rr::kWaveSpread;
        return rr::kWaveHeight * std::exp(-s * s);
    }
    // Uniform-flow speed of a depth: Manning's equation with the bed slope.
    static double Speed(double depth)
    {
        return depth <= 0 ? 0.0 : std::pow(depth, 2.0 / 3.0) * std::sqrt(rr::kSlope) / rr::kManning;
    }

    double Surface(double t, int i, int j) const
    {
        const double base = m_mesh.waterSurface[Index(i, j)];
        return std::max(base + Rise(t - m_distance[static_cast<std::size_t>(j)] / m_celerity), Bed(i, j));
    }
    double Depth(double t, int i, int j) const
    {
        const double depth = Surface(t, i, j) - Bed(i, j);
        return depth < rr::kDryDepth ? 0.0 : depth;
    }

    r::FlowValues Flow(double t, int i, int j) const
    {
        r::FlowValues v;
        const double h = Depth(t, i, j);
        const double speed = Speed(h);
        const auto [ex, ey] = m_direction[Index(i, j)];
        v.u = static_cast<float>(speed * ex);
        v.v = static_cast<float>(speed * ey);
        v.bed = static_cast<float>(Bed(i, j));
        v.surface = static_cast<float>(h > 0 ? Surface(t, i, j) : Bed(i, j));
        const double shear = h > 0 ? kRho * kGravity * rr::kManning * rr::kManning * speed * speed / std::cbrt(h) : 0.0;
        v.xShear = static_cast<float>(shear * ex);
        v.yShear = static_cast<float>(shear * ey);
        // Depth-averaged eddy viscosity of a log profile: kappa / 6 * shear velocity * depth.
        v.third = static_cast<float>(0.41 / 6.0 * std::sqrt(shear / kRho) * h);
        return v;
    }

    // Discharge through the inlet's J line at time t (trapezoid rule across it).
    double InletDischarge(double t) const
    {
        double q = 0;
        for (int i = 0; i + 1 < NI(); ++i) {
            const double w = std::hypot(X(i + 1, 0) - X(i, 0), Y(i + 1, 0) - Y(i, 0));
            const double a = Depth(t, i, 0) * Speed(Depth(t, i, 0)), b = Depth(t, i + 1, 0) * Speed(Depth(t, i + 1, 0));
            q += 0.5 * (a + b) * w;
        }
        return q;
    }

    // The sediment of a node: sand and fine gravel, moved by Meyer-Peter and Mueller's bed
    // load and carried in suspension in proportion to the excess shear; the bed scours
    // where the flow is fast and fills where it is slow, growing with time.
    r::SedimentValues Sediment(double t, int i, int j) const
    {
        r::SedimentValues s;
        const r::FlowValues f = Flow(t, i, j);
        const double shear = std::hypot(f.xShear, f.yShear);
        s.thickness = 0.1;
        s.composition = {rr::kBedFractions[0], rr::kBedFractions[1]};
        s.otherLayer = 0.5;
        s.secondRecord = 0.0;
        s.d50 = 0.0007;
        double bedLoad = 0, suspended = 0;
        for (int c = 0; c < rr::kSizeClasses; ++c) {
            const double d = rr::kDiameters[c];
            const double theta = shear / ((rr::kSpecificGravity - 1) * kRho * kGravity * d);
            const double excess = std::max(theta - 0.047, 0.0);
            const double rate = 8.0 * std::sqrt((rr::kSpecificGravity - 1) * kGravity * d * d * d) * std::pow(excess, 1.5);
            s.bedLoadFractions.push_back(rate * s.composition[static_cast<std::size_t>(c)]);
            bedLoad += s.bedLoadFractions.back();
            const double concentration = c == 0 ? 0.02 * excess : 0.0;
            s.suspendedFractions.push_back(concentration);
            suspended += concentration;
        }
        s.bedLoad = bedLoad;
        s.suspended = suspended;
        const double progress = t / (rr::kFrames * rr::kFrameSeconds);
        const double reference = Speed(rr::kThalwegDepth);
        s.bedChange = 0.08 * progress * (0.6 - std::hypot(f.u, f.v) / reference);
        s.fractionalChanges = {rr::kBedFractions[0] * s.bedChange, rr::kBedFractions[1] * s.bedChange};
        return s;
    }

private:
    std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i + j * m_mesh.ni); }
    const CWHMeshNode& Node(int i, int j) const { return m_mesh.nodes[Index(i, j)]; }
    double BaseDepth(int i, int j) const { return m_mesh.waterSurface[Index(i, j)] - Bed(i, j); }

    GeoMeshFile m_mesh;
    r::NodeTypes m_nodes;
    std::vector<double> m_distance;
    std::vector<std::pair<double, double>> m_direction;
    double m_celerity = 1.0;
};

bool Fail(const std::string& what)
{
    std::fprintf(stderr, "make_river_reach_run: %s\n", what.c_str());
    return false;
}

bool Write(const std::string& path, const std::string& content)
{
    std::string error;
    return orva::WriteFileAtomically(path, content, &error) || Fail(path + ": " + error);
}

double FrameTime(int frame) { return rr::kFrameSeconds * frame; }

// The case's parameter files as the parameter sheets leave them for this run.
bool WriteParameters(CFFOrva2d_parameters& p, const std::string& caseFolder)
{
    p.m_fileStem = orva::Widen(rr::kProject);
    p.m_caseFolder = orva::Widen(caseFolder);
    p.m_simulationTime = rr::kFrames * rr::kFrameSeconds;
    p.m_timeStep = 1.0;
    p.m_intermediateOutput = static_cast<int>(rr::kIntermediateFrame * rr::kFrameSeconds);
    p.m_historyOutput = static_cast<int>(rr::kFrameSeconds);
    p.m_screenOutput = 60;
    p.m_specificGravity = rr::kSpecificGravity;
    int classes = rr::kSizeClasses;
    p.SetSizeClassCount(&classes);
    for (int c = 0; c < rr::kSizeClasses; ++c) {
        int index = c;
        double diameter = rr::kDiameters[c];
        p.SetSizeClassDiameter(&index, &diameter);
    }
    p.m_bedLayerCount = rr::kBedLayers;
    p.m_minLayerThickness = rr::kMinLayerThickness;
    // One bed sample, as the "Bed Sample" page leaves it: the classes' fractions, then the porosity.
    p.m_bedSampleCount = 1;
    COrva2d_BedSample& sample = p.m_bedSamples[0];
    sample.SetClassCount(rr::kSizeClasses);
    for (int c = 0; c < rr::kSizeClasses; ++c)
        sample.SetValue(c, rr::kBedFractions[c]);
    sample.SetValue(rr::kSizeClasses, rr::kBedPorosity);
    int modules = 0;
    return p.WriteAllFiles(&modules) == 1 || Fail("the parameter files could not be written");
}

// One inlet across the first J line, fed by the flood hydrograph, and one open outlet
// across the last.
bool WriteBoundaryStrings(const Reach& reach, const std::string& caseFolder)
{
    CWHBndNodeStringSet set;
    set.Setup(orva::Widen(rr::kProject), 0);
    const int last = reach.NI() - 1, end = reach.NJ() - 1;
    CWHBndNodeString* outlet = set.AddString();
    outlet->SetIndexRange(0, end, last, end);
    outlet->SetKind(2);
    outlet->SetFlowType(2);
    outlet->SetAngle(0.0);
    CWHBndNodeString* inlet = set.AddString();
    inlet->SetIndexRange(0, 0, last, 0);
    inlet->SetKind(1);
    inlet->SetFlowType(3);
    inlet->SetAngle(0.0);
    inlet->SetInletSeriesFile(orva::Widen(rr::kInletSeries));

    std::string hydrograph = std::to_string(rr::kFrames + 1) + "\n";
    for (int frame = 0; frame <= rr::kFrames; ++frame)
        hydrograph += orva::FormatFixed(FrameTime(frame), 1) + "\t" + orva::FormatFixed(reach.InletDischarge(FrameTime(frame)), 3) + "\n";
    return Write(orva::JoinPath(caseFolder, rr::kInletSeries), hydrograph) &&
           Write(orva::JoinPath(caseFolder, rr::kProject + std::string(".nsg")), boundary::FormatBoundaryConditionFile(set));
}

// What Run Simulation leaves for a flow run from rest: the control file, the run recorded
// (and, the model having ended, marked as succeeded) and the run copies of the case files.
// The physical parameters stay as the parameter sheets write them, not as the launch's copy
// for the model: the first OK of a sheet that changes nothing leaves every file as it was.
bool WriteRunRecord(const Reach& reach, const std::string& caseFolder)
{
    const std::wstring project = orva::Widen(rr::kProject);
    run_launch::RunLabels labels;
    labels.flowSource = labels.sedimentSource = run_launch::RunLabel(0, 0);
    labels.runFromFlow = labels.runFromSediment = run_launch::RunLabel(rr::kRun, 0);
    labels.sourceNumber = L"0";
    if (!Write(orva::JoinPath(caseFolder, "case"), run_launch::CaseControlText(project, rr::kRunOption, labels, 0)))
        return false;
    CRMRunSet runs;
    runs.m_caseIndex = 1;
    runs.m_caseName = orva::Widen(rr::kCase);
    runs.m_imax = reach.NI();
    runs.m_jmax = reach.NJ();
    runs.m_notes = L"Synthetic example results written by examples/make_river_reach_run, not a model's output.";
    CRMRun* run = run_launch::RecordRun(runs, rr::kRun, rr::kRunOption, labels.sourceNumber);
    if (!run)
        return Fail("the run could not be recorded");
    run->SetStatus(rr::kRunSucceeded);
    const std::string stem = orva::JoinPath(caseFolder, rr::kProject);
    if (!runs.WriteCaseInfo(orva::Widen(stem + ".cif")))
        return Fail(stem + ".cif could not be written");
    run_launch::MakeRunCopies(stem, labels.runFromFlow);
    return true;
}

// The files a model program leaves in the case folder when the run has ended.
bool WriteResults(const Reach& reach, const std::string& caseFolder)
{
    const std::string stem = orva::JoinPath(caseFolder, rr::kProject);
    const r::NodeTypes& nodes = reach.Nodes();
    auto flowAt = [&reach](int frame) {
        return [&reach, frame](int, int i, int j) { return reach.Flow(FrameTime(frame), i, j); };
    };
    r::FlowHistory history;
    history.nodes = nodes;
    history.window = r::Window::Whole(nodes);
    history.header = [](int frame) { return r::FrameHeader{FrameTime(frame), 1.0}; };
    history.values = [&reach](int frame, int i, int j) { return reach.Flow(FrameTime(frame), i, j); };
    r::WriteFrames(stem + ".his", rr::kFrames, [&](int frame) { return history.Frame(frame); });
    const std::string finalFlow = r::FlowResultText(nodes, {FrameTime(rr::kFrames), 1.0, 0}, flowAt(rr::kFrames));
    const std::string intermediateFlow =
        r::FlowResultText(nodes, {FrameTime(rr::kIntermediateFrame), 1.0, 0}, flowAt(rr::kIntermediateFrame));

    r::Sediment sediment;
    sediment.nodes = nodes;
    sediment.window = r::Window::Whole(nodes);
    sediment.mode = rr::kSedimentMode;
    sediment.layers = rr::kBedLayers;
    sediment.classes = rr::kSizeClasses;
    sediment.minThickness = rr::kMinLayerThickness;
    sediment.time = FrameTime;
    sediment.values = [&reach](int frame, int i, int j) { return reach.Sediment(FrameTime(frame), i, j); };
    r::WriteFrames(stem + ".sed", rr::kFrames, [&](int frame) { return sediment.Frame(frame); });
    // A result text holds its frame 1: the state at the frame asked for.
    auto sedimentAt = [&](int frame) {
        r::Sediment at = sediment;
        at.time = [frame](int) { return FrameTime(frame); };
        at.values = [&reach, frame](int, int i, int j) { return reach.Sediment(FrameTime(frame), i, j); };
        return at.ResultText();
    };
    return Write(stem + rr::RunFileSuffix(".flw"), finalFlow) && Write(stem + ".mdw", intermediateFlow) &&
           Write(stem + rr::RunFileSuffix(".sdm"), sedimentAt(rr::kFrames)) &&
           Write(stem + ".mds", sedimentAt(rr::kIntermediateFrame));
}

// The bed-property file, as Run Simulation writes it for a sediment run: the case's bed
// fields (the loaded mesh's defaults) and the record's bed sample.
bool WriteBedFile(CFFOrva2d_eem& manager, const std::string& caseFolder, const std::wstring& projectKey)
{
    const std::string path = orva::JoinPath(caseFolder, rr::kProject + std::string(".bed"));
    return manager.SaveBedFile(orva::Widen(path), projectKey) == 1 || Fail(path + " could not be written");
}

// The project file a save leaves with the run's final result shown: water depth shaded
// under velocity vectors, with legend, title and time.
bool WriteProjectFile(const Reach& reach, const std::string& folder)
{
    ProjectFileContent c;
    const std::wstring caseFolder = orva::Widen(rr::kProject) + L"_" + orva::Widen(rr::kCase) + L"/";
    c.meshPath = caseFolder + orva::Widen(rr::kProject) + L".geo";
    c.flowPath = caseFolder + orva::Widen(rr::kProject) + orva::Widen(rr::RunFileSuffix(".flw"));
    c.caseName = orva::Widen(rr::kCase);
    c.flowRun = c.sedimentRun = L"Run-" + std::to_wstring(rr::kRun);
    c.scalarVariable = rr::kShownVariable;
    c.vectorVariable = L"Flow Final Results (" + c.flowRun + L")";
    double xMin = 1e300, xMax = -1e300, yMin = 1e300, yMax = -1e300, deepest = 0;
    for (int j = 0; j < reach.NJ(); ++j)
        for (int i = 0; i < reach.NI(); ++i) {
            xMin = std::min(xMin, reach.X(i, j));
            xMax = std::max(xMax, reach.X(i, j));
            yMin = std::min(yMin, reach.Y(i, j));
            yMax = std::max(yMax, reach.Y(i, j));
            if (reach.Nodes().IsRecord(i, j))
                deepest = std::max(deepest, reach.Depth(FrameTime(rr::kFrames), i, j));
        }
    // The view's box is kept from the mesh's lower left corner: the margin a first open
    // gives, and room on the left for the legend.
    const double dx = 0.05 * (xMax - xMin), dy = 0.05 * (yMax - yMin);
    c.xMin = -5 * dx;
    c.xMax = xMax - xMin + dx;
    c.yMin = -dy;
    c.yMax = yMax - yMin + dy;
    ProjectPlaneSettings& p = c.display.plane;
    p.showMesh = 0;
    p.showShading = 1;
    p.showVectors = 1;
    p.skipI = 3;
    p.skipJ = 5;
    p.vectorScale = 4.0;
    p.vectorLineWidth = 1.0;
    // The legend's corner in the view's pixels, from its lower left.
    c.display.legend.x = 20;
    c.display.legend.y = 420;
    c.display.legend.height = 260;
    p.contourCount = 12;
    p.originalMin = p.contourMin = 0.0;
    p.originalMax = p.contourMax = std::ceil(deepest * 10.0) / 10.0;
    p.contourStep = p.contourMax / p.contourCount;
    CMyXML xml;
    BuildProjectEntries(c, ProjectElementName(orva::Widen(rr::kProject)), xml);
    std::string error;
    const std::string path = orva::JoinPath(folder, rr::kProject + std::string(".orva"));
    return xml.Save(orva::Widen(path), &error) || Fail(path + ": " + error);
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_river_reach_run <folder holding %s.geo>\n", rr::kProject);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string caseFolder = orva::JoinPath(folder, rr::kProject + std::string("_") + rr::kCase);
    GeoMeshFile mesh;
    std::wstring error;
    const std::string geometry = orva::JoinPath(caseFolder, rr::kProject + std::string(".geo"));
    if (!ReadGeoMeshFile(geometry, mesh, error) || mesh.layout != 2) {
        Fail(geometry + ": " + orva::Narrow(error));
        return 1;
    }
    // The case loaded as the program loads it, for the node types of its mesh.
    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::JoinPath(folder, rr::kProject));
    global->m_caseName = orva::Widen(rr::kCase);
    // The case's size classes, as the program's shared state holds them once it has read the
    // case's ".sgp": the files that count classes by it (".sd_pmt", ".bed") count them all.
    global->m_sizeClassCount = rr::kSizeClasses;
    CWareHouse warehouse;
    warehouse.AddDataSet(global->m_projectKey, 0);
    CFFOrva2d_eem manager;
    manager.SetName(global->m_projectKey);
    manager.SetWarehouse(&warehouse);
    manager.m_caseFileStem = orva::Widen(rr::kProject);
    manager.ReadGeoMesh(orva::Widen(geometry), global->m_projectKey);
    if (!manager.m_mesh || manager.m_ni != mesh.ni || manager.m_nj != mesh.nj) {
        Fail(geometry + ": the case could not be loaded");
        return 1;
    }
    std::vector<int> types(static_cast<std::size_t>(mesh.ni * mesh.nj));
    for (int k = 0; k < mesh.ni * mesh.nj; ++k)
        types[static_cast<std::size_t>(k)] = manager.m_mesh->GetNode(k)->m_type;
    const Reach reach(std::move(mesh), std::move(types));
    manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
    CFFOrva2d_parameters& parameters = *manager.m_parameters;
    const bool written = WriteParameters(parameters, caseFolder) && WriteBoundaryStrings(reach, caseFolder) &&
                         WriteBedFile(manager, caseFolder, global->m_projectKey) &&
                         WriteRunRecord(reach, caseFolder) && WriteResults(reach, caseFolder) &&
                         WriteProjectFile(reach, folder);
    return written ? 0 : 1;
}

// The example's finished run read back with the program's own readers, so the example can
// never drift from the layouts: every file the run program writes, and the flood wave the
// results describe.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boundary/boundary_condition_file.h"
#include "boundary/boundary_series_file.h"
#include "datastore/case_data.h"
#include "datastore/case_layout.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/run_table.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "examples/river_reach_run.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/text_reader.h"
#include "project/project_file.h"
#include "tests/support/example_run.h"
#include "tests/support/folder_hashes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace dn = display_name;
namespace rr = river_reach_run;

constexpr int kNI = 21, kNJ = 161;

// The example with its run, and a case data manager that loads its case as a project open does.
class ExampleRun : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(orva::test::MakeExampleWithRun(folder.Path(), error)) << error;
        global->m_projectKey = orva::Widen(folder / "river_reach/river_reach");
        global->m_caseName = orva::Widen(rr::kCase);
        warehouse.AddDataSet(global->m_projectKey, 0);
        manager.SetName(global->m_projectKey);
        manager.SetWarehouse(&warehouse);
        manager.m_caseFileStem = orva::Widen(rr::kProject);
        manager.ReadGeoMesh(Wide(".geo"), global->m_projectKey);
        ASSERT_EQ(manager.m_ni, kNI);
        ASSERT_EQ(manager.m_nj, kNJ);
        ASSERT_TRUE(Messages().empty()) << orva::Narrow(Messages()[0]);
    }

    std::string CaseFolder() const { return folder / "river_reach/river_reach_Case-1"; }
    std::string CaseFile(const std::string& suffix) const { return CaseFolder() + "/river_reach" + suffix; }
    std::wstring Wide(const std::string& suffix) const { return orva::Widen(CaseFile(suffix)); }
    std::string Read(const std::string& path) const
    {
        std::string text;
        EXPECT_TRUE(orva::ReadWholeFile(path, text)) << path;
        return text;
    }
    std::vector<std::wstring> Messages() const { return seams.messageBox.Texts(); }
    CWHScalarField* Field(const std::wstring& name) { return manager.m_fieldSet->GetScalarField(name); }
    double Value(const std::wstring& name, int i, int j)
    {
        CWHScalarField* field = Field(name);
        return field ? field->GetValue(i + j * kNI) : -999.0;
    }
    // The largest value of a field over the nodes of J line j.
    double LineMax(const std::wstring& name, int j)
    {
        double most = -1e300;
        for (int i = 0; i < kNI; ++i)
            most = std::max(most, Value(name, i, j));
        return most;
    }

    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    CGlobalDataOwner global;
    CWareHouse warehouse;
    CFFOrva2d_eem manager;
};

TEST_F(ExampleRun, FlowResultsHoldTheRunsLastAndMiddleFrames)
{
    const struct {
        std::string suffix;
        double time;
    } results[] = {{rr::RunFileSuffix(".flw"), rr::kFrames * rr::kFrameSeconds},
                   {".mdw", rr::kIntermediateFrame * rr::kFrameSeconds}};
    for (const auto& result : results) {
        SCOPED_TRACE(result.suffix);
        manager.LoadFlowResults(Wide(result.suffix), global->m_projectKey);
        ASSERT_TRUE(Messages().empty()) << orva::Narrow(Messages()[0]);
        CWHScalarField* depth = Field(dn::kWaterDepth);
        ASSERT_NE(depth, nullptr);
        EXPECT_DOUBLE_EQ(depth->m_time, result.time);
        // Water in the channel, dry ground on the islands' banks, uniform-flow speeds.
        EXPECT_GT(LineMax(dn::kWaterDepth, 80), 2.0);
        EXPECT_LT(LineMax(dn::kWaterDepth, 80), 3.5);
        EXPECT_GT(LineMax(dn::kVelocityMagnitude, 80), 1.0);
        EXPECT_LT(LineMax(dn::kVelocityMagnitude, 80), 3.0);
        EXPECT_DOUBLE_EQ(Value(dn::kWaterDepth, 0, 30), 0.0);  // an inactive node
    }
}

TEST_F(ExampleRun, FlowHistoryCarriesAFloodWaveDownTheReach)
{
    manager.OpenFlowHistory(Wide(".his"), global->m_projectKey);
    ASSERT_TRUE(Messages().empty()) << orva::Narrow(Messages()[0]);
    ASSERT_EQ(manager.History(kFlowHistory).m_frameCount, rr::kFrames);
    ASSERT_EQ(manager.m_flowFrameTimes.size(), std::size_t(rr::kFrames));
    EXPECT_DOUBLE_EQ(manager.m_flowFrameTimes.back(), rr::kFrames * rr::kFrameSeconds);
    // The deepest water passes the inlet first, the outlet last, and is gone at the end.
    int inletPeak = 0, outletPeak = 0;
    double inletMost = 0, outletMost = 0, first = 0, last = 0;
    for (int frame = 1; frame <= rr::kFrames; ++frame) {
        manager.ReadFlowHistoryFrame(0, frame, L"", 0, 0.0, 0.0);
        const double inlet = LineMax(dn::kWaterDepth, 0), outlet = LineMax(dn::kWaterDepth, kNJ - 1);
        if (inlet > inletMost)
            inletMost = inlet, inletPeak = frame;
        if (outlet > outletMost)
            outletMost = outlet, outletPeak = frame;
        (frame == 1 ? first : last) = LineMax(dn::kWaterDepth, 80);
    }
    ASSERT_TRUE(Messages().empty()) << orva::Narrow(Messages()[0]);
    EXPECT_LT(inletPeak, outletPeak);
    EXPECT_GT(inletMost, LineMax(dn::kWaterDepth, 0) + 0.5 * rr::kWaveHeight);
    EXPECT_NEAR(last, first, 0.05);
}

TEST_F(ExampleRun, SedimentResultsAndHistoryFitTheBedFile)
{
    manager.LoadBedFile(Wide(".bed"));
    ASSERT_TRUE(Messages().empty()) << orva::Narrow(Messages()[0]);
    for (const std::string& suffix : {rr::RunFileSuffix(".sdm"), std::string(".mds")}) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(manager.LoadSedimentResults(Wide(suffix)), 1);
        ASSERT_TRUE(Messages().empty()) << orva::Narrow(Messages()[0]);
        ASSERT_NE(Field(dn::kBedChange), nullptr);
        EXPECT_GT(LineMax(dn::kBedLoadTransportRate, 80), 0.0);
    }
    global->m_sedimentTransportMode = rr::kSedimentMode;
    EXPECT_EQ(manager.OpenSedimentHistory(Wide(".sed"), global->m_projectKey), 1);
    ASSERT_TRUE(Messages().empty()) << orva::Narrow(Messages()[0]);
    EXPECT_EQ(manager.History(kSedimentHistory).m_frameCount, rr::kFrames);
}

TEST_F(ExampleRun, TheMeshIsAsTheProgramMakesOneAndItsBedFileAsTheProgramWritesIt)
{
    // The file's node types are those the program holds once it has loaded the mesh (its
    // boundary marking changes none), so a save writes them back as they are.
    GeoMeshFile file;
    std::wstring error;
    ASSERT_TRUE(ReadGeoMeshFile(CaseFile(".geo"), file, error)) << orva::Narrow(error);
    ASSERT_EQ(file.NodeCount(), kNI * kNJ);
    const CWHStructuredMesh& mesh = *manager.m_mesh;
    const int boundary = mesh.GetBoundaryCode(), inactive = mesh.GetInactiveCode(), active = mesh.GetActiveCode();
    int counts[3] = {};
    for (int j = 0; j < kNJ; ++j)
        for (int i = 0; i < kNI; ++i) {
            const int type = file.nodes[static_cast<std::size_t>(i + j * kNI)].m_type;
            ASSERT_EQ(mesh.GetNode(i, j)->m_type, type) << i << " " << j;
            counts[type == active ? 0 : type == boundary ? 1 : 2] += 1;
            // The rim is boundary, as Generate Rectangular Mesh makes it, but for the dry
            // ground of the islands; the two ends are wholly boundary, for the inlet and outlet.
            if (j == 0 || j == kNJ - 1) {
                EXPECT_EQ(type, boundary) << i << " " << j;
            } else if (i == 0 || i == kNI - 1) {
                EXPECT_TRUE(type == boundary || type == inactive) << i << " " << j;
            }
        }
    EXPECT_EQ(counts[0], 3010) << "active";
    EXPECT_EQ(counts[1], 364) << "boundary";
    EXPECT_EQ(counts[2], 7) << "inactive";
    EXPECT_EQ(mesh.GetNode(0, 30)->m_type, inactive);

    // The bed file read with the case's sediment parameters and written again is the same.
    manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
    manager.m_parameters->m_caseFolder = orva::Widen(CaseFolder());
    manager.m_parameters->m_fileStem = orva::Widen(rr::kProject);
    manager.LoadBedFile(Wide(".bed"));
    ASSERT_TRUE(Messages().empty()) << orva::Narrow(Messages()[0]);
    ASSERT_EQ(manager.SaveBedFile(orva::Widen(folder / "again.bed"), global->m_projectKey), 1);
    EXPECT_EQ(Read(folder / "again.bed"), Read(CaseFile(".bed")));
}

TEST_F(ExampleRun, BoundaryStringsAreOneInletWithItsHydrographAndOneOutlet)
{
    ASSERT_EQ(manager.ReadBoundaryConditions(Wide(".nsg")), 1);
    ASSERT_TRUE(Messages().empty()) << orva::Narrow(Messages()[0]);
    ASSERT_NE(manager.m_boundaryStrings, nullptr);
    ASSERT_EQ(manager.m_boundaryStrings->GetStringCount(), 2);
    const CWHBndNodeString* inlet = manager.m_boundaryStrings->GetStringByIndices(0, 0, kNI - 1, 0);
    const CWHBndNodeString* outlet = manager.m_boundaryStrings->GetStringByIndices(0, kNJ - 1, kNI - 1, kNJ - 1);
    ASSERT_NE(inlet, nullptr);
    ASSERT_NE(outlet, nullptr);
    EXPECT_EQ(inlet->m_kind, 1);
    EXPECT_EQ(inlet->GetInletSeriesFile(), orva::Widen(rr::kInletSeries));
    EXPECT_EQ(outlet->m_kind, 2);

    // The whole file passes the strict check, and the hydrograph rises and falls.
    std::vector<boundary::BoundaryRecord> records;
    std::wstring error;
    EXPECT_TRUE(boundary::ParseBoundaryConditionFile(Read(CaseFile(".nsg")), {kNI, kNJ, kNI * kNJ, 0}, records, error))
        << orva::Narrow(error);
    boundary::SeriesTable table;
    ASSERT_TRUE(boundary::ParseSeriesFile(Read(CaseFolder() + "/" + rr::kInletSeries), boundary::SeriesKind::Inflow,
                                          table, error))
        << orva::Narrow(error);
    ASSERT_EQ(table.rows, rr::kFrames + 1);
    double peak = 0;
    for (int k = 0; k < table.rows; ++k)
        peak = std::max(peak, table.Row(k)[1]);
    EXPECT_GT(peak, 1.5 * table.Row(0)[1]);
    EXPECT_NEAR(table.Row(table.rows - 1)[1], table.Row(0)[1], 0.05 * table.Row(0)[1]);
}

TEST_F(ExampleRun, TheRunIsRecordedAsSucceededWithItsCopiesAndParameters)
{
    CRMRunSet runs;
    ASSERT_EQ(runs.ReadCaseInfo(Wide(".cif")), 1);
    EXPECT_EQ(runs.m_imax, kNI);
    EXPECT_EQ(runs.m_jmax, kNJ);
    const CRMRun* run = runs.FindRunById(rr::kRun);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(RunStatusText(run->m_status), L"Succeeded");
    EXPECT_EQ(RunOptionText(run->m_option), L"Run flow simulation from rest");

    // The control file names the run; the run copies were made before it started.
    EXPECT_EQ(Read(CaseFolder() + "/case"), "river_reach\n1\n0(0)\n1(0)\n0\n");
    for (const char* extension : {".nsg", ".flw_pmt", ".sed_pmt"})
        EXPECT_TRUE(std::filesystem::exists(CaseFile("_Run-1(0)" + std::string(extension)))) << extension;
    EXPECT_EQ(ListRunResults(orva::Widen(CaseFolder()), L"river_reach", L".flw"),
              std::vector<std::wstring>{L"river_reach_Run-1(0).flw"});
    EXPECT_EQ(ListRunResults(orva::Widen(CaseFolder()), L"river_reach", L".sdm"),
              std::vector<std::wstring>{L"river_reach_Run-1(0).sdm"});

    CFFOrva2d_parameters parameters;
    parameters.m_fileStem = L"river_reach";
    parameters.m_caseFolder = orva::Widen(CaseFolder());
    parameters.ReadAllFiles();
    EXPECT_DOUBLE_EQ(parameters.m_simulationTime, rr::kFrames * rr::kFrameSeconds);
    EXPECT_EQ(parameters.m_sizeClassCount, rr::kSizeClasses);
    ASSERT_EQ(parameters.m_sizeClassDiameters.size(), std::size_t(rr::kSizeClasses));
    EXPECT_DOUBLE_EQ(parameters.m_sizeClassDiameters[1], rr::kDiameters[1]);
    EXPECT_EQ(parameters.m_bedLayerCount, rr::kBedLayers);
    EXPECT_TRUE(Messages().empty());

    // The parameter files are those the record writes from what it read: written again,
    // every file of the case stays as it was (the physical parameters without the launch's
    // marker, the sediment data with a density for each size class).
    const orva::test::FileHashes before = orva::test::HashFilesUnder(CaseFolder());
    int modules = 0;
    EXPECT_EQ(parameters.WriteAllFiles(&modules), 1);
    EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(CaseFolder())), std::vector<std::string>{});
    EXPECT_EQ(Read(CaseFile(".ph_pmt")).find(CFFOrva2d_parameters::LaunchMarker()), std::string::npos);
}

TEST_F(ExampleRun, TheProjectFileOpensTheFinalResultWithWaterDepthAndVectors)
{
    CMyXML xml;
    ASSERT_TRUE(xml.Open(orva::Widen(folder / "river_reach/river_reach.orva")));
    const ProjectFileContent c = ReadProjectContent(xml, ProjectElementName(L"river_reach"));
    EXPECT_EQ(c.caseName, L"Case-1");
    EXPECT_EQ(c.flowRun, L"Run-1");
    EXPECT_EQ(c.scalarVariable, L"Water Depth");
    EXPECT_EQ(c.display.plane.showVectors, 1);
    EXPECT_EQ(c.display.plane.showShading, 1);
    EXPECT_GT(c.display.plane.contourMax, 2.0);
    // Paths relative to the project folder, so the copy opens wherever it lies.
    EXPECT_TRUE(std::filesystem::exists(folder / ("river_reach/" + orva::Narrow(c.flowPath)))) << orva::Narrow(c.flowPath);
    EXPECT_TRUE(std::filesystem::exists(folder / ("river_reach/" + orva::Narrow(c.meshPath))));
}

}

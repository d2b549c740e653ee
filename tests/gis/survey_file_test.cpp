// A survey file is read by its name: with "_mcs" anywhere in its path as measured cross
// sections, else as a topography database; and the model of "Comparisons with MCS" (326).
#include <gtest/gtest.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "gis/mcs_comparison_model.h"
#include "gis/survey_file.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

namespace {

// The same content is written under every name, so only the path can account for a different
// reader being chosen.
TEST(SurveyFileTest, TheNameChoosesTheReader)
{
    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CWareHouse warehouse;
    CWHDataSet* data = warehouse.AddDataSet(L"reach", 0);
    CFFOrva2d_eem manager;
    manager.SetWarehouse(&warehouse);
    // Readable both ways: one section of two points, or one point (1, 2, 0).
    const std::string content = "1\n1 2\n0 0 1\n1 1 2\n";

    struct Case {
        const char* name;
        bool measured;
    };
    // The match needs the underscore and lower case, and a folder counts as much as the file name,
    // whereas the .mesh_xyz extension decides nothing. The temporary folder's own path must not
    // contain "_mcs", or the false cases would fail.
    for (const Case& c : {Case{"survey_mcs_2020.txt", true}, Case{"survey_2020.txt", false},
                          Case{"mcs/survey.mesh_xyz", false}, Case{"old_mcs/survey.mesh_xyz", true},
                          Case{"survey_MCS.txt", false}}) {
        const std::wstring path = orva::Widen(folder.WriteFile(c.name, content));
        EXPECT_EQ(gis::IsMeasuredSectionFile(path), c.measured) << c.name;
        EXPECT_EQ(gis::ReadSurveyFile(manager, path),
                  c.measured ? gis::SurveyKind::MeasuredSections : gis::SurveyKind::ScatterPoints)
            << c.name;
        // Both readers store their result as point cloud 0 under the same name, so it is fetched
        // again after each read. A topography case following a measured one also shows that the
        // old polyline is gone.
        const CWHUnStructuredMesh* cloud = data->GetPointCloudById(0);
        ASSERT_NE(cloud, nullptr) << c.name;
        EXPECT_EQ(cloud->GetName(), L"Scatter Points");
        if (c.measured) {
            // The section becomes one polyline, and its two points are nodes of the cloud as well.
            ASSERT_EQ(cloud->GetPolyLineCount(), 1) << c.name;
            EXPECT_EQ(cloud->GetPolyLine(0)->GetPointCount(), 2);
            EXPECT_EQ(cloud->GetNodeCount(), 2);
        } else {
            EXPECT_EQ(cloud->GetPolyLineCount(), 0) << c.name;
            ASSERT_EQ(cloud->GetNodeCount(), 1);
            EXPECT_EQ(cloud->GetNode(0)->m_x, 1.0);
            EXPECT_EQ(cloud->GetNode(0)->m_y, 2.0);
        }
    }
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // A DEM, as the DEM import stores it for the scatter points, is read as a grid.
    const CWHUnStructuredMesh* cloud = data->GetPointCloudById(0);
    // The .asc extension is recognised in either case and takes precedence over "_mcs" in the
    // path.
    for (const char* name : {"terrain.asc", "TERRAIN.ASC", "old_mcs/terrain.asc"}) {
        const std::wstring path = orva::Widen(
            folder.WriteFile(name, "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 5\nNODATA_value -9999\n1 2\n3 4\n"));
        // The grid is stored under id 1000. Removing it first ensures that the mesh found
        // afterwards comes from this read and not from the previous name.
        data->RemoveStructuredMeshById(1000);
        EXPECT_EQ(gis::ReadSurveyFile(manager, path), gis::SurveyKind::Dem) << name;
        ASSERT_NE(data->GetStructuredMeshById(1000), nullptr) << name;
        EXPECT_EQ(data->GetStructuredMeshById(1000)->GetNodeCount(), 4);
        // Comparing pointers shows that the grid import leaves the scatter point cloud in place
        // and does not rebuild it.
        EXPECT_EQ(data->GetPointCloudById(0), cloud);
    }
    // The text after << is evaluated only when the check fails, so at(0) is not reached with an
    // empty list.
    EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Texts().at(0));
}

TEST(McsComparisonModelTest, TheComboOffersTheThreeBedFields)
{
    orva::ScriptedControls controls;
    // The constructor's value is the initial choice, which OnInitDialog turns into the selected
    // entry.
    CMcsComparisonModel model(2);
    model.OnInitDialog(controls);
    EXPECT_EQ(controls.Items(CMcsComparisonModel::kVariable),
              (std::vector<std::wstring>{L"Initial Bed Elevation", L"Bed Elevation from Sediment Results",
                                         L"Bed Elevation from Flow Results"}));
    EXPECT_EQ(controls.GetState(CMcsComparisonModel::kVariable), 2);

    // Setting the state changes only the control; the model takes the value over when its handler
    // is called.
    controls.SetState(CMcsComparisonModel::kVariable, 1);
    model.OnSelchangeVariable(controls);
    EXPECT_EQ(model.m_compareField, 1);
    controls.SetState(CMcsComparisonModel::kVariable, -1);  // nothing selected keeps the choice
    model.OnSelchangeVariable(controls);
    EXPECT_EQ(model.m_compareField, 1);

    // The entries are numbered 0 to 2, so 7 matches none and the combo shows no selection.
    CMcsComparisonModel unknown(7);
    unknown.OnInitDialog(controls);
    EXPECT_EQ(controls.GetState(CMcsComparisonModel::kVariable), -1);
}

}

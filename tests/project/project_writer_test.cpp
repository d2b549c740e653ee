/*
 * Checks WriteProjectFile by saving a small project and then looking at the view values, the files
 * on disk and the saved entries read back. Saving does two jobs: it copies the scatter points,
 * shape layers and picture into the project folder, changing the view's paths to the copies, and
 * it writes the project file with those paths. The gathering therefore has to come first. Problems
 * are collected in a scripted message box, which a test can inspect instead of waiting for an
 * answer.
 */
#include <gtest/gtest.h>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "project/project_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// Fixture with a project folder "proj" and a separate folder "gis", from which files have to be
// brought in.
class ProjectWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        global->m_projectKey = W("proj/river");
        view.projectName = L"river";
        view.projectPath = W("proj/river");
        orva::MakeDirectories(folder / "proj");
        orva::MakeDirectories(folder / "gis");
    }
    std::wstring W(const std::string& name) { return orva::Widen(folder / name); }
    bool Exists(const std::string& name) { return orva::IsRegularFile(folder / name); }
    // Returns the writer's own result, 1 when the project file was written. Passing false leaves
    // scene.display null, which stands for a view without a plane.
    int Write(bool withPlane = true)
    {
        ProjectScene scene;
        scene.display = withPlane ? &display : nullptr;
        // The members refer to `view`, so path and name changes made while saving can be read from
        // it afterwards.
        ProjectViewMembers members = view.Members();
        return WriteProjectFile(W("proj/river.orva"), members, global.Get(), scene);
    }
    // Looks the project up by the name the view has after saving, since the writer may have
    // replaced blanks in it.
    ProjectFileContent ReadBack()
    {
        CMyXML xml;
        EXPECT_TRUE(xml.Open(W("proj/river.orva")));
        return ReadProjectContent(xml, ProjectElementName(view.projectName));
    }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    ProjectViewValues view;
    ProjectDisplaySettings display;
};

}

TEST_F(ProjectWriterTest, GeometryOfTheProjectKeyIsStoredAsTheFirstCase)
{
    // A geometry directly at the project key moves to the first case: "proj/river.geo" becomes
    // "proj/river_Case-1/river.geo". No such file exists in this test and no message follows, so
    // it is the path that is changed here.
    view.meshFilePath = W("proj/river.geo");
    view.flowFilePath = W("proj/river_Case-1/river_Run-2(1).flw");
    global->m_scalarVariable = L"Water Depth";
    global->m_caseName = L"Case-1";
    global->m_showAxes = 1;
    ASSERT_EQ(Write(), 1);
    EXPECT_EQ(view.meshFilePath, W("proj/river_Case-1/river.geo"));
    const ProjectFileContent c = ReadBack();
    EXPECT_EQ(c.meshPath, W("proj/river_Case-1/river.geo"));
    EXPECT_EQ(c.flowPath, view.flowFilePath);
    EXPECT_EQ(c.scalarVariable, L"Water Depth");
    // The axis switch was set in the global data, not in the scene's display settings.
    EXPECT_EQ(c.display.axis, 1);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(ProjectWriterTest, WithoutAPlaneNothingIsWrittenButFilesAreGathered)
{
    folder.WriteFile("gis/points.mesh_xyz", "1 2 3\n");
    view.scatterPointsPath = W("gis/points.mesh_xyz");
    // The copy is made although nothing is saved, so gathering must not depend on the plane. The
    // view then already points to the copy.
    EXPECT_EQ(Write(false), 0);
    EXPECT_FALSE(Exists("proj/river.orva"));
    EXPECT_EQ(view.scatterPointsPath, W("proj/points.mesh_xyz"));
    EXPECT_EQ(folder.ReadFile("proj/points.mesh_xyz"), "1 2 3\n");
}

TEST_F(ProjectWriterTest, LayerWithBlanksIsCopiedUnderscoredAndNeverOverwritten)
{
    // A layer is a group of files with one stem. They have to be copied together and renamed
    // alike, or the layer would lose its parts.
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj"})
        folder.WriteFile(std::string("gis/river banks") + extension, std::string("layer") + extension);
    // A ".shp" without companions is copied alone and raises no message.
    folder.WriteFile("gis/roads.shp", "roads");  // no companions
    view.shapeLayerCount = 2;
    view.shapeLayerNames = {W("gis/river banks"), W("gis/roads")};
    ASSERT_EQ(Write(), 1);
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj"})
        EXPECT_EQ(folder.ReadFile(std::string("proj/river_banks") + extension), std::string("layer") + extension);
    // Blanks become underscores in the copied name, and the view keeps the stem without ".shp".
    EXPECT_EQ(view.shapeLayerNames, (std::vector<std::wstring>{W("proj/river_banks"), W("proj/roads")}));
    EXPECT_EQ(ReadBack().shapeLayers, view.shapeLayerNames);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // The second save finds the copies in place and leaves them.
    folder.WriteFile("proj/river_banks.dbf", "edited in the project");
    view.shapeLayerNames[0] = W("proj/river_banks");
    ASSERT_EQ(Write(), 1);
    EXPECT_EQ(folder.ReadFile("proj/river_banks.dbf"), "edited in the project");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(ProjectWriterTest, DifferentFileOfTheSameNameIsNeitherOverwrittenNorNamed)
{
    // The scatter points have the geometry's file name, so a plain copy into the project folder
    // would destroy the geometry.
    folder.WriteFile("proj/river.geo", "the project's geometry");
    folder.WriteFile("gis/river.geo", "scatter points named like the geometry");
    folder.WriteFile("gis/roads.shp", "new roads");
    folder.WriteFile("proj/roads.shp", "other roads");
    view.scatterPointsPath = W("gis/river.geo");
    view.shapeLayerCount = 1;
    view.shapeLayerNames = {W("gis/roads")};
    // The conflict does not stop the save: the result is 1, and the entries keep pointing to the
    // files outside the project.
    ASSERT_EQ(Write(), 1);
    EXPECT_EQ(folder.ReadFile("proj/river.geo"), "the project's geometry");
    EXPECT_EQ(folder.ReadFile("proj/roads.shp"), "other roads");
    EXPECT_EQ(view.scatterPointsPath, W("gis/river.geo"));
    EXPECT_EQ(view.shapeLayerNames[0], W("gis/roads"));
    EXPECT_EQ(ReadBack().scatterPath, W("gis/river.geo"));
    // Both conflicts go into one message, so the user sees a single box however many files are
    // affected.
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    const auto& call = seams.messageBox.Calls()[0];
    EXPECT_EQ(call.caption, L"ORVA_GUI-File Save Error");
    EXPECT_NE(call.text.find(W("gis/river.geo")), std::wstring::npos);
    EXPECT_NE(call.text.find(W("gis/roads.shp")), std::wstring::npos);
}

TEST_F(ProjectWriterTest, MissingFilesAreReportedAndKeepTheirPaths)
{
    view.backgroundImagePath = W("gis/gone.bmp");
    view.shapeLayerCount = 1;
    view.shapeLayerNames = {W("gis/gone")};
    // Missing files do not stop the save either. Their paths stay as they were, so the entries are
    // not lost, and one message covers the picture and the layer.
    ASSERT_EQ(Write(), 1);
    EXPECT_EQ(view.backgroundImagePath, W("gis/gone.bmp"));
    EXPECT_EQ(view.shapeLayerNames[0], W("gis/gone"));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"cannot be found"), std::wstring::npos);
}

TEST_F(ProjectWriterTest, PictureIsCopiedWithItsGeoreference)
{
    folder.WriteFile("gis/my site.JPG", "jpeg");
    folder.WriteFile("gis/my site.grm", "grm");
    view.backgroundImagePath = W("gis/my site.JPG");
    view.backgroundImageStem = W("gis/my site");
    ASSERT_EQ(Write(), 1);
    // Besides the underscore, the extension becomes lower case: "my site.JPG" turns into
    // "my_site.jpg". The ".grm" must get the same stem to stay matched to the picture.
    EXPECT_EQ(folder.ReadFile("proj/my_site.jpg"), "jpeg");
    EXPECT_EQ(folder.ReadFile("proj/my_site.grm"), "grm");
    EXPECT_EQ(view.backgroundImagePath, W("proj/my_site.jpg"));
    EXPECT_EQ(view.backgroundImageStem, W("proj/my_site"));
    EXPECT_EQ(ReadBack().bitmapPath, W("proj/my_site.jpg"));

    // A picture without a ".grm" is copied alone; a long extension is kept.
    folder.WriteFile("gis/photo.jpeg", "jpeg2");
    view.backgroundImagePath = W("gis/photo.jpeg");
    ASSERT_EQ(Write(), 1);
    EXPECT_EQ(folder.ReadFile("proj/photo.jpeg"), "jpeg2");
    EXPECT_EQ(view.backgroundImagePath, W("proj/photo.jpeg"));
    // The log covers both saves, so the absent "photo.grm" was not reported.
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(ProjectWriterTest, BlanksOfTheProjectNameAreReplacedInTheFile)
{
    view.projectName = L"upper reach";
    ASSERT_EQ(Write(), 1);
    // The view's name changes along with the file. The reader refuses a project name with spaces,
    // so a blank kept here would make the project unreadable later.
    EXPECT_EQ(view.projectName, L"upper_reach");
    // rfind at position 0 checks how the file begins; the name is part of the element's own name.
    EXPECT_EQ(folder.ReadFile("proj/river.orva").rfind("<ORVA_GUI_Project><Project_upper_reach>", 0), 0u);
}

// A project file that cannot be written is told with its path and the system's reason; a
// long name the folder can hold is written.
TEST_F(ProjectWriterTest, UnwritableProjectFileIsReported)
{
    orva::MakeDirectories(folder / "proj/river.orva");  // a folder where the file should go
    // A null reason marks a row that must succeed. With ".orva" the names are 259 and 255 bytes
    // long, either side of the usual limit of 255. The last one leaves no room for even one more
    // byte, so writing through a longer temporary name would fail.
    const struct {
        const char* what;
        std::string name;  // of the project file
        const wchar_t* reason;
    } cases[] = {
        {"a folder in the file's place", "river.orva", L"Is a directory"},
        {"a name of 254 bytes", std::string(254, 'r') + ".orva", L"File name too long"},
        {"a name of 255 bytes with its extension", std::string(250, 'r') + ".orva", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One log serves the rows, and the count below is per row.
        seams.messageBox.Clear();
        ProjectScene scene;
        scene.display = &display;
        ProjectViewMembers members = view.Members();
        // The path differs from row to row, so the fixture's Write(), which has a fixed one, does
        // not fit.
        const std::wstring path = W("proj/" + c.name);
        const int written = WriteProjectFile(path, members, global.Get(), scene);
        if (!c.reason) {
            EXPECT_EQ(written, 1);
            EXPECT_TRUE(Exists("proj/" + c.name));
            EXPECT_TRUE(seams.messageBox.Calls().empty());
            continue;
        }
        EXPECT_EQ(written, 0);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        // The reason is the system's own error text, put after the path.
        EXPECT_EQ(seams.messageBox.Calls()[0].text,
                  L"The project file could not be written.\n" + path + L": " + c.reason);
    }
}

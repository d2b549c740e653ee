/*
 * Checks ReadProjectFile from end to end: a ProjectFileContent is saved as a real project file,
 * read back, and the outcome is compared in the global data, the view values and the calls logged
 * by a recording host. The fixture supplies a valid two-case project in a temporary folder; a test
 * changes `content`, creates the files it needs, queues dialog answers and then calls Read().
 * Answers must be queued before the read, because the questions come up during it. The call log
 * and the message box log run on across reads, so a test that reads twice clears them where it
 * compares exact contents.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "project/project_reader.h"
#include "tests/support/temp_folder.h"

namespace {

// Records what the reader asks of the view, one line per call.
class RecordingHost : public IProjectReaderHost {
public:
    // The stem arrives without its extension: for "river.geo" the log shows ".../river".
    int CheckGeometryFile(const std::wstring& stem) override
    {
        calls.push_back(L"check " + stem);
        return geometryPasses;
    }
    void LoadDataFile(int family, const std::wstring& path, int subKind) override
    {
        // Gives lines such as "load 2,4 <path>": family, sub-kind, path. The expectations below
        // spell these strings out, so a change of format here breaks them throughout.
        calls.push_back(L"load " + std::to_wstring(family) + L"," + std::to_wstring(subKind) + L" " + path);
    }
    // The count depends on the kind, so a player opened with another kind's frames shows up: kind
    // 6 must give "player 6 16" and kind 8 "player 8 18".
    int HistoryFrameCount(int kind) override { return 10 + kind; }
    void OpenHistoryPlayer(int kind, int frames) override
    {
        calls.push_back(L"player " + std::to_wstring(kind) + L" " + std::to_wstring(frames));
    }
    // Kept as a value and not logged, so a rotation does not appear in the order of calls.
    void SetRotation(double x, double y, double z) override { rotation = {x, y, z}; }
    void LoadScatterPoints(const std::wstring& path) override { calls.push_back(L"scatter " + path); }
    void ImportScatterPoints() override { calls.push_back(L"import scatter"); }
    void LoadBackgroundImage(const std::wstring& path) override { calls.push_back(L"image " + path); }
    void ImportBitmapImage() override { calls.push_back(L"import image"); }
    void AddShapeLayer(const std::wstring& path, int first, std::array<int, 3>& projections) override
    {
        calls.push_back(L"layer " + std::to_wstring(first) + L" " + path);
        projections = {1, 2, 3};
    }
    void RefreshProjectTree() override { calls.push_back(L"tree"); }
    void ApplyDisplaySettings(const ProjectFileContent& content) override
    {
        calls.push_back(L"display");
        applied = content;
    }
    void ShowRestoredVariable(const ProjectFileContent&) override { calls.push_back(L"variable"); }

    // Picks out the load and player lines in the order they were made, so tests can compare the
    // whole sequence exactly without the checks, layers and tree refreshes between them.
    // rfind(text, 0) == 0 looks at position 0 alone, which makes it a prefix test.
    std::vector<std::wstring> Loads() const
    {
        std::vector<std::wstring> loads;
        for (const auto& c : calls)
            if (c.rfind(L"load ", 0) == 0 || c.rfind(L"player", 0) == 0)
                loads.push_back(c);
        return loads;
    }

    // The answer CheckGeometryFile gives: 1 lets the geometry load, 0 makes the reader report it
    // and leave it out.
    int geometryPasses = 1;
    // One log shared by the different kinds of call, so their order relative to each other can be
    // checked too.
    std::vector<std::wstring> calls;
    std::array<double, 3> rotation{};
    ProjectFileContent applied;
};

// Fixture with a project "river" of two cases, whose stored content names Case-2 and a geometry
// that exists. A test that changes nothing reads successfully.
class ProjectReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        orva::MakeDirectories(folder / "proj/river_Case-1");
        orva::MakeDirectories(folder / "proj/river_Case-2");
        // The project key is a path without extension. Names are built on it: "river.geo" beside
        // it, "river_Case-2" for a case folder, "river_Run-4" for a run folder.
        global->m_projectKey = W("proj/river");
        view.projectName = L"river";
        view.projectPath = W("proj/river");
        // Must agree with the two folders made above; a stored case number beyond it is brought
        // back to 2.
        view.caseCount = 2;
        content.caseName = L"Case-2";
        content.flowRun = L"Run-3";
        content.sedimentRun = L"Run-4";
        // The geometry has to exist on disk, because a stored geometry that is gone ends the read
        // with false.
        content.meshPath = Make("proj/river_Case-2/river.geo");
        content.scalarVariable = L"Water Depth";
        content.vectorVariable = L"Velocity";
        // Four different numbers, so a swapped pair of limits cannot pass unnoticed.
        content.xMin = 1;
        content.xMax = 2;
        content.yMin = 3;
        content.yMax = 4;
        content.rotationZ = 90;
    }
    // Gives the path without creating anything, which is how tests name missing files; Make()
    // below also writes the file.
    std::wstring W(const std::string& name) { return orva::Widen(folder / name); }
    // One byte of content is enough, since the recording host notes the path and does not open the
    // file.
    std::wstring Make(const std::string& name) { return orva::Widen(folder.WriteFile(name, "x")); }
    // Saves `content` afresh on each call, so a test can change it and read again. The element
    // name is built from "river", the same name the view carries. EXPECT is used since a gtest
    // ASSERT cannot return from a function with a bool result.
    bool Read()
    {
        CMyXML xml;
        BuildProjectEntries(content, ProjectElementName(L"river"), xml);
        EXPECT_TRUE(xml.Save(W("proj/river.orva")));
        // The members refer to the fields of `view`, so what the reader stores is seen there after
        // this local is gone.
        ProjectViewMembers members = view.Members();
        return ReadProjectFile(W("proj/river.orva"), members, global.Get(), host);
    }

    // Declared first and therefore destroyed last, after the objects that work with its files.
    orva::test::TempFolder folder;
    // Logs message boxes and file choosers and answers them from queues, so no test waits for a
    // user.
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    ProjectViewValues view;
    RecordingHost host;
    ProjectFileContent content;
};

}

TEST_F(ProjectReaderTest, RestoresCaseViewGeometryAndResults)
{
    // The extension decides the load: ".his" gives family 2, sub-kind 4 and also opens a player,
    // while ".mds" gives family 3, sub-kind 1.
    content.flowPath = Make("proj/river_Case-2/river_Run-3(2).his");
    content.sedimentPath = Make("proj/river_Case-2/river_Run-4(3).mds");
    content.display.axis = 1;
    ASSERT_TRUE(Read());
    EXPECT_EQ(global->m_caseName, L"Case-2");
    // The index is the number in the name: "Case-2" gives 2, within the case count of 2.
    EXPECT_EQ(global->m_caseIndex, 2);
    EXPECT_EQ(global->m_pickedCaseName, L"Case-2");
    EXPECT_EQ(global->m_flowRunName, L"Run-3");
    EXPECT_EQ(global->m_viewExtentsSet, 1);
    // The order is xMin, xMax, yMin, yMax, not corner by corner.
    EXPECT_EQ((std::array<double, 4>{view.viewExtent[0], view.viewExtent[1], view.viewExtent[2], view.viewExtent[3]}),
              (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(host.rotation[2], 90);
    // The geometry check has to come before anything else, as its answer decides whether the
    // geometry is loaded.
    EXPECT_EQ(host.calls.front(), L"check " + W("proj/river_Case-2/river"));
    // Geometry first, then the flow history with its player, then sediment. The player gets kind 0
    // and 10 + 0 = 10 frames.
    EXPECT_EQ(host.Loads(), (std::vector<std::wstring>{L"load 1,1 " + content.meshPath, L"load 2,4 " + content.flowPath,
                                                       L"player 0 10", L"load 3,1 " + content.sedimentPath}));
    EXPECT_EQ(view.historyKind, 0);
    EXPECT_EQ(global->m_scalarVariable, L"Water Depth");
    EXPECT_EQ(global->m_vectorVariable, L"Velocity");
    EXPECT_EQ(global->m_showAxes, 1);
    // The test sets no margins, so these are the values a project gets without them. std::tie
    // compares the four fields in one go, and a failure shows them together.
    EXPECT_EQ(std::tie(global->m_marginTop, global->m_marginBottom, global->m_marginLeft, global->m_marginRight),
              std::make_tuple(50, 50, 100, 10));
    // The display settings are applied before the variable is shown, and nothing follows. Stepping
    // back two from end() needs at least two calls, which the check and the loads above have
    // already proved.
    EXPECT_EQ(std::vector<std::wstring>(host.calls.end() - 2, host.calls.end()),
              (std::vector<std::wstring>{L"display", L"variable"}));
}

TEST_F(ProjectReaderTest, CaseBeyondTheProjectFallsBackToTheLastCase)
{
    // With two cases, number 3 is cut down to 2. The paths stored for Case-3 are then dropped,
    // even though this flow file exists in the folder of Case-2.
    content.caseName = L"Case-3";
    content.flowPath = Make("proj/river_Case-2/river_Run-3(2).flw");
    ASSERT_TRUE(Read());
    EXPECT_EQ(global->m_caseName, L"Case-2");
    EXPECT_EQ(global->m_caseIndex, 2);
    EXPECT_EQ(global->m_pickedCaseIndex, 2);
    EXPECT_TRUE(view.flowFilePath.empty());
    // The geometry falls back to the project key plus ".geo". That file is not on disk here, yet
    // its load is still requested, since the host's check passes.
    EXPECT_EQ(view.meshFilePath, W("proj/river.geo"));
    EXPECT_EQ(host.Loads(), (std::vector<std::wstring>{L"load 1,1 " + W("proj/river.geo")}));

    // A name without a number goes to the first case, the opposite end from a number that is too
    // high.
    content.caseName = L"Base";
    ASSERT_TRUE(Read());
    EXPECT_EQ(global->m_caseName, L"Case-1");
    EXPECT_EQ(global->m_caseIndex, 1);
}

TEST_F(ProjectReaderTest, MovedResultsAreFoundBesideTheProject)
{
    // Stored where the project used to be; the history is now in the project key's folder,
    // the sediment result in the run folder; the third file is nowhere.
    content.flowPath = L"/old/place/river_Run-3(2).his";
    content.sedimentPath = L"/old/place/river_Run-4(3).sdm";
    // This folder has the project key itself as its name, "proj/river"; the next adds the run,
    // "proj/river_Run-4". The stored folder does not exist, so the file name is what leads to the
    // new place.
    orva::MakeDirectories(folder / "proj/river");
    orva::MakeDirectories(folder / "proj/river_Run-4");
    const std::wstring history = Make("proj/river/river_Run-3(2).his");
    const std::wstring sediment = Make("proj/river_Run-4/river_Run-4(3).sdm");
    ASSERT_TRUE(Read());
    // The loads must name the places where the files were found, not the stored ones. The ".sdm"
    // extension gives sub-kind 2, where ".mds" gave 1.
    EXPECT_EQ(host.Loads(), (std::vector<std::wstring>{L"load 1,1 " + content.meshPath, L"load 2,4 " + history,
                                                       L"player 0 10", L"load 3,2 " + sediment}));

    host.calls.clear();
    // A result found nowhere is left out and the read still succeeds, unlike a geometry that is
    // gone. An empty path likewise leads to no load.
    content.flowPath = L"/old/place/river_Run-9(2).his";
    content.sedimentPath.clear();
    ASSERT_TRUE(Read());
    EXPECT_EQ(host.Loads(), (std::vector<std::wstring>{L"load 1,1 " + content.meshPath}));
}

TEST_F(ProjectReaderTest, ThreeDimensionalResultsLoadWithTheirCompanions)
{
    content.modelKind = 6;
    content.flowPath = Make("proj/river_Case-2/river_Run-3(2).flw3d");
    content.sedimentPath = Make("proj/river_Case-2/river_Run-4(3).sdm3d");
    // Not named in the project file: the reader finds it by swapping ".sdm3d" for ".sdm" on the
    // sediment path and loads it as family 11.
    const std::wstring fractions = Make("proj/river_Case-2/river_Run-4(3).sdm");
    ASSERT_TRUE(Read());
    EXPECT_EQ(host.Loads(), (std::vector<std::wstring>{L"load 1,1 " + content.meshPath, L"load 7,2 " + content.flowPath,
                                                       L"load 9,2 " + content.sedimentPath, L"load 11,2 " + fractions}));
    // The states match sub-kind 2 of the two sediment loads above.
    EXPECT_EQ(global->m_sediment3dResultState, 2);
    EXPECT_EQ(global->m_fractionResultState, 2);

    // A flow history and the suspended-load history beside it: the one whose variable is
    // not shown first, then the other and its player alone.
    content.flowPath = Make("proj/river_Case-2/river_his.flw3d");
    content.sedimentPath = Make("proj/river_Case-2/river_ss_his.sdm3d");
    const std::wstring flow = L"load 7,3 " + content.flowPath, sediment = L"load 9,3 " + content.sedimentPath;
    // The history being shown is loaded last and alone gets a player. Its kind is one less than
    // its family: flow 7 gives 6, suspended load 9 gives 8. In the third row the scalar "Class 1"
    // does not name the suspended load; the vector variable does.
    const struct {
        const wchar_t* scalar;
        const wchar_t* vector;
        std::vector<std::wstring> loads;
        int kind;
    } cases[] = {
        {L"Velocity Magnitude", L"", {sediment, flow, L"player 6 16"}, 6},
        {L"Water Depth", L"Velocity", {sediment, flow, L"player 6 16"}, 6},
        {L"Class 1", L"Suspended Load Fractional Concentration", {flow, sediment, L"player 8 18"}, 8},
        {L"Suspended Load Concentration", L"", {flow, sediment, L"player 8 18"}, 8},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the rows share the same assertions.
        SCOPED_TRACE(orva::Narrow(c.scalar));
        host.calls.clear();
        content.scalarVariable = c.scalar;
        content.vectorVariable = c.vector;
        ASSERT_TRUE(Read());
        // The geometry is loaded again on each read, ahead of the two histories.
        std::vector<std::wstring> expected{L"load 1,1 " + content.meshPath};
        expected.insert(expected.end(), c.loads.begin(), c.loads.end());
        EXPECT_EQ(host.Loads(), expected);
        EXPECT_EQ(view.historyKind, c.kind);
    }
}

TEST_F(ProjectReaderTest, MissingLayerIsAskedForOnce)
{
    // Layers are stored without ".shp", so the four characters of the extension are cut from the
    // path Make() returns.
    content.shapeLayers = {Make("gis/roads.shp").substr(0, W("gis/roads.shp").size() - 4), W("gis/gone"),
                           W("elsewhere/houses")};
    Make("proj/houses.shp");  // moved into the project folder
    // One answer for three layers: "roads" is where it was stored and "houses" turns up in the
    // project folder, so the user is asked about "gone" alone.
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    ASSERT_TRUE(Read());
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    const auto& question = seams.messageBox.Calls()[0];
    EXPECT_EQ(question.text, L"The file " + W("gis/gone") + L" can't be found! \nDo you want to search it?");
    EXPECT_EQ(question.caption, L"ORVA_GUI-Question");
    EXPECT_EQ(question.buttons, orva::MessageButtons::YesNo);
    std::vector<std::wstring> layers;
    for (const auto& c : host.calls)
        if (c.rfind(L"layer", 0) == 0 || c == L"tree")
            layers.push_back(c);
    // The layer number counts the layers really added, so "houses" gets 1 although it is third in
    // the list. The tree is refreshed once, after the last layer.
    EXPECT_EQ(layers, (std::vector<std::wstring>{L"layer 0 " + W("gis/roads.shp"), L"layer 1 " + W("proj/houses.shp"),
                                                 L"tree"}));
    // The layer refused by the user keeps its place and its stored name, and is counted below;
    // "houses" takes the path where it was found.
    EXPECT_EQ(view.shapeLayerNames, (std::vector<std::wstring>{W("gis/roads"), W("gis/gone"), W("proj/houses")}));
    EXPECT_EQ(global->m_shapeFileCount, 3);
}

TEST_F(ProjectReaderTest, LayerChosenByTheUserIsAdded)
{
    content.shapeLayers = {W("gis/gone")};
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    const std::wstring chosen = Make("other/found.shp");
    // The chooser returns a full path with ".shp"; the view must keep it without the extension, as
    // it does for stored layers.
    seams.fileChooser.QueueResult({chosen});
    ASSERT_TRUE(Read());
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    EXPECT_EQ(seams.fileChooser.Requests()[0].caption, L"Open a Shape File");
    EXPECT_EQ(seams.fileChooser.Requests()[0].filter, L"Shape Files (*.shp)|*.shp||");
    EXPECT_EQ(view.shapeLayerNames[0], W("other/found"));
}

TEST_F(ProjectReaderTest, MissingScatterPointsAndPictureAreAskedFor)
{
    content.scatterPath = W("gis/points.mesh_xyz");
    content.bitmapPath = W("gis/site.bmp");
    // Answers are used in the order of the questions: No belongs to the scatter points, Yes to the
    // picture.
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    ASSERT_TRUE(Read());
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    // No clears the stored path. Yes keeps it and runs the import, which asks the host for a
    // picture and passes no path.
    EXPECT_TRUE(view.scatterPointsPath.empty());
    EXPECT_EQ(view.backgroundImagePath, W("gis/site.bmp"));
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), L"import image"), host.calls.end());

    // Both logs are emptied because the same two paths now exist: the files must load directly,
    // without a question.
    host.calls.clear();
    seams.messageBox.Clear();
    content.scatterPath = Make("gis/points.mesh_xyz");
    content.bitmapPath = Make("gis/site.bmp");
    ASSERT_TRUE(Read());
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), L"scatter " + content.scatterPath), host.calls.end());
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), L"image " + content.bitmapPath), host.calls.end());
}

TEST_F(ProjectReaderTest, FilesThatCannotBeReadGiveFalse)
{
    // ReadProjectFile is called directly here, as Read() would first write a valid project file.
    ProjectViewMembers members = view.Members();
    // A project file that does not exist gives false without a message, unlike the damaged ones
    // below.
    EXPECT_FALSE(ReadProjectFile(W("proj/none.orva"), members, global.Get(), host));
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // A damaged file, or one that is no file at all: said once with its name and the
    // reason, and kept in mind so that the first save asks before it replaces it.
    folder.WriteFile("proj/broken.orva", "<ORVA_GUI_Project><Project_river><FILES><File Type=");
    // The length is given because the text holds a zero byte, where a plain C string would end
    // after 10 of the 12 bytes.
    folder.WriteFile("proj/noise.orva", std::string("\x8f\x01\xffgarbage\x00\x13", 12));
    folder.WriteFile("proj/empty.orva", "");
    // Opening a fifo for reading waits for a writer, so a reader that did not look at the file
    // type first would hang here.
    ASSERT_EQ(mkfifo((folder / "proj/pipe.orva").c_str(), 0600), 0);
    orva::MakeDirectories(folder / "proj/folder.orva");
    // Byte positions count from 0. The broken text is 51 bytes long, so byte 50 is its last
    // character, the "=" with no value behind it. For the noise and the empty file the position
    // equals the length, 12 and 0.
    const std::pair<const char*, const wchar_t*> damaged[] = {
        {"broken.orva", L"Error parsing element attribute at byte 50"},
        {"noise.orva", L"No document element found at byte 12"},
        {"empty.orva", L"No document element found at byte 0"},
        {"pipe.orva", L"it is not a regular file"},
        {"folder.orva", L"it is not a regular file"},
    };
    for (const auto& [name, reason] : damaged) {
        SCOPED_TRACE(name);
        seams.messageBox.Clear();
        // Set to something other than the default before each read, so the check below proves that
        // a failed read resets the settings too.
        global->m_scalarVariable = L"Water Depth";
        const std::wstring path = W(std::string("proj/") + name);
        EXPECT_FALSE(ReadProjectFile(path, members, global.Get(), host));
        EXPECT_EQ(global->m_scalarVariable, L"Initial Bed Elevation");
        // The log is not cleared between rows, so this covers the failures so far as well: the
        // host must not be touched.
        EXPECT_TRUE(host.calls.empty());
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The project file " + path +
                                                        L" could not be read; the project opens without the view and "
                                                        L"settings it kept.\n" + reason);
        EXPECT_EQ(global->m_unreadProjectFile, path);
    }

    seams.messageBox.Clear();
    // `members` was made before this change and still passes the new name on, because it refers to
    // `view`. The file is a damaged one, yet the name alone is reported: that check comes first.
    view.projectName = L"my river";
    EXPECT_FALSE(ReadProjectFile(W("proj/broken.orva"), members, global.Get(), host));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The project name has spaces!\nLoading Project File Failed!");
    EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Error);
}

TEST_F(ProjectReaderTest, StoredGeometryThatIsGoneStopsTheRead)
{
    content.meshPath = W("proj/river_Case-2/gone.geo");
    content.flowPath = Make("proj/river_Case-2/river_Run-3(2).flw");
    // The flow file exists, but results are of no use without their geometry: the read stops
    // before the first host call, and the view is left with the key's own geometry path.
    EXPECT_FALSE(Read());
    EXPECT_EQ(view.meshFilePath, W("proj/river.geo"));
    EXPECT_TRUE(host.calls.empty());

    // A geometry that fails its check is reported and the read goes on.
    content.meshPath = Make("proj/river_Case-2/river.geo");
    host.geometryPasses = 0;
    EXPECT_TRUE(Read());
    // The box log was not cleared after the first read, so a count of one also shows that the
    // missing geometry raised no message.
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Loading Mesh Geo File Failed!");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"Error");
    // The geometry load is missing, while the flow result is still loaded; ".flw" gives sub-kind
    // 3.
    EXPECT_EQ(host.Loads(), (std::vector<std::wstring>{L"load 2,3 " + content.flowPath}));
}

TEST_F(ProjectReaderTest, RelativeStoredPathsAreTakenInTheProjectFolder)
{
    Make("proj/river_Case-2/river_Run-3(2).flw");
    // Taken from the folder of the project file, "proj", not from the directory the program runs
    // in.
    content.flowPath = L"river_Case-2/river_Run-3(2).flw";
    // A backslash in a stored path counts as a separator as well, and the load shows it as a
    // slash.
    content.meshPath = L"river_Case-2\\river.geo";
    ASSERT_TRUE(Read());
    EXPECT_EQ(host.Loads(), (std::vector<std::wstring>{L"load 1,1 " + W("proj/river_Case-2/river.geo"),
                                                       L"load 2,3 " + W("proj/river_Case-2/river_Run-3(2).flw")}));
}

TEST_F(ProjectReaderTest, AMovedProjectFolderOpensWholeFromItsNewPlace)
{
    // Written at another place (absolute, and from a Windows machine), then moved here: every
    // entry is found at the same place under the project file's folder, a case's file in its
    // case folder even where the project folder holds a namesake.
    Make("proj/river.geo");
    Make("proj/river_Case-2/river_Run-3(2).flw");
    Make("proj/river_Case-2/river_Run-4(1).sdm");
    Make("proj/points.xyz");
    Make("proj/roads.shp");
    content.meshPath = L"/old/place/proj/river_Case-2/river.geo";
    // Neither the drive nor "work" exists here; the part from the case folder onward,
    // "river_Case-2/river_Run-3(2).flw", leads to the file.
    content.flowPath = L"D:\\work\\proj\\river_Case-2\\river_Run-3(2).flw";
    content.sedimentPath = L"/old/place/proj/river_Case-2/river_Run-4(1).sdm";
    content.scatterPath = L"/old/place/proj/points.xyz";
    content.shapeLayers = {L"/old/place/proj/roads"};
    ASSERT_TRUE(Read());
    // The geometry must come from the case folder. Searching by bare file name could pick
    // "proj/river.geo", the namesake made above.
    EXPECT_EQ(host.Loads(), (std::vector<std::wstring>{L"load 1,1 " + W("proj/river_Case-2/river.geo"),
                                                       L"load 2,3 " + W("proj/river_Case-2/river_Run-3(2).flw"),
                                                       L"load 3,2 " + W("proj/river_Case-2/river_Run-4(1).sdm")}));
    const auto has = [&](const std::wstring& call) {
        return std::find(host.calls.begin(), host.calls.end(), call) != host.calls.end();
    };
    EXPECT_TRUE(has(L"scatter " + W("proj/points.xyz")));
    EXPECT_TRUE(has(L"layer 0 " + W("proj/roads.shp")));
    // Finding the scatter points and the layer in the new place has to happen before the user
    // would be asked about them.
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

// The case commands of the project tree on the real main view, answered through the
// scripted message box, over a project built here: Case-1 and Case-3 (Case-2 missing), a
// stray folder without project files, a link pointing outside and a subfolder.
#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/case_data.h"
#include "datastore/run_table.h"
#include "datastore/structured_mesh.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "project/case_info_model.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/project_seams.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/example_view.h"
#include "tests/ui/ui_test_support.h"

namespace fs = std::filesystem;

namespace {

// Checks on disk and in the view's state what the New, Clone, Delete, Load, Refresh and properties
// commands do to a project's case folders. A test usually writes its extra files, calls Open,
// marks a tree item with Pick, queues the answers and sends the command; the answers must be
// queued first because the questions come up while the command runs. It then compares the
// questions asked, the files left in the temporary folder and the fields of the view and its
// global data. The command and the test share those global fields, so a pick or a flag stays set
// until something overwrites it.
constexpr int kNew = 32973, kClone = 32971, kDelete = 32972, kLoad = 32975, kRefresh = 33015;
// The meshes differ in node spacing (10 here, 20 in kOtherGeo) and in the third column, so the
// text of a copied reach.geo tells which file it came from.
const char* const kGeo = "2 2\n0 0 1 1 0 0.03\n10 0 1 1 0 0.03\n0 10 1 1 0 0.03\n10 10 1 1 0 0.03\n";
const char* const kOtherGeo = "2 2\n0 0 2 1 0 0.03\n20 0 2 1 0 0.03\n0 20 2 1 0 0.03\n20 20 2 1 0 0.03\n";

// Fixture with a small project whose own mesh is kGeo while its cases hold kOtherGeo; a test adds
// what else it needs before opening it.
class CaseCommandsTest : public MainFrameTest {
protected:
    void WriteProject() override
    {
        // Target of the links and of the out-of-case paths in the tests; it must still read "keep"
        // after a clone or a delete.
        folder.WriteFile("outside/victim.txt", "keep");
        folder.WriteFile("p/reach.geo", kGeo);
        folder.WriteFile("p/reach_Case-1/reach.geo", kOtherGeo);
        folder.WriteFile("p/reach_Case-3/reach.geo", kOtherGeo);
        // Left empty on purpose: it has a case's name but no project files, so it takes up the
        // number 5 without counting as a case.
        fs::create_directories(folder / "p/reach_Case-5");
    }
    void TearDown() override
    {
        // The seams are global and one test puts lambdas there that refer to its local variables.
        // Those are gone once the test body ends, so the defaults go back before the base class
        // tears down.
        ProjectSeams() = CProjectSeams();
        MainFrameTest::TearDown();
    }
    // Opens the project and drops the messages of the opening, so that Texts() later holds the
    // command's own. A failed ASSERT here leaves only this helper, not the calling test.
    void Open()
    {
        ASSERT_TRUE(OpenThroughTheDocument(orva::Widen(folder / "p/reach.geo")));
        ASSERT_NE(view->CaseManager(), nullptr);
        seams.messageBox.Clear();
    }
    // Stands in for a click in the project tree by setting the fields the commands read. In these
    // tests kind 8 goes with a case, 9 with the flow results of a run and 10 with its sediment
    // results.
    void Pick(int number, int kind = 8)
    {
        CGlobalData& g = view->Global();
        g.m_pickedCaseIndex = number;
        g.m_pickedCaseName = L"Case-" + std::to_wstring(number);
        g.m_requestKind = kind;
    }
    std::vector<std::wstring> Texts() const { return seams.messageBox.Texts(); }
    bool Exists(const std::string& name) const
    {
        std::error_code ec;
        // symlink_status looks at the link itself, so a link counts as present even when its
        // target is gone. With the error code nothing is thrown, and only a definite not_found
        // counts as absent.
        return fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found;
    }
};

}

TEST_F(CaseCommandsTest, NewTakesTheFirstFreeNumberAboveTheHighestCase)
{
    Pick(1);
    Command(kNew);  // nothing loaded yet
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    Open();
    // The count is the highest case number, not the number of folders: Case-1 and Case-3 give 3,
    // and the next new case is 3 + 1 = 4.
    ASSERT_EQ(view->m_caseCount, 3);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kNew);
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"Are you sure you want to create a new Case (Case-4)?"});
    // The current case's mesh, not the project's.
    EXPECT_EQ(view->Global().m_caseName, L"Case-3");
    EXPECT_EQ(folder.ReadFile("p/reach_Case-4/reach.geo"), kOtherGeo);
    EXPECT_EQ(view->m_caseCount, 4);
    EXPECT_EQ(view->Global().m_caseCount, 4);
    ASSERT_NE(view->CaseManager()->GetRunSetByName(L"Case-4"), nullptr);

    // The stray folder of Case-5 is passed over; No makes nothing.
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Command(kNew);
    // 4 + 1 = 5 is taken by the stray folder, so the next free number is 6.
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"Are you sure you want to create a new Case (Case-6)?"});
    EXPECT_FALSE(Exists("p/reach_Case-6"));
    EXPECT_EQ(orva::ListFolder(folder / "p/reach_Case-5"), std::vector<std::string>{});
    EXPECT_EQ(view->m_caseCount, 4);
}

TEST_F(CaseCommandsTest, NewStartsFromTheMeshOfTheCurrentCaseOrTheProjects)
{
    // A third spacing, 30, sets the mesh of Case-3 apart from both the project's and that of
    // Case-1.
    const char* const kThirdGeo = "2 2\n0 0 3 1 0 0.03\n30 0 3 1 0 0.03\n0 30 3 1 0 0.03\n30 30 3 1 0 0.03\n";
    folder.WriteFile("p/reach_Case-3/reach.geo", kThirdGeo);
    Open();
    Pick(3);
    Command(kLoad);
    ASSERT_EQ(view->Global().m_caseName, L"Case-3");
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kNew);
    EXPECT_EQ(folder.ReadFile("p/reach_Case-4/reach.geo"), kThirdGeo);

    // A current case without a mesh file of its own: the project's.
    fs::remove(folder / "p/reach_Case-3/reach.geo");
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kNew);
    // Case-4 holds kThirdGeo by now, so finding kGeo also shows that the first New left Case-3
    // current instead of moving to the case it made.
    EXPECT_EQ(folder.ReadFile("p/reach_Case-6/reach.geo"), kGeo);
}

TEST_F(CaseCommandsTest, CloneHoldsTheCulvertsTheModelKindAndThePhysicalConstants)
{
    // Each file holds its own name as text, so a copy that ended up under another name would show.
    for (const char* name : {"reach.weir", "reach.culvt", "reach.model", "reach.ph_pmt", "reach.flw_pmt"})
        folder.WriteFile(std::string("p/reach_Case-1/") + name, name);
    Open();
    Pick(1);
    // One answer is enough: with no history file in Case-1, the clone asks only its first
    // question.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kClone);
    for (const char* name : {"reach.weir", "reach.culvt", "reach.model", "reach.ph_pmt", "reach.flw_pmt"})
        EXPECT_EQ(folder.ReadFile(std::string("p/reach_Case-4/") + name), name) << name;
}

TEST_F(CaseCommandsTest, ALoadThatWouldFailLeavesTheOpenCaseAsItWas)
{
    Open();
    CGlobalData& g = view->Global();
    const CWHStructuredMesh* mesh = view->CaseManager()->m_mesh;
    ASSERT_NE(mesh, nullptr);
    // Copies, not references: g refers to the live data, and comparing that with itself after the
    // load would prove nothing.
    const std::wstring key = g.m_projectKey, title = view->m_documentTitle;
    const int nodes = mesh->GetNodeCount();
    ASSERT_EQ(g.m_caseName, L"Case-3");
    // Case-1's mesh reads, its bed file ends early.
    folder.WriteFile("p/reach_Case-1/reach.bed", "1\t3\n0.05\n1\n1\t0.4\t1.0\n1\t1\t1\t0.5\n");
    Pick(1);
    Command(kLoad);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    const std::wstring text = seams.messageBox.Calls()[0].text;
    // rfind from position 0 tests for a prefix. The message must begin with the file and "Line ",
    // while the line number and reason after it are left open.
    EXPECT_EQ(text.rfind(L"Fail to load .bed file !\n" + orva::Widen(folder / "p/reach_Case-1/reach.bed") + L"\nLine ", 0),
              0u)
        << orva::Narrow(text);
    EXPECT_EQ(g.m_caseName, L"Case-3");
    EXPECT_EQ(g.m_caseIndex, 3);
    EXPECT_EQ(g.m_projectKey, key);
    EXPECT_EQ(view->m_documentTitle, title);
    // The same pointer, not just an equal mesh: the failed load must not have replaced the case in
    // memory, or the view would show one case and hold another.
    EXPECT_EQ(view->CaseManager()->m_mesh, mesh) << "the case in memory is the one shown";
    EXPECT_EQ(view->CaseManager()->m_mesh->GetNodeCount(), nodes);
    EXPECT_NE(view->m_current2dPlane, nullptr);
    EXPECT_EQ(g.m_geometryLoaded, 1);

    // Mended, the case loads.
    folder.WriteFile("p/reach_Case-1/reach.bed", "");
    seams.messageBox.Clear();
    // The pick of Case-1 still stands, so the same command is repeated. An empty bed file is
    // accepted without a message.
    Command(kLoad);
    EXPECT_EQ(g.m_caseName, L"Case-1");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(CaseCommandsTest, CloneCopiesTheNamedFilesAndAsksForEachHistory)
{
    for (const char* name : {"reach.nsg", "reach.his", "reach.sed", "reach_Run-1(Rest).flw", "reach.x.WQ_1",
                             "reach.cif", "notes.txt", "sub/reach.flw"})
        folder.WriteFile(std::string("p/reach_Case-1/") + name, name);
    // A link under a name that a clone would otherwise copy; neither the link nor its target's
    // content may reach Case-4.
    fs::create_symlink(folder / "outside/victim.txt", folder / "p/reach_Case-1/reach.bed");
    Open();

    Pick(1);
    // In the order of the questions: the clone itself, the flow history, the sediment history. The
    // final No is why reach.sed is missing from the copy.
    for (int answer : {orva::kAnswerYes, orva::kAnswerYes, orva::kAnswerNo})
        seams.messageBox.QueueAnswer(answer);
    Command(kClone);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{
                           L"Are you sure you want to clone Case-1 to Case-4?",
                           L"A flow history file was found. Do you want to clone this History File?",
                           L"A sediment history file was found. Do you want to clone this History File?"}));
    // The whole listing is compared, so it also proves what stays behind: reach.cif, notes.txt,
    // the subfolder and the linked reach.bed. The result of Run-1 comes along without a question
    // of its own.
    EXPECT_EQ(orva::ListFolder(folder / "p/reach_Case-4"),
              (std::vector<std::string>{"reach.geo", "reach.his", "reach.nsg", "reach.x.WQ_1", "reach_Run-1(Rest).flw"}));
    EXPECT_EQ(folder.ReadFile("p/reach_Case-4/reach.geo"), kOtherGeo);
    EXPECT_EQ(folder.ReadFile("outside/victim.txt"), "keep");
    EXPECT_EQ(view->m_caseCount, 4);
    const CRMRunSet* table = view->CaseManager()->GetRunSetByName(L"Case-4");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_notes, L"Case-4: Cloned from Case-1");
    // Depth 0 means that every begin of the wait cursor was matched by an end; the count of begins
    // shows that it was used at all.
    EXPECT_EQ(seams.waitCursor.m_depth, 0);
    EXPECT_GT(seams.waitCursor.m_begins, 0);

    // Not a case name: nothing is asked or made.
    seams.messageBox.Clear();
    // The picked index is still 1, so it is the name that stops the command: "Case-01" is not the
    // form in which a case is written.
    view->Global().m_pickedCaseName = L"Case-01";
    Command(kClone);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(CaseCommandsTest, DeletingTheCurrentAndThenTheLastCaseLeavesCase1Current)
{
    folder.WriteFile("p/reach_Case-3/reach.flw_pmt", "x");
    folder.WriteFile("p/reach_Case-3/sub/inner.txt", "x");
    // The subfolder and this link are things the delete must leave alone, which keeps the folder
    // of Case-3 from going away entirely.
    fs::create_symlink(folder / "outside/victim.txt", folder / "p/reach_Case-3/victim.txt");
    folder.WriteFile("p/reach_Case-3.log", "x");
    // Begins with the same characters as Case-3, so a delete that matched by bare prefix would
    // take this log too.
    folder.WriteFile("p/reach_Case-30.log", "x");
    Open();
    CGlobalData& g = view->Global();
    g.m_caseIndex = 3;
    g.m_caseName = L"Case-3";

    Pick(3);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kDelete);
    const std::vector<std::wstring> texts = Texts();
    // The question, then a message naming the folder that could not be removed completely.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"Are you sure you want to delete Case-3?");
    EXPECT_NE(texts[1].find(orva::Widen(folder / "p/reach_Case-3")), std::wstring::npos) << orva::Narrow(texts[1]);
    EXPECT_EQ(folder.ReadFile("outside/victim.txt"), "keep");
    EXPECT_TRUE(Exists("p/reach_Case-3/victim.txt")) << "a link is never deleted through";
    EXPECT_TRUE(Exists("p/reach_Case-3/sub/inner.txt"));
    EXPECT_FALSE(Exists("p/reach_Case-3/reach.geo"));
    EXPECT_FALSE(Exists("p/reach_Case-3/reach.flw_pmt"));
    EXPECT_FALSE(Exists("p/reach_Case-3.log"));
    EXPECT_TRUE(Exists("p/reach_Case-30.log"));
    // The folder of Case-3 still exists, but without project files it no longer counts, so the
    // highest case falls from 3 to 1.
    EXPECT_EQ(view->m_caseCount, 1);
    EXPECT_EQ(g.m_caseIndex, 1);
    EXPECT_EQ(g.m_caseName, L"Case-1");
    EXPECT_EQ(view->m_meshFilePath, orva::Widen(folder / "p/reach_Case-1/reach.geo"));

    // The last case: the scan makes Case-1 again from the project's geometry.
    seams.messageBox.Clear();
    Pick(1);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kDelete);
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"Are you sure you want to delete Case-1?"});
    EXPECT_EQ(g.m_caseIndex, 1);
    EXPECT_EQ(g.m_caseName, L"Case-1");
    EXPECT_EQ(view->m_caseCount, 1);
    // Case-1 held kOtherGeo before; kGeo shows that it was made anew and not just left in place.
    EXPECT_EQ(folder.ReadFile("p/reach_Case-1/reach.geo"), kGeo);
}

TEST_F(CaseCommandsTest, RunDeletionRemovesTheResultAndTheCopiesOfThatRunOnly)
{
    const std::string result = folder.WriteFile("p/reach_Case-1/reach_Run-2(Rest).flw", "r");
    const std::string sediment = folder.WriteFile("p/reach_Case-1/reach_Run-2(Rest).sdm", "r");
    // Beside the copies of Run-2 stand two that must survive: those of Run-20, whose name starts
    // with the same text, and reach.flw_pmt, which belongs to no run.
    for (const char* name : {"reach_Run-2(Rest).flw_pmt", "reach_Run-2(Run-1).nsg", "reach_Run-20(Rest).flw_pmt",
                             "reach_Run-2(Rest).sed_pmt", "reach.flw_pmt"})
        folder.WriteFile(std::string("p/reach_Case-1/") + name, "c");
    Open();
    CGlobalData& g = view->Global();

    // The row that really deletes comes last, because the first row needs the same result file to
    // be still there. The two rows with a path outside the case folder are asked about and
    // answered Yes, yet delete nothing.
    const struct {
        const char* what;
        int modelKind;
        std::string path;
        bool asked, deleted;
    } rows[] = {
        {"a 2D result in the 3D kind", 6, result, false, false},
        {"a result outside the case", 0, folder / "outside/victim.txt", true, false},
        {"a result through a parent folder", 0, folder / "p/reach_Case-1/../reach.geo", true, false},
        {"the run's result", 0, result, true, true},
    };
    for (const auto& row : rows) {
        seams.messageBox.Clear();
        Pick(1, 9);
        g.m_modelKind = row.modelKind;
        g.m_pickedFlowRun = L"Run-2";
        g.m_pickedRunA = orva::Widen(row.path);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kDelete);
        const std::vector<std::wstring> texts = Texts();
        ASSERT_EQ(!texts.empty(), row.asked) << row.what;
        if (row.asked) {
            EXPECT_EQ(texts[0], L"Are you sure you want to delete the selected flow results of Case-1_Run-2 ?")
                << row.what;
        }
        // The row's path is absolute while Exists expects one relative to the temporary folder, so
        // the root and its separator are cut off, leaving for example
        // "p/reach_Case-1/../reach.geo".
        EXPECT_EQ(!Exists(row.path.substr(folder.Path().size() + 1)), row.deleted) << row.what;
    }
    EXPECT_EQ(folder.ReadFile("outside/victim.txt"), "keep");
    EXPECT_TRUE(Exists("p/reach.geo"));
    // Deleting the flow results also took the run's .sed_pmt copy, but not its sediment result,
    // which has a delete of its own below.
    EXPECT_EQ(orva::ListFolder(folder / "p/reach_Case-1"),
              (std::vector<std::string>{"reach.flw_pmt", "reach.geo", "reach_Run-2(Rest).sdm", "reach_Run-20(Rest).flw_pmt"}));

    seams.messageBox.Clear();
    // The sediment results are picked through fields of their own; those of the flow run keep
    // their values from the last row.
    Pick(1, 10);
    g.m_pickedSedimentRun = L"Run-2";
    g.m_pickedRunB = orva::Widen(sediment);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kDelete);
    EXPECT_EQ(Texts(), std::vector<std::wstring>{
                           L"Are you sure you want to delete the selected sediment results of Case-1_Run-2 ?"});
    EXPECT_FALSE(Exists("p/reach_Case-1/reach_Run-2(Rest).sdm"));

    // Refresh keeps the files and the count.
    seams.messageBox.Clear();
    Pick(1);
    Command(kRefresh);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(view->m_caseCount, 3);
}

TEST_F(CaseCommandsTest, LoadReloadsTheTerrainLayerAndPictureOrAsksToSearchThem)
{
    Open();
    std::vector<std::string> steps;
    // The loaders and importers are replaced by recorders, so the steps show which one was called,
    // in what order and with which path, without reading the files.
    ProjectSeams().loadScatterPoints = [&](CORVA_GUIView&, const std::wstring& p) {
        steps.push_back("scatter " + orva::Narrow(p));
    };
    ProjectSeams().importScatterPoints = [&](CORVA_GUIView&) { steps.push_back("import scatter"); };
    ProjectSeams().importDem = [&](CORVA_GUIView&) { steps.push_back("import dem"); };
    ProjectSeams().loadBackgroundImage = [&](CORVA_GUIView&, const std::wstring& p) {
        steps.push_back("image " + orva::Narrow(p));
    };
    ProjectSeams().importBitmapImage = [&](CORVA_GUIView&) { steps.push_back("import image"); };
    const std::string points = folder.WriteFile("p/points.mesh_xyz", "1 2 3\n");
    const std::string picture = folder.WriteFile("p/picture.bmp", "BM");
    const std::string gone = folder / "p/gone.asc";
    const std::wstring question = L"The file " + orva::Widen(gone) + L" can't be found! \nDo you want to search it?";
    CGlobalData& g = view->Global();

    // The flags decide whether the terrain path is looked at: with both at 0 an existing file is
    // ignored. With both at 1 a missing file leads to the grid import, not the scatter import.
    const struct {
        const char* what;
        int scatterFlag, demFlag;
        std::string terrain, image;
        std::vector<int> answers;
        std::vector<std::string> steps;
        std::vector<std::wstring> questions;
        bool imageKept;
    } rows[] = {
        {"both there", 1, 0, points, picture, {}, {"scatter " + points, "image " + picture}, {}, true},
        {"no layer loaded", 0, 0, points, "", {}, {}, {}, true},
        {"grid gone, searched", 1, 1, gone, "", {orva::kAnswerYes}, {"import dem"}, {question}, true},
        {"scatter gone, not searched", 1, 0, gone, "", {orva::kAnswerNo}, {}, {question}, true},
        {"picture gone, searched", 0, 0, "", gone, {orva::kAnswerYes}, {"import image"}, {question}, true},
        {"picture gone, forgotten", 0, 0, "", gone, {orva::kAnswerNo}, {}, {question}, false},
    };
    for (const auto& row : rows) {
        seams.messageBox.Clear();
        steps.clear();
        for (int answer : row.answers)
            seams.messageBox.QueueAnswer(answer);
        // Set again for each row, since the previous load may have changed flags and paths.
        g.m_scatterPointsLoaded = row.scatterFlag;
        g.m_demLoaded = row.demFlag;
        view->m_scatterPointsPath = orva::Widen(row.terrain);
        view->m_backgroundImagePath = orva::Widen(row.image);
        // Case-3 is already current after opening; loading it again must still go through the
        // terrain and the picture.
        Pick(3);
        Command(kLoad);
        EXPECT_EQ(steps, row.steps) << row.what;
        EXPECT_EQ(Texts(), row.questions) << row.what;
        // The path ends up empty if the row had none or if the search was declined. After a Yes it
        // keeps its old value, because the recorder imports nothing.
        EXPECT_EQ(view->m_backgroundImagePath.empty(), row.image.empty() || !row.imageKept) << row.what;
        EXPECT_EQ(g.m_caseName, L"Case-3") << row.what;
    }
}

TEST_F(CaseCommandsTest, PropertiesOpenTheDialogOfThePickedOrTheCurrentCase)
{
    std::vector<std::wstring> opened;
    // Runs in place of the dialog. OnInitDialog comes first, so the name and notes are read as the
    // dialog would show them.
    orva::ScriptedDialog<CCaseInfoModel> dialog([&](CCaseInfoModel& m) {
        m.OnInitDialog();
        opened.push_back(m.m_caseName + L" " + m.m_notes);
        return orva::kDialogOk;
    });
    Pick(3);
    Command(32974);  // nothing loaded
    EXPECT_EQ(dialog.Runs(), 0);

    Open();
    // Only the index is changed, to differ from the picked Case-3. The two commands then give
    // different answers: 32974 opens the picked case, 32967 the one at the current index.
    view->Global().m_caseIndex = 1;
    Pick(3);
    Command(32974);
    Command(32967);
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"Case-3 Case-3: Write your note here.",
                                                 L"Case-1 Case-1: Write your note here."}));
}

// The grid-line tools, "Undo" and "Restore Previous Undo" in the real frame: a click of the
// "Add I Line" tool inserts a line through the view's mouse, Undo takes it out and Restore
// Previous Undo puts it back, with the commands enabled as the counters say. Then the two
// commits of the edits, answered through the scripted message box.
#include <wx/event.h>

#include <filesystem>
#include <map>

#include "datastore/data_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_sheet_request.h"
#include "platform/dialog_seam.h"
#include "platform/wx/wx_tree_control.h"
#include "platform/paths.h"
#include "render/mesh_plane.h"
#include "shell/project_seams.h"
#include "render/renderer.h"
#include "shell/my_tree.h"
#include "shell/tree_view_bar.h"
#include "tests/support/tree_search.h"
#include "tests/ui/example_view.h"

namespace fs = std::filesystem;

namespace {

class EditCommandsUiTest : public ExampleViewTest {
protected:
    CWHStructuredMesh& Mesh()
    {
        return *view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(view->Global().m_projectKey);
    }
    // One I line inserted through the tool.
    void InsertILine()
    {
        Command(32888);
        ClickCell(Mesh().GetI() / 2, Mesh().GetJ() / 2);
        seams.messageBox.Clear();
    }
    // The I count in the header of the ".geo" file at `path`.
    static int GeoI(const std::string& path)
    {
        std::ifstream in(path);
        int i = -1;
        in >> i;
        return i;
    }
    std::string CaseFolder() const { return folder / "river_reach/river_reach_Case-1"; }
    bool Exists(const std::string& name) const
    {
        std::error_code ec;
        return fs::symlink_status(fs::path(CaseFolder()) / name, ec).type() != fs::file_type::not_found;
    }
    const orva::ScriptedMessageBox::Call* Message(const std::wstring& caption)
    {
        for (const auto& call : seams.messageBox.Calls())
            if (call.caption == caption)
                return &call;
        return nullptr;
    }
};

constexpr int kCurrentRun = 32898, kNewRun = 32899;
const std::wstring kCaption = L"ORVA-GUI-Save Changes";

}

TEST_F(EditCommandsUiTest, AddILineThenUndoAndRestore)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    const CWHMeshNode before = *Mesh().GetNode(I / 2 + 1, J / 2);
    EXPECT_FALSE(Enabled(32897));
    EXPECT_FALSE(Enabled(32925));

    Command(32888);
    EXPECT_TRUE(Checked(32888));
    EXPECT_EQ(view->m_interactionMode, 11);
    ClickCell(I / 2, J / 2);
    ASSERT_EQ(Mesh().GetI(), I + 1) << "the release inserted one I line";
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(view->m_editsPending, 1);
    EXPECT_EQ(view->m_interactionMode, 11) << "the tool stays for the next click";
    EXPECT_EQ(view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->m_nodeCount, (I + 1) * J);
    EXPECT_TRUE(Enabled(32897));
    EXPECT_FALSE(Enabled(32925));
    EXPECT_FALSE(Pixels().empty());

    Command(32897);
    EXPECT_EQ(Mesh().GetI(), I);
    const CWHMeshNode& back = *Mesh().GetNode(I / 2 + 1, J / 2);
    EXPECT_EQ(back.m_x, before.m_x);
    EXPECT_EQ(back.m_y, before.m_y);
    EXPECT_EQ(view->m_interactionMode, 0);
    EXPECT_FALSE(Enabled(32897));
    EXPECT_TRUE(Enabled(32925));
    EXPECT_EQ(view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->m_nodeCount, I * J);

    Command(32925);
    EXPECT_EQ(Mesh().GetI(), I + 1);
    EXPECT_EQ(view->m_undoIndex, 1);
    EXPECT_FALSE(Enabled(32925));
    EXPECT_TRUE(Enabled(32897));
    EXPECT_FALSE(Pixels().empty());
}

TEST_F(EditCommandsUiTest, ResizedMeshSavedToTheCurrentRunDeletesItsResultsOnly)
{
    const int I = Mesh().GetI();
    folder.WriteFile("outside/target.flw", "outside");
    for (const char* name : {"river_reach_Run-1.flw", "river_reach.mdw", "river_reach_Run-1.sed", "river_reach.flw_pmt",
                             "river_reach.sed_pmt", "river_reach2.flw"})
        folder.WriteFile("river_reach/river_reach_Case-1/" + std::string(name), name);
    fs::create_symlink(folder / "outside/target.flw", fs::path(CaseFolder()) / "river_reach_link.flw");
    EXPECT_FALSE(Enabled(kCurrentRun));
    EXPECT_FALSE(Enabled(kNewRun));
    InsertILine();
    EXPECT_TRUE(Enabled(kCurrentRun));
    EXPECT_TRUE(Enabled(kNewRun));

    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the writer's question on an empty string set
    Command(kCurrentRun);

    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[1].caption, L"ORVA_GUI-Question");
    const auto& q2 = seams.messageBox.Calls()[0];
    EXPECT_EQ(q2.text, L"WARNING: The mesh size (Imax * Jmax) is changed. Saving the changes to the current Case-1 "
                       L"will DELETE all the results ! \nDo you want to save the changes to Case-1 ?");
    EXPECT_EQ(q2.caption, kCaption);
    EXPECT_EQ(q2.icon, orva::MessageIcon::Question);
    EXPECT_EQ(q2.buttons, orva::MessageButtons::YesNoDefaultNo) << "No keeps the results";
    EXPECT_EQ(Message(kCaption), &q2) << "no failure was told";
    EXPECT_EQ(GeoI(CaseFile(".geo")), I + 1) << "the edited mesh is in the case";
    for (const char* gone : {"river_reach_Run-1.flw", "river_reach.mdw", "river_reach_Run-1.sed"})
        EXPECT_FALSE(Exists(gone)) << gone;
    for (const char* kept : {"river_reach.flw_pmt", "river_reach.sed_pmt", "river_reach2.flw", "river_reach_link.flw",
                             "river_reach.geo", "river_reach.nsg"})
        EXPECT_TRUE(Exists(kept)) << kept;
    EXPECT_EQ(folder.ReadFile("outside/target.flw"), "outside");
    EXPECT_EQ(view->m_editRecordCount, 0);
    EXPECT_EQ(view->m_editsPending, 0);
    EXPECT_EQ(view->m_interactionMode, 2);
    EXPECT_EQ(view->Global().m_meshImax, I + 1);
    EXPECT_FALSE(Enabled(32897));
    EXPECT_FALSE(Enabled(32925));
    EXPECT_FALSE(Enabled(kCurrentRun));
    EXPECT_EQ(Mesh().GetI(), I + 1);
}

TEST_F(EditCommandsUiTest, NoToTheDeletionThenYesMakesANewCaseAndRevertsTheCurrentOne)
{
    for (const char* n : {"2", "3"})
        fs::copy(CaseFolder(), folder / (std::string("river_reach/river_reach_Case-") + n), fs::copy_options::recursive);
    CFFOrva2d_eem* manager = view->CaseManager();
    manager->ScanCases();
    view->UpdateCaseCount(*manager);
    ASSERT_EQ(view->m_caseCount, 3);
    const int I = Mesh().GetI();
    const std::string saved = Read(".geo");
    InsertILine();

    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kCurrentRun);

    const auto& calls = seams.messageBox.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[1].text, L"Do you want to save the changes to a new case, Case-4 ?");
    EXPECT_EQ(calls[1].caption, kCaption);
    EXPECT_EQ(calls[1].buttons, orva::MessageButtons::YesNoDefaultNo);
    const std::string newCase = folder / "river_reach/river_reach_Case-4";
    EXPECT_EQ(GeoI(newCase + "/river_reach.geo"), I + 1) << "the new case holds the edits";
    EXPECT_TRUE(fs::exists(newCase + "/river_reach.nsg"));
    EXPECT_EQ(Read(".geo"), saved) << "the current case's files are untouched";
    EXPECT_EQ(Mesh().GetI(), I) << "and its mesh in memory is back at its saved state";
    EXPECT_EQ(view->Global().m_caseName, L"Case-1");
    EXPECT_EQ(view->m_caseCount, 4);
    EXPECT_EQ(view->m_editRecordCount, 0);
    EXPECT_EQ(view->m_interactionMode, 0);
    EXPECT_FALSE(Enabled(32897));
    EXPECT_FALSE(Pixels().empty());
}

TEST_F(EditCommandsUiTest, NewRunAsksOnlyForTheNewCase)
{
    InsertILine();
    Command(kNewRun);  // No: nothing happens
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to save the changes to a new case, Case-2 ?");
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_FALSE(fs::exists(folder / "river_reach/river_reach_Case-2"));

    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kNewRun);
    EXPECT_TRUE(fs::exists(folder / "river_reach/river_reach_Case-2/river_reach.geo"));
    EXPECT_EQ(view->m_editRecordCount, 0);
}

TEST_F(EditCommandsUiTest, AFailedWriteKeepsTheEditsTheResultsAndTheFiles)
{
    const int I = Mesh().GetI();
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach_Run-1.flw", "result");
    fs::remove(CaseFile(".geo"));
    fs::create_directories(CaseFile(".geo"));  // a folder where the mesh file goes
    InsertILine();

    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kCurrentRun);

    int failures = 0;
    for (const auto& call : seams.messageBox.Calls())
        if (call.caption == kCaption && call.buttons == orva::MessageButtons::Ok) {
            ++failures;
            EXPECT_NE(call.text.find(L"river_reach.geo"), std::wstring::npos) << "the message names the file";
        }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(seams.messageBox.Calls().size(), 2u) << "the writer's own note is not shown twice";
    EXPECT_TRUE(Exists("river_reach_Run-1.flw")) << "no result is deleted";
    EXPECT_FALSE(Exists("river_reach.nsg")) << "the commit stopped at the failed file";
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(view->m_editsPending, 1);
    EXPECT_EQ(Mesh().GetI(), I + 1);
    EXPECT_TRUE(Enabled(32897));
    EXPECT_TRUE(Enabled(kCurrentRun));
}

TEST_F(EditCommandsUiTest, ANewCaseFromTheEditsIsACompleteCopyWithTheEditsApplied)
{
    // Case-1 with an inlet whose hydrograph is a file of the case, a weir, run parameters,
    // a result and a selection of nodes.
    const std::map<std::string, std::string> kept = {
        {"upstream_flow.txt", "3\n0 10\n3600 20\n7200 15\n"},
        {"river_reach.ph_pmt", "0\t9.81672\t0.41\t1e-06\t32.207\t1.07645e-05\n"},
        {"river_reach.wind", "0\n"},
        {"river_reach.vege", "0\n"},
        {"river_reach.culvt", "0\n"},
    };
    for (const auto& [name, text] : kept)
        folder.WriteFile("river_reach/river_reach_Case-1/" + name, text);
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.nsg",
                     "1\n2\t0\t18\t0\t1\t3\t0\t0.00000000\t0.00000000\t0.00000000\n"
                     "0.00000000\tupstream_flow.txt\n");
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.weir",
                     "1\n0\n0\t1\n6\t101\t16\t101\n1\t2\t3\t4\n5\t6\t7\n");
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.ldk", "0\n0\n");
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach_Run-1.flw", "an old result");
    // The run table and notes, and a 3D sub-domain window across the line the edit inserts.
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.cif",
                     std::to_string(I) + "\t" + std::to_string(J) + "\n2\t0\n1\n0\t0\n1\t2\nthe reach as surveyed\n");
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.bnd", "stale inputs of the saved mesh\n");
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.subdomain",
                     "1\n2\t10\t" + std::to_string(I - 1) + "\t20\n");
    ASSERT_TRUE(document.OnOpenDocument(ProjectGeometry()));
    view->OnInitialUpdate();
    orva::test::PumpEvents();
    ASSERT_EQ(view->CaseManager()->m_boundaryStrings->GetStringCount(), 1);
    seams.messageBox.Clear();
    // The points the region tools selected: one node before the inserted line, one after.
    const int beforeLine = 1 + 2 * I, afterLine = (I - 2) + 3 * I;
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.sel",
                     "2\n" + std::to_string(beforeLine) + "\n" + std::to_string(afterLine) + "\n");

    InsertILine();
    ASSERT_EQ(Mesh().GetI(), I + 1);
    // (The grid-line tool keeps the monitor points of the case up to date as it edits.)
    std::map<std::string, std::string> before;
    for (const std::string& name : orva::ListFolder(CaseFolder(), {}, {}, orva::ListKind::Files))
        before[name] = folder.ReadFile("river_reach/river_reach_Case-1/" + name);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kNewRun);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << "the question alone: nothing failed";
    const std::string made = "river_reach/river_reach_Case-2/";
    ASSERT_TRUE(fs::is_directory(folder / made));
    EXPECT_EQ(GeoI(folder / (made + "river_reach.geo")), I + 1);
    for (const auto& [name, text] : kept) {
        if (name != "river_reach.culvt") {
            EXPECT_EQ(folder.ReadFile(made + name), text) << name;
        }
    }
    // The weir and the inlet moved with the inserted line; the culverts are beside the weirs.
    const std::string weir = folder.ReadFile(made + "river_reach.weir");
    EXPECT_EQ(weir.substr(0, 2), "1\n") << weir;
    EXPECT_NE(weir.find("6\t101\t17\t101\n"), std::string::npos) << weir;
    EXPECT_TRUE(fs::exists(folder / (made + "river_reach.culvt")));
    EXPECT_NE(folder.ReadFile(made + "river_reach.nsg").find("2\t0\t19\t0\t1\t3"), std::string::npos);
    EXPECT_NE(folder.ReadFile(made + "river_reach.nsg").find("upstream_flow.txt"), std::string::npos);
    // Nothing of the old mesh size went along; what holds node indices moved with the line.
    EXPECT_FALSE(fs::exists(folder / (made + "river_reach_Run-1.flw")));
    EXPECT_EQ(folder.ReadFile(made + "river_reach.sel"),
              "2\n" + std::to_string(1 + 2 * (I + 1)) + "\n" + std::to_string((I - 1) + 3 * (I + 1)) + "\n");
    // The new case's table counts the one edit it holds, not the current case's count.
    EXPECT_EQ(folder.ReadFile(made + "river_reach.cif"), std::to_string(I + 1) + "\t" + std::to_string(J) +
                                                              "\n1\t0\n1\n0\t0\n1\t2\nthe reach as surveyed\n");
    EXPECT_EQ(folder.ReadFile(made + "river_reach.subdomain"), "1\n2\t10\t" + std::to_string(I) + "\t20\n");
    const std::string window = folder.ReadFile(made + "river_reach.LocalMesh_1.geo");
    EXPECT_EQ(window.substr(0, window.find('\n')), std::to_string(I - 1) + "\t11");
    EXPECT_TRUE(fs::exists(folder / (made + "river_reach.LocalMesh_1_Case-1/river_reach.LocalMesh_1.geo")));
    // The model inputs compiled from the moved strings, not the current case's.
    const std::string compiled = folder.ReadFile(made + "river_reach.bnd");
    EXPECT_FALSE(compiled.empty());
    EXPECT_EQ(compiled.find("stale"), std::string::npos) << compiled;
    // The current case is as it was.
    std::map<std::string, std::string> after;
    for (const std::string& name : orva::ListFolder(CaseFolder(), {}, {}, orva::ListKind::Files))
        after[name] = folder.ReadFile("river_reach/river_reach_Case-1/" + name);
    EXPECT_EQ(after, before);
}

TEST_F(EditCommandsUiTest, ACommandForTheCaseFilesFirstAsksAboutAPendingMeshSizeChange)
{
    const int I = Mesh().GetI();
    const std::string saved = Read(".geo");
    // Nothing pending: the command goes on without a word.
    Command(32904);
    EXPECT_EQ(view->m_interactionMode, 7);
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    InsertILine();
    ASSERT_EQ(view->m_editsPending, 1);
    // Cancel: nothing is saved and the command does not run.
    seams.messageBox.QueueAnswer(orva::kAnswerCancel);
    Command(32904);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoCancelDefaultCancel);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, kCaption);
    EXPECT_EQ(view->m_interactionMode, 11) << "the line tool stays";
    EXPECT_EQ(Read(".geo"), saved);
    EXPECT_EQ(view->m_editsPending, 1);

    // No to the current run, then No to the new case: still pending, not run.
    seams.messageBox.Clear();
    for (int answer : {orva::kAnswerNo, orva::kAnswerNo})
        seams.messageBox.QueueAnswer(answer);
    Command(32904);
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    // No names the case the next box offers.
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"\nNo: save the changes to a new case (Case-2).\n"),
              std::wstring::npos)
        << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(seams.messageBox.Calls()[1].text, L"Do you want to save the changes to a new case, Case-2 ?");
    EXPECT_EQ(view->m_interactionMode, 11);
    EXPECT_EQ(view->m_editsPending, 1);

    // Saved to the current run: the question names the results' deletion, the warning is
    // not asked again; the mesh on disk is the edited one, then the command runs.
    seams.messageBox.Clear();
    for (int answer : {orva::kAnswerYes, orva::kAnswerYes, orva::kAnswerYes})
        seams.messageBox.QueueAnswer(answer);
    Command(32904);
    ASSERT_FALSE(seams.messageBox.Calls().empty());
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"this DELETES all the results of Case-1"), std::wstring::npos);
    for (const auto& call : seams.messageBox.Calls())
        EXPECT_EQ(call.text.find(L"WARNING: The mesh size"), std::wstring::npos) << orva::Narrow(call.text);
    EXPECT_EQ(GeoI(CaseFile(".geo")), I + 1);
    EXPECT_EQ(view->m_editsPending, 0);
    EXPECT_EQ(view->m_interactionMode, 7);
}

TEST_F(EditCommandsUiTest, TheProjectTreesFileItemsAskAboutAPendingMeshSizeChangeToo)
{
    // The case's strings and flow parameters listed in the project tree.
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.nsg", "0\n");
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.flw_pmt", "");
    view->CaseManager()->RefreshProjectTree();
    // The list's user for this test alone.
    struct KeptList {
        decltype(ProjectSeams().openBoundaryList) saved = ProjectSeams().openBoundaryList;
        ~KeptList() { ProjectSeams().openBoundaryList = saved; }
    } keptList;
    int listed = 0;
    ProjectSeams().openBoundaryList = [&](CORVA_GUIView&, CWHBndNodeStringSet&, const std::wstring&) {
        ++listed;
        return orva::kDialogCancel;
    };
    orva::ScriptedDialog<ParameterSheetRequest> sheet([](ParameterSheetRequest&) { return orva::kDialogCancel; });
    CMyTree& tree = frame->FileViewBar()->Tree();
    auto click = [&](const wchar_t* label) {
        const orva::TreeItem caseItem = orva::test::FindTreeItem(tree.Control(), L"Case-1");
        const orva::TreeItem item = orva::test::FindTreeItem(tree.Control(), label, caseItem);
        ASSERT_NE(item, orva::kTreeNone) << orva::Narrow(label);
        tree.ClickLabel(orva::WxTreeControl::Id(item));
        orva::test::PumpEvents(2);
    };
    const std::string saved = Read(".geo"), strings = Read(".nsg");
    const int I = Mesh().GetI();
    InsertILine();
    Command(32772);  // the pan tool, as the user leaves the line tool
    for (const wchar_t* label : {L"Boundary Conditions", L"Flow Parameters"}) {
        // Cancel: neither the list nor the sheet opens, nothing is written.
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerCancel);
        click(label);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << orva::Narrow(label);
        EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoCancelDefaultCancel);
        EXPECT_EQ(listed, 0);
        EXPECT_EQ(sheet.Runs(), 0);
        EXPECT_EQ(Read(".geo"), saved);
        EXPECT_EQ(Read(".nsg"), strings);
        EXPECT_EQ(view->m_editsPending, 1);
    }
    // Saved to the current run first, then the list opens on the saved mesh.
    seams.messageBox.Clear();
    for (int answer : {orva::kAnswerYes, orva::kAnswerYes, orva::kAnswerYes})
        seams.messageBox.QueueAnswer(answer);
    click(L"Boundary Conditions");
    EXPECT_EQ(GeoI(CaseFile(".geo")), I + 1);
    EXPECT_EQ(view->m_editsPending, 0);
    EXPECT_EQ(listed, 1);
}

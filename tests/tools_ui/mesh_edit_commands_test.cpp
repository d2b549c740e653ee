// "Extend Mesh Upstream/Downstream" and "Save as Geometry File" in the real frame: the
// extension through its dialog with Undo and Restore Previous Undo, its refusals, and the
// save through a scripted chooser onto a writable and an unwritable path.
#include <filesystem>
#include <fstream>

#include "datastore/data_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "tests/ui/example_view.h"
#include "tools/mesh_tool_dialogs.h"

namespace {

class MeshEditCommandsTest : public ExampleViewTest {
protected:
    CWHStructuredMesh& Mesh()
    {
        return *view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(view->Global().m_projectKey);
    }
    int PlaneNodes() { return view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->m_nodeCount; }
    // One extension through the command with the dialog answered.
    void Extend(int command, int lines, double slope)
    {
        orva::ScriptedDialog<CExtendMeshModel> dialog([&](CExtendMeshModel& m) {
            m.m_lineCount = lines;
            m.m_bedSlope = slope;
            return orva::kDialogOk;
        });
        Command(command);
        EXPECT_EQ(dialog.Runs(), 1);
    }
    static std::string FirstLine(const std::string& path)
    {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        return line;
    }
};

}

TEST_F(MeshEditCommandsTest, ExtendDownstreamThenUndoAndRestore)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    EXPECT_TRUE(Enabled(33047));
    EXPECT_TRUE(Enabled(33048));
    Extend(33048, 3, 0.001);
    ASSERT_EQ(Mesh().GetJ(), J + 3);
    EXPECT_EQ(Mesh().GetI(), I);
    EXPECT_EQ(PlaneNodes(), I * (J + 3)) << "the plane shows the longer mesh";
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(view->m_editsPending, 1);
    EXPECT_TRUE(Enabled(32897));
    EXPECT_FALSE(Pixels().empty());

    Command(32897);
    EXPECT_EQ(Mesh().GetJ(), J);
    EXPECT_EQ(PlaneNodes(), I * J);
    Command(32925);
    EXPECT_EQ(Mesh().GetJ(), J + 3);

    // Cancel, a negative count and an empty count of lines.
    {
        orva::ScriptedDialog<CExtendMeshModel> cancel([](CExtendMeshModel&) { return orva::kDialogCancel; });
        Command(33047);
    }
    EXPECT_EQ(Mesh().GetJ(), J + 3);
    Extend(33047, -2, 0.0);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The number of lines cannot be negative!");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
    EXPECT_EQ(view->m_editRecordCount, 1) << "a refusal records nothing";
    Extend(33047, 0, 0.0);
    EXPECT_EQ(view->m_editRecordCount, 2) << "a count of 0 is recorded";
    EXPECT_EQ(Mesh().GetJ(), J + 3);
}

TEST_F(MeshEditCommandsTest, SaveAsGeometryFileWritesTheEditedMeshAndDropsAHistoryThatKeptItsSize)
{
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    const std::string caseGeo = Read(".geo");
    Extend(33048, 2, 0.0);
    view->m_interactionMode = 11;

    // Onto a path that cannot be written: told, and the edits stay undoable.
    const std::string blocked = folder / "blocked.geo";
    std::filesystem::create_directory(blocked);
    seams.fileChooser.QueueResult({orva::Widen(blocked)});
    Command(33010);
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    const orva::FileChooserRequest& r = seams.fileChooser.Requests()[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.caption, L"Save as Geo File");
    EXPECT_EQ(r.filter, L"Geo Files (*.geo)|*.geo||");
    EXPECT_EQ(r.initialName, L"*.geo");
    EXPECT_EQ(r.defaultExtension, L"Geo");
    EXPECT_TRUE(r.overwritePrompt);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_TRUE(Enabled(32897));
    EXPECT_TRUE(Enabled(32898));
    EXPECT_EQ(view->m_interactionMode, 11);

    seams.fileChooser.QueueCancel();
    Command(33010);
    EXPECT_EQ(view->m_editRecordCount, 1);

    const std::string target = folder / "copy of reach.geo";
    seams.fileChooser.QueueResult({orva::Widen(target)});
    Command(33010);
    EXPECT_EQ(FirstLine(target), std::to_string(I) + "\t" + std::to_string(J + 2) + "\r") << "the edited mesh";
    EXPECT_EQ(Read(".geo"), caseGeo) << "the case's own file stays";
    EXPECT_EQ(Mesh().GetJ(), J + 2) << "the edits stay in force";
    // The size change is not in the case: it stays to be saved, and what writes the case's
    // files asks about it first.
    EXPECT_EQ(view->m_editRecordCount, 1);
    EXPECT_EQ(view->m_editsPending, 1);
    EXPECT_EQ(view->m_interactionMode, 2);
    EXPECT_TRUE(Enabled(32898));
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerCancel);
    Command(32910);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoCancelDefaultCancel);

    // Undone, the mesh has its saved size again: Save as Geometry File drops the history.
    Command(32897);
    ASSERT_EQ(Mesh().GetJ(), J);
    seams.fileChooser.QueueResult({orva::Widen(target)});
    Command(33010);
    EXPECT_EQ(FirstLine(target), std::to_string(I) + "\t" + std::to_string(J) + "\r");
    EXPECT_EQ(view->m_editRecordCount, 0);
    EXPECT_EQ(view->m_undoIndex, 0);
    EXPECT_EQ(view->m_redoIndex, 0);
    EXPECT_EQ(view->m_editsPending, 0);
    EXPECT_EQ(view->m_interactionMode, 2);
    for (int id : {32897, 32925, 32898, 32899})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(view->m_wareHouse->GetDataSet(0)->GetEditRecord(L"Edit_1"), nullptr);
}

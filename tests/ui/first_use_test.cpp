// What a first-time user meets in the real frame: File > Import says what enables its
// disabled items, "Create New Project" starts in a folder of the user's, a new project's
// geometry file enters Recent Files, and File > New and a DEM import say in the status bar
// what they wrote and copied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <wx/menu.h>
#include <wx/statusbr.h>

#include "datastore/geo_mesh_reader.h"
#include "datastore/structured_mesh.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "shell/import_menu_hints.h"
#include "shell/recent_file_list.h"
#include "tests/support/ascii_grid_files.h"
#include "tests/ui/example_view.h"
#include "tests/ui/shown_text.h"
#include "tools/mesh_tool_dialogs.h"

namespace {


// The frame with the program's own Recent Files: the document's named paths enter the list
// shown in the File menu, as the application wires them.
class FirstUse : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        view->SetDocument(&document);
        document.SetPathNamedObserver([this](const std::wstring& path) { recent.Add(path); });
        wxMenuBar* bar = frame->GetMenuBar();
        const int id = bar->FindMenuItem("File", "Recent Files");
        ASSERT_NE(id, wxNOT_FOUND);
        recent.ShowIn(bar->FindItem(id)->GetSubMenu());
    }
    void TearDown() override
    {
        recent.ShowIn(nullptr);
        MainFrameTest::TearDown();
    }
    std::string Dem(const std::string& name)
    {
        return folder.WriteFile(name, orva::test::AsciiGridText(kGrid, [](int c, int r) {
            return std::optional<double>(100 + 0.1 * c + 0.05 * r);
        }));
    }
    // File > Import > Digital Elevation Model of the grid at `path`.
    void ImportDem(const std::string& path)
    {
        seams.fileChooser.QueueResult({orva::Widen(path)});
        ASSERT_TRUE(Enabled(kImportDem));
        Command(kImportDem);
    }
    std::wstring Status() const { return seams.statusBar.GetPaneText(0); }
    wxMenu* ImportMenu()
    {
        wxMenuBar* bar = frame->GetMenuBar();
        wxMenuItem* item = bar->FindItem(bar->FindMenuItem("File", "Import"));
        return item ? item->GetSubMenu() : nullptr;
    }
    // The frame's status bar while the Import menu is open.
    wxString OpenImportMenu()
    {
        frame->SetStatusText("Ready", 0);
        wxMenuEvent opened(wxEVT_MENU_OPEN, 0, ImportMenu());
        opened.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(opened);
        const wxString shown = frame->GetStatusBar()->GetStatusText(0);
        wxMenuEvent closed(wxEVT_MENU_CLOSE, 0, ImportMenu());
        closed.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(closed);
        return shown;
    }

    static constexpr int kNew = 57600, kImportDem = 33063, kFloodKind = 33070, kGenerateMesh = 33074;
    static constexpr orva::test::AsciiGridHeader kGrid{41, 31, 1000, 2000, 10, -9999};
    CRecentFileList recent;
};

class FirstUseOnTheExample : public FirstUse {
protected:
    void WriteProject() override { CopyExample(); }
};

}

TEST_F(FirstUse, TheDisabledImportItemsSayWhatEnablesThem)
{
    ASSERT_EQ(view->Global().m_modelKind, 0) << "the default ORVA2D Model kind";
    wxMenu* import = ImportMenu();
    ASSERT_NE(import, nullptr);
    for (wxMenuItem* item : import->GetMenuItems()) {
        SCOPED_TRACE(item->GetItemLabelText().utf8_string());
        EXPECT_FALSE(Enabled(item->GetId()));
        EXPECT_NE(item->GetHelp().Find("once a project is open"), wxNOT_FOUND) << item->GetHelp();
    }
    EXPECT_NE(import->FindItem(kImportDem)->GetHelp().Find("ORVA2D Flood Model (FEM)"), wxNOT_FOUND);
    // A disabled item cannot be highlighted to show its text: the menu says it as it opens.
    EXPECT_TRUE(orva::test::ShowsText(OpenImportMenu(), ImportMenuHint().ToStdWstring()));
    EXPECT_TRUE(orva::test::ShowsText(frame->GetStatusBar()->GetStatusText(0), L"Ready")) << "the text goes with the menu";

    // In a flood kind the DEM item is enabled, and the menu opens without the hint.
    Command(kFloodKind);
    EXPECT_TRUE(Enabled(kImportDem));
    EXPECT_TRUE(orva::test::ShowsText(OpenImportMenu(), L"Ready"));
}

TEST_F(FirstUse, ADemImportIntoAFloodKindSaysWhatItWroteAndTheMeshEntersRecentFiles)
{
    const std::string dem = Dem("terrain/valley.asc");
    const std::wstring geometry = orva::Widen(folder / "terrain/valley.geo");
    Command(kFloodKind);
    ImportDem(dem);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    ASSERT_TRUE(orva::IsRegularFile(orva::Narrow(geometry)));
    EXPECT_EQ(Status(), L"New project " + orva::Widen(folder / "terrain/valley") + L": its mesh " + geometry +
                            L" written around the DEM " + orva::Widen(dem));
    ASSERT_EQ(recent.Count(), 1);
    EXPECT_EQ(recent.Path(0), geometry);

    GeoMeshFile outline;
    std::wstring error;
    ASSERT_TRUE(ReadGeoMeshFile(orva::Narrow(geometry), outline, error)) << orva::Narrow(error);

    // The generated mesh is the case's: written into the case folder, the project's mesh
    // beside the grid keeping the outline, still the one entry.
    orva::ScriptedDialog<CGenOptModel> options([](CGenOptModel& m) {
        m.m_cellLengthX = 50;
        m.m_cellLengthY = 50;
        return orva::kDialogOk;
    });
    Command(kGenerateMesh);
    EXPECT_EQ(options.Runs(), 1);
    const CWHStructuredMesh& generated = *view->CaseManager()->m_mesh;
    EXPECT_GT(generated.GetI(), 2);
    GeoMeshFile caseMesh, beside;
    ASSERT_TRUE(ReadGeoMeshFile(folder / "terrain/valley_Case-1/valley.geo", caseMesh, error)) << orva::Narrow(error);
    EXPECT_EQ(caseMesh.ni, generated.GetI());
    EXPECT_EQ(caseMesh.nj, generated.GetJ());
    ASSERT_TRUE(ReadGeoMeshFile(orva::Narrow(geometry), beside, error)) << orva::Narrow(error);
    EXPECT_EQ(beside.ni, outline.ni);
    EXPECT_EQ(beside.nj, outline.nj);
    EXPECT_NE(beside.ni * beside.nj, caseMesh.ni * caseMesh.nj);
    ASSERT_EQ(recent.Count(), 1);
    EXPECT_EQ(recent.Path(0), geometry);
}

TEST_F(FirstUse, CreateNewProjectStartsInTheHomeFolderWithNothingOpen)
{
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    Command(kNew);  // cancelled
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    EXPECT_EQ(seams.fileChooser.Requests()[0].caption, L"Create New Project");
    EXPECT_EQ(seams.fileChooser.Requests()[0].initialFolder, orva::Widen(home));
}

TEST_F(FirstUseOnTheExample, NewStartsInTheProjectsFolderAndSaysItCopiedTheTerrainLayer)
{
    ASSERT_TRUE(OpenThroughTheDocument(orva::Widen(folder / "river_reach/river_reach.geo")));
    // The terrain layer: a DEM read into the open project.
    const std::string dem = Dem("survey/terrain.asc");
    ImportDem(dem);
    ASSERT_EQ(view->m_scatterPointsPath, orva::Widen(dem));

    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // "Do you want to create a new project ?"
    ASSERT_TRUE(orva::MakeDirectories(folder / "second"));
    seams.fileChooser.QueueResult({orva::Widen(folder / "second/second.orva")});
    Command(kNew);
    ASSERT_EQ(seams.fileChooser.Requests().size(), 2u);
    EXPECT_EQ(seams.fileChooser.Requests()[1].caption, L"Create New Project");
    EXPECT_EQ(seams.fileChooser.Requests()[1].initialFolder, orva::Widen(folder / "river_reach"));
    const std::string copy = folder / "second/terrain.asc";
    EXPECT_TRUE(orva::IsRegularFile(copy));
    EXPECT_EQ(Status(), L"New project " + orva::Widen(folder / "second/second") +
                            L"; copied into its folder: the terrain layer " + orva::Widen(copy));
}

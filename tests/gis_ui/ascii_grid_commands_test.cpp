// The ESRI ASCII grid commands through the real frame: the export with dialog 379, the
// DEM import into the open project and as a project of its own, and the always-disabled
// commands with the incidents-database start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include "datastore/data_set.h"
#include "datastore/warehouse.h"
#include "gis/cell_size_model.h"
#include "gis/raster_grid.h"
#include "gis/ui/dlg_input.h"
#include "platform/number_format.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "render/mesh_plane.h"
#include "shell/orva_gui_doc.h"
#include "shell/recent_file_list.h"
#include "tests/support/ascii_grid_check.h"
#include "tests/support/build_paths.h"
#include "tests/support/comma_locale.h"
#include "tests/support/folder_hashes.h"
#include "tests/support/special_files.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/example_view.h"
#include "tests/ui/modal_user.h"

using namespace orva::test;

namespace {

// Because the header gives the corner and not a centre, the first cell centre lies half a cell in:
// 1000 + 5/2 = 1002.5, and the last of the 4 columns at 1002.5 + 3 * 5 = 1017.5. The two no-data
// cells sit in opposite corners, so 10 of the 12 cells carry heights and the lowest is 12, not
// -9999.
const char* kHill = "ncols 4\nnrows 3\nxllcorner 1000\nyllcorner 2000\ncellsize 5\nNODATA_value -9999\n"
                    "-9999 12 13 14\n21 22 23 24\n31 32 33 -9999\n";

// The bounding mesh of kHill: its cell centres x 1002.5..1017.5, y 2002.5..2012.5, z 12..33.
const char* kHillMesh = "2\t2\n"
                        "1002.50000000\t2012.50000000\t1.00000000\t12.00000000\t-20000\t0.02500000\n"
                        "1002.50000000\t2002.50000000\t1.00000000\t33.00000000\t-20000\t0.02500000\n"
                        "1017.50000000\t2012.50000000\t1.00000000\t12.00000000\t-20000\t0.02500000\n"
                        "1017.50000000\t2002.50000000\t1.00000000\t33.00000000\t-20000\t0.02500000\n";

}

// Adds nothing to ExampleViewTest but a suite name; the example case that it opens supplies the
// mesh to export.
class AsciiGridExportUiTest : public ExampleViewTest {};

// Runs command 33122 end to end: the dialog's texts and its refusal of a size out of range, the
// chooser's request, the file as GDAL reads it, the same file imported again, and last a cancelled
// run. The controls are reached by id: 1579 is the cell size, 1580 and 1581 the shortest and
// longest cell edge, 1742 a check box.
TEST_F(AsciiGridExportUiTest, TheExportTakesItsCellSizeFromDialog379)
{
    EXPECT_TRUE(Enabled(33122));
    // Model kind 6 turns the export off even with a mesh open. Kind 0 is put back because the rest
    // of the test needs the command enabled.
    view->Global().m_modelKind = 6;
    EXPECT_FALSE(Enabled(33122));
    view->Global().m_modelKind = 0;

    // The expected limits come from the open mesh itself. They have to differ, or a dialog that
    // showed them the wrong way round would still pass.
    CWHStructuredMesh* mesh = view->CaseManager()->m_mesh;
    ASSERT_NE(mesh, nullptr);
    double shortest = 0, longest = 0;
    MeshCellEdgeRange(*mesh, shortest, longest);
    ASSERT_LT(shortest, longest);

    // What the dialog showed is kept out here and compared after the command has returned. The two
    // flags start at the opposite of what is expected, so a handler that stops early fails the
    // test.
    std::wstring title, minText, maxText, cellText;
    bool regularChecked = true, refusedStaysOpen = false;
    // The handler stands in for the modal run when the command asks for a CCellSizeModel, and the
    // value it returns is the answer the command gets. The dialog is shown without a modal loop,
    // so the handler itself types, presses OK and pumps events in turn.
    orva::ScriptedDialog<CCellSizeModel> user([&](CCellSizeModel& model) {
        auto* dialog = new CDLGInput(nullptr, model);
        EXPECT_TRUE(dialog->IsCreated());
        dialog->Show();
        PumpEvents();
        title = dialog->GetTitle().ToStdWstring();
        minText = Text(dialog, 1580).ToStdWstring();
        maxText = Text(dialog, 1581).ToStdWstring();
        cellText = Text(dialog, 1579).ToStdWstring();
        regularChecked = dynamic_cast<wxCheckBox*>(dialog->FindWindow(1742))->GetValue();
        // 0.05 lies below the allowed 0.1 to 1000, so OK has to bring a message and leave the
        // dialog open. The 2 typed next is accepted; the single message box counted later belongs
        // to the first press.
        Type(dialog, 1579, "0.05");
        Press(dialog, wxID_OK);
        PumpEvents(2);
        refusedStaysOpen = dialog->IsShown();
        Type(dialog, 1579, "2");
        Press(dialog, wxID_OK);
        PumpEvents(2);
        // The return code is read before Destroy, since the window is deleted once the pending
        // events have been handled.
        const int result = DialogResultFromWx(dialog->GetReturnCode());
        dialog->Destroy();
        PumpEvents(1);
        return result;
    });
    const std::string path = folder / "reach.asc";
    // The chooser answers from a queue, so the path has to be in it before the command runs.
    seams.fileChooser.QueueResult({orva::Widen(path)});
    Command(33122);
    ASSERT_EQ(user.Runs(), 1);
    EXPECT_EQ(title, L"Export As DEM File");
    // With the legend's digits, not float noise ("5.70079220414214").
    EXPECT_EQ(minText, orva::Widen(orva::FormatShown(shortest)));
    EXPECT_EQ(maxText, orva::Widen(orva::FormatShown(longest)));
    EXPECT_EQ(cellText, L"1");
    EXPECT_FALSE(regularChecked);
    EXPECT_TRUE(refusedStaysOpen);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, orva::NumberRangeMessage(0.1, 1000));

    const orva::FileChooserRequest& request = seams.fileChooser.Requests().back();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.caption, L"Export As DEM File");
    EXPECT_EQ(request.defaultExtension, L"ASC");
    EXPECT_EQ(request.initialName, L"*.ASC");
    EXPECT_EQ(request.filter, L"ASCII coded DEM Files (*.ASC)|*.ASC||");
    EXPECT_TRUE(request.overwritePrompt);

    // The example's reach, sampled every 2 m, read back by gdalinfo.
    ASSERT_TRUE(orva::IsRegularFile(path));
    const std::string text = folder.ReadFile("reach.asc");
    // The cell size is written after a tab and with three decimals, so 2 becomes 2.000.
    const std::size_t cellSize = text.find("cellsize\t2.000\n");
    EXPECT_NE(cellSize, std::string::npos);
    gis::RasterGrid grid;
    // The expected shape is worked out from the same mesh and cell size, then held against what
    // GDAL reads from the file. x0 and y0 are the south-west sample point, as the corner checks
    // below show.
    ASSERT_EQ(gis::MakeRasterGrid(*mesh, 2.0, grid), gis::RasterGridResult::kOk);
    ExpectGdalReadsGrid(path, grid.columns, grid.rows, grid.x0, grid.y0, 2.0);
    const GdalGrid g = ReadWithGdal(path);
    ASSERT_TRUE(g.hasStatistics);
    // A file holding nothing but no-data could still have a correct header, so more than a tenth
    // of the cells must carry heights.
    EXPECT_GT(g.validPercent, 10.0);

    // Imported again as a DEM, its points lie where the export sampled them ("xllcenter").
    ASSERT_NE(text.find("xllcenter\t"), std::string::npos);
    seams.fileChooser.QueueResult({orva::Widen(path)});
    Command(33063);
    // An imported grid is found in data set 0 as the structured mesh with id 1000; the other
    // import tests look for it there too.
    const CWHStructuredMesh* dem = view->m_wareHouse->GetDataSet(0)->GetStructuredMeshById(1000);
    ASSERT_NE(dem, nullptr);
    ASSERT_EQ(dem->GetNodeCount(), grid.columns * grid.rows);
    // Nodes run from the north-west point to the south-east one. With 2 m cells and 10 rows, node
    // 0 would lie 2 * 9 = 18 m north of y0, and the last node on y0 itself. The tolerance 5e-4 is
    // half a unit of the third decimal.
    const int last = grid.columns * grid.rows - 1;
    EXPECT_NEAR(dem->GetNode(0)->m_x, grid.x0, 5e-4) << "the north-west point";
    EXPECT_NEAR(dem->GetNode(0)->m_y, grid.y0 + 2.0 * (grid.rows - 1), 5e-4);
    EXPECT_NEAR(dem->GetNode(last)->m_x, grid.x0 + 2.0 * (grid.columns - 1), 5e-4) << "the south-east point";
    EXPECT_NEAR(dem->GetNode(last)->m_y, grid.y0, 5e-4);

    // Cancel in the dialog writes nothing.
    orva::ScriptedDialog<CCellSizeModel> cancel([](CCellSizeModel&) { return orva::kDialogCancel; });
    // A path is queued although the dialog is cancelled: a command that went on regardless would
    // create this file and be noticed.
    seams.fileChooser.QueueResult({orva::Widen(folder / "none.asc")});
    Command(33122);
    EXPECT_EQ(cancel.Runs(), 1);
    EXPECT_FALSE(orva::PathExists(folder / "none.asc"));
}

// Under a user's locale with a decimal comma (de_DE), dialog 379 worked with real keys: the
// mesh's cell lengths read with a point, "2,5" typed is refused with the word for the point
// and the dialog stays; "2.5" typed then exports with that size.
TEST_F(AsciiGridExportUiTest, UnderADecimalCommaLocaleACommaIsRefusedWithTheWordForThePoint)
{
    orva::test::ScopedCommaLocale locale;
    // Without a working comma locale the numbers would carry a point anyway and the test would
    // prove nothing, so it is skipped with the reason.
    if (!locale.Active())
        GTEST_SKIP() << locale.Why();
    int shown = 0;
    std::wstring shortest, longest;
    std::vector<std::wstring> refusals;
    orva::ScriptedDialog<CCellSizeModel> user([&](CCellSizeModel& model) {
        // Here the dialog runs in its real modal loop, so Enter takes the same way as for a user.
        CDLGInput dialog(frame, model);
        // The worker has to be registered before ShowModal, which does not return until the dialog
        // ends. The count in "shown" proves afterwards that the worker ran.
        orva::test::WorkNextModal<CDLGInput>([&](CDLGInput& d) {
            WaitTillShownOnScreen(d);
            shortest = Text(&d, 1580).ToStdWstring();
            longest = Text(&d, 1581).ToStdWstring();
            wxUIActionSimulator keys;
            // The simulator sends keys to the system and not to a chosen window. Where the focus
            // follows the pointer, the pointer has to be over the dialog or the keys go elsewhere.
            keys.MouseMove(d.GetScreenRect().GetPosition() + d.GetSize() / 2);
            keys.Text("2,5");
            keys.Char(WXK_RETURN);
            // The keys arrive through the event queue, so the message may take several rounds. The
            // loop ends at the first message and gives up after 50 rounds.
            for (int k = 0; k < 50 && seams.messageBox.Calls().empty(); ++k)
                PumpEvents(1);
            // Copied before the second entry is typed, so the list holds the messages of "2,5"
            // alone.
            refusals = seams.messageBox.Texts();
            EXPECT_TRUE(d.IsModal()) << "the refused size closed the dialog";
            // Selecting everything makes "2.5" replace whatever the refused entry left in the
            // field instead of being added to it.
            dynamic_cast<wxTextCtrl*>(d.FindWindow(1579))->SelectAll();
            keys.Text("2.5");
            keys.Char(WXK_RETURN);
            WaitTillModalEnds(d);
        }, shown);
        return DialogResultFromWx(dialog.ShowModal());
    });
    const std::string path = folder / "comma.asc";
    seams.fileChooser.QueueResult({orva::Widen(path)});
    Command(33122);
    EXPECT_EQ(shown, 1);
    // The comma must be missing and the point present: a whole number such as "5" would pass the
    // first check without showing which sign is used.
    EXPECT_EQ(shortest.find(L','), std::wstring::npos) << orva::Narrow(shortest);
    EXPECT_NE(shortest.find(L'.'), std::wstring::npos) << orva::Narrow(shortest);
    EXPECT_EQ(longest.find(L','), std::wstring::npos) << orva::Narrow(longest);
    EXPECT_EQ(refusals, std::vector<std::wstring>{L"Please enter a number with a decimal point (.)"});
    ASSERT_TRUE(orva::IsRegularFile(path)) << "the size typed with a point did not export";
    EXPECT_NE(folder.ReadFile("comma.asc").find("cellsize\t2.500\n"), std::string::npos);
}

// Dialog 379 run as the command runs it, worked with real keys: it opens with "Cell Size"
// chosen, so that the size typed replaces it, and Enter exports with that size.
TEST_F(AsciiGridExportUiTest, Dialog379OpensWithTheCellSizeChosen)
{
    int shown = 0;
    std::wstring typedInto;
    orva::ScriptedDialog<CCellSizeModel> user([&](CCellSizeModel& model) {
        CDLGInput dialog(frame, model);
        EXPECT_TRUE(dialog.IsCreated());
        orva::test::WorkNextModal<CDLGInput>([&](CDLGInput& d) {
            WaitTillShownOnScreen(d);
            wxUIActionSimulator keys;
            keys.MouseMove(d.GetScreenRect().GetPosition() + d.GetSize() / 2);
            // Nothing is clicked or selected first. The field opens with "1", so if it had the
            // focus without its text selected, the result would be something like "12.5" or
            // "2.51".
            keys.Text("2.5");
            // There is no event to wait for that tells when the last key has arrived, so a fixed
            // number of rounds is pumped.
            for (int k = 0; k < 50; ++k)
                PumpEvents(1);
            // Read before Enter, which closes the dialog.
            typedInto = Text(&d, 1579).ToStdWstring();
            keys.Char(WXK_RETURN);
            WaitTillModalEnds(d);
        }, shown);
        return DialogResultFromWx(dialog.ShowModal());
    });
    const std::string path = folder / "typed.asc";
    seams.fileChooser.QueueResult({orva::Widen(path)});
    Command(33122);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(typedInto, L"2.5") << "the keys went elsewhere than Cell Size";
    ASSERT_TRUE(orva::IsRegularFile(path)) << "Enter did not export";
    EXPECT_NE(folder.ReadFile("typed.asc").find("cellsize\t2.500\n"), std::string::npos);
}

// With a project open, the import adds the grid as points and leaves the case alone. The second
// half changes the file and loads the case again, to show that the renderer follows the grid that
// was read anew.
TEST_F(AsciiGridExportUiTest, AGridImportedIntoTheOpenProjectIsShownAsPoints)
{
    EXPECT_TRUE(Enabled(33063));
    // The manager, its mesh and the model kind are noted before the import. Comparing the pointers
    // afterwards shows that the case was not rebuilt, which equal contents alone would not.
    CFFOrva2d_eem* manager = view->CaseManager();
    CWHStructuredMesh* caseMesh = manager->m_mesh;
    const int kind = view->Global().m_modelKind;
    const std::string dem = folder.WriteFile("hill.asc", kHill);
    seams.fileChooser.QueueResult({orva::Widen(dem)});
    Command(33063);
    const orva::FileChooserRequest& request = seams.fileChooser.Requests().back();
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.caption, L"Open a DEM File");
    EXPECT_EQ(request.defaultExtension, L"asc");
    EXPECT_EQ(request.filter, L"DEM (Ascii) Files (*.asc)|*.asc||");

    CWHStructuredMesh* grid = view->m_wareHouse->GetDataSet(0)->GetStructuredMeshById(1000);
    ASSERT_NE(grid, nullptr);
    // All 4 * 3 cells become nodes, the two without data included; those two are left out of the
    // colour range of 12 to 33 below.
    EXPECT_EQ(grid->GetNodeCount(), 12);
    // The points drawn are the grid's, without its two cells of no-data in the colours.
    ASSERT_NE(grid->GetGrid(), nullptr);
    EXPECT_EQ(view->m_renderer->m_scatterGrid, grid->GetGrid());
    EXPECT_EQ(view->m_renderer->m_scatterCount, 12);
    EXPECT_EQ(view->m_renderer->m_scatterMin, 12.0);
    EXPECT_EQ(view->m_renderer->m_scatterMax, 33.0);
    EXPECT_EQ(view->Global().m_demLoaded, 1);
    EXPECT_EQ(view->Global().m_scatterPointsLoaded, 1);
    EXPECT_EQ(view->m_scatterPointsPath, orva::Widen(dem));
    EXPECT_EQ(view->Global().m_modelKind, kind);
    // The case stays as it was: no bounding mesh, the same geometry.
    EXPECT_EQ(view->CaseManager(), manager);
    EXPECT_EQ(manager->m_mesh, caseMesh);
    // With nothing open the same import writes this geometry beside the grid; into an open project
    // it must not.
    EXPECT_FALSE(orva::PathExists(folder / "hill.geo"));
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // Loading the case again reads the grid again, and the points shown are the new grid's
    // (the changed file's), never the replaced one's.
    std::string changed(kHill);
    // The text occurs once, at the end of the last row. Two characters are overwritten by two,
    // giving "31 32 40 -9999", so the highest value rises from 33 to 40.
    const std::size_t at = changed.find("33 -9999");
    ASSERT_NE(at, std::string::npos);
    std::copy_n("40", 2, changed.begin() + static_cast<std::ptrdiff_t>(at));
    folder.WriteFile("hill.asc", changed);
    // Case > Load loads the picked case, so the current one is picked to have it loaded again.
    view->Global().m_pickedCaseName = view->Global().m_caseName;
    view->Global().m_pickedCaseIndex = view->Global().m_caseIndex;
    Command(32975);  // Case > Load
    // The streamed text is evaluated only when the assertion fails, so at(0) is not called on an
    // empty list.
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Texts().at(0));
    CWHStructuredMesh* reread = view->m_wareHouse->GetDataSet(0)->GetStructuredMeshById(1000);
    ASSERT_NE(reread, nullptr);
    ASSERT_NE(reread->GetGrid(), nullptr);
    EXPECT_EQ(view->m_renderer->m_scatterGrid, reread->GetGrid());
    EXPECT_EQ(view->m_renderer->m_scatterMax, 40.0);
}

// Starts from the bare frame without the example, so each test sets the model kind it needs.
class NothingOpenGridUiTest : public MainFrameTest {};

// With nothing open, the import has to build a whole project: the bounding mesh is written as a
// ".geo" beside the grid, the project takes the grid's path without its extension, the first case
// gets a copy of the geometry, and the grid is shown as points over it.
TEST_F(NothingOpenGridUiTest, AFloodOrCoastGridWithNothingOpenBecomesAProjectWithItsBoundingMesh)
{
    CGlobalData& g = view->Global();
    // With nothing open, the model kind decides whether a grid may be imported: kind 0 forbids it,
    // kind 3 allows it. The export stays off because there is no mesh yet; the last check of this
    // test sees it turned on.
    g.m_modelKind = 0;
    EXPECT_FALSE(Enabled(33063));
    g.m_modelKind = 3;
    EXPECT_TRUE(Enabled(33063));
    EXPECT_FALSE(Enabled(33122));

    const std::string dem = folder.WriteFile("terrain/hill.asc", kHill);
    seams.fileChooser.QueueResult({orva::Widen(dem)});
    Command(33063);
    EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Texts().at(0));
    EXPECT_EQ(folder.ReadFile("terrain/hill.geo"), kHillMesh);
    EXPECT_EQ(g.m_projectKey, orva::Widen(folder / "terrain/hill"));
    EXPECT_EQ(view->m_projectName, L"hill");
    EXPECT_EQ(g.m_geometryLoaded, 1);
    EXPECT_EQ(g.m_modelKind, 3);
    EXPECT_TRUE(orva::IsRegularFile(folder / "terrain/hill_Case-1/hill.geo"));
    CFFOrva2d_eem* manager = view->CaseManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->m_mesh, nullptr);
    EXPECT_EQ(manager->m_mesh->GetI(), 2);
    EXPECT_EQ(manager->m_mesh->GetJ(), 2);
    // Node (1, 1) is the far corner of the 2 by 2 mesh, at the centre of the last column: 1000 +
    // 3.5 * 5 = 1017.5.
    EXPECT_EQ(manager->m_mesh->GetNode(1, 1)->m_x, 1017.5);
    CWHStructuredMesh* grid = view->m_wareHouse->GetDataSet(0)->GetStructuredMeshById(1000);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(view->m_renderer->m_scatterCount, 12);
    EXPECT_EQ(g.m_demLoaded, 1);
    EXPECT_EQ(view->m_scatterPointsPath, orva::Widen(dem));
    ASSERT_NE(view->m_renderer->CurrentPlane(), nullptr);
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_textured, 0);
    EXPECT_TRUE(Enabled(33122));
}

// Takes a project made from a grid through import, save and reopening, and checks each time that
// the points come back from the grid's own file and that Recent Files keeps a single entry.
TEST_F(NothingOpenGridUiTest, AProjectMadeFromAGridOpensAgainWithItsGrid)
{
    CGlobalData& g = view->Global();
    g.m_modelKind = 8;
    // The program's document, its named file going to a recent-file list as at start-up.
    CORVA_GUIDoc document;
    CRecentFileList recent;
    // The observer holds a reference to the local list, and the view is given a pointer to the
    // local document; the last line of the test takes the document away again before both go out
    // of scope.
    document.SetPathNamedObserver([&](const std::wstring& path) { recent.Add(path); });
    view->SetDocument(&document);
    const std::string dem = folder.WriteFile("terrain/hill.asc", kHill);
    seams.fileChooser.QueueResult({orva::Widen(dem)});
    Command(33063);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Texts().at(0));
    // The project's geometry enters Recent Files as soon as the import has written it.
    ASSERT_EQ(recent.Count(), 1);
    EXPECT_EQ(recent.Path(0), orva::Widen(folder / "terrain/hill.geo"));
    Command(57603);  // Save
    ASSERT_TRUE(orva::IsRegularFile(folder / "terrain/hill.orva"));
    // Recent Files offers the saved project, in the settings for the next start too.
    ASSERT_EQ(recent.Count(), 1);
    // Saving writes the ".orva" file, yet the entry stays the ".geo" path and no second one
    // appears.
    EXPECT_EQ(recent.Path(0), orva::Widen(folder / "terrain/hill.geo"));
    EXPECT_EQ(store->GetString(CRecentFileList::Key(0)), folder / "terrain/hill.geo");

    // The second round opens what the first round saved, so a save that lost the grid after
    // reopening would show up there.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        seams.messageBox.Clear();
        seams.fileChooser.QueueResult({orva::Widen(folder / "terrain/hill.orva")});
        Command(33011);  // Open Project
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Texts().at(0));
        CWHStructuredMesh* grid = view->m_wareHouse->GetDataSet(0)->GetStructuredMeshById(1000);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetNodeCount(), 12);
        EXPECT_EQ(view->m_renderer->m_scatterGrid, grid->GetGrid());
        EXPECT_EQ(view->m_renderer->m_scatterCount, 12);
        EXPECT_EQ(g.m_demLoaded, 1);
        EXPECT_EQ(view->m_scatterPointsPath, orva::Widen(dem));
        EXPECT_EQ(g.m_modelKind, 8);
        Command(57603);
        EXPECT_EQ(recent.Count(), 1);
    }
    view->SetDocument(nullptr);
}

// Three imports share one folder, and their order matters: the refused and the failed one must
// leave everything untouched before the accepted one replaces the file.
TEST_F(NothingOpenGridUiTest, AGeometryOfTheGridsNameIsReplacedOnlyWhenTheUserSaysSo)
{
    CGlobalData& g = view->Global();
    g.m_modelKind = 8;
    const std::string dem = folder.WriteFile("hill.asc", kHill);
    // The content is just a marker; finding it unchanged later proves that the file was not
    // written.
    folder.WriteFile("hill.geo", "mine");
    // No (the default): nothing happens.
    seams.fileChooser.QueueResult({orva::Widen(dem)});
    // No answer is queued, so the scripted box gives the default, which is No.
    Command(33063);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    const orva::ScriptedMessageBox::Call question = seams.messageBox.Calls()[0];
    EXPECT_EQ(question.text, L"The file\n" + orva::Widen(folder / "hill.geo") + L"\nalready exists. Do you want to replace it?");
    EXPECT_EQ(question.caption, L"ORVA-GUI-Question");
    EXPECT_EQ(question.buttons, orva::MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(folder.ReadFile("hill.geo"), "mine");
    EXPECT_EQ(g.m_geometryLoaded, 0);
    EXPECT_TRUE(g.m_projectKey.empty());
    EXPECT_TRUE(view->m_scatterPointsPath.empty());

    // A grid that gives no bounding mesh makes no project.
    const std::string bad = folder.WriteFile("flat.asc", "ncols 2\nnrows 2\nxll 0\nyll 0\ncellsize 5 m\nnodata 0\n1 2\n3 4\n");
    seams.messageBox.Clear();
    seams.fileChooser.QueueResult({orva::Widen(bad)});
    Command(33063);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    // A search backwards limited to position 0 tests whether the text begins with these words;
    // what follows them is left open.
    EXPECT_EQ(seams.messageBox.Calls()[0].text.rfind(L"File cannot be loaded!", 0), 0u);
    EXPECT_FALSE(orva::PathExists(folder / "flat.geo"));
    EXPECT_EQ(g.m_geometryLoaded, 0);

    // Yes: the grid's bounding mesh replaces it.
    seams.messageBox.Clear();
    // The answer has to be queued before the command, or the question would fall to No again.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.fileChooser.QueueResult({orva::Widen(dem)});
    Command(33063);
    EXPECT_EQ(folder.ReadFile("hill.geo"), kHillMesh);
    EXPECT_EQ(g.m_geometryLoaded, 1);
    EXPECT_EQ(g.m_modelKind, 8);
}

// File > Import > Digital Elevation Model of a folder, a named pipe and a device, with
// nothing open (the grid would become a project) and into the open example: each is
// refused at once with its path and the system's reason, and nothing is written.
TEST_F(NothingOpenGridUiTest, AFolderAPipeOrADeviceIsRefusedWithItsReason)
{
    // Kind 3 enables the import while nothing is open, which the first round needs.
    view->Global().m_modelKind = 3;
    for (const bool projectOpen : {false, true}) {
        if (projectOpen) {
            CopyExample();
            ASSERT_TRUE(OpenThroughTheDocument(orva::Widen(folder / "river_reach/river_reach.geo")));
            // Messages from opening the example are dropped, so that the lists compared below hold
            // the import's alone.
            seams.messageBox.Clear();
        }
        for (const orva::test::SpecialFile& kind : orva::test::SpecialFileKinds()) {
            SCOPED_TRACE(std::string(kind.what) + (projectOpen ? " into the example" : " with nothing open"));
            const std::string path = orva::test::MakeSpecialFile(folder / "special/terrain.asc", kind);
            // Taken after the special file is made, so the file itself belongs to the state before
            // the import.
            const auto before = orva::test::HashFilesUnder(folder.Path());
            seams.fileChooser.QueueResult({orva::Widen(path)});
            // The watch starts when it is constructed. Opening a pipe for reading waits until a
            // writer comes, and none does here, so the import has to refuse the file without
            // waiting on it.
            wxStopWatch took;
            Command(33063);
            EXPECT_LT(took.Time(), 5000) << "the import waited on the file";
            EXPECT_EQ(seams.messageBox.Texts(),
                      std::vector<std::wstring>{L"File cannot be loaded!\n" + orva::Widen(path) + L": " +
                                                orva::Widen(kind.reason)});
            EXPECT_EQ(orva::test::HashFilesUnder(folder.Path()), before) << "the refused import wrote a file";
            EXPECT_EQ(view->Global().m_demLoaded, 0);
            seams.messageBox.Clear();
        }
    }
}

// The three commands stay disabled with and without a geometry, so the start is tested by calling
// its method directly: first with no program there, then with one that records how it was started,
// and last with a file that cannot run.
TEST_F(NothingOpenGridUiTest, TheIncidentsDatabaseStartsInItsFolderWhileItsCommandStaysDisabled)
{
    for (int id : {33067, 33111, 33121})
        EXPECT_FALSE(Enabled(id)) << id;
    view->Global().m_geometryLoaded = 1;
    for (int id : {33067, 33111, 33121})
        EXPECT_FALSE(Enabled(id)) << id;

    // The setting names a program three folders below the family's folder.
    store->SetString(orva::SettingsStore::kIncidentsFolderKey, folder / "family/bin/x64/Release/ORVA.exe");
    // The folder named by the setting does not exist yet, so the first call has to end in the
    // warning.
    view->OnLaunchIncidentsDatabase();
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"The incidents database was not installed or was not installed in the default directory ! \n Please "
              L"install the database or mannually open the database!");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
    EXPECT_EQ(seams.messageBox.Calls()[0].icon, orva::MessageIcon::Warning);

    // The program is expected under family/bin, the folder that holds the x64/Release/ORVA.exe of
    // the setting.
    const std::string venlor = folder / "family/bin/Venlor";
    const std::string program = venlor + "/Project1.exe";
    orva::MakeDirectories(venlor);
    std::filesystem::copy_file(orva::test::ArgvRecorderProgram(), program);
    seams.messageBox.Clear();
    view->OnLaunchIncidentsDatabase();
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    // Started in its folder with its path alone for arguments.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The started program runs on its own, so its record appears some time after the call returns.
    // Waiting for the last line with its line break avoids comparing a half-written file, and the
    // deadline turns a missing record into a failure instead of a hang.
    while (folder.ReadFile("family/bin/Venlor/recorded_start.txt").find(program + "\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(folder.ReadFile("family/bin/Venlor/recorded_start.txt"), venlor + "\n" + program + "\n");

    // A program that cannot run is reported.
    std::filesystem::remove(program);
    // The file gets execute permission as well, so the start fails over its content and not
    // because the file is missing or forbidden.
    folder.WriteFile("family/bin/Venlor/Project1.exe", "not a program");
    ::chmod(program.c_str(), 0755);
    view->OnLaunchIncidentsDatabase();
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text.rfind(L"The incidents database cannot be started!\n", 0), 0u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
}

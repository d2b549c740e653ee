// The "Tabular Data" dialog through the real window: "Table..." opens template 206 over
// the example's mesh, a source without results is refused, a row click marks its node in
// the view and the export writes the table the grid shows (or tells why it cannot).
#include <gtest/gtest.h>

#include <sstream>

#include <wx/combobox.h>
#include <wx/grid.h>

#include "playback/ui/table_data_dialog.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "render/mesh_plane.h"
#include "tests/ui/example_view.h"

namespace {

class TableDataDialogUiTest : public ExampleViewTest {
protected:
    static CDLGTableData* ShownDialog()
    {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDLGTableData*>(top); dialog && dialog->IsModal())
                return dialog;
        return nullptr;
    }
    static void Choose(CDLGTableData& dialog, int index)
    {
        auto* sources = dynamic_cast<wxComboBox*>(dialog.FindWindow(1369));
        sources->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, 1369);
        event.SetEventObject(sources);
        event.SetInt(index);
        sources->GetEventHandler()->ProcessEvent(event);
    }
    static void Press(wxWindow& dialog, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog.FindWindow(id));
        dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }
};

}

TEST_F(TableDataDialogUiTest, TableOpensTheGridSwitchesSourcesMarksTheClickedNodeAndExports)
{
    CFFOrva2d_eem* manager = view->CaseManager();
    const int ni = manager->m_mesh->GetI(), nj = manager->m_mesh->GetJ();
    const std::string exportPath = folder / "table.txt";
    ASSERT_TRUE(Enabled(32845));
    bool ran = false;
    wxTheApp->CallAfter([&] {
        CDLGTableData* dialog = ShownDialog();
        ASSERT_NE(dialog, nullptr);
        ran = true;
        EXPECT_EQ(dialog->GetTitle(), "Tabular Data");
        wxGrid* grid = dialog->Grid();
        EXPECT_EQ(grid->GetId(), 1100);
        EXPECT_EQ(grid->GetNumberRows(), ni * nj + 2);
        EXPECT_EQ(grid->GetNumberCols(), 2 * view->Global().m_bedLayerCount + 9);
        EXPECT_EQ(grid->GetCellValue(0, 1), "X Coordinate");
        EXPECT_EQ(grid->GetCellValue(ni * nj + 1, 0), wxString::Format("%d", ni * nj));
        auto* sources = dynamic_cast<wxComboBox*>(dialog->FindWindow(1369));
        ASSERT_NE(sources, nullptr);
        EXPECT_EQ(sources->GetCount(), 8u);

        Choose(*dialog, 5);  // no wave results
        EXPECT_EQ(seams.messageBox.Texts().back(), L"Wave results are not available !");
        EXPECT_EQ(sources->GetSelection(), 0);
        Choose(*dialog, 7);
        EXPECT_EQ(grid->GetNumberCols(), 10);
        EXPECT_EQ(grid->GetCellValue(0, 4), "Max Water Surface");

        // Grid row 2 is node 1, at I = 1, J = 1.
        wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, 2, 3);
        grid->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(view->Global().m_probeNode, 1);
        CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
        EXPECT_EQ(plane->m_showPointMarkers, 1);
        EXPECT_EQ(plane->m_rangeI1, 1);
        EXPECT_EQ(plane->m_rangeJ2, 1);
        wxGridEvent header(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, 1, 3);
        grid->GetEventHandler()->ProcessEvent(header);
        EXPECT_EQ(view->Global().m_probeNode, 1);

        // Copy takes the selected cells as the grid shows them.
        grid->SelectBlock(2, 0, 3, 0);
        wxCommandEvent copy(wxEVT_MENU, 57634);
        dialog->GetEventHandler()->ProcessEvent(copy);
        std::string copied;
        ASSERT_TRUE(seams.clipboard.GetText(copied));
        EXPECT_EQ(copied, "1\r\n2");

        seams.fileChooser.QueueResult({orva::Widen(exportPath)});
        Press(*dialog, 3);
        EXPECT_EQ(seams.fileChooser.Requests().back().caption, L"Export Data to a File");
        seams.fileChooser.QueueResult({orva::Widen(folder / "missing/table.txt")});
        Press(*dialog, 3);
        EXPECT_EQ(seams.messageBox.Texts().back(), L"Fail to write table.txt file !\n" +
                                                       orva::Widen(folder / "missing/table.txt") +
                                                       L": No such file or directory");
        Press(*dialog, wxID_OK);
    });
    Command(32845);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ShownDialog(), nullptr);

    std::ifstream in(exportPath);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Imax = " + std::to_string(ni) + "   Jmax = " + std::to_string(nj));
    std::getline(in, line);
    EXPECT_EQ(line.substr(0, 51), "X_Coordinate_(m)\tY_Coordinate_(m)\tBed_Elevation_(m)");
    int lines = 0;
    while (std::getline(in, line))
        ++lines;
    EXPECT_EQ(lines, ni * nj);
}

// The 3D kind: the grid is the IJ plane's mesh, with the three sources the kind offers, and
// the slice fields of the plane the view has chosen.
TEST_F(TableDataDialogUiTest, TheThreeDimensionalKindShowsTheChosenIJPlane)
{
    MakeThreeDimensional();
    ASSERT_EQ(view->Global().m_modelKind, 6);
    view->m_planePositionIJ = 2;
    CWHDataSet* set = view->m_wareHouse->GetDataSet(0);
    const CWHStructuredMesh* mesh = set->GetStructuredMesh(L"Mesh_IJ_1");
    ASSERT_NE(mesh, nullptr);
    const CWHScalarField* bed = set->GetFieldSet(view->Global().m_projectKey)->GetScalarField(L"Initial Bed Elevation_IJ_1");
    ASSERT_NE(bed, nullptr);
    bool ran = false;
    wxTheApp->CallAfter([&] {
        CDLGTableData* dialog = ShownDialog();
        ASSERT_NE(dialog, nullptr);
        ran = true;
        wxGrid* grid = dialog->Grid();
        EXPECT_EQ(grid->GetNumberRows(), mesh->GetI() * mesh->GetJ() + 2);
        EXPECT_EQ(grid->GetNumberCols(), 4);
        EXPECT_EQ(grid->GetCellValue(0, 3), "Z Coordinate");
        int active = 0;
        while (active < mesh->GetI() * mesh->GetJ() && mesh->GetNode(active)->m_type == mesh->GetInactiveCode())
            ++active;
        EXPECT_EQ(grid->GetCellValue(active + 2, 3), wxString(orva::FormatDefault(bed->GetValue(active))));
        EXPECT_EQ(dynamic_cast<wxComboBox*>(dialog->FindWindow(1369))->GetCount(), 3u);
        Choose(*dialog, 1);  // no 3D flow results
        EXPECT_EQ(seams.messageBox.Texts().back(), L"Flow results are not available !");
        Press(*dialog, wxID_OK);
    });
    // The menu offers the table in the 3D kind only once 3D flow results are loaded; the
    // dialog reached without them still says what is missing.
    CommandEvenIfDisabled(32845);
    EXPECT_TRUE(ran);
}

// Results as the tree loads them: the flow result's own bed and the chemical water source
// term reach the grid and the export alike, and the list shows the set it shows.
TEST_F(TableDataDialogUiTest, TheGridAndTheExportShowTheResultsValues)
{
    namespace r = orva::test::results;
    const r::NodeTypes nodes = MeshNodeTypes();
    const std::string flw = CaseFile("(0).flw");
    {
        std::ofstream out(flw, std::ios::binary);
        out << r::FlowResultText(nodes, {7200, 0.5, 3}, [](int, int i, int j) {
            return r::FlowValues{0.1f, 0.1f, 0.01f, 101.0f, 100.0f + 0.01f * float(i + j), 0.2f, 0.3f, 0};
        });
    }
    view->LoadDataFile(2, orva::Widen(flw), 3);
    r::Chemical ch;
    ch.nodes = nodes;
    ch.values = [](int, int, int) {
        r::ChemicalNode n;
        n.concentration = 2.0;
        n.dissolved = 0.6;
        n.particulate = 0.4;
        n.source = 0.25;
        n.layers = {{1, 0.5, 0.5, 3, 0.125}};
        return n;
    };
    {
        std::ofstream out(CaseFile(".ch_mdw"), std::ios::binary);
        out << ch.ResultText();
    }
    view->LoadDataFile(5, orva::Widen(CaseFile(".ch_mdw")), 1);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    ASSERT_EQ(view->Global().m_flowResultState, 3);
    ASSERT_NE(view->Global().m_chemicalResultState, 0);

    CFFOrva2d_eem* manager = view->CaseManager();
    const int ni = manager->m_mesh->GetI();
    int record = 0;  // the first node the result files hold
    while (!nodes.IsRecord(record % ni, record / ni))
        ++record;
    const double bed = 100.0 + 0.01 * (record % ni + record / ni);
    const std::string flowExport = folder / "flow_table.txt", chemicalExport = folder / "chemical_table.txt";
    bool ran = false;
    wxTheApp->CallAfter([&] {
        CDLGTableData* dialog = ShownDialog();
        ASSERT_NE(dialog, nullptr);
        ran = true;
        wxGrid* grid = dialog->Grid();
        auto* sources = dynamic_cast<wxComboBox*>(dialog->FindWindow(1369));
        ASSERT_NE(sources, nullptr);
        // The list is one line high and clear of the grid, so its text can be seen.
        EXPECT_FALSE(sources->GetScreenRect().Intersects(grid->GetScreenRect()));
        EXPECT_GE(grid->GetScreenRect().GetBottom(), sources->GetScreenRect().GetBottom() + 100);
        EXPECT_EQ(sources->GetValue(), "Initial Conditions");

        Choose(*dialog, 1);
        EXPECT_EQ(sources->GetValue(), "Flow Results");
        EXPECT_EQ(grid->GetCellValue(0, 3), "Flw Bed Elevation");
        double shown = 0;
        ASSERT_TRUE(grid->GetCellValue(record + 2, 3).ToCDouble(&shown));
        EXPECT_NEAR(shown, bed, 1e-4);
        seams.fileChooser.QueueResult({orva::Widen(flowExport)});
        Press(*dialog, 3);
        EXPECT_EQ(seams.statusBar.GetPaneText(0), L"Table written: " + orva::Widen(flowExport));

        Choose(*dialog, 4);
        EXPECT_EQ(sources->GetValue(), "Chemical Results");
        ASSERT_TRUE(grid->GetCellValue(record + 2, 6).ToCDouble(&shown));
        EXPECT_DOUBLE_EQ(shown, 0.25);
        seams.fileChooser.QueueResult({orva::Widen(chemicalExport)});
        Press(*dialog, 3);
        Press(*dialog, wxID_OK);
    });
    Command(32845);
    EXPECT_TRUE(ran);

    // Row `record` of an export, its values after the coordinates' columns.
    auto exported = [&](const std::string& path) {
        std::ifstream in(path);
        std::string line;
        for (int k = 0; k < 2 + record + 1 && std::getline(in, line); ++k) {
        }
        std::vector<double> values;
        std::istringstream fields(line);
        for (double v; fields >> v;)
            values.push_back(v);
        return values;
    };
    const std::vector<double> flowRow = exported(flowExport);
    ASSERT_GE(flowRow.size(), 3u);
    EXPECT_NEAR(flowRow[2], bed, 1e-4);  // the grid's value
    const std::vector<double> chemicalRow = exported(chemicalExport);
    ASSERT_GE(chemicalRow.size(), 6u);
    EXPECT_DOUBLE_EQ(chemicalRow[5], 0.25);
}
